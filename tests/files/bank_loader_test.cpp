// The bank loader's model: which banks are chosen, which buttons are pressed
// and shown, where SEND sits, and what the contents list holds for a
// collection bank; the single instance and its keys and menu handlers.
#include "files/bank_collection.h"

#include <gtest/gtest.h>

#include "base/menu_handlers.h"
#include "librarian/module_list.h"
#include "performance/key_play_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "transfer/bank_objects.h"

namespace vx {
namespace {

// Fixture whose helpers turn a row of buttons into a string of pressed indexes and build program
// records for bank slots.
class BankLoaderModel : public test::IntakeFixture {
protected:
    // Presses of each source and destination button, "-" for none.
    static std::string pressed(const std::vector<BankButton>& buttons) {
        // Appends the index of each pressed button: buttons 0 and 2 pressed give "02".
        std::string s;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].pressed) s += std::to_string(i);
        // None pressed gives "-", so an expectation never has to compare against an empty string.
        return s.empty() ? "-" : s;
    }
    static T4_Program program(const std::string& name, int category, std::size_t size = 400) {
        // The block is filled by test::counting with the category as its second argument; the size
        // decides whether it is a whole record.
        auto r = test::withBlock<T4_Program>(test::counting(size, static_cast<std::uint8_t>(category)));
        // Only a whole 400-byte record gets a name and category; a shorter block stays raw, which
        // the content list shows as an empty slot.
        if (size == 400) {
            r.SetName(name);
            r.SetCat(category);
        }
        return r;
    }
};

// A step of a choice sequence and the state after it.
struct ChoiceStep {
    char op;  // 's' source, 'd' destination, 'r' reset
    // Button index passed to the action; ignored for a reset.
    int index;
    // Expected source_Bank and destin_Bank after the step, -1 meaning none chosen.
    long long source, destination;
    const char* sources;       // pressed source buttons
    const char* destinations;  // pressed destination buttons
    // Expected visibility and top of the SEND button.
    bool sendShown;
    int sendTop;
    bool contentShown;  // else the summary list's visibility is expected
    // Expected visibility of the summary list.
    bool summaryShown;
};

// Applies one step to the loader; any other op does nothing.
void run(BankLoader& l, const ChoiceStep& s) {
    if (s.op == 's') l.button_Source(s.index);
    if (s.op == 'd') l.button_Destination(s.index);
    if (s.op == 'r') l.reset_ALL();
}

TEST_F(BankLoaderModel, ChoicesPressReleaseAndPlaceSendAsTheSequenceGoes) {
    // Each case is a fresh loader and a sequence of steps. SEND's expected top follows 60 + 30 ×
    // destination (3 gives 150, 1 gives 90, 0 gives 60), the same spacing as the source buttons,
    // and it keeps that top when a later step releases the destination or resets.
    const struct {
        const char* name;
        CollectionKind kind;
        std::vector<ChoiceStep> steps;
    } cases[] = {
        {"source, then the same source again drops the destination",
         CollectionKind::Program,
         {{'s', 1, 1, -1, "1", "-", false, 60, true, false},
          {'d', 3, 1, 3, "1", "3", true, 150, true, false},
          {'s', 1, 1, -1, "1", "-", true, 150, true, false}}},
        {"a destination before any source",
         CollectionKind::Program,
         {{'d', 1, -1, 1, "-", "1", true, 90, false, true}}},
        {"destination 2 then 0 moves SEND up and releases 2",
         CollectionKind::Program,
         {{'s', 0, 0, -1, "0", "-", false, 60, true, false},
          {'d', 2, 0, 2, "0", "2", true, 120, true, false},
          {'d', 0, 0, 0, "0", "0", true, 60, true, false}}},
        {"another source releases the first",
         CollectionKind::Program,
         {{'s', 0, 0, -1, "0", "-", false, 60, true, false}, {'s', 3, 3, -1, "3", "-", false, 60, true, false}}},
        {"reset keeps SEND where it was",
         CollectionKind::Program,
         {{'s', 2, 2, -1, "2", "-", false, 60, true, false},
          {'d', 1, 2, 1, "2", "1", true, 90, true, false},
          {'r', 0, -1, -1, "-", "-", true, 90, false, false}}},
        {"indexes without a button change nothing",
         CollectionKind::Program,
         {{'s', 4, -1, -1, "-", "-", false, 60, false, true}, {'d', -1, -1, -1, "-", "-", false, 60, false, true}}},
        {"combo: the single pair",
         CollectionKind::Combo,
         {{'s', 0, 0, -1, "0", "-", false, 60, true, false},
          {'d', 0, 0, 0, "0", "0", true, 60, true, false},
          {'s', 0, 0, -1, "0", "-", true, 60, true, false},
          {'d', 1, 0, -1, "0", "-", true, 60, true, false}}},
    };
    for (const auto& c : cases) {
        // Clears banks and loaders left by the previous case before the next one starts.
        resetAll();
        auto l = loaderInstance(c.kind);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto& s = c.steps[i];
            run(*l, s);
            // Names the case and step in each failure message.
            const std::string at = std::string(c.name) + ", step " + std::to_string(i);
            EXPECT_EQ(l->source_Bank, s.source) << at;
            EXPECT_EQ(l->destin_Bank, s.destination) << at;
            EXPECT_EQ(pressed(l->PushL), s.sources) << at;
            EXPECT_EQ(pressed(l->PushA), s.destinations) << at;
            EXPECT_EQ(l->PushSend.visible, s.sendShown) << at;
            EXPECT_EQ(l->PushSend.top, s.sendTop) << at;
            EXPECT_EQ(l->LDbank.visible, s.contentShown) << at;
            EXPECT_EQ(l->ContList.visible, s.summaryShown) << at;
            // The content list holds 128 rows exactly when shown, and none otherwise.
            EXPECT_EQ(l->LDbank.rows.size(), s.contentShown ? 128u : 0u) << at;
        }
    }
}

TEST_F(BankLoaderModel, StartsWithNothingChosenAndTheSummaryListShown) {
    for (auto kind : {CollectionKind::Program, CollectionKind::Combo}) {
        auto l = loaderInstance(kind);
        // Program loaders have four banks, one row of buttons each; the combo loader has one.
        const std::size_t n = kind == CollectionKind::Program ? 4 : 1;
        EXPECT_EQ(l->source_Bank, -1);
        EXPECT_EQ(l->destin_Bank, -1);
        EXPECT_EQ(l->StatC, "-");
        ASSERT_EQ(l->PushL.size(), n);
        ASSERT_EQ(l->PushA.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            // Program captions end in a space after the bank letter; the combo caption is fixed.
            const std::string caption = kind == CollectionKind::Program ? std::string("Bank ") + char('A' + i) + " "
                                                                        : "COMBO BANK";
            EXPECT_EQ(l->PushL[i].caption, caption);
            EXPECT_EQ(l->PushA[i].caption, caption);
            EXPECT_TRUE(l->PushL[i].visible && l->PushA[i].visible && l->NoP[i].visible);
            EXPECT_FALSE(l->PushL[i].pressed || l->PushA[i].pressed);
            EXPECT_EQ(l->NoP[i].text, "0");
            // Source buttons are stacked 30 apart starting at 60.
            EXPECT_EQ(l->PushL[i].top, 60 + 30 * static_cast<int>(i));
        }
        EXPECT_FALSE(l->LDbank.visible);
        EXPECT_FALSE(l->PushSend.visible);
        EXPECT_EQ(l->PushSend.caption, "SEND");
        EXPECT_TRUE(l->ContList.visible);
        EXPECT_TRUE(l->ContList.rows.empty());
        EXPECT_TRUE(l->PushAll);
    }
}

TEST_F(BankLoaderModel, ResetHidesSourcesAndCountsButKeepsDestinationsCaptionsAndStatus) {
    auto l = loaderInstance(CollectionKind::Program);
    // Status, a count and a summary row are set before the presses, to show which of them reset
    // keeps and which it clears.
    l->StatC = "file.syx";
    l->NoP[1].text = "128";
    l->ContList.rows = {{"", "", ""}};
    l->button_Destination(2);
    l->button_Source(1);
    l->reset_ALL();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(l->PushL[i].visible);
        EXPECT_FALSE(l->NoP[i].visible);
        EXPECT_TRUE(l->PushA[i].visible);
        EXPECT_FALSE(l->PushL[i].pressed || l->PushA[i].pressed);
    }
    EXPECT_EQ(l->NoP[1].text, "128");
    EXPECT_EQ(l->StatC, "file.syx");
    // Reset empties both lists, though only the count and status text survive.
    EXPECT_TRUE(l->LDbank.rows.empty());
    EXPECT_TRUE(l->ContList.rows.empty());
    EXPECT_FALSE(l->LDbank.visible);
    EXPECT_EQ(l->PushL[0].caption, "Bank A ");
}

TEST_F(BankLoaderModel, ContentListsEveryWholeRecordAndShowsTheRestAsEmptySlots) {
    auto bank = std::make_shared<BankpClass>(1);
    // Slot 0 has a labelled category, slot 5 a category above 31, slot 7 a block one byte short of
    // a whole record, and slot 9 a name with control and high bytes.
    bank->PRG[0] = program("Strings", 3);
    bank->PRG[5] = program("Odd category", 200);
    bank->PRG[7] = program("", 0, 399);
    std::string control("A\x01\x7F\xE9z");
    bank->PRG[9] = program(control, 31);
    // The loader reads the bank shown for a source from LoaderBanks::programs.
    LoaderBanks::programs[1] = bank;

    auto l = loaderInstance(CollectionKind::Program);
    l->button_Source(1);
    ASSERT_EQ(l->LDbank.rows.size(), 128u);
    EXPECT_EQ(l->LDbank.widths, (std::vector<int>{80, 160, 140}));
    // An empty slot has blank number and name columns and the word indented by ten spaces in the
    // third.
    const CollectionList::Row empty{"", "", "          empty"};
    for (std::size_t r = 0; r < 128; ++r) {
        const auto& row = l->LDbank.rows[r];
        if (r == 0)
            EXPECT_EQ(row, (CollectionList::Row{"B: 001", "Strings         ", Module_List::P_LIB.Cat_Label[3]}));
        else if (r == 5)
            EXPECT_EQ(row, (CollectionList::Row{"B: 006", "Odd category    ", ""})) << "no label above 31";
        else if (r == 9)
            EXPECT_EQ(
                row, (CollectionList::Row{"B: 010", control + std::string(11, ' '), Module_List::P_LIB.Cat_Label[31]}));
        else
            EXPECT_EQ(row, empty) << "row " << r;
    }

    // A bank index outside A-D labels by the number alone.
    auto odd = std::make_shared<BankpClass>(7);
    // The bank carries its own number 7 though it sits at index 2, and the row label follows that
    // number: slot 4 shows "5" with no letter.
    odd->PRG[4] = program("Seven", 1);
    LoaderBanks::programs[2] = odd;
    l->button_Source(2);
    EXPECT_EQ(l->LDbank.rows[4][0], "5");
}

TEST_F(BankLoaderModel, ASourceThatWasNeverReadListsEmptySlots) {
    for (auto kind : {CollectionKind::Program, CollectionKind::Combo}) {
        auto l = loaderInstance(kind);
        // With no bank stored at index 0 after the fixture's reset, the list still shows 128 rows,
        // all empty.
        l->button_Source(0);
        ASSERT_EQ(l->LDbank.rows.size(), 128u);
        for (const auto& row : l->LDbank.rows) EXPECT_EQ(row, (CollectionList::Row{"", "", "          empty"}));
        EXPECT_TRUE(l->LDbank.visible);
        EXPECT_FALSE(l->ContList.visible);
    }
}

TEST_F(BankLoaderModel, ComboContentIsTheOneComboBankWhateverTheNumber) {
    auto bank = std::make_shared<BankcClass>();
    // 1024-byte blocks are whole combos; the 400-byte block at slot 64 is not.
    bank->PRG[0] = test::withBlock<T4_Combo>(test::counting(1024));
    bank->PRG[0].SetName("Pad combo");
    bank->PRG[127] = test::withBlock<T4_Combo>(test::counting(1024, 9));
    bank->PRG[127].SetName("Last");
    bank->PRG[64] = test::withBlock<T4_Combo>(test::counting(400));
    LoaderBanks::combo = bank;

    auto l = loaderInstance(CollectionKind::Combo);
    l->display_Content(0);
    const auto zero = l->LDbank.rows;
    // Combo rows carry the one-based slot alone, with no bank letter.
    EXPECT_EQ(zero[0][0], "001");
    EXPECT_EQ(zero[0][1], "Pad combo       ");
    EXPECT_EQ(zero[127][0], "128");
    EXPECT_EQ(zero[64], (CollectionList::Row{"", "", "          empty"})) << "a program-sized block is no combo";
    // The number passed is ignored for combos: index 3 gives the same rows as index 0.
    l->display_Content(3);
    EXPECT_EQ(l->LDbank.rows, zero);
}

TEST_F(BankLoaderModel, BankNamesForCaptionsAndSummaryRows) {
    const struct {
        long long bank;
        const char* caption;
    } captions[] = {{-1, ""}, {0, "Bank A "}, {1, "Bank B "}, {2, "Bank C "}, {3, "Bank D "}, {4, ""}};
    // Only 0 to 3 have a caption; -1 and 4 give an empty string.
    for (const auto& c : captions) EXPECT_EQ(BankLoader::get_BankDest_Format(c.bank), c.caption) << c.bank;
    const char* shortNames[] = {"BANK A", "BANK B", "BANK C", "BANK D"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(BankLoader::BankNameShort(i), shortNames[i]);
}

TEST_F(BankLoaderModel, OneInstanceUntilItClosesAndTheCollectionOutlivesIt) {
    // Repeated calls return the same instance while it is open, and opening announces "show" under
    // the loader's topic.
    auto first = Pst_pLoader::Pst_pLoader();
    EXPECT_EQ(Pst_pLoader::Pst_pLoader(), first);
    EXPECT_NE(Pst_cLoader::Pst_cLoader(), nullptr);
    EXPECT_EQ(noticesOf(BankLoader::kTopic).front().text, "show");

    auto bank = std::make_shared<BankpClass>(0);
    LoaderBanks::programs[0] = bank;
    first->button_Source(0);
    first->button_Destination(1);
    // Closing marks the loader closed and announces "closed"; the next call then builds a new
    // instance with nothing chosen.
    first->Close();
    EXPECT_FALSE(first->Open);
    EXPECT_EQ(noticesOf(BankLoader::kTopic).back().text, "closed");

    auto fresh = Pst_pLoader::Pst_pLoader();
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->source_Bank, -1);
    EXPECT_EQ(fresh->destin_Bank, -1);
    // The stored program bank is kept in LoaderBanks and is not dropped when the loader closes.
    EXPECT_EQ(LoaderBanks::programs[0], bank);
    EXPECT_EQ(existingLoader(CollectionKind::Combo), Pst_cLoader::Pst_cLoader()) << "the combo loader stays open";
}

TEST_F(BankLoaderModel, KeysHomePlaysNothingEscapeClosesOthersGoToTheNotePlayer) {
    std::vector<std::string> played;
    bool answer = true;
    // Records each key passed to the note player and answers with the current value of answer.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return answer;
    };
    auto l = Pst_pLoader::Pst_pLoader();
    // This key is handled without reaching the note player and returns false.
    EXPECT_FALSE(l->Event_KeyDown("\x01"));
    EXPECT_TRUE(l->Event_KeyDown("z"));
    answer = false;
    // For other keys Event_KeyDown returns the note player's answer, here false.
    EXPECT_FALSE(l->Event_KeyDown("q"));
    EXPECT_EQ(played, (std::vector<std::string>{"z", "q"}));
    EXPECT_TRUE(l->Open);
    // Escape returns false, closes the loader and plays nothing.
    EXPECT_FALSE(l->Event_KeyDown("\x1b"));
    EXPECT_FALSE(l->Open);
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(BankLoaderModel, MenuHandlersAreRegisteredAndFileQuitClosesOnlyTheLoader) {
    for (auto kind : {CollectionKind::Program, CollectionKind::Combo}) {
        auto l = loaderInstance(kind);
        // All five handlers are registered for both loader kinds.
        for (const char* name :
             {"FileQuit", "FileLoadAllCollectionData", "FileLoadProgramBank", "FileLoadSysexFile", "FileLoadAllData"})
            EXPECT_TRUE(MenuHandlers::HasWindowHandler(l.get(), name)) << name;
        // Dispatching this handler reports false for either kind.
        EXPECT_FALSE(MenuHandlers::Dispatch("FileLoadAllCollectionData", l.get()));
    }
    auto p = Pst_pLoader::Pst_pLoader();
    auto c = Pst_cLoader::Pst_cLoader();
    // FileQuit closes only the loader it was dispatched to; the combo loader stays open.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", p.get()));
    EXPECT_FALSE(p->Open);
    EXPECT_TRUE(c->Open);
    // Closing removes the loader's handlers.
    EXPECT_FALSE(MenuHandlers::HasWindowHandler(p.get(), "FileQuit"));
}

}  // namespace
}  // namespace vx
