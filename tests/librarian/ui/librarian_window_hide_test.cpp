// The librarian windows opened by the librarian command of the mode, and put
// away by a mode switch: hidden, never closed, and not brought back by a later
// switch; a window never made is not made.
#include <gtest/gtest.h>

#include <memory>

#include "app/ui/notice_subscription.h"
#include "base/commands.h"
#include "base/windows.h"
#include "editor/access_module.h"
#include "editor/module_conf.h"
#include "librarian/ui/librarian_window.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
// Short names for the three mode numbers handed to Switch_Mode in these tests.
constexpr int P = Program_Module::kProgramMode, C = Program_Module::kComboMode, M = Program_Module::kMultiMode;

// Each test starts with a Qt application and the editor fixture, and holds a subscription to
// librarian show notices for its whole length.
class LibrarianHide : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        // The subscription is kept in the fixture so it lasts for the test and is released first
        // in TearDown, before the windows are deleted.
        listener = LibrarianWindows::listenForShow();
    }
    void TearDown() override {
        listener.reset();
        // Whatever librarian windows a test made are deleted, so the next test starts with none;
        // existing() is null when none was made, and deleting null does nothing.
        delete P_BANK::existing();
        delete C_BANK::existing();
        test::EditorTest::TearDown();
    }
    std::unique_ptr<NoticeSubscription> listener;
};

TEST_F(LibrarianHide, ASwitchHidesTheOtherModesLibrarianAndASwitchBackLeavesItHidden) {
    Module_Conf::Switch_Mode(P, false);
    ProgramLibrarianWindow* program = P_BANK::window();
    // Asking for both windows makes both, as the two flags show, so the switches below act on real
    // windows.
    ComboLibrarianWindow* combo = C_BANK::window();
    ASSERT_TRUE(DM::Win_P_Lib);
    ASSERT_TRUE(DM::Win_C_Lib);

    // Combo mode hides the program librarian but keeps the same object alive, so existing() still
    // returns it.
    Module_Conf::Switch_Mode(C, false);
    EXPECT_FALSE(program->isVisible());
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(P_BANK::existing(), program) << "hidden, not closed";

    // Switching back hides the combo window and does not show the program window again.
    Module_Conf::Switch_Mode(P, false);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_FALSE(program->isVisible()) << "the user reopens it";

    // Multi mode puts away the combo librarian only.
    program->show();
    combo->show();
    Module_Conf::Switch_Mode(M, false);
    EXPECT_TRUE(program->isVisible());
    EXPECT_FALSE(combo->isVisible());
}

TEST_F(LibrarianHide, TheLibrarianCommandOpensTheRealWindowOfTheModeInFront) {
    Module_Conf::Switch_Mode(P, false);
    // In program mode the librarian command makes and shows the program window only; the combo
    // window stays unmade.
    Access_Module::Access(Cmd::ShowLibrarian, 0, 0);
    ProgramLibrarianWindow* program = P_BANK::existing();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isVisible());
    EXPECT_EQ(C_BANK::existing(), nullptr);

    Module_Conf::Switch_Mode(C, false);
    Access_Module::Access(Cmd::ShowLibrarian, 0, 0);
    ASSERT_NE(C_BANK::existing(), nullptr);
    EXPECT_TRUE(C_BANK::existing()->isVisible());
    EXPECT_FALSE(program->isVisible());

    // Hidden by hand so that being visible at the end can only come from the command in program
    // mode.
    program->hide();
    Module_Conf::Switch_Mode(P, false);
    Access_Module::Access(Cmd::ShowLibrarian, 0, 0);
    EXPECT_EQ(P_BANK::existing(), program) << "the same window comes back";
    EXPECT_TRUE(program->isVisible());
}

// Hiding by id, with neither window made, must not create one; existing() stays null for both.
TEST_F(LibrarianHide, AHideForAWindowNeverMadeMakesNone) {
    Windows::hide(Windows::Id::P_BANK);
    Windows::hide(Windows::Id::C_BANK);
    EXPECT_EQ(P_BANK::existing(), nullptr);
    EXPECT_EQ(C_BANK::existing(), nullptr);
}

}  // namespace
}  // namespace vx
