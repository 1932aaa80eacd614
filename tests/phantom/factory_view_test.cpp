// The factory view of both phantom collections, and the shown bank exported
// as a SysEx bank file or dumped through the bank send window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/factory_bank.h"
#include "files/file_types.h"
#include "librarian/drag_registry.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "support/editor_fixture.h"
#include "support/factory_banks.h"
#include "support/file_size_limit.h"
#include "support/phantom_fixture.h"
#include "support/simulated_instrument.h"
#include "support/wire_messages.h"
#include "sysex/vuv_format.h"
#include "transfer/m_tran.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Slot k's data message for instrument bank `bank` (a combo message carries no bank).
Bytes message(const T4_Program& r, long long bank, long long k) { return VUV_Format::Format_Program_Set(r, bank, k); }
// Overload resolution on the record type lets the templated tests call message(r, bank, k) for
// either kind.
Bytes message(const T4_Combo& r, long long bank, long long k) { return VUV_Format::Format_Combo_Set(r, bank, k); }

// FactoryView runs each test for every kind in test::PhantomKinds, with a factory text injected,
// two stored banks, and a fake host holding the bank and entry lists.
template <class Collection>
class FactoryView : public test::PhantomFixture<Collection> {
protected:
    using Record = typename Collection::Record;
    using Fixture = test::PhantomFixture<Collection>;
    static constexpr bool kPrograms = std::is_same_v<Record, T4_Program>;
    // kMessage is the size of one slot's message; the export and dump checks cut files and logs
    // into 128 pieces of this size.
    static constexpr std::size_t kMessage = kPrograms ? 446 : 1177;

    void SetUp() override {
        Fixture::SetUp();
        // The factory text is injected before the host opens, and TearDown resets it so later
        // tests do not see it.
        _x_zevevurazu::inject(test::makeFactoryText());
        host.emplace(this->c);
        this->addBanks(2);
        host->open(this->c);
    }
    void TearDown() override {
        host.reset();
        _x_zevevurazu::reset();
        Fixture::TearDown();
    }
    // The fixture's record i of factory section n.
    static Bytes factory(int n, int i) { return test::distinctBlock(Fixture::kRecord, n, i); }
    // Combo banks are all cut from section 0, so factoryBank(3) for combos gives the same 128
    // records as factoryBank(0).
    static std::vector<Bytes> factoryBank(int n) {
        std::vector<Bytes> out;
        for (int i = 0; i < 128; ++i) out.push_back(factory(kPrograms ? n : 0, i));
        return out;
    }
    // storedBank gives the 128 entries cut from the fixture's bank with this seed, which is what a
    // stored bank shows.
    static std::vector<Bytes> storedBank(int seed) {
        std::vector<Bytes> out;
        const Bytes b = Fixture::bank(seed);
        for (int i = 0; i < 128; ++i) out.push_back(Fixture::entryOf(b, i));
        return out;
    }
    // PHAN_P holds the records on display, whichever view is active.
    std::vector<Bytes> shown() const {
        std::vector<Bytes> out;
        for (const auto& r : this->c.PHAN_P) out.push_back(r.GetData());
        return out;
    }
    void showFactory(long long n) {
        // ACTIVE is cleared first, and the tests treat that as the factory view.
        this->c.ACTIVE = false;
        this->c.Change_FactoryList(n);
    }
    static auto& library() { return Collection::Traits::library(); }
    // The 128 messages the shown records make for bank `bank`.
    Bytes messagesOf(const std::vector<Bytes>& records, long long bank) const {
        Bytes out;
        for (std::size_t k = 0; k < records.size(); ++k) {
            Record r;
            r.SetData(records[k]);
            const Bytes m = message(r, bank, static_cast<long long>(k));
            out.insert(out.end(), m.begin(), m.end());
        }
        return out;
    }
    static std::vector<std::string> exportFilters() {
        const FileType& own = kPrograms ? Ph_FileTypes::ProgramBank() : Ph_FileTypes::ComboBank();
        // The raw SysEx filter comes first, then the bank type of the kind under test, in the
        // order the save dialog is expected to list them.
        return {dialogFilter(Ph_FileTypes::RawSysexData()), dialogFilter(own)};
    }
    std::optional<test::FakePhantomHost<Collection>> host;
};

TYPED_TEST_SUITE(FactoryView, test::PhantomKinds);

TYPED_TEST(FactoryView, EachFactoryBankIsCutIntoTheShownEntriesWithEntryZeroSelected) {
    auto& c = this->c;
    c.ACTIVE = false;
    const struct {
        long long n;
        int section;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.n);
        // Row 5 is selected before each change so that the reset to row 0 can be seen.
        this->host->entries.selectRow(5);
        c.Change_FactoryList(k.n);
        const int section = TestFixture::kPrograms ? k.section : 0;
        for (int i = 0; i < 128; ++i) {
            ASSERT_EQ(c.PHAN_P[static_cast<std::size_t>(i)].GetData(), TestFixture::factory(section, i)) << i;
            char label[8];
            // The factory view labels rows with three zero-padded digits, "000" to "127"; the
            // phantom view shows "1" to "128".
            std::snprintf(label, sizeof label, "%03d", i);
            ASSERT_EQ(this->host->entries.shown(i, 0), label);
            ASSERT_EQ(this->host->entries.shown(i, 1), c.PHAN_P[static_cast<std::size_t>(i)].Name());
            ASSERT_EQ(this->host->entries.shown(i, 2), c.PHAN_P[static_cast<std::size_t>(i)].Category());
        }
        EXPECT_EQ(this->host->entries.rowCount(), 128);
        EXPECT_EQ(this->host->entries.selectedRows(), std::vector<long long>{0});
        EXPECT_EQ(c.phan_PROG, 0);
        EXPECT_EQ(c.phan_BANK, this->host->banks.selectedIndex());
    }
    // -1, and the busy flag: nothing changes.
    const auto before = this->shown();
    // Bank -1 is ignored, and so is any change made while GONOT is set; GONOT is cleared again so
    // later steps can change banks.
    c.Change_FactoryList(-1);
    Declarations::GONOT = true;
    c.Change_FactoryList(1);
    Declarations::GONOT = false;
    EXPECT_EQ(this->shown(), before);
    EXPECT_EQ(this->host->entries.shown(0, 1), c.PHAN_P[0].Name());
}

TYPED_TEST(FactoryView, SwitchingBackOrGettingTheListsBackShowsTheRightBank) {
    auto& c = this->c;
    this->host->banks.selectRow(1);
    this->showFactory(2);
    // Back to the phantom view: the window selects the bank again.
    c.ACTIVE = true;
    // With ACTIVE set again, Select_Bank refills the entries from stored bank 1, with 1-based
    // labels.
    c.Select_Bank();
    EXPECT_EQ(this->shown(), TestFixture::storedBank(1));
    EXPECT_EQ(this->host->entries.shown(0, 0), "1");
    EXPECT_EQ(this->host->entries.shown(127, 0), "128");

    // Another window borrows the lists while the factory view is shown; when
    // it gives them back, the last factory bank is filled again.
    this->showFactory(3);
    {
        // A second host opened on the same collection takes the lists, and the shown records
        // switch to the stored bank selected there.
        test::FakePhantomHost<TypeParam> other(c, true);
        other.open(c);
        EXPECT_EQ(this->shown(), TestFixture::storedBank(1));
        // Releasing the lists refills the last factory bank, number 3, with 0-based labels and row
        // 0 selected.
        c.release(other.banks, other.entries);
    }
    EXPECT_EQ(this->shown(), TestFixture::factoryBank(3));
    EXPECT_EQ(this->host->entries.shown(127, 0), "127");
    EXPECT_EQ(this->host->entries.selectedRows(), std::vector<long long>{0});
}

TYPED_TEST(FactoryView, AShortSectionGivesShortRecordsThatAreNeitherExportedNorDumped) {
    auto& c = this->c;
    // The factory text is made 1000 bytes short of a full section. For 400-byte program records,
    // (51200 - 1000) / 400 gives 125 whole records, so rows 125 to 127 come out short.
    const std::size_t bank = TestFixture::kPrograms ? 51200 : 131072;
    _x_zevevurazu::inject(TestFixture::kPrograms ? test::makeFactoryText(bank - 1000)
                                                 : test::makeFactoryText(51200, bank - 1000));
    c.ACTIVE = false;
    c.Change_FactoryList(0);
    const std::size_t record = TestFixture::Fixture::kRecord;
    const std::size_t whole = (bank - 1000) / record;
    for (std::size_t i = 0; i < whole; ++i) EXPECT_EQ(c.PHAN_P[i].GetData().size(), record) << i;
    for (std::size_t i = whole; i < 128; ++i) EXPECT_LT(c.PHAN_P[i].GetData().size(), record) << i;
    // The last row is short, so it shows an empty name.
    EXPECT_EQ(this->host->entries.shown(127, 1), "");
    c.menu_ExportBank(0);
    // Both commands are checked below to refuse the incomplete bank: the same message twice, no
    // send window and nothing on the wire.
    c.menu_MIDIDumpBanktoBank(0);
    // Refused before any dialog or question.
    EXPECT_EQ(this->dialogs.messages(),
              (std::vector<std::string>{"Program Bank not complete!", "Program Bank not complete!"}));
    EXPECT_EQ(this->dialogs.asked().size(), 2u);
    EXPECT_FALSE(M_TRAN::window);
    EXPECT_TRUE(test::sentMessages(this->midi).empty());

    // A missing factory text: empty records, never an error.
    _x_zevevurazu::inject(Bytes{});
    c.Change_FactoryList(1);
    for (const auto& r : c.PHAN_P) EXPECT_TRUE(r.GetData().empty());
    EXPECT_EQ(this->host->entries.rowCount(), 128);
}

TYPED_TEST(FactoryView, CommandsThatChangeStoredDataDoNothingInTheFactoryView) {
    using Record = typename TestFixture::Record;
    auto& c = this->c;
    struct Row {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Row> rows{
        {"remove bank", [&] { c.menu_EditClearBank(); }},
        {"add initialized bank", [&] { c.menu_EditAddIntializedbank(); }},
        {"load collection", [&] { c.menu_FileLoadBankCollectionFile(); }},
        {"save collection", [&] { c.menu_FileSaveBankCollectionFile(); }},
        {"load bank from a file", [&] { c.menu_LoadBankFromFromFile(); }},
        {"load from an instrument bank", [&] { c.menu_LoadFromProgramBank(0); }},
        {"load the top offspring", [&] { c.menu_LoadFromGeneticsTopOffSpring(); }},
        {"add current", [&] { c.EXE_AddCurrentProg("Current", 3, true); }},
        {"paste",
         [&] {
             Record r;
             r.SetData(test::counting(TestFixture::Fixture::kRecord, 77));
             // Two copied records are queued so that a paste would change something if the factory
             // view allowed it.
             TestFixture::library().COPY = {r, r};
             TestFixture::library().COPY_COUNT = 2;
             c.menu_EditPaste();
         }},
        {"initialize", [&] { c.menu_EditInitialize(); }},
        {"category change", [&] { c.EXE_ChangeCategory(); }},
        {"rename dialog", [&] { c.menu_EditRename(); }},
        {"bank rename",
         [&] {
             // The bank name cell is edited first, so the rename has a new name to apply.
             this->host->banks.setCell(0, 1, "Renamed");
             c.EXE_renamePhantomBank(0);
         }},
        {"drop",
         [&] {
             Record r;
             r.SetData(test::counting(TestFixture::Fixture::kRecord, 55));
             auto& lib = TestFixture::library();
             lib.DRAG = {r};
             lib.DRAG_COUNT = 1;
             // The drop event carries the same id DragRegistry::start issued, so it would be
             // accepted outside the factory view.
             lib.DRAG_ID = DragRegistry::start();
             c.EXE_drag_ToPhantom({.text = "drag t4 prog", .id = lib.DRAG_ID});
         }},
    };
    // Every row starts from the same state: bank 0 selected, factory bank 1 shown, row 3 selected.
    // Afterwards it checks that stored data, bank names, shown records, questions and the bank
    // count are all unchanged.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        this->host->banks.selectRow(0);
        this->showFactory(1);
        this->host->entries.selectRow(3);
        const auto data = c.DATA;
        const auto names = c.BANK_NAME;
        this->dialogs.clear();
        row.run();
        EXPECT_EQ(c.DATA, data);
        EXPECT_EQ(c.BANK_NAME, names);
        EXPECT_EQ(this->shown(), TestFixture::factoryBank(1));
        EXPECT_TRUE(this->dialogs.asked().empty());
        EXPECT_EQ(this->host->banks.rowCount(), 2);
    }

    // An entry rename changes the shown record alone.
    const auto data = c.DATA;
    this->host->entries.openEditor(3);
    this->host->entries.typeText("Typed");
    // The rename takes the typed text from the open cell editor, and it changes only PHAN_P.
    c.EXE_renamePhantomRow(3);
    this->host->entries.closeEditor();
    EXPECT_EQ(c.PHAN_P[3].trimName(), "Typed");
    EXPECT_EQ(c.DATA, data);
    // Another factory bank and back shows the factory name again.
    c.Change_FactoryList(2);
    c.Change_FactoryList(1);
    EXPECT_EQ(this->shown(), TestFixture::factoryBank(1));
}

TYPED_TEST(FactoryView, CopyAndSendActOnTheShownFactoryRecords) {
    auto& c = this->c;
    this->host->banks.selectRow(0);
    this->showFactory(2);
    // Rows 4 to 6 are both included, so three records are copied.
    this->host->entries.selectRows(4, 6);
    c.menu_EditCopyX();
    auto& lib = TestFixture::library();
    ASSERT_EQ(lib.COPY_COUNT, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lib.COPY[static_cast<std::size_t>(i)].GetData(),
                  TestFixture::factory(TestFixture::kPrograms ? 2 : 0, 4 + i));
    this->host->entries.selectRow(9);
    // EDIT in the factory view loads the shown record of row 9 into the edit buffer.
    c.Send_and_edit();
    const auto* edit = Transmit_Support::editBuffer<typename TestFixture::Record>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->Name(), c.PHAN_P[9].Name());
}

TYPED_TEST(FactoryView, TheExportWritesTheShownBankUnderTheSuggestedName) {
    auto& c = this->c;
    const bool programs = TestFixture::kPrograms;
    struct Row {
        const char* what;
        std::function<void()> setUp;
        // A program item adds a letter to the suggestion: item 2 gives "Pads (C)". The combo
        // column always uses item 0 and gets "(A)".
        long long item;  // the menu item's index; combos have item 0 alone
        std::string suggestion;
        std::string comboSuggestion;
    };
    const std::vector<Row> rows{
        {"a phantom bank selected",
         [&] {
             c.BANK_NAME[1] = "Pads";
             this->host->banks.selectRow(1);
         },
         2, "Pads (C)", "Pads (A)"},
        {"a point in the bank name",
         [&] {
             // Points in the bank name become spaces in the suggestion: "Pads 1.2" gives "Pads 1 2
             // (C)".
             c.BANK_NAME[1] = "Pads 1.2";
             this->host->banks.selectRow(1);
         },
         2, "Pads 1 2 (C)", "Pads 1 2 (A)"},
        {"the factory view with a factory bank selected",
         [&] {
             // A trailing space in the caption does not appear in the suggestion.
             c.factoryListCaption = [] {
                 return std::optional<std::string>(programs ? "Bank B" : "Zezu4 Combo Bank ");
             };
             this->showFactory(1);
         },
         3, "Bank B", "Zezu4 Combo Bank"},
        {"the factory view without a selected row",
         [&] {
             // Without a caption, the suggestion is a default name built from the item, ending in
             // "Bank B" for program item 1.
             c.factoryListCaption = [] { return std::nullopt; };
             this->showFactory(1);
         },
         1, "Zezu4 Bank B", "Zezu4 Bank A"},
        {"a collection that holds no bank",
         [&] {
             this->host->banks.selectRow(0);
             // Clearing twice removes both stored banks, so the export falls back to a default
             // name.
             c.menu_EditClearBank();
             c.menu_EditClearBank();
         },
         0, "Zezu4 Bank A", "Zezu4 Bank A"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        this->dialogs.clear();
        c.ACTIVE = true;
        row.setUp();
        const long long item = programs ? row.item : 0;
        const auto shown = this->shown();
        // Each row writes its own file, so one row's output cannot satisfy another row's check.
        const auto target = this->folder.path() / ("out" + std::to_string(n++) + ".syx");
        this->dialogs.answerFile(target.string());
        c.menu_ExportBank(item);
        ASSERT_EQ(this->dialogs.asked().size(), 1u);
        const auto& asked = this->dialogs.asked().back();
        EXPECT_EQ(asked.kind, "save");
        EXPECT_EQ(asked.text, programs ? "Save Zezu4 Program Bank" : "Save Zezu4 Combo Bank");
        EXPECT_EQ(asked.options, TestFixture::exportFilters());
        EXPECT_EQ(asked.suggested, programs ? row.suggestion : row.comboSuggestion);
        const auto file = readWholeFile(target);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), 128 * TestFixture::kMessage);
        EXPECT_EQ(*file, this->messagesOf(shown, item));
        for (std::size_t k = 0; k < 128; ++k) {
            const auto* m = file->data() + k * TestFixture::kMessage;
            // The program header carries the item as its bank byte at index 4 and the slot at
            // index 5; the combo header has the slot at index 4.
            const Bytes head(m, m + (programs ? 6 : 5));
            const auto b = static_cast<std::uint8_t>(item);
            const auto slot = static_cast<std::uint8_t>(k);
            const Bytes expected = programs ? Bytes{0xF0, 0x01, 0x26, 0x02, b, slot}
                                            : Bytes{0xF0, 0x01, 0x26, 0x22, slot};
            EXPECT_EQ(head, expected);
            // The last byte of each message is checked, which also confirms each message has the
            // expected size.
            EXPECT_EQ(m[TestFixture::kMessage - 1], 0xF7);
        }
        EXPECT_TRUE(this->dialogs.messages().empty());
    }
}

TYPED_TEST(FactoryView, AnExportThatIsCancelledOrFailsLeavesTheOldFile) {
    auto& c = this->c;
    const auto target = this->folder.path() / "bank.syx";
    ASSERT_TRUE(saveFileAtomically(target, Bytes{1, 2, 3}));
    // No file chosen means cancel: no message, and the old file is untouched.
    this->dialogs.answerFile(std::nullopt);
    c.menu_ExportBank(0);
    EXPECT_TRUE(this->dialogs.messages().empty());
    EXPECT_EQ(readWholeFile(target), (Bytes{1, 2, 3}));
    // A failed write keeps the old file and says so once.
    {
        // A 1000-byte limit cannot hold 128 messages, so the write fails while the limit is in
        // scope.
        test::FileSizeLimit limit(1000);
        this->dialogs.answerFile(target.string());
        c.menu_ExportBank(0);
    }
    EXPECT_EQ(this->dialogs.messages().size(), 1u);
    EXPECT_EQ(readWholeFile(target), (Bytes{1, 2, 3}));
    // The folder still holds a single entry, so the failed write left no extra file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(this->folder.path()), {}), 1);
}

TYPED_TEST(FactoryView, AnExportedBankImportsAsTheShownBank) {
    auto& c = this->c;
    this->host->banks.selectRow(1);
    const auto shown = this->shown();
    const auto target = this->folder.path() / "round.syx";
    this->dialogs.answerFile(target.string());
    // The phantom bank 1 is exported with item 0 and then loaded back as a new third bank named
    // after the file.
    c.menu_ExportBank(0);
    this->dialogs.answerFile(target.string());
    c.menu_LoadBankFromFromFile();
    ASSERT_EQ(c.uCount(), 2);
    EXPECT_EQ(c.BANK_NAME[2], "round.syx");
    for (std::size_t i = 0; i < 128; ++i) {
        Bytes expected = shown[i];
        // A program message does not carry the last 16 bytes of the entry.
        if (TestFixture::kPrograms) std::fill(expected.begin() + 384, expected.end(), std::uint8_t{0});
        ASSERT_EQ(TestFixture::Fixture::entryOf(c.DATA[2], static_cast<long long>(i)), expected) << i;
    }
}

TYPED_TEST(FactoryView, TheDumpSendsTheSnapshotTakenWhenItRan) {
    using Record = typename TestFixture::Record;
    auto& c = this->c;
    const bool programs = TestFixture::kPrograms;
    // Program dumps go to instrument bank 1; combo messages carry no bank, so 0 is passed.
    const long long bank = programs ? 1 : 0;
    test::SimulatedInstrument instrument(this->midi, this->clock);
    // The simulated instrument receives the dump, so what it keeps can be checked afterwards.
    instrument.connectEditor();
    for (bool factoryView : {false, true}) {
        SCOPED_TRACE(factoryView ? "factory view" : "phantom view");
        this->midi.clearLog();
        c.ACTIVE = true;
        this->host->banks.selectRow(0);
        if (factoryView) this->showFactory(3);
        // The expected wire content is this snapshot, taken before the command runs.
        const auto snapshot = this->shown();

        // No sends nothing.
        this->dialogs.clear();
        // Answer 1 is "No", as the options checked below show.
        this->dialogs.answer(1);
        c.menu_MIDIDumpBanktoBank(bank);
        ASSERT_EQ(this->dialogs.asked().size(), 1u);
        EXPECT_EQ(this->dialogs.asked()[0].text, programs ? "Send to Zezu4 Bank B?" : "Send to Zezu4 Combo Bank?");
        EXPECT_EQ(this->dialogs.asked()[0].options, (std::vector<std::string>{"Yes", "No"}));
        EXPECT_FALSE(M_TRAN::window);

        // A reply that changes the shown bank while the question is open does
        // not reach the wire.
        this->dialogs.whileOpen([&] { c.PHAN_P[0].SetName("Changed"); });
        this->dialogs.answer(0);
        c.menu_MIDIDumpBanktoBank(bank);
        ASSERT_TRUE(M_TRAN::window);
        auto w = M_TRAN::window;
        EXPECT_EQ(w->PBar, 0);
        // A delay of 5 is set before StartCom_Click starts the timed sends.
        w->DelTime_ValueChanged(5);
        w->StartCom_Click();
        while (test::sentMessages(this->midi).size() < 10) this->clock.advance(1);
        // Changes after tick 10 never reach the wire: a paste into the shown
        // bank, another phantom bank, the factory view.
        Record pasted;
        pasted.SetData(test::counting(TestFixture::Fixture::kRecord, 99));
        TestFixture::library().COPY = {pasted};
        TestFixture::library().COPY_COUNT = 1;
        c.ACTIVE = true;
        this->host->banks.selectRow(0);
        this->host->entries.selectRow(20);
        c.EXE_PasteToPhantom();
        this->host->banks.selectRow(1);
        this->showFactory(2);
        // Up to 600000 one-millisecond ticks are allowed for the window to finish and close
        // itself.
        for (int t = 0; t < 600000 && M_TRAN::window; ++t) this->clock.advance(1);
        EXPECT_FALSE(M_TRAN::window);
        // The progress bar ends at 128, one step per slot.
        EXPECT_EQ(w->PBar, 128);

        const auto sent = test::sentMessages(this->midi);
        ASSERT_EQ(sent.size(), 128u);
        for (std::size_t k = 0; k < 128; ++k) {
            Record r;
            r.SetData(snapshot[k]);
            ASSERT_EQ(sent[k].bytes, message(r, bank, static_cast<long long>(k))) << k;
            if (programs) {
                // For programs, the instrument and DM::T4_PROG keep keptByInstrument of each
                // record, while for combos both keep the record as sent.
                ASSERT_EQ(instrument.programs[1][k], test::keptByInstrument(snapshot[k])) << k;
                ASSERT_EQ(*DM::T4_PROG[1][k].Data, test::keptByInstrument(snapshot[k])) << k;
            } else {
                ASSERT_EQ(instrument.combos[k], snapshot[k]) << k;
                ASSERT_EQ(*DM::T4_COMB[0][k].Data, snapshot[k]) << k;
            }
        }
        // The printed figure is the time from the first message's start to the last message's end.
        std::printf("dump wire time: %lld ms for %zu bytes\n",
                    static_cast<long long>(sent.back().end - sent.front().start), 128 * TestFixture::kMessage);
    }

    // Close after ten records stops there.
    this->midi.clearLog();
    c.ACTIVE = true;
    this->host->banks.selectRow(0);
    this->dialogs.answer(0);
    c.menu_MIDIDumpBanktoBank(bank);
    ASSERT_TRUE(M_TRAN::window);
    auto w = M_TRAN::window;
    w->StartCom_Click();
    while (test::sentMessages(this->midi).size() < 10) this->clock.advance(1);
    // Closing after ten messages leaves the count at ten, even after 60000 ms more.
    w->PushButton1_Action();
    this->clock.advance(60000);
    EXPECT_EQ(test::sentMessages(this->midi).size(), 10u);
}

}  // namespace
}  // namespace vx
