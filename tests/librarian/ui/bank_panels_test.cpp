// The overview's program and combo panels offscreen, in a test window that
// embeds and sizes them, with the simulated instrument on the loopback:
// clicks select on the instrument, notices move the rows quietly, the grids'
// placement and painting, the view pop-up, LCD clicks, row menus, the
// current-sound field, drops and keys.
#include "librarian/ui/bank_panels.h"
#include "librarian/ren_ev.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "base/window_stand_ins.h"
#include "librarian/drag_coordinators.h"
#include "librarian/new_library_module.h"
#include "librarian/record_rows.h"
#include "librarian/window_menus.h"
#include "midi/midi_intake.h"
#include "performance/key_play_module.h"
#include "support/editor_fixture.h"
#include "support/recording_renames.h"
#include "support/recording_surface.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
namespace NL = NewLibrary_Module;

// Colours read from rendered grids: the selection colour and the black that stands where nothing
// is selected or drawn.
const QRgb kSelected = qRgb(0x00, 0x78, 0xD7);
const QRgb kBlack = qRgb(0, 0, 0);

// Before each test, every slot of the four program banks and of combo bank 0 is filled with
// counted data. Program slots are seeded by bank*7+slot and combo slots by slot. The panels are
// children of the parent widget, so resetting it in TearDown deletes them too.
class BankPanelsTest : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        // Installed so that messages arriving on the loopback are taken in during the test.
        MIDI_Module::installIntake();
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < 128; ++s)
                DM::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)].SetData(
                    test::counting(400, static_cast<std::uint8_t>(b * 7 + s)));
        for (int s = 0; s < 128; ++s)
            DM::T4_COMB[0][static_cast<std::size_t>(s)].SetData(test::counting(1024, static_cast<std::uint8_t>(s)));
        window = std::make_unique<QWidget>();
        window->resize(1200, 600);
    }
    void TearDown() override {
        window.reset();
        Key_Play_Module::hooks = {};
        test::EditorTest::TearDown();
    }

    // The program panel shows together with its parent. Without arguments it takes the parent's
    // 1200 by 600.
    PRXCon* programPanel(int width = 1200, int height = 600) {
        auto* panel = new PRXCon(window.get());
        panel->resize(width, height);
        window->show();
        return panel;
    }
    // A combo panel is created hidden, so it is shown before its parent.
    CRXCon* comboPanel(int width = 1200, int height = 600) {
        auto* panel = new CRXCon(window.get());
        panel->resize(width, height);
        panel->show();
        window->show();
        return panel;
    }

    static QPoint centreOf(OwnerDrawnListView& view, int row) {
        return view.visualRect(view.model()->index(row, 0)).center();
    }
    // Clicks the viewport at the centre of the row's visual rectangle, where the grid's mouse
    // handling receives it.
    static void click(OwnerDrawnListView& view, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(view.viewport(), button, {}, centreOf(view, row));
    }
    // Filled white first, so any pixel the viewport leaves unpainted reads white.
    static QImage picture(OwnerDrawnListView& view) {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view.viewport()->render(&image);
        return image;
    }
    // Clears both the log and the sent list, so wire() and sentMessages see only what follows.
    void clearWire() {
        midi.clearLog();
        midi.clearSent();
    }

    std::unique_ptr<QWidget> window;
};

// --- choosing a program ---

TEST_F(BankPanelsTest, AClickOnARowSelectsTheProgramOnTheInstrumentAndInOneGridOnly) {
    auto* panel = programPanel();
    EXPECT_EQ(TMAIN::panels.PRX, panel);
    // Row 3 is selected in grid 0 first, to show that a click in another grid clears it.
    panel->PgGrid(0)->selectRows({3});
    clearWire();
    click(*panel->PgGrid(2), 5);
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x02, 0xC0, 0x05, 0xF0, 0x01, 0x26, 0x05, 0x02, 0x05, 0xF7}));
    EXPECT_EQ(PM::Cur_SBn, 2);
    EXPECT_EQ(PM::Cur_SPr, 5);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(panel->PgGrid(g)->selectedRows(), g == 2 ? std::vector<long long>{5} : std::vector<long long>{})
            << "grid " << g;
    // Row 5 shows as 006, one more than the row index.
    EXPECT_EQ(panel->LCD_P()->NameBankX, "C:006") << "the edit buffer is shown on the panel's LCD";

    clearWire();
    click(*panel->PgGrid(2), 5);
    EXPECT_TRUE(wire().empty()) << "the selected row again";

    // A selection from the list module moves the rows but sends nothing.
    List_Module::Select_Program(1, 7, false, false, false);
    EXPECT_EQ(panel->PgGrid(1)->selectedRows(), std::vector<long long>{7});
    EXPECT_TRUE(panel->PgGrid(2)->selectedRows().empty());
    EXPECT_TRUE(wire().empty()) << "a selection made elsewhere raises no choice here";

    // Down moves to row 8 of grid 1, and that move does select on the instrument.
    QTest::keyClick(panel->PgGrid(1), Qt::Key_Down);
    EXPECT_EQ(PM::Cur_SPr, 8);
    EXPECT_EQ(test::sentMessages(midi).back().bytes, (Bytes{0xF0, 0x01, 0x26, 0x05, 0x01, 0x08, 0xF7}));
    // Deleting the panel clears its registration.
    delete panel;
    EXPECT_EQ(TMAIN::panels.PRX, nullptr);
}

TEST_F(BankPanelsTest, AShowBankRequestShowsTheProgramPanelButNotItsWindow) {
    auto* panel = new PRXCon(window.get());
    panel->hide();
    // MenuShowBank unhides the registered program panel even though its parent window stays
    // unshown.
    Window_Menus::MenuShowBank();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(window->isVisible());
}

// --- placement and painting, both panels ---

struct PanelCase {
    // One case of the parameterised table: how to build the panel, reach grid i, change the view,
    // refresh, and paint a row as the panel should.
    const char* name;
    std::function<QWidget*(BankPanelsTest&, int width, int height)> make;
    // The combo grid getter ignores the index, since that panel has a single grid.
    std::function<OwnerDrawnListView*(QWidget*, int)> grid;
    // A count of 4 marks the program panel in the tests.
    int grids;
    std::function<void(long long mode)> changeView;
    std::function<void()> refresh;
    // A row's record painted as the panel paints it.
    std::function<void(RowKind, bool selected, long long grid, long long row, DrawSurface&)> paintRecord;
};

// Reach protected helpers from the table.
class PanelTable : public BankPanelsTest, public ::testing::WithParamInterface<PanelCase> {
public:
    PRXCon* makeProgram(int w, int h) { return programPanel(w, h); }
    CRXCon* makeCombo(int w, int h) { return comboPanel(w, h); }
};

// The casts are valid because the running test object is a PanelTable.
std::vector<PanelCase> panelCases() {
    return {
        {"program",
         [](BankPanelsTest& t, int w, int h) -> QWidget* { return static_cast<PanelTable&>(t).makeProgram(w, h); },
         [](QWidget* p, int i) { return static_cast<PRXCon*>(p)->PgGrid(i); }, 4,
         [](long long mode) { NL::Change_List_View_Mode_P(mode); }, [] { List_Module::DisplayPRG_All(); },
         [](RowKind k, bool s, long long g, long long r, DrawSurface& d) {
             paintRow(DM::T4_PROG[static_cast<std::size_t>(g)][static_cast<std::size_t>(r)], k, s, g, r, d);
         }},
        {"combo",
         [](BankPanelsTest& t, int w, int h) -> QWidget* { return static_cast<PanelTable&>(t).makeCombo(w, h); },
         [](QWidget* p, int) { return static_cast<CRXCon*>(p)->CmbGrid(); }, 1,
         [](long long mode) { NL::Change_List_View_Mode_C(mode); }, [] { List_Module::DisplayCMB(); },
         [](RowKind k, bool s, long long, long long r, DrawSurface& d) {
             paintRow(DM::T4_COMB[0][static_cast<std::size_t>(r)], k, s, 0, r, d);
         }},
    };
}

// The grid top is always 52. The cases give the height as the panel height less 56, never below
// 20: 600 gives 544, 76 gives 20, and 50 still 20. At both widths, program grid i ends at 270 +
// 280*i, so grid 3 at 1110, and the combo grid ends at 300.
TEST_P(PanelTable, GridsStandAtFixedPlacesAndFollowThePanelsHeight) {
    const PanelCase& c = GetParam();
    QWidget* panel = c.make(*this, 1000, 300);
    const bool program = c.grids == 4;
    struct Size {
        int width, height, gridHeight;
    };
    for (const Size& s : {Size{1200, 600, 544}, Size{900, 600, 544}, Size{1200, 76, 20}, Size{900, 50, 20}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        panel->resize(s.width, s.height);
        for (int i = 0; i < c.grids; ++i) {
            const QRect g = c.grid(panel, i)->geometry();
            EXPECT_EQ(g.top(), 52);
            EXPECT_EQ(g.height(), s.gridHeight);
            EXPECT_EQ(g.left() + g.width(), program ? 270 + 280 * i : 300) << "grid " << i;
        }
    }
    // The current-sound field stands at y -65, above the panel, yet still counts as visible.
    auto* field = panel->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->geometry(), QRect(575, -65, 190, 22));
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "PROGRAM");
}

TEST_P(PanelTable, RowsArePaintedFromTheBankByTheirHeightAndTheAreaBelowIsBlack) {
    const PanelCase& c = GetParam();
    // Tall enough for all 128 rows at 20 pixels with room to spare, so the area past the last row
    // is in view.
    QWidget* panel = c.make(*this, 1200, 128 * 20 + 200);
    OwnerDrawnListView* grid = c.grid(panel, c.grids - 1);
    const long long bank = c.grids - 1;
    EXPECT_EQ(grid->model()->rowCount(), 128);
    EXPECT_EQ(grid->rowHeight(), c.grids == 4 ? 48 : 60) << "the start heights";
    struct Mode {
        long long mode;
        long long height;
        RowKind kind;
    };
    // Modes 0, 1 and 2 set heights of 48, 20 and 32. The -1 case sets 60 directly on the grid, and
    // a row that high paints as names and categories.
    for (const Mode& m : {Mode{0, 48, RowKind::Expanded}, Mode{1, 20, RowKind::NameOnly},
                          Mode{2, 32, RowKind::NameCategory}, Mode{-1, 60, RowKind::NameCategory}}) {
        SCOPED_TRACE(m.height);
        if (m.mode >= 0)
            c.changeView(m.mode);
        else
            grid->setRowHeight(60);
        EXPECT_EQ(grid->rowHeight(), m.height);
        for (bool selected : {false, true}) {
            // A cell painted by the grid must record the same drawing operations as paintRow does
            // on the slot's record.
            test::RecordingSurface painted(270, double(m.height)), expected(270, double(m.height));
            grid->input()->paintCell(7, selected, painted);
            c.paintRecord(m.kind, selected, bank, 7, expected);
            EXPECT_EQ(painted.ops, expected.ops);
        }
    }
    // A 10-byte record in slot 9 must paint without throwing. A cell past the last row paints a
    // single black fill.
    DM::T4_PROG[static_cast<std::size_t>(bank)][9].SetData(Bytes(10, 65));
    DM::T4_COMB[0][9].SetData(Bytes(10, 65));
    test::RecordingSurface damaged(270, 32);
    EXPECT_NO_THROW(grid->input()->paintCell(9, false, damaged));
    test::RecordingSurface past(270, 32);
    grid->input()->paintCell(128, false, past);
    ASSERT_EQ(past.ops.size(), 1u);
    EXPECT_EQ(std::get<test::FillOp>(past.ops.front()).colour, (Rgb{0, 0, 0}));

    c.changeView(0);
    grid->selectRows({1});
    const int w = grid->viewport()->width();
    // Row 1 at height 48 starts at y 48. The pixel 3 from the right edge and 4 down shows the
    // selection colour.
    EXPECT_EQ(picture(*grid).pixel(w - 3, 48 + 4), kSelected) << "a selected expanded row";
    c.changeView(1);
    const QImage names = picture(*grid);
    EXPECT_EQ(names.pixel(150, 128 * 20 + 50), kBlack) << "below the last row";
    // In names-only view row 1 starts at y 20, and the same spot there is black.
    EXPECT_EQ(names.pixel(w - 3, 20 + 4), kBlack) << "a selected names-only row";
}

// Only prints the time taken. Nothing is asserted.
TEST_P(PanelTable, TimeOfRepaintingEveryGridAfterABankRefresh) {
    const PanelCase& c = GetParam();
    QWidget* panel = c.make(*this, 1200, 128 * 20 + 60);
    c.changeView(1);
    c.refresh();
    QElapsedTimer timer;
    timer.start();
    int rows = 0;
    for (int i = 0; i < c.grids; ++i) {
        OwnerDrawnListView* grid = c.grid(panel, i);
        QImage image(grid->viewport()->size(), QImage::Format_RGB32);
        grid->viewport()->render(&image);
        // Counts the rows that fit in each viewport at 20 pixels.
        rows += grid->viewport()->height() / 20;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("repaint of the %s panel after a refresh (%d rows): %.2f ms\n", c.name, rows, ms);
}

// The name generator gives each instance its case's name, program or combo.
INSTANTIATE_TEST_SUITE_P(Panels, PanelTable, ::testing::ValuesIn(panelCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the view pop-up ---

TEST_F(BankPanelsTest, TheHeadingsPopUpChangesEveryProgramListButNotTheCombos) {
    // Answers 0, 1 and 2 of the heading's menu set 20, 32 and 48 on all four program grids. Answer
    // -1, a dismissed menu, keeps the 48 left by the previous case. The combo height stays 60
    // throughout.
    auto* panel = programPanel();
    struct Case {
        int answer;
        long long height;
    };
    for (const Case& c : {Case{0, 20}, Case{1, 32}, Case{2, 48}, Case{-1, 48}}) {
        SCOPED_TRACE(c.answer);
        // The answer is queued before the click that opens the menu.
        dialogs.answerMenu(c.answer);
        QTest::mouseClick(panel->Prglab(), Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_EQ(dialogs.asked().back().options,
                  (std::vector<std::string>{"Names only ", "Names and Categories", "Expanded"}));
        EXPECT_EQ(NL::RowsHeight_P, c.height);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(panel->PgGrid(g)->rowHeight(), c.height);
        EXPECT_EQ(NL::RowsHeight_C, 60);
    }
}

// --- LCD, menus, current-sound field ---

TEST_F(BankPanelsTest, LcdClicksActOnTheCurrentSlotByZone) {
    // Grid 3 has row 11 selected, but the current slot is bank 1 program 4, and every LCD action
    // must use the current slot. Press and release must land in the same zone. The name zone opens
    // the rename, the category zone opens the category menu, and the number zone does nothing.
    auto* panel = programPanel();
    panel->PgGrid(3)->selectRows({11});
    PM::Cur_SBn = 1;
    PM::Cur_SPr = 4;
    const QPoint number(10, 6), category(100, 6), name(90, 30);
    struct Case {
        const char* what;
        QPoint press, release;
        bool rename;
        bool categoryMenu;
    };
    const std::vector<Case> cases = {
        {"name", name, name, true, false},
        {"name released on the category", name, category, false, false},
        {"number", number, number, false, false},
        {"category", category, category, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecordingRenames renames;
        dialogs.clear();
        clearWire();
        // Answer 6 is queued only for the category case, the one case that asks a menu.
        if (c.categoryMenu) dialogs.answerMenu(6);
        QTest::mousePress(panel->LCD_P(), Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(panel->LCD_P(), Qt::LeftButton, {}, c.release);
        if (c.rename)
            EXPECT_EQ(renames.opened,
                      (std::vector<test::RecordingRenames::Opened>{{"BN", 1, 4, DM::T4_PROG[1][4].NameTrim()}}));
        else
            EXPECT_TRUE(renames.opened.empty());
        EXPECT_EQ(dialogs.asked().size(), c.categoryMenu ? 1u : 0u);
        if (c.categoryMenu) {
            EXPECT_EQ(DM::T4_PROG[1][4].Cat(), 6) << "the current slot, not the grid's selected row";
            const auto sent = test::sentMessages(midi);
            ASSERT_EQ(sent.size(), 1u);
            const Bytes& out = sent.front().bytes;
            // The dump ends at index 445, so it is 446 bytes long, and 5 selection bytes follow in
            // the same message.
            ASSERT_EQ(out.size(), 446u + 5u) << "the slot's dump, then its selection";
            EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), (Bytes{0xF0, 0x01, 0x26, 0x02, 0x01, 0x04}));
            EXPECT_EQ(Bytes(out.begin() + 445, out.end()), (Bytes{0xF7, 0xB0, 0x20, 0x01, 0xC0, 0x04}));
        } else {
            EXPECT_TRUE(wire().empty());
        }
    }
    // The setters write the LCD's fields directly.
    panel->LCD_P_Set_Cat("Strings");
    EXPECT_EQ(panel->LCD_P()->NameCatX, "Strings");
    panel->LCD_P_Set_Prg("Bells");
    EXPECT_EQ(panel->LCD_P()->NamePrgX, "Bells");
}

TEST_F(BankPanelsTest, RowMenusNameTheRowsSlotAndTheFieldOpensTheEditBufferRename) {
    auto* panel = programPanel();
    DM::T4_PROG[1][7].SetName("  Warm Pad  ");
    // Two dismissals are queued for the two menus the clicks open. Right-clicking row 7 opens its
    // context menu. A left click 60 pixels in from the right edge and 30 down opens the category
    // menu. The click 10 down opens none, since only two menus are asked.
    dialogs.answerMenu(-1);
    dialogs.answerMenu(-1);
    OwnerDrawnListView* grid = panel->PgGrid(1);
    const QRect row = grid->visualRect(grid->model()->index(7, 0));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, row.topLeft() + QPoint(25, 30));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->viewport()->width() - 60, row.top() + 30));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->viewport()->width() - 60, row.top() + 10));
    // The field lies wholly above the panel, out of sight, yet answers a click.
    QWidget* at = panel->CurSndTc();
    EXPECT_EQ(at->geometry(), QRect(575, -65, 190, 22));
    EXPECT_FALSE(panel->rect().intersects(at->geometry()));
    QTest::mouseClick(at, Qt::LeftButton, {}, QPoint(10, 10));
    // The row's context menu under its trimmed name, then its category menu.
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].items.at(0).text, "Copy Warm Pad");
    EXPECT_EQ(dialogs.asked()[1].items.size(), 24u);
    // After both menus are dismissed, the name is still the trimmed one that was set.
    EXPECT_EQ(DM::T4_PROG[1][7].NameTrim(), "Warm Pad") << "both menus dismissed";
    // The field's click leaves renEV with the program kind and the field's name.
    EXPECT_EQ(renEV::typex, "PR");
    EXPECT_EQ(renEV::NameField, "PROGRAM");
}

// --- the combo panel ---

TEST_F(BankPanelsTest, AComboRowClickSelectsTheComboOnTheInstrumentAndLoadsACopy) {
    auto* panel = comboPanel();
    EXPECT_EQ(TMAIN::panels.CRX, panel);
    // A second combo panel, built only to check that it starts hidden, takes the registration, so
    // the registration is set back.
    EXPECT_TRUE((new CRXCon(window.get()))->isHidden()) << "created hidden";
    TMAIN::panels.CRX = panel;

    // Placed first from the grid's design top, then from its top of 52.
    auto* fresh = new CRXCon(window.get());
    fresh->resize(1000, 600);
    fresh->PositionAllGrids();
    EXPECT_EQ(fresh->CmbGrid()->geometry(), QRect(0, 52, 300, 491));
    fresh->PositionAllGrids();
    EXPECT_EQ(fresh->CmbGrid()->height(), 544);
    TMAIN::panels.CRX = panel;
    clearWire();
    click(*panel->CmbGrid(), 7);
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x00, 0xC0, 0x07, 0xF0, 0x01, 0x26, 0x21, 0x07, 0xF7}));
    EXPECT_EQ(PM::Cur_CPr, 7);
    // The edit buffer gets equal data in storage of its own, so editing it leaves slot 7
    // unchanged.
    EXPECT_EQ(*DM::T4_CMBE.Data, *DM::T4_COMB[0][7].Data);
    EXPECT_NE(DM::T4_CMBE.Data, DM::T4_COMB[0][7].Data);
    // Row 7 shows as 008, one more than the row index.
    EXPECT_EQ(panel->LCD_C()->NameBankX, "008");
    clearWire();
    click(*panel->CmbGrid(), 7);
    EXPECT_TRUE(wire().empty()) << "the selected row again";
    // A selection from the list module moves the row and sends nothing.
    List_Module::Select_Combo(30, false, false, false);
    EXPECT_EQ(panel->CmbGrid()->selectedRows(), std::vector<long long>{30});
    EXPECT_TRUE(wire().empty());
}

TEST_F(BankPanelsTest, TheComboLcdMenusAndFieldActOnTheCurrentComboAndBankZero) {
    auto* panel = comboPanel();
    // After row 20 is clicked, the current combo is set to 4. Every LCD and field action must then
    // use combo 4 of bank 0.
    click(*panel->CmbGrid(), 20);
    PM::Cur_CPr = 4;
    const QPoint category(100, 6), name(90, 30);
    test::RecordingRenames renames;
    clearWire();
    QTest::mousePress(panel->LCD_C(), Qt::LeftButton, {}, name);
    // A press on the name released on the category does nothing and asks no menu.
    QTest::mouseRelease(panel->LCD_C(), Qt::LeftButton, {}, category);
    EXPECT_TRUE(dialogs.asked().empty());
    QTest::mousePress(panel->LCD_C(), Qt::LeftButton, {}, name);
    QTest::mouseRelease(panel->LCD_C(), Qt::LeftButton, {}, name);
    // Queued for the category press and release that follow.
    dialogs.answerMenu(3);
    QTest::mousePress(panel->LCD_C(), Qt::LeftButton, {}, category);
    QTest::mouseRelease(panel->LCD_C(), Qt::LeftButton, {}, category);
    EXPECT_EQ(DM::T4_COMB[0][4].Cat(), 3) << "the current combo, not the selected row";
    const auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& out = sent.front().bytes;
    // The dump ends at index 1176, so it is 1177 bytes long, followed by 5 selection bytes.
    ASSERT_EQ(out.size(), 1177u + 5u) << "the combo's dump, then its selection";
    EXPECT_EQ(Bytes(out.begin() + 1176, out.end()), (Bytes{0xF7, 0xB0, 0x20, 0x00, 0xC0, 0x04}));

    DM::T4_COMB[0][9].SetName(" Duo Split ");
    // These two dismissals are for the row's context menu and its category menu. Together with the
    // LCD's category menu that makes three asked, and the heading click adds none.
    dialogs.answerMenu(-1);
    dialogs.answerMenu(-1);
    OwnerDrawnListView* grid = panel->CmbGrid();
    const QRect row = grid->visualRect(grid->model()->index(9, 0));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, row.topLeft() + QPoint(25, 30));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->viewport()->width() - 60, row.top() + 30));
    QTest::mouseClick(panel->CurSndTc(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(panel->Prglab(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(renames.opened,
              (std::vector<test::RecordingRenames::Opened>{{"CN", 0, 4, DM::T4_COMB[0][4].NameTrim()}}));
    ASSERT_EQ(dialogs.asked().size(), 3u) << "the heading has no pop-up here";
    EXPECT_EQ(dialogs.asked()[1].items.at(0).text, "Copy Duo Split");
    EXPECT_EQ(dialogs.asked()[2].items.at(0).text, Module_List::C_LIB.Cat_Label[0]);
    EXPECT_EQ(renEV::typex, "CB");
    EXPECT_EQ(renEV::NameField, "PROGRAM");
    panel->LCD_C_Set_Cat("Split");
    EXPECT_EQ(panel->LCD_C()->NameCatX, "Split");
}

// --- drops and keys ---

TEST_F(BankPanelsTest, OnlyALiveDragOfThePanelsOwnKindIsTakenAtDragEnter) {
    // A drag is taken at enter only if its mime data carries an encoded item of the grid's own
    // kind, registered as a live drag. Plain text is refused on every grid.
    auto* programs = programPanel();
    auto* combos = comboPanel();
    auto own = [](DragKind kind) {
        DragItem item;
        item.kind = kind;
        // Registers the drag as live and gives the item its id.
        item.id = DragRegistry::start();
        auto* m = new QMimeData;
        const std::string p = encodeDragItem(item);
        m->setData(kDragMimeType, QByteArray(p.data(), qsizetype(p.size())));
        return m;
    };
    auto text = [] {
        auto* m = new QMimeData;
        m->setText("drag prx prg");
        return m;
    };
    struct Case {
        const char* what;
        OwnerDrawnListView* grid;
        std::function<QMimeData*()> mime;
        bool taken;
    };
    const auto programDrag = [&] { return own(DragKind::Program); };
    const auto comboDrag = [&] { return own(DragKind::Combo); };
    const std::vector<Case> cases = {
        {"program drag on a program grid", programs->PgGrid(0), programDrag, true},
        {"combo drag on a program grid", programs->PgGrid(0), comboDrag, false},
        {"text on a program grid", programs->PgGrid(3), text, false},
        {"combo drag on the combo grid", combos->CmbGrid(), comboDrag, true},
        {"program drag on the combo grid", combos->CmbGrid(), programDrag, false},
        {"text on the combo grid", combos->CmbGrid(), text, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The event does not take ownership of the mime data, so it is deleted after each case.
        QMimeData* mime = c.mime();
        const QPoint at = centreOf(*c.grid, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.grid->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        delete mime;
    }
    // Clears the registry of the drags started here.
    DragRegistry::reset();
}

TEST_F(BankPanelsTest, KeysGoToTheNotePlayerAndUnusedKeysGoOn) {
    auto* panel = programPanel();
    std::vector<std::string> keys;
    // Both keys reach the note player. Only the key it reports as used is accepted, and the other
    // stays unaccepted.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        keys.push_back(key);
        return key == "q";
    };
    QKeyEvent used(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QKeyEvent unused(QEvent::KeyPress, Qt::Key_Percent, Qt::NoModifier, "%");
    QApplication::sendEvent(panel, &used);
    QApplication::sendEvent(panel, &unused);
    EXPECT_EQ(keys, (std::vector<std::string>{"q", "%"}));
    EXPECT_TRUE(used.isAccepted());
    EXPECT_FALSE(unused.isAccepted());
}

TEST_F(BankPanelsTest, ADropWritingSlotsShowsItsProgressOnThePanelOfItsKindUntilTheLast) {
    PRXCon* program = programPanel();
    CRXCon* combo = comboPanel();
    // A first argument of 0 reaches the program panel and 1 the combo panel. Text "1 of 3" shows
    // as "Writing 1 of 3", and the later notice with 3 and empty text hides the progress.
    notifier.notify(kDropProgressTopic, 0, 1, "1 of 3");
    EXPECT_TRUE(program->DropProgress()->isVisible());
    EXPECT_EQ(program->DropProgress()->text(), "Writing 1 of 3");
    EXPECT_FALSE(combo->DropProgress()->isVisible());
    notifier.notify(kDropProgressTopic, 0, 3, "");
    EXPECT_FALSE(program->DropProgress()->isVisible());
    notifier.notify(kDropProgressTopic, 1, 1, "1 of 2");
    EXPECT_TRUE(combo->DropProgress()->isVisible());
    EXPECT_FALSE(program->DropProgress()->isVisible());
}

}  // namespace
}  // namespace vx
