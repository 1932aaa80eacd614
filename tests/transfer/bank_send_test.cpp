// The bank send window on virtual time: what each preparation sends, in
// which order and at which pace, how Close and a failing output end it, and
// what the editor's banks and the simulated instrument hold afterwards.
#include "transfer/m_tran.h"

#include <gtest/gtest.h>

#include "midi/midi_osx_module.h"
#include "support/editor_fixture.h"
#include "support/intake_fixture.h"
#include "support/wire_messages.h"
#include "transfer/list_module.h"
#include "transfer/paced_output.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

using test::Sent;

// Fixture that fills the four editor program banks with 400-byte counting records seeded b * 40 +
// i and named "P<b>-<i>". It fills the combo bank with 1024-byte records seeded i + 9 and named
// "C-<i>".
class BankSendTest : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t i = 0; i < 128; ++i) {
                DM::T4_PROG[b][i] = test::withBlock<T4_Program>(
                    test::counting(400, static_cast<std::uint8_t>(b * 40 + i)));
                DM::T4_PROG[b][i].SetName("P" + std::to_string(b) + "-" + std::to_string(i));
            }
        for (std::size_t i = 0; i < 128; ++i) {
            DM::T4_COMB[0][i] = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(i + 9)));
            DM::T4_COMB[0][i].SetName("C-" + std::to_string(i));
        }
        midi.clearLog();
    }
    // A bank of 128 records that differs from every editor bank. The seed 200 + i wraps past 255
    // in the uint8_t cast, so slot 56 is seeded 0.
    static std::vector<T4_Program> phantomBank() {
        std::vector<T4_Program> bank;
        for (int i = 0; i < 128; ++i) {
            bank.push_back(test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(200 + i))));
            bank.back().SetName("Phantom " + std::to_string(i));
        }
        return bank;
    }
    std::vector<Sent> messages() const { return test::sentMessages(midi); }
    // (bank, slot) of each message; combos give (-1, slot).
    std::vector<std::pair<int, int>> slotsSent() const {
        std::vector<std::pair<int, int>> out;
        // Combo messages carry 0x22 at byte 3 and their slot at byte 4; they are reported with
        // bank -1. Program messages carry bank and slot at bytes 4 and 5.
        for (const auto& m : messages())
            out.emplace_back(m.bytes[3] == 0x22 ? -1 : m.bytes[4], m.bytes[3] == 0x22 ? m.bytes[4] : m.bytes[5]);
        return out;
    }
    // banks({-1}) gives the combo expectation (-1,0) through (-1,127).
    static std::vector<std::pair<int, int>> banks(std::initializer_list<int> list) {
        std::vector<std::pair<int, int>> out;
        for (int b : list)
            for (int p = 0; p < 128; ++p) out.emplace_back(b, p);
        return out;
    }
    // Runs until the window has gone; the time it went.
    std::optional<std::int64_t> runUntilClosed(std::int64_t limitMs = 600000) {
        const std::int64_t until = clock.nowMs() + limitMs;
        while (M_TRAN::window && clock.nowMs() < until) clock.advance(1);
        if (M_TRAN::window) return std::nullopt;
        return clock.nowMs();
    }
};

// One preparation: the call that opens the window, the expected caption, the slots expected in
// order, and the status after the first and the last record.
struct SendRow {
    const char* name;
    std::function<void()> open;
    std::string caption;
    std::vector<std::pair<int, int>> expected;
    std::string firstStatus;
    std::string lastStatus;
};

TEST_F(BankSendTest, EachPreparationSendsItsBanksRecordByRecordThenCloses) {
    const auto phantom = phantomBank();
    const std::vector<SendRow> rows = {
        {"bank C", [] { M_TRAN::ShowMe_P(2, false); }, "Send Bank C", banks({2}), "Transmiting Program: P2-0",
         "Transmiting Program: P2-127"},
        {"bank D only", [] { M_TRAN::ShowMe_P(3, false); }, "Send Bank D", banks({3}), "Transmiting Program: P3-0",
         "Transmiting Program: P3-127"},
        {"all four banks", [] { M_TRAN::ShowMe_P(100, false); }, "Send All Banks", banks({0, 1, 2, 3}),
         "Transmiting Program: P0-0", "Transmiting Program: P3-127"},
        {"phantom to bank B", [&] { M_TRAN::ShowMe_P(1, phantom); }, "Send Bank B", banks({1}),
         "Transmiting Program: Phantom 0", "Transmiting Program: Phantom 127"},
        {"phantom with all banks asked: one bank", [&] { M_TRAN::ShowMe_P(100, phantom); }, "Send All Banks",
         banks({0}), "Transmiting Program: Phantom 0", "Transmiting Program: Phantom 127"},
        {"combo bank", [] { M_TRAN::ShowMe_C(false); }, "Send Combo Bank ", banks({-1}), "Transmiting Combo: C-0",
         "Transmiting Combo: C-127"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        midi.clearLog();
        // The combo edit buffer is copied first, so the combo row can show that sending a bank
        // leaves it alone.
        const Bytes comboEdit = *DM::T4_CMBE.Data;
        row.open();
        auto w = M_TRAN::window;
        ASSERT_TRUE(w);
        EXPECT_EQ(w->SendCap, row.caption);
        EXPECT_EQ(w->DelTime, 1);
        EXPECT_EQ(w->DelTimeCap, "1 mS");
        EXPECT_EQ(w->PBar, 0);
        clock.advance(100);
        EXPECT_TRUE(messages().empty()) << "nothing before Start";
        const std::int64_t started = clock.nowMs();
        w->StartCom_Click();
        EXPECT_FALSE(w->sliderVisible);
        EXPECT_FALSE(w->StartEnabled);
        // Unlike bank objects, the first record waits one interval after Start: at the default 1
        // ms it leaves at started + 1.
        EXPECT_TRUE(messages().empty()) << "the first record one interval after Start";
        clock.advance(1);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].start, started + 1);
        EXPECT_EQ(w->Stat, row.firstStatus);
        ASSERT_TRUE(runUntilClosed());
        EXPECT_EQ(slotsSent(), row.expected);
        EXPECT_EQ(w->Stat, row.lastStatus);
        // PBar ends at 128, the count of records sent, not the last index.
        EXPECT_EQ(w->PBar, 128);
        EXPECT_TRUE(w->timersOff());
        // Only the combo row expects bank -1 first. That row checks the edit buffer, and program
        // rows check the instrument's banks.
        if (row.expected[0].first < 0) {
            EXPECT_EQ(*DM::T4_CMBE.Data, comboEdit) << "the combo edit buffer is untouched";
        }
        for (const auto& [b, p] : row.expected)
            if (b >= 0) {
                ASSERT_EQ(instrument->programs[static_cast<std::size_t>(b)][static_cast<std::size_t>(p)],
                          test::keptByInstrument(
                              *DM::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(p)].Data));
            } else {
                ASSERT_EQ(instrument->combos[static_cast<std::size_t>(p)],
                          *DM::T4_COMB[0][static_cast<std::size_t>(p)].Data);
            }
    }
    // After all rows, bank B holds the kept form of the phantom records from the "phantom to bank
    // B" row. The later phantom row went to bank 0 instead.
    for (std::size_t i = 0; i < 128; ++i)
        ASSERT_EQ(*DM::T4_PROG[1][i].Data, test::keptByInstrument(*phantom[i].Data)) << "bank B replaced";
}

TEST_F(BankSendTest, TheSliderSetsThePaceAndCloseStopsAtOnce) {
    M_TRAN::ShowMe_P(0, false);
    auto w = M_TRAN::window;
    // 200 ms is also the slider's upper bound: the 900 that follows is clamped back to 200.
    w->DelTime_ValueChanged(200);
    EXPECT_EQ(w->DelTimeCap, "200 mS");
    w->DelTime_ValueChanged(900);
    EXPECT_EQ(w->DelTime, 200) << "clamped into the slider's range";
    w->StartCom_Click();
    while (instrument->received().size() < 10) clock.advance(1);
    // PushButton1 closes at once. The window is gone and both timers are off before any further
    // tick.
    w->PushButton1_Action();
    EXPECT_FALSE(M_TRAN::window);
    EXPECT_TRUE(w->timersOff());
    clock.advance(5000);
    const auto sent = messages();
    ASSERT_EQ(sent.size(), 10u);
    // Here the pace runs from start to start: each message starts 200 ms after the one before it
    // started.
    for (std::size_t k = 1; k < sent.size(); ++k) EXPECT_EQ(sent[k].start - sent[k - 1].start, 200) << k;

    // A fresh window starts at 1 ms again.
    M_TRAN::ShowMe_C(false);
    EXPECT_EQ(M_TRAN::window->DelTime, 1);
    EXPECT_EQ(M_TRAN::window->DelTimeCap, "1 mS");
}

TEST_F(BankSendTest, TicksDuringASendDoNothingAndEveryMessageIsWholeAndOnce) {
    int started = 0;
    int pieces = 0;
    std::shared_ptr<BankSend> closedMidSend;
    midi.setObserver([&](const LoopbackBackend::LogEntry& e) {
        if (e.op != LoopbackBackend::Op::Send) return;
        if (e.bytes[0] == 0xF0) {
            ++started;
            pieces = 0;
        }
        // Close in the middle of record 40's pieces: it runs at the next yield.
        if (started == 41 && ++pieces == 60) clock.singleShot(0, [] { M_TRAN::window->closeBox(); });
    });
    M_TRAN::ShowMe_P(2, false);
    M_TRAN::window->StartCom_Click();
    ASSERT_TRUE(runUntilClosed());
    clock.advance(2000);
    midi.setObserver({});
    const auto sent = messages();
    ASSERT_EQ(sent.size(), 41u);
    for (std::size_t k = 0; k < sent.size(); ++k) {
        EXPECT_EQ(sent[k].bytes.size(), 446u) << k;
        // Byte 5 is the slot, and it equals the position, so records leave in slot order and each
        // only once.
        EXPECT_EQ(static_cast<std::size_t>(sent[k].bytes[5]), k) << "in slot order, each once";
        if (k > 0) {
            EXPECT_GE(sent[k].start, sent[k - 1].end) << "never inside another message";
        }
    }
    EXPECT_EQ(instrument->received().size(), 41u);
}

TEST_F(BankSendTest, TheSnapshotIsWhatGoesOutHolesAndAll) {
    auto phantom = phantomBank();
    // The snapshot holds 100 records. Slot 5 is made empty and slot 6 gets a 12-byte block, and
    // both count as holes.
    std::vector<T4_Program> snapshot(phantom.begin(), phantom.begin() + 100);
    snapshot[5] = T4_Program{};
    snapshot[6].SetData(Bytes(12, 1));
    // A copy of bank B before the send, to check the slots the snapshot does not fill.
    const auto bankB = DM::T4_PROG[1];
    M_TRAN::ShowMe_P(1, snapshot);
    M_TRAN::window->StartCom_Click();
    while (instrument->received().size() < 10) clock.advance(1);
    // Renaming after the send has started does not change what goes out: the window sends the
    // records it was given at ShowMe_P.
    phantom[20].SetName("Changed later");
    snapshot[20].SetName("Changed later");
    ASSERT_TRUE(runUntilClosed());
    // 100 records minus the two holes gives 98 messages.
    EXPECT_EQ(instrument->received().size(), 98u) << "holes and the missing 28 send nothing";
    EXPECT_EQ(*DM::T4_PROG[1][20].Data, test::keptByInstrument(*phantomBank()[20].Data));
    // The holes at 5 and 6 and the slots past the snapshot (100 and 127) keep bank B's earlier
    // records.
    for (std::size_t i : {5u, 6u, 100u, 127u}) EXPECT_EQ(*DM::T4_PROG[1][i].Data, *bankB[i].Data) << i;
}

TEST_F(BankSendTest, WithoutAnOutputOrWhenItFailsTheEditorKeepsOnlyWhatWasSent) {
    MIDI_OSX_Module::currentDest.reset();
    M_TRAN::ShowMe_P(1, phantomBank());
    const auto bankB = DM::T4_PROG[1];
    M_TRAN::window->StartCom_Click();
    clock.advance(2000);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{PacedOutput::kNoOutputMessage}));
    EXPECT_TRUE(messages().empty());
    // Without an output nothing leaves, and Start stays enabled so the user can try again.
    EXPECT_TRUE(M_TRAN::window->StartEnabled);
    for (std::size_t i = 0; i < 128; ++i) ASSERT_EQ(*DM::T4_PROG[1][i].Data, *bankB[i].Data);
    M_TRAN::window->PushButton1_Action();

    // The output is reconnected before the second half, which fails partway through instead.
    instrument->connectEditor();
    dialogs.clear();
    int started = 0;
    midi.setObserver([&](const LoopbackBackend::LogEntry& e) {
        // The failure starts as the 21st message begins, so records 0 to 19 arrive.
        if (e.op == LoopbackBackend::Op::Send && e.bytes[0] == 0xF0 && ++started == 21) midi.setSendsFail(true);
    });
    const auto phantom = phantomBank();
    M_TRAN::ShowMe_P(1, phantom);
    M_TRAN::window->StartCom_Click();
    ASSERT_TRUE(runUntilClosed());
    midi.setObserver({});
    midi.setSendsFail(false);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{
                  "The MIDI output failed; sending stopped after B: 020; B: 011 to B: 020 may not have arrived."}));
    EXPECT_EQ(instrument->received().size(), 20u);
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_EQ(*DM::T4_PROG[1][i].Data, i < 20 ? test::keptByInstrument(*phantom[i].Data) : *bankB[i].Data) << i;
}

}  // namespace
}  // namespace vx
