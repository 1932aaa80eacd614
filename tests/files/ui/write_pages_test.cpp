// The write dialogs' pages offscreen: the instrument pages' lists, the
// phantom page against a real collection, the shared category and the looks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <cstdlib>

#include "app/ui/appearance.h"
#include "files/ui/write_pages.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "phantom/ui/phan_bank_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::counting;

// Collects one column's display text, row by row in model order, as Latin-1 strings.
std::vector<std::string> columnOf(const List_BoxClass* list, int column) {
    std::vector<std::string> out;
    const QAbstractItemModel* m = list->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QByteArray b = m->index(r, column).data().toString().toLatin1();
        out.emplace_back(b.constData(), static_cast<std::size_t>(b.size()));
    }
    return out;
}

// The first selected row, or -1 when nothing is selected.
long long selectedOf(const List_BoxClass* list) {
    const auto rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

class WritePagesOffscreen : public test::IntakeFixture {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        IntakeFixture::SetUp();
        T4_Program p;
        p.SetData(counting(400, 21));
        p.SetName("  Edit Program  ");
        // Category 7 and the padded name are what the pages should show after loading, as "Cat7"
        // and "Edit Program".
        p.SetCat(7);
        *DM::editProgram(0) = p;
        T4_Combo c;
        c.SetData(counting(1024, 22));
        c.SetName("Edit Combo");
        c.SetCat(8);
        DM::T4_CMBE = c;
        // The editor's copies of the instrument's banks, each slot named after itself.
        for (long long b = 0; b < 4; ++b)
            for (long long i = 0; i < 128; ++i) {
                T4_Program* slot = DM::bankProgram(b, i);
                slot->SetData(counting(400, static_cast<std::uint8_t>(b + i)));
                // Slots are named after their bank letter and index, so bank 2 slot 5 is "C5".
                slot->SetName(std::string(1, static_cast<char>('A' + b)) + std::to_string(i));
            }
        for (long long i = 0; i < 128; ++i) {
            DM::bankCombo(i)->SetData(counting(1024, static_cast<std::uint8_t>(i)));
            DM::bankCombo(i)->SetName("C" + std::to_string(i));
        }
    }
    void TearDown() override {
        Appearance::setDarkForTest(std::nullopt);
        IntakeFixture::TearDown();
    }

    // A program collection of three banks whose entries are named "b<bank> e<slot>".
    template <class Collection>
    Collection& makeCollection(std::unique_ptr<Collection>& global, int banks) {
        global = std::make_unique<Collection>();
        global->ACTIVE = true;
        using Record = typename Collection::Record;
        for (int b = 0; b < banks; ++b) {
            Bytes data;
            for (int i = 0; i < 128; ++i) {
                Record r;
                // Seed b * 3 + i makes entries differ from the same slot in the other banks.
                r.SetData(counting(Collection::kRecordSize, static_cast<std::uint8_t>(b * 3 + i)));
                r.SetName("b" + std::to_string(b) + " e" + std::to_string(i));
                data.insert(data.end(), r.Data->begin(), r.Data->end());
            }
            global->add_Bank(data, "Bank " + std::to_string(b));
        }
        return *global;
    }
};

TEST_F(WritePagesOffscreen, TheProgramPageListsTheBanksThenTheChosenBanksSlots) {
    Program_Module::Cur_SBn = 0;
    Program_Module::Cur_SPr = 17;
    WriteInstrumentPage page(WriteKind::Program);
    ASSERT_NE(page.Combo_BNK(), nullptr);
    // Banks are numbered 1 to 4 and named A to D.
    EXPECT_EQ(columnOf(page.Combo_BNK(), 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(columnOf(page.Combo_BNK(), 1), (std::vector<std::string>{"BANK A", "BANK B", "BANK C", "BANK D"}));
    // The slot list stays empty, and no bank is selected, until a bank is chosen.
    EXPECT_EQ(page.Combo_PRG()->model()->rowCount(), 0);
    EXPECT_EQ(selectedOf(page.Combo_BNK()), -1);

    // Choosing bank 2 lists its 128 slots as "C: 001" to "C: 128".
    page.Combo_BNK()->selectRow(2);
    const auto labels = columnOf(page.Combo_PRG(), 0);
    ASSERT_EQ(labels.size(), 128u);
    EXPECT_EQ(labels.front(), "C: 001");
    EXPECT_EQ(labels.back(), "C: 128");
    // Names are shown padded to 16 characters.
    EXPECT_EQ(columnOf(page.Combo_PRG(), 1)[5], "C5              ");
    EXPECT_EQ(columnOf(page.Combo_PRG(), 2)[5], DM::bankProgram(2, 5)->Category());
    // The slot from the current program, 17, is selected.
    EXPECT_EQ(selectedOf(page.Combo_PRG()), 17);

    // Another slot, then a cleared bank: the slot list stays as it was.
    page.Combo_PRG()->selectRow(40);
    // Clearing the bank selection leaves the slot list as it was.
    page.Combo_BNK()->selectionModel()->clearSelection();
    EXPECT_EQ(page.Combo_PRG()->model()->rowCount(), 128);
    EXPECT_EQ(columnOf(page.Combo_PRG(), 0).front(), "C: 001");
    // A bank change selects the current program again, not the slot chosen.
    page.Combo_BNK()->selectRow(1);
    // The labels now carry bank B's letter.
    EXPECT_EQ(columnOf(page.Combo_PRG(), 0).front(), "B: 001");
    EXPECT_EQ(selectedOf(page.Combo_PRG()), 17);
}

TEST_F(WritePagesOffscreen, TheComboPageListsTheCombosAndSelectsTheCurrentOne) {
    Program_Module::Cur_CPr = 99;
    WriteInstrumentPage page(WriteKind::Combo);
    // The combo page has no bank list, and its labels carry no bank letter.
    EXPECT_EQ(page.Combo_BNK(), nullptr);
    const auto labels = columnOf(page.Combo_PRG(), 0);
    ASSERT_EQ(labels.size(), 128u);
    EXPECT_EQ(labels.front(), "001");
    EXPECT_EQ(labels.back(), "128");
    EXPECT_EQ(columnOf(page.Combo_PRG(), 1)[99], "C99             ");
    EXPECT_EQ(selectedOf(page.Combo_PRG()), 99);
}

TEST_F(WritePagesOffscreen, TheInstrumentPageWritesWhatTheFieldsSayToTheChosenSlot) {
    Program_Module::Cur_SBn = 1;
    Program_Module::Cur_SPr = 9;
    WriteInstrumentPage page(WriteKind::Program);
    page.loadFromEditBuffer();
    EXPECT_EQ(page.sper()->text(), "Edit Program");
    EXPECT_EQ(page.categX(), 7);
    EXPECT_EQ(page.Categ()->text(), "Cat7");
    // Latin-1 é, so the name has 8 characters, and the slot keeps them padded with 8 spaces to 16.
    page.sper()->setText(QString::fromLatin1("N\xE9w name"));
    midi.clearLog();
    EXPECT_TRUE(page.Action());
    EXPECT_EQ(DM::bankProgram(1, 9)->Name(), std::string("N\xE9w name", 8) + std::string(8, ' '));
    EXPECT_EQ(DM::bankProgram(1, 9)->Cat(), 7);
    // The simulated instrument received the category at its position in bank 1, slot 9.
    EXPECT_EQ(instrument->programs[1][9][ProgramKind::kCategoryPos], 7);

    // The user clears the slot: nothing is written or sent.
    midi.clearLog();
    const Bytes edit = DM::editProgram(0)->GetData();
    // With no slot chosen, Action returns false, nothing is sent and the edit buffer stays as it
    // was.
    page.Combo_PRG()->selectionModel()->clearSelection();
    EXPECT_FALSE(page.Action());
    EXPECT_TRUE(midi.log().empty());
    EXPECT_EQ(DM::editProgram(0)->GetData(), edit);
}

TEST_F(WritePagesOffscreen, ThePhantomPageShowsAndStoresIntoTheCollectionsChosenSlot) {
    auto& c = makeCollection(FileH::Ph_P, 3);
    c.phan_BANK = 1;
    c.phan_PROG = 5;
    WritePhantom_P_Container page;
    // Binding fills the lists from the collection and selects its chosen bank 1 and slot 5.
    page.bind();
    // The bank already chosen shows its slots without a click.
    EXPECT_EQ(page.bankRows().rowCount(), 3);
    EXPECT_EQ(page.bankRows().cell(1, 1), "Bank 1");
    EXPECT_EQ(page.bankRows().selectedIndex(), 1);
    ASSERT_EQ(page.slotRows().rowCount(), 128);
    EXPECT_EQ(page.slotRows().cell(5, 1), "b1 e5           ");
    EXPECT_EQ(page.slotRows().selectedIndex(), 5);

    // Choosing a bank lists it and keeps the slot.
    page.Combo_Bank()->selectionModel()->setCurrentIndex(
        page.Combo_Bank()->model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(c.phan_BANK, 2);
    EXPECT_EQ(page.slotRows().cell(0, 1), "b2 e0           ");
    EXPECT_EQ(page.slotRows().selectedIndex(), 5);

    // Rows 9 and 4: the entry goes to slot 4, over its entry, with no question.
    page.loadFromEditBuffer();
    // Row 9 is selected, then row 4 is added to the selection; the collection's slot follows the
    // last one, 4.
    page.slotRows().selectRow(9);
    page.Combo_Prog()->selectionModel()->select(page.Combo_Prog()->model()->index(4, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(c.phan_PROG, 4);
    EXPECT_EQ(page.sper()->text(), "Edit Program");  // choosing a slot copies nothing into the page
    page.sper()->setText("Stored");
    const Bytes before9 = c.get_prgData(2, 9);
    // The program is stored into bank 2, slot 4, with the page's name and category, asking nothing
    // and leaving slot 9 alone.
    EXPECT_TRUE(page.action());
    EXPECT_TRUE(dialogs.asked().empty());
    T4_Program expected = *DM::editProgram(0);
    expected.SetName("Stored");
    expected.SetCat(7);
    EXPECT_EQ(c.get_prgData(2, 4), expected.GetData());
    EXPECT_EQ(c.get_prgData(2, 9), before9);
    // The edit buffer keeps its own name; only the stored copy is renamed.
    EXPECT_EQ(DM::editProgram(0)->trimName(), "Edit Program");

    // No slot: false, nothing changes.
    const Bytes bank = c.DATA[2];
    page.slotRows().selectRow(-1);
    // With no slot, action returns false and bank 2's block is unchanged.
    EXPECT_FALSE(page.action());
    EXPECT_EQ(c.DATA[2], bank);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(WritePagesOffscreen, APhantomPageOverACollectionWithoutBanksStoresNothing) {
    // A combo collection with no banks: the page lists nothing and stores nothing.
    auto& c = makeCollection(FileH::Ph_C, 0);
    WritePhantom_C_Container page;
    page.bind();
    EXPECT_EQ(page.bankRows().rowCount(), 0);
    EXPECT_FALSE(page.action());
    EXPECT_TRUE(c.DATA.empty());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(WritePagesOffscreen, ABankRenamedInPlaceIsKeptOnlyInThePhantomView) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "phantom view" : "factory view");
        auto& c = makeCollection(FileH::Ph_P, 2);
        c.phan_BANK = 0;
        WritePhantom_P_Container page;
        page.bind();
        // The view is set after binding, so the rename below meets each view with the same lists.
        c.ACTIVE = active;
        // Shown so the double click reaches a laid-out viewport.
        page.show();
        auto* list = page.Combo_Bank();
        // A double click on bank row 1's name cell opens its in-place editor.
        test::doubleClickAt(list->viewport(), list->visualRect(list->model()->index(1, 1)).center());
        EXPECT_EQ(list->Lastrow, 1);
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "Renamed");
        EXPECT_EQ(page.bankRows().cell(1, 1), "Renamed");
        // The list always shows the new name, but the collection keeps it only when the phantom
        // view is active.
        EXPECT_EQ(c.BANK_NAME[1], active ? "Renamed" : "Bank 1");
        EXPECT_EQ(c.BANK_NAME[0], "Bank 0");
    }
}

TEST_F(WritePagesOffscreen, ACategoryPickedOnOnePageShowsOnBoth) {
    // A single bank is enough for the phantom page to load the editor's program.
    makeCollection(FileH::Ph_P, 1);
    WriteInstrumentPage prog(WriteKind::Program);
    WritePhantom_P_Container phan;
    prog.loadFromEditBuffer();
    phan.loadFromEditBuffer();
    EXPECT_EQ(phan.Categ()->text(), "Cat7");

    // The menu will answer with category 5; pressing the phantom page's label opens it once, and
    // both program pages follow.
    dialogs.answerMenu(5);
    test::pressAt(phan.Categ(), {5, 5});
    EXPECT_EQ(prog.categX(), 5);
    EXPECT_EQ(phan.categX(), 5);
    EXPECT_EQ(prog.Categ()->text(), "Cat5");
    EXPECT_EQ(phan.Categ()->text(), "Cat5");
    ASSERT_EQ(dialogs.asked().size(), 1u);

    // An answer of -1 cancels, and both pages keep category 5.
    dialogs.answerMenu(-1);
    test::pressAt(prog.Categ(), {5, 5});
    EXPECT_EQ(prog.categX(), 5);
    EXPECT_EQ(phan.Categ()->text(), "Cat5");

    // The combo pages answer with their own dialog's code.
    WriteInstrumentPage combo(WriteKind::Combo);
    dialogs.answerMenu(3);
    test::pressAt(combo.Categ(), {5, 5});
    EXPECT_EQ(combo.categX(), 3);
    EXPECT_EQ(write_c::WritePhan.categX, 3);
    EXPECT_EQ(prog.categX(), 5);
}

TEST_F(WritePagesOffscreen, TheCategoryLabelIsOrangeInTheLightAppearanceAndTheLabelColourInTheDark) {
    for (bool dark : {false, true}) {
        Appearance::setDarkForTest(dark);
        WriteInstrumentPage prog(WriteKind::Program);
        WritePhantom_C_Container phan;
        // Orange FF9200 in the light appearance; in the dark one the palette's window text colour.
        const QColor expected = dark ? QApplication::palette().color(QPalette::WindowText) : QColor(0xFF, 0x92, 0x00);
        EXPECT_EQ(prog.Categ()->palette().color(QPalette::WindowText), expected) << dark;
        EXPECT_EQ(phan.Categ()->palette().color(QPalette::WindowText), expected) << dark;
    }
}

TEST_F(WritePagesOffscreen, APictureOfEachPageAt488High) {
    makeCollection(FileH::Ph_P, 2);
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 3;
    WriteInstrumentPage prog(WriteKind::Program);
    WriteInstrumentPage combo(WriteKind::Combo);
    WritePhantom_P_Container phan;
    phan.bind();
    // The colour the pages are painted over, so a pixel can be told apart from the page's ground.
    const QColor ground(0x0A, 0x0A, 0x0A);
    const char* folder = std::getenv("VX_WRITE_PAGES_PICTURES");
    struct Shot {
        const char* file;
        WritePageBase* page;
        QWidget* list;
    };
    for (const Shot& s : {Shot{"write_program_page.png", &prog, prog.Combo_PRG()},
                          Shot{"write_combo_page.png", &combo, combo.Combo_PRG()},
                          Shot{"write_phantom_page.png", &phan, phan.Combo_Prog()}}) {
        SCOPED_TRACE(s.file);
        s.page->loadFromEditBuffer();
        // Each page at its fixed width and 488 pixels high.
        s.page->resize(WritePageBase::kWidth, 488);
        s.page->show();
        const QImage image = test::paintedOver(*s.page, ground);
        ASSERT_FALSE(image.isNull());
        if (folder) image.save(QDir(folder).filePath(s.file));
        // The name field's own background inside its frame.
        const QRgb field = image.pixel(s.page->sper()->geometry().right() - 6, s.page->sper()->geometry().center().y());
        EXPECT_LT(qRed(field), 0x14);
        EXPECT_NE(field & 0xFFFFFF, ground.rgb() & 0xFFFFFF);
        // Orange text in the category label.
        int orange = 0;
        const QRect categ = s.page->Categ()->geometry();
        for (int y = categ.top(); y <= categ.bottom(); ++y)
            for (int x = categ.left(); x <= categ.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                // A pixel counts as orange when red is above 200, green is between 100 and 170 and
                // blue is below 60; more than 10 are needed.
                if (qRed(p) > 200 && qGreen(p) > 100 && qGreen(p) < 170 && qBlue(p) < 60) ++orange;
            }
        EXPECT_GT(orange, 10);
        // Rows are painted in the slot list: not the page's ground.
        const QRect rows = s.list->geometry();
        // A point 100 pixels in and 11 down from the list's top falls on a painted row, not on the
        // ground.
        EXPECT_NE(image.pixel(rows.left() + 100, rows.top() + 11) & 0xFFFFFF, ground.rgb() & 0xFFFFFF);
    }
}

}  // namespace
}  // namespace vx
