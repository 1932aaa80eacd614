#pragma once
// A simulated instrument on the loopback MIDI system: it keeps program and
// combo banks, both edit buffers and the global values, answers requests with
// the instrument's dumps after a short delay on the scheduler's clock, stores
// the dumps it is sent and takes mode messages. It can be silenced, and it can
// send an identity reply or any message on demand.
#include <array>
#include <string>
#include <vector>

#include "app/scheduler.h"
#include "midi/loopback_backend.h"

namespace vx::test {

class SimulatedInstrument {
public:
    static constexpr int kProgramMode = 0x30;
    static constexpr int kComboMode = 0x31;

    SimulatedInstrument(LoopbackBackend& midi, Scheduler& clock, const std::string& name = "Doviz Desktop");
    ~SimulatedInstrument();
    SimulatedInstrument(const SimulatedInstrument&) = delete;
    SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

    // Joins the editor's synthesizer input and its output to the instrument.
    void connectEditor();

    // Its memory. Program blocks are 400 bytes of which the instrument keeps
    // bytes 0-383 (and bit 7 of 384); combo blocks 1024 bytes.
    std::array<std::array<Bytes, 128>, 4> programs;
    std::array<Bytes, 128> combos;
    Bytes programEdit;
    Bytes comboEdit;
    std::array<int, 25> globals{};
    int mode = kProgramMode;

    bool silent = false;    // hears everything, answers nothing
    int replyDelayMs = 20;  // between the end of a request and the answer

    // Whole messages that reached it, in order.
    const std::vector<Bytes>& received() const { return received_; }
    void clearReceived() { received_.clear(); }

    // Channel messages that reached it, each as it came, and the parameter
    // changes their controllers 99, 98, 6 and 38 made.
    struct Nrpn {
        int channel, number, value;
        bool operator==(const Nrpn&) const = default;
    };
    const std::vector<Bytes>& channelMessages() const { return channelMessages_; }
    const std::vector<Nrpn>& nrpnChanges() const { return nrpn_; }

    // Sends one message to the editor now, as one packet.
    void send(const Bytes& message);
    // F0 7E channel 06 02 manufacturer family(2) member(2) version(4) F7.
    void sendIdentityReply(std::uint8_t family, std::uint8_t v10, std::uint8_t v11, std::uint8_t v12 = 0,
                           std::uint8_t v13 = 0, std::uint8_t manufacturer = 0x01);
    // Program Mode or Combo Mode, as the instrument sends on a front-panel switch.
    void sendMode(int modeCommand);

    // The messages it answers with, built from its memory.
    Bytes programDump(int bank, int number) const;
    Bytes programEditDump() const;
    Bytes comboDump(int number) const;
    Bytes comboEditDump() const;
    Bytes globalDump() const;

    int source() const { return ports_.source; }
    int destination() const { return ports_.destination; }

private:
    void onPacket(const Bytes& packet);
    void onMessage(const Bytes& m);
    void reply(Bytes message);

    LoopbackBackend& midi_;
    Scheduler& clock_;
    LoopbackBackend::Attachment ports_;
    void onChannelMessage(const Bytes& packet);

    Bytes collecting_;
    std::vector<Bytes> channelMessages_;
    std::vector<Nrpn> nrpn_;
    std::array<int, 3> nrpnRegisters_{};  // 99, 98, 6
    bool inMessage_ = false;
    std::vector<Bytes> received_;
    std::vector<TimerId> pending_;
};

}  // namespace vx::test
