// The application's default bar: its one menu and item, the shared bar kept
// only once built, and Voice reaching the application's handler.
#include "app/menu_bar_app.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/app_menu_handlers.h"
#include "base/menu_handlers.h"
#include "support/intake_fixture.h"

namespace vx {
namespace {

// Both calls must return the same object, so the default bar is built once and shared; the tuples
// compare several fields at once so one failure prints them all.
TEST(DefaultMenuBar, HoldsEditWithVoiceAndNoKeys) {
    const MenuBar::Bar& bar = MenuBarApp::MenuBarApp();
    EXPECT_EQ(&bar, &MenuBarApp::MenuBarApp());
    ASSERT_EQ(bar.menus().size(), 1u);
    const MenuBar::Item& edit = bar.menus()[0];
    EXPECT_EQ(std::make_tuple(edit.name, edit.caption, edit.shortcut), std::make_tuple("EditMenu", "Edit", ""));
    ASSERT_EQ(edit.items.size(), 1u);
    const MenuBar::Item& voice = edit.items[0];
    EXPECT_EQ(std::make_tuple(voice.name, voice.caption, voice.shortcut, voice.kind, voice.index),
              std::make_tuple("VoiceMenu", "Voice", "", MenuBar::Kind::Ordinary, -1));
}

TEST(DefaultMenuBar, ASharedBarIsKeptOnlyOnceBuiltSoAFailedBuildIsTriedAgain) {
    std::unique_ptr<MenuBar::Bar> slot;
    int builds = 0;
    const auto build = [&builds]() -> std::vector<MenuBar::Item> {
        // Only the first build throws, so the first shared call must leave the slot empty and the
        // second must build again, making builds 2; the third finds the slot filled and builds
        // nothing.
        if (++builds == 1) throw std::runtime_error("no resources");
        return MenuBarApp::table();
    };
    EXPECT_THROW(MenuBar::shared(slot, "Injected", build), std::runtime_error);
    EXPECT_EQ(slot, nullptr);
    MenuBar::Bar& bar = MenuBar::shared(slot, "Injected", build);
    EXPECT_EQ(&MenuBar::shared(slot, "Injected", build), &bar);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(bar.find("VoiceMenu"), nullptr);
}

class DefaultMenuBarRoad : public test::ResetStateFixture {};

TEST_F(DefaultMenuBarRoad, VoiceWithABarlessWindowInFrontShowsTheEditorThroughTheApplication) {
    App::_ApplicationAddMenuHandlers();
    int shown = 0;
    App::menuCallees.EditX = [&shown] { ++shown; };
    // The address of a local int stands for a window with no Voice handler of its own; Dispatch
    // falls back to the application's handler for it and for null alike, so EditX runs twice.
    const int barless = 0;
    EXPECT_FALSE(MenuHandlers::HasWindowHandler(&barless, "VoiceMenu"));
    EXPECT_TRUE(MenuHandlers::Dispatch("VoiceMenu", &barless));
    EXPECT_TRUE(MenuHandlers::Dispatch("VoiceMenu", nullptr));
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace vx
