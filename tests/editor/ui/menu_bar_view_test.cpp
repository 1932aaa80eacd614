// The main editor's bar rendered on a window, offscreen: the QMenuBar matches
// the model, shortcut texts become key sequences, and the keys reach their
// handlers while the window is active.
#include "editor/ui/menu_bar_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "app/app_menu_handlers.h"
#include "base/menu_handlers.h"
#include "editor/menu_edit_x.h"
#include "midi/midi_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/menu_bar.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;

// Menu_Edit_X is shared model state, and set_Menus can change its captions, so captions are
// restored both before and after each test.
class EditorBarView : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        Menu_Edit_X::Menu_Edit_X().resetCaptions();
    }
    void TearDown() override {
        Menu_Edit_X::Menu_Edit_X().resetCaptions();
        ResetStateFixture::TearDown();
    }

    // Every action of the bar in order: "menu/name|text|keys|role", separators as "-".
    static void walk(const QList<QAction*>& actions, const std::string& path, Lines& out) {
        for (QAction* a : actions) {
            if (a->isSeparator()) {
                out.push_back(path + a->objectName().toStdString() + "|-");
                continue;
            }
            out.push_back(path + a->objectName().toStdString() + "|" + a->text().toStdString() + "|" +
                          a->shortcut().toString().toStdString() + "|" + std::to_string(int(a->menuRole())) +
                          (a->isEnabled() ? "" : "|disabled"));
            if (a->menu()) walk(a->menu()->actions(), path + a->objectName().toStdString() + "/", out);
        }
    }
};

// "Cmd" maps to Ctrl, "Option" to Alt and "Shift" to Shift. Empty text and "Cmd+," both give an
// empty sequence.
TEST(MenuBarKeys, ShortcutTextsBecomeKeySequences) {
    const std::vector<std::pair<const char*, QKeySequence>> rows{
        {"Cmd+0", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {"Cmd+'", QKeySequence(Qt::CTRL | Qt::Key_Apostrophe)},
        {"Cmd+Shift+Option+A", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_A)},
        {"Option+C", QKeySequence(Qt::ALT | Qt::Key_C)},
        {"Cmd+Shift+L", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
        {"Cmd+X", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"", QKeySequence()},
        {"Cmd+,", QKeySequence()},
    };
    for (const auto& [text, keys] : rows) EXPECT_EQ(keySequenceOf(text), keys) << text;
}

TEST_F(EditorBarView, TheBarMatchesTheModelWithRolesAndDistinctKeys) {
    QMainWindow window;
    installMenu_Edit_X(window.menuBar(), &window);
    Lines shown;
    walk(window.menuBar()->actions(), "", shown);
    Lines model;
    QSet<QKeySequence> keys;
    int withKeys = 0;
    // The expected lines are built from the model in the same format. Top menus get no keys and
    // NoRole; three item names get the Preferences, About and Quit roles. These lines never carry
    // "|disabled" and never go below one level, so equality means every action is enabled and no
    // item has a submenu.
    for (const auto& top : Menu_Edit_X::Menu_Edit_X().menus()) {
        model.push_back(top.name + "|" + top.caption + "||" + std::to_string(int(QAction::NoRole)));
        for (const auto& i : top.items) {
            if (i.kind == MenuBar::Kind::Separator) {
                model.push_back(top.name + "/" + i.name + "|-");
                continue;
            }
            QAction::MenuRole role = QAction::NoRole;
            if (i.name == "File_Preferences") role = QAction::PreferencesRole;
            if (i.name == "AppleAbout") role = QAction::AboutRole;
            if (i.name == "FileQuit") role = QAction::QuitRole;
            const QKeySequence k = keySequenceOf(i.shortcut);
            if (!k.isEmpty()) {
                ++withKeys;
                keys.insert(k);
            }
            model.push_back(top.name + "/" + i.name + "|" + i.caption + "|" + k.toString().toStdString() + "|" +
                            std::to_string(int(role)));
        }
    }
    EXPECT_EQ(shown, model);
    // Twenty-five items have keys and there are 25 distinct sequences, so no two items share a
    // key; there are 48 lines in all.
    EXPECT_EQ(withKeys, 25);
    EXPECT_EQ(keys.size(), 25);
    EXPECT_EQ(shown.size(), 48u);

    // A caption change reaches the action's text.
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    EditX::set_Menus();
    QAction* paste = window.menuBar()->findChild<QAction*>("Layer_Paste");
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->text(), "Pate Voice");
}

TEST_F(EditorBarView, KeysOnTheActiveEditorReachTheirHandlers) {
    Lines calls;
    // Each hook records its call in the list, and MIDI access calls are recorded by their numeric
    // code.
    MIDI_Module::hooks.Access = [&](long long code, long long, long long) { calls.push_back(std::to_string(code)); };
    App::menuCallees.SwitchPanels = [&] { calls.push_back("SwitchPanels"); };
    App::menuCallees.VMixer = [&] { calls.push_back("VMixer"); };
    App::menuCallees.PrefWin = [&] { calls.push_back("PrefWin"); };
    App::menuCallees.requestQuit = [&] { calls.push_back("requestQuit"); };
    QMainWindow window;
    installMenu_Edit_X(window.menuBar(), &window);
    window.show();
    window.activateWindow();
    // Shortcuts fire only in the active window, so the test waits for activation before sending
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the offscreen platform activates a shown window";
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Lines expected;
    };
    const std::vector<Case> cases{
        {Qt::Key_0, Qt::ControlModifier, {"304"}},
        {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, {"881"}},
        {Qt::Key_C, Qt::AltModifier, {"SwitchPanels"}},
        {Qt::Key_X, Qt::ControlModifier, {"VMixer"}},
        {Qt::Key_M, Qt::ControlModifier, {"502"}},
        {Qt::Key_Apostrophe, Qt::ControlModifier, {"PrefWin"}},
        {Qt::Key_Q, Qt::ControlModifier, {"requestQuit"}},  // which asks for itself
    };
    // Each key must produce exactly the listed call, once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        calls.clear();
        QTest::keyClick(&window, c.key, c.mods);
        EXPECT_EQ(calls, c.expected);
    }
    // No key, not even quit, opened a dialog.
    EXPECT_TRUE(dialogs.asked().empty());
    // The handlers registered for this window are removed before the window is destroyed at the
    // end of the scope.
    MenuHandlers::RemoveWindowHandlers(&window);
}

TEST_F(EditorBarView, AnItemWithNoHandlerAnywhereIsDisabledAndItsShortcutDoesNothing) {
    using MenuBar::Kind;
    // The model holds an item with a window handler, one with an application handler, one with
    // neither, and a submenu whose only item has no handler.
    MenuBar::Bar model("TestBar", {{"TestMenu",
                                    "Test",
                                    "",
                                    Kind::Menu,
                                    {{"HasWindow", "Window's", "Cmd+J", Kind::Ordinary, {}},
                                     {"HasApp", "Application's", "Cmd+K", Kind::Ordinary, {}},
                                     {"Orphan", "Nobody's", "Cmd+Shift+Z", Kind::Ordinary, {}},
                                     {"Sub", "Sub", "", Kind::Menu, {{"Nested", "Nested", "", Kind::Ordinary, {}}}}}}});
    QMainWindow window;
    int orphan = 0;
    MenuHandlers::AddWindowHandler(&window, "HasWindow", [] { return true; });
    MenuHandlers::AddApplicationHandler("HasApp", [] { return true; });
    // At render time an item is enabled only when a window or application handler exists for its
    // name, so Orphan and Nested both start disabled.
    renderMenuBar(window.menuBar(), model, &window);
    auto enabled = [&](const char* name) { return window.menuBar()->findChild<QAction*>(name)->isEnabled(); };
    EXPECT_TRUE(enabled("HasWindow"));
    EXPECT_TRUE(enabled("HasApp"));
    EXPECT_FALSE(enabled("Orphan"));
    EXPECT_FALSE(enabled("Nested"));

    // A handler that comes later counts once the menu is about to show.
    MenuHandlers::AddApplicationHandler("Orphan", [&] { return ++orphan, true; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the offscreen platform activates a shown window";
    // Before the menu is about to show, Orphan is still disabled, so its shortcut does not fire
    // and the counter stays at 0.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(orphan, 0);
    QMenu* menu = window.menuBar()->findChild<QMenu*>("TestMenu");
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow recomputes the enabled state, so the handler added later now enables
    // the item and its shortcut fires once.
    emit menu->aboutToShow();
    EXPECT_TRUE(enabled("Orphan"));
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(orphan, 1);
    MenuHandlers::RemoveWindowHandlers(&window);
}

}  // namespace
}  // namespace vx
