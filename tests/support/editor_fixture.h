#pragma once
// The editor joined to a simulated instrument on the loopback MIDI system, on
// virtual time: edit buffers holding known blocks, recording views, and an
// event list that interleaves list refreshes and selections with the bytes
// that reached the wire, so a test sees what happened before what.
#include <memory>
#include <string>
#include <vector>

#include "base/services.h"
#include "editor/editx.h"
#include "librarian/module_list.h"
#include "midi/dump_intake.h"
#include "midi/midi_module.h"
#include "midi/on_line_module.h"
#include "midi/status_lines.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "performance/key_piano_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_views.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"
#include "sysex/map_module.h"
#include "transfer/list_module.h"

namespace vx::test {

class EditorTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resetAll();
        Declarations::InitFlags();
        Program_Module::Doviz_Mode = Program_Module::kProgramMode;
        for (int i = 0; i < 4; ++i) {
            Declaration_Module::T4_PRGE[static_cast<std::size_t>(i)].SetData(
                counting(400, static_cast<std::uint8_t>(i)));
        }
        Declaration_Module::T4_CMBE.SetData(counting(1024, 9));
        views = std::make_unique<RecordingViews>();
        instrument = std::make_unique<SimulatedInstrument>(midi, clock);
        instrument->connectEditor();
        token_ = notifier.subscribe([this](const Notice& n) {
            if (n.topic.rfind("list.", 0) == 0)
                events.push_back(n.topic + "(" + std::to_string(n.index) + "," + std::to_string(n.value) + ") after " +
                                 std::to_string(wire().size()) + " bytes");
        });
    }
    void TearDown() override {
        notifier.unsubscribe(token_);
        midi.setInputHandler({});
        instrument.reset();
        views.reset();
        resetAll();
        ServicesFixture::TearDown();
    }
    static void resetAll() { resetIntakeState(); }

    std::unique_ptr<RecordingViews> views;
    std::unique_ptr<SimulatedInstrument> instrument;
    // "list.DisplayPRG(2,0) after 0 bytes": each list notice with the wire's length then.
    std::vector<std::string> events;

private:
    Notifier::Token token_ = 0;
};

// What the instrument keeps of a 400-byte program block: bytes 0-383 and bit 7 of 384.
inline Bytes keptByInstrument(Bytes block) {
    block[384] &= 0x80;
    std::fill(block.begin() + 385, block.end(), 0);
    return block;
}

}  // namespace vx::test
