// The bank overview window offscreen with the simulated instrument on the
// loopback: its open flag, creation, controls, picture, close and quit, the
// mode switch, resizing, the View items, the status lines and keys.
#include "librarian/ui/bank_overview_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/app_menu_handlers.h"
#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "editor/module_conf.h"
#include "librarian/new_library_module.h"
#include "librarian/ui/bank_panels.h"
#include "librarian/window_menus.h"
#include "midi/status_lines.h"
#include "performance/key_play_module.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "support/wire_messages.h"
#include "transfer/list_module.h"
#include "widgets/ui/label_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace PM = Program_Module;
using Lines = std::vector<std::string>;

class OverviewWindow : public test::EditorTest {
protected:
    void SetUp() override {
        // The Qt application has to exist before the fixture's own setup or any widget is built.
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        // A window left by an earlier test is destroyed here, so every test starts with none.
        BankOverviewWindow::destroy();
    }
    void TearDown() override {
        BankOverviewWindow::destroy();
        // Clearing the key-player hooks keeps a lambda that captured a test's locals from being
        // called after that test has returned.
        Key_Play_Module::hooks = {};
        test::EditorTest::TearDown();
    }
    // Maps a control's origin into the central widget's coordinates, so the expected places are
    // relative to the content area below the bar. A negative value means the control lies above or
    // left of that area.
    static QRect inWindow(QWidget* control, BankOverviewWindow* w) {
        return QRect(control->mapTo(w->centralWidget(), QPoint(0, 0)), control->size());
    }
    // The bar's object name tells which mode's bar is installed, "MenuProg" or "MenuCombo".
    static QString barOf(BankOverviewWindow* w) { return w->menuBar()->objectName(); }
    // Searches by object name among the bar's children, so only the items of the menus reachable
    // from the bar are found.
    static QAction* item(BankOverviewWindow* w, const char* name) {
        return w->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Runs pending deferred deletions, so a window scheduled for deletion by its closing is gone
    // before the registry is checked.
    static void deferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The menus the bar carries now, in order.
    static QList<QMenu*> menusOn(BankOverviewWindow* w) {
        QList<QMenu*> out;
        for (QAction* a : w->menuBar()->actions())
            if (a->menu()) out << a->menu();
        return out;
    }
    // Every item action the bar carries now, submenus' items included.
    static QList<QAction*> itemsOn(const QList<QAction*>& actions) {
        QList<QAction*> out;
        for (QAction* a : actions) {
            // Separators carry no handler and are left out. A submenu's own action is replaced by
            // the items beneath it.
            if (a->isSeparator()) continue;
            if (a->menu())
                out << itemsOn(a->menu()->actions());
            else
                out << a;
        }
        return out;
    }
};

// Refreshing, selecting, changing the view mode and asking to show the bank all run with no
// window. Only TMAIN makes one, and win_PRX then stays set while the window is merely hidden.
TEST_F(OverviewWindow, IsSetFromCreationThroughHidingUntilTheWindowIsDestroyed) {
    EXPECT_FALSE(NewLibrary_Module::win_PRX);
    List_Module::DisplayAll();
    List_Module::Select_Program(1, 2, true, false, false);
    NewLibrary_Module::Change_List_View_Mode_P(1);
    Window_Menus::MenuShowBank();
    EXPECT_EQ(BankOverviewWindow::current(), nullptr) << "no refresh, selection or request creates the window";

    BankOverviewWindow* window = BankOverviewWindow::TMAIN();
    EXPECT_TRUE(NewLibrary_Module::win_PRX);
    window->ShowMe();
    // A close without the quit flag only hides the window.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(NewLibrary_Module::win_PRX) << "hidden, still open";
    BankOverviewWindow::destroy();
    EXPECT_FALSE(NewLibrary_Module::win_PRX);
}

TEST_F(OverviewWindow, CreationBuildsItHiddenOnceRepaintsEveryBankViewAndRegistersItsPanels) {
    // Clears the notices so only those raised by creation are counted.
    notices.clear();
    // The first call builds the window and the second returns the same one. Building sends four
    // program-display notices, one per bank, and one combo notice, and installs the combo bar.
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    EXPECT_EQ(BankOverviewWindow::TMAIN(), w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(NewLibrary_Module::win_PRX);
    EXPECT_EQ(noticesOf(List_Module::kDisplayPrgTopic).size(), 4u);
    EXPECT_EQ(noticesOf(List_Module::kDisplayCmbTopic).size(), 1u);
    EXPECT_EQ(barOf(w), "MenuCombo");
    EXPECT_EQ(TMAIN::panels.PRX, w->PRX());
    EXPECT_EQ(TMAIN::panels.CRX, w->CRX());

    // Only the quit closes it; then nothing of it stays registered.
    Additions_Module::QUITED = true;
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(NewLibrary_Module::win_PRX);
    // The deletion is deferred, so registration is checked only after it has run.
    deferredDeletes();
    EXPECT_EQ(BankOverviewWindow::current(), nullptr);
    EXPECT_EQ(TMAIN::panels.PRX, nullptr);
    EXPECT_EQ(TMAIN::panels.CRX, nullptr);
    EXPECT_EQ(TMAIN::panels.window, nullptr);
}

// Before any resize the content area is 1119 by 502. The program panel stands at x 5, and the
// hidden combo panel at x 1018.
TEST_F(OverviewWindow, ControlsSitAtTheirWindowPlacesInAContentAreaOfTheWindowsSize) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    EXPECT_EQ(w->windowTitle(), "Vexaloom");
    EXPECT_EQ(w->centralWidget()->size(), QSize(1119, 502));
    EXPECT_EQ(w->minimumSize(), QSize(64, 64));
    w->ShowMe();
    struct Row {
        QWidget* control;
        QRect place;  // window coordinates; the panels' size is the fitted one
        bool visible;
    };
    const std::vector<Row> rows{
        {w->PRX(), {5, 0, 1119, 502}, true},        {w->StatP(), {737, 5, 125, 16}, true},
        {w->StatR(), {867, 5, 126, 16}, true},      {w->CRX(), {1018, 0, 1119, 502}, false},
        {w->Canvas1(), {-17, -78, 293, 100}, true}, {w->ButtM(0), {5, 4, 86, 18}, true},
        {w->ButtM(1), {95, 4, 86, 18}, true},       {w->ButtM(2), {185, 4, 86, 18}, false},
        {w->Canvas2(), {519, -77, 196, 100}, true}, {w->ButtLIB(), {526, 4, 86, 18}, true},
        {w->ButtPH(), {615, 4, 86, 18}, true},
    };
    for (const auto& r : rows) {
        // Names the control in a failure message.
        SCOPED_TRACE(r.control->objectName().toStdString());
        EXPECT_EQ(inWindow(r.control, w), r.place);
        EXPECT_EQ(r.control->isVisible(), r.visible);
    }
    // Every mode and page button shares one caption style: bold, text size 11, colour E8 BC 39.
    const std::vector<std::pair<ButtonClass*, QString>> captions{
        {w->ButtM(0), "PROGRAM"},    {w->ButtM(1), "COMBO"},   {w->ButtM(2), "MULTI"},
        {w->ButtLIB(), "LIBRARIAN"}, {w->ButtPH(), "PHANTOM"},
    };
    for (const auto& [b, caption] : captions) {
        EXPECT_EQ(b->Caption(), caption);
        EXPECT_TRUE(b->Bold);
        EXPECT_EQ(b->TextSize, 11);
        EXPECT_EQ(b->TextColor, QColor(0xE8, 0xBC, 0x39));
    }
    EXPECT_EQ(w->ButtPH()->toolTip(), "Phantom Banks");
}

TEST_F(OverviewWindow, PictureShowsTheBackgroundAndTheButtonCaptionsAlongTheTopEdge) {
    // With the test skin in place, the grab is checked at a background pixel, over each shown
    // button, and for a colour that must not appear.
    test::SolidSkin skin;
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    w->ShowMe();
    const QImage picture = w->centralWidget()->grab().toImage();
    // RGB_MASK drops the alpha byte before the comparison.
    EXPECT_EQ(picture.pixel(1112, 20) & RGB_MASK, 0x2F3335u) << "right of the buttons, above the grids";
    // Counts the pixels in a rectangle that are within 24 of the caption colour on every channel.
    // More than 10 such pixels over a button means its caption was drawn.
    const auto captionInk = [&picture](QRect place) {
        int ink = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor c = QColor::fromRgb(picture.pixel(x, y));
                if (std::abs(c.red() - 0xE8) < 24 && std::abs(c.green() - 0xBC) < 24 && std::abs(c.blue() - 0x39) < 24)
                    ++ink;
            }
        return ink;
    };
    for (ButtonClass* b : {w->ButtM(0), w->ButtM(1), w->ButtLIB(), w->ButtPH()}) {
        SCOPED_TRACE(b->Caption().toStdString());
        EXPECT_GT(captionInk(inWindow(b, w)), 10);
    }
    EXPECT_EQ(captionInk(QRect(185, 4, 86, 18)), 0) << "MULTI stays hidden";
    // No red of the current-sound field anywhere: it lies above the panel.
    int red = 0;
    // Every pixel of the grab is compared with the field's colour.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) red += (picture.pixel(x, y) & RGB_MASK) == 0x471F30u;
    EXPECT_EQ(red, 0);
    // If VX_OVERVIEW_PICTURE names a path, the grab is saved there for a look. If it is unset or
    // empty, nothing is written.
    if (const char* out = std::getenv("VX_OVERVIEW_PICTURE"); out && *out) EXPECT_TRUE(picture.save(out));
}

// The three ways of closing run one after another on the same window. Each must hide it, keep it
// registered and open, and send no write notice. When it is shown again, the program panel must
// still be visible with row 9 selected in grid 2.
TEST_F(OverviewWindow, CloseButtonFileCloseAndCtrlWHideItInTheSameStateOnlyTheQuitClosesIt) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    const std::vector<std::pair<const char*, std::function<void()>>> closes{
        {"close button", [w] { w->close(); }},
        {"File > Close", [w] { item(w, "FileClose")->trigger(); }},
        {"Ctrl+W", [w] { QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        w->ShowMe();
        // The Ctrl+W case needs an active window for the key to reach the bar's shortcut, hence
        // the wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the offscreen platform activates a shown window";
        w->PRX()->PgGrid(2)->selectRows({9});
        // Cleared so that any write notice raised by the close would show.
        notices.clear();
        close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(NewLibrary_Module::win_PRX);
        EXPECT_EQ(BankOverviewWindow::current(), w);
        EXPECT_TRUE(noticesOf("write.show").empty()) << "the key never writes";
        w->ShowMe();
        EXPECT_TRUE(w->PRX()->isVisible());
        EXPECT_EQ(w->PRX()->PgGrid(2)->selectedRows(), std::vector<long long>{9});
    }
    EXPECT_EQ(item(w, "FileClose")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    // Dispatching the item's name straight to the handlers hides the window just as the item does.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileClose", w));
    EXPECT_FALSE(w->isVisible());
    // Once the quit flag is set, close returns true and win_PRX drops.
    Additions_Module::QUITED = true;
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(NewLibrary_Module::win_PRX);
}

// Switch_Mode with false changes only the window. A click on a mode button also sends the mode, as
// the logged messages show.
TEST_F(OverviewWindow, TheModeSwitchMovesThePanelsLatchesItsButtonAndSwapsTheBar) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    w->ShowMe();
    // The instrument reported program mode at start-up.
    Module_Conf::Switch_Mode(PM::kProgramMode, false);
    EXPECT_EQ(barOf(w), "MenuProg");
    EXPECT_TRUE(w->PRX()->isVisible());
    EXPECT_EQ(w->PRX()->x(), 5);
    EXPECT_FALSE(w->CRX()->isVisible());
    EXPECT_TRUE(w->ButtM(0)->mValue());
    EXPECT_EQ(w->centralWidget()->size(), QSize(1119, 502)) << "a new bar leaves the content as it was";

    // Cleared so only the click's messages are read.
    midi.clearLog();
    // The point 40, 9 lies inside the COMBO button.
    QTest::mouseClick(w->ButtM(1), Qt::LeftButton, {}, QPoint(40, 9));
    EXPECT_EQ(PM::Doviz_Mode, PM::kComboMode);
    EXPECT_EQ(barOf(w), "MenuCombo");
    EXPECT_TRUE(w->CRX()->isVisible());
    EXPECT_EQ(w->CRX()->x(), 5);
    EXPECT_FALSE(w->PRX()->isVisible());
    // The panel not in use is parked far to the left: the program panel at x -4000, the combo
    // panel at x -3000.
    EXPECT_EQ(w->PRX()->x(), -4000);
    EXPECT_EQ(std::make_tuple(w->ButtM(0)->mValue(), w->ButtM(1)->mValue(), w->ButtM(2)->mValue()),
              std::make_tuple(false, true, false));
    const auto sent = test::sentMessages(midi);
    ASSERT_GE(sent.size(), 2u);
    // The multi-mode slot's NRPN first, then the mode message.
    EXPECT_EQ(sent[1].bytes, (Bytes{0xF0, 0x01, 0x26, 0x31, 0xF7}));
    // Any item of the new bar still reaches the window's handlers.
    item(w, "FileClose")->trigger();
    EXPECT_FALSE(w->isVisible());

    // Multi mode uses the program panel and the program bar. Its button latches on although the
    // button itself stays hidden.
    Module_Conf::Switch_Mode(PM::kMultiMode, false);
    EXPECT_EQ(barOf(w), "MenuProg");
    EXPECT_TRUE(w->CRX()->isHidden());
    EXPECT_FALSE(w->PRX()->isHidden());
    EXPECT_EQ(w->CRX()->x(), -3000);
    EXPECT_EQ(w->PRX()->x(), 5);
    EXPECT_TRUE(w->ButtM(2)->mValue());
    EXPECT_TRUE(w->ButtM(2)->isHidden());
}

// The combo menus are captured at creation and the program menus after the first switch. Every
// later switch must install exactly these menu objects on the one bar, not rebuilt copies.
TEST_F(OverviewWindow, CreatedWithTheComboBarThenEachModeSwapsInItsOwnMenusMadeOnce) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    QMenuBar* bar = w->menuBar();
    EXPECT_EQ(barOf(w), "MenuCombo");
    const QList<QMenu*> combo = menusOn(w);
    Module_Conf::Switch_Mode(PM::kProgramMode, false);  // start-up
    const QList<QMenu*> program = menusOn(w);
    const auto titles = [](const QList<QMenu*>& menus) {
        QStringList out;
        for (QMenu* m : menus) out << m->title();
        return out;
    };
    EXPECT_EQ(titles(program), QStringList({"&File", "&Edit", "MIDI", "Program", "Snap Shots", "Sound Generators",
                                            "Options", "View", "Help"}));
    EXPECT_EQ(titles(combo), QStringList({"&File", "&Edit", "MIDI", "Options", "Combo", "Snap Shots", "View", "Help"}));
    struct Step {
        int mode;
        const char* bar;
        const QList<QMenu*>* menus;
    };
    // Alternating the modes, multi included, shows that each bar's menus are made once and reused.
    for (const Step& s : {Step{PM::kProgramMode, "MenuProg", &program}, Step{PM::kComboMode, "MenuCombo", &combo},
                          Step{PM::kMultiMode, "MenuProg", &program}, Step{PM::kComboMode, "MenuCombo", &combo}}) {
        SCOPED_TRACE(s.mode);
        Module_Conf::Switch_Mode(s.mode, false);
        EXPECT_EQ(w->menuBar(), bar) << "one bar for the window's life";
        EXPECT_EQ(barOf(w), s.bar);
        EXPECT_EQ(menusOn(w), *s.menus) << "the same menus again";
    }
}

// Every application handler name and the four window items get recording handlers. Then every item
// of each bar is triggered and must call exactly the handler of its own name. An item with empty
// text must be disabled and must have no handler.
TEST_F(OverviewWindow, EveryItemReachesTheWindowsOrTheApplicationsHandlerOfItsNameAndBlanksAreDisabled) {
    Lines calls;
    // The comma expression records the call and then returns true as the handled result.
    for (const std::string& name : App::menuHandlerNames())
        MenuHandlers::AddApplicationHandler(name, [&calls, name] { return calls.push_back("App " + name), true; });
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    const std::set<std::string> windowItems{"FileClose", "ViewExpanded", "ViewNameOnly", "ViewNamesandCategories"};
    for (const std::string& name : windowItems) {
        // Asserting first that the window registered this item makes sure the recorder replaces a
        // real handler.
        ASSERT_TRUE(MenuHandlers::HasWindowHandler(w, name)) << name;
        MenuHandlers::AddWindowHandler(w, name, [&calls, name] { return calls.push_back("TMAIN " + name), true; });
    }
    struct Row {
        int mode;
        int handled;
        int blanks;
    };
    // Program mode's bar carries 53 named items and 6 blank ones, combo mode's 35 and 1. A change
    // to any menu shifts these counts.
    for (const Row& r : {Row{PM::kProgramMode, 53, 6}, Row{PM::kComboMode, 35, 1}}) {
        SCOPED_TRACE(r.mode);
        Module_Conf::Switch_Mode(r.mode, false);
        int handled = 0;
        int blanks = 0;
        for (QAction* a : itemsOn(w->menuBar()->actions())) {
            const std::string name = a->objectName().toStdString();
            SCOPED_TRACE(name);
            // Cleared for each item, so each trigger is judged on its own.
            calls.clear();
            const bool blank = a->text().isEmpty();
            EXPECT_EQ(a->isEnabled(), !blank);
            if (blank) {
                ++blanks;
                EXPECT_FALSE(MenuHandlers::Dispatch(name, w)) << "no handler anywhere";
                continue;
            }
            ++handled;
            a->trigger();
            // The four window items are answered by the window's handler, every other item by the
            // application's.
            EXPECT_EQ(calls, Lines{(windowItems.count(name) ? "TMAIN " : "App ") + name});
        }
        EXPECT_EQ(handled, r.handled);
        EXPECT_EQ(blanks, r.blanks);
    }
}

// The real application handlers are installed with their callees replaced by recorders. Each key
// combination is then pressed in each mode on the shown window, and only the bar installed at that
// moment may answer it.
TEST_F(OverviewWindow, OnlyTheInstalledBarAnswersKeysAndCtrlWClosesWithoutWriting) {
    App::_ApplicationAddMenuHandlers();
    Lines calls;
    MIDI_Module::hooks.Access = [&calls](long long code, long long, long long) {
        calls.push_back(std::to_string(code));
    };
    App::menuCallees.ProgramListMenu = [&calls](long long action, long long bank, long long program) {
        calls.push_back("ProgramListMenu " + std::to_string(action) + " " + std::to_string(bank) + " " +
                        std::to_string(program));
    };
    App::menuCallees.ComboListMenu = [&calls](long long action, long long combo) {
        calls.push_back("ComboListMenu " + std::to_string(action) + " " + std::to_string(combo));
    };
    // These current slots are what the list handlers receive: bank 2 and program 7 in program
    // mode, combo 5 in combo mode.
    PM::Cur_SBn = 2;
    PM::Cur_SPr = 7;
    PM::Cur_CPr = 5;
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    struct Row {
        int mode;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Lines expected;
        bool hides;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Ctrl+E reaches the program or combo list handler by mode. Ctrl+W hides the window and
    // records nothing. The other two keys record the same access code in either mode.
    const std::vector<Row> rows{
        {PM::kProgramMode, Qt::Key_E, ctrl, {"ProgramListMenu 11 2 7"}, false},
        {PM::kComboMode, Qt::Key_E, ctrl, {"ComboListMenu 11 5"}, false},
        {PM::kProgramMode, Qt::Key_W, ctrl, {}, true},
        {PM::kComboMode, Qt::Key_W, ctrl, {}, true},
        {PM::kProgramMode, Qt::Key_P, ctrl | Qt::ShiftModifier, {"881"}, false},
        {PM::kComboMode, Qt::Key_P, ctrl | Qt::ShiftModifier, {"881"}, false},
        {PM::kProgramMode, Qt::Key_G, ctrl | Qt::AltModifier, {"507"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << QKeySequence(r.key | r.mods).toString().toStdString());
        Module_Conf::Switch_Mode(r.mode, false);
        w->ShowMe();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the offscreen platform activates a shown window";
        calls.clear();
        QTest::keyClick(w, r.key, r.mods);
        EXPECT_EQ(calls, r.expected);
        EXPECT_EQ(w->isVisible(), !r.hides);
    }
    // Hidden in combo mode and shown again in program mode, it carries the program bar.
    Module_Conf::Switch_Mode(PM::kComboMode, false);
    w->close();
    Module_Conf::Switch_Mode(PM::kProgramMode, false);
    w->ShowMe();
    EXPECT_EQ(barOf(w), "MenuProg");
}

TEST_F(OverviewWindow, AModeSwitchWhileAMenuIsOpenClosesItAndPutsTheOtherBarOn) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    Module_Conf::Switch_Mode(PM::kProgramMode, false);
    w->ShowMe();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the offscreen platform activates a shown window";
    // Index 3 of the program bar is the Program menu, following the bar's title order.
    QMenu* program = menusOn(w).at(3);
    w->menuBar()->setActiveAction(program->menuAction());
    QMenu* receive = w->menuBar()->findChild<QMenu*>("ProgramReceiveBank");
    ASSERT_NE(receive, nullptr);
    receive->popup(w->mapToGlobal(QPoint(200, 60)));
    // Lets the menus pop up before they are checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(program->isVisible());

    // The instrument reports combo mode: the switch that tells it nothing.
    Module_Conf::Switch_Mode(PM::kComboMode, false);
    EXPECT_EQ(PM::Doviz_Mode, PM::kComboMode);
    // Lets the closing of the popups take effect.
    QCoreApplication::processEvents();
    EXPECT_FALSE(program->isVisible());
    EXPECT_FALSE(receive->isVisible());
    EXPECT_EQ(barOf(w), "MenuCombo");
    EXPECT_FALSE(menusOn(w).contains(program));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(OverviewWindow, ResizingFitsBothPanelsToTheContentAndPlacesTheirGridsAgain) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    w->ShowMe();
    // The menu bar's height is added so the content area comes out at 1300 by 700.
    w->resize(1300, 700 + w->menuBar()->height());
    ASSERT_EQ(w->centralWidget()->size(), QSize(1300, 700));
    EXPECT_EQ(w->PRX()->size(), QSize(1300, 700));
    EXPECT_EQ(w->CRX()->size(), QSize(1300, 700));
    EXPECT_EQ(w->PRX()->pos(), QPoint(5, 0)) << "lefts are the mode switch's";
    // Each grid is 644 high, the content height of 700 less 56.
    for (int bank = 0; bank < 4; ++bank) EXPECT_EQ(w->PRX()->PgGrid(bank)->height(), 644);
    EXPECT_EQ(w->CRX()->CmbGrid()->geometry(), QRect(0, 52, 300, 644));
}

// Each row starts from known heights, 48 for programs and 60 for combos, then triggers a View
// item. Only the height of the mode's panel changes: names only gives 20, names and categories 32,
// expanded 48.
TEST_F(OverviewWindow, ViewItemsChangeTheVisiblePanelsKindOfList) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    w->ShowMe();
    struct Row {
        int mode;
        const char* item;
        long long programHeight;
        long long comboHeight;
    };
    const std::vector<Row> rows{
        {PM::kProgramMode, "ViewNameOnly", 20, 60},         {PM::kProgramMode, "ViewNamesandCategories", 32, 60},
        {PM::kComboMode, "ViewNamesandCategories", 48, 32}, {PM::kComboMode, "ViewExpanded", 48, 48},
        {PM::kMultiMode, "ViewNameOnly", 20, 60},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << r.item);
        Module_Conf::Switch_Mode(r.mode, false);
        // Resetting before each item keeps the rows independent of one another.
        NewLibrary_Module::RowsHeight_P = 48;
        NewLibrary_Module::RowsHeight_C = 60;
        item(w, r.item)->trigger();
        EXPECT_EQ(NewLibrary_Module::RowsHeight_P, r.programHeight);
        EXPECT_EQ(NewLibrary_Module::RowsHeight_C, r.comboHeight);
    }
}

TEST_F(OverviewWindow, StatusLinesShowTheSentAndReceivedTextsOnTheProgramPanel) {
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    // The status lines are children of the program panel, and the static setters change their
    // captions without a window pointer.
    EXPECT_EQ(w->StatP()->parentWidget(), w->PRX());
    TMAIN::SetStatP("Send (5)  Chn: 1 Value: 64");
    TMAIN::SetStatR("Rec (7) Chn: 2  Value: 3");
    EXPECT_EQ(w->StatP()->Caption(), "Send (5)  Chn: 1 Value: 64");
    EXPECT_EQ(w->StatR()->Caption(), "Rec (7) Chn: 2  Value: 3");
    EXPECT_EQ(w->StatP()->ForeColor, QColor(0x2F, 0x33, 0x35));
}

TEST_F(OverviewWindow, KeysThePlayerUsesStopThereOthersGoOnToThePlatform) {
    // The player hook takes only "z". The window accepts that press and leaves the "5" press
    // unaccepted.
    Key_Play_Module::hooks.PlayNoteON = [](const std::string& key, bool) { return key == "z"; };
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    struct Row {
        Qt::Key key;
        const char* text;
        bool accepted;
    };
    for (const Row& r : {Row{Qt::Key_Z, "z", true}, Row{Qt::Key_5, "5", false}}) {
        QKeyEvent press(QEvent::KeyPress, r.key, Qt::NoModifier, QString::fromLatin1(r.text));
        QCoreApplication::sendEvent(w, &press);
        EXPECT_EQ(press.isAccepted(), r.accepted) << r.text;
    }
}

// Prints how long creating the window with every row and its first event pass take. Only the row
// counts are asserted, never the time.
TEST_F(OverviewWindow, CreationWithEveryRowAndItsFirstRepaintIsTimed) {
    QElapsedTimer timer;
    timer.start();
    BankOverviewWindow* w = BankOverviewWindow::TMAIN();
    w->ShowMe();
    QCoreApplication::processEvents();
    std::printf("[ figure ] overview window with 5 x 128 rows, created and shown: %lld ms\n",
                static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(w->PRX()->PgGrid(3)->model()->rowCount(), 128);
    EXPECT_EQ(w->CRX()->CmbGrid()->model()->rowCount(), 128);
}

}  // namespace
}  // namespace vx
