// The RtMidi back end on a real JACK server: where ALSA's sequencer is
// missing the client opens on JACK, lists the other clients' ports and none of
// its own. `make test` starts the server; without one the test skips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "base/virtual_scheduler.h"
#include "midi/rtmidi/jack_server.h"
#include "midi/rtmidi/rtmidi_backend.h"
#include "support/instrument_process.h"
#include "support/jack_skip.h"

namespace vx {
namespace {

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

}  // namespace
}  // namespace vx
