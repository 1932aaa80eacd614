// Fetching the instrument's current sound for a purpose, end to end with the
// simulated instrument on virtual time: the requests and their callers, the
// service on arrival and on time-out, and replies that come while a box or
// question of the serving is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/access_module.h"
#include "editor/editx.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace TS = Transmit_Support;
using test::counting;

const Bytes kProgramRequest{0xF0, 0x01, 0x26, 0x06, 0xF7};
const Bytes kComboRequest{0xF0, 0x01, 0x26, 0x38, 0xF7};

// Fixture on IntakeFixture's simulated instrument, virtual clock, dialogs and purposes log. The
// editor's copies and the instrument's sounds are given different names and categories, so each
// logged service shows which copy it used.
class PurposeRequests : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        // The editor's copies and the instrument's sounds differ in name and category.
        DM::T4_PRGE[0].SetData(counting(400, 3));
        DM::T4_PRGE[0].SetName("Editor P");
        DM::T4_PRGE[0].SetCat(5);
        DM::T4_CMBE.SetData(counting(1024, 4));
        DM::T4_CMBE.SetName("Editor C");
        DM::T4_CMBE.SetCat(7);
        setInstrumentSound("Instrument P", "Instrument C");
    }

    // Builds a program and a combo with their own data seeds and categories 9 and 10, and puts
    // them in the instrument's edit buffers. The program goes through InstrumentCore::asKept; the
    // combo's data is stored as built.
    void setInstrumentSound(const std::string& program, const std::string& combo) {
        T4_Program p;
        p.SetData(counting(400, 11));
        p.SetName(program);
        p.SetCat(9);
        instrument->programEdit = test::InstrumentCore::asKept(*p.Data);
        T4_Combo c;
        c.SetData(counting(1024, 12));
        c.SetName(combo);
        c.SetCat(10);
        instrument->comboEdit = *c.Data;
    }

    // Returns and clears what the instrument received, so each call gives only the messages since
    // the last call. A bare call drops what earlier rows left.
    std::vector<Bytes> heard() {
        auto out = instrument->received();
        instrument->clearReceived();
        return out;
    }

    // Each "Check connection." box writes "box" into the purposes log.
    void logBoxes(int count) {
        // Registers one open-box callback per expected box ahead of time, so a box that opens
        // during clock.advance leaves its "box" marker in the same log as the services. This keeps
        // the order checkable.
        for (int i = 0; i < count; ++i) dialogs.whileOpen([this] { purposes.push_back("box"); });
    }
};

// Each row makes its requests, fixes how the instrument replies, then advances 2000 ms and
// compares the purposes log in order. The category in "library grid" shows which copy served: 9 is
// the instrument's sound, 5 the editor's copy.
TEST_F(PurposeRequests, EachPurposeIsServedOnceFromTheInstrumentsSoundOrAtTheTimeOutFromTheEditorsCopy) {
    using Requests = std::vector<void (*)()>;
    // What the instrument does with the requests; it is silent for all of them.
    enum Behaviour { InTime, Silent, After1500, WrongLength, CutAfter100, OtherKind };
    struct Row {
        const char* what;
        Requests requests;
        Behaviour behaviour;
        std::vector<std::string> seen;  // boxes and services in order, at 2000 ms
    };
    const std::string pSaveI = "P save 1 Instrument P     0 444";
    const std::string pSaveE = "P save 1 Editor P         0 444";
    const std::string cSaveI = "C save 25 Instrument C     0 1176";
    // In the silent rows the boxes come first, then the services, with the editor's category 5 and
    // "Editor P". A silent phantom request gets a box and no service at all.
    const std::vector<Row> rows{
        {"every program purpose, answered",
         {TS::req_DUMP_P_toSAVE, TS::req_DUMP_P_toSNAP, TS::req_DUMP_P_toCOPY, TS::req_DUMP_P_toLIB,
          TS::req_DUMP_P_toWRITE, TS::req_DUMP_P_toPHAN},
         InTime,
         {"P phantom Instrument P 9 1", "P write dialog", "P library grid 400 9", "P copy Instrument P 1",
          "P snapshot Instrument P", pSaveI}},
        {"every combo purpose, answered",
         {TS::req_DUMP_C_toPHAN, TS::req_DUMP_C_toWRITE, TS::req_DUMP_C_toLIB, TS::req_DUMP_C_toCOPY,
          TS::req_DUMP_C_toSNAP, TS::req_DUMP_C_toSAVE},
         InTime,
         {"C phantom Instrument C 10 1", "C write dialog", "C library grid 1024 10", "C copy Instrument C 1",
          "C snapshot Instrument C", cSaveI}},
        {"library and snapshot from one record",
         {TS::req_DUMP_P_toLIB, TS::req_DUMP_P_toSNAP},
         InTime,
         {"P library grid 400 9", "P snapshot Instrument P"}},
        {"copy twice: two requests, one service",
         {TS::req_DUMP_P_toCOPY, TS::req_DUMP_P_toCOPY},
         InTime,
         {"P copy Instrument P 1"}},
        {"silent: library and save",
         {TS::req_DUMP_P_toLIB, TS::req_DUMP_P_toSAVE},
         Silent,
         {"box", "box", "P library grid 400 5", pSaveE}},
        {"silent: phantom", {TS::req_DUMP_P_toPHAN}, Silent, {"box"}},
        {"answered after 1500 ms: the late sound serves nothing",
         {TS::req_DUMP_P_toSNAP},
         After1500,
         {"P snapshot Editor P"}},
        {"one byte short",
         {TS::req_DUMP_P_toWRITE, TS::req_DUMP_P_toLIB},
         WrongLength,
         {"box", "box", "P write dialog", "P library grid 400 5"}},
        {"cut off after 100 bytes", {TS::req_DUMP_P_toCOPY}, CutAfter100, {"box"}},
        {"the other kind's sound",
         {TS::req_DUMP_P_toSNAP, TS::req_DUMP_C_toSAVE},
         OtherKind,
         {"C save 25 Instrument C     0 1176", "P snapshot Editor P"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        purposes.clear();
        dialogs.clear();
        heard();
        // Reset the editor's program for each row: the After1500 row leaves the instrument's late
        // sound in the edit buffer, as its final check shows.
        DM::T4_PRGE[0].SetData(counting(400, 3));
        DM::T4_PRGE[0].SetName("Editor P");
        DM::T4_PRGE[0].SetCat(5);
        // Only InTime lets the instrument answer by itself; every other behaviour is silent and
        // sends the reply it schedules below, if any.
        instrument->silent = r.behaviour != InTime;
        logBoxes(static_cast<int>(std::count(r.seen.begin(), r.seen.end(), "box")));
        for (auto req : r.requests) req();
        // Read before time passes, because once served or timed out both purpose sets must be
        // empty, which is checked at the end.
        const bool programAsked = TS::program.any();
        const bool comboAsked = TS::combo.any();
        switch (r.behaviour) {
            case After1500:
                // Sent after the time-out has already served the snapshot from the editor's copy.
                // The row expects "P snapshot Editor P", and the late sound still lands in the
                // edit buffer.
                clock.singleShot(1500, [this] { instrument->send(instrument->programEditDump()); });
                break;
            case WrongLength: {
                Bytes m = instrument->programEditDump();
                // Drops the byte before the last, so the dump keeps its final byte and is one byte
                // short.
                m.erase(m.end() - 2);
                clock.singleShot(50, [this, m] { instrument->send(m); });
                break;
            }
            case CutAfter100: {
                Bytes m = instrument->programEditDump();
                // Truncated at 100 bytes; the row expects a single box and no copy service.
                m.resize(100);
                clock.singleShot(50, [this, m] { instrument->send(m); });
                break;
            }
            case OtherKind:
                // Each kind is answered by the other's sound only: a combo dump to
                // the program request, none to the combo request but its own.
                clock.singleShot(50, [this] { instrument->send(instrument->comboEditDump()); });
                break;
            default:
                break;
        }
        // One request per call, of its kind, and nothing else.
        std::vector<Bytes> expected;
        for (auto req : r.requests) {
            // The kind is found by comparing function pointers against the six combo requests;
            // anything else counts as a program request.
            const bool combo = req == TS::req_DUMP_C_toPHAN || req == TS::req_DUMP_C_toWRITE ||
                               req == TS::req_DUMP_C_toLIB || req == TS::req_DUMP_C_toCOPY ||
                               req == TS::req_DUMP_C_toSNAP || req == TS::req_DUMP_C_toSAVE;
            expected.push_back(combo ? kComboRequest : kProgramRequest);
        }
        // Checked before the clock moves. In the "copy twice" row, two requests go out although
        // only one service follows.
        EXPECT_EQ(heard(), expected);
        EXPECT_TRUE(programAsked || comboAsked);
        clock.advance(2000);
        EXPECT_EQ(purposes, r.seen);
        // Every box that opened must carry this text; the number of boxes is already fixed by the
        // purposes log.
        for (const auto& text : dialogs.messages()) EXPECT_EQ(text, "Check connection.");
        EXPECT_FALSE(TS::program.any() || TS::combo.any());
        if (r.behaviour == After1500) EXPECT_EQ(DM::T4_PRGE[0].trimName(), "Instrument P");
    }
}

// faults.silentFrom = 2 lets only the first request be answered. All six purposes must then be
// served from that first sound, and no box opens.
TEST_F(PurposeRequests, ASecondReplyDuringThePhantomQuestionServesNothingAndTheRestTakeTheFirstSound) {
    // Only the first request is answered; the second sound comes while the
    // phantom question of the first is open.
    instrument->faults.silentFrom = 2;
    // Replaced so that the phantom service logs itself and then opens a question. The whileOpen
    // callback fires while that question is open.
    TS::programTargets.addToPhantom = [this](const std::string& name, int, bool) {
        purposes.push_back("P phantom " + name);
        dialogs.ask("Replace?", {"OK", "Cancel"});
    };
    // The question is answered with its first button, "OK".
    dialogs.answer(0);
    // While the phantom question is open, the instrument gets a new sound and sends it unasked.
    // The remaining purposes must not take it.
    dialogs.whileOpen([this] {
        setInstrumentSound("Second P", "Second C");
        instrument->send(instrument->programEditDump());
    });
    TS::req_DUMP_P_toPHAN();
    TS::req_DUMP_P_toWRITE();
    TS::req_DUMP_P_toLIB();
    TS::req_DUMP_P_toCOPY();
    TS::req_DUMP_P_toSNAP();
    TS::req_DUMP_P_toSAVE();
    clock.advance(2000);
    EXPECT_EQ(purposes, (std::vector<std::string>{"P phantom Instrument P", "P write dialog", "P library grid 400 9",
                                                  "P copy Instrument P 1", "P snapshot Instrument P",
                                                  "P save 1 Instrument P     0 444"}));
    // The second sound is in the edit buffer all the same.
    EXPECT_EQ(DM::T4_PRGE[0].trimName(), "Second P");
    // No "Check connection." box, because every purpose was served before any time-out.
    EXPECT_EQ(dialogs.messages().size(), 0u);
}

// Each row runs Access with a code while the mode is set. Mode 48 sends a program request, 49 a
// combo request, 100 sends nothing. Code 402 sends a request but sets no purpose and starts no
// timer.
TEST_F(PurposeRequests, TheDispatcherFetchesByModeAndTheReceiveCommandArmsNoTimeOut) {
    struct Row {
        int code, mode;
        std::vector<Bytes> sent;
        // Pointer to the Purposes member the code should set; nullptr means no purpose may be set.
        bool TS::Purposes::*flag;  // the purpose set, or none
    };
    using P = TS::Purposes;
    const std::vector<Row> rows{
        {204, 48, {kProgramRequest}, &P::toSAVE},
        {204, 49, {kComboRequest}, &P::toSAVE},
        {701, 48, {kProgramRequest}, &P::toWRITE},
        {701, 49, {kComboRequest}, &P::toWRITE},
        {800, 48, {kProgramRequest}, &P::toSNAP},
        {800, 49, {kComboRequest}, &P::toSNAP},
        {1100, 48, {kProgramRequest}, &P::toCOPY},
        {1100, 49, {kComboRequest}, &P::toCOPY},
        {402, 48, {kProgramRequest}, nullptr},
        {402, 49, {kComboRequest}, nullptr},
        {204, 100, {}, nullptr},
        {701, 100, {}, nullptr},
        {800, 100, {}, nullptr},
        {1100, 100, {}, nullptr},
        {402, 100, {}, nullptr},
    };
    // Silent, so no reply clears a purpose or stops the timer before the checks.
    instrument->silent = true;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " in mode " + std::to_string(r.mode));
        Program_Module::Doviz_Mode = r.mode;
        heard();
        Access_Module::Access(r.code, 0, 0);
        EXPECT_EQ(heard(), r.sent);
        // The other kind's purposes must stay untouched, so a wrong-kind request would show there.
        const TS::Purposes& kind = r.mode == 49 ? TS::combo : TS::program;
        const TS::Purposes& other = r.mode == 49 ? TS::program : TS::combo;
        EXPECT_FALSE(other.any());
        if (r.flag) {
            EXPECT_TRUE(kind.*(r.flag));
            EXPECT_TRUE(EditX::TimerED.running());
        } else {
            EXPECT_FALSE(kind.any());
            EXPECT_FALSE(EditX::TimerED.running());
        }
        // Purposes and the timer are reset between rows, so a flag or a running timer from one row
        // cannot pass the next.
        TS::program = TS::combo = TS::Purposes{};
        EditX::TimerED.off();
    }
}

}  // namespace
}  // namespace vx
