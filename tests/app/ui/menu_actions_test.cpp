// Menu actions as dispatches of their item names, and the rule that keeps a
// shortcut on one action of a bar.
#include "app/ui/menu_actions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <stdexcept>

#include "base/menu_handlers.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

// Each test gets a Qt application, made once per suite, and intake state reset both before and
// after it, so handlers registered by one test do not decide what the next one sees.
class MenuActions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override { test::resetIntakeState(); }
    void TearDown() override { test::resetIntakeState(); }

    // The object name is what a trigger dispatches, as the tests below show by registering
    // handlers under it; the caption is only the shown text, and the default empty key sequence
    // leaves the action without a shortcut.
    QAction* item(QMenu* menu, const char* name, const char* caption, QKeySequence key = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        return a;
    }
};

TEST_F(MenuActions, ATriggeredActionDispatchesItsNameWithItsWindowInFront) {
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu("File");
    QAction* mine = item(file, "Mine", "Mine");
    QMenu* sub = file->addMenu("Sub");
    QAction* nested = item(sub, "Nested", "Nested");
    // Called only once the bar holds every item, the submenu's included, which is how the nested
    // action gets dispatched too.
    installBarActions(window.menuBar(), &window);

    std::vector<std::string> seen;
    MenuHandlers::AddWindowHandler(&window, "Mine", [&] {
        seen.push_back("window Mine");
        return true;
    });
    MenuHandlers::AddApplicationHandler("Mine", [&] {
        seen.push_back("app Mine");
        return true;
    });
    MenuHandlers::AddApplicationHandler("Nested", [&] {
        seen.push_back("app Nested");
        return true;
    });
    // "Mine" has both a window and an application handler, and only the window one runs; "Nested"
    // has only an application handler, so its trigger falls through to that.
    mine->trigger();
    nested->trigger();
    EXPECT_EQ(seen, (std::vector<std::string>{"window Mine", "app Nested"}));
}

TEST_F(MenuActions, AFailingHandlerStopsAtTheBoundary) {
    QMainWindow window;
    QAction* boom = item(window.menuBar()->addMenu("File"), "Boom", "Boom");
    installBarActions(window.menuBar(), &window);
    // The handler throws, and the trigger must still return normally.
    MenuHandlers::AddApplicationHandler("Boom", []() -> bool { throw std::runtime_error("no such window"); });
    EXPECT_NO_THROW(boom->trigger());
}

TEST_F(MenuActions, TheFirstItemOfTheBarKeepsARepeatedShortcut) {
    QMainWindow window;
    QMenu* options = window.menuBar()->addMenu("Options");
    // Options is added to the bar before File, so this action comes first in bar order and keeps
    // the shared Ctrl+Shift+P.
    QAction* first = item(options, "OptionsDozarEzado", "Patch Maker", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QMenu* file = window.menuBar()->addMenu("File");
    QAction* second = item(file, "FilePatchView", "Patch View", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QAction* other = item(file, "FileClose", "Close", QKeySequence(Qt::CTRL | Qt::Key_W));
    installBarActions(window.menuBar(), &window);

    EXPECT_EQ(first->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    EXPECT_TRUE(second->shortcut().isEmpty());
    EXPECT_EQ(other->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));

    int firstFired = 0;
    int secondFired = 0;
    MenuHandlers::AddApplicationHandler("OptionsDozarEzado", [&] { return ++firstFired, true; });
    MenuHandlers::AddApplicationHandler("FilePatchView", [&] { return ++secondFired, true; });
    // The key click only reaches shortcuts of an active window, so the window is shown and
    // activation awaited before pressing.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the offscreen platform activates a shown window";
    // With the shortcut removed from the later action, one press fires the first handler once and
    // the second not at all.
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(firstFired, 1);
    EXPECT_EQ(secondFired, 0);
}

}  // namespace
}  // namespace vx
