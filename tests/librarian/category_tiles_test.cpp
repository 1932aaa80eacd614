// The program librarian's category tiles on the core: what each tile shows,
// the clicks by zone, grid input and rename state, the tile pop-up's entries
// and actions, the rename rules and the notice label, with a recording view
// in place of the window's widgets.
#include "librarian/category_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarian/module_list.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"

namespace vx {
namespace {

auto& lib() { return Module_List::P_LIB; }

// The window's widgets as the tiles see them.
struct RecordingTilesView : CategoryTilesView {
    std::vector<int> refreshed;
    bool visible = false;
    int fieldTile = -1;
    std::string text;  // what the field holds, typed or shown
    std::string notice = "-";
    std::string current;

    void refreshTile(int tile) override { refreshed.push_back(tile); }
    void showField(int tile, const std::string& t) override {
        visible = true;
        fieldTile = tile;
        text = t;
    }
    void hideField() override { visible = false; }
    bool fieldVisible() const override { return visible; }
    std::string fieldText() const override { return text; }
    void setNotice(const std::string& t) override { notice = t; }
    void setCurrentLabel(const std::string& t) override { current = t; }
    std::pair<int, int> screenPoint(int tile, int x, int y) const override { return {500 + x, 100 + 24 * tile + y}; }
};

T4_Program program(const std::string& name, std::uint8_t seed) {
    T4_Program p;
    p.SetData(test::counting(T4_Program::kBlockSize, seed));
    p.SetName(name);
    return p;
}

void fill(long long cat, int count) {
    for (int i = 0; i < count; ++i) {
        Bytes b = program("In " + std::to_string(cat), static_cast<std::uint8_t>(i)).GetData();
        lib().AddItem(b, cat);
    }
}

class CategoryTilesTest : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        grid.events.ChangeCategory = [this] { tiles.DISPLAY_CATS(); };
    }
    void copy(const std::vector<std::string>& names) {
        std::vector<T4_Program> records;
        for (std::size_t i = 0; i < names.size(); ++i) records.push_back(program(names[i], std::uint8_t(40 + i)));
        lib().COPY_COUNT = 0;
        lib().copy_Add_Programs(records, true);
    }
    // Types text into the open field and ends the edit with Return.
    void rename(long long cat, const std::string& typed) {
        tiles.CatToChange = cat;
        tiles.CatText_Show();
        view.text = typed;
        tiles.CatText_KeyDown("\r");
    }

    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid{list};
    RecordingTilesView view;
    ProgramCategoryTiles tiles{grid, view};
};

TEST_F(CategoryTilesTest, EachTileAnswersItsNameCountAndWhetherItIsCurrent) {
    fill(1, 1);
    fill(2, 12);
    EXPECT_EQ(tiles.getNumOfItems(0), "-");
    EXPECT_EQ(tiles.getNumOfItems(1), "(1)");
    EXPECT_EQ(tiles.getNumOfItems(2), "(12)");
    EXPECT_EQ(tiles.GetCaption(2), "Organs");
    EXPECT_EQ(tiles.getBackColor(), 0x282828u);
    for (int outside : {-1, 24, 31}) {
        EXPECT_EQ(tiles.GetCaption(outside), "");
        EXPECT_EQ(tiles.getNumOfItems(outside), "");
    }

    view.refreshed.clear();
    tiles.MouseDown_Name(5);
    EXPECT_EQ(tiles.getCurCat(), 5);
    EXPECT_EQ(view.current, "Bright Lead");
    std::vector<int> all(24);
    for (int n = 0; n < 24; ++n) all[std::size_t(n)] = n;
    EXPECT_EQ(view.refreshed, all);
}

TEST_F(CategoryTilesTest, ClicksFollowTheZoneTheGridsInputAndTheRenameField) {
    enum Field { Hidden, SameTile, OtherTile };
    struct Case {
        bool name;
        bool input;
        Field field;
        long long current, moveTo;
        bool open;           // the field afterwards
        std::string label7;  // tile 7's name afterwards
    };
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
        test::resetIntakeState();
        lib().Current_Cat = 3;
        grid.Cur_MoveTo = 1;
        grid.Enabled = true;
        view.visible = false;
        if (c.field != Hidden) {
            tiles.CatToChange = c.field == SameTile ? 7 : 9;
            tiles.CatText_Show();
            view.text = "Typed";
        }
        grid.Enabled = c.input;
        // A tile raises a name click, then a number click; a number-area click only the second.
        if (c.name) tiles.MouseDown_Name(7);
        tiles.MouseDown_NUM(7);
        EXPECT_EQ(lib().Current_Cat, c.current);
        EXPECT_EQ(grid.Cur_MoveTo, c.moveTo);
        EXPECT_EQ(view.visible, c.open);
        EXPECT_EQ(lib().Cat_Label[7], c.label7);
        EXPECT_EQ(lib().Cat_Label[9], c.field == OtherTile && c.input ? "Typed" : "Bright Bass");
    }
}

TEST_F(CategoryTilesTest, ThePopUpOffersWhatTheBufferCategoryAndNameAllow) {
    struct Case {
        std::vector<std::string> copied;
        int filled;
        std::string name;  // empty: the built-in one
        int tile;
        std::vector<std::string> texts;
    };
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
        copy(c.copied);
        fill(c.tile, c.filled);
        if (!c.name.empty()) lib().Cat_Label[std::size_t(c.tile)] = c.name;
        dialogs.answerMenu(-1);
        tiles.PopUp_Name(c.tile, 30, 8);
        ASSERT_EQ(dialogs.asked().back().kind, "menu");
        EXPECT_EQ(dialogs.asked().back().options, c.texts);
        EXPECT_EQ(dialogs.asked().back().text, "530," + std::to_string(108 + 24 * c.tile));
    }
}

TEST_F(CategoryTilesTest, PastingOneProgramTakesTheGridAlongAndSeveralLeaveItWhereItIs) {
    lib().Current_Cat = 2;
    copy({"Solo"});
    dialogs.answerMenu(1);
    tiles.PopUp_Name(9, 0, 0);
    ASSERT_EQ(lib().getCatSize(9), 1);
    EXPECT_EQ(lib().getItem(0, 9)[117], 9);
    EXPECT_EQ(lib().Current_Cat, 9);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(view.current, "Bright Bass");

    copy({"A", "B", "C"});
    std::vector<Bytes> buffer;
    for (const auto& r : lib().COPY) buffer.push_back(*r.Data);
    for (int round = 1; round <= 2; ++round) {
        dialogs.answerMenu(1);
        tiles.PopUp_Name(4, 0, 0);
        EXPECT_EQ(lib().getCatSize(4), 3 * round);
    }
    EXPECT_EQ(lib().Current_Cat, 9);
    EXPECT_EQ(trimText(lib().get_Name(4, 5)), "C");
    EXPECT_EQ(lib().getItem(5, 4)[117], 4);
    // The buffer keeps its records byte for byte: the library stamped copies.
    ASSERT_EQ(lib().COPY_COUNT, 3);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(*lib().COPY[k].Data, buffer[k]);
}

TEST_F(CategoryTilesTest, ClearRenameAndResetActAndEmptyEntriesDoNothing) {
    fill(6, 3);
    lib().Cat_Label[6] = "Mine";
    const auto before = lib().Cat_Label;
    for (int nothing : {0, 3, 4, 5, 8, -1}) {
        dialogs.answerMenu(nothing);
        tiles.PopUp_Name(6, 0, 0);
    }
    dialogs.answerMenu(1);  // paste offered by position only: the buffer is empty
    tiles.PopUp_Name(6, 0, 0);
    EXPECT_EQ(lib().getCatSize(6), 3);
    EXPECT_EQ(lib().Cat_Label, before);
    EXPECT_FALSE(view.visible);

    const std::size_t asked = dialogs.asked().size();
    dialogs.answerMenu(2);
    tiles.PopUp_Name(6, 0, 0);
    EXPECT_EQ(lib().getCatSize(6), 0);
    EXPECT_EQ(dialogs.asked().size(), asked + 1) << "no question";

    dialogs.answerMenu(6);
    tiles.PopUp_Name(6, 0, 0);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.fieldTile, 6);
    EXPECT_EQ(view.text, "Mine");
    EXPECT_EQ(tiles.CatToChange, 6);
    tiles.CatText_Hide();

    dialogs.answerMenu(7);
    tiles.PopUp_Name(6, 0, 0);
    EXPECT_EQ(lib().Cat_Label[6], "Res Lead");

    // Tile 0: no field, but the reset still works.
    lib().Cat_Label[0] = "Nothing";
    dialogs.answerMenu(6);
    tiles.PopUp_Name(0, 0, 0);
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(tiles.CatToChange, 0);
    dialogs.answerMenu(7);
    tiles.PopUp_Name(0, 0, 0);
    EXPECT_EQ(lib().Cat_Label[0], "- Not Assigned -");
}

TEST_F(CategoryTilesTest, ARenameKeepsTwoToTwentyBytesAndNeverACategoryHeader) {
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
    tiles.DISPLAY_BANK = [&] { ++banks; };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        lib().Cat_Label[3] = "Strings";
        banks = 0;
        view.refreshed.clear();
        rename(3, r.typed);
        EXPECT_FALSE(view.visible);
        EXPECT_EQ(lib().Cat_Label[3], r.stored);
        const bool stored = r.stored != "Strings";
        EXPECT_EQ(banks, stored ? 1 : 0);
        if (stored) {
            EXPECT_EQ(view.refreshed.front(), 3) << "the tile first, then every tile";
            EXPECT_EQ(view.refreshed.size(), 25u);
        }
    }
    // Every way of ending the edit stores the text: Enter, the pointer into the notice label, and the window's own
    // call.
    const std::vector<std::function<void()>> endings{
        [&] { tiles.CatText_KeyDown("\x03"); }, [&] { tiles.NotifyT_MouseEnter(); }, [&] { tiles.CatText_Hide(); }};
    for (std::size_t i = 0; i < endings.size(); ++i) {
        tiles.CatToChange = 8;
        tiles.CatText_Show();
        view.text = "End " + std::to_string(i);
        EXPECT_FALSE(tiles.CatText_KeyDown("x")) << "other keys go on to the field";
        EXPECT_TRUE(view.visible);
        endings[i]();
        EXPECT_FALSE(view.visible);
        EXPECT_EQ(lib().Cat_Label[8], "End " + std::to_string(i));
    }
    EXPECT_EQ(tiles.CatToChange, 8);

    // The name goes with the library's file.
    Library_pClass reloaded;
    const Bytes file = lib().file_Collect();
    ASSERT_TRUE(reloaded.file_Load(std::string(file.begin(), file.end())));
    EXPECT_EQ(reloaded.Cat_Label[8], "End 2");
}

TEST_F(CategoryTilesTest, TheNoticeLabelNamesTheTileUnderADrag) {
    EXPECT_EQ(view.notice, "-");
    tiles.Notify(2, "Drag to ");
    EXPECT_EQ(view.notice, "Drag to Organs");
    tiles.Notify(2, "");
    EXPECT_EQ(view.notice, "Organs");
    tiles.Notify(40, "Drag to ");
    EXPECT_EQ(view.notice, "Organs");
}

}  // namespace
}  // namespace vx
