#pragma once
// The simulated instrument's memory and protocol, apart from any MIDI system:
// it keeps the program and combo banks, both edit buffers and the global
// values, answers requests with the instrument's dumps, stores the dumps it is
// sent, takes mode messages and applies NRPN parameter changes (sequencer
// steps and name characters included) to its edit buffers and global values.
// Used on the loopback system (SimulatedInstrument) and as a process of its
// own on JACK (tests/tools/instrument_sim.cpp).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx::test {

class InstrumentCore {
public:
    static constexpr int kProgramMode = 0x30;
    static constexpr int kComboMode = 0x31;

    InstrumentCore();

    // Its memory. Program blocks are 400 bytes of which the instrument keeps
    // bytes 0-383 (and bit 7 of 384); combo blocks 1024 bytes.
    std::array<std::array<Bytes, 128>, 4> programs;
    std::array<Bytes, 128> combos;
    Bytes programEdit;
    Bytes comboEdit;
    std::array<int, 25> globals{};
    int mode = kProgramMode;

    bool silent = false;  // hears everything, answers nothing

    // Faults, by the number of the request (1 for the first message it
    // answers, counted whether or not the answer goes out).
    struct Faults {
        std::set<int> drop;                   // these requests get no answer
        std::map<int, std::size_t> cutAfter;  // the answer ends after so many bytes, no F7
        std::map<int, int> delayMs;           // the answer comes so much later
        int silentFrom = 0;                   // from this request on nothing is answered (0: never)
    };
    Faults faults;
    int requests() const { return requests_; }
    // The extra delay of the answers the last receive() returned.
    int lastDelayMs() const { return lastDelayMs_; }

    // Takes one packet as it arrives (SysEx may come in pieces) and returns
    // the messages it answers with, in order.
    std::vector<Bytes> receive(const Bytes& packet);

    // Whole SysEx messages that reached it, in order.
    const std::vector<Bytes>& received() const { return received_; }
    void clearReceived() { received_.clear(); }

    // Channel messages that reached it, each as it came, and the parameter
    // changes their controllers 99, 98, 6 and 38 made (also applied to the
    // edit buffers, under the editor's numbers, and to the global values).
    struct Nrpn {
        int channel, number, value;
        bool operator==(const Nrpn&) const = default;
    };
    const std::vector<Bytes>& channelMessages() const { return channelMessages_; }
    const std::vector<Nrpn>& nrpnChanges() const { return nrpn_; }

    // The messages it answers with, built from its memory.
    Bytes programDump(int bank, int number) const;
    Bytes programEditDump() const;
    Bytes comboDump(int number) const;
    Bytes comboEditDump() const;
    Bytes globalDump() const;
    // F0 7E channel 06 02 manufacturer family(2) member(2) version(4) F7.
    static Bytes identityReply(std::uint8_t family, std::uint8_t v10, std::uint8_t v11, std::uint8_t v12 = 0,
                               std::uint8_t v13 = 0, std::uint8_t manufacturer = 0x01);
    // Program Mode or Combo Mode, as the instrument sends on a front-panel switch.
    static Bytes modeMessage(int modeCommand);
    // A knob turned on the instrument: controllers 99, 98, 6 and 38.
    static std::vector<Bytes> nrpn(int channel, int number, int value);

    // A program block as the instrument keeps it.
    static Bytes asKept(Bytes block);

private:
    void onMessage(const Bytes& m, std::vector<Bytes>& replies);
    void onChannelMessage(const Bytes& m);
    void applyNrpn(int number, int value);

    void applyFaults(std::vector<Bytes>& replies, std::size_t first);

    int requests_ = 0;
    int lastDelayMs_ = 0;
    Bytes collecting_;
    bool inMessage_ = false;
    std::vector<Bytes> received_;
    std::vector<Bytes> channelMessages_;
    std::vector<Nrpn> nrpn_;
    std::array<int, 3> nrpnRegisters_{};  // 99, 98, 6
};

// Bytes as the instrument program's commands and log write them: "F0 01 26".
std::string toHex(const Bytes& bytes);
// Nothing when a word is not a byte in hex.
std::optional<Bytes> fromHex(const std::string& text);

}  // namespace vx::test
