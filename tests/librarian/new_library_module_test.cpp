// The list views: the row height stored for each kind, handed to the open
// lists of that kind and taken by lists opened later; the generator panels'
// lists keep their own.
#include "librarian/new_library_module.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "librarian/bank_grid.h"
#include "librarian/grid_list_box.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"

namespace vx {
namespace {

namespace NL = NewLibrary_Module;

class ListViews : public test::EditorTest {};

// Both modes are changed first, so the reset is seen to restore program lists to 48 and combo
// lists to 60.
TEST_F(ListViews, EveryStartOpensProgramListsAt48AndComboListsAt60) {
    NL::Change_List_View_Mode_P(1);
    NL::Change_List_View_Mode_C(0);
    test::resetIntakeState();
    EXPECT_EQ(NL::RowsHeight_P, 48);
    EXPECT_EQ(NL::RowsHeight_C, 60);
    EXPECT_FALSE(NL::win_PRX);
    test::FakeOwnerDrawnList p, c;
    ListBox_Prog_Class programs(p);
    ListBox_Comb_Class combos(c);
    // Opening a list applies the stored height of its kind to the underlying list.
    programs.Event_Open();
    combos.Event_Open();
    EXPECT_EQ(p.height, 48);
    EXPECT_EQ(c.height, 60);
}

// The mode is passed to the change call, and height is the expected result. Mode 0 gives 48, mode
// 1 gives 20, and 2 or any other value (3, -7, 2^40) gives 32.
struct ViewCase {
    bool combo;
    long long mode;
    long long height;
};

// Each view case runs once with the librarian's two lists open and once without them.
class ViewModes : public test::EditorTest, public ::testing::WithParamInterface<std::tuple<ViewCase, bool>> {};

TEST_P(ViewModes, TheChosenHeightIsStoredAnnouncedAndTakenByTheListsOfItsKindOnly) {
    const auto& [c, librarianOpen] = GetParam();
    {
        test::FakeOwnerDrawnList programList, comboList, parentList, kidList;
        std::optional<ListBox_Prog_Class> programs;
        std::optional<ListBox_Comb_Class> combos;
        if (librarianOpen) {
            programs.emplace(programList);
            combos.emplace(comboList);
            programs->Event_Open();
            combos->Event_Open();
        }
        // A generator panel's lists set their own height when they open.
        List_prgBox_Class parents(parentList);
        List_cmbBox_Class kids(kidList);
        // The OpenMe handlers set heights that a view-mode change must not overwrite.
        parents.events.OpenMe = [&] { parentList.setRowHeight(32); };
        kids.events.OpenMe = [&] { kidList.setRowHeight(20); };
        parents.Event_Open();
        kids.Event_Open();

        if (c.combo)
            NL::Change_List_View_Mode_C(c.mode);
        else
            NL::Change_List_View_Mode_P(c.mode);

        EXPECT_EQ(c.combo ? NL::RowsHeight_C : NL::RowsHeight_P, c.height);
        // Only the changed kind moves; the other kind stays at its default of 48 or 60.
        EXPECT_EQ(c.combo ? NL::RowsHeight_P : NL::RowsHeight_C, c.combo ? 48 : 60) << "the other kind keeps its own";
        const auto told = noticesOf(NL::kViewModeTopic);
        ASSERT_EQ(told.size(), 1u);
        // Exactly one notice is published, naming the kind of list changed and carrying the new
        // height.
        EXPECT_EQ(told[0].index, c.combo ? NL::kComboLists : NL::kProgramLists);
        EXPECT_EQ(told[0].value, c.height);
        if (librarianOpen) {
            // An open list of the changed kind takes the new height at once; the other kind's list
            // keeps its default.
            EXPECT_EQ(programList.height, c.combo ? 48 : c.height);
            EXPECT_EQ(comboList.height, c.combo ? c.height : 60);
        }
        EXPECT_EQ(parentList.height, 32);
        EXPECT_EQ(kidList.height, 20);

        test::FakeOwnerDrawnList later;
        if (c.combo) {
            ListBox_Comb_Class opened(later);
            opened.Event_Open();
        } else {
            // This generator list has no OpenMe handler, so it takes the stored program height
            // like any list opened later.
            List_prgBox_Class opened(later);
            opened.Event_Open();
        }
        EXPECT_EQ(later.height, c.height) << "a list opened afterwards";
    }
}

// Each mode with and without the librarian's grids open.
INSTANTIATE_TEST_SUITE_P(
    Modes, ViewModes,
    ::testing::Combine(::testing::Values(ViewCase{false, 0, 48}, ViewCase{false, 1, 20}, ViewCase{false, 2, 32},
                                         ViewCase{false, 3, 32}, ViewCase{false, -7, 32}, ViewCase{true, 0, 48},
                                         ViewCase{true, 1, 20}, ViewCase{true, 2, 32}, ViewCase{true, 3, 32},
                                         ViewCase{true, -7, 32}, ViewCase{false, 1LL << 40, 32}),
                       ::testing::Bool()));

}  // namespace
}  // namespace vx
