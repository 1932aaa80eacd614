// The application's default bar under Qt: a parentless QMenuBar whose Voice
// reaches the application's handler with no window in front.
#include "app/ui/menu_bar_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/app_menu_handlers.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

class DefaultBarView : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
};

TEST_F(DefaultBarView, IsParentlessAndVoiceShowsTheEditor) {
    App::_ApplicationAddMenuHandlers();
    int shown = 0;
    App::menuCallees.EditX = [&shown] { ++shown; };
    const std::unique_ptr<QMenuBar> bar = buildMenuBarApp();
    EXPECT_EQ(bar->parent(), nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* edit = bar->actions()[0]->menu();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "Edit");
    ASSERT_EQ(edit->actions().size(), 1);
    QAction* voice = edit->actions()[0];
    EXPECT_EQ(voice->text(), "Voice");
    EXPECT_TRUE(voice->shortcut().isEmpty());
    EXPECT_EQ(voice->menuRole(), QAction::NoRole);
    EXPECT_TRUE(voice->isEnabled());
    voice->trigger();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace vx
