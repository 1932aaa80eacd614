/*
 * Tests the dump builders. The guarded ZZZZZ builders return a catalogue message only for the
 * exact block size and a number in range, and otherwise an empty text. The plain VUV_Format
 * builders frame whatever the block packs into. Any builder given a record with no block throws
 * MissingObjectError, and built messages unpack back into their block. Bank building fills
 * VUV_Format::Q_BANK_Q with one message per slot. Each record gets a block from pattern(n), and
 * the expected payload is the packed form of the same pattern.
 */
#include <gtest/gtest.h>

#include "support/record_blocks.h"
#include "sysex/codec_fixture.h"
#include "sysex/vuv_zip.h"
#include "sysex/zzzzz.h"
#include "transfer/bank_queue.h"

namespace vx {
namespace {

class DumpBuilders : public test::CodecTest {
protected:
    // The same n gives the same bytes, so a record built from pattern(n) and the payload expected
    // for it agree.
    static Bytes pattern(std::size_t n) { return test::counting(n, 5); }
    template <class Record>
    static Record record(std::size_t n) {
        return test::withBlock<Record>(pattern(n));
    }
};

TEST_F(DumpBuilders, GuardedBuildersGiveTheCatalogueMessageOrNothing) {
    struct Case {
        const char* what;
        std::function<Bytes()> build;
        std::size_t blockSize;  // of the record used
        std::size_t length;     // 0: expect the empty text
        std::uint8_t command;
        // (index in the message, expected byte) pairs, e.g. bank at 4 and number at 5 for a stored
        // program.
        std::vector<std::pair<std::size_t, std::uint8_t>> fields;
        // Where the packed block starts; it runs up to the byte before the final F7.
        std::size_t payloadPos;
    };
    auto prog = [](std::size_t n) { return record<T4_Program>(n); };
    auto comb = [](std::size_t n) { return record<T4_Combo>(n); };
    // Lengths: stored program 446 = 4 header + bank + number + 439 packed + F7; program edit 444
    // has no bank or number; stored combo 1177 carries only the number at 4; combo edit 1176 has
    // neither. A block one byte short or long, a number of 128, or a bank of -1 gives the empty
    // text.
    const Case cases[] = {
        {"program", [&] { return ZZZZZ::Format_Doviz_Program(prog(400), 1, 0); }, 400, 446, 0x02, {{4, 1}, {5, 0}}, 6},
        {"program 3/127",
         [&] { return ZZZZZ::Format_Doviz_Program(prog(400), 3, 127); },
         400,
         446,
         0x02,
         {{4, 3}, {5, 127}},
         6},
        {"program 399", [&] { return ZZZZZ::Format_Doviz_Program(prog(399), 1, 0); }, 399, 0, 0, {}, 0},
        {"program 401", [&] { return ZZZZZ::Format_Doviz_Program(prog(401), 1, 0); }, 401, 0, 0, {}, 0},
        {"program number 128", [&] { return ZZZZZ::Format_Doviz_Program(prog(400), 0, 128); }, 400, 0, 0, {}, 0},
        {"program bank -1", [&] { return ZZZZZ::Format_Doviz_Program(prog(400), -1, 0); }, 400, 0, 0, {}, 0},
        {"program edit", [&] { return ZZZZZ::Format_Doviz_Program_Edit(prog(400)); }, 400, 444, 0x03, {}, 4},
        {"program edit 399", [&] { return ZZZZZ::Format_Doviz_Program_Edit(prog(399)); }, 399, 0, 0, {}, 0},
        {"program edit 401", [&] { return ZZZZZ::Format_Doviz_Program_Edit(prog(401)); }, 401, 0, 0, {}, 0},
        {"combo, bank ignored",
         [&] { return ZZZZZ::Format_Doviz_Combo(comb(1024), 3, 5); },
         1024,
         1177,
         0x22,
         {{4, 5}},
         5},
        {"combo 1023", [&] { return ZZZZZ::Format_Doviz_Combo(comb(1023), 0, 5); }, 1023, 0, 0, {}, 0},
        {"combo 1025", [&] { return ZZZZZ::Format_Doviz_Combo(comb(1025), 0, 5); }, 1025, 0, 0, {}, 0},
        {"combo bank 200 is not carried",
         [&] { return ZZZZZ::Format_Doviz_Combo(comb(1024), 200, 5); },
         1024,
         1177,
         0x22,
         {{4, 5}},
         5},
        {"combo number 128", [&] { return ZZZZZ::Format_Doviz_Combo(comb(1024), 0, 128); }, 1024, 0, 0, {}, 0},
        {"combo edit", [&] { return ZZZZZ::Format_Doviz_Combo_Edit(comb(1024)); }, 1024, 1176, 0x37, {}, 4},
        {"combo edit 1023", [&] { return ZZZZZ::Format_Doviz_Combo_Edit(comb(1023)); }, 1023, 0, 0, {}, 0},
        {"combo edit 1025", [&] { return ZZZZZ::Format_Doviz_Combo_Edit(comb(1025)); }, 1025, 0, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes m = c.build();
        if (c.length == 0) {
            EXPECT_TRUE(m.empty());
            continue;
        }
        // ASSERT so the indexing below stays inside the message.
        ASSERT_EQ(m.size(), c.length);
        EXPECT_EQ(Bytes(m.begin(), m.begin() + 4), (Bytes{0xF0, 0x01, 0x26, c.command}));
        for (auto [pos, value] : c.fields) EXPECT_EQ(m[pos], value) << pos;
        EXPECT_EQ(m.back(), 0xF7);
        // The expected payload is packed again from the same pattern, not taken from the record.
        const Bytes packed = VUV_Zip::PackData(pattern(c.blockSize));
        EXPECT_EQ(Bytes(m.begin() + static_cast<std::ptrdiff_t>(c.payloadPos), m.end() - 1), packed);
    }
    // Building sends nothing and keeps nothing.
    EXPECT_TRUE(midi.sent().empty());
    // Building alone queues nothing for output and does not start the on-line timer.
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.empty());
    EXPECT_FALSE(clock.isActive(EditX::TimerONLINE));
}

TEST_F(DumpBuilders, PlainBuildersKeepWhateverLengthTheBlockGives) {
    EXPECT_EQ(VUV_Format::Format_Program_Set(record<T4_Program>(400), 1, 2).size(), 446u);
    // A 384-byte block gives 4 header + 2 fields + F7 = 7 bytes, with an empty payload.
    EXPECT_EQ(VUV_Format::Format_Program_Set(record<T4_Program>(384), 1, 2).size(), 7u);  // no packing for 384
    EXPECT_EQ(VUV_Format::Format_Combo_Set(record<T4_Combo>(1024), 9, 2).size(), 1177u);
    // A 256-byte block packs into 293 bytes, framed by 5 header bytes and F7; the plain builders
    // still reject number 128 and -1.
    EXPECT_EQ(VUV_Format::Format_Combo_Set(record<T4_Combo>(256), 0, 2).size(), 5u + 1 + 293);
    EXPECT_TRUE(VUV_Format::Format_Program_Set(record<T4_Program>(400), 0, 128).empty());
    EXPECT_TRUE(VUV_Format::Format_Combo_Set(record<T4_Combo>(1024), 0, -1).empty());
}

// Default-constructed records have no block, so each builder must throw instead of returning the
// empty text.
TEST_F(DumpBuilders, ARecordWithoutABlockRaisesMissingObject) {
    const T4_Program p;
    const T4_Combo c;
    EXPECT_THROW(ZZZZZ::Format_Doviz_Program(p, 0, 0), MissingObjectError);
    EXPECT_THROW(ZZZZZ::Format_Doviz_Program_Edit(p), MissingObjectError);
    EXPECT_THROW(VUV_Format::Format_Program_Set(p, 0, 0), MissingObjectError);
    EXPECT_THROW(ZZZZZ::Format_Doviz_Combo(c, 0, 0), MissingObjectError);
    EXPECT_THROW(ZZZZZ::Format_Doviz_Combo_Edit(c), MissingObjectError);
    EXPECT_THROW(VUV_Format::Format_Combo_Set(c, 0, 0), MissingObjectError);
}

TEST_F(DumpBuilders, MessagesUnpackIntoTheSameBlock) {
    const Bytes pblock = pattern(400);
    Bytes expected = pblock;
    // A program keeps bytes 0 to 383 through the round trip, only the top bit of byte 384, and
    // zeros from 385 on; both stored and edit forms give this.
    expected[384] &= 0x80;
    std::fill(expected.begin() + 385, expected.end(), 0);
    const auto prog = record<T4_Program>(400);
    T4_Program fromStored, fromEdit;
    fromStored.UnPackR(ZZZZZ::Format_Doviz_Program(prog, 2, 9));
    fromEdit.UnPackE(ZZZZZ::Format_Doviz_Program_Edit(prog));
    EXPECT_EQ(*fromStored.Data, expected);
    EXPECT_EQ(*fromEdit.Data, expected);

    const auto comb = record<T4_Combo>(1024);
    T4_Combo cStored, cEdit;
    cStored.UnPackR(ZZZZZ::Format_Doviz_Combo(comb, 0, 9));
    cEdit.UnPackE(ZZZZZ::Format_Doviz_Combo_Edit(comb));
    // A combo block comes back whole.
    EXPECT_EQ(*cStored.Data, pattern(1024));
    EXPECT_EQ(*cEdit.Data, pattern(1024));
}

class BankQueue : public DumpBuilders {
protected:
    // Every program slot of banks 0 to 3 and every combo slot of bank 0 gets a block that starts
    // at its slot number, so messages for different slots differ.
    void SetUp() override {
        DumpBuilders::SetUp();
        for (std::size_t bank = 0; bank < 4; ++bank)
            for (std::size_t n = 0; n < 128; ++n)
                Declaration_Module::T4_PROG[bank][n].SetData(test::counting(400, static_cast<std::uint8_t>(n)));
        for (std::size_t n = 0; n < 128; ++n)
            Declaration_Module::T4_COMB[0][n].SetData(test::counting(1024, static_cast<std::uint8_t>(n)));
    }
    // Total bytes of all queued messages; dereferences Q_BANK_Q, so callers first make sure a
    // queue exists.
    static std::size_t joinedLength() {
        std::size_t total = 0;
        for (const auto& m : *VUV_Format::Q_BANK_Q) total += m.size();
        return total;
    }
};

TEST_F(BankQueue, AProgramBankIs128MessagesOf446Bytes) {
    // No queue exists until the first bank build.
    EXPECT_FALSE(VUV_Format::Q_BANK_Q);
    VUV_Format::Format_Program_Bank(2, true);
    ASSERT_TRUE(VUV_Format::Q_BANK_Q);
    const auto& q = *VUV_Format::Q_BANK_Q;
    ASSERT_EQ(q.size(), 128u);
    // 128 * 446 = 57088.
    EXPECT_EQ(joinedLength(), 57088u);
    for (std::size_t k = 0; k < q.size(); ++k) {
        EXPECT_EQ(q[k][4], 2) << k;
        EXPECT_EQ(q[k][5], k) << k;
        // Each queued message is exactly what the single-program builder gives for that slot.
        EXPECT_EQ(q[k], ZZZZZ::Format_Doviz_Program(Declaration_Module::T4_PROG[2][k], 2, static_cast<long long>(k)));
    }
}

TEST_F(BankQueue, NewQueueReplacesAndAppendAdds) {
    VUV_Format::Format_Program_Bank(0, true);
    VUV_Format::Format_Program_Bank(1, true);
    // A second build with true replaces the queue: still 128 messages, the first one now of bank
    // 1.
    EXPECT_EQ(VUV_Format::Q_BANK_Q->size(), 128u);
    EXPECT_EQ((*VUV_Format::Q_BANK_Q)[0][4], 1);
    // false appends: 256 messages, the 129th carrying bank 3.
    VUV_Format::Format_Program_Bank(3, false);
    EXPECT_EQ(VUV_Format::Q_BANK_Q->size(), 256u);
    EXPECT_EQ((*VUV_Format::Q_BANK_Q)[128][4], 3);

    VUV_Format::reset();
    VUV_Format::Format_Combo_Bank(0, false);  // no queue yet: starts one
    EXPECT_EQ(VUV_Format::Q_BANK_Q->size(), 128u);
}

TEST_F(BankQueue, AComboBankJoinsTo150656Bytes) {
    VUV_Format::Format_Combo_Bank(7, true);
    const auto& q = *VUV_Format::Q_BANK_Q;
    ASSERT_EQ(q.size(), 128u);
    // 128 * 1177 = 150656; byte 4 of each message is its slot number.
    EXPECT_EQ(joinedLength(), 150656u);
    for (std::size_t k = 0; k < q.size(); ++k) EXPECT_EQ(q[k][4], k) << k;
}

TEST_F(BankQueue, AnEmptySlotFailsTheBuildAndKeepsTheQueue) {
    VUV_Format::Format_Program_Bank(0, true);
    // Slot 64 of bank 1 loses its block, so the bank build throws partway through.
    Declaration_Module::T4_PROG[1][64] = T4_Program{};
    EXPECT_THROW(VUV_Format::Format_Program_Bank(1, true), MissingObjectError);
    // The failed build leaves the bank-0 queue from before untouched.
    EXPECT_EQ((*VUV_Format::Q_BANK_Q)[0][4], 0);
    EXPECT_EQ(VUV_Format::Q_BANK_Q->size(), 128u);
    // Bank 7 lies outside the four program banks and throws std::out_of_range.
    EXPECT_THROW(VUV_Format::Format_Program_Bank(7, true), std::out_of_range);
}

}  // namespace
}  // namespace vx
