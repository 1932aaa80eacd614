#include "midi/rtmidi/rtmidi_backend.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/rtmidi/alsa_watch.h"
#include "midi/rtmidi/jack_input.h"
#include "midi/rtmidi/jack_server.h"
#include "midi/rtmidi/port_names.h"
#include "midi/rtmidi/sysex_assembler.h"
#include "params/declarations.h"
#include "support/jack_server_process.h"
#include "support/scripted_dialogs.h"

namespace vx {
namespace {

TEST(PortNames, PositionalSuffixesAreStrippedAndOwnPortsLeftOut) {
    struct Case {
        const char* raw;
        PortNameStyle style;
        std::optional<std::string> listed;
    };
    using S = PortNameStyle;
    const Case cases[] = {
        {"Doviz:Doviz MIDI 1 24:0", S::Alsa, "Doviz:Doviz MIDI 1"},
        {"Doviz:Doviz MIDI 1 28:0", S::Alsa, "Doviz:Doviz MIDI 1"},  // re-plugged: same name
        {"Midi Through:Midi Through Port-0 14:0", S::Alsa, "Midi Through:Midi Through Port-0"},
        {"ds Keys:ds Keys 130:12", S::Alsa, "ds Keys:ds Keys"},
        {"Synth:Port 12", S::Alsa, "Synth:Port 12"},  // no client:port pair: kept
        {"Synth:Port 1:2x", S::Alsa, "Synth:Port 1:2x"},
        {"Vexaloom:outport 129:0", S::Alsa, std::nullopt},  // our own ports
        {"Vexaloom In:inport 130:0", S::Alsa, std::nullopt},
        {"Vexaloomx:inport 130:0", S::Alsa, "Vexaloomx:inport"},
        {"Vexaloom Instrument:inport 130:0", S::Alsa, "Vexaloom Instrument:inport"},
        {"Vexaloom:outport", S::Jack, std::nullopt},
        {"Vexaloom In:inport", S::Jack, std::nullopt},
        {"Vexaloom In:keyboard inport", S::Jack, std::nullopt},
        {"Vexaloom-01:outport", S::Jack, std::nullopt},  // JACK's names for a second editor's clients
        {"Vexaloom In-01:inport", S::Jack, std::nullopt},
        {"Vexaloom-117:outport", S::Jack, std::nullopt},
        {"Vexaloom-1:inport", S::Jack, "Vexaloom-1:inport"},
        {"Vexaloom-01x:inport", S::Jack, "Vexaloom-01x:inport"},
        {"Vexaloom In-01x:inport", S::Jack, "Vexaloom In-01x:inport"},
        {"Vexaloom-01:inport 130:0", S::Alsa, "Vexaloom-01:inport"},
        {"system:midi_capture_1", S::Jack, "system:midi_capture_1"},
        {"Doviz Desktop-01:MIDI Out", S::Jack, "Doviz Desktop-01:MIDI Out"},
        {"Doviz MIDI 1 0", S::WinMM, "Doviz MIDI 1"},
        {"Doviz MIDI 3", S::WinMM, "Doviz MIDI"},
        {"USB Audio Device 3", S::WinMM, "USB Audio Device"},
        {"Port 24:0", S::WinMM, "Port 24:0"},
        {"Vexaloom:outport", S::WinMM, "Vexaloom:outport"},  // WinMM never lists ours
        {"Doviz Desktop", S::Plain, "Doviz Desktop"},
        {"", S::Alsa, ":"},
        {" 24:0", S::Alsa, ":"},
        {"", S::WinMM, ":"},
        {"", S::Plain, ":"},
        {"7", S::WinMM, "7"},
    };
    for (auto& c : cases) EXPECT_EQ(listedPortName(c.raw, c.style, "Vexaloom"), c.listed) << '"' << c.raw << '"';
}

TEST(SysexAssembler, PiecesLeaveAsOneMessageAndChannelMessagesPassStraightThrough) {
    Bytes dump(446, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    for (std::size_t piece : {3u, 12u}) {
        SysexAssembler a;
        std::vector<Bytes> sent;
        auto sink = [&](const Bytes& m) { sent.push_back(m); };
        for (std::size_t at = 0; at < dump.size(); at += piece) {
            if (at == 24) a.feed({0xB0, 7, 100}, sink);  // overtakes the unfinished message
            a.feed(Bytes(dump.begin() + static_cast<std::ptrdiff_t>(at),
                         dump.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece, dump.size()))),
                   sink);
        }
        ASSERT_EQ(sent.size(), 2u) << piece;
        EXPECT_EQ(sent[0], (Bytes{0xB0, 7, 100}));
        EXPECT_EQ(sent[1], dump);
        EXPECT_FALSE(a.collecting());
    }

    SysexAssembler a;
    std::vector<Bytes> sent;
    auto sink = [&](const Bytes& m) { sent.push_back(m); };
    a.feed({0xF0, 0x01, 0x26, 0x0E, 0xF7}, sink);  // whole: at once
    a.feed({0xC0, 5}, sink);
    a.feed({0x11, 0xF7}, sink);                    // a piece without its start: dropped
    a.feed({0xF0, 0x01, 0xF7, 0xF0, 0x02}, sink);  // one ends, the next begins
    a.feed({0x03, 0xF7}, sink);
    a.feed({}, sink);
    EXPECT_EQ(sent, (std::vector<Bytes>{
                        {0xF0, 0x01, 0x26, 0x0E, 0xF7}, {0xC0, 5}, {0xF0, 0x01, 0xF7}, {0xF0, 0x02, 0x03, 0xF7}}));
}

// The JACK input's filters, as RtMidi's ignoreTypes: a left-out SysEx takes
// the events that continue it along, real time in between stays separate.
TEST(JackInput, EachPortLeavesOutWhatItIgnoresAndTheRestOfALeftOutSysex) {
    struct Case {
        JackInputPort port;
        std::vector<Bytes> events;
        std::vector<bool> taken;
    };
    const JackInputPort synth{"inport", false, true, true}, keyboard{"keyboard inport", true, false, false};
    const Case cases[] = {
        {synth,
         {{0xF0, 0x7D, 0x01, 0xF7}, {0xF8}, {0xF1, 0x20}, {0xFE}, {0x90, 60, 100}, {0xF0, 0x7D}, {0x01, 0xF7}},
         {true, false, false, false, true, true, true}},
        {keyboard,
         {{0xF8}, {0xFE}, {0xF0, 0x7D, 0x01, 0xF7}, {0x90, 60, 100}, {0xFA}},
         {true, true, false, true, true}},
        // A SysEx in pieces: its pieces go, clock between them stays, its F7 ends it.
        {keyboard,
         {{0xF0, 0x7D}, {0x01, 0x02}, {0xF8}, {0x03, 0xF7}, {0x04}, {0xB0, 7, 1}},
         {false, false, true, false, true, true}},
        // A status byte ends a left-out SysEx that never got its F7.
        {keyboard, {{0xF0, 0x7D}, {0xC0, 5}, {0x01}}, {false, true, true}},
        {synth, {{}}, {false}},
    };
    for (const Case& c : cases) {
        JackEventFilter filter(c.port);
        for (std::size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(filter.takes(c.events[i].data(), c.events[i].size()), c.taken[i])
                << c.port.name << " event " << i;
    }
}

// An event read from a buffer the server refills under a late cycle is taken
// only when it lies wholly inside the port's buffer.
TEST(JackInput, AnEventIsReadOnlyWhenItLiesWhollyInsideThePortsBuffer) {
    unsigned char memory[80] = {};
    unsigned char* buffer = memory + 8;  // a buffer of 64 bytes with memory either side
    struct Case {
        std::ptrdiff_t at;
        std::size_t size;
        bool inside;
    };
    const Case cases[] = {{0, 1, true},   {60, 4, true},  {61, 4, false}, {0, 64, true},       {0, 65, false},
                          {-1, 2, false}, {64, 1, false}, {8, 0, false},  {8, SIZE_MAX, false}};
    for (const Case& c : cases)
        EXPECT_EQ(eventInsideBuffer(buffer, 64, buffer + c.at, c.size), c.inside) << c.at << "+" << c.size;
    EXPECT_FALSE(eventInsideBuffer(nullptr, 64, buffer, 1));
}

// ALSA names every copy of the editor's clients alike. Ours is the client
// of that name this process opened as the back end opened it, known from
// then on by its id: a subscription of the other copy's port, of the same
// client and port names, is never ours to read or to remove.
TEST(AlsaIdentity, OurClientIsTheOneThisProcessOpenedAndItsPortsAreKnownByItsId) {
    const std::vector<int> us{4000, 4001};  // the process and the opening thread
    const SeqClient system{0, "System", -1}, through{14, "Midi Through", -1};
    const SeqClient otherCopy{128, "Vexaloom", 3000}, otherOpening{131, "Vexaloom", 3000};
    const SeqClient ours{130, "Vexaloom", 4001}, ourInputs{132, "Vexaloom In", 4001};
    const std::vector<SeqClient> before{system, through, otherCopy};
    struct Case {
        const char* what;
        std::vector<SeqClient> after;
        int id;
    };
    const Case cases[] = {
        {"the other copy's was there first", {system, through, otherCopy, ours}, 130},
        {"the other copy opened one meanwhile", {system, through, otherCopy, otherOpening, ours}, 130},
        {"our inputs' client is named otherwise", {system, through, otherCopy, ours, ourInputs}, 130},
        {"only the other copy opened one", {system, through, otherCopy, otherOpening}, -1},
        {"two of ours: which is which cannot be told", {system, otherCopy, ours, {133, "Vexaloom", 4000}}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(clientOpenedBetween(before, c.after, "Vexaloom", us), c.id) << c.what;

    // The instrument's input, subscribed by both copies' outputs.
    const std::vector<SeqPort> both{{128, 0, "outport"}, {130, 0, "outport"}};
    const std::vector<SeqPort> theirs{{128, 0, "outport"}, {130, 1, "inport"}};
    ASSERT_NE(ownSubscriber(both, 130, "outport"), nullptr);
    EXPECT_EQ(ownSubscriber(both, 130, "outport")->client, 130);
    EXPECT_EQ(ownSubscriber(theirs, 130, "outport"), nullptr) << "the other copy's subscription read as ours";
    EXPECT_EQ(ownSubscriber(both, -1, "outport"), nullptr) << "no client of ours known";
}

TEST(RtMidiBackend, WithNeitherAlsaNorJackTheClientIsRefusedWithEmptyLists) {
    test::JackServerName nowhere("vexaloom-no-such-server");
    VirtualScheduler clock;
    RtMidiBackend backend(clock);
    bool open = false;
    ASSERT_NO_THROW(open = backend.openClient("Vexaloom"));
    if (open) GTEST_SKIP() << "the MIDI system \"" << backend.apiName() << "\" answers here";
    EXPECT_NE(backend.lastError().find("JACK"), std::string::npos) << backend.lastError();
    EXPECT_EQ(backend.sourceCount(), 0);
    EXPECT_EQ(backend.destinationCount(), 0);

    // Start-up goes on with empty lists and says why once the loop runs.
    test::ScriptedDialogs dialogs;
    Notifier notifier;
    Services saved = services();
    services() = Services{&clock, &backend, &dialogs, &notifier};
    MIDI_Module::reset();
    MIDI_OSX_Module::reset();
    Declarations::InitFlags();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    clock.advance(10);
    EXPECT_FALSE(MIDI_OSX_Module::clientCreated);
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_COUNT, 0);
    EXPECT_EQ(MIDI_Module::MIDIPORT_OUT_COUNT, 0);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{MIDI_OSX_Module::kNoClientMessage}));
    MIDI_OSX_Module::KillMIDI_OSX();
    services() = saved;
    MIDI_Module::reset();
    MIDI_OSX_Module::reset();
    Declarations::reset();
}

TEST(RtMidiBackend, OpensOrReportsRefusedWithoutThrowing) {
    VirtualScheduler clock;
    RtMidiBackend backend(clock);
    bool open = false;
    ASSERT_NO_THROW(open = backend.openClient("Vexaloom"));
    if (!open) {
        std::printf("No MIDI system here: the client is refused (%s)\n", backend.lastError().c_str());
        EXPECT_EQ(backend.sourceCount(), 0);
        EXPECT_EQ(backend.destinationCount(), 0);
        EXPECT_FALSE(backend.connectOutput(0));
        EXPECT_FALSE(backend.connectInput(InputPort::Synth, 0));
        EXPECT_NO_THROW(backend.send({0x90, 60, 100}));
        return;
    }
    std::printf("MIDI system \"%s\": %d sources, %d destinations\n", backend.apiName().c_str(), backend.sourceCount(),
                backend.destinationCount());
    for (int i = 0; i < backend.sourceCount(); ++i) {
        std::string name = backend.sourceName(i);
        std::printf("  source %d: %s\n", i, name.c_str());
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name.rfind("Vexaloom", 0), 0u);
    }
    for (int i = 0; i < backend.destinationCount(); ++i) EXPECT_FALSE(backend.destinationName(i).empty());
    EXPECT_NO_THROW(backend.send({0x90, 60, 100}));  // nothing joined: a no-op
    backend.closeClient();
}

}  // namespace
}  // namespace vx
