#pragma once
// Services on virtual time plus clean module state, for the MIDI setup
// window, the lamps and the key-release scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "midi/loopback_backend.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "performance/key_play_module.h"
#include "support/services_fixture.h"

namespace vx::test {

// Keys held, as a test says.
class FakeKeys : public Key_Play_Module::KeyStateSource {
public:
    bool isDown(int code) const override { return down.count(code) != 0; }
    std::map<int, bool> down;
    void press(int code) { down[code] = true; }
    void release(int code) { down.erase(code); }
};

class SetupWindowFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resetModules();
        Declarations::InitFlags();
        Key_Play_Module::keyState = &keys;
    }
    void TearDown() override {
        resetModules();
        ServicesFixture::TearDown();
    }
    static void resetModules() {
        MIDI_Module::reset();
        MIDI_OSX_Module::reset();
        Declarations::reset();
        Program_Module::reset();
        Key_Piano_Module::reset();
        Key_Play_Module::reset();
    }

    // Sources and destinations listed as the back end would list them.
    void listEndpoints(std::initializer_list<const char*> sources, std::initializer_list<const char*> destinations) {
        for (const char* s : sources) midi.addSource(s);
        for (const char* d : destinations) midi.addDestination(d);
        MIDI_OSX_Module::GetDeviceNamesOSX();
    }

    std::vector<LoopbackBackend::LogEntry> logOf(LoopbackBackend::Op op) const {
        std::vector<LoopbackBackend::LogEntry> out;
        for (const auto& e : midi.log())
            if (e.op == op) out.push_back(e);
        return out;
    }

    FakeKeys keys;
};

}  // namespace vx::test
