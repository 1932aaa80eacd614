// The phantom collections' bank lists: the LCD look with the solid selected
// row, the rename typed in place at every keystroke, its life from the
// double-click to the focus going, the notifications the hosts rely on, and
// the combo twin.
#include "phantom/ui/phan_bank_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/ui/molcd.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "widgets/ui/list_box_rows.h"

namespace vx {
namespace {

using test::counting;

// The colour the solid skin gives to the MoLCD picture, which fills the rows that are not
// selected.
const QRgb kLcd = test::SolidSkin::colour(Skin::MoLCD);
// The solid fill expected behind the selected row.
const QRgb kSelected = qRgb(0, 128, 192);

// Each test gets a program collection and a combo collection with two banks each, made the active
// globals through FileH.
class PhantomBankLists : public test::IntakeFixture {
protected:
    // A Qt application has to exist before any widget is made here.
    void SetUp() override {
        test::ensureQtApplication();
        IntakeFixture::SetUp();
        program = &make(FileH::Ph_P, 2);
        combo = &make(FileH::Ph_C, 2);
    }

    template <class Collection>
    static Collection& make(std::unique_ptr<Collection>& global, int banks) {
        // Replaces the global collection with a new active one. It then adds the same 128-record
        // bank under the names "Bank 0", "Bank 1" and so on. Each record is counting bytes seeded
        // by its record number.
        global = std::make_unique<Collection>();
        global->ACTIVE = true;
        Bytes bank;
        for (int i = 0; i < 128; ++i) {
            const Bytes r = counting(Collection::kRecordSize, static_cast<std::uint8_t>(i));
            bank.insert(bank.end(), r.begin(), r.end());
        }
        for (int b = 0; b < banks; ++b) global->add_Bank(bank, "Bank " + std::to_string(b));
        return *global;
    }

    // A host as the phantom panel: the list four rows high, bound with an
    // entry list, its selection showing the bank.
    template <class Collection>
    struct Host {
        QWidget window;
        Phan_BankListClass<Collection>* list;
        List_BoxClass* entryList;
        ListBoxRows* entries;
        std::vector<std::string> names;  // the bank's name after each rename

        // The window is the parent of both lists and of the entry rows helper, so all of them go
        // when the Host does.
        explicit Host(Collection& c) : list(new Phan_BankListClass<Collection>(&window)) {
            entryList = new List_BoxClass(&window);
            entries = new ListBoxRows(entryList, {"No.", "Name", "Category"});
            window.resize(300, 200);
            // 4 * 22 + 2 makes 90 pixels: room for four rows of 22, which is more than the two
            // banks fill.
            list->setGeometry(0, 0, 288, 4 * 22 + 2);
            list->setColumnWidth(0, 38);
            list->horizontalHeader()->setStretchLastSection(true);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Each selection change calls Select_Bank, so picking a row moves phan_BANK to it.
            list->rows().selectionChanged = [&c] { c.Select_Bank(); };
            window.show();
            // populate runs after show. The list then starts with the row of phan_BANK selected.
            c.populate(list->rows(), *entries);
        }
        QPointF cellCentre(int row, int column) const {
            return list->visualRect(list->model()->index(row, column)).center();
        }
        // The in-place editor is a QLineEdit child of the viewport. This returns null when no edit
        // has ever opened.
        QLineEdit* editor() const { return list->viewport()->template findChild<QLineEdit*>(); }
        // Double-clicks the name column, then returns whatever editor that opened.
        QLineEdit* doubleClick(int row) {
            test::doubleClickAt(list->viewport(), cellCentre(row, 1));
            return editor();
        }
    };

    Phantom_P_Class* program = nullptr;
    Phantom_C_Class* combo = nullptr;
};

TEST_F(PhantomBankLists, RowsShowTheLcdStripTheSelectedRowIsSolidAndBelowTheRowsIsBlack) {
    test::SolidSkin skin;
    program->phan_BANK = 1;
    Host<Phantom_P_Class> host(*program);
    // phan_BANK = 1 has been carried over as the selected row.
    ASSERT_EQ(host.list->rows().selectedIndex(), 1);
    const QImage out = host.list->viewport()->grab().toImage();
    // The picture is saved only when the environment variable names a folder.
    const char* folder = std::getenv("VX_PHANTOM_BANK_LIST_PICTURES");
    if (folder) out.save(QDir(folder).filePath("phantom_bank_list.png"));
    struct Row {
        int row;
        QRgb back;
    };
    // Only two banks exist. Row 0 shows the LCD strip, row 1 the selection fill, and rows 2 and 3
    // the black below the rows.
    for (const Row& r : {Row{0, kLcd}, Row{1, kSelected}, Row{2, qRgb(0, 0, 0)}, Row{3, qRgb(0, 0, 0)}}) {
        // For row 1 that gives y = 25, above where the name is drawn.
        const int y = r.row * 22 + 3;  // above the text
        for (int x : {2, 36, 60, 280}) EXPECT_EQ(out.pixel(x, y), r.back) << "row " << r.row << " x " << x;
    }

    // Without the picture the black base shows under the rows, and the names are still drawn.
    _x_MoLCD::inject(QImage());
    const QImage bare = host.list->viewport()->grab().toImage();
    EXPECT_EQ(bare.pixel(60, 3), qRgb(0, 0, 0));
    EXPECT_EQ(bare.pixel(60, 22 + 3), kSelected);
    // Searches row 0's name area for any pixel that is not black, which shows the text was still
    // drawn.
    bool nameDrawn = false;
    for (int x = 40; x < 200 && !nameDrawn; ++x)
        for (int y = 0; y < 22 && !nameDrawn; ++y) nameDrawn = bare.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_TRUE(nameDrawn);
}

TEST_F(PhantomBankLists, TypingRenamesTheBankAtEveryKeystrokeInThePhantomView) {
    program->phan_BANK = 1;
    Host<Phantom_P_Class> host(*program);
    QLineEdit* editor = host.doubleClick(1);
    ASSERT_NE(editor, nullptr);
    // Lastrow records the row the double-click opened; later renames go to that row.
    EXPECT_EQ(host.list->Lastrow, 1);
    editor->selectAll();
    std::vector<std::string> names;
    // Each keystroke is written straight into BANK_NAME, so the names "a" and then "ab" are seen.
    for (const char* key : {"a", "b"}) {
        QTest::keyClicks(editor, key);
        names.push_back(program->BANK_NAME[1]);
    }
    // Left puts the cursor between a and b. X then gives "aXb", with the cursor after the X at
    // position 2.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClicks(editor, "X");
    names.push_back(program->BANK_NAME[1]);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "ab", "aXb"}));
    EXPECT_EQ(editor->text(), "aXb");
    EXPECT_EQ(editor->cursorPosition(), 2);

    struct Row {
        const char* what;
        std::string typed;
        std::string stored;
    };
    // Names are stored with no trimming and no length limit. Each line break character becomes one
    // space, so "\r\n" gives two: "A\nB\r\nC" becomes "A B  C".
    const std::vector<Row> rows{
        {"blanks", "   ", "   "},
        {"nothing", "", ""},
        {"line breaks", "A\nB\r\nC", "A B  C"},
        {"a long name", std::string(3000, 'n'), std::string(3000, 'n')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        editor->selectAll();
        // An empty name is typed as Delete over the selected text, so that an edit does happen.
        if (r.typed.empty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            editor->insert(QString::fromLatin1(r.typed.data(), static_cast<qsizetype>(r.typed.size())));
        EXPECT_EQ(program->BANK_NAME[1], r.stored);
    }
    // The other bank and the combo collection keep their names.
    EXPECT_EQ(program->BANK_NAME[0], "Bank 0");
    EXPECT_EQ(combo->BANK_NAME[1], "Bank 1");
}

TEST_F(PhantomBankLists, OutsideThePhantomViewOrWithoutABankTheTypedNameStaysInTheCellAlone) {
    struct Row {
        const char* what;
        bool active;
        bool selectAfterOpening;  // the bank selection is gone when typing starts
    };
    // The name must not reach the collection in the factory view, nor in the phantom view when the
    // bank selection is lost after the editor opens.
    for (const Row& r : {Row{"factory view", false, true}, Row{"no bank selected", true, false}}) {
        SCOPED_TRACE(r.what);
        program->ACTIVE = r.active;
        program->phan_BANK = 0;
        Host<Phantom_P_Class> host(*program);
        QLineEdit* editor = host.doubleClick(0);
        ASSERT_NE(editor, nullptr);
        if (!r.selectAfterOpening) host.list->selectionModel()->clearSelection();
        editor->selectAll();
        QTest::keyClicks(editor, "Typed");
        // Nothing reaches BANK_NAME while typing.
        EXPECT_EQ(program->BANK_NAME[0], "Bank 0");
        // Return commits the text to the cell only.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(host.list->rows().cell(0, 1), "Typed");
        // Filling the list again in the phantom view shows the stored name, which proves the
        // collection never took "Typed".
        program->ACTIVE = true;
        program->populate(host.list->rows(), *host.entries);
        EXPECT_EQ(host.list->rows().cell(0, 1), "Bank 0");
        // release undoes this pass's populate before its host goes out of scope.
        program->release(host.list->rows(), *host.entries);
    }
}

TEST_F(PhantomBankLists, OnlyADoubleClickOnTheSelectedRowOpensItsNameAndOnlyUntilTheEditEnds) {
    program->phan_BANK = 0;
    Host<Phantom_P_Class> host(*program);
    auto& rows = host.list->rows();

    // With no row selected, a double-click opens no editor, and Lastrow keeps the 0 it already
    // had.
    rows.selectRow(-1);
    test::sendMouse(host.list->viewport(), QEvent::MouseButtonDblClick, host.cellCentre(5, 1), Qt::LeftButton);
    EXPECT_EQ(host.editor(), nullptr) << "no row selected";
    EXPECT_EQ(host.list->Lastrow, 0);

    QLineEdit* editor = host.doubleClick(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(host.list->Lastrow, 1);
    // While the edit is open only the name column of that row can be edited.
    EXPECT_TRUE(rows.isEditable(1, 1));
    EXPECT_FALSE(rows.isEditable(1, 0));
    // Losing focus ends the edit and makes the name cell read-only again.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(editor, &out);
    EXPECT_FALSE(rows.isEditable(1, 1));
    EXPECT_TRUE(host.editor() == nullptr || !host.editor()->isVisible());

    // A single click after the edit ended opens nothing.
    test::pressAt(host.list->viewport(), host.cellCentre(1, 1));
    test::releaseAt(host.list->viewport(), host.cellCentre(1, 1));
    EXPECT_TRUE(host.editor() == nullptr || !host.editor()->isVisible());

    // The rename goes to the row the double-click opened, whatever row a change reports.
    editor = host.doubleClick(1);
    ASSERT_NE(editor, nullptr);
    // A change reported for row 0 renames nothing. Only the editor's own keystrokes rename, and
    // they go to Lastrow, row 1.
    emit host.list->cellTextEdited(0, 1);
    EXPECT_EQ(program->BANK_NAME[0], "Bank 0");
    EXPECT_EQ(program->BANK_NAME[1], "Bank 1");
    QTest::keyClicks(editor, "!");
    EXPECT_EQ(program->BANK_NAME[1], "Bank 1!");
}

TEST_F(PhantomBankLists, CodeMadeSelectionsNotifyTheHostOncePerChangeAndEmptyingDoesNot) {
    program->phan_BANK = 0;
    Host<Phantom_P_Class> host(*program);
    int notified = 0;
    // The counter wraps Select_Bank, so each notification also moves phan_BANK.
    host.list->rows().selectionChanged = [&] {
        ++notified;
        program->Select_Bank();
    };
    host.list->rows().selectRow(1);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(program->phan_BANK, 1);
    // Selecting the row that is already selected is no change and does not notify.
    host.list->rows().selectRow(1);
    EXPECT_EQ(notified, 1);
    // Emptying the rows does not notify either.
    host.list->rows().clearRows();
    EXPECT_EQ(notified, 1);
}

TEST_F(PhantomBankLists, TheComboListRenamesInTheComboCollectionAlone) {
    combo->phan_BANK = 1;
    Host<Phantom_C_Class> host(*combo);
    QLineEdit* editor = host.doubleClick(1);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // The typing goes to the combo collection's BANK_NAME; the program collection's bank 1 keeps
    // its name.
    QTest::keyClicks(editor, "Combos");
    EXPECT_EQ(combo->BANK_NAME[1], "Combos");
    EXPECT_EQ(program->BANK_NAME[1], "Bank 1");
}

// The time is only printed. The assertions check the 1001 rows and a picture that is not null.
TEST_F(PhantomBankLists, FillingAndPaintingAThousandAndOneBanks) {
    auto& c = make(FileH::Ph_P, 1001);
    c.phan_BANK = 500;
    Host<Phantom_P_Class> host(c);
    host.list->resize(288, 600);
    const auto start = std::chrono::steady_clock::now();
    c.populate(host.list->rows(), *host.entries);
    const QImage out = host.list->viewport()->grab().toImage();
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ timing ] 1001 bank rows filled and painted: %.1f ms (aim 16 ms)\n", ms);
    EXPECT_EQ(host.list->rows().rowCount(), 1001);
    EXPECT_FALSE(out.isNull());
}

}  // namespace
}  // namespace vx
