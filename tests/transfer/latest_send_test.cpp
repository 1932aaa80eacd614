// The latest-only edit-buffer send on virtual time, with the simulated
// instrument: one dump on the wire and one pending per slot, the newest
// request replacing the pending one, the wire kept in call order.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/paths.h"
#include "midi/midi_osx_module.h"
#include "midi/midi_output.h"
#include "support/editor_fixture.h"
#include "support/temp_folder.h"
#include "transfer/edit_send.h"

namespace vx::test {
namespace {

using MIDI_Module::LatestSlot;

// One message as it left: whole SysEx (its pieces joined) or one packet.
struct WireMessage {
    // Checks Send_Edit_Program_Latest and Send_Edit_Combo_Latest on the fixture's virtual clock.
    // The editor's edit buffer and DM::MIDIOutXBuffer change at the call, but the dump waits for
    // the clock to turn. wireMessages regroups the loopback log into whole messages, and shape
    // reduces them to a letter string, so each case can state the expected wire order in a few
    // characters. Cases cover direct sends flushing the pending dumps first, dropping a repeat,
    // parting or quitting the output, failing sends and rapid stepping through sounds.
    std::int64_t startMs = 0;
    Bytes bytes;
};

// Joins Send entries into messages and skips empty sends and other operations. An entry opens a
// new message, stamped with its time, unless the previous message began with 0xF0 and has not yet
// ended with 0xF7.
std::vector<WireMessage> wireMessages(const LoopbackBackend& midi) {
    std::vector<WireMessage> out;
    bool inSysex = false;
    for (const auto& e : midi.log()) {
        if (e.op != LoopbackBackend::Op::Send || e.bytes.empty()) continue;
        if (!inSysex) out.push_back({e.timeMs, {}});
        out.back().bytes.insert(out.back().bytes.end(), e.bytes.begin(), e.bytes.end());
        // Example: a 444-byte dump sent in 12-byte pieces. The first piece opens a message, the
        // next 35 join it, and the 37th piece, ending in 0xF7, closes it.
        inSysex = out.back().bytes.front() == 0xF0 && out.back().bytes.back() != 0xF7;
    }
    return out;
}

// "P" for a program edit-buffer dump, "C" a combo one, "N" a controller, "?" else.
std::string shape(const std::vector<WireMessage>& messages) {
    std::string s;
    for (const auto& m : messages) {
        // Dumps are recognised by size alone. Otherwise a status byte 0xB0–0xBF marks a
        // controller. wireMessages never yields an empty message, so bytes[0] exists.
        if (m.bytes.size() == 444)
            s += 'P';
        else if (m.bytes.size() == 1176)
            s += 'C';
        else if ((m.bytes[0] & 0xF0) == 0xB0)
            s += 'N';
        else
            s += '?';
    }
    return s;
}

// Equal n give equal bytes, which the repeat-dropping cases rely on.
T4_Program programNumbered(int n) { return withBlock<T4_Program>(counting(400, static_cast<std::uint8_t>(n))); }

class LatestSend : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Only what this test sends remains in the log.
        midi.clearLog();
    }
    std::vector<WireMessage> wire() const { return wireMessages(midi); }
    // The expected wire bytes for p, from ZZZZZ::Format_Doviz_Program_Edit.
    static Bytes dumpOf(const T4_Program& p) { return ZZZZZ::Format_Doviz_Program_Edit(p); }
};

// advance(0) runs only what is already due, and that is enough for the queued dump. The extra 5 s
// adds nothing, so one request sends exactly once.
TEST_F(LatestSend, ARequestNeverSendsFromItsCallerAndGoesAtTheNextTurn) {
    const T4_Program p = programNumbered(41);
    ZZZZZ::Send_Edit_Program_Latest(p);
    // The editor's side at once, the wire still silent.
    EXPECT_EQ(*Declaration_Module::editProgram(0)->Data, *p.Data);
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, dumpOf(p));
    EXPECT_TRUE(wire().empty());
    EXPECT_TRUE(MIDI_Module::LatestPending());
    clock.advance(0);
    ASSERT_EQ(shape(wire()), "P");
    EXPECT_EQ(wire()[0].bytes, dumpOf(p));
    EXPECT_EQ(instrument->programEdit, keptByInstrument(*p.Data));
    EXPECT_FALSE(MIDI_Module::LatestPending());
    clock.advance(5000);
    EXPECT_EQ(wire().size(), 1u);
}

// Program, combo, program in one turn. The second program replaces the first, and because that
// slot was asked again after the combo, the result is "CP", not "PC".
TEST_F(LatestSend, RequestsInOneTurnSendOnlyTheLastPerSlotInTheOrderAsked) {
    const T4_Program first = programNumbered(1), second = programNumbered(2);
    T4_Combo combo = withBlock<T4_Combo>(counting(1024, 77));
    ZZZZZ::Send_Edit_Program_Latest(first);
    ZZZZZ::Send_Edit_Combo_Latest(combo);
    ZZZZZ::Send_Edit_Program_Latest(second);
    clock.advance(2000);
    // The program asked again after the combo goes after it.
    ASSERT_EQ(shape(wire()), "CP");
    EXPECT_EQ(wire()[1].bytes, dumpOf(second));
    EXPECT_EQ(instrument->comboEdit, *combo.Data);
    EXPECT_EQ(instrument->programEdit, keptByInstrument(*second.Data));
}

// Each direct send first lets the pending program dump out, so "P" leads; an NRPN shows as four
// controller messages. The shape is the same before and after 1 s of clock, so nothing stays
// queued.
TEST_F(LatestSend, OtherSendsLetThePendingDumpsGoFirst) {
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string shape;
    };
    const std::vector<Case> cases{
        {"nrpn", [] { MIDI_Module::Send_NRPN(20, 5); }, "PNNNN"},
        {"controller", [] { MIDI_Module::Send_CC(true, 0xB0, 7, 100); }, "PN"},
        {"sysex",
         [] {
             MIDI_Module::Send_sysex(true, Bytes{0xF0, 0x01, 0x26, 0x06, 0xF7});
         },
         "P?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        midi.clearLog();
        // The wire clock and the log are reset per case, so each case starts from the same state.
        MIDI_Module::resetWireClock();
        ZZZZZ::Send_Edit_Program_Latest(programNumbered(3));
        c.send();
        EXPECT_EQ(shape(wire()), c.shape);
        clock.advance(1000);
        EXPECT_EQ(shape(wire()), c.shape);
    }
}

// Steps are 10 ms apart. In "41 42 41", the 42 is replaced while the line is still busy, and 41
// equals the last dump, so it is dropped. An NRPN in between makes the second 41 no repeat, and so
// does 42 reaching the wire in the 140 ms gap. With nothing in between, 41 is dropped even 160 ms
// later.
TEST_F(LatestSend, ARepeatedDumpIsDroppedOnlyWhileNothingElseWentOutSinceTheLast) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // program number or "nrpn", 10 ms apart after the first
        std::string shape;
    };
    const std::vector<Case> cases{
        {"41 42 41", {"41", "42", "41"}, "P"},
        {"41 nrpn 41", {"41", "nrpn", "41"}, "PNNNNP"},
        {"41 42 wait 41", {"41", "42", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "41"}, "PPP"},
        {"41 then 41 long after", {"41", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "41"}, "P"},
    };
    // Pieces of 12 bytes leave the line busy after the paced send returns.
    MIDI_Module::MIDI_OUT_STRING = "ds";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MIDI_Module::resetWireClock();
        midi.clearLog();
        for (const std::string& step : c.steps) {
            if (step == "nrpn")
                MIDI_Module::Send_NRPN(20, 5);
            else if (!step.empty())
                ZZZZZ::Send_Edit_Program_Latest(programNumbered(std::stoi(step)));
            clock.advance(10);
        }
        clock.advance(2000);
        EXPECT_EQ(shape(wire()), c.shape);
        // The last message must be program 41's dump. A non-dump last message compares as empty
        // Bytes and fails.
        EXPECT_EQ(wire().back().bytes.size() == 444 ? wire().back().bytes : Bytes{}, dumpOf(programNumbered(41)));
    }
}

// Parting the output or quitting must first send any pending dump. The last Send entry in the log
// must come before the first PartOutput or CloseClient entry.
TEST_F(LatestSend, ThePendingDumpsLeaveBeforeTheOutputParts) {
    struct Case {
        const char* what;
        void (*part)();
        LoopbackBackend::Op after;
    };
    const Case cases[] = {
        {"output parted", MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE, LoopbackBackend::Op::PartOutput},
        {"quit", MIDI_OSX_Module::KillMIDI_OSX, LoopbackBackend::Op::CloseClient},
    };
    TempFolder folder;  // the quit writes the port settings
    setDataFolder(folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reconnected each case, since the previous case parted or closed the output.
        midi.connectOutput(instrument->destination());
        midi.clearLog();
        // int(c.after) only makes the program differ between cases.
        const T4_Program p = programNumbered(int(c.after));
        ZZZZZ::Send_Edit_Program_Latest(p);
        c.part();
        EXPECT_EQ(instrument->programEdit, keptByInstrument(*p.Data));
        std::size_t lastSend = 0, firstAfter = 0;
        for (std::size_t i = 0; i < midi.log().size(); ++i) {
            if (midi.log()[i].op == LoopbackBackend::Op::Send) lastSend = i;
            if (midi.log()[i].op == c.after && !firstAfter) firstAfter = i;
        }
        // If the closing entry never appears, firstAfter stays 0 and this check fails.
        EXPECT_GT(firstAfter, lastSend);
        EXPECT_FALSE(MIDI_Module::LatestPending());
    }
    setDataFolder({});
}

// A failed send drops the dump without throwing, while the editor's edit buffer still changes. An
// identical request afterwards must count as new and reach the instrument.
TEST_F(LatestSend, AFailingOutputDropsTheDumpAndTheNextRequestGoesOnceItIsBack) {
    const T4_Program p = programNumbered(9);
    midi.setSendsFail(true);
    ZZZZZ::Send_Edit_Program_Latest(p);
    EXPECT_NO_THROW(clock.advance(500));
    EXPECT_FALSE(MIDI_Module::LatestPending());
    EXPECT_EQ(*Declaration_Module::editProgram(0)->Data, *p.Data);
    midi.setSendsFail(false);
    midi.clearLog();
    // The same dump again: it never reached the instrument, so it is no repeat.
    ZZZZZ::Send_Edit_Program_Latest(p);
    clock.advance(500);
    ASSERT_EQ(shape(wire()), "P");
    EXPECT_EQ(instrument->programEdit, keptByInstrument(*p.Data));

    // No output joined: nowhere, silently.
    midi.disconnectOutput();
    ZZZZZ::Send_Edit_Program_Latest(programNumbered(10));
    EXPECT_NO_THROW(clock.advance(500));
    EXPECT_FALSE(MIDI_Module::LatestPending());
}

// Requests every `everyMs` for `count` steps, as arrow keys stepping through
// sounds: the editor follows each, the wire carries whole dumps no closer
// than the wire clock allows, and the last request is the last dump.
struct Stepping {
    // Dumps that reached the wire.
    int sent = 0;
    // Requests minus dumps: those that never got a dump of their own.
    int superseded = 0;
};

// Schedules count requests everyMs apart, then runs 2 s more to drain. After each request the
// editor must already show it. Every wire message must be a program dump, consecutive dumps must
// start at least 142 ms apart, and the last dump must be the last request.
Stepping stepThrough(VirtualScheduler& clock, const LoopbackBackend& midi, int count, int everyMs) {
    int editorBehind = 0;
    for (int k = 0; k < count; ++k) {
        clock.singleShot(k * everyMs, [k, &editorBehind] {
            // k % 200 keeps the argument within uint8_t and makes neighbouring requests differ.
            const T4_Program p = programNumbered(k % 200);
            ZZZZZ::Send_Edit_Program_Latest(p);
            if (*Declaration_Module::editProgram(0)->Data != *p.Data) ++editorBehind;
        });
    }
    clock.advance(static_cast<std::int64_t>(count) * everyMs + 2000);
    EXPECT_EQ(editorBehind, 0);
    const auto messages = wireMessages(midi);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].bytes.size(), 444u) << i;
        if (i > 0) {
            EXPECT_GE(messages[i].startMs - messages[i - 1].startMs, 142) << i;
        }
    }
    EXPECT_EQ(messages.back().bytes, ZZZZZ::Format_Doviz_Program_Edit(programNumbered((count - 1) % 200)));
    return {static_cast<int>(messages.size()), count - static_cast<int>(messages.size())};
}

// 30 requests 33 ms apart span 957 ms, and dumps need 142 ms or more each, so fewer than 10 can
// go.
TEST_F(LatestSend, SteppingAtKeyRepeatSpeedBuildsNoBacklog) {
    const Stepping thirty = stepThrough(clock, midi, 30, 33);
    EXPECT_LT(thirty.sent, 10);
    EXPECT_EQ(instrument->programEdit, keptByInstrument(*programNumbered(29).Data));

    midi.clearLog();
    // 10000 / 33 gives 303 requests over about 10 s. At 142 ms per dump, about 71 can go, so more
    // are superseded than sent.
    const Stepping tenSeconds = stepThrough(clock, midi, 10000 / 33, 33);
    std::printf("10 s of requests every 33 ms: %d dumps sent, %d requests superseded\n", tenSeconds.sent,
                tenSeconds.superseded);
    EXPECT_GT(tenSeconds.superseded, tenSeconds.sent);
}

}  // namespace
}  // namespace vx::test
