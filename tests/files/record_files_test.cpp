/*
 * Tests how single program and combo files, whole banks and sequence templates are loaded and
 * saved against the declaration module's shared program and combo arrays. The fixture fills every
 * watched slot with a distinct block, so a write to the wrong slot shows up. Each test feeds bytes
 * to a load or save call. It then checks the slot contents, the dialog messages, the
 * display-refresh notices and the MIDI bytes sent. After a load through a dump message, slot
 * contents are compared with a block that has made a round trip through an edit message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "files/files_module.h"
#include "files/vuv_filel_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "support/factory_banks.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_template_list.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "sysex/zzzzz.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace F = VUV_FileL_Module;
using Strings = std::vector<std::string>;

// What a program block becomes over a dump: bytes 0-383 carry over, the tail
// is what the unpacking gives.
Bytes carried(const Bytes& block) {
    // Loads that pass through a dump message are checked against this value rather than the raw
    // block, because only bytes 0-383 are held equal and the loaded slot holds the unpacked tail.
    T4_Program r;
    r.UnPackE(ZZZZZ::Format_Doviz_Program_Edit(test::withBlock<T4_Program>(block)));
    const Bytes out = r.GetData();
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 384, out.begin()));
    return out;
}

// Concatenates the parts in order; used to build bank files and to reassemble a message list after
// a row edits it.
Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class RecordFiles : public test::IntakeFixture {
protected:
    // Each program slot of banks 0-3 and each combo slot of bank 0 gets a block seeded by its bank
    // and index (seed 9 for the combos), so any slot overwritten by mistake no longer matches its
    // distinctBlock.
    void SetUp() override {
        IntakeFixture::SetUp();
        for (int bank = 0; bank < 4; ++bank)
            for (int i = 0; i < 128; ++i)
                DM::T4_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(i)].SetData(
                    test::distinctBlock(400, bank, i));
        for (int i = 0; i < 128; ++i)
            DM::T4_COMB[0][static_cast<std::size_t>(i)].SetData(test::distinctBlock(1024, 9, i));
    }
    // Records the display notices in order: a program refresh adds P and its bank index and a
    // combo refresh adds C, so one refresh of program bank 3 reads P3 and no refresh reads an
    // empty string.
    std::string refreshes() const {
        std::string out;
        for (const auto& n : notices) {
            if (n.topic == List_Module::kDisplayPrgTopic) out += "P" + std::to_string(n.index);
            if (n.topic == List_Module::kDisplayCmbTopic) out += "C";
        }
        return out;
    }
};

TEST_F(RecordFiles, ASingleProgramFileGoesToTheEditBufferAndOutAsOneEditMessage) {
    const Bytes block = test::counting(400, 3);
    const T4_Program source = test::withBlock<T4_Program>(block);
    const Bytes edit = ZZZZZ::Format_Doviz_Program_Edit(source);
    // A data message for bank index 2 (C), program 17; the 446-byte row shows it is two bytes
    // longer than the 444-byte edit message.
    const Bytes data = ZZZZZ::Format_Doviz_Program(source, 2, 17);
    ASSERT_EQ(edit.size(), 444u);
    // Same length as the edit message with byte 1 changed, so only the header separates it from a
    // row that loads.
    Bytes foreign = edit;
    foreign[1] = 0x42;
    const Bytes comboEdit = ZZZZZ::Format_Doviz_Combo_Edit(test::withBlock<T4_Combo>(test::counting(1024)));
    // The first 400 bytes of the edit message: the right raw length, yet the row shows that a
    // block starting with F0 is refused.
    auto framed400 = edit;
    framed400.resize(400);
    // Adds a 0x11 byte at the front, the back or both, giving the 445- and 447-byte rows; the 448
    // row pads the 446-byte data message at both ends and is refused.
    auto with = [](Bytes m, bool before, bool after) {
        if (before) m.insert(m.begin(), 0x11);
        if (after) m.push_back(0x11);
        return m;
    };
    struct Row {
        std::string what;
        Bytes content;
        bool loads;
        Bytes block;  // what the edit buffer then holds
    };
    // A raw 400-byte block is stored exactly as given, while every message row expects
    // carried(block) because it passes through the dump packing; 399, 401, 443 and 448 bytes all
    // fail.
    const std::vector<Row> rows{
        {"399 bytes", Bytes(399, 1), false, {}},
        {"a raw block of 400", block, true, block},
        {"400 bytes starting with F0", framed400, false, {}},
        {"401 bytes", Bytes(401, 1), false, {}},
        {"443 bytes", Bytes(edit.begin(), edit.end() - 1), false, {}},
        {"an edit message", edit, true, carried(block)},
        {"445: a spare byte before", with(edit, true, false), true, carried(block)},
        {"445: a spare byte after", with(edit, false, true), true, carried(block)},
        {"446: a data message of bank C program 17", data, true, carried(block)},
        {"447", with(data, false, true), true, carried(block)},
        {"448", with(with(data, true, true), false, false), false, {}},
        {"a foreign header", foreign, false, {}},
        {"a bank file", join(std::vector<Bytes>(128, data)), false, {}},
        {"a combo edit message", comboEdit, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The edit buffer is reset to 0x55 bytes and the sent MIDI is cleared for each row, so a
        // refused row can be shown to leave both untouched.
        DM::T4_PRGE[0].SetData(Bytes(400, 0x55));
        midi.clearSent();
        // Taken before the load: even the data message addressed to bank C program 17 must leave
        // that slot as it was.
        const Bytes bankC = DM::T4_PROG[2][17].GetData();
        EXPECT_EQ(F::Filter_Program_Single(r.content), r.loads);
        EXPECT_EQ(DM::T4_PROG[2][17].GetData(), bankC);
        if (!r.loads) {
            EXPECT_EQ(DM::T4_PRGE[0].GetData(), Bytes(400, 0x55));
            EXPECT_TRUE(wire().empty());
            continue;
        }
        EXPECT_EQ(DM::T4_PRGE[0].GetData(), r.block);
        // A loaded file goes out as a single 444-byte program edit message built from the buffer's
        // new contents.
        EXPECT_EQ(wire(), ZZZZZ::Format_Doviz_Program_Edit(test::withBlock<T4_Program>(r.block)));
        EXPECT_EQ(wire().size(), 444u);
    }
}

// A raw 1024-byte block, the edit message, the 1177-byte data message and that message with one
// byte added all load the raw block itself; whatever the input, what goes out is the combo edit
// message of that block.
TEST_F(RecordFiles, ASingleComboFileGoesToTheComboEditBuffer) {
    const Bytes block = test::counting(1024, 5);
    const T4_Combo source = test::withBlock<T4_Combo>(block);
    const Bytes edit = ZZZZZ::Format_Doviz_Combo_Edit(source);
    const Bytes data = ZZZZZ::Format_Doviz_Combo(source, 0, 9);
    struct Row {
        std::string what;
        Bytes content;
        bool loads;
    };
    Bytes after = data;
    after.push_back(0);
    const std::vector<Row> rows{
        {"a raw block", block, true},
        {"1,025 bytes", Bytes(1025, 1), false},
        {"an edit message", edit, true},
        {"a data message", data, true},
        {"1,178", after, true},
        {"a program message", ZZZZZ::Format_Doviz_Program_Edit(test::withBlock<T4_Program>(test::counting(400))),
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        DM::T4_CMBE.SetData(Bytes(1024, 0x55));
        midi.clearSent();
        EXPECT_EQ(F::Load_Combo_Single(r.content), r.loads);
        EXPECT_EQ(DM::T4_CMBE.GetData(), r.loads ? block : Bytes(1024, 0x55));
        EXPECT_EQ(wire(), r.loads ? edit : Bytes{});
    }
}

TEST_F(RecordFiles, BankFilesAreReadByMessagePosition) {
    // The saved bank index 1 is 57088 bytes, that is 128 data messages of 446 bytes, and the split
    // below relies on that fixed length.
    const Bytes bankB = F::Save_Program_Bank(1);
    ASSERT_EQ(bankB.size(), 57088u);
    std::vector<Bytes> messages;
    for (std::size_t k = 0; k < 128; ++k) messages.emplace_back(bankB.begin() + 446 * k, bankB.begin() + 446 * (k + 1));
    EXPECT_EQ(messages[5][4], 1);  // bank
    EXPECT_EQ(messages[5][5], 5);  // program
    // Copies the clean message list, lets the row's change edit the copy and joins the result, so
    // each row damages only its own file.
    auto edited = [&](auto change) {
        auto m = messages;
        change(m);
        return join(m);
    };
    const Bytes comboFile = F::Save_Combo_Bank(0);
    ASSERT_EQ(comboFile.size(), 150656u);
    struct Row {
        std::string what;
        Bytes content;
        std::vector<int> from;  // per slot of D: the program of bank B it holds, -1 its own
        bool refreshed;
    };
    std::vector<int> all(128), none(128, -1);
    for (int k = 0; k < 128; ++k) all[static_cast<std::size_t>(k)] = k;
    // Marks one slot to keep its own block, for rows where a single message is damaged.
    auto except = [&](std::vector<int> v, int slot) {
        v[static_cast<std::size_t>(slot)] = -1;
        return v;
    };
    // Slot k expects program 127-k: the reversed file puts that program's message at position k,
    // and the load places messages by position, not by their program byte.
    std::vector<int> reversed(128);
    for (int k = 0; k < 128; ++k) reversed[static_cast<std::size_t>(k)] = 127 - k;
    // A shortened message, one missing its F7 or one with a foreign header loses only its own
    // slot, and a clock byte inside a message does no damage; 127 messages or a raw 51200-byte
    // bank load nothing and refresh nothing, while a combo bank file loads nothing yet still
    // refreshes P3.
    const std::vector<Row> rows{
        {"bank B into D", bankB, all, true},
        {"256 messages", join({bankB, bankB}), all, true},
        {"message 10 damaged to 445 bytes", edited([](auto& m) { m[9].erase(m[9].begin() + 100); }), except(all, 9),
         true},
        {"message 40 cut before its F7", edited([](auto& m) { m[39].pop_back(); }), except(all, 39), true},
        {"a clock byte inside message 20", edited([](auto& m) { m[19].insert(m[19].begin() + 50, 0xF8); }), all, true},
        {"127 messages", edited([](auto& m) { m.pop_back(); }), none, false},
        {"out of order", edited([](auto& m) { std::reverse(m.begin(), m.end()); }), reversed, true},
        {"a raw bank", Bytes(51200, 1), none, false},
        {"a combo bank file", comboFile, none, true},
        {"a foreign header in message 10", edited([](auto& m) { m[9][2] = 0x27; }), except(all, 9), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Bank D is refilled with its distinct blocks before each row, because the previous row
        // overwrote it.
        for (int i = 0; i < 128; ++i)
            DM::T4_PROG[3][static_cast<std::size_t>(i)].SetData(test::distinctBlock(400, 3, i));
        notices.clear();
        midi.clearSent();
        // The target bank is index 3 (D) from this call, even though every message of the file
        // carries bank 1.
        F::Load_Program_Bank(r.content, 3);
        for (int i = 0; i < 128; ++i) {
            const int from = r.from[static_cast<std::size_t>(i)];
            const Bytes expected = from < 0 ? test::distinctBlock(400, 3, i)
                                            : carried(test::distinctBlock(400, 1, from));
            ASSERT_EQ(DM::T4_PROG[3][static_cast<std::size_t>(i)].GetData(), expected) << "slot " << i;
        }
        EXPECT_EQ(refreshes(), r.refreshed ? "P3" : "");
        // A bank load from a file sends nothing over MIDI.
        EXPECT_TRUE(wire().empty());
    }
}

// The File menu's bank load of a file with a cut dump: the whole dumps load,
// the cut one's slot stays as it was, and the count is told in the one wording.
TEST_F(RecordFiles, TheFileMenusBankLoadTellsACutDumpAndLoadsTheWholeOnes) {
    Files_Module::handlers = Files_Module::defaultHandlers();
    test::TempFolder folder;
    const auto path = folder / "bank.syx";
    // The program kind loads a save of bank 1 into bank 3; the combo kind loads a save of combo
    // bank 0 back into bank 0.
    struct Kind {
        const char* what;
        int code;
        int bank;
        std::size_t dumpLength;
        std::size_t blockSize;
        std::function<Bytes()> file;
        std::function<Bytes(int slot)> slot;
        std::function<void(int slot, const Bytes&)> put;
        const char* refresh;
        const char* told;
    } const kinds[] = {
        {"program", Files_Module::kProgramBank, 3, 446, 400, [] { return F::Save_Program_Bank(1); },
         [](int i) { return DM::T4_PROG[3][static_cast<std::size_t>(i)].GetData(); },
         [](int i, const Bytes& b) { DM::T4_PROG[3][static_cast<std::size_t>(i)].SetData(b); }, "P3",
         "1 damaged program dump in the file was left out."},
        {"combo", Files_Module::kComboBank, 0, 1177, 1024, [] { return F::Save_Combo_Bank(0); },
         [](int i) { return DM::T4_COMB[0][static_cast<std::size_t>(i)].GetData(); },
         [](int i, const Bytes& b) { DM::T4_COMB[0][static_cast<std::size_t>(i)].SetData(b); }, "C",
         "1 damaged combo dump in the file was left out."},
    };
    // What a slot of the target bank holds before a load.
    auto own = [](const Kind& kind, int i) { return test::distinctBlock(kind.blockSize, 8, i); };
    // Puts the seed-8 blocks into all 128 target slots, so a slot the load skips can be
    // recognised.
    auto restore = [&](const Kind& kind) {
        for (int i = 0; i < 128; ++i) kind.put(i, own(kind, i));
    };
    struct Cut {
        const char* what;
        int slot;
    } const cuts[] = {{"the last dump cut", 127}, {"a middle dump cut", 60}};
    for (const Kind& kind : kinds) {
        // Made before restore, which matters for the combo kind because its source and target are
        // both bank 0.
        const Bytes whole = kind.file();
        ASSERT_EQ(whole.size(), 128 * kind.dumpLength);
        // What each slot holds after a whole load of the file.
        restore(kind);
        dialogs.clear();
        dialogs.answerFile(path.string());
        ASSERT_TRUE(saveFileAtomically(path, whole));
        // A clean load is done once to record what each slot then holds, and it must raise no
        // dialog message.
        ASSERT_TRUE(Files_Module::F_LOAD(kind.code, "", kind.bank));
        std::vector<Bytes> loaded;
        for (int i = 0; i < 128; ++i) loaded.push_back(kind.slot(i));
        ASSERT_EQ(dialogs.messages(), Strings{});
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(std::string(kind.what) + ", " + cut.what);
            restore(kind);
            // The dump loses its last 100 bytes, its F7 among them.
            Bytes file = whole;
            // The end of the cut dump: for the program kind and slot 60 this is 61 * 446 = 27206,
            // so bytes 27106 to 27205 are removed and every later dump starts 100 bytes earlier.
            const auto end = file.begin() + static_cast<std::ptrdiff_t>((cut.slot + 1) * kind.dumpLength);
            file.erase(end - 100, end);
            ASSERT_TRUE(saveFileAtomically(path, file));
            dialogs.clear();
            notices.clear();
            dialogs.answerFile(path.string());
            EXPECT_TRUE(Files_Module::F_LOAD(kind.code, "", kind.bank));
            // Dumps after a middle cut still land in their own slots, so the cut dump keeps its
            // position in the count.
            for (int i = 0; i < 128; ++i)
                ASSERT_EQ(kind.slot(i), i == cut.slot ? own(kind, i) : loaded[static_cast<std::size_t>(i)]) << i;
            // There is exactly one notice, in the wording for one damaged dump, and the bank's
            // refresh still happens.
            EXPECT_EQ(dialogs.messages(), Strings{kind.told});
            EXPECT_EQ(refreshes(), kind.refresh);
            EXPECT_TRUE(wire().empty());
        }
    }
}

// Saving refuses a bank in which a slot holds a block of the wrong size or no block at all; it
// returns empty bytes and shows one message.
TEST_F(RecordFiles, ABankWithAnIncompleteRecordIsNotSaved) {
    struct Row {
        std::string what;
        std::function<void()> spoil;
    };
    const std::vector<Row> rows{
        {"399 and 401 bytes",
         [] {
             DM::T4_PROG[0][3].SetData(Bytes(399, 1));
             DM::T4_PROG[0][4].SetData(Bytes(401, 1));
         }},
        {"no block", [] { DM::T4_PROG[0][7] = T4_Program{}; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // SetUp runs again so that each row spoils a full bank and the earlier row's damage is
        // gone.
        SetUp();
        dialogs.clear();
        r.spoil();
        EXPECT_TRUE(F::Save_Program_Bank(0).empty());
        EXPECT_EQ(dialogs.messages(), Strings{"Program Bank not complete!"});
    }
    DM::T4_COMB[0][0].SetData(Bytes(10, 1));
    dialogs.clear();
    EXPECT_TRUE(F::Save_Combo_Bank(0).empty());
    EXPECT_EQ(dialogs.messages(), Strings{"Combo Bank not complete!"});
}

// A program edit message is saved to disk through F_SAVE and read back through F_LOAD, with the
// same path answered in the file dialog both times.
TEST_F(RecordFiles, ASavedProgramFileReachesTheInstrumentsEditBuffer) {
    instrument->connectEditor();
    const Bytes block = test::counting(400, 11);
    const Bytes file = ZZZZZ::Format_Doviz_Program_Edit(test::withBlock<T4_Program>(block));
    Files_Module::handlers = Files_Module::defaultHandlers();
    test::TempFolder folder;
    const auto path = folder / "Saved.t4p";
    dialogs.answerFile(path.string());
    ASSERT_TRUE(Files_Module::F_SAVE(Files_Module::kProgram, "Saved", 0, file));
    dialogs.answerFile(path.string());
    ASSERT_TRUE(Files_Module::F_LOAD(Files_Module::kProgram));
    // The edit buffer and the connected instrument's copy are checked only after the test clock
    // has advanced by 100.
    clock.advance(100);
    EXPECT_EQ(DM::T4_PRGE[0].GetData(), carried(block));
    EXPECT_EQ(instrument->programEdit, carried(block));
}

// An 82-byte template: the name padded or cut to 16 bytes with spaces, then 66 bytes of (i + seed)
// % 100, for example 17 at byte 16 with seed 1.
Bytes templateRecord(const std::string& name, std::uint8_t seed) {
    Bytes t(82);
    std::string padded = name;
    padded.resize(16, ' ');
    std::copy(padded.begin(), padded.end(), t.begin());
    for (std::size_t i = 16; i < 82; ++i) t[i] = static_cast<std::uint8_t>((i + seed) % 100);
    return t;
}

TEST_F(RecordFiles, SequenceTemplatesComeBackWithTheirNamesAndNumbers) {
    test::RecordingTemplateList grid;
    // The recording grid is set as the live grid, so the rows drawn on load can be read back.
    SeqAE::LBGrid = &grid;
    EXPECT_TRUE(F::Save_Sequence_Templates().empty());  // never made: nothing said
    EXPECT_TRUE(dialogs.messages().empty());
    // An empty collection, unlike one that was never made, gets the message.
    Seq_Module::SEQ_COL = std::vector<Bytes>{};
    EXPECT_TRUE(F::Save_Sequence_Templates().empty());
    EXPECT_EQ(dialogs.messages(), Strings{"Nothing to save."});

    // The second name is the end marker's text, and the round trip below shows that a record
    // holding it is still read whole.
    const std::vector<Bytes> three{templateRecord("Walk", 1), templateRecord("< Doviz  Data", 2),
                                   templateRecord("Run", 3)};
    Seq_Module::SEQ_COL = three;
    const Bytes file = F::Save_Sequence_Templates();
    // Two 13-byte markers plus three 82-byte records give 26 + 246 = 272 bytes.
    ASSERT_EQ(file.size(), 26u + 3 * 82);
    // A different collection is in place before the load, so the match below proves that the load
    // replaced it.
    Seq_Module::SEQ_COL = std::vector<Bytes>{templateRecord("Old", 9)};
    EXPECT_TRUE(F::Load_Sequence_Templates(file));
    EXPECT_EQ(*Seq_Module::SEQ_COL, three);
    // Each row is a three-digit number, the name padded to 16 and an arrow; three rows give a
    // height of 65.
    EXPECT_EQ(grid.rows, (Strings{"001|Walk            |->", "002|< Doviz  Data   |->", "003|Run             |->"}));
    EXPECT_EQ(grid.height, 65);
    EXPECT_TRUE(grid.shown);

    dialogs.clear();
    const std::string start = "Doviz  Data >", end = "< Doviz  Data";
    const Bytes plain = join(
        {Bytes(start.begin(), start.end()), templateRecord("Walk", 1), Bytes(end.begin(), end.end())});
    const std::vector<Bytes> bad{
        Bytes(plain.begin() + 13, plain.end()),                                                  // no start marker
        Bytes(plain.begin(), plain.end() - 13),                                                  // no end marker
        join({Bytes(start.begin(), start.end()), Bytes(81, 1), Bytes(end.begin(), end.end())}),  // under one record
        join({Bytes(start.begin(), start.end()), Bytes(end.begin(), end.end())}),
    };
    // Each refused file leaves the three loaded records and the grid rows as they were, and raises
    // one message.
    for (const Bytes& b : bad) EXPECT_FALSE(F::Load_Sequence_Templates(b));
    EXPECT_EQ(*Seq_Module::SEQ_COL, three);
    EXPECT_EQ(grid.rows.size(), 3u);
    EXPECT_EQ(dialogs.messages().size(), bad.size());

    // A section cut into whole records: the rest after them is ignored (6
    // bytes: the 170-byte section).
    for (std::size_t rest : {6, 81}) {
        SCOPED_TRACE(rest);
        // With rest 81 the section is 2 * 82 + 81 = 245 bytes, one byte short of a third record,
        // so still only two records load.
        const Bytes file = join({Bytes(start.begin(), start.end()), templateRecord("Walk", 1), templateRecord("Run", 3),
                                 Bytes(rest, 'x'), Bytes(end.begin(), end.end())});
        ASSERT_TRUE(F::Load_Sequence_Templates(file));
        EXPECT_EQ(*Seq_Module::SEQ_COL, (std::vector<Bytes>{templateRecord("Walk", 1), templateRecord("Run", 3)}));
    }
    // The grid is local to this test, so the global pointer is cleared before the grid is
    // destroyed.
    SeqAE::LBGrid = nullptr;
}

// One row gives 35 and each further row adds 15, so 3 rows give 65 and 23 rows give 365; at 24
// rows the height drops to 183.
TEST(TemplateGrid, HeightGrowsByRowToItsLimit) {
    EXPECT_EQ(SeqAE::gridHeight(1), 35);
    EXPECT_EQ(SeqAE::gridHeight(23), 365);
    EXPECT_EQ(SeqAE::gridHeight(24), 183);
}

}  // namespace
}  // namespace vx
