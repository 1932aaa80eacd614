// The overview window's open flag: set for as long as the window exists,
// hidden or shown; nothing but start-up and its users create it.
#include "librarian/ui/bank_overview_window.h"

#include <gtest/gtest.h>

#include "librarian/list_module.h"
#include "librarian/new_library_module.h"
#include "librarian/window_menus.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

class OverviewFlag : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        BankOverviewWindow::destroy();
    }
    void TearDown() override {
        BankOverviewWindow::destroy();
        test::EditorTest::TearDown();
    }
};

TEST_F(OverviewFlag, IsSetFromCreationThroughHidingUntilTheWindowIsDestroyed) {
    EXPECT_FALSE(NewLibrary_Module::win_PRX);
    List_Module::DisplayAll();
    List_Module::Select_Program(1, 2, true, false, false);
    NewLibrary_Module::Change_List_View_Mode_P(1);
    Window_Menus::MenuShowBank();
    EXPECT_EQ(BankOverviewWindow::current(), nullptr) << "no refresh, selection or request creates the window";

    BankOverviewWindow* window = BankOverviewWindow::TMAIN();
    EXPECT_TRUE(NewLibrary_Module::win_PRX);
    window->ShowMe();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(NewLibrary_Module::win_PRX) << "hidden, still open";
    BankOverviewWindow::destroy();
    EXPECT_FALSE(NewLibrary_Module::win_PRX);
}

}  // namespace
}  // namespace vx
