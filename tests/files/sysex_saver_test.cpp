// The SysEx savers' model: the bank toggles and the contents list, the block
// of dumps of the chosen banks, and the save flow to a chosen file, which a
// bank loader reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "base/atomic_file.h"
#include "base/menu_handlers.h"
#include "files/bank_collection.h"
#include "files/vuv_filel_module.h"
#include "librarian/librarian_file_items.h"
#include "librarian/module_list.h"
#include "params/edit_state.h"
#include "performance/key_play_module.h"
#include "records/module_gensupport.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/temp_folder.h"
#include "sysex/vuv_zip.h"
#include "transfer/bank_objects.h"

namespace vx {
namespace {

// Exercises the SysEx saver for program and combo banks through its model: toggling banks, the
// contents list that shows the bank just chosen, the byte block built from the chosen banks, and
// the save flow through a queued file dialog. The fixture gives every bank slot distinct,
// full-size data before each test, so any dump can be checked against the record it came from. The
// saved file is read back through the bank loader, and a failing sync checks that a failed write
// leaves the earlier file as it was. readFile yields an empty buffer when the file cannot be read,
// so a missing file compares as empty instead of stopping the test.
Bytes readFile(const std::filesystem::path& path) {
    auto b = readWholeFile(path);
    return b ? *b : Bytes{};
}

// SetUp refills the banks after the base fixture's own setup, so each test starts with whole
// records in every slot.
class SaverModel : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        fillBanks();
    }
    // Seeds differ per slot (b * 31 + n for programs, n for combos; the largest, bank 3 slot 127,
    // is 220 and fits a byte), so a dump taken from the wrong bank or slot shows different bytes,
    // and names such as P2-77 tie a listed row to its slot.
    static void fillBanks() {
        // Every slot of the editor's banks a whole, distinct record.
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n) {
                auto* r = Declaration_Module::bankProgram(b, n);
                r->SetData(test::counting(400, static_cast<std::uint8_t>(b * 31 + n)));
                r->SetName("P" + std::to_string(b) + "-" + std::to_string(n));
            }
        for (int n = 0; n < 128; ++n) {
            auto* r = Declaration_Module::bankCombo(n);
            r->SetData(test::counting(1024, static_cast<std::uint8_t>(n)));
            r->SetName("C" + std::to_string(n));
        }
    }
    // Writes each chosen bank as one digit, in the order chosenBanks returns them, so banks 0 and
    // 3 give "03"; "-" marks an empty choice so that it reads clearly in a failure message.
    static std::string pressed(const SysexSaver& s) {
        std::string out;
        for (int i : s.chosenBanks()) out += std::to_string(i);
        return out.empty() ? "-" : out;
    }
};

TEST_F(SaverModel, ShowMeStartsWithEveryToggleUpAndBothListsHidden) {
    for (auto kind : {CollectionKind::Program, CollectionKind::Combo}) {
        auto s = saverInstance(kind);
        // A click before ShowMe checks that ShowMe clears toggle state left from earlier, not only
        // the initial state.
        s->button_Source(0);
        s->ShowMe();
        // Programs have four banks, A to D, and combos have one, so the toggle and count arrays
        // differ in length.
        const std::size_t n = kind == CollectionKind::Program ? 4 : 1;
        ASSERT_EQ(s->PushL.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(s->PushL[i].visible);
            EXPECT_FALSE(s->PushL[i].pressed);
            EXPECT_FALSE(s->NoP[i].visible);
            EXPECT_EQ(s->NoP[i].text, "0");
            // Toggles are stacked 19 apart from 39, so the third one (i = 2) sits at 77.
            EXPECT_EQ(s->PushL[i].top, 39 + 19 * static_cast<int>(i));
            EXPECT_EQ(s->PushL[i].caption,
                      kind == CollectionKind::Program ? std::string("BANK ") + char('A' + i) : "COMBO BANK");
        }
        EXPECT_FALSE(s->LDbank.visible || s->ContList.visible);
        EXPECT_TRUE(s->LDbank.rows.empty() && s->ContList.rows.empty());
        EXPECT_EQ(s->source_Bank, -1);
        EXPECT_EQ(s->destin_Bank, -1);
        EXPECT_EQ(s->StatC, "-");
        // Showing the window posts "front" as the last notice on the saver's topic.
        EXPECT_EQ(noticesOf(SysexSaver::kTopic).back().text, "front");
    }
}

// Each step names the toggle clicked, the digits pressed afterwards and the bank the list should
// show. The list shows the bank whose click turned it on, and it hides and empties whenever a
// click turns a toggle off, even while others stay pressed. Indices without a toggle (4 and -1,
// and 1 for combos) change nothing.
TEST_F(SaverModel, EachClickFlipsOneToggleAndListsTheBankOnlyWhenItChoseIt) {
    struct Step {
        int bank;
        const char* pressedAfter;
        int listed;  // bank listed, -1 for a hidden, empty list
    };
    const struct {
        const char* name;
        CollectionKind kind;
        std::vector<Step> steps;
    } cases[] = {
        {"B once, then again", CollectionKind::Program, {{1, "1", 1}, {1, "-", -1}}},
        {"A, then C, then C again", CollectionKind::Program, {{0, "0", 0}, {2, "02", 2}, {2, "0", -1}}},
        {"all four, one dropped", CollectionKind::Program, {{3, "3", 3}, {0, "03", 0}, {1, "013", 1}, {3, "01", -1}}},
        {"an index without a toggle", CollectionKind::Program, {{4, "-", -1}, {-1, "-", -1}}},
        {"combo", CollectionKind::Combo, {{0, "0", 0}, {1, "0", 0}, {0, "-", -1}}},
    };
    for (const auto& c : cases) {
        // Each case starts from reset state and refilled banks, so toggles and lists from the
        // previous case don't carry over.
        resetAll();
        fillBanks();
        auto s = saverInstance(c.kind);
        for (const auto& step : c.steps) {
            s->button_Source(step.bank);
            const std::string at = std::string(c.name) + ", bank " + std::to_string(step.bank);
            // Pressed banks come back in ascending order whatever the click order: clicking 3 and
            // then 0 gives "03".
            EXPECT_EQ(pressed(*s), step.pressedAfter) << at;
            EXPECT_FALSE(s->ContList.visible) << at;
            // Toggling never shows the second list or sets a source bank; only the bank list
            // reacts.
            EXPECT_EQ(s->source_Bank, -1) << at;
            if (step.listed < 0) {
                EXPECT_FALSE(s->LDbank.visible) << at;
                EXPECT_TRUE(s->LDbank.rows.empty()) << at;
                continue;
            }
            ASSERT_EQ(s->LDbank.rows.size(), 128u) << at;
            EXPECT_TRUE(s->LDbank.visible) << at;
            // The columns take the widths 80, 160 and 140 once the list holds a bank's rows.
            EXPECT_EQ(s->LDbank.widths, (std::vector<int>{80, 160, 140})) << at;
            // Rows 0, 57 and 127 sample the first, a middle and the last slot. Program rows are
            // checked for label, name and category, and combo rows for label and name only.
            for (int n : {0, 57, 127}) {
                const auto& row = s->LDbank.rows[static_cast<std::size_t>(n)];
                if (c.kind == CollectionKind::Program) {
                    const auto* r = Declaration_Module::bankProgram(step.listed, n);
                    EXPECT_EQ(row, (CollectionList::Row{Module_GenSupport::FormatPrg(step.listed, n), r->Name(),
                                                        r->Category()}))
                        << at;
                } else {
                    EXPECT_EQ(row[0], Module_GenSupport::FormatCmb(n)) << at;
                    EXPECT_EQ(row[1], Declaration_Module::bankCombo(n)->Name()) << at;
                }
            }
        }
    }
    // The exact texts of one listing: bank B's labels and names with their blanks.
    auto s = saverInstance(CollectionKind::Program);
    s->ShowMe();
    s->button_Source(1);
    // A program label is the bank letter and the 1-based slot, so slot 0 of bank B is "B: 001" and
    // slot 127 is "B: 128".
    EXPECT_EQ(s->LDbank.rows[0][0], "B: 001");
    EXPECT_EQ(s->LDbank.rows[127][0], "B: 128");
    // Names are padded to 16 characters: "P1-4" plus twelve blanks.
    EXPECT_EQ(s->LDbank.rows[4][1], "P1-4            ");
    auto c = saverInstance(CollectionKind::Combo);
    c->button_Source(0);
    // Combo labels carry no bank letter.
    EXPECT_EQ(c->LDbank.rows[0][0], "001");
    EXPECT_EQ(c->LDbank.rows[127][0], "128");
}

TEST_F(SaverModel, TheBlockJoinsEveryDumpOfTheChosenBanksInRowOrder) {
    auto p = saverInstance(CollectionKind::Program);
    EXPECT_EQ(p->Block(), Bytes{}) << "no bank chosen";

    const struct {
        std::vector<int> clicks;
        std::vector<int> banks;
    } cases[] = {{{3}, {3}}, {{2, 0}, {0, 2}}, {{3, 1, 0, 2}, {0, 1, 2, 3}}};
    for (const auto& c : cases) {
        // ShowMe clears the previous case's toggles, so only this case's clicks count.
        p->ShowMe();
        for (int b : c.clicks) p->button_Source(b);
        const auto block = p->Block();
        ASSERT_TRUE(block);
        // Each program dump is 446 bytes, so two banks give 2 * 128 * 446 = 114176 bytes. Banks
        // are joined in ascending order, so clicks 2 and then 0 put bank 0 first.
        ASSERT_EQ(block->size(), c.banks.size() * 128 * 446);
        for (std::size_t k = 0; k < c.banks.size(); ++k)
            for (int n = 0; n < 128; ++n) {
                const auto at = block->begin() + static_cast<std::ptrdiff_t>((k * 128 + n) * 446);
                const Bytes dump(at, at + 446);
                // Each dump is header bytes F0 01 26 02, then the bank and the slot, the packed
                // record in bytes 6 to 444, and F7 last.
                EXPECT_EQ(Bytes(dump.begin(), dump.begin() + 4), (Bytes{0xF0, 0x01, 0x26, 0x02}));
                EXPECT_EQ(dump[4], c.banks[k]);
                EXPECT_EQ(dump[5], n);
                EXPECT_EQ(dump[445], 0xF7);
                // The packing carries bytes 0-383 whole.
                const Bytes back = VUV_Zip::UnPackData(Bytes(dump.begin() + 6, dump.begin() + 445));
                const Bytes own = Declaration_Module::bankProgram(c.banks[k], n)->GetData();
                // Only bytes 0 to 383 of each 400-byte record are compared.
                EXPECT_EQ(Bytes(back.begin(), back.begin() + 384), Bytes(own.begin(), own.begin() + 384));
            }
    }

    auto c = saverInstance(CollectionKind::Combo);
    c->button_Source(0);
    const auto combos = c->Block();
    ASSERT_TRUE(combos);
    // A combo dump is 1177 bytes, so the single bank gives 128 * 1177 = 150656.
    ASSERT_EQ(combos->size(), 150656u);
    for (int n = 0; n < 128; ++n) {
        const auto at = combos->begin() + n * 1177;
        EXPECT_EQ(at[3], 0x22);
        EXPECT_EQ(at[4], n);
        // Combo dumps carry 0x22 at byte 3 and the slot at byte 4, and they pack the whole
        // 1024-byte record in bytes 5 to 1175.
        EXPECT_EQ(VUV_Zip::UnPackData(Bytes(at + 5, at + 1176)), Declaration_Module::bankCombo(n)->GetData());
    }
}

TEST_F(SaverModel, SavingWritesTheChosenBanksOrRefusesAndKeepsTheWindowWhereTheChoiceWouldBeLost) {
    test::TempFolder folder;
    const auto target = folder / "banks.syx";
    // Each call builds a fresh saver. A file answer is queued only when banks were clicked or an
    // answer was given, so the no-bank case queues nothing for a dialog that must not open.
    auto save = [&](std::vector<int> clicks, std::optional<std::string> answer) {
        dialogs.clear();
        auto s = Pst_pSaver::Pst_pSaver();
        s->ShowMe();
        for (int b : clicks) s->button_Source(b);
        if (answer || !clicks.empty()) dialogs.answerFile(answer);
        s->ButClose_Action();
        return s;
    };

    // With no bank chosen, saving shows a message and closes the window without asking for a file.
    auto none = save({}, std::nullopt);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No Banks selected!"});
    EXPECT_FALSE(none->Open);
    EXPECT_FALSE(std::filesystem::exists(target));

    // A cancelled file dialog leaves the window open with its choice intact.
    auto cancelled = save({0, 2}, std::nullopt);
    EXPECT_TRUE(cancelled->Open);
    EXPECT_EQ(cancelled->chosenBanks(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "save");
    EXPECT_EQ(dialogs.asked()[0].text, "Save As SysEx File");
    // The suggested name holds the letters of the chosen banks, here A and C.
    EXPECT_EQ(dialogs.asked()[0].suggested, "Program Banks AC");
    EXPECT_NE(dialogs.asked()[0].options.at(0).find("*.syx"), std::string::npos);

    const auto t0 = std::chrono::steady_clock::now();
    // The answer has no extension, yet the file lands at banks.syx, so .syx is added. The printed
    // time checks nothing.
    auto saved = save({0, 1, 2, 3}, (folder / "banks").string());
    std::printf(
        "building and writing four banks: %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count()));
    EXPECT_FALSE(saved->Open);
    EXPECT_TRUE(dialogs.messages().empty());
    const Bytes written = readFile(target);
    // Four banks of 128 dumps of 446 bytes each give 4 * 128 * 446 = 228352 bytes, matching the
    // loader module's bank dumps joined in order.
    EXPECT_EQ(written.size(), 228352u);
    std::vector<int> all{0, 1, 2, 3};
    Bytes expected;
    for (int b : all) {
        const Bytes bank = VUV_FileL_Module::Save_Program_Bank(b);
        expected.insert(expected.end(), bank.begin(), bank.end());
    }
    EXPECT_EQ(written, expected);

    // A failing write over the existing file: told, the old file whole, no stray file.
    auto failed = [&] {
        // FailingSync makes the sync fail while it is in scope, and this save targets the existing
        // banks.syx.
        test::FailingSync failing;
        return save({3}, target.string());
    }();
    EXPECT_TRUE(failed->Open);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("Could not save"), std::string::npos);
    EXPECT_EQ(readFile(target), written);
    // The folder still holds only banks.syx, so the failed write leaves no partial or temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SaverModel, ABankWithARecordNotWholeIsRefusedWithTheBankFilesMessage) {
    // One record one byte short in program bank 2, and one in the combo bank, make only those
    // banks incomplete.
    Declaration_Module::bankProgram(2, 77)->SetData(test::counting(399));
    Declaration_Module::bankCombo(5)->SetData(test::counting(1023));
    const struct {
        CollectionKind kind;
        int bank;
        const char* message;
    } cases[] = {{CollectionKind::Program, 2, "Program Bank not complete!"},
                 {CollectionKind::Combo, 0, "Combo Bank not complete!"}};
    for (const auto& c : cases) {
        dialogs.clear();
        auto s = saverInstance(c.kind);
        s->ShowMe();
        s->button_Source(c.bank);
        s->ButClose_Action();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(dialogs.asked().size(), 1u) << "no save dialog";
        // The window stays open, so the refused choice is kept.
        EXPECT_TRUE(s->Open);
    }
}

TEST_F(SaverModel, ASavedFileReadsBackIntoTheLoadersBanks) {
    test::TempFolder folder;
    auto s = Pst_pSaver::Pst_pSaver();
    // Banks are chosen without ShowMe. The loader's open dialog is then given the same path and
    // places each dump by its bank byte, so banks A and C fill while the toggles for B and D stay
    // hidden.
    s->button_Source(0);
    s->button_Source(2);
    dialogs.answerFile((folder / "ac.syx").string());
    s->ButClose_Action();

    dialogs.answerFile((folder / "ac.syx").string());
    ASSERT_TRUE(openCollectionFile(CollectionKind::Program));
    auto l = existingLoader(CollectionKind::Program);
    ASSERT_NE(l, nullptr);
    for (int b : {0, 2}) {
        auto& bank = *LoaderBanks::programs[static_cast<std::size_t>(b)];
        EXPECT_EQ(bank.NumberOfProg, 128);
        for (int n = 0; n < 128; ++n)
            EXPECT_EQ(bank.PRG[static_cast<std::size_t>(n)].Format_Program_ROM(b, n),
                      Declaration_Module::bankProgram(b, n)->Format_Program_ROM(b, n));
    }
    EXPECT_TRUE(l->PushL[0].visible && l->PushL[2].visible);
    EXPECT_FALSE(l->PushL[1].visible || l->PushL[3].visible);
}

TEST_F(SaverModel, KeysMenuHandlersAndTheLibrarianItem) {
    bool answer = true;
    // The key-play hook's answer decides what Event_KeyDown returns for these keys, and both
    // answers are checked.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string&, bool) { return answer; };
    auto s = Pst_pSaver::Pst_pSaver();
    EXPECT_TRUE(s->Event_KeyDown("\x01"));
    EXPECT_TRUE(s->Event_KeyDown("z"));
    answer = false;
    EXPECT_FALSE(s->Event_KeyDown("q"));
    // Each load menu item is handled and returns true, yet Load_All_Data_As returns false and
    // opens no dialog.
    for (const char* name : {"FileLoadSysexFile", "FileLoadProgramBank", "FileLoadAllData"})
        EXPECT_TRUE(MenuHandlers::Dispatch(name, s.get())) << name;
    EXPECT_FALSE(s->Load_All_Data_As());
    EXPECT_TRUE(dialogs.asked().empty());
    // Escape closes the window.
    EXPECT_TRUE(s->Event_KeyDown("\x1b"));
    EXPECT_FALSE(s->Open);

    auto c = Pst_cSaver::Pst_cSaver();
    auto loader = Pst_pLoader::Pst_pLoader();
    // FileQuit closes only the saver it is dispatched to; the program loader stays open.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", c.get()));
    EXPECT_FALSE(c->Open);
    EXPECT_TRUE(loader->Open);

    notices.clear();
    // The librarian item opens a new combo saver instead of reusing the closed one, and the new
    // saver posts "front".
    EXPECT_TRUE(LibrarianFileItems::_File_SaveAllBanksasSysexFile_Action(CollectionKind::Combo));
    auto fresh = existingSaver(CollectionKind::Combo);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, c);
    EXPECT_EQ(noticesOf(SysexSaver::kTopic).back().text, "front");
}

}  // namespace
}  // namespace vx
