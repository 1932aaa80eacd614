// The combo librarian window offscreen: the same window class as the
// program window with the combo layout, its controls as built and once
// open, the tile events that reach its logic, and its close that hides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "base/window_stand_ins.h"
#include "librarian/drag_registry.h"
#include "librarian/menu_bank.h"
#include "librarian/module_list.h"
#include "librarian/new_libw_module.h"
#include "librarian/ui/drag_mime.h"
#include "librarian/ui/librarian_window.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "transfer/bank_objects.h"
#include "transfer/list_module.h"
#include "transfer/m_rec.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

class ComboLibrarianWindowTest : public test::EditorTest {
protected:
    // The Qt application is made before the base fixture sets up, so every widget the base setup
    // or a test creates has an application to belong to.
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
    }
    void TearDown() override {
        // Deleting the combo window makes the next test's C_BANK::window() build a fresh one, and
        // delete on a null pointer does nothing, so tests that never open it pass through; the
        // spooler window is dropped for the same reason before the base fixture tears down.
        delete C_BANK::existing();
        WriteSpool::window.reset();
        test::EditorTest::TearDown();
    }
    // A press and release at the same point; the default (5, 5) lands inside even the small
    // controls.
    static void click(QWidget* w, QPoint at = {5, 5}) {
        test::pressAt(w, at);
        test::releaseAt(w, at);
    }
    // Clicks the centre of the row's visual rectangle on the viewport, so the press goes through
    // the view's own mouse handling as a user's would.
    static void clickRow(OwnerDrawnListView& view, int row) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(row, 0)).center());
    }
    // All 128 slots of combo bank 0 get a 1024-byte record from test::counting with the slot
    // number as its second argument, and names C0 to C127, so a slot's name and data can be
    // matched in later checks.
    static void fillBank() {
        for (int s = 0; s < 128; ++s) {
            auto& c = DM::T4_COMB[0][static_cast<std::size_t>(s)];
            c.SetData(test::counting(1024, static_cast<std::uint8_t>(s)));
            c.SetName("C" + std::to_string(s));
        }
    }
    // Each combo goes through a T4_Combo so the bytes handed to the library carry the name set by
    // SetName; the data's second argument starts at 3, e.g. the third combo uses 5.
    static void addCombos(long long cat, int n) {
        for (int i = 0; i < n; ++i) {
            T4_Combo c;
            c.SetData(test::counting(1024, static_cast<std::uint8_t>(i + 3)));
            c.SetName("L" + std::to_string(i));
            Bytes b = c.GetData();
            Module_List::C_LIB.AddItem(b, cat);
        }
    }
    // Is `part` somewhere on the wire?
    bool onWire(const Bytes& part) const {
        const Bytes all = wire();
        // Looks for part as one contiguous run anywhere in the recorded wire, not as separate
        // bytes.
        return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
    }
    static std::vector<std::string> names(const std::vector<QWidget*>& widgets) {
        std::vector<std::string> out;
        // Names are kept in the widgets' order, so a child order can be compared as a list of
        // strings.
        for (QWidget* w : widgets) out.push_back(w->objectName().toStdString());
        return out;
    }
};

TEST_F(ComboLibrarianWindowTest, TheComboLayoutPlacesItsOwnControlsInItsOwnOrder) {
    ComboLibrarianWindow w;
    // The window is built directly here and never opened through C_BANK, so these are the
    // geometries as constructed.
    EXPECT_EQ(w.windowTitle(), "Combo Bank Manager");
    EXPECT_EQ(w.content()->minimumSize(), QSize(400, 200));
    EXPECT_EQ(w.menuBar()->actions().size(), 8);
    struct Place {
        const char* name;
        int index;
        QRect place;
    };
    // Each entry is a control name, its index in that control array and its geometry in the
    // content's coordinates; some controls sit at a negative y, above the content's top edge.
    for (const Place& p : std::vector<Place>{{"LibGrid", 0, {689, 70, 307, 291}},
                                             {"PrgGrid", 0, {6, 70, 332, 451}},
                                             {"but_ARROW_LibtoCatx", 0, {711, -48, 30, 14}},
                                             {"ButB", 4, {183, -62, 38, 18}},
                                             {"ButB", 7, {309, -62, 38, 18}},
                                             {"NotifyT", 0, {485, 26, 172, 14}},
                                             {"CatBox", 0, {454, 66, 206, 20}},
                                             {"CatBox", 19, {626, 379, 100, 20}},
                                             {"CatBox", 23, {469, 543, 100, 20}},
                                             {"CatText", 0, {479, -66, 80, 22}},
                                             {"Stat", 0, {27, 600, 320, 13}}}) {
        // Failures are labelled with name and index, e.g. CatBox19.
        SCOPED_TRACE(std::string(p.name) + std::to_string(p.index));
        QWidget* c = w.control(p.name, p.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->geometry(), p.place);
    }
    // Only ButB4 to ButB7 appear among the children below, so slot 0 of the array must stay empty.
    EXPECT_EQ(w.ButB(0), nullptr) << "no bank selector";

    std::vector<QWidget*> children;
    // Only widget children are kept; Qt keeps children in creation order and moves a widget when
    // it is raised or lowered, so the list reflects both.
    for (QObject* o : w.content()->children())
        if (auto* cw = qobject_cast<QWidget*>(o)) children.push_back(cw);
    std::vector<std::string> expected{"Stat",          "LibGrid",        "PrgGrid",         "but_ARROW_LibtoCatx",
                                      "but_Bank_LOAD", "but_Bank_SAVE",  "but_Bank_REC",    "but_Bank_TRAN",
                                      "but_Lib_LOAD",  "but_Lib_AddCur", "but_Lib_NEW",     "PushEdL",
                                      "PushEdB",       "but_Lib_SAVE",   "but_Lib_IMPORT",  "ButB4",
                                      "AutoBLD",       "AutoLAA",        "but_ARROW_toLib", "but_ARROW_toBank",
                                      "CurCLab"};
    // CatBox0 to CatBox16 come first, then NotifyT, ButB5 to ButB7 and CatText, and only then
    // CatBox17 to CatBox23; that interleaving is part of what is checked.
    for (int i = 0; i <= 16; ++i) expected.push_back("CatBox" + std::to_string(i));
    for (const char* n : {"NotifyT", "ButB5", "ButB6", "ButB7", "CatText"}) expected.push_back(n);
    for (int i = 17; i <= 23; ++i) expected.push_back("CatBox" + std::to_string(i));
    EXPECT_EQ(names(children), expected) << "creation, stacking and tab order";
}

TEST_F(ComboLibrarianWindowTest, OpenControlsShowTheirCaptionsAndTheWindowOpensOnce) {
    ComboLibrarianWindow* w = C_BANK::window();
    // A second call must hand back the same window, not build another.
    EXPECT_EQ(C_BANK::window(), w);
    EXPECT_TRUE(DM::Win_C_Lib);
    // Once opened the content is 1025 by 760, larger than the 400 by 200 minimum seen as built.
    EXPECT_EQ(w->content()->size(), QSize(1025, 760));
    for (int b = 4; b < 8; ++b) EXPECT_EQ(w->ButB(b)->Caption(), "") << b;
    EXPECT_EQ(w->button("but_Bank_TRAN")->Caption(), "Transmit");
    EXPECT_EQ(w->button("but_Lib_AddCur")->Caption(), "Add Current Program");
    EXPECT_EQ(w->ledSwitch("AutoBLD")->Caption(), "Use Loaded Data");
    // Tile 9 is 210 wide once open; the tile presses in the next test rely on this width.
    EXPECT_EQ(w->CatBox(9)->width(), 210);
    EXPECT_TRUE(w->CatText()->isHidden());
    EXPECT_EQ(w->label("Stat")->text(), "-");
}

TEST_F(ComboLibrarianWindowTest, TileClicksAndDragsReachTheComboHandlers) {
    // Three copies of one combo go into category 9, whose label is then set so the tile and the
    // current-category label can show it.
    T4_Combo c;
    c.SetData(test::counting(1024, 4));
    for (int i = 0; i < 3; ++i) {
        Bytes b = c.GetData();
        Module_List::C_LIB.AddItem(b, 9);
    }
    Module_List::C_LIB.Cat_Label[9] = "Splits";
    ComboLibrarianWindow* w = C_BANK::window();
    auto& grid = w->LibGrid()->grid();

    // On the 210-wide tile, x 190 lies in the number area at its right end and x 50 in the name
    // area.
    test::pressAt(w->CatBox(9), {190, 10});
    EXPECT_EQ(grid.Cur_MoveTo, 9) << "the number area marks the move target";
    EXPECT_EQ(Module_List::C_LIB.Current_Cat, 0) << "and chooses no category";
    // The move target is cleared so the next press shows that a name click also sets it.
    grid.Cur_MoveTo = 0;
    test::pressAt(w->CatBox(9), {50, 10});
    EXPECT_EQ(Module_List::C_LIB.Current_Cat, 9);
    EXPECT_EQ(grid.Cur_MoveTo, 9) << "a name click reaches both handlers";
    EXPECT_EQ(w->label("CurCLab")->text(), "Splits");
    EXPECT_EQ(w->LibGrid()->model()->rowCount(), 3);

    // A right-button press built by hand, with its global point mapped from tile 4's local point,
    // and sent straight to tile 4.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(190, 10), w->CatBox(4)->mapToGlobal(QPointF(190, 10)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w->CatBox(4), &right);
    // Cur_MoveTo still holds 9 from the name click, so a value of 4 would mean the right press
    // reached the move handler.
    EXPECT_EQ(grid.Cur_MoveTo, 9) << "a right click in the number area reaches nothing";

    // A live combo drag entering tile 9 writes the notice.
    DragItem item{"drag lib  prg", DragKind::Combo, DragRegistry::start()};
    // The registry hands out a live id, so the drag is taken as current; it is ended right after
    // so no later check sees it live.
    const auto mime = dragMimeData(item);
    QDragEnterEvent enter(QPoint(50, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->CatBox(9), &enter);
    EXPECT_EQ(w->label("NotifyT")->text(), "Drag to Splits");
    DragRegistry::end(item.id);

    // Pressing the AutoBLD switch turns auto on in the program grid's events only; the library
    // grid stays off.
    test::pressAt(w->ledSwitch("AutoBLD"), {5, 5});
    EXPECT_TRUE(w->PrgGrid()->grid().events.isAUTO());
    EXPECT_FALSE(w->LibGrid()->grid().events.isAUTO());
}

TEST_F(ComboLibrarianWindowTest, TheBankPaneNamesNoBankAndEditOnlyBringsTheEditorForward) {
    // Program bank 2 is made current before opening, to show the combo bank pane ignores it.
    PM::Cur_SBn = 2;
    ComboLibrarianWindow* w = C_BANK::window();
    w->logic().DISPLAY_BANK();
    EXPECT_EQ(w->button("but_Bank_SAVE")->toolTip(), "Save  Bank") << "the one combo bank has no name";
    EXPECT_EQ(w->button("but_Bank_TRAN")->toolTip(), "Send  Bank to Zezu4");
    int shown = 0;
    // The editor's Show hook is replaced by a counter, so bringing the editor forward is counted
    // without a real editor.
    EditX::hooks.Show = [&shown] { ++shown; };
    test::pressAt(w->button("PushEdB"), {5, 5});
    test::releaseAt(w->button("PushEdB"), {5, 5});
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w->isVisible()) << "the window steps aside";
    // Pressing edit must put nothing on the wire.
    EXPECT_TRUE(wire().empty()) << "nothing is loaded or sent";
}

TEST_F(ComboLibrarianWindowTest, ClosingHidesUntilQuitAndRefreshesNeverMakeTheWindow) {
    // A list refresh with no window open must leave none behind.
    List_Module::DisplayCMB();
    EXPECT_EQ(C_BANK::existing(), nullptr);
    ComboLibrarianWindow* w = C_BANK::window();
    // Before a quit, close only hides: the flag stays set and C_BANK::window() hands back the same
    // object.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(DM::Win_C_Lib);
    EXPECT_EQ(C_BANK::window(), w);
    // Once QUITED is set, the same close really closes and clears Win_C_Lib.
    Additions_Module::QUITED = true;
    w->close();
    EXPECT_FALSE(DM::Win_C_Lib);
}

TEST_F(ComboLibrarianWindowTest, TheSharedFrameActsOnTheComboBank) {
    for (int s = 0; s < 128; ++s) DM::T4_COMB[0][static_cast<std::size_t>(s)].SetData(test::counting(1024, s));
    ComboLibrarianWindow* w = C_BANK::window();

    // No legend where the program window writes "Banks:"; the tiles at 404.
    const QImage image = w->content()->grab().toImage();
    for (int x = 6; x < 60; ++x)
        for (int y = 24; y < 37; ++y) ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0x282828u) << x << "," << y;
    EXPECT_EQ(w->CatBox(0)->pos(), QPoint(404, 70));
    // Once opened through C_BANK the library grid is at x 630, not the 689 found on the window as
    // built.
    EXPECT_EQ(w->LibGrid()->x(), 630);

    // Activation selects the current combo quietly.
    w->PrgGrid()->selectRows({3, 4, 5});
    PM::Cur_CPr = 12;
    // A copy of the edit buffer, to show activation leaves it unchanged.
    const Bytes edit = *DM::T4_CMBE.Data;
    midi.clearSent();
    w->logic().Event_Activate();
    EXPECT_EQ(w->PrgGrid()->selectedRows(), (std::vector<long long>{12}));
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(*DM::T4_CMBE.Data, edit);

    // The new-bank answer saves the combo bank: the bank may go only once
    // the file is written.
    test::TempFolder folder;
    // answer is the value put in OKSelect, chosen the path the save dialog returns (nullopt for a
    // cancel), dialog whether a save dialog must appear, and result what Bank_Warning must return.
    struct Case {
        int answer;
        std::optional<std::string> chosen;
        bool dialog;
        bool result;
    };
    // Traced: answer 0 gives false with no dialog, answer 2 gives true with no dialog, answer 1
    // with a path gives a save dialog and true, and answer 1 cancelled gives a save dialog and
    // false.
    for (const Case& c : std::vector<Case>{{0, std::nullopt, false, false},
                                           {2, std::nullopt, false, true},
                                           {1, (folder / "combos.t4c").string(), true, true},
                                           {1, std::nullopt, true, false}}) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.chosen ? " written" : " not written"));
        // Clearing the dialogs each round keeps asked() to this case's questions.
        dialogs.clear();
        if (c.dialog) dialogs.answerFile(c.chosen);
        DM::OKSelect = c.answer;
        EXPECT_EQ(w->logic().Bank_Warning(), c.result);
        // Only the last question asked is checked for being a save.
        const bool saveShown = !dialogs.asked().empty() && dialogs.asked().back().kind == "save";
        EXPECT_EQ(saveShown, c.dialog);
        if (saveShown) EXPECT_EQ(dialogs.asked().back().suggested, "Combo Bank A");
    }
}

TEST_F(ComboLibrarianWindowTest, ChoosingAComboSelectsItOnTheInstrumentOrAuditionsTheStoredCopy) {
    // The intake is installed so the instrument's answers come back through the MIDI input.
    MIDI_Module::installIntake();
    fillBank();
    const Bytes whole = *DM::T4_COMB[0][5].Data;
    struct Case {
        const char* name;
        bool useLoaded;
        bool complete;
    };
    for (const Case& c :
         std::vector<Case>{{"LED off", false, true}, {"LED on", true, true}, {"LED on, short record", true, false}}) {
        SCOPED_TRACE(c.name);
        // Slot 5 is restored every round, since the short case swaps its data for a 600-byte
        // record of ones.
        DM::T4_COMB[0][5].SetData(whole);
        if (!c.complete) DM::T4_COMB[0][5].Data = std::make_shared<Bytes>(Bytes(600, 1));
        ComboLibrarianWindow* w = C_BANK::window();
        // Clicking the switch toggles it, so it is clicked only when its value differs from the
        // case.
        if (w->ledSwitch("AutoBLD")->Value() != c.useLoaded) click(w->ledSwitch("AutoBLD"));
        // Clearing the selection makes the row click a fresh choice of row 5.
        w->PrgGrid()->selectRows({});
        midi.clearSent();
        clickRow(*w->PrgGrid(), 5);
        clock.advance(50);  // a stored copy goes once the line is free
        EXPECT_EQ(PM::Cur_CPr, 5);
        // With the switch off, the combo is selected on the instrument and its dump requested;
        // with it on, only the stored copy is sent as a single 1176-byte dump and copied into the
        // edit buffer; with a short record nothing at all is sent.
        if (!c.useLoaded) {
            EXPECT_TRUE(onWire({0xB0, 0x20, 0x00}));
            EXPECT_TRUE(onWire({0xC0, 0x05}));
            EXPECT_TRUE(onWire({0xF0, 0x01, 0x26, 0x21, 0x05, 0xF7})) << "the combo's dump is asked for";
        } else if (c.complete) {
            const Bytes sent = wire();
            ASSERT_EQ(sent.size(), 1176u) << "one combo edit-buffer dump and nothing else";
            EXPECT_EQ(sent[3], 0x37);
            EXPECT_EQ(*DM::T4_CMBE.Data, whole);
        } else {
            EXPECT_FALSE(onWire({0xF0, 0x01, 0x26, 0x37})) << "an incomplete combo is never sent";
            EXPECT_FALSE(onWire({0xC0, 0x05}));
        }
        clock.advance(1000);  // the instrument's answers land before the next row
    }
}

TEST_F(ComboLibrarianWindowTest, TheArrowToTheBankQueuesCombosFromTheSelectedSlotUpTo128) {
    fillBank();
    addCombos(0, 5);
    Module_List::C_LIB.Current_Cat = 0;
    ComboLibrarianWindow* w = C_BANK::window();
    struct Case {
        long long slot;
        std::vector<long long> rows;
        const char* title;
        std::string text;
        std::vector<long long> written;
    };
    // From slot 125, five selected combos fit only into slots 125 to 127 before the bank ends at
    // 128, so three are queued; the text shows slots counted from 1 (126 to 128). From slot 4, the
    // one combo's text gives slot 5 and the name C4 that fillBank gave it.
    for (const Case& c : std::vector<Case>{
             {125, {0, 1, 2, 3, 4}, "Write/Replace Combos: ", "126  . . . 128 in the Bank?", {125, 126, 127}},
             {4, {2}, "Write/Replace Combo: ", "5 C4 in the Bank?", {4}}}) {
        SCOPED_TRACE(c.slot);
        // Dropping the spooler window first means the ASSERT below shows this click made one.
        WriteSpool::window.reset();
        w->LibGrid()->selectRows(c.rows);
        w->PrgGrid()->grid().setListindex(c.slot);
        click(w->arrow("but_ARROW_toBank"), {17, 70});
        ASSERT_NE(WriteSpool::window, nullptr);
        const SpoolJob& job = WriteSpool::window->job;
        EXPECT_EQ(job.kind, SpoolKind::Combo);
        EXPECT_EQ(job.lineA, c.title);
        EXPECT_EQ(job.lineB, c.text);
        std::vector<long long> written;
        for (const SpoolItem& item : job.items) {
            // Every item goes to bank 0, the only combo bank.
            EXPECT_EQ(item.bank, 0);
            written.push_back(item.slot);
        }
        EXPECT_EQ(written, c.written);
    }
}

TEST_F(ComboLibrarianWindowTest, AReceivedComboBankFillsTheBankAndTheGridRepaints) {
    MIDI_Module::installIntake();
    for (int s = 0; s < 128; ++s) {
        // The uint8_t cast wraps the second argument: slot 100 gives 300, which becomes 44.
        Bytes b = test::counting(1024, static_cast<std::uint8_t>(s * 3));
        instrument->combos[static_cast<std::size_t>(s)] = b;
    }
    ComboLibrarianWindow* w = C_BANK::window();
    // Pending paints are handled before the counter starts, so only paints after the receive are
    // counted.
    QApplication::processEvents();
    test::PaintCounter paints(w->PrgGrid()->viewport());
    New_LIBW_Module::Comb_Lib_Receive_Bank();
    M_REC::StartCom_Action();
    // The simulated clock moves 50 ms a step, for at most 2000 steps, until receiving ends.
    for (int i = 0; i < 2000 && PM::Receive_ON; ++i) clock.advance(50);
    EXPECT_FALSE(PM::Receive_ON);
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_COMB[0][s].Data, instrument->combos[s]) << s;
    // The receive must have raised the combo list's refresh notice.
    EXPECT_FALSE(noticesOf("list.DisplayCMB").empty());
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0) << "the combo grid paints the received bank";
}

TEST_F(ComboLibrarianWindowTest, DisplayingA20000ComboCategoryIsTimed) {
    addCombos(3, 20000);
    ComboLibrarianWindow* w = C_BANK::window();
    Module_List::C_LIB.Current_Cat = 3;
    QElapsedTimer timer;
    timer.start();
    w->logic().DISPLAY_CATS();
    (void)w->content()->grab();
    // Only the time is printed; the row count below is the one thing asserted.
    std::printf("[ time ] the combo window showed a category of 20,000 combos in %lld ms\n",
                static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(w->LibGrid()->model()->rowCount(), 20000);
}

TEST_F(ComboLibrarianWindowTest, EveryItemOfItsBarReachesAHandlerOfTheWindowAndQuitOnlyHides) {
    ComboLibrarianWindow* w = C_BANK::window();
    int items = 0;
    for (const auto& menu : Menu_Bank_C::Menu_Bank_C().menus())
        for (const auto& item : menu.items) {
            // Separators carry no handler and are not counted.
            if (item.kind == MenuBar::Kind::Separator) continue;
            ++items;
            EXPECT_TRUE(MenuHandlers::HasWindowHandler(w, item.name)) << item.name;
        }
    // 45 items that are not separators are expected across all menus of the bar.
    EXPECT_EQ(items, 45);
    // Quit from the menu only hides the window; QUITED stays false and Win_C_Lib stays set.
    EXPECT_TRUE(MenuHandlers::Dispatch("File_Quit", w));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(DM::Win_C_Lib) << "hidden, not closed";
    EXPECT_FALSE(Additions_Module::QUITED);
}

TEST_F(ComboLibrarianWindowTest, OnlyALiveComboDragGetsIntoItsGridsAndNoComboDragIntoTheProgramWindow) {
    ComboLibrarianWindow* combo = C_BANK::window();
    ProgramLibrarianWindow* program = P_BANK::window();
    // Sends a drag enter to the target and reports whether it accepted it.
    const auto enters = [](QWidget* target, const QMimeData* data) {
        QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    };
    const DragItem live{"drag lib  prg", DragKind::Combo, DragRegistry::start()};
    // The program drag reuses the live id, so only its kind differs from the combo drag.
    const DragItem programDrag{"drag lib  prg", DragKind::Program, live.id};
    const auto comboMime = dragMimeData(live);
    const auto programMime = dragMimeData(programDrag);
    QMimeData text;
    text.setText("drag lib  prg");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/tmp/bank.t4cb")});
    for (QWidget* grid :
         {static_cast<QWidget*>(combo->LibGrid()->viewport()), static_cast<QWidget*>(combo->PrgGrid()->viewport())}) {
        EXPECT_TRUE(enters(grid, comboMime.get()));
        EXPECT_FALSE(enters(grid, programMime.get())) << "a program drag";
        EXPECT_FALSE(enters(grid, &text)) << "foreign text";
        EXPECT_FALSE(enters(grid, &file)) << "a dropped file";
    }
    // The program window's grids refuse the live combo drag.
    EXPECT_FALSE(enters(program->LibGrid()->viewport(), comboMime.get())) << "a combo drag on the program window";
    EXPECT_FALSE(enters(program->PrgGrid()->viewport(), comboMime.get()));
    DragRegistry::end(live.id);
    // After end the same data is refused, even though its kind and id are unchanged.
    EXPECT_FALSE(enters(combo->LibGrid()->viewport(), comboMime.get())) << "a stale drag";
    // The program window is deleted here, since TearDown deletes only the combo window.
    delete P_BANK::existing();
}

TEST_F(ComboLibrarianWindowTest, TransmitHandsACopyOfTheComboBankWhateverProgramBankIsCurrent) {
    fillBank();
    // Program bank 3 is current, to show transmit ignores the program bank number.
    PM::Cur_SBn = 3;
    ComboLibrarianWindow* w = C_BANK::window();
    midi.clearSent();
    click(w->button("but_Bank_TRAN"));
    ASSERT_NE(Module_List::P5C_Bank, nullptr);
    const auto& sent = *Module_List::P5C_Bank;
    // All 128 slots of the handed bank must match combo bank 0 byte for byte.
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*sent.PRG[s].Data, *DM::T4_COMB[0][s].Data) << s;
    const Bytes kept = *sent.PRG[7].Data;
    // Changing slot 7 after the transmit click must leave the handed object's slot 7 as it was.
    DM::T4_COMB[0][7].SetData(test::counting(1024, 200));
    EXPECT_EQ(*sent.PRG[7].Data, kept) << "the object holds copies";
    EXPECT_TRUE(midi.sent().empty()) << "sending waits for the window's start";
}

}  // namespace
}  // namespace vx
