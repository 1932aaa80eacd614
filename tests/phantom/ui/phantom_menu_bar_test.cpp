// A phantom bar on a stand-in window, offscreen: the rendered menus, family
// members carrying their index, and keys in the phantom and factory views.
#include "phantom/ui/phantom_menu_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "base/menu_handlers.h"
#include "phantom/phantom_commands.h"
#include "phantom/phantom_menus.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;

// Fixture for the offscreen bar tests: recordHandlers logs each command the window handles into
// calls, and TearDown resets the captions of both bars so a test's captions never leak into the
// next one.
class PhantomBarView : public test::ResetStateFixture {
protected:
    // A Qt application must exist before any QMainWindow is built, so it is ensured once for the
    // whole suite.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void TearDown() override {
        for (bool combo : {false, true}) PhantomMenus::barOf(combo).resetCaptions();
        ResetStateFixture::TearDown();
    }
    // The window's handlers record their item and index; Close stays the window's own.
    void recordHandlers(QMainWindow& w) {
        for (const auto& c : PhantomCommands::Commands()) {
            const std::string name = c.name;
            // Close gets no recording handler, so Ctrl+W keeps the window's own behaviour, which
            // the key test checks by visibility rather than by the log.
            if (name == "FileClose") continue;
            // Each handler logs its command name and the index it was given, e.g. "ExportBankSyx
            // 2".
            MenuHandlers::AddWindowFamilyHandler(&w, name, [this, name](long long i) {
                calls.push_back(name + " " + std::to_string(i));
                return true;
            });
        }
    }
    Lines calls;
};

TEST_F(PhantomBarView, FamilyMembersCarryTheirIndexAndEveryActionHasNoRole) {
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "combo" : "program");
        QMainWindow w;
        renderPhantomBar(w.menuBar(), &w, combo);
        recordHandlers(w);
        Lines shown;
        // No action may carry a menu role, since Qt on macOS moves role-bearing actions such as
        // Quit or Preferences out of their menu.
        for (QAction* a : w.menuBar()->findChildren<QAction*>()) {
            EXPECT_EQ(a->menuRole(), QAction::NoRole) << a->objectName().toStdString();
            // Family members share one object name; each member's text and the index kept in its
            // data are joined for the comparison.
            if (a->objectName() == "UserBankBank")
                shown.push_back(a->text().toStdString() + " " + std::to_string(a->data().toInt()));
        }
        // The combo bar shows a single member and the program bar four, with indices counting up
        // from 0.
        const Lines members = combo ? Lines{"Zezu4 Combo Bank 0"}
                                    : Lines{"Bank A 0", "Bank B 1", "Bank C 2", "Bank D 3"};
        EXPECT_EQ(shown, members);
        auto* exportMenu = w.menuBar()->findChild<QMenu*>("FileExportBankasSysExFile");
        ASSERT_NE(exportMenu, nullptr);
        // The title is compared exactly, including its trailing space.
        EXPECT_EQ(exportMenu->title(), "Export Bank as SysEx File ");
        for (QAction* a : exportMenu->actions()) a->trigger();
        // Only the family members under Load Bank From are fired, not the menu's other items.
        for (QAction* a : w.menuBar()->findChild<QMenu*>("FileLoadBankFrom")->actions())
            if (a->objectName() == "UserBankBank") a->trigger();
        const Lines reached = combo ? Lines{"ExportBankSyx 0", "UserBankBank 0"}
                                    : Lines{"ExportBankSyx 0", "ExportBankSyx 1", "ExportBankSyx 2", "ExportBankSyx 3",
                                            "UserBankBank 0",  "UserBankBank 1",  "UserBankBank 2",  "UserBankBank 3"};
        // The log keeps firing order, so all exports come first and then all loads, each in
        // ascending index.
        EXPECT_EQ(calls, reached);
        calls.clear();
        // Handlers are removed before the window dies at the end of the pass, so the next pass
        // registers on a fresh window only.
        MenuHandlers::RemoveWindowHandlers(&w);
    }
}

TEST_F(PhantomBarView, TheFactoryViewsHiddenItemsIgnoreTheirKeysAndCtrlWOnlyCloses) {
    QMainWindow w;
    renderPhantomBar(w.menuBar(), &w, false);
    recordHandlers(w);
    struct Row {
        bool active;
        Qt::Key key;
        Lines expected;
    };
    const std::vector<Row> rows{
        {true, Qt::Key_S, {"FileSaveBankCollectionFile 0"}},
        {true, Qt::Key_G, {"LoadFromGeneticsTopOffSpring 0"}},
        {false, Qt::Key_S, {}},
        {false, Qt::Key_V, {}},
        {false, Qt::Key_A, {}},
        {false, Qt::Key_L, {}},
        {false, Qt::Key_G, {}},
        {false, Qt::Key_I, {"EditInitialize 0"}},
        {false, Qt::Key_C, {"EditCopyX 0"}},
        {true, Qt::Key_A, {"EditAddCurrentProgram 0"}},
        {false, Qt::Key_W, {}},
        {true, Qt::Key_W, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.active << " Ctrl+" << char(r.key));
        // The view is set before every key, so a row never depends on the row before it.
        PhantomMenus::ShowView(false, r.active);
        // The window is shown again each row because an earlier Ctrl+W row may have hidden it.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << "the offscreen platform activates a shown window";
        // The log is cleared after showing, so only the key's own calls are compared.
        calls.clear();
        QTest::keyClick(&w, r.key, Qt::ControlModifier);
        EXPECT_EQ(calls, r.expected);
        // Ctrl+W logs nothing, since Close was not recorded, but hides the window in both views.
        EXPECT_EQ(w.isVisible(), r.key != Qt::Key_W) << "Close hides the window";
    }
    MenuHandlers::RemoveWindowHandlers(&w);
}

}  // namespace
}  // namespace vx
