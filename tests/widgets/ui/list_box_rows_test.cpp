// A skinned list's rows lent to a core module keep the list contract the
// phantom collections rely on: notifications once per change of the selected
// index, none on clearing, the lowest selected row, cells under an open
// editor left alone, and typed keys passed on to the window.
#include "widgets/ui/list_box_rows.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>

#include "phantom/phantom_collection.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/list_box_class.h"

namespace vx {
namespace {

// A window that records the keys its children pass on.
class KeyHost : public QWidget {
public:
    // Key codes in the order they reached the window.
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        keys.push_back(e->key());
        // Accepted here, so the key goes no further than the window.
        e->accept();
    }
};

struct ListUnderTest {
    KeyHost host;
    List_BoxClass* list;
    ListBoxRows* rows;
    int notified = 0;

    // The list is a child of the host, so keys it passes on reach KeyHost. The rows object wraps
    // it with three column headers.
    ListUnderTest() : list(new List_BoxClass(&host)), rows(new ListBoxRows(list, {"No.", "Name", "Category"})) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setTypedKeysPassOn(true);
        host.resize(400, 400);
        list->setGeometry(0, 0, 400, 400);
        for (int i = 0; i < 10; ++i) {
            rows->addRow(std::to_string(i + 1));
            rows->setCell(i, 1, "name " + std::to_string(i));
        }
        // Connected after the ten rows are filled, so filling adds nothing to the count.
        rows->selectionChanged = [this] { ++notified; };
        host.show();
    }
    QLineEdit* editor() const { return list->viewport()->findChild<QLineEdit*>(); }
};

// Each case starts from row 3 selected and a zeroed count. The selected index is the lowest
// selected row, or -1 for none. A notification fires only when that index changes: a run 4 to 8
// fires once, a run 3 to 5 or adding row 7 does not, and clearing or refilling fires none.
TEST(ListBoxRowsContract, SelectionsNotifyOncePerChangeOfTheSelectedIndex) {
    test::ensureQtApplication();
    struct Row {
        const char* what;
        std::function<void(ListUnderTest&)> act;  // after row 3 was selected and the count reset
        int notified;
        long long selected;
        std::vector<long long> rows;
    };
    auto userAdds = [](ListUnderTest& t, int row) {
        const QModelIndex at = t.list->model()->index(row, 0);
        // Drives the selection model directly, as a user's added selection would, bypassing the
        // rows object.
        t.list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    const std::vector<Row> rows{
        {"the same select again", [](ListUnderTest& t) { t.rows->selectRow(3); }, 0, 3, {3}},
        {"another row", [](ListUnderTest& t) { t.rows->selectRow(6); }, 1, 6, {6}},
        {"a run in one call", [](ListUnderTest& t) { t.rows->selectRows(4, 8); }, 1, 4, {4, 5, 6, 7, 8}},
        {"a run from the selected row", [](ListUnderTest& t) { t.rows->selectRows(3, 5); }, 0, 3, {3, 4, 5}},
        {"clearing rows", [](ListUnderTest& t) { t.rows->clearRows(); }, 0, -1, {}},
        {"refilling rows",
         [](ListUnderTest& t) {
             t.rows->fillRows({{"1", "a"}, {"2", "b"}});
         },
         0,
         -1,
         {}},
        {"selecting nothing", [](ListUnderTest& t) { t.rows->selectRow(-1); }, 1, -1, {}},
        {"a row past the end", [](ListUnderTest& t) { t.rows->selectRow(10); }, 1, -1, {}},
        {"the user adds row 7", [&](ListUnderTest& t) { userAdds(t, 7); }, 0, 3, {3, 7}},
        {"the user adds row 1", [&](ListUnderTest& t) { userAdds(t, 1); }, 1, 1, {1, 3}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ListUnderTest t;
        t.rows->selectRow(3);
        EXPECT_EQ(t.notified, 1);
        t.notified = 0;
        r.act(t);
        EXPECT_EQ(t.notified, r.notified);
        EXPECT_EQ(t.rows->selectedIndex(), r.selected);
        EXPECT_EQ(t.rows->selectedRows(), r.rows);
    }
}

// Writes to a cell whose editor is open are held: the editor keeps the typed text and cursor, and
// reading the cell gives what was typed. The held value lands once the editor closes.
TEST(ListBoxRowsContract, ACellUnderAnOpenEditorKeepsWhatIsTypedUntilTheEditorCloses) {
    test::ensureQtApplication();
    ListUnderTest t;
    int edits = 0;
    QObject::connect(t.list, &List_BoxClass::cellTextEdited, [&](int row, int column) {
        EXPECT_EQ(row, 2);
        EXPECT_EQ(column, 1);
        ++edits;
    });
    t.rows->setCellEditable(2, 1, true);
    t.list->edit(t.list->model()->index(2, 1));
    QLineEdit* editor = t.editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "typed");
    editor->setCursorPosition(2);
    // One cellTextEdited per typed character: five for five keys.
    EXPECT_EQ(edits, 5);

    t.rows->setCell(2, 1, "stored");
    EXPECT_EQ(editor->text(), "typed");
    EXPECT_EQ(editor->cursorPosition(), 2);
    EXPECT_EQ(t.rows->cell(2, 1), "typed");
    // Other cells are written at once.
    t.rows->setCell(3, 1, "other");
    EXPECT_EQ(t.rows->cell(3, 1), "other");
    EXPECT_EQ(t.list->model()->index(3, 1).data().toString(), "other");

    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(t.editor() == nullptr || !t.editor()->isVisible());
    EXPECT_EQ(t.rows->cell(2, 1), "stored");
    EXPECT_EQ(t.list->model()->index(2, 1).data().toString(), "stored");
}

// A printable key goes to the host window and leaves the selection alone; an arrow key moves the
// selection and is not passed on.
TEST(ListBoxRowsContract, TypedKeysGoOnToTheWindowWhileArrowsMoveTheSelection) {
    test::ensureQtApplication();
    ListUnderTest t;
    t.rows->selectRow(3);
    t.list->setFocus();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(t.list, &a);
    EXPECT_EQ(t.host.keys, std::vector<int>{Qt::Key_A});
    EXPECT_EQ(t.rows->selectedIndex(), 3);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(t.list, &down);
    EXPECT_EQ(t.rows->selectedIndex(), 4);
    EXPECT_EQ(t.host.keys.size(), 1u);
}

TEST(ListBoxRowsContract, TextIsOneCharacterPerByte) {
    test::ensureQtApplication();
    ListUnderTest t;
    // Five bytes given with an explicit length; setCell and cell must hand them back byte for
    // byte.
    const std::string bytes("\xE9t\xE9 \x01", 5);
    t.rows->setCell(0, 1, bytes);
    EXPECT_EQ(t.rows->cell(0, 1), bytes);
    // Reads outside the ten rows or the three columns give an empty string.
    EXPECT_EQ(t.rows->cell(0, 5), "");
    EXPECT_EQ(t.rows->cell(10, 1), "");
    // Writing past the last row neither adds rows nor stores anything.
    t.rows->setCell(12, 1, "nowhere");
    EXPECT_EQ(t.rows->rowCount(), 10);
}

class ListBoxRowsTiming : public test::ResetStateFixture {
protected:
};

TEST_F(ListBoxRowsTiming, FillingAThousandAndOneBanksAndTheirEntries) {
    test::ensureQtApplication();
    Phantom_P_Class c;
    c.ACTIVE = true;
    T4_Program init;
    init.INITIALIZE();
    Bytes bank;
    for (int i = 0; i < 128; ++i) bank.insert(bank.end(), init.Data->begin(), init.Data->end());
    // Each bank is 128 copies of one initialised program; 1001 banks are added under distinct
    // names.
    for (int i = 0; i < 1001; ++i) c.add_Bank(bank, "Bank " + std::to_string(i));
    c.phan_BANK = 500;
    c.phan_PROG = 64;
    List_BoxClass bankList, entryList;
    ListBoxRows& banks = *new ListBoxRows(&bankList, {"No.", "Bank"});
    ListBoxRows& entries = *new ListBoxRows(&entryList, {"No.", "Name", "Category"});
    // Selecting a bank row calls Select_Bank, so populate's bank selection also drives the entry
    // list.
    banks.selectionChanged = [&c] { c.Select_Bank(); };
    const auto start = std::chrono::steady_clock::now();
    c.populate(banks, entries);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The time is printed only; the expectations below check just the row counts and the
    // selections made from phan_BANK and phan_PROG.
    std::printf("[ timing ] 1001 bank rows and 128 entry rows with their selection: %.1f ms (aim 16 ms)\n", ms);
    EXPECT_EQ(banks.rowCount(), 1001);
    EXPECT_EQ(entries.rowCount(), 128);
    EXPECT_EQ(banks.selectedIndex(), 500);
    EXPECT_EQ(entries.selectedIndex(), 64);
    c.release(banks, entries);
}

}  // namespace
}  // namespace vx
