// The category tiles of both librarian windows on the core, run for the
// program and the combo library alike: what each tile shows, the clicks by
// zone, grid input and rename state, the tile pop-up's entries and actions,
// the rename rules, the notice label, and that one window's tiles never reach
// the other library, with a recording view in place of the window's widgets.
#include "librarian/category_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "librarian/drag_coordinators.h"
#include "librarian/module_list.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_tiles_view.h"

namespace vx {
namespace {

// True only for the program kind; every helper below uses it to pick its side of the two
// libraries.
template <class Kind>
constexpr bool kProgram = std::is_same_v<Kind, ProgramLibraryKind>;

// With if constexpr only one return is instantiated, so the deduced reference type can differ
// between the two kinds.
template <class Kind>
auto& libraryOf() {
    if constexpr (kProgram<Kind>)
        return Module_List::P_LIB;
    else
        return Module_List::C_LIB;
}

// The pointers belong to New_LIBW_Module and stay valid only between the fixture's SetUp and
// TearDown.
template <class Kind>
auto* coordinatorOf() {
    if constexpr (kProgram<Kind>)
        return New_LIBW_Module::DRAG_P.get();
    else
        return New_LIBW_Module::DRAG_C.get();
}

// Builds a record of the kind's full block size, filled with counting bytes from the seed, and
// then names it.
template <class Record>
Record makeRecord(const std::string& name, std::uint8_t seed) {
    Record r;
    r.SetData(test::counting(Record::kBlockSize, seed));
    r.SetName(name);
    return r;
}

// A typed fixture run once per kind. Other is the opposite kind, kCategoryByte is the index in a
// record's bytes that holds its category, and kDrag is this library's drag kind.
template <class Kind>
class CategoryTilesTest : public test::ResetStateFixture {
protected:
    using Record = typename Kind::Record;
    using Other = std::conditional_t<kProgram<Kind>, ComboLibraryKind, ProgramLibraryKind>;
    static constexpr std::size_t kCategoryByte = LibraryClass<Kind>::kCategoryByte;
    static constexpr DragKind kDrag = kProgram<Kind> ? DragKind::Program : DragKind::Combo;

    void SetUp() override {
        ResetStateFixture::SetUp();
        // Fresh coordinators in each test keep a drag count or id from carrying over.
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
        // A category change on the grid redraws the tiles, so the grid and tiles stay in step as
        // in the window.
        grid.events.ChangeCategory = [this] { tiles.DISPLAY_CATS(); };
    }
    // The coordinators are dropped before the base teardown.
    void TearDown() override {
        New_LIBW_Module::DRAG_P.reset();
        New_LIBW_Module::DRAG_C.reset();
        ResetStateFixture::TearDown();
    }
    static auto& lib() { return libraryOf<Kind>(); }
    static Record record(const std::string& name, std::uint8_t seed) { return makeRecord<Record>(name, seed); }
    // Adds count records named "In <cat>", seeded 0 to count - 1, to category cat.
    static void fill(long long cat, int count) {
        for (int i = 0; i < count; ++i) {
            Bytes b = record("In " + std::to_string(cat), static_cast<std::uint8_t>(i)).GetData();
            lib().AddItem(b, cat);
        }
    }
    static void copy(const std::vector<std::string>& names) {
        std::vector<Record> records;
        // Seeds start at 40, so the copied records differ from the records that fill makes.
        for (std::size_t i = 0; i < names.size(); ++i) records.push_back(record(names[i], std::uint8_t(40 + i)));
        // The copy count is zeroed before adding, so the buffer then holds exactly these names.
        lib().COPY_COUNT = 0;
        lib().copy_Add_Programs(records, true);
    }
    // Types text into the open field and ends the edit with Return.
    void rename(long long cat, const std::string& typed) {
        // The tile is set before the field shows, and the field opens for that tile.
        tiles.CatToChange = cat;
        tiles.CatText_Show();
        view.text = typed;
        tiles.CatText_KeyDown("\r");
    }

    // Members are built in this order: the list exists before the grid uses it, and the grid and
    // view exist before the tiles take them.
    test::FakeOwnerDrawnList list;
    LibraryGrid<Kind> grid{list};
    test::RecordingTilesView view;
    CategoryTiles<Kind> tiles{grid, view};
};

using Kinds = ::testing::Types<ProgramLibraryKind, ComboLibraryKind>;
struct KindNames {
    template <class Kind>
    static std::string GetName(int) {
        return kProgram<Kind> ? "Programs" : "Combos";
    }
};
TYPED_TEST_SUITE(CategoryTilesTest, Kinds, KindNames);

TYPED_TEST(CategoryTilesTest, EachTileAnswersItsNameCountAndWhetherItIsCurrent) {
    this->fill(1, 1);
    this->fill(2, 12);
    // An empty category shows "-"; any other shows its count in brackets.
    EXPECT_EQ(this->tiles.getNumOfItems(0), "-");
    EXPECT_EQ(this->tiles.getNumOfItems(1), "(1)");
    EXPECT_EQ(this->tiles.getNumOfItems(2), "(12)");
    EXPECT_EQ(this->tiles.GetCaption(2), "Organs");
    EXPECT_EQ(this->tiles.getBackColor(), 0x282828u);
    // Only tiles 0 to 23 exist, so -1, 24 and 31 give an empty caption and an empty count.
    for (int outside : {-1, 24, 31}) {
        EXPECT_EQ(this->tiles.GetCaption(outside), "");
        EXPECT_EQ(this->tiles.getNumOfItems(outside), "");
    }

    this->view.refreshed.clear();
    // A name click makes tile 5 current, shows its built-in caption and refreshes all 24 tiles in
    // order.
    this->tiles.MouseDown_Name(5);
    EXPECT_EQ(this->tiles.getCurCat(), 5);
    EXPECT_EQ(this->view.current, "Bright Lead");
    std::vector<int> all(24);
    for (int n = 0; n < 24; ++n) all[std::size_t(n)] = n;
    EXPECT_EQ(this->view.refreshed, all);
}

TYPED_TEST(CategoryTilesTest, ClicksFollowTheZoneTheGridsInputAndTheRenameField) {
    enum Field { Hidden, SameTile, OtherTile };
    struct Case {
        bool name;
        bool input;
        Field field;
        long long current, moveTo;
        bool open;           // the field afterwards
        std::string label7;  // tile 7's name afterwards
    };
    // From these rows: when the grid takes input, a name click makes tile 7 current and a number
    // click moves Cur_MoveTo to 7; when input is off, neither value changes.
    const Case cases[] = {
        {true, true, Hidden, 7, 7, false, "Sync"},
        {false, true, Hidden, 3, 7, false, "Sync"},
        {true, false, Hidden, 3, 1, false, "Sync"},
        {false, false, OtherTile, 3, 1, true, "Sync"},
        // A name click on the tile being renamed keeps the field for the number click, which stores it.
        {true, true, SameTile, 7, 7, false, "Typed"},
        {true, true, OtherTile, 7, 7, false, "Sync"},
        {false, true, SameTile, 3, 7, false, "Typed"},
        {false, true, OtherTile, 3, 7, false, "Sync"},
        {true, false, SameTile, 3, 1, true, "Sync"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.name) + std::to_string(c.input) + std::to_string(c.field));
        // The intake state is reset before each case.
        test::resetIntakeState();
        // Every case starts with category 3 current, Cur_MoveTo 1 and the field hidden.
        this->lib().Current_Cat = 3;
        this->grid.Cur_MoveTo = 1;
        this->grid.Enabled = true;
        this->view.visible = false;
        // An open field holds "Typed", on tile 7 for SameTile and on tile 9 for OtherTile. Input
        // is switched to the case's value only after the field opens.
        if (c.field != Hidden) {
            this->tiles.CatToChange = c.field == SameTile ? 7 : 9;
            this->tiles.CatText_Show();
            this->view.text = "Typed";
        }
        this->grid.Enabled = c.input;
        // A tile raises a name click, then a number click; a number-area click only the second.
        if (c.name) this->tiles.MouseDown_Name(7);
        this->tiles.MouseDown_NUM(7);
        // With input on, an open field always closes and its text is stored on the tile it was
        // open for, whichever tile was clicked; with input off it stays open.
        EXPECT_EQ(this->lib().Current_Cat, c.current);
        EXPECT_EQ(this->grid.Cur_MoveTo, c.moveTo);
        EXPECT_EQ(this->view.visible, c.open);
        EXPECT_EQ(this->lib().Cat_Label[7], c.label7);
        // Tile 9 keeps its built-in "Bright Bass" unless a field open on it was closed while input
        // was on.
        EXPECT_EQ(this->lib().Cat_Label[9], c.field == OtherTile && c.input ? "Typed" : "Bright Bass");
    }
}

TYPED_TEST(CategoryTilesTest, ThePopUpOffersWhatTheBufferCategoryAndNameAllow) {
    struct Case {
        std::vector<std::string> copied;
        int filled;
        std::string name;  // empty: the built-in one
        int tile;
        std::vector<std::string> texts;
    };
    // The menu always has nine entries at fixed positions, with 1 for paste, 2 for clear, 6 for
    // rename and 7 for reset, and an entry that is not offered is an empty string. Paste names the
    // one copied record, the two, or the first and last; clear needs records in the category.
    // Reset is offered whenever the label differs from the built-in one, a difference of case
    // included, and tile 4's "-" counts as differing.
    const std::vector<Case> cases = {
        {{}, 0, "", 3, {"", "", "", "", "", "", "Rename -Strings- Category", "", ""}},
        {{"One"},
         5,
         "Mine",
         3,
         {"", "Paste: One", "Clear Mine Category", "", "", "", "Rename -Mine- Category",
          "Reset Category Name to -Strings-", ""}},
        {{"One", "Two"},
         0,
         "strings",
         3,
         {"", "Paste: One and Two", "", "", "", "", "Rename -strings- Category", "Reset Category Name to -Strings-",
          ""}},
        {{"One", "Two", "Three"},
         1,
         "",
         0,
         {"", "Paste: One ... Three", "Clear - Not Assigned - Category", "", "", "",
          "Rename -- Not Assigned -- Category", "", ""}},
        {{}, 0, "-", 4, {"", "", "", "", "", "", "Rename --- Category", "Reset Category Name to -Soft Lead-", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        test::resetIntakeState();
        this->copy(c.copied);
        this->fill(c.tile, c.filled);
        // An empty name in a row keeps the built-in label.
        if (!c.name.empty()) this->lib().Cat_Label[std::size_t(c.tile)] = c.name;
        this->dialogs.answerMenu(-1);
        this->tiles.PopUp_Name(c.tile, 30, 8);
        ASSERT_EQ(this->dialogs.asked().back().kind, "menu");
        EXPECT_EQ(this->dialogs.asked().back().options, c.texts);
        // The reported position steps by 24 per tile: tile 3 gives "530,180" and tile 0 gives
        // "530,108".
        EXPECT_EQ(this->dialogs.asked().back().text, "530," + std::to_string(108 + 24 * c.tile));
    }
}

TYPED_TEST(CategoryTilesTest, PastingOneRecordTakesTheGridAlongAndSeveralLeaveItWhereItIs) {
    this->lib().Current_Cat = 2;
    this->copy({"Solo"});
    this->dialogs.answerMenu(1);
    // Pasting one record on tile 9 stamps 9 into its category byte and moves the current category
    // and the grid there, with the grid showing one row.
    this->tiles.PopUp_Name(9, 0, 0);
    ASSERT_EQ(this->lib().getCatSize(9), 1);
    EXPECT_EQ(this->lib().getItem(0, 9)[this->kCategoryByte], 9);
    EXPECT_EQ(this->lib().Current_Cat, 9);
    EXPECT_EQ(this->list.rowCount(), 1);
    EXPECT_EQ(this->view.current, "Bright Bass");

    this->copy({"A", "B", "C"});
    std::vector<Bytes> buffer;
    for (const auto& r : this->lib().COPY) buffer.push_back(*r.Data);
    // Pasting three records twice gives 3, then 6, records in tile 4 while the current category
    // stays 9. The sixth record, at index 5, is the last one copied, "C".
    for (int round = 1; round <= 2; ++round) {
        this->dialogs.answerMenu(1);
        this->tiles.PopUp_Name(4, 0, 0);
        EXPECT_EQ(this->lib().getCatSize(4), 3 * round);
    }
    EXPECT_EQ(this->lib().Current_Cat, 9);
    EXPECT_EQ(trimText(this->lib().get_Name(4, 5)), "C");
    EXPECT_EQ(this->lib().getItem(5, 4)[this->kCategoryByte], 4);
    // The buffer keeps its records byte for byte: the library stamped copies.
    ASSERT_EQ(this->lib().COPY_COUNT, 3);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(*this->lib().COPY[k].Data, buffer[k]);
}

TYPED_TEST(CategoryTilesTest, ClearRenameAndResetActAndEmptyEntriesDoNothing) {
    this->fill(6, 3);
    this->lib().Cat_Label[6] = "Mine";
    const auto before = this->lib().Cat_Label;
    // Entries 0, 3, 4, 5 and 8 are always empty and -1 is no choice; none of them changes records,
    // labels or the field.
    for (int nothing : {0, 3, 4, 5, 8, -1}) {
        this->dialogs.answerMenu(nothing);
        this->tiles.PopUp_Name(6, 0, 0);
    }
    this->dialogs.answerMenu(1);  // paste offered by position only: the buffer is empty
    this->tiles.PopUp_Name(6, 0, 0);
    EXPECT_EQ(this->lib().getCatSize(6), 3);
    EXPECT_EQ(this->lib().Cat_Label, before);
    EXPECT_FALSE(this->view.visible);

    const std::size_t asked = this->dialogs.asked().size();
    // Clear empties category 6 at once, and the only dialog added is the menu itself.
    this->dialogs.answerMenu(2);
    this->tiles.PopUp_Name(6, 0, 0);
    EXPECT_EQ(this->lib().getCatSize(6), 0);
    EXPECT_EQ(this->dialogs.asked().size(), asked + 1) << "no question";

    // Rename opens the field on tile 6 with its current label and records the tile in CatToChange.
    this->dialogs.answerMenu(6);
    this->tiles.PopUp_Name(6, 0, 0);
    EXPECT_TRUE(this->view.visible);
    EXPECT_EQ(this->view.fieldTile, 6);
    EXPECT_EQ(this->view.text, "Mine");
    EXPECT_EQ(this->tiles.CatToChange, 6);
    this->tiles.CatText_Hide();

    // Reset restores tile 6's built-in name.
    this->dialogs.answerMenu(7);
    this->tiles.PopUp_Name(6, 0, 0);
    EXPECT_EQ(this->lib().Cat_Label[6], "Res Lead");

    // Tile 0: no field, but the reset still works.
    this->lib().Cat_Label[0] = "Nothing";
    // No field opens on tile 0, yet CatToChange becomes 0.
    this->dialogs.answerMenu(6);
    this->tiles.PopUp_Name(0, 0, 0);
    EXPECT_FALSE(this->view.visible);
    EXPECT_EQ(this->tiles.CatToChange, 0);
    this->dialogs.answerMenu(7);
    this->tiles.PopUp_Name(0, 0, 0);
    // Reset on tile 0 gives back "- Not Assigned -".
    EXPECT_EQ(this->lib().Cat_Label[0], "- Not Assigned -");
}

TYPED_TEST(CategoryTilesTest, ARenameKeepsTwoToTwentyBytesAndNeverACategoryHeader) {
    // Stored text keeps from 2 to 20 bytes. A single letter is refused, 25 letters keep the first
    // 20, and spaces are not trimmed. After 19 letters, the byte 0xE9 counts as one byte, making
    // exactly 20. "xxCATEGORY05" is refused.
    const struct {
        std::string typed, stored;
    } rows[] = {
        {"A", "Strings"},
        {"AB", "AB"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
        {"  ", "  "},
        {std::string(19, 'x') + "\xE9", std::string(19, 'x') + "\xE9"},
        {"xxCATEGORY05", "Strings"},
    };
    int banks = 0;
    // DISPLAY_BANK is counted so that a refused rename can be shown to redraw no bank.
    this->tiles.DISPLAY_BANK = [&] { ++banks; };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        this->lib().Cat_Label[3] = "Strings";
        banks = 0;
        this->view.refreshed.clear();
        // The edit always closes the field, whether the text is stored or refused.
        this->rename(3, r.typed);
        EXPECT_FALSE(this->view.visible);
        EXPECT_EQ(this->lib().Cat_Label[3], r.stored);
        const bool stored = r.stored != "Strings";
        EXPECT_EQ(banks, stored ? 1 : 0);
        if (stored) {
            // A stored name refreshes tile 3 and then all 24 tiles, 25 refreshes in all.
            EXPECT_EQ(this->view.refreshed.front(), 3) << "the tile first, then every tile";
            EXPECT_EQ(this->view.refreshed.size(), 25u);
        }
    }
    // Every way of ending the edit stores the text: Enter, the pointer into the notice label, and the window's own
    // call.
    const std::vector<std::function<void()>> endings{[&] { this->tiles.CatText_KeyDown("\x03"); },
                                                     [&] { this->tiles.NotifyT_MouseEnter(); },
                                                     [&] { this->tiles.CatText_Hide(); }};
    for (std::size_t i = 0; i < endings.size(); ++i) {
        this->tiles.CatToChange = 8;
        this->tiles.CatText_Show();
        this->view.text = "End " + std::to_string(i);
        // Other keys are not taken, so the field stays open.
        EXPECT_FALSE(this->tiles.CatText_KeyDown("x")) << "other keys go on to the field";
        EXPECT_TRUE(this->view.visible);
        endings[i]();
        EXPECT_FALSE(this->view.visible);
        EXPECT_EQ(this->lib().Cat_Label[8], "End " + std::to_string(i));
    }
    // Ending the edit leaves CatToChange on tile 8.
    EXPECT_EQ(this->tiles.CatToChange, 8);

    // The name goes with the library's file.
    LibraryClass<TypeParam> reloaded;
    // Collecting the file and loading it into a new library brings back the last stored name, "End
    // 2".
    const Bytes file = this->lib().file_Collect();
    ASSERT_TRUE(reloaded.file_Load(std::string(file.begin(), file.end())));
    EXPECT_EQ(reloaded.Cat_Label[8], "End 2");
}

TYPED_TEST(CategoryTilesTest, TheNoticeLabelNamesTheTileUnderADrag) {
    // Before any notice, the label shows "-".
    EXPECT_EQ(this->view.notice, "-");
    this->tiles.Notify(2, "Drag to ");
    EXPECT_EQ(this->view.notice, "Drag to Organs");
    this->tiles.Notify(2, "");
    EXPECT_EQ(this->view.notice, "Organs");
    // Tile 40 is outside 0 to 23, so the label keeps its last text.
    this->tiles.Notify(40, "Drag to ");
    EXPECT_EQ(this->view.notice, "Organs");
}

TYPED_TEST(CategoryTilesTest, DropsTakeOnlyTheLiveDragOfTheLibrarysKind) {
    using Other = typename TestFixture::Other;
    auto& drags = *coordinatorOf<TypeParam>();
    auto& others = *coordinatorOf<Other>();
    using OtherRecord = typename Other::Record;
    // Puts two records in a coordinator, the first with true and the second with false, starts a
    // registry drag for it and returns a bank-tagged item with that id.
    const auto carry = [](auto& coordinator, auto first, auto second, DragKind kind) {
        coordinator.add_Program(first, true);
        coordinator.add_Program(second, false);
        coordinator.DRAG_ID = DragRegistry::start();
        return DragItem{DragTag::kBank, kind, coordinator.DRAG_ID};
    };
    this->fill(2, 3);
    this->lib().Current_Cat = 2;
    this->tiles.DISPLAY_CATS();

    // Another kind's live drag, then this kind's stale one: nothing.
    const DragItem other = carry(others, makeRecord<OtherRecord>("O1", 1), makeRecord<OtherRecord>("O2", 2),
                                 kProgram<Other> ? DragKind::Program : DragKind::Combo);
    // The other kind's drag is live but of the wrong kind, so neither library takes anything.
    this->tiles.DropObject(4, other);
    const DragItem stale = carry(drags, this->record("A", 1), this->record("B", 2), this->kDrag);
    // Starting another drag ends the one just carried, which makes its item stale.
    DragRegistry::start();
    this->tiles.DropObject(4, stale);
    EXPECT_EQ(this->lib().getCatSize(4), 0);
    EXPECT_EQ(libraryOf<Other>().getCatSize(4), 0);

    // Two records from a bank: appended, stamped, the grid stays.
    const DragItem live = carry(drags, this->record("A", 1), this->record("B", 2), this->kDrag);
    // Drops outside 0 to 23 leave the coordinator's two records in place.
    for (int outside : {-1, 24, 31}) this->tiles.DropObject(outside, live);
    EXPECT_EQ(drags.DRAG_COUNT, 2) << "a tile outside 0-23 takes nothing";
    // The two records are appended to category 4 and stamped with it. The tile's count reads
    // "(2)", the current category stays 2, and the coordinator is emptied.
    this->tiles.DropObject(4, live);
    ASSERT_EQ(this->lib().getCatSize(4), 2);
    EXPECT_EQ(this->lib().getItem(1, 4)[this->kCategoryByte], 4);
    EXPECT_EQ(this->tiles.getNumOfItems(4), "(2)");
    EXPECT_EQ(this->lib().Current_Cat, 2);
    EXPECT_EQ(drags.DRAG_COUNT, 0) << "the drag is forgotten";

    // Library rows: onto the current category's tile nothing, onto another one row moves and the grid follows.
    this->list.selectRows({1});
    const DragItem rows{DragTag::kLibrary, this->kDrag, DragRegistry::start()};
    // Dropped onto the tile of the current category, nothing moves.
    this->tiles.DropObject(2, rows);
    EXPECT_EQ(this->lib().getCatSize(2), 3);
    // Dropped onto tile 8, the selected row leaves category 2 for 8, and the current category and
    // the grid follow, showing "Soft Bass".
    this->tiles.DropObject(8, rows);
    EXPECT_EQ(this->lib().getCatSize(2), 2);
    EXPECT_EQ(this->lib().getCatSize(8), 1);
    EXPECT_EQ(this->lib().Current_Cat, 8);
    EXPECT_EQ(this->view.current, "Soft Bass");
}

TYPED_TEST(CategoryTilesTest, TheOtherLibrarysLabelsAndClipboardAreNeverReached) {
    using Other = typename TestFixture::Other;
    auto& other = libraryOf<Other>();
    using OtherRecord = typename Other::Record;
    // Two records in the other library's clipboard must not make this library's paste entry
    // appear.
    other.copy_Add_Programs({makeRecord<OtherRecord>("One", 1), makeRecord<OtherRecord>("Two", 2)}, true);
    this->dialogs.answerMenu(-1);
    this->tiles.PopUp_Name(5, 0, 0);
    EXPECT_EQ(this->dialogs.asked().back().options[1], "") << "no paste from the other clipboard";

    // Renaming tile 5 and resetting tile 6 change only this library's labels; the other library
    // keeps "Bright Lead" and "Theirs".
    this->rename(5, "Mine");
    EXPECT_EQ(this->lib().Cat_Label[5], "Mine");
    EXPECT_EQ(other.Cat_Label[5], "Bright Lead");
    this->lib().Cat_Label[6] = "Mine";
    other.Cat_Label[6] = "Theirs";
    this->dialogs.answerMenu(7);
    this->tiles.PopUp_Name(6, 0, 0);
    EXPECT_EQ(other.Cat_Label[6], "Theirs");
    EXPECT_EQ(this->lib().Cat_Label[6], "Res Lead");
}

}  // namespace
}  // namespace vx
