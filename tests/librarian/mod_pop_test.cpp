// The numbered actions on one bank entry, the bank commands, the bank names
// and the category and context menus of a bank entry, with the simulated
// instrument, scripted dialogs and files in a temporary folder.
#include "librarian/mod_pop.h"

#include <gtest/gtest.h>

#include <fstream>

#include "files/files_module.h"
#include "librarian/more_fun_module.h"
#include "librarian/new_libw_module.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/recording_renames.h"
#include "support/temp_folder.h"
#include "sysex/zzzzz.h"
#include "transfer/bank_objects.h"
#include "transfer/m_rec.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using test::counting;

// Builds a record of full block size with counting content from seed, then gives it the name.
// Records differ by both name and seed.
template <class Record>
Record named(const std::string& name, std::uint8_t seed) {
    auto r = test::withBlock<Record>(counting(Record::kBlockSize, seed));
    r.SetName(name);
    return r;
}

// The reference for what INITIALIZE leaves in a record. The tests compare only its Data bytes.
template <class Record>
Record initialised() {
    Record r;
    r.INITIALIZE();
    return r;
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty result.
Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates or truncates the file, then writes the bytes unchanged.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What differs between the program and the combo side.
template <class Record>
struct Side;

template <>
struct Side<T4_Program> {
    static constexpr long long kBank = 2;  // not the current bank
    static T4_Program& entry(long long slot) { return DM::T4_PROG[kBank][static_cast<std::size_t>(slot)]; }
    // Matches the current selection set in SetUp: bank 1, slot 3.
    static T4_Program& current() { return DM::T4_PROG[1][3]; }
    static T4_Program& edit() { return DM::T4_PRGE[0]; }
    static Library_pClass& lib() { return Module_List::P_LIB; }
    // The two-argument form acts on the side's fixed bank. The three-argument form lets the table
    // pass any bank.
    static void action(int a, long long slot) { ModPop::ProgramListMenu(a, kBank, slot); }
    static void action(int a, long long bank, long long slot) { ModPop::ProgramListMenu(a, bank, slot); }
    static Bytes editDump(const T4_Program& r) { return ZZZZZ::Format_Doviz_Program_Edit(r); }
    // The length of an edit-buffer dump, then the length of a dump written to a bank slot.
    static constexpr std::size_t kEditLength = 444;
    static constexpr std::size_t kDumpLength = 446;
    static constexpr const char* kFile = "single.t4p";
    static constexpr const char* kKind = "BN";
    // The bank select that must come before the program change when an entry is written.
    static Bytes bankSelect() { return {0xB0, 0x20, static_cast<std::uint8_t>(kBank)}; }
    // Banks run from 0 to 3 and slots from 0 to 127. Each pair lies just outside one of these
    // ranges.
    static constexpr std::pair<long long, long long> kOutside[] = {{4, 0}, {-1, 0}, {0, 128}, {0, -1}};
};

template <>
struct Side<T4_Combo> {
    static constexpr long long kBank = 0;
    static T4_Combo& entry(long long slot) { return DM::T4_COMB[0][static_cast<std::size_t>(slot)]; }
    static T4_Combo& current() { return DM::T4_COMB[0][4]; }
    static T4_Combo& edit() { return DM::T4_CMBE; }
    static Library_cClass& lib() { return Module_List::C_LIB; }
    static void action(int a, long long slot) { ModPop::ComboListMenu(a, slot); }
    // The bank is dropped, so the table's three-argument calls reach the combo menu unchanged.
    static void action(int a, long long, long long slot) { ModPop::ComboListMenu(a, slot); }
    static Bytes editDump(const T4_Combo& r) { return ZZZZZ::Format_Doviz_Combo_Edit(r); }
    static constexpr std::size_t kEditLength = 1176;
    static constexpr std::size_t kDumpLength = 1177;
    static constexpr const char* kFile = "single.t4_c";
    static constexpr const char* kKind = "CN";
    // Combos have one bank, so the bank select always names bank 0.
    static Bytes bankSelect() { return {0xB0, 0x20, 0x00}; }
    // The combo side has one bank: only the slot can be outside.
    static constexpr std::pair<long long, long long> kOutside[] = {{0, 128}, {0, -1}, {0, 1000}};
};

// Every test starts with all 512 programs and 128 combos filled with named records, and with a
// known current selection.
class BankEntryActions : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        MIDI_Module::installIntake();
        Module_List::installCopyTargets();
        // Each program name holds its bank and slot; for example, bank 2, slot 7 gives "Held C-8",
        // which the context-menu test passes back.
        for (long long b = 0; b < 4; ++b)
            for (long long s = 0; s < 128; ++s)
                DM::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)] = named<T4_Program>(
                    "Held " + Module_List::Format_BankProg(b, s), static_cast<std::uint8_t>(b + s));
        // Combo names count slots from one, so slot 7 is "Held 8".
        for (long long s = 0; s < 128; ++s)
            DM::T4_COMB[0][static_cast<std::size_t>(s)] = named<T4_Combo>("Held " + std::to_string(s + 1),
                                                                          static_cast<std::uint8_t>(s));
        // Bank 1 is current, so the program side's bank 2 is not. The edit-current action copies
        // whichever entry this selection names.
        PM::Cur_SBn = 1;
        PM::Cur_SPr = 3;
        PM::Cur_CPr = 4;
        clock.advance(100);
        quiet();
    }
    // The instrument's channel messages are not cleared, so their count is noted here and
    // channelMessages() returns only the ones that follow.
    void quiet() {
        midi.clearSent();
        midi.clearLog();
        instrument->clearReceived();
        channelStart = instrument->channelMessages().size();
    }
    std::vector<Bytes> channelMessages() const {
        const auto& all = instrument->channelMessages();
        return {all.begin() + static_cast<long>(channelStart), all.end()};
    }
    template <class Record>
    void runTable();

    // Saved and loaded files go to a temporary folder owned by the fixture.
    test::TempFolder folder;
    std::size_t channelStart = 0;
};

// The steps run in order, and later ones depend on earlier state: the copy buffer, the saved file,
// and the slot that initialising made current.
template <class Record>
void BankEntryActions::runTable() {
    using S = Side<Record>;
    // Records each rename dialog opened while this object is alive.
    test::RecordingRenames renames;
    const auto path = (folder / S::kFile).string();
    const Record entry5 = S::entry(5);

    // 1: the entry alone into the copy buffer, a copy; a second copy replaces it.
    S::action(ModPop::kCopy, 5);
    // After the second copy, the buffer holds one entry, which is slot 6.
    S::action(ModPop::kCopy, 6);
    ASSERT_EQ(S::lib().entries().size(), 1u);
    EXPECT_EQ(*S::lib().entries()[0].Data, *S::entry(6).Data);
    // The buffer holds its own bytes, not the bank entry's.
    EXPECT_NE(S::lib().entries()[0].Data, S::entry(6).Data);

    // 5: the entry as an edit-buffer dump under its cleaned name.
    S::entry(5).SetName(
        "A/B:\x01"
        "C");
    // The next file dialog is answered with this path.
    dialogs.answerFile(path);
    S::action(ModPop::kSave, 5);
    ASSERT_EQ(dialogs.asked().back().kind, "save");
    EXPECT_EQ(dialogs.asked().back().suggested, "A B  C");
    const Bytes saved = fileBytes(path);
    EXPECT_EQ(saved.size(), S::kEditLength);
    EXPECT_EQ(saved, S::editDump(S::entry(5)));
    // The file starts with 0xF0, the system-exclusive start byte.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 3), (Bytes{0xF0, 0x01, 0x26}));
    // Saving to a file sends nothing to the instrument.
    EXPECT_TRUE(instrument->received().empty());

    // 6 and 15: the file into the edit buffer, shown and sent; the entry stays.
    for (int action : {ModPop::kLoad, ModPop::kLoadAlso}) {
        SCOPED_TRACE(action);
        // Giving the edit buffer different contents makes the load visible.
        S::edit().SetData(counting(Record::kBlockSize, 200));
        quiet();
        dialogs.answerFile(path);
        S::action(action, 5);
        // Simulated time runs on so that any timed sending has reached the instrument before it is
        // checked.
        clock.advance(1000);
        EXPECT_EQ(S::editDump(S::edit()), saved);
        ASSERT_EQ(instrument->received().size(), 1u);
        // Exactly the saved file goes out, byte for byte.
        EXPECT_EQ(instrument->received()[0], saved);
    }
    // A file that holds no single record: one message naming it, nothing changed.
    const auto foreign = folder / "foreign.t4p";
    // 500 counting bytes match neither record's file form.
    writeFile(foreign, counting(500, 1));
    const Bytes editBefore = *S::edit().Data;
    quiet();
    dialogs.answerFile(foreign.string());
    S::action(ModPop::kLoad, 5);
    clock.advance(1000);
    // The message names the file without its folder.
    EXPECT_EQ(dialogs.messages().back(), "Nothing could be loaded from foreign.t4p.");
    EXPECT_EQ(*S::edit().Data, editBefore);
    EXPECT_TRUE(wire().empty());

    // 7: the entry initialised and written at once, without a question.
    const std::size_t asked = dialogs.asked().size();
    quiet();
    S::action(ModPop::kInitialize, 9);
    clock.advance(1000);
    // No dialog opens before initialising.
    EXPECT_EQ(dialogs.asked().size(), asked);
    EXPECT_EQ(*S::entry(9).Data, *initialised<Record>().Data);
    ASSERT_EQ(instrument->received().size(), 1u);
    // The initialised entry goes out as a bank dump: 446 bytes for a program, 1177 for a combo.
    EXPECT_EQ(instrument->received()[0].size(), S::kDumpLength);
    // The instrument is then moved to the written entry with a bank select and a program change to
    // slot 9.
    EXPECT_EQ(channelMessages(), (std::vector<Bytes>{S::bankSelect(), {0xC0, 9}}));

    // 8: only the edit buffer.
    const Record entry10 = S::entry(10);
    quiet();
    S::action(ModPop::kInitializeEdit, 10);
    clock.advance(1000);
    EXPECT_EQ(*S::edit().Data, *initialised<Record>().Data);
    EXPECT_EQ(*S::entry(10).Data, *entry10.Data);
    ASSERT_EQ(instrument->received().size(), 1u);
    // Only an edit-buffer dump is sent.
    EXPECT_EQ(instrument->received()[0].size(), S::kEditLength);

    // 9: the rename dialog on the entry.
    S::action(ModPop::kRename, 11);
    ASSERT_EQ(renames.opened.size(), 1u);
    // The dialog is told which kind, bank and slot it renames, and it gets the trimmed name.
    EXPECT_EQ(renames.opened[0].kind, S::kKind);
    EXPECT_EQ(renames.opened[0].bank, S::kBank);
    EXPECT_EQ(renames.opened[0].slot, 11);
    EXPECT_EQ(renames.opened[0].name, S::entry(11).NameTrim());

    // 11: the current entry to the edit buffer, whatever bank and slot are
    // passed (action 7 made slot 9 current: make another one current).
    PM::Cur_SBn = 1;
    PM::Cur_SPr = 3;
    PM::Cur_CPr = 4;
    quiet();
    // Bank 3 and slot 99 are ignored, because the current entry comes from the selection.
    S::action(ModPop::kEditCurrent, 3, 99);
    clock.advance(1000);
    EXPECT_EQ(*S::edit().Data, *S::current().Data);
    ASSERT_EQ(instrument->received().size(), 1u);
    // The current entry goes out as an edit-buffer dump.
    EXPECT_EQ(instrument->received()[0], S::editDump(S::current()));

    // Other numbers and entries outside the banks do nothing.
    const auto banks = DM::T4_PROG;
    const auto combos = DM::T4_COMB;
    const Bytes edit = *S::edit().Data;
    quiet();
    const std::size_t askedBefore = dialogs.asked().size();
    // Numbers that name no action, a negative one among them, called on an entry inside the bank.
    for (int action : {0, 2, 3, 10, 12, 16, -1}) S::action(action, 12);
    // Each real action is tried at each position outside the banks, Load among them.
    for (int action : {ModPop::kCopy, ModPop::kSave, ModPop::kInitialize, ModPop::kInitializeEdit, ModPop::kRename,
                       ModPop::kEditCurrent, ModPop::kLoad})
        for (const auto& [bank, slot] : S::kOutside) S::action(action, bank, slot);
    clock.advance(1000);
    // The unchanged question count shows that the range check comes before any dialog, even for
    // Load and Save.
    EXPECT_EQ(dialogs.asked().size(), askedBefore);
    EXPECT_EQ(renames.opened.size(), 1u);
    EXPECT_EQ(*S::edit().Data, edit);
    // Every program and every combo is unchanged, whichever side ran.
    for (std::size_t b = 0; b < 4; ++b)
        for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[b][s].Data, *banks[b][s].Data);
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_COMB[0][s].Data, *combos[0][s].Data);
    EXPECT_TRUE(wire().empty());
    (void)entry5;
}

TEST_F(BankEntryActions, EachProgramActionActsOnItsEntry) { runTable<T4_Program>(); }
TEST_F(BankEntryActions, EachComboActionActsOnItsEntry) {
    // The combo table runs with combo mode set.
    PM::Doviz_Mode = PM::kComboMode;
    runTable<T4_Combo>();
}

TEST_F(BankEntryActions, APasteFromTheOverviewWritesTheBankItNames) {
    const std::vector<T4_Program> copied{named<T4_Program>("One", 70), named<T4_Program>("Two", 71)};
    // Two programs go into the copy buffer, and the paste writes them to consecutive slots
    // starting from the chosen one.
    Module_List::P_LIB.copy_Add_Programs(copied, true);
    // Bank 0 is current, so a write to bank 2 shows that the paste follows its bank argument and
    // not the selection.
    PM::Cur_SBn = 0;
    const auto before = DM::T4_PROG;
    ModPop::ProgramListMenu(ModPop::kPaste, 2, 10);
    // A paste opens the write spooler window, which waits for confirmation.
    ASSERT_TRUE(WriteSpool::window);
    WriteSpool::window->PushOK_Action();
    // Five seconds of simulated time let the spooled writes finish.
    clock.advance(5000);
    EXPECT_EQ(*DM::T4_PROG[2][10].Data, *copied[0].Data);
    EXPECT_EQ(*DM::T4_PROG[2][11].Data, *copied[1].Data);
    // The instrument's copy is compared with what the instrument keeps of the sent record.
    EXPECT_EQ(instrument->programs[2][11], test::keptByInstrument(*copied[1].Data));
    // The current bank is untouched.
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[0][s].Data, *before[0][s].Data) << s;

    // The combo side pastes one record at slot 20 of its only bank.
    Module_List::C_LIB.copy_Add_OneProgram(named<T4_Combo>("Combo", 72), true);
    ModPop::ComboListMenu(ModPop::kPaste, 20);
    ASSERT_TRUE(WriteSpool::window);
    WriteSpool::window->PushOK_Action();
    clock.advance(5000);
    EXPECT_EQ(DM::T4_COMB[0][20].NameTrim(), "Combo");
    EXPECT_EQ(instrument->combos[20], *DM::T4_COMB[0][20].Data);
}

TEST_F(BankEntryActions, TheContextMenuOffersPasteOnlyForANamedBufferAndRunsTheChosenItem) {
    struct Case {
        const char* what;
        std::vector<std::string> copied;
        std::string paste;  // caption, or empty for none
    };
    // Paste is offered only when the first copied record has a name that is not all blanks. With
    // several records, the caption joins the first and last names.
    const Case cases[] = {
        {"empty buffer", {}, ""},
        {"first name all blanks", {"                ", "Second"}, ""},
        {"one record", {"Solo"}, "Paste Solo"},
        {"three records", {"First", "Middle", "Last"}, "Paste First ... Last"},
    };
    for (bool combo : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (combo ? " combo" : " program"));
            if (combo) {
                std::vector<T4_Combo> records;
                for (const auto& n : c.copied) records.push_back(named<T4_Combo>(n, 1));
                // The copy count is reset so each case starts from an empty buffer.
                Module_List::C_LIB.COPY_COUNT = 0;
                Module_List::C_LIB.copy_Add_Programs(records, true);
            } else {
                std::vector<T4_Program> records;
                for (const auto& n : c.copied) records.push_back(named<T4_Program>(n, 1));
                Module_List::P_LIB.COPY_COUNT = 0;
                Module_List::P_LIB.copy_Add_Programs(records, true);
            }
            // Dismissing the menu runs nothing, so only the items offered are checked.
            dialogs.answerMenu(-1);
            if (combo)
                New_LIBW_Module::ProgBankMenu_C("Entry", 0, 7);
            else
                New_LIBW_Module::ProgBankMenu_P("Entry", 2, 7);
            const auto& items = dialogs.asked().back().items;
            std::vector<std::pair<std::string, std::int64_t>> shown;
            for (const auto& item : items)
                shown.push_back({item.text, item.kind == MenuItem::Kind::Separator ? -1 : item.tag.value_or(-2)});
            std::vector<std::pair<std::string, std::int64_t>> expected{{"Copy Entry", 1}};
            // Paste sits directly after Copy with tag 2. Tag 3 is never offered.
            if (!c.paste.empty()) expected.push_back({c.paste, 2});
            // The initialise caption keeps its trailing space.
            const std::vector<std::pair<std::string, std::int64_t>> rest{
                {"Rename Entry", 4}, {"-", -1},         {"Save Entry", 5}, {combo ? "Load Combo" : "Load Program", 6},
                {"-", -1},           {"Initialize ", 7}};
            expected.insert(expected.end(), rest.begin(), rest.end());
            EXPECT_EQ(shown, expected);
        }
    }

    // Each tag reaches its action: copy, rename and initialise are seen directly.
    test::RecordingRenames renames;
    dialogs.answerMenu(1);
    New_LIBW_Module::ProgBankMenu_P("Held C-8", 2, 7);
    // Tag 1 copies the entry itself into the program copy buffer.
    EXPECT_EQ(*Module_List::P_LIB.entries().at(0).Data, *DM::T4_PROG[2][7].Data);
    dialogs.answerMenu(4);
    New_LIBW_Module::ProgBankMenu_C("Held 8", 0, 7);
    // Tag 4 opens the rename dialog on the combo entry with its kind, bank, slot and name.
    EXPECT_EQ(renames.opened.back(), (test::RecordingRenames::Opened{"CN", 0, 7, "Held 8"}));
    dialogs.answerMenu(2);  // paste: the spooler asks
    New_LIBW_Module::ProgBankMenu_P("Held C-8", 2, 7);
    ASSERT_TRUE(WriteSpool::window);
    // The spooler job targets the entry's own bank and slot, and cancelling writes nothing.
    EXPECT_EQ(WriteSpool::window->job.items.at(0).bank, 2);
    EXPECT_EQ(WriteSpool::window->job.items.at(0).slot, 7);
    WriteSpool::window->PushCAN_Action();
    // The file dialogs are answered with no file, so save and load stop after asking.
    dialogs.answerFile(std::nullopt);
    dialogs.answerMenu(5);
    New_LIBW_Module::ProgBankMenu_P("Held C-8", 2, 7);
    EXPECT_EQ(dialogs.asked().back().kind, "save");
    dialogs.answerFile(std::nullopt);
    dialogs.answerMenu(6);
    New_LIBW_Module::ProgBankMenu_C("Held 8", 0, 7);
    // Tag 6 asks for a file to open.
    EXPECT_EQ(dialogs.asked().back().kind, "open");
    quiet();
    dialogs.answerMenu(7);
    New_LIBW_Module::ProgBankMenu_P("Held C-8", 2, 7);
    clock.advance(1000);
    EXPECT_EQ(*DM::T4_PROG[2][7].Data, *initialised<T4_Program>().Data);
    // Tag 7 writes the initialised entry as a 446-byte program dump.
    EXPECT_EQ(instrument->received().at(0).size(), 446u);
}

TEST_F(BankEntryActions, TheCategoryMenuWritesTheChosenCategoryToTheEntryAndSelectsIt) {
    // Labels beyond index 23 are set, yet the menu below lists only 24 categories.
    for (int c = 24; c < 31; ++c) Module_List::P_LIB.Cat_Label[static_cast<std::size_t>(c)] = "Extra";
    for (int c = 0; c < 24; ++c)
        Module_List::C_LIB.Cat_Label[static_cast<std::size_t>(c)] = "Combo" + std::to_string(c);

    // Dismissed: nothing changes, nothing is sent.
    const Bytes before = *DM::T4_PROG[2][5].Data;
    // Even when dismissed, the menu is still shown with its 24 labels.
    dialogs.answerMenu(-1);
    New_LIBW_Module::PopCatMenu_P("BN", 2, 5);
    clock.advance(1000);
    EXPECT_EQ(*DM::T4_PROG[2][5].Data, before);
    EXPECT_TRUE(wire().empty());
    ASSERT_EQ(dialogs.asked().back().items.size(), 24u);
    EXPECT_EQ(dialogs.asked().back().items[23].text, Module_List::P_LIB.Cat_Label[23]);

    dialogs.answerMenu(7);
    New_LIBW_Module::PopCatMenu_P("BN", 2, 5);
    clock.advance(1000);
    // The category is stored in byte 117 of the program block.
    EXPECT_EQ(DM::T4_PROG[2][5].Data->at(117), 7);
    ASSERT_EQ(instrument->received().size(), 1u);  // the dump, no request
    EXPECT_EQ(instrument->received()[0].size(), 446u);
    EXPECT_EQ(instrument->programs[2][5][117], 7);
    // Bank select 2 and program change 5 follow the dump.
    EXPECT_EQ(channelMessages(), (std::vector<Bytes>{{0xB0, 0x20, 0x02}, {0xC0, 0x05}}));

    quiet();
    dialogs.answerMenu(3);
    New_LIBW_Module::PopCatMenu_C("BN", 0, 9);
    clock.advance(1000);
    // The combo menu shows the combo labels.
    EXPECT_EQ(dialogs.asked().back().items.at(3).text, "Combo3");
    EXPECT_EQ(DM::T4_COMB[0][9].Cat(), 3);
    ASSERT_EQ(instrument->received().size(), 1u);
    EXPECT_EQ(instrument->received()[0].size(), 1177u);
    EXPECT_EQ(channelMessages(), (std::vector<Bytes>{{0xB0, 0x20, 0x00}, {0xC0, 0x09}}));

    // Entries outside the banks offer nothing.
    const std::size_t asked = dialogs.asked().size();
    // Bank 4, slot 128 and slot -1 all lie outside the banks, so none of these calls opens a menu.
    New_LIBW_Module::PopCatMenu_P("BN", 4, 0);
    New_LIBW_Module::PopCatMenu_C("BN", 0, 128);
    New_LIBW_Module::ProgBankMenu_P("x", 0, -1);
    EXPECT_EQ(dialogs.asked().size(), asked);

    // The snapshot windows' chooser answers the chosen number or -1.
    dialogs.answerMenu(23);
    // SetCategory returns the chosen index itself, and its menu shows the program labels.
    EXPECT_EQ(ModPop::SetCategory(), 23);
    dialogs.answerMenu(-1);
    EXPECT_EQ(ModPop::SetCategory(), -1);
    EXPECT_EQ(dialogs.asked().back().items.at(0).text, Module_List::P_LIB.Cat_Label[0]);
}

TEST_F(BankEntryActions, TheBankCommandsUseTheCurrentBankWhereTheyShould) {
    // The file handlers are replaced with recorders that note which routine and which bank each
    // command reaches.
    std::vector<std::string> calls;
    auto& h = Files_Module::handlers;
    h.loadProgramBank = [&](const Bytes&, int bank) {
        calls.push_back("load 3 bank " + std::to_string(bank));
        return true;
    };
    h.loadComboBank = [&](const Bytes&, int bank) {
        calls.push_back("load 27 bank " + std::to_string(bank));
        return true;
    };
    h.loadAllData = [&](const Bytes&) {
        calls.push_back("load 13");
        return true;
    };
    h.saveProgramBank = [&](int bank) {
        calls.push_back("save 3 bank " + std::to_string(bank));
        return Bytes(10, 1);
    };
    h.saveComboBank = [&](int bank) {
        calls.push_back("save 27 bank " + std::to_string(bank));
        return Bytes(10, 1);
    };
    h.saveAllData = [&] {
        calls.push_back("save 13");
        return Bytes(10, 1);
    };
    const auto source = folder / "any.bin";
    writeFile(source, Bytes(20, 3));
    // Bank 3 is current, while the program commands are given banks 1 and 0.
    PM::Cur_SBn = 3;
    for (const auto& command : std::vector<std::function<void()>>{
             [] { New_LIBW_Module::Prog_Lib_Load_Bank(1); }, [] { New_LIBW_Module::Prog_Lib_Save_Bank(0); },
             [] { New_LIBW_Module::Comb_Lib_Load_Bank(); }, [] { New_LIBW_Module::Comb_Lib_Save_Bank(); },
             [] { New_LIBW_Module::ProgLib_Load_ALL_Data(); }, [] { New_LIBW_Module::ProgLib_Save_All_Data(); }}) {
        dialogs.answerFile(source.string());
        command();
    }
    // Both program routines used the current bank 3, not their arguments, and the combo routines
    // use bank 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"load 3 bank 3", "save 3 bank 3", "load 27 bank 0", "save 27 bank 0",
                                               "load 13", "save 13"}));

    // Receive also takes the current bank rather than its argument of 0.
    New_LIBW_Module::Prog_Lib_Receive_Bank(0);
    EXPECT_EQ(MIDI_Module::Receive_TYPE, 4);  // bank D
    New_LIBW_Module::Comb_Lib_Receive_Bank();
    EXPECT_EQ(MIDI_Module::Receive_TYPE, 9);
    // Two notices appear on the show topic, one for each receive.
    EXPECT_EQ(noticesOf(M_REC::kShowTopic).size(), 2u);

    // Transmit uses its argument; a second transmit replaces the first object.
    New_LIBW_Module::Prog_Lib_Transmit_Bank(1);
    // Unlike load and save, transmit uses its argument: bank 1 gets an object, while the current
    // bank 3 gets none.
    const auto first = Module_List::P5P_Bank[1];
    New_LIBW_Module::Prog_Lib_Transmit_Bank(1);
    ASSERT_TRUE(Module_List::P5P_Bank[1]);
    // The second transmit makes a new object in place of the first.
    EXPECT_NE(Module_List::P5P_Bank[1], first);
    EXPECT_FALSE(Module_List::P5P_Bank[3]);
    New_LIBW_Module::Comb_Lib_Transmit_Bank();
    const auto firstCombo = Module_List::P5C_Bank;
    New_LIBW_Module::Comb_Lib_Transmit_Bank();
    EXPECT_NE(Module_List::P5C_Bank, firstCombo);

    // Factory presets: no bank, library or wire byte changes.
    const auto banks = DM::T4_PROG;
    const auto combos = DM::T4_COMB;
    quiet();
    const std::size_t asked = dialogs.asked().size();
    // Loading factory presets changes no bank, library category or wire byte, and asks nothing.
    New_LIBW_Module::Prog_Lib_Load_Factory_Presets();
    New_LIBW_Module::Comb_Lib_Load_Factory_Presets();
    clock.advance(1000);
    EXPECT_TRUE(wire().empty());
    EXPECT_EQ(dialogs.asked().size(), asked);
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 0);
    for (std::size_t b = 0; b < 4; ++b)
        for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[b][s].Data, *banks[b][s].Data);
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_COMB[0][s].Data, *combos[0][s].Data);
}

// Only indices 0 to 3 get names, and -1 and 4 give empty strings. The long and short names end in
// a space, but the letter does not.
TEST(BankNames, EachRoutineNamesBanksAToDAndNothingElse) {
    const struct {
        long long bank;
        const char *longName, *shortName, *letter;
    } rows[] = {{-1, "", "", ""},
                {0, "Bank A ", "A ", "A"},
                {2, "Bank C ", "C ", "C"},
                {3, "Bank D ", "D ", "D"},
                {4, "", "", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bank);
        EXPECT_EQ(New_LIBW_Module::Bank_Name_Long(r.bank), r.longName);
        EXPECT_EQ(New_LIBW_Module::Bank_Name_Short(r.bank), r.shortName);
        EXPECT_EQ(more_fun_Module::FormatBank(r.bank), r.letter);
    }
}

}  // namespace
}  // namespace vx
