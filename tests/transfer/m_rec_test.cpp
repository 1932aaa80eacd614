// Bank reception with the simulated instrument on virtual time: the series
// record by record, its requests and their times, the no-reply question and
// its answers, dumps that are not the awaited record, Close and Start.
#include <gtest/gtest.h>

#include <functional>

#include "editor/access_module.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "sysex/zzzzz.h"
#include "transfer/m_rec.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Builds the exact program request the reception is expected to send, with bank and program each
// in one byte; the tests compare whole messages against it, so a change in the sent format must be
// matched here.
Bytes programRequest(int bank, int program) {
    return {0xF0, 0x01, 0x26, 0x05, std::uint8_t(bank), std::uint8_t(program), 0xF7};
}
// A combo request carries only the combo number. Its fourth byte differs from the program
// request's, which is how requests() picks out both kinds from the rest of the MIDI traffic.
Bytes comboRequest(int combo) { return {0xF0, 0x01, 0x26, 0x21, std::uint8_t(combo), 0xF7}; }

// The fixture's clock, midi log, dialogs, notices and simulated instrument drive M_REC on virtual
// time, and each test reads M_REC's static state directly between clock steps.
class BankReception : public test::IntakeFixture {
protected:
    struct Sent {
        std::int64_t ms;
        Bytes bytes;
    };
    // The requests on the wire, with their times.
    std::vector<Sent> requests() const {
        std::vector<Sent> out;
        // Keeps only sends whose fourth byte is that of a program or combo request; the size check
        // guards the index, so shorter messages are skipped.
        for (const auto& e : midi.log())
            if (e.op == LoopbackBackend::Op::Send && e.bytes.size() > 3 && (e.bytes[3] == 0x05 || e.bytes[3] == 0x21))
                out.push_back({e.timeMs, e.bytes});
        return out;
    }
    int countOf(const Bytes& request) const {
        int n = 0;
        // The comparison adds 0 or 1, so a repeated request counts once for each time it went out.
        for (const auto& s : requests()) n += s.bytes == request;
        return n;
    }
    // Opens the window by its command and presses Start.
    void open(int code, int param = 0) {
        // Access opens the window for the kind chosen by code and param, Event_Activate runs as
        // when it is shown, and only StartCom_Action sends the first request.
        Access_Module::Access(code, param, 0);
        M_REC::Event_Activate();
        M_REC::StartCom_Action();
    }
    void runUntilClosed(int limitMs) {
        // Steps of 100 ms until the window closes or limitMs passes, so 60000 allows at most 600
        // steps; closing can happen partway through a step.
        for (int t = 0; t < limitMs && M_REC::isOpen(); t += 100) clock.advance(100);
    }
    // Records the time of each question and answers it.
    void answerAt(std::vector<std::int64_t>& times, int button) {
        // Queues the button for the next question, and the whileOpen hook records the virtual time
        // while each question is showing. With the options Cancel, OK and NO, the indices 0, 1 and
        // 2 pick them.
        dialogs.answer(button);
        dialogs.whileOpen([this, &times] { times.push_back(clock.nowMs()); });
    }
    // Both timer fields read zero only when nothing is scheduled, which is checked after a close
    // or a halt.
    static bool timersOff() { return M_REC::Timer1 == 0 && M_REC::TimerREC == 0; }
};

TEST_F(BankReception, EachKindIsReceivedRecordByRecordAndTheWindowClosesAfterTheLast) {
    struct Row {
        const char* what;
        int code, param;
        const char* title;
        int records;
        Bytes first;
    };
    // All data expects 640 requests, four banks of 128 programs plus 128 combos, and begins at
    // bank 0, program 0.
    const std::vector<Row> rows{
        {"bank C", 403, 2, "Receive Program Bank", 128, programRequest(2, 0)},
        {"all data", 400, 0, "Receive All Zezu4 Data", 640, programRequest(0, 0)},
        {"combo bank", 401, 0, "Receive Combo Bank", 128, comboRequest(0)},
    };
    // The edit buffer is copied before any reception, so the check below shows that records of a
    // series go only to their slots, unlike the late record after Close.
    const T4_Program editBefore = DM::T4_PRGE[0];
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        midi.clearLog();
        notices.clear();
        // Opening shows the window once on its topic, with ":" as status while nothing has been
        // asked for yet.
        Access_Module::Access(r.code, r.param, 0);
        EXPECT_EQ(noticesOf(M_REC::kShowTopic).size(), 1u);
        EXPECT_EQ(M_REC::Stat, ":");
        clock.advance(500);
        EXPECT_TRUE(requests().empty()) << "nothing is sent before Start";
        M_REC::Event_Activate();
        EXPECT_EQ(M_REC::SType, r.title);
        M_REC::StartCom_Action();
        ASSERT_FALSE(requests().empty());
        EXPECT_EQ(requests()[0].bytes, r.first);
        runUntilClosed(60000);
        EXPECT_FALSE(M_REC::isOpen());
        EXPECT_FALSE(Program_Module::Receive_ON);
        EXPECT_EQ(MIDI_Module::Receive_TYPE, 0);
        EXPECT_TRUE(timersOff());
        EXPECT_TRUE(dialogs.asked().empty());
        const auto sent = requests();
        // Without faults each record is asked for exactly once, so the request count equals the
        // record count.
        ASSERT_EQ(static_cast<int>(sent.size()), r.records);
        // Each later request goes out 10 ms after the record before it arrived.
        for (std::size_t i = 1; i < sent.size(); ++i)
            ASSERT_EQ(sent[i].ms - sent[i - 1].ms, instrument->replyDelayMs + M_REC::kIntervalMs) << i;
        // PBar ends at 128 for every kind, all data included, because its progress restarts with
        // each bank and with the combos.
        EXPECT_EQ(M_REC::PBar, 128);
        EXPECT_EQ(DM::T4_PRGE[0].GetData(), editBefore.GetData()) << "the edit buffer is untouched";
    }
    // The rows together cover banks 0 to 3 and combo bank 0, so every slot must now hold the
    // instrument's data.
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; ++n) ASSERT_EQ(DM::T4_PROG[b][n].GetData(), instrument->programs[b][n]) << b << n;
    for (int n = 0; n < 128; ++n) ASSERT_EQ(DM::T4_COMB[0][n].GetData(), instrument->combos[n]) << n;
}

TEST_F(BankReception, AllDataCrossesEveryBankAndGoesOnToTheCombos) {
    open(400);
    runUntilClosed(60000);
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 640u);
    for (int b = 0; b < 4; ++b) {
        // Record b*128 opens bank b and b*128+127 closes it; for b = 2 that is indices 256 and
        // 383.
        EXPECT_EQ(sent[static_cast<std::size_t>(b * 128)].bytes, programRequest(b, 0));
        EXPECT_EQ(sent[static_cast<std::size_t>(b * 128 + 127)].bytes, programRequest(b, 127));
    }
    // Index 512 = 4 * 128 is the first request after the last program of bank 3.
    EXPECT_EQ(sent[512].bytes, comboRequest(0));
    // The progress starts again at 1 with each bank and with the combos.
    std::vector<int> ones;
    const auto values = noticesOf(M_REC::kProgressTopic);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].value == 1) ones.push_back(static_cast<int>(i));
    // Four banks plus the combos give five restarts of the progress at 1.
    EXPECT_EQ(ones.size(), 5u);
}

TEST_F(BankReception, StatusLinesNameTheRecordJustReceived) {
    // Renames the instrument's first program and combo so the status line can be checked against
    // known names.
    T4_Program p;
    p.SetData(instrument->programs[0][0]);
    p.SetName("  Warm Pad  ");
    instrument->programs[0][0] = *p.Data;
    T4_Combo c;
    c.SetData(instrument->combos[0]);
    c.SetName("Split Strings");
    instrument->combos[0] = *c.Data;

    Access_Module::Access(403, 0, 0);
    M_REC::StartCom_Action();
    EXPECT_EQ(M_REC::Stat, "Requesting Program Bank A");
    clock.advance(instrument->replyDelayMs);
    // The program's number is padded to three digits and its name trimmed of spaces, while the
    // combo status below pads its name to 16 characters and leaves the number unpadded.
    EXPECT_EQ(M_REC::Stat, "Receiving Program A: 001 Warm Pad");
    EXPECT_EQ(M_REC::PBar, 1);
    // Closing here lets the next Access open a fresh window for another kind.
    M_REC::Close();

    Access_Module::Access(401, 0, 0);
    M_REC::StartCom_Action();
    EXPECT_EQ(M_REC::Stat, "Requesting Combo Bank ");
    clock.advance(instrument->replyDelayMs);
    EXPECT_EQ(M_REC::Stat, "Receiving Combo  : 1 Split Strings   ");
    runUntilClosed(10000);
    // rfind at position 0 tests only the prefix, so the name of combo 128 is left unchecked.
    EXPECT_EQ(M_REC::Stat.rfind("Receiving Combo  : 128 ", 0), 0u);

    Access_Module::Access(400, 0, 0);
    M_REC::StartCom_Action();
    EXPECT_EQ(M_REC::Stat, "Requesting All Program Banks ");
    M_REC::Close();
}

TEST_F(BankReception, AnUnansweredRequestIsAskedAboutAndOkRepeatsItExactly) {
    // Request 6 asks for program 5; it and its first repeat get no answer.
    instrument->faults.drop = {6, 7};
    // Requests count from 1 and programs from 0, so dropping the sixth and seventh removes the
    // request for program 5 and its first repeat.
    std::vector<std::int64_t> asked;
    answerAt(asked, 1);  // OK
    answerAt(asked, 2);  // NO
    open(403, 0);
    // Five request-and-reply cycles bring the series to the request for program 5, whose send time
    // anchors the timing checks.
    clock.advance(5 * (instrument->replyDelayMs + M_REC::kIntervalMs));
    const std::int64_t sentFifth = requests().back().ms;
    EXPECT_EQ(requests().back().bytes, programRequest(0, 5));
    clock.advance(5000);
    ASSERT_EQ(asked.size(), 2u);
    // The first question comes kNoReplyMs after that request; OK resends it, the repeat is dropped
    // as well, and the second question follows another kNoReplyMs later.
    EXPECT_EQ(asked[0], sentFifth + M_REC::kNoReplyMs);
    EXPECT_EQ(asked[1], asked[0] + M_REC::kNoReplyMs);
    EXPECT_EQ(countOf(programRequest(0, 5)), 2);
    for (const auto& a : dialogs.asked()) {
        EXPECT_EQ(a.text, M_REC::kNoReplyQuestion);
        EXPECT_EQ(a.style, AskStyle::ThreeAnswers);
        EXPECT_EQ(a.options, (std::vector<std::string>{"&Cancel", "&OK", "&NO"}));
    }
    // Declined: halted with the window open and nothing running.
    EXPECT_EQ(M_REC::state, M_REC::State::Halted);
    EXPECT_TRUE(M_REC::isOpen());
    EXPECT_TRUE(Program_Module::Receive_ON);
    EXPECT_TRUE(timersOff());
    // Start begins again from the first record.
    midi.clearLog();
    // Start after a halt, with the log cleared first, so the last request shows the series
    // beginning again at program 0.
    M_REC::StartCom_Action();
    EXPECT_EQ(requests().back().bytes, programRequest(0, 0));
    runUntilClosed(10000);
    EXPECT_FALSE(M_REC::isOpen());
}

TEST_F(BankReception, ACutReplyDoesNotCountAndTheRepeatIsStoredWhole) {
    // The sixth reply, the one for program 5, is cut short, so it must neither count nor move the
    // series on.
    instrument->faults.cutAfter = {{6, 200}};
    std::vector<std::int64_t> asked;
    answerAt(asked, 1);  // OK
    open(403, 1);
    clock.advance(5 * (instrument->replyDelayMs + M_REC::kIntervalMs));
    const std::int64_t sentFifth = requests().back().ms;
    clock.advance(M_REC::kNoReplyMs);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], sentFifth + M_REC::kNoReplyMs);
    // Progress stays at the five whole records received before the cut reply.
    EXPECT_EQ(M_REC::PBar, 5) << "the cut reply moved nothing";
    runUntilClosed(10000);
    EXPECT_FALSE(M_REC::isOpen());
    for (int n = 0; n < 128; ++n) ASSERT_EQ(DM::T4_PROG[1][n].GetData(), instrument->programs[1][n]) << n;
}

TEST_F(BankReception, TheFirstRequestIsWatchedToo) {
    // Dropping request 1 shows the no-reply timer also runs from the very first send, at virtual
    // time 0.
    instrument->faults.drop = {1};
    std::vector<std::int64_t> asked;
    answerAt(asked, 0);  // Cancel
    open(401);
    clock.advance(2000);
    EXPECT_EQ(asked, std::vector<std::int64_t>{M_REC::kNoReplyMs});
    // Cancel halts the series as NO does.
    EXPECT_EQ(M_REC::state, M_REC::State::Halted);
}

TEST_F(BankReception, DumpsOtherThanTheAwaitedRecordAreStoredButDoNotSteer) {
    open(403, 0);
    // The extra 5 ms lands inside the wait for the fourth reply, so a stray arrives while a record
    // is awaited.
    clock.advance(3 * (instrument->replyDelayMs + M_REC::kIntervalMs) + 5);
    ASSERT_EQ(M_REC::state, M_REC::State::Waiting);
    const int progress = M_REC::PBar;
    const auto before = requests().size();
    struct Stray {
        const char* what;
        Bytes message;
    };
    T4_Program looped;
    // The looped-back write carries 400 bytes of 0x11 and, given as 0 and 60, must end up in bank
    // 0, slot 60.
    looped.SetData(Bytes(400, 0x11));
    const std::vector<Stray> strays{
        {"a dump for slot 127", instrument->programDump(0, 127)},
        {"a dump of another bank", instrument->programDump(2, 3)},
        {"the editor's own write looped back", ZZZZZ::Format_Doviz_Program(looped, 0, 60)},
        {"a combo dump", instrument->comboDump(4)},
    };
    // Each stray is stored where it belongs yet leaves progress, the request count and the state
    // unchanged.
    for (const auto& s : strays) {
        SCOPED_TRACE(s.what);
        instrument->send(s.message);
        EXPECT_TRUE(M_REC::isOpen());
        EXPECT_EQ(M_REC::PBar, progress);
        EXPECT_EQ(requests().size(), before);
        EXPECT_EQ(M_REC::state, M_REC::State::Waiting);
    }
    EXPECT_EQ(DM::T4_PROG[0][127].GetData(), instrument->programs[0][127]);
    EXPECT_EQ(DM::T4_PROG[2][3].GetData(), instrument->programs[2][3]);
    ASSERT_FALSE(DM::T4_PROG[0][60].GetData().empty());
    EXPECT_EQ(DM::T4_PROG[0][60].GetData()[0], 0x11);
    // A Program Data with bank byte 5 never reaches the rows above the banks.
    Bytes beyond = instrument->programDump(0, 9);
    // Byte 4 is the bank byte; 5 lies past the four banks that are received.
    beyond[4] = 5;
    // The row's Data pointer is compared, not its contents, so any store into it would show.
    const auto row5 = DM::T4_PROG[5][9].Data;
    instrument->send(beyond);
    EXPECT_EQ(DM::T4_PROG[5][9].Data, row5);
    runUntilClosed(10000);
    EXPECT_FALSE(M_REC::isOpen());
    // The strays caused no extra requests: the bank still took exactly 128.
    EXPECT_EQ(static_cast<int>(requests().size()), 128);
}

TEST_F(BankReception, ARecordArrivingWhileTheQuestionIsOpenVoidsTheAnswer) {
    // Holding the sixth reply for 5000 ms lets the question open before the record comes, and the
    // whileOpen hook delivers that record while it is showing.
    instrument->faults.delayMs = {{6, 5000}};
    dialogs.answer(1);  // OK, but the record is already in
    dialogs.whileOpen([this] { instrument->send(instrument->programDump(0, 5)); });
    open(403, 0);
    clock.advance(5 * (instrument->replyDelayMs + M_REC::kIntervalMs) + M_REC::kNoReplyMs);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(countOf(programRequest(0, 5)), 1) << "nothing is resent";
    // After the question the series goes on as if the record had come in normally: the next
    // request follows one interval later.
    clock.advance(M_REC::kIntervalMs);
    EXPECT_EQ(requests().back().bytes, programRequest(0, 6));
    EXPECT_EQ(M_REC::PBar, 6);
}

TEST_F(BankReception, CloseEndsTheSeriesAndALateRecordIsAnOrdinaryDump) {
    // The third reply, for program 2, comes 300 ms late, so Close happens while it is awaited.
    instrument->faults.delayMs = {{3, 300}};
    open(403, 0);
    clock.advance(2 * (instrument->replyDelayMs + M_REC::kIntervalMs) + 5);
    ASSERT_EQ(M_REC::state, M_REC::State::Waiting);
    const auto before = requests().size();
    M_REC::PushButton1_Action();
    EXPECT_FALSE(M_REC::isOpen());
    EXPECT_TRUE(timersOff());
    EXPECT_FALSE(Program_Module::Receive_ON);
    EXPECT_EQ(MIDI_Module::Receive_TYPE, 0);
    clock.advance(5000);
    EXPECT_EQ(requests().size(), before);
    EXPECT_TRUE(dialogs.asked().empty());
    // The late record of program 2 took the unrequested road: slot and edit buffer.
    EXPECT_EQ(DM::T4_PROG[0][2].GetData(), instrument->programs[0][2]);
    // Arriving after Close, the record goes to its slot and to the edit buffer, as any unrequested
    // dump does.
    EXPECT_EQ(DM::T4_PRGE[0].GetData(), instrument->programs[0][2]);
}

TEST_F(BankReception, StartAgainMidSeriesRestartsFromTheFirstRecordWithNoStaleRequest) {
    open(403, 3);
    // Three full cycles plus the fourth reply and 2 ms leave the series inside its interval timer.
    clock.advance(3 * (instrument->replyDelayMs + M_REC::kIntervalMs) + instrument->replyDelayMs + 2);
    ASSERT_EQ(M_REC::state, M_REC::State::Interval);
    midi.clearLog();
    M_REC::StartCom_Action();
    EXPECT_EQ(M_REC::state, M_REC::State::FirstRequest);
    clock.advance(instrument->replyDelayMs + M_REC::kIntervalMs);
    const auto sent = requests();
    // Only the new series' first request and the one after it went out, so the old interval was
    // cancelled.
    ASSERT_EQ(sent.size(), 2u) << "the interval of the old series sent nothing";
    EXPECT_EQ(sent[0].bytes, programRequest(3, 0));
    EXPECT_EQ(sent[1].bytes, programRequest(3, 1));
}

TEST_F(BankReception, TheIntervalSettingAppliesToProgramKindsOnly) {
    struct Row {
        int code, param;
        int interval;
    };
    for (const Row& r : {Row{403, 0, 51}, Row{400, 0, 51}, Row{401, 0, M_REC::kIntervalMs}}) {
        SCOPED_TRACE(r.code);
        Access_Module::Access(r.code, r.param, 0);
        // Event_Activate raises a zero setting to 1; a scroll value of 5 then gives 51 ms for both
        // program kinds, while combos keep kIntervalMs.
        DM::TimeIntRP = 0;
        M_REC::Event_Activate();
        EXPECT_EQ(DM::TimeIntRP, 1);
        M_REC::HScroll1_ValueChanged(5);
        EXPECT_EQ(M_REC::intervalMs, r.interval);
        M_REC::Close();
    }
}

}  // namespace
}  // namespace vx
