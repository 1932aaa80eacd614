/*
 * Gives the codec tests a ServicesFixture with the codec modules reset, a "synth" destination on
 * the loopback back end connected as output, and toolbar lamp hooks that record what they show.
 * SetUp resets the modules and then re-initializes the declaration flags. TearDown resets them
 * again before the base tear-down, so each test starts and ends on the same module state. Each
 * paint of the on-line lamp is stored with the virtual clock's time and the lamp text, so a test
 * can compare the whole sequence of what the lamp showed.
 */
#pragma once
// Services on virtual time, a synthesizer output on the loopback back end,
// clean module state, and fake toolbar lamps that record what they show.
#include <string>
#include <vector>

#include "base/quit_request.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "midi/dump_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/on_line_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "support/services_fixture.h"
#include "transfer/bank_queue.h"

namespace vx::test {

class CodecTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resetModules();
        Declarations::InitFlags();
        synth = midi.addDestination("synth");
        // ASSERT in SetUp stops the test when the output cannot be connected, so no test runs
        // without the synth.
        ASSERT_TRUE(midi.connectOutput(synth));
        MIDI_Module::hooks.Trigger_OUT = [this] { ++midiOutLamp; };
        EditX::hooks.STAT_OnLine_Status = [this] { lampPaints.push_back({clock.nowMs(), on_line_module::LampText()}); };
    }
    void TearDown() override {
        resetModules();
        ServicesFixture::TearDown();
    }
    // Static and called from both SetUp and TearDown, so state a test leaves in any of these
    // modules is cleared before the next one.
    static void resetModules() {
        Declarations::reset();
        Declaration_Module::reset();
        MIDI_Module::reset();
        Program_Module::reset();
        EditX::reset();
        on_line_module::reset();
        VUV_Format::reset();
        Program_Module::resetDumpIntake();
        PGlobals_Module::reset();
        Module_Conf::reset();
        MIDI_IO::reset();
        App::reset();
    }

    // One lamp repaint: the virtual time it happened and the text the lamp showed.
    struct Paint {
        std::int64_t atMs;
        std::string text;
        bool operator==(const Paint&) const = default;
    };
    // -1 until SetUp adds the destination.
    int synth = -1;
    int midiOutLamp = 0;
    std::vector<Paint> lampPaints;
};

}  // namespace vx::test
