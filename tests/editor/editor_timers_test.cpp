// The editor's timers with the simulated instrument on virtual time: the
// edit-buffer fetch after activation and mode switches, the on-line lamp, and
// the reply time-out of purpose requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/editx.h"
#include "editor/module_conf.h"
#include "midi/on_line_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace TS = Transmit_Support;
using test::counting;

// The two edit-buffer requests the tests expect. They differ only in their fourth byte, so an
// expected list tells a program fetch from a combo fetch.
const Bytes kProgramRequest{0xF0, 0x01, 0x26, 0x06, 0xF7};
const Bytes kComboRequest{0xF0, 0x01, 0x26, 0x38, 0xF7};

class EditorTimers : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        // The editor's copies and the instrument's sounds differ in name and category.
        DM::T4_PRGE[0].SetData(counting(400, 3));
        DM::T4_PRGE[0].SetName("Editor Prog");
        DM::T4_PRGE[0].SetCat(5);
        DM::T4_CMBE.SetData(counting(1024, 4));
        DM::T4_CMBE.SetName("Editor Combo");
        DM::T4_CMBE.SetCat(7);
        T4_Program p;
        p.SetData(counting(400, 11));
        p.SetName("Instrument P");
        p.SetCat(9);
        instrument->programEdit = test::InstrumentCore::asKept(*p.Data);
        T4_Combo c;
        c.SetData(counting(1024, 12));
        c.SetName("Instrument C");
        c.SetCat(10);
        instrument->comboEdit = *c.Data;
    }

    // The requests the instrument heard since the last call.
    std::vector<Bytes> heard() {
        // Reading and then clearing makes each call return only what arrived since the previous
        // call. The tests call it once just to drop leftovers before the step they check.
        auto out = instrument->received();
        instrument->clearReceived();
        return out;
    }

    // Each "Check connection." box writes "box" into the purposes log, so
    // boxes and services are seen in one order.
    void logBoxes(int count) {
        // The caller passes the number of "box" entries its row expects, registering one callback
        // per box.
        for (int i = 0; i < count; ++i) dialogs.whileOpen([this] { purposes.push_back("box"); });
    }

    // True while either the program or the combo purpose flags of Transmit_Support hold a request.
    // The time-out must leave both false.
    static bool anyPending() { return TS::program.any() || TS::combo.any(); }
};

// Each row sets the mode and layer, clears what was heard, activates, and checks that the fetch
// comes exactly at 100 ms. Modes 48 and 49 fetch only with the layers listed as sending. Mode 100
// and the layers 300, 511 and 1537 send nothing.
TEST_F(EditorTimers, Timer1FetchesTheEditBufferOfTheCurrentMode100msAfterActivation) {
    struct Row {
        int mode, layer;
        std::vector<Bytes> sent;
    };
    const std::vector<Row> rows{
        {48, 0, {kProgramRequest}},
        {48, 200, {kProgramRequest}},
        {49, 512, {kComboRequest}},
        {49, 1280, {kComboRequest}},
        {49, 1536, {kComboRequest}},
        {100, 0, {}},
        {100, 512, {}},
        {48, 300, {}},
        {49, 511, {}},
        {49, 1537, {}},
    };
    // With no reply, only the editor's own requests can reach the instrument's received list.
    instrument->silent = true;
    for (const auto& r : rows) {
        SCOPED_TRACE("mode " + std::to_string(r.mode) + " layer " + std::to_string(r.layer));
        Program_Module::Doviz_Mode = r.mode;
        Program_Module::Layer_ID = r.layer;
        heard();
        EditX::Event_Activate();
        clock.advance(99);
        EXPECT_TRUE(heard().empty());
        clock.advance(1);
        EXPECT_EQ(heard(), r.sent);
        // Another 2000 ms brings neither a further message nor a box, so the fetch alone sets no
        // purpose that could time out.
        clock.advance(2000);
        EXPECT_TRUE(heard().empty()) << "a plain fetch arms no time-out";
        EXPECT_TRUE(dialogs.asked().empty());
    }
}

TEST_F(EditorTimers, AModeSwitchThatTellsTheInstrumentFetchesTheNewModesEditBuffer) {
    instrument->silent = true;
    // Layer B was current before multi mode; multi mode fetches no edit
    // buffer, only the global settings.
    Program_Module::Layer_ID = 200;
    Module_Conf::Switch_Mode(Program_Module::kMultiMode, true);
    clock.advance(200);
    // Layer 200 was current, yet only this one request arrives within 200 ms.
    EXPECT_EQ(heard(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x0E, 0xF7}}));

    // The mode message leaves before any clock advance. The edit-buffer request follows 100 ms
    // later, as after activation.
    Module_Conf::Switch_Mode(Program_Module::kProgramMode, true);
    EXPECT_EQ(heard(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x30, 0xF7}}));
    clock.advance(100);
    EXPECT_EQ(heard(), std::vector<Bytes>{kProgramRequest});

    Module_Conf::Switch_Mode(Program_Module::kComboMode, true);
    clock.advance(100);
    // Both arrive within the 100 ms, the mode message first.
    EXPECT_EQ(heard(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x31, 0xF7}, kComboRequest}));

    // A switch the instrument reported tells it nothing, and fetches nothing.
    const std::size_t sentBefore = midi.sent().size();
    {
        Declarations::BusyScope reported;
        // The false argument together with the BusyScope stands for a switch the instrument itself
        // reported.
        Module_Conf::Switch_Mode(Program_Module::kProgramMode, false);
    }
    clock.advance(200);
    EXPECT_EQ(midi.sent().size(), sentBefore);
}

TEST_F(EditorTimers, ActivationShowsTheInstrumentsSoundAndServesNothing) {
    EditX::Event_Activate();
    // Not silent here, so after the 100 ms fetch plus the instrument's reply delay, the reply has
    // replaced the editor's data and name.
    clock.advance(100 + instrument->replyDelayMs);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, instrument->programEdit);
    EXPECT_EQ(DM::T4_PRGE[0].trimName(), "Instrument P");
    int shown = 0;
    // The rfind at position 0 is a starts-with test. The voice is shown once, by the reply alone.
    for (const auto& line : views->log) shown += line.rfind("PEA0.Disp_Voice(0,184)", 0) == 0;
    EXPECT_EQ(shown, 1);
    clock.advance(2000);
    EXPECT_TRUE(purposes.empty());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(EditorTimers, TheOnLineLampReadsWhetherTheInstrumentSentAnythingSinceTheRequest) {
    std::vector<std::string> lamp;
    // The hook logs the lamp text each time the status is read, so an empty log means no reading
    // yet.
    EditX::hooks.STAT_OnLine_Status = [&] { lamp.push_back(on_line_module::LampText()); };
    struct Row {
        const char* what;
        bool silent;
        std::function<void()> meanwhile;  // 300 ms after the request
        const char* reads;
    };
    const std::vector<Row> rows{
        {"no answer", true, [] {}, "OFF-LINE"},
        {"the answer", false, [] {}, "ON-LINE"},
        {"any other message of the instrument", true, [this] { instrument->send(instrument->programDump(2, 7)); },
         "ON-LINE"},
        {"a message of another device", true,
         [this] {
             // The instrument's link carries a message that is not the instrument's own, and it
             // leaves the lamp off.
             instrument->send({0xF0, 0x01, 0x27, 0x03, 0xF7});
         },
         "OFF-LINE"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        lamp.clear();
        instrument->silent = r.silent;
        // The request starts the lamp's 500 ms wait. The row's message arrives at 300 ms, nothing
        // is read at 499 ms, and exactly one reading happens at 500 ms.
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
        clock.advance(300);
        r.meanwhile();
        clock.advance(199);
        EXPECT_TRUE(lamp.empty());
        clock.advance(1);
        EXPECT_EQ(lamp, std::vector<std::string>{r.reads});
    }
}

TEST_F(EditorTimers, TheTimeOutServesWhatItCanFromTheEditorsCopyAndClearsEveryFlag) {
    using Requests = std::vector<void (*)()>;
    struct Row {
        const char* what;
        Requests requests;
        std::vector<std::string> seen;  // boxes and services, in order
    };
    const std::string pSave = "P save 1 Editor Prog      0 444";
    const std::string cSave = "C save 25 Editor Combo     0 1176";
    // Services run in a fixed order (write dialog, library grid, snapshot, save) whatever order
    // the requests came in. Phantom and copy add no service line, and a lone snapshot opens no
    // box. The grid line carries the data size and category from SetUp, for example 400 and 5 for
    // the program and 1024 and 7 for the combo.
    const std::vector<Row> rows{
        {"phantom", {TS::req_DUMP_P_toPHAN}, {"box"}},
        {"write", {TS::req_DUMP_P_toWRITE}, {"box", "P write dialog"}},
        {"library", {TS::req_DUMP_P_toLIB}, {"box", "P library grid 400 5"}},
        {"copy", {TS::req_DUMP_P_toCOPY}, {"box"}},
        {"only a snapshot", {TS::req_DUMP_P_toSNAP}, {"P snapshot Editor Prog"}},
        {"save", {TS::req_DUMP_P_toSAVE}, {"box", pSave}},
        {"library and save",
         {TS::req_DUMP_P_toLIB, TS::req_DUMP_P_toSAVE},
         {"box", "box", "P library grid 400 5", pSave}},
        {"write and library",
         {TS::req_DUMP_P_toLIB, TS::req_DUMP_P_toWRITE},
         {"box", "box", "P write dialog", "P library grid 400 5"}},
        {"every program purpose",
         {TS::req_DUMP_P_toSAVE, TS::req_DUMP_P_toSNAP, TS::req_DUMP_P_toCOPY, TS::req_DUMP_P_toLIB,
          TS::req_DUMP_P_toWRITE, TS::req_DUMP_P_toPHAN},
         {"box", "box", "P write dialog", "P library grid 400 5", "P snapshot Editor Prog", pSave}},
        {"combo phantom and copy", {TS::req_DUMP_C_toPHAN, TS::req_DUMP_C_toCOPY}, {"box"}},
        {"every combo purpose",
         {TS::req_DUMP_C_toPHAN, TS::req_DUMP_C_toWRITE, TS::req_DUMP_C_toLIB, TS::req_DUMP_C_toCOPY,
          TS::req_DUMP_C_toSNAP, TS::req_DUMP_C_toSAVE},
         {"box", "box", "C write dialog", "C library grid 1024 7", "C snapshot Editor Combo", cSave}},
        {"program and combo: the program half first",
         {TS::req_DUMP_C_toSAVE, TS::req_DUMP_C_toSNAP, TS::req_DUMP_P_toLIB},
         {"box", "P library grid 400 5", "box", "C snapshot Editor Combo", cSave}},
    };
    instrument->silent = true;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        purposes.clear();
        dialogs.clear();
        heard();
        for (auto req : r.requests) req();
        // One request per call, of the kind asked for.
        const auto requests = heard();
        // One request message per call, even when two calls ask for the same kind.
        ASSERT_EQ(requests.size(), r.requests.size());
        logBoxes(static_cast<int>(std::count(r.seen.begin(), r.seen.end(), "box")));
        // Nothing is served at 999 ms and everything at 1000 ms, so the time-out falls 1000 ms
        // after the requests.
        clock.advance(999);
        EXPECT_TRUE(purposes.empty());
        clock.advance(1);
        EXPECT_EQ(purposes, r.seen);
        for (const auto& text : dialogs.messages()) EXPECT_EQ(text, "Check connection.");
        EXPECT_FALSE(anyPending());
    }
}

TEST_F(EditorTimers, AReplyInTimeServesOnceAndTheTimeOutShowsNothing) {
    TS::req_DUMP_P_toSNAP();
    TS::req_DUMP_C_toLIB();
    clock.advance(100);
    // Replies within 100 ms serve from the instrument's sounds, as the name "Instrument P" and
    // category 10 show. The later 2000 ms add neither a service nor a box.
    EXPECT_EQ(purposes, (std::vector<std::string>{"P snapshot Instrument P", "C library grid 1024 10"}));
    clock.advance(2000);
    EXPECT_EQ(purposes.size(), 2u);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(EditorTimers, AReplyHandledInsideTheFirstBoxServesNothingAndTheTimeOutServesOnce) {
    instrument->silent = true;
    TS::req_DUMP_P_toLIB();
    TS::req_DUMP_P_toSAVE();
    TS::req_DUMP_P_toSNAP();
    // The reply arrives while the first box is open, before any service runs. Even so, a second
    // box still opens.
    dialogs.whileOpen([this] { instrument->send(instrument->programEditDump()); });
    clock.advance(1000);
    EXPECT_EQ(dialogs.messages().size(), 2u);
    // The reply filled the edit buffer before the services ran; each ran once.
    EXPECT_EQ(purposes, (std::vector<std::string>{"P library grid 400 9", "P snapshot Instrument P",
                                                  "P save 1 Instrument P     0 444"}));
    // A reply after the time-out only fills the edit buffer.
    purposes.clear();
    // Flipping a bit makes the late reply distinguishable from the one already stored.
    instrument->programEdit[0] ^= 1;
    instrument->send(instrument->programEditDump());
    EXPECT_EQ(*DM::T4_PRGE[0].Data, instrument->programEdit);
    EXPECT_TRUE(purposes.empty());
}

TEST_F(EditorTimers, ARequestWhileTheTimerRunsMovesTheTimeOutOnce) {
    instrument->silent = true;
    TS::req_DUMP_P_toLIB();
    // The second library request at 600 ms moves the time-out to 1600 ms. The two requests yield
    // one box and one grid line, and nothing more in the following 3000 ms.
    clock.advance(600);
    TS::req_DUMP_P_toLIB();
    clock.advance(999);
    EXPECT_TRUE(dialogs.asked().empty());
    clock.advance(1);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(purposes, std::vector<std::string>{"P library grid 400 5"});
    clock.advance(3000);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(purposes.size(), 1u);
}

TEST_F(EditorTimers, WithoutAUsableReplyTheTimeOutServesFromTheEditorsCopy) {
    struct Row {
        const char* what;
        std::function<void()> meanwhile;
    };
    const std::vector<Row> rows{
        {"a reply one byte short",
         [this] {
             Bytes m = instrument->programEditDump();
             // Removing the byte before the last keeps the closing byte but leaves the dump one
             // byte short.
             m.erase(m.end() - 2);
             instrument->send(m);
         }},
        {"no MIDI output joined", [this] { midi.disconnectOutput(); }},
        {"a combo reply", [this] { instrument->send(instrument->comboEditDump()); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        purposes.clear();
        instrument->silent = true;
        // The row's event happens before the request, and none of the three stops the time-out
        // from saving the editor's copy.
        r.meanwhile();
        TS::req_DUMP_P_toSAVE();
        EXPECT_TRUE(TS::program.toSAVE);
        clock.advance(1000);
        EXPECT_EQ(purposes, std::vector<std::string>{"P save 1 Editor Prog      0 444"});
        EXPECT_FALSE(anyPending());
        // Rejoins the editor so that the next row starts connected.
        instrument->connectEditor();
    }
}

TEST_F(EditorTimers, AnEditBufferThatCannotBeFormattedIsNotSaved) {
    instrument->silent = true;
    // A ten-byte block cannot be formatted for saving. The box still opens, the save line never
    // appears, and the flags are still cleared.
    DM::T4_PRGE[0].SetData(Bytes(10, 0));
    TS::req_DUMP_P_toSAVE();
    clock.advance(1000);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(purposes.empty());
    EXPECT_FALSE(anyPending());
}

}  // namespace
}  // namespace vx
