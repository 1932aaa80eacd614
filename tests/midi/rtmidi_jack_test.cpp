// The RtMidi back end on a real JACK server: where ALSA's sequencer is
// missing the client opens on JACK, lists the other clients' ports and none of
// its own, tells when other clients' ports come and go or another client
// makes or undoes a join, says when a join is refused, and sends to the
// output's current joins alone. `make test` starts the server; without one
// the test skips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "base/virtual_scheduler.h"
#include "midi/rtmidi/jack_server.h"
#include "midi/rtmidi/rtmidi_backend.h"
#include "support/instrument_core.h"
#include "support/instrument_process.h"
#include "support/jack_other_copy.h"
#include "support/jack_skip.h"
#include "support/real_time_scheduler.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

// Joins the output and the synthesizer input to the endpoints listed under
// these names; false when either join fails.
bool joinTo(RtMidiBackend& backend, const std::string& source, const std::string& destination) {
    int in = -1, out = -1;
    for (int i = 0, n = backend.sourceCount(); i < n; ++i)
        if (backend.sourceName(i) == source) in = i;
    for (int i = 0, n = backend.destinationCount(); i < n; ++i)
        if (backend.destinationName(i) == destination) out = i;
    const bool output = backend.connectOutput(out);
    return backend.connectInput(InputPort::Synth, in) && output;
}

TEST(RtMidiBackend, WhereAlsaIsMissingTheClientOpensOnJackAndListsNoneOfItsOwnPorts) {
    std::string why;
    if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
    VirtualScheduler clock;
    RtMidiBackend backend(clock), another(clock);
    ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
    if (backend.apiName() != "jack")
        GTEST_SKIP() << "the MIDI system \"" << backend.apiName() << "\" answers first here";
    ASSERT_TRUE(another.openClient("Vexaloom"));  // a second editor: JACK renames its clients
    test::InstrumentProcess synth;
    test::InstrumentProcess::Options o;
    o.name = "Doviz Desktop " + std::to_string(::getpid());
    ASSERT_TRUE(synth.start(VX_INSTRUMENT_SIM, o)) << synth.error();

    auto find = [](std::vector<std::string> names, const std::string& name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    auto listing = [](RtMidiBackend& b, bool sources) {
        std::vector<std::string> names;
        int n = sources ? b.sourceCount() : b.destinationCount();
        for (int i = 0; i < n; ++i) names.push_back(sources ? b.sourceName(i) : b.destinationName(i));
        return names;
    };
    for (RtMidiBackend* b : {&backend, &another}) {
        auto destinations = listing(*b, false);
        auto sources = listing(*b, true);
        int out = find(destinations, synth.destination()), in = find(sources, synth.source());
        ASSERT_LT(out, static_cast<int>(destinations.size()));
        ASSERT_LT(in, static_cast<int>(sources.size()));
        EXPECT_TRUE(b->connectOutput(out));
        EXPECT_TRUE(b->connectInput(InputPort::Synth, in));
    }
    for (bool sources : {true, false})
        for (const std::string& name : listing(backend, sources)) EXPECT_NE(name.rfind("Vexaloom", 0), 0u) << name;
}

// Another client's ports that come and go are told, once for the client and
// its ports; our own joins, unlisted, tell nothing.
TEST(RtMidiBackend, OnJackEndpointsThatComeAndGoAreToldAndOurOwnPortsAreNot) {
    std::string why;
    if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
    test::RealTimeScheduler clock;
    RtMidiBackend backend(clock, {MidiSystem::Jack});
    ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
    test::InstrumentProcess synth;
    // Whether the instrument's source and destination are listed.
    auto listed = [&] {
        bool in = false, out = false;
        for (int i = 0, n = backend.sourceCount(); i < n; ++i) in = in || backend.sourceName(i) == synth.source();
        for (int i = 0, n = backend.destinationCount(); i < n; ++i)
            out = out || backend.destinationName(i) == synth.destination();
        return std::make_pair(in, out);
    };
    // What the lists showed at each notice.
    std::vector<std::pair<bool, bool>> told;
    backend.setSystemHandler([&](MidiBackend::SystemChange change) {
        EXPECT_EQ(change, MidiBackend::SystemChange::Endpoints);
        told.push_back(listed());
    });

    test::InstrumentProcess::Options o;
    o.name = "Doviz Desktop " + std::to_string(::getpid());
    ASSERT_TRUE(synth.start(VX_INSTRUMENT_SIM, o)) << synth.error();
    ASSERT_TRUE(clock.runUntil([&] { return !told.empty(); }, 2000));
    clock.runFor(300);
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{true, true}}));

    // Joining connects our own ports (registers the output's, where it cannot
    // stand); parting and joining again too.
    told.clear();
    for (int round = 0; round < 2; ++round) {
        int in = -1, out = -1;
        for (int i = 0, n = backend.sourceCount(); i < n; ++i)
            if (backend.sourceName(i) == synth.source()) in = i;
        for (int i = 0, n = backend.destinationCount(); i < n; ++i)
            if (backend.destinationName(i) == synth.destination()) out = i;
        EXPECT_TRUE(backend.connectOutput(out));
        EXPECT_TRUE(backend.connectInput(InputPort::Synth, in));
        backend.disconnectOutput();
    }
    clock.runFor(500);
    EXPECT_TRUE(told.empty());

    // A client that dies leaves port by port: a look between the two tells twice.
    synth.kill();
    ASSERT_TRUE(clock.runUntil([&] { return !told.empty(); }, 2000));
    clock.runFor(300);
    EXPECT_LE(told.size(), 2u);
    EXPECT_EQ(told.back(), std::make_pair(false, false));
}

// The instrument's client quits and starts again under its name before the
// back end looks: the lists are as they were, but the server dropped our
// connections with the old ports. That is told, once, and the joins read as
// not holding until they are made again; with nothing joined, it is told too.
TEST(RtMidiBackend, OnJackAJoinedEndpointThatGoesAndComesBackBetweenTwoLooksIsToldAndItsJoinsHoldNoMore) {
    std::string why;
    if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
    test::RealTimeScheduler clock;
    RtMidiBackend backend(clock, {MidiSystem::Jack});
    ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
    test::InstrumentProcess synth;
    test::InstrumentProcess::Options o;
    o.name = "Doviz Desktop " + std::to_string(::getpid()) + "-back";
    ASSERT_TRUE(synth.start(VX_INSTRUMENT_SIM, o)) << synth.error();
    int told = 0;
    backend.setSystemHandler([&](MidiBackend::SystemChange change) {
        EXPECT_EQ(change, MidiBackend::SystemChange::Endpoints);
        ++told;
    });
    auto join = [&] { return joinTo(backend, synth.source(), synth.destination()); };
    auto hold = [&] { return backend.outputHolds() && backend.inputHolds(InputPort::Synth); };
    ASSERT_TRUE(clock.runUntil([&] { return told > 0; }, 2000));
    ASSERT_TRUE(join());
    clock.runFor(300);
    EXPECT_TRUE(hold());
    EXPECT_FALSE(backend.inputHolds(InputPort::Keyboard));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        told = 0;
        synth.kill();
        for (int tries = 0; !synth.start(VX_INSTRUMENT_SIM, o) && tries < 50; ++tries)
            ASSERT_EQ(synth.error(), "the name is taken");  // the server has not let the old one go yet
        ASSERT_TRUE(clock.runUntil([&] { return told > 0; }, 2000));
        clock.runFor(300);
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(backend.outputHolds());
        EXPECT_FALSE(backend.inputHolds(InputPort::Synth));
        ASSERT_TRUE(join());
        EXPECT_TRUE(hold());  // at once, and once the server shows the connections
        clock.runFor(300);
        EXPECT_TRUE(hold());
    }
    // Parted ports hold nothing, and a look then tells nothing more.
    backend.disconnectOutput();
    backend.disconnectInput(InputPort::Synth);
    EXPECT_FALSE(backend.outputHolds());
    EXPECT_FALSE(backend.inputHolds(InputPort::Synth));
    told = 0;
    clock.runFor(300);
    EXPECT_EQ(told, 0);

    // With nothing joined (a join tried while the old client left failed),
    // its return between two looks is told all the same, so the join is tried again.
    synth.kill();
    for (int tries = 0; !synth.start(VX_INSTRUMENT_SIM, o) && tries < 50; ++tries)
        ASSERT_EQ(synth.error(), "the name is taken");
    EXPECT_TRUE(clock.runUntil([&] { return told > 0; }, 2000));
    EXPECT_TRUE(join());
}

// Another client (a patchbay) undoes the output's or the input's join. That
// is told once; the join holds no more and reads undone while the same
// instrument stays, the other join untouched. Once the instrument has gone
// and come back under its name, that is told too, and the join reads as
// gone, not undone: it may be joined again.
TEST(RtMidiBackend, OnJackAJoinAnotherClientUndoesIsToldAndReadsUndoneUntilItsEndpointGoes) {
    std::string why;
    if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
    jack_status_t status{};
    jack_client_t* patchbay = jack_client_open(("vx patchbay " + std::to_string(::getpid())).c_str(), JackNoStartServer,
                                               &status);
    ASSERT_NE(patchbay, nullptr);
    for (const bool output : {true, false}) {
        SCOPED_TRACE(output ? "the output's join" : "the input's join");
        test::RealTimeScheduler clock;
        RtMidiBackend backend(clock, {MidiSystem::Jack});
        ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
        test::InstrumentProcess synth;
        test::InstrumentProcess::Options o;
        o.name = "Doviz Desktop " + std::to_string(::getpid()) + "-undone";
        ASSERT_TRUE(synth.start(VX_INSTRUMENT_SIM, o)) << synth.error();
        int told = 0;
        backend.setSystemHandler([&](MidiBackend::SystemChange) { ++told; });
        ASSERT_TRUE(clock.runUntil([&] { return joinTo(backend, synth.source(), synth.destination()); }, 2000));
        clock.runFor(300);
        told = 0;
        auto holds = [&] { return output ? backend.outputHolds() : backend.inputHolds(InputPort::Synth); };
        auto undone = [&] { return output ? backend.outputUndone() : backend.inputUndone(InputPort::Synth); };
        auto otherHolds = [&] { return output ? backend.inputHolds(InputPort::Synth) : backend.outputHolds(); };

        const std::string theirs = output ? synth.destination() : synth.source();
        const char** peers = jack_port_get_all_connections(patchbay, jack_port_by_name(patchbay, theirs.c_str()));
        ASSERT_NE(peers, nullptr);
        const std::string ours = peers[0];
        jack_free(peers);
        ASSERT_EQ(output ? jack_disconnect(patchbay, ours.c_str(), theirs.c_str())
                         : jack_disconnect(patchbay, theirs.c_str(), ours.c_str()),
                  0);
        ASSERT_TRUE(clock.runUntil([&] { return told > 0; }, 1000));
        clock.runFor(1500);  // a slow look or two
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(holds());
        EXPECT_TRUE(undone());
        EXPECT_TRUE(otherHolds());
        EXPECT_FALSE(output ? backend.inputUndone(InputPort::Synth) : backend.outputUndone());

        told = 0;
        synth.kill();
        for (int tries = 0; !synth.start(VX_INSTRUMENT_SIM, o) && tries < 50; ++tries)
            ASSERT_EQ(synth.error(), "the name is taken");
        ASSERT_TRUE(clock.runUntil([&] { return told > 0; }, 2000));
        EXPECT_FALSE(holds());
        EXPECT_FALSE(undone());
        ASSERT_TRUE(joinTo(backend, synth.source(), synth.destination()));
        EXPECT_TRUE(holds());
        EXPECT_FALSE(undone());
    }
    jack_client_close(patchbay);
}

// The back end under a name of its own beside the simulated instrument, and
// another client (a patchbay, a connection manager) that joins and undoes
// our ports' connections, named `out` and `in`.
class RtMidiBackendJoins : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
        ASSERT_TRUE(backend.openClient(name)) << backend.lastError();
        test::InstrumentProcess::Options o;
        o.name = "Doviz Desktop " + std::to_string(::getpid()) + "-joins";
        o.logPath = (folder / "synth.log").string();
        ASSERT_TRUE(synth.start(VX_INSTRUMENT_SIM, o)) << synth.error();
        backend.setSystemHandler([this](MidiBackend::SystemChange) { ++told; });
        ASSERT_TRUE(clock.runUntil([this] { return told > 0; }, 2000));
        clock.runFor(300);
        jack_status_t status{};
        patchbay = jack_client_open(("vx patchbay " + std::to_string(::getpid())).c_str(), JackNoStartServer, &status);
        ASSERT_NE(patchbay, nullptr);
        told = 0;
    }
    void TearDown() override {
        if (patchbay) jack_client_close(patchbay);
    }
    std::vector<Bytes> arrived() const {
        std::vector<Bytes> got;
        for (auto& a : synth.arrivals()) got.push_back(a.bytes);
        return got;
    }

    const std::string name = "Vexaloom joins " + std::to_string(::getpid());
    const std::string out = name + ":outport", in = inputClientName(name) + ":inport";
    test::RealTimeScheduler clock;
    RtMidiBackend backend{clock, {MidiSystem::Jack}};
    test::TempFolder folder;
    test::InstrumentProcess synth;
    int told = 0;
    jack_client_t* patchbay = nullptr;
};

// The other client joins our output and our input to the instrument while
// nothing is joined. That is told within a second; until the ports are read
// nothing goes out and nothing is heard, then the joins are the ports' own.
// A join of our output to our own input counts for nothing. Undone, that is
// told, and once read nothing goes out.
TEST_F(RtMidiBackendJoins, OnJackJoinsAnotherClientMakesAreToldAndCountOnceReadOurOwnPortsLeftOut) {
    std::vector<Bytes> heard;
    backend.setInputHandler(
        [&](InputPort, const std::vector<Bytes>& p) { heard.insert(heard.end(), p.begin(), p.end()); });
    const Bytes one{0xB0, 38, 1}, two{0xB0, 38, 2}, three{0xB0, 38, 3}, answer{0xB0, 38, 9};

    ASSERT_EQ(jack_connect(patchbay, out.c_str(), synth.destination().c_str()), 0);
    ASSERT_EQ(jack_connect(patchbay, synth.source().c_str(), in.c_str()), 0);
    EXPECT_TRUE(clock.runUntil([&] { return told > 0; }, 1000)) << "not told within a second";
    clock.runFor(300);
    backend.send(one);
    ASSERT_TRUE(synth.command("send " + test::toHex(answer)));
    clock.runFor(300);
    EXPECT_TRUE(arrived().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(backend.outputJoins(), std::vector<std::string>{synth.destination()});
    EXPECT_EQ(backend.inputJoins(InputPort::Synth), std::vector<std::string>{synth.source()});
    EXPECT_TRUE(backend.inputJoins(InputPort::Keyboard).empty());
    backend.send(two);
    ASSERT_TRUE(synth.command("send " + test::toHex(answer)));
    EXPECT_TRUE(clock.runUntil([&] { return arrived() == std::vector<Bytes>{two} && heard.size() == 1; }, 2000));
    EXPECT_EQ(heard, std::vector<Bytes>{answer});

    ASSERT_EQ(jack_connect(patchbay, out.c_str(), in.c_str()), 0);
    clock.runFor(500);
    EXPECT_EQ(backend.outputJoins(), std::vector<std::string>{synth.destination()});

    told = 0;
    ASSERT_EQ(jack_disconnect(patchbay, out.c_str(), synth.destination().c_str()), 0);
    EXPECT_TRUE(clock.runUntil([&] { return told > 0; }, 1000));
    EXPECT_TRUE(backend.outputJoins().empty());
    backend.send(three);
    clock.runFor(300);
    EXPECT_EQ(arrived(), std::vector<Bytes>{two});
    EXPECT_FALSE(backend.outputUndone()) << "never joined by us";
}

// The other client undoes our joins the moment they are made, before the
// server has shown them: that is told within a second and they read undone,
// though the server never showed them made.
TEST_F(RtMidiBackendJoins, OnJackJoinsAnotherClientUndoesBeforeTheServerShowedThemAreToldWithinASecond) {
    ASSERT_TRUE(joinTo(backend, synth.source(), synth.destination()));
    ASSERT_EQ(jack_disconnect(patchbay, out.c_str(), synth.destination().c_str()), 0);
    ASSERT_EQ(jack_disconnect(patchbay, synth.source().c_str(), in.c_str()), 0);
    EXPECT_TRUE(clock.runUntil([&] { return told > 0; }, 1000)) << "not told within a second";
    EXPECT_TRUE(backend.outputJoins().empty());
    EXPECT_TRUE(backend.inputJoins(InputPort::Synth).empty());
    EXPECT_TRUE(backend.outputUndone());
    EXPECT_TRUE(backend.inputUndone(InputPort::Synth));
}

// Another copy of the editor takes the output's name just as the back end
// opens it, so JACK gives ours another. The back end reads, joins and parts
// its own port alone: the other copy's join to the instrument reads as none
// and carries nothing of ours; a join of ours leaves the other's in place, and
// so does parting ours; the other copy quitting leaves our join holding.
TEST_F(RtMidiBackendJoins, OnJackAnotherCopyThatTookTheNameAsTheOutputOpenedIsNeverTakenForIt) {
    test::JackOtherCopy other;
    backend.closeClient();
    backend.beforeOutputOpens = [&](const std::string& client) { ASSERT_TRUE(other.open(client)); };
    ASSERT_TRUE(backend.openClient(name)) << backend.lastError();
    backend.beforeOutputOpens = nullptr;
    ASSERT_EQ(other.port(), out) << "the other copy did not get the name first";
    told = 0;
    auto joined = [this](const std::string& port) {
        const jack_port_t* p = jack_port_by_name(patchbay, port.c_str());
        return p && jack_port_connected_to(p, synth.destination().c_str());
    };
    auto joinOurs = [this] {
        for (int i = 0, n = backend.destinationCount(); i < n; ++i)
            if (backend.destinationName(i) == synth.destination()) return backend.connectOutput(i);
        return false;
    };
    const Bytes one{0xB0, 38, 1}, two{0xB0, 38, 2}, three{0xB0, 38, 3};

    ASSERT_EQ(jack_connect(patchbay, other.port().c_str(), synth.destination().c_str()), 0);
    EXPECT_FALSE(clock.runUntil([&] { return told > 0; }, 1500)) << "the other copy's join was told as ours";
    EXPECT_TRUE(backend.outputJoins().empty());
    EXPECT_FALSE(backend.outputHolds());
    backend.send(one);

    ASSERT_TRUE(joinOurs());
    clock.runFor(300);
    EXPECT_TRUE(backend.outputHolds());
    EXPECT_EQ(backend.outputJoins(), std::vector<std::string>{synth.destination()});
    backend.send(two);
    EXPECT_TRUE(clock.runUntil([&] { return !arrived().empty(); }, 2000));
    backend.disconnectOutput();
    clock.runFor(300);
    EXPECT_TRUE(joined(other.port())) << "parting ours parted the other copy's join";
    EXPECT_TRUE(backend.outputJoins().empty());

    ASSERT_TRUE(joinOurs());
    clock.runFor(300);
    other.quit();
    clock.runFor(1200);
    EXPECT_TRUE(backend.outputHolds()) << "our join went with the other copy";
    backend.send(three);
    EXPECT_TRUE(clock.runUntil([&] { return arrived().size() == 2; }, 2000));
    clock.runFor(300);
    EXPECT_EQ(arrived(), (std::vector<Bytes>{two, three}));
}

// The instrument's client stands a while with its ports registered but not
// yet active: they are listed, and the server refuses to connect them. Both
// joins say so, and the client's
// activation is told, after which they join.
TEST(RtMidiBackend, OnJackJoinsRefusedBeforeTheInstrumentIsActiveAreToldAgainOnceItIs) {
    std::string why;
    if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
    test::RealTimeScheduler clock;
    RtMidiBackend backend(clock, {MidiSystem::Jack});
    ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
    int told = 0;
    backend.setSystemHandler([&](MidiBackend::SystemChange) { ++told; });
    test::InstrumentProcess synth;
    test::InstrumentProcess::Options o;
    o.name = "Doviz Desktop " + std::to_string(::getpid()) + "-late";
    o.activateAfterMs = 1500;
    const std::string source = o.name + ":MIDI Out", destination = o.name + ":MIDI In";
    std::atomic<bool> ready{false};
    bool started = false;
    std::thread starting([&] {
        started = synth.start(VX_INSTRUMENT_SIM, o);
        ready = true;
    });
    auto listed = [&] {
        bool in = false;
        for (int i = 0, n = backend.sourceCount(); i < n; ++i) in = in || backend.sourceName(i) == source;
        return in;
    };
    const bool early = clock.runUntil([&] { return listed(); }, 3000) && !ready;
    if (early) {
        EXPECT_FALSE(joinTo(backend, source, destination));
        EXPECT_FALSE(backend.outputHolds());
        told = 0;
    }
    clock.runUntil([&] { return ready.load(); }, 5000);
    starting.join();
    ASSERT_TRUE(started) << synth.error();
    ASSERT_TRUE(early) << "the ports were listed only once the client was active";
    ASSERT_TRUE(clock.runUntil([&] { return told > 0; }, 2000));
    EXPECT_TRUE(joinTo(backend, source, destination));
    clock.runFor(300);
    EXPECT_TRUE(backend.outputHolds());
    EXPECT_TRUE(backend.inputHolds(InputPort::Synth));
}

// The output's port stands while its joins come and go: joined elsewhere, a
// message reaches the new endpoint alone, and parted, none. What was handed
// over before the join moved reaches the endpoint joined then, however soon
// after it moves: not the next one, not even the same instrument back under
// its name.
TEST(RtMidiBackend, OnJackTheOutputJoinedElsewhereSendsToTheNewEndpointAloneAndPartedToNone) {
    std::string why;
    if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
    test::RealTimeScheduler clock;
    RtMidiBackend backend(clock, {MidiSystem::Jack});
    ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
    test::TempFolder folder;
    test::InstrumentProcess first, second;
    std::vector<test::InstrumentProcess::Options> options(2);
    for (auto* synth : {&first, &second}) {
        auto& o = options[synth == &first ? 0 : 1];
        const std::string which = synth == &first ? "first" : "second";
        o.name = "Doviz Desktop " + std::to_string(::getpid()) + "-" + which;
        o.logPath = (folder / (which + ".log")).string();
        ASSERT_TRUE(synth->start(VX_INSTRUMENT_SIM, o)) << synth->error();
    }
    auto heard = [](const test::InstrumentProcess& synth) {
        std::vector<Bytes> got;
        for (auto& a : synth.arrivals()) got.push_back(a.bytes);
        return got;
    };
    const Bytes one{0xB0, 38, 1}, two{0xB0, 38, 2}, three{0xB0, 38, 3}, four{0xB0, 38, 4};
    ASSERT_TRUE(joinTo(backend, first.source(), first.destination()));
    backend.send(one);
    ASSERT_TRUE(joinTo(backend, second.source(), second.destination()));
    backend.send(two);
    backend.disconnectOutput();
    backend.send(three);
    EXPECT_TRUE(clock.runUntil([&] { return heard(first).size() == 1 && heard(second).size() == 1; }, 2000));
    clock.runFor(500);
    EXPECT_EQ(heard(first), std::vector<Bytes>{one});
    EXPECT_EQ(heard(second), std::vector<Bytes>{two});
    EXPECT_FALSE(backend.outputHolds());

    // The second dies and is back under its name before the back end looks;
    // a record handed over meanwhile went nowhere and stays so.
    ASSERT_TRUE(joinTo(backend, second.source(), second.destination()));
    clock.runFor(300);
    second.kill();
    for (int tries = 0; !second.start(VX_INSTRUMENT_SIM, options[1]) && tries < 50; ++tries)
        ASSERT_EQ(second.error(), "the name is taken");
    backend.send(four);
    ASSERT_TRUE(joinTo(backend, second.source(), second.destination()));
    backend.send(one);
    EXPECT_TRUE(clock.runUntil([&] { return !heard(second).empty(); }, 2000));
    clock.runFor(500);
    EXPECT_EQ(heard(second), std::vector<Bytes>{one});
}

}  // namespace
}  // namespace vx
