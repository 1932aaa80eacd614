// The command dispatcher: every code of its table in each mode, what reaches
// its collaborators (windows, the wire, file dialogs, the layer switch, the
// rename dialog, the purposes), codes outside the table, and the layer
// clipboard end to end with the simulated instrument.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <set>
#include <sstream>

#include "base/commands.h"
#include "base/window_stand_ins.h"
#include "base/windows.h"
#include "editor/access_module.h"
#include "editor/editx.h"
#include "editor/import_v.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/on_line_module.h"
#include "params/declaration_module.h"
#include "params/parameter_module.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "snapshots/snap_window.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_renames.h"
#include "transfer/m_rec.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
namespace TS = Transmit_Support;
using Lines = std::vector<std::string>;
using test::counting;

// Short names for the three modes used in every table below.
constexpr int P = PM::kProgramMode, C = PM::kComboMode, M = PM::kMultiMode;

// Messages of up to 8 bytes show as hex bytes, e.g. "F0 01 26 06 F7"; longer ones show their size
// and the byte at index 3, e.g. "444 bytes F0 01 26 03", so a table row can name a bulk message
// without its contents.
std::string describe(const Bytes& m) {
    char head[64];
    if (m.size() <= 8) {
        std::string s;
        for (auto b : m) {
            std::snprintf(head, sizeof head, "%s%02X", s.empty() ? "" : " ", b);
            s += head;
        }
        return s;
    }
    std::snprintf(head, sizeof head, "%zu bytes F0 01 26 %02X", m.size(), m.size() > 3 ? m[3] : 0);
    return head;
}

// Runs commands against the simulated instrument of IntakeFixture and gathers every visible effect
// of a command into one ordered log for comparison with expected lines.
class CommandDispatch : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        // Silent unless a test needs the instrument's answers, as the on-line lamp test shows by
        // switching it per case.
        instrument->silent = true;
        // Known contents in each edit buffer let copies, pastes and sends be told apart.
        fillEditBuffers();
        token_ = notifier.subscribe([this](const Notice& n) { seen(n); });
    }
    void TearDown() override {
        notifier.unsubscribe(token_);
        IntakeFixture::TearDown();
    }

    static void fillEditBuffers() {
        // Four program buffers of 400 bytes and one combo buffer of 1024 bytes, filled through
        // counting with a different second argument each: 3 to 6, then 9.
        for (int i = 0; i < 4; ++i) DM::T4_PRGE[static_cast<std::size_t>(i)].SetData(counting(400, 3 + i));
        DM::T4_CMBE.SetData(counting(1024, 9));
    }

    void seen(const Notice& n) {
        // Window notices log the action and the window title; ShowGen adds morpher or genetics,
        // taken from the notice's value.
        if (n.topic == Windows::kTopic) {
            std::string line = n.text + " " + Windows::title(static_cast<Windows::Id>(n.index));
            if (n.text == Windows::kShowGen) line += n.value ? " morpher" : " genetics";
            log.push_back(line);
        } else if (n.topic == M_REC::kShowTopic) {
            // Logs the Receive_TYPE in force when the window is shown, which is how the table
            // checks the kind each receive command chose.
            log.push_back("receive window, kind " + std::to_string(MIDI_Module::Receive_TYPE));
        } else if (n.topic == MIDI_IO::kTopic && n.text == MIDI_IO::kShow) {
            log.push_back("MIDI setup");
        } else if (n.topic == kShowSnapshotsTopic) {
            log.push_back(std::string("snapshots ") + (n.index ? "combo" : "program"));
        } else if (n.topic == ImportV::kShowTopic && ImportV::current()) {
            const ImportV& import = *ImportV::current();
            log.push_back("import " + std::to_string(import.LayerID) + " " + std::to_string(import.uLayer.size()));
        }
    }

    // Runs the command and answers the ordered calls it made.
    Lines run(long long code, long long param = 0) {
        // Everything is cleared first, so the log holds only this command's effects.
        log.clear();
        StandIns::calls.clear();
        dialogs.clear();
        instrument->clearReceived();
        // Collects the rename dialogs opened during this run.
        test::RecordingRenames renames;
        // Copied before the command, so a change to the layer clipboard can be logged afterwards.
        const Bytes clipboard = DM::COPY_Layer;
        Access_Module::Access(code, param, 0);
        // Five simulated milliseconds let work that the command scheduled on the clock run before
        // the effects are read.
        clock.advance(5);
        for (const auto& a : dialogs.asked())
            log.push_back(a.kind + " " + a.text + (a.suggested.empty() ? "" : " as " + a.suggested));
        for (const auto& c : StandIns::calls) log.push_back(c);
        for (const auto& r : renames.opened) log.push_back("rename " + r.kind + " " + r.name);
        for (const auto& m : instrument->received()) log.push_back(describe(m));
        // Each purpose flag set on the program or combo request becomes one line, e.g. "program
        // for save".
        auto purposes = [this](const char* kind, const TS::Purposes& p) {
            if (p.toSAVE) log.push_back(std::string(kind) + " for save");
            if (p.toWRITE) log.push_back(std::string(kind) + " for write");
            if (p.toSNAP) log.push_back(std::string(kind) + " for snapshot");
            if (p.toCOPY) log.push_back(std::string(kind) + " for copy");
        };
        purposes("program", TS::program);
        purposes("combo", TS::combo);
        if (DM::COPY_Layer != clipboard) log.push_back("clipboard " + std::to_string(DM::COPY_Layer.size()));
        // Purposes are reset so that a flag set by one row cannot show up in the next.
        TS::program = {};
        TS::combo = {};
        return log;
    }

    Lines log;

private:
    Notifier::Token token_ = 0;
};

TEST_F(CommandDispatch, EachCodeMakesTheCallsOfItsRowInEachMode) {
    struct Row {
        long long code, param;
        int mode;
        Lines calls;
    };
    // The three requests as describe prints them: short enough to appear in hex.
    const std::string req6 = "F0 01 26 06 F7", req38 = "F0 01 26 38 F7", req14 = "F0 01 26 0E F7";
    const Lines none;
    // clang-format off
    const std::vector<Row> rows{
        {200, 0, P, {"save Save Doviz Data As"}}, {200, 0, C, {"save Save Doviz Data As"}}, {200, 0, M, {"save Save Doviz Data As"}},
        {204, 0, P, {req6, "program for save"}}, {204, 0, C, {req38, "combo for save"}}, {204, 0, M, none},
        {205, 1, P, {"save Save Doviz Program Bank As as Program Bank B"}},
        {205, 0, C, {"save Save Doviz Combo Bank As as Combo Bank A"}}, {205, 0, M, none},
        {300, 0, P, {"open Load Doviz Data"}}, {300, 0, C, {"open Load Doviz Data"}}, {300, 0, M, {"open Load Doviz Data"}},
        {301, 3, P, {"open Load Doviz Program Bank"}}, {301, 0, C, {"open Load Doviz Combo Bank"}}, {301, 0, M, none},
        {304, 0, P, {"open Load Doviz Program"}}, {304, 0, C, {"open Load Doviz Combo"}}, {304, 0, M, none},
        {400, 0, P, {"receive window, kind 7"}}, {400, 0, C, {"receive window, kind 7"}}, {400, 0, M, {"receive window, kind 7"}},
        {401, 0, P, {"receive window, kind 9"}}, {401, 0, C, {"receive window, kind 9"}}, {401, 0, M, {"receive window, kind 9"}},
        {402, 0, P, {req6}}, {402, 0, C, {req38}}, {402, 0, M, none},
        {403, 0, P, {"receive window, kind 1"}}, {403, 2, C, {"receive window, kind 3"}}, {403, 3, M, {"receive window, kind 4"}},
        {405, 0, P, {req14}}, {405, 0, C, {req14}}, {405, 0, M, {req14}},
        {501, 0, P, {"show Program Librarian"}}, {501, 0, C, {"show Combo Librarian"}}, {501, 0, M, none},
        {502, 0, P, {"MIDI setup"}}, {502, 0, C, {"MIDI setup"}}, {502, 0, M, {"MIDI setup"}},
        {503, 0, P, {"ShowGen Program Sound Generators genetics"}}, {503, 0, C, {"ShowGen Combo Sound Generators genetics"}},
        {503, 0, M, {"ShowGen Program Sound Generators genetics"}},
        {504, 0, P, {"centre D-Oduza"}}, {504, 0, C, {"centre D-Oduza"}}, {504, 0, M, {"centre D-Oduza"}},
        {505, 0, P, {"ShowGen Program Sound Generators morpher"}}, {505, 0, C, {"ShowGen Combo Sound Generators morpher"}},
        {505, 0, M, {"ShowGen Program Sound Generators morpher"}},
        {506, 0, P, {"snapshots program"}}, {506, 0, C, {"snapshots combo"}}, {506, 0, M, none},
        {507, 0, P, {"show Global Settings"}}, {507, 0, C, {"show Global Settings"}}, {507, 0, M, {"show Global Settings"}},
        {508, 0, P, {"show Phantom Program Banks"}}, {508, 0, C, {"show Phantom Combo Banks"}}, {508, 0, M, none},
        {601, 0, P, {"444 bytes F0 01 26 03"}}, {601, 0, C, {"1176 bytes F0 01 26 37"}}, {601, 0, M, none},
        {701, 0, P, {req6, "program for write"}}, {701, 0, C, {req38, "combo for write"}}, {701, 0, M, none},
        {800, 0, P, {req6, "program for snapshot"}}, {800, 0, C, {req38, "combo for snapshot"}}, {800, 0, M, none},
        {881, 0, P, {"show Patch Maker"}}, {881, 0, C, none}, {881, 0, M, none},
        {882, 0, P, none}, {882, 0, C, none}, {882, 0, M, none},
        {883, 0, P, none}, {883, 0, C, none}, {883, 0, M, none},
        {884, 0, P, none}, {884, 0, C, none}, {884, 0, M, none},
        // The layer switch moves registered panels only: with none here it
        // shows nothing (the panel switch tests follow 900 and 901 through).
        {900, 0, P, none}, {900, 1, C, none}, {900, 1, M, none},
        {901, 0, P, none}, {901, 1, C, none}, {901, 2, M, none}, {901, 3, C, none},
        {950, 0, P, {"show Mixer"}}, {950, 0, C, {"show Mixer"}}, {950, 0, M, {"show Mixer"}},
        {1100, 0, P, {req6, "program for copy"}}, {1100, 0, C, {req38, "combo for copy"}}, {1100, 0, M, none},
        {1200, 0, P, none}, {1200, 0, C, none}, {1200, 0, M, none},  // empty library clipboards
        {1300, 0, P, {"444 bytes F0 01 26 03"}},
        {1300, 0, C, {"1176 bytes F0 01 26 37"}}, {1300, 0, M, none},
        {1310, 0, P, {"clipboard 184"}}, {1310, 0, C, {"clipboard 184"}}, {1310, 0, M, none},
        {1311, 0, P, none}, {1311, 0, C, none}, {1311, 0, M, none},  // nothing copied yet
        {1312, 0, P, {"import 0 184"}}, {1312, 0, C, {"import 512 184"}}, {1312, 0, M, none},
        {1400, 0, P, {"rename ED " + DM::T4_PRGE[0].Name()}}, {1400, 0, C, {"rename CD " + DM::T4_CMBE.Name()}},
        {1400, 0, M, none},
        {1404, 0, P, none}, {1404, 0, C, none}, {1404, 0, M, none},
        {1507, 0, P, {"centre X-Y Pad"}}, {1507, 0, C, {"centre X-Y Pad"}}, {1507, 0, M, {"centre X-Y Pad"}},
        // Parameters out of range, and the bank mends: nothing at all.
        {205, 4, P, none}, {205, -1, P, none}, {205, 1, C, none},
        {301, 4, P, none}, {301, 2, C, none},
        {403, 4, P, none}, {403, -1, C, none}, {403, 1LL << 40, M, none},
        {900, 2, P, none}, {900, -1, P, none}, {901, 4, C, none}, {901, -1, C, none},
    };
    // clang-format on
    // Whole banks, so that saving them gets as far as the file dialog.
    for (std::size_t b = 0; b < 4; ++b)
        for (auto& p : DM::T4_PROG[b]) p.SetData(counting(400, static_cast<std::uint8_t>(b)));
    // The combo bank is filled too, so that saving it also reaches the file dialog.
    for (auto& c : DM::T4_COMB[0]) c.SetData(counting(1024, 7));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " " + std::to_string(r.param) + " in mode " + std::to_string(r.mode));
        PM::Doviz_Mode = r.mode;
        // Combo mode starts on layer 512, the other modes on 0.
        PM::Layer_ID = r.mode == C ? 512 : 0;
        // An empty clipboard is why the paste rows expect nothing.
        DM::COPY_Layer.clear();
        fillEditBuffers();
        // Each file dialog the row expects is answered as cancelled, so the command stops there
        // and nothing is written or read.
        for (const auto& line : r.calls)
            if (line.rfind("open ", 0) == 0 || line.rfind("save ", 0) == 0) dialogs.answerFile(std::nullopt);
        EXPECT_EQ(run(r.code, r.param), r.calls);
    }
}

TEST_F(CommandDispatch, CodesOutsideTheTableChangeNothingInAnyMode) {
    std::vector<long long> codes;
    const std::set<long long> handled{200, 204, 205, 300,  301,  304,  400,  401,  402,  403,  405,  501, 502,
                                      503, 504, 505, 506,  507,  508,  601,  701,  800,  881,  882,  883, 884,
                                      900, 901, 950, 1100, 1200, 1300, 1310, 1311, 1312, 1400, 1404, 1507};
    // Every code from -1000 to 3000 that the table does not handle.
    for (long long c = -1000; c <= 3000; ++c)
        if (!handled.count(c)) codes.push_back(c);
    // The extremes of long long, and two values whose low 32 bits equal the handled codes 402 and
    // 601, so a command code cut to 32 bits would be caught.
    for (long long c : {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), (1LL << 32) + 402,
                        -(1LL << 32) + 601})
        codes.push_back(c);
    // A non-empty clipboard and copies of both buffers let the test see that no code pastes or
    // edits.
    DM::COPY_Layer = DM::T4_PRGE[0].GetLayer(0);
    const Bytes program = *DM::T4_PRGE[0].Data, combo = *DM::T4_CMBE.Data;
    const Bytes clipboard = DM::COPY_Layer;
    for (int mode : {P, C, M}) {
        PM::Doviz_Mode = mode;
        const auto layer = PM::Layer_ID;
        notices.clear();
        instrument->clearReceived();
        StandIns::calls.clear();
        for (long long c : codes) Access_Module::Access(c, 1, 0);
        // A whole simulated second lets any deferred work run before the checks.
        clock.advance(1000);
        EXPECT_TRUE(notices.empty()) << mode;
        EXPECT_TRUE(instrument->received().empty()) << mode;
        EXPECT_TRUE(StandIns::calls.empty()) << mode;
        EXPECT_TRUE(dialogs.asked().empty()) << mode;
        EXPECT_EQ(*DM::T4_PRGE[0].Data, program);
        EXPECT_EQ(*DM::T4_CMBE.Data, combo);
        EXPECT_EQ(DM::COPY_Layer, clipboard);
        EXPECT_EQ(PM::Layer_ID, layer);
        EXPECT_EQ(PM::Doviz_Mode, mode);
    }
}

TEST_F(CommandDispatch, AReceiveCommandDuringARunningSeriesKeepsItsKindAndOnlyRaisesTheWindow) {
    PM::Doviz_Mode = P;
    // Param 1 on the program bank receive; the activate and start steps then begin the series,
    // which leaves Receive_TYPE at 2.
    Access_Module::Access(Cmd::ReceiveProgramBank, 1, 0);
    M_REC::Event_Activate();
    M_REC::StartCom_Action();
    ASSERT_TRUE(PM::Receive_ON);
    ASSERT_EQ(MIDI_Module::Receive_TYPE, 2);
    // With a series running, all three receive commands only show the window, whatever their
    // parameter, and leave the kind at 2.
    for (long long code : {Cmd::ReceiveAll, Cmd::ReceiveComboBank, Cmd::ReceiveProgramBank}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(code, 3), Lines{"receive window, kind 2"});
    }
}

TEST_F(CommandDispatch, TheGeneratorCommandsHideTheOtherModesWindowOnlyWhenItWasEverOpened) {
    struct Case {
        int mode;
        bool programOpened, comboOpened;
        long long code;
        Lines calls;
    };
    const std::vector<Case> cases{
        {C, false, false, Cmd::ShowGenetics, {"ShowGen Combo Sound Generators genetics"}},
        {C,
         true,
         false,
         Cmd::ShowGenetics,
         {"hide Program Sound Generators", "ShowGen Combo Sound Generators genetics"}},
        {P, false, true, Cmd::ShowMorpher, {"hide Combo Sound Generators", "ShowGen Program Sound Generators morpher"}},
        {M, true, true, Cmd::ShowMorpher, {"hide Combo Sound Generators", "ShowGen Program Sound Generators morpher"}},
        {P, true, false, Cmd::ShowMorpher, {"ShowGen Program Sound Generators morpher"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.code));
        PM::Doviz_Mode = c.mode;
        // These flags mark whether each generator window was ever opened; only an opened window of
        // the other mode is hidden first, and multi mode behaves as program mode.
        DM::Win_GENE_P = c.programOpened;
        DM::Win_GENE_C = c.comboOpened;
        EXPECT_EQ(run(c.code), c.calls);
    }
}

TEST_F(CommandDispatch, TheKeyboardAndThePadAreCentredOnlyUntilTheyFirstOpened) {
    PM::Doviz_Mode = P;
    // With the keyboard's window flag already set, the command shows the window instead of
    // centring it as code 504 does in the table.
    Key_Piano_Module::VPiano_Win = true;
    EXPECT_EQ(run(Cmd::ShowVirtualKeyboard), Lines{"show D-Oduza"});
    // The same holds for the X-Y Pad once MousePad_ON is set.
    Parameter_Module::MousePad_ON = true;
    EXPECT_EQ(run(Cmd::ShowXYPad), Lines{"show X-Y Pad"});
}

TEST_F(CommandDispatch, TransmitSendsThePartsOwnEditBufferUnchanged) {
    for (int part : {0, 2}) {
        PM::Doviz_Mode = P;
        // Parts 0 and 2 select their own edit buffer through CUR_CHANNEL, and sending must leave
        // that buffer unchanged.
        PM::CUR_CHANNEL = part;
        const Bytes before = *DM::T4_PRGE[static_cast<std::size_t>(part)].Data;
        EXPECT_EQ(run(Cmd::TransmitCurrent), Lines{"444 bytes F0 01 26 03"});
        EXPECT_EQ(*DM::T4_PRGE[static_cast<std::size_t>(part)].Data, before) << part;
    }
    PM::Doviz_Mode = C;
    const Bytes combo = *DM::T4_CMBE.Data;
    // The combo buffer must also stay as it was after a transmit.
    run(Cmd::TransmitCurrent);
    EXPECT_EQ(*DM::T4_CMBE.Data, combo);
}

TEST_F(CommandDispatch, TheLayerClipboardCarriesALayerIntoAVoiceAcrossModes) {
    instrument->silent = false;
    PM::Doviz_Mode = P;
    // Layer_ID 200 selects the program's layer taken by GetLayer(200), the bytes from 200 onward.
    PM::Layer_ID = 200;
    const Bytes layerB = DM::T4_PRGE[0].GetLayer(200);
    const Bytes voiceBefore = DM::T4_CMBE.GetVoice(1024);
    const std::string programName = DM::T4_PRGE[0].Name(), comboName = DM::T4_CMBE.Name();
    EXPECT_EQ(run(Cmd::CopyLayer), Lines{"clipboard 184"});
    // Edited after the copy: the clipboard keeps what was copied.
    DM::T4_PRGE[0].Data->at(200 + 5) ^= 0x11;

    PM::Doviz_Mode = C;
    PM::Layer_ID = 1024;
    // In combo mode the paste writes into the voice at Layer_ID 1024 and sends the whole combo,
    // 1176 bytes.
    const Lines pasted = run(Cmd::PasteLayer);
    EXPECT_EQ(pasted, Lines{"1176 bytes F0 01 26 37"});
    const Bytes voice = DM::T4_CMBE.GetVoice(1024);
    for (std::size_t i = 0; i < 184; ++i) {
        // Bytes 99 to 100 and 111 to 119 keep the voice's own values. Every other byte of the 184
        // comes from layer B as it was copied, so byte 5 does not carry the later edit.
        const bool kept = (i >= 99 && i <= 100) || (i >= 111 && i <= 119);
        EXPECT_EQ(voice[i], kept ? voiceBefore[i] : layerB[i]) << i;
    }
    // Neither record's name changes.
    EXPECT_EQ(DM::T4_CMBE.Name(), comboName);
    EXPECT_EQ(DM::T4_PRGE[0].Name(), programName);
    // The last message sent is kept to compare with the second paste.
    const Bytes sent = instrument->received().empty() ? Bytes{} : instrument->received().back();

    // The clipboard keeps its content: a second paste sends the same bytes.
    EXPECT_EQ(run(Cmd::PasteLayer), pasted);
    ASSERT_FALSE(instrument->received().empty());
    EXPECT_EQ(instrument->received().back(), sent);
    EXPECT_EQ(DM::COPY_Layer, layerB);
}

TEST_F(CommandDispatch, AVoicePastesIntoAProgramLayerAndAWrongSizedClipboardChangesNothingButStillSends) {
    PM::Doviz_Mode = C;
    PM::Layer_ID = 768;
    // Copies the voice at Layer_ID 768 of the combo into the clipboard.
    run(Cmd::CopyLayer);
    const Bytes voice = DM::T4_CMBE.GetVoice(768);
    PM::Doviz_Mode = P;
    PM::Layer_ID = 0;
    EXPECT_EQ(run(Cmd::PasteLayer), Lines{"444 bytes F0 01 26 03"});
    // Byte 5 of program layer A now holds the voice's byte 5.
    EXPECT_EQ(DM::T4_PRGE[0].GetLayer(0)[5], voice[5]);

    // A 100-byte clipboard is the wrong size for a layer: the paste leaves the program as it was,
    // yet the program is still sent.
    DM::COPY_Layer.assign(100, 0x55);
    const Bytes before = *DM::T4_PRGE[0].Data;
    EXPECT_EQ(run(Cmd::PasteLayer), Lines{"444 bytes F0 01 26 03"});
    EXPECT_EQ(*DM::T4_PRGE[0].Data, before);
}

TEST_F(CommandDispatch, RequestsStartTheOnLineTestWhoseLampShowsHalfASecondLater) {
    std::vector<std::string> lamp;
    // The lamp hook records the simulated time and the lamp text each time the status is shown.
    EditX::hooks.STAT_OnLine_Status = [&] {
        lamp.push_back(std::to_string(clock.nowMs()) + " " + on_line_module::LampText());
    };
    struct Case {
        int mode;
        long long code;
        bool silent;
        const char* shown;
    };
    // Silent instruments end with OFF-LINE and answering ones with ON-LINE, for both the receive
    // and the globals request in the modes listed.
    const std::vector<Case> cases{
        {P, Cmd::ReceiveCurrent, true, "OFF-LINE"}, {P, Cmd::ReceiveCurrent, false, "ON-LINE"},
        {C, Cmd::ReceiveCurrent, true, "OFF-LINE"}, {C, Cmd::ReceiveCurrent, false, "ON-LINE"},
        {M, Cmd::RequestGlobals, true, "OFF-LINE"}, {P, Cmd::RequestGlobals, false, "ON-LINE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.code) + (c.silent ? " silent" : ""));
        PM::Doviz_Mode = c.mode;
        instrument->silent = c.silent;
        lamp.clear();
        const auto start = clock.nowMs();
        Access_Module::Access(c.code, 0, 0);
        // At 499 ms the lamp has not been shown; one more millisecond shows it once, at start +
        // 500.
        clock.advance(499);
        EXPECT_TRUE(lamp.empty());
        clock.advance(1);
        EXPECT_EQ(lamp, Lines{std::to_string(start + 500) + " " + c.shown});
        // Two more seconds let pending work settle before the next case starts.
        clock.advance(2000);
    }
}

}  // namespace
}  // namespace vx
