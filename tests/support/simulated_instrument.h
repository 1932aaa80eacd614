#pragma once
// The simulated instrument on the loopback MIDI system: the instrument's
// memory and protocol (InstrumentCore) joined to a loopback endpoint. It
// answers requests after a short delay on the scheduler's clock, can be
// silenced, and can send an identity reply or any message on demand.
#include <string>
#include <vector>

#include "base/scheduler.h"
#include "midi/loopback_backend.h"
#include "support/instrument_core.h"

namespace vx::test {

class SimulatedInstrument : public InstrumentCore {
public:
    SimulatedInstrument(LoopbackBackend& midi, Scheduler& clock, const std::string& name = "Doviz Desktop");
    ~SimulatedInstrument();
    SimulatedInstrument(const SimulatedInstrument&) = delete;
    SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

    // Joins the editor's synthesizer input and its output to the instrument.
    void connectEditor();

    int replyDelayMs = 20;  // between the end of a request and the answer

    // Sends one message to the editor now, as one packet.
    void send(const Bytes& message);
    void sendIdentityReply(std::uint8_t family, std::uint8_t v10, std::uint8_t v11, std::uint8_t v12 = 0,
                           std::uint8_t v13 = 0, std::uint8_t manufacturer = 0x01);
    void sendMode(int modeCommand);

    int source() const { return ports_.source; }
    int destination() const { return ports_.destination; }

private:
    LoopbackBackend& midi_;
    Scheduler& clock_;
    std::string name_;
    LoopbackBackend::Attachment ports_;
    std::vector<TimerId> pending_;
};

}  // namespace vx::test
