/*
 * Joins the instrument's protocol to a loopback endpoint. Each packet arriving there goes to
 * receive(), and each reply is sent later as a scheduler timer. The destructor cancels those
 * timers so none fires into a destroyed instrument. connectEditor points the editor's synthesizer
 * input and output at the endpoint, and send injects a message on its source.
 */
#include "support/simulated_instrument.h"

#include "midi/midi_osx_module.h"

namespace vx::test {

SimulatedInstrument::SimulatedInstrument(LoopbackBackend& midi, Scheduler& clock, const std::string& name)
    : midi_(midi), clock_(clock), name_(name) {
    ports_ = midi_.attach(name, [this](const Bytes& packet) {
        auto replies = receive(packet);
        // The delay is taken once per packet, so all replies to one request arrive together; with
        // replyDelayMs 20 and lastDelayMs() 5, each comes after 25 ms.
        const int delay = replyDelayMs + lastDelayMs();
        for (Bytes& reply : replies)
            pending_.push_back(clock_.singleShot(delay, [this, reply = std::move(reply)] { send(reply); }));
    });
}

SimulatedInstrument::~SimulatedInstrument() {
    for (TimerId id : pending_) clock_.cancel(id);
}

void SimulatedInstrument::connectEditor() {
    midi_.connectInput(InputPort::Synth, ports_.source);
    midi_.connectOutput(ports_.destination);
    // As a join through the setup window leaves it: the output is chosen and joined.
    MIDI_OSX_Module::currentDest = MIDI_OSX_Module::Endpoint{ports_.destination, name_};
    MIDI_OSX_Module::joinedDest = true;
}

void SimulatedInstrument::send(const Bytes& message) { midi_.inject(ports_.source, message); }

void SimulatedInstrument::sendIdentityReply(std::uint8_t family, std::uint8_t v10, std::uint8_t v11, std::uint8_t v12,
                                            std::uint8_t v13, std::uint8_t manufacturer) {
    send(identityReply(family, v10, v11, v12, v13, manufacturer));
}

void SimulatedInstrument::sendMode(int modeCommand) { send(modeMessage(modeCommand)); }

}  // namespace vx::test
