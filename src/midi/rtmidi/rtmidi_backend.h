#pragma once
// The real MIDI system through RtMidi (ALSA on Linux, and JACK where ALSA's
// sequencer is missing and a JACK server runs; CoreMIDI on macOS, WinMM on
// Windows). RtMidi calls its input callback on a thread of its own: every
// packet is handed to the main thread through the scheduler's post before
// anything else sees it, cut into one MIDI message per packet. Endpoints are
// listed under normalised names, the application's own ports left out; SysEx
// pieces leave as one whole message.
#include <memory>
#include <mutex>

#include "app/scheduler.h"
#include "midi/midi_backend.h"
#include "sysex/message_splitter.h"
#include "midi/rtmidi/port_names.h"
#include "midi/rtmidi/sysex_assembler.h"

class RtMidiIn;
class RtMidiOut;

namespace vx {

// The MIDI systems a client may be opened on; Native is the platform's own.
enum class MidiSystem { Alsa, Jack, Native };
// In the order they are tried: on Linux ALSA's sequencer, then JACK.
std::vector<MidiSystem> defaultMidiSystems();

class RtMidiBackend : public MidiBackend {
public:
    // `systems`: the systems tried when the client opens, first one that
    // answers wins. JACK is tried only when a JACK server runs.
    explicit RtMidiBackend(Scheduler& mainThread, std::vector<MidiSystem> systems = defaultMidiSystems());
    ~RtMidiBackend() override;

    // False (never an exception) when no MIDI system answers.
    bool openClient(const std::string& name) override;
    void closeClient() override;
    // A count lists the endpoints afresh; names and joins use that listing.
    int sourceCount() override;
    std::string sourceName(int index) override;
    int destinationCount() override;
    std::string destinationName(int index) override;
    // Before opening, the endpoint at the listed index must still carry the
    // name it had when listed; otherwise the join fails.
    bool connectInput(InputPort port, int source) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(int destination) override;
    void disconnectOutput() override;
    // Raises std::runtime_error when the system fails to send.
    void send(const Bytes& packet) override;
    void setInputHandler(PacketHandler handler) override;

    // The reason the client was refused, for the message the editor shows.
    const std::string& lastError() const { return lastError_; }
    // The MIDI system in use, "alsa" or "jack"...; empty while no client is open.
    std::string apiName() const;

private:
    struct InputCtx;
    struct Listed {
        unsigned port;    // RtMidi's port number
        std::string raw;  // RtMidi's name
        std::string name; // the listed name
    };
    void deliver(InputPort port, std::vector<Bytes> packets);
    std::vector<Listed> list(bool sources);
    static const Listed* at(const std::vector<Listed>& listing, int index);
    PortNameStyle nameStyle() const;

    bool openOn(MidiSystem system, const std::string& name);

    Scheduler& main_;
    std::vector<MidiSystem> systems_;
    std::string clientName_;
    std::unique_ptr<RtMidiOut> out_;
    std::unique_ptr<RtMidiIn> in_[2];
    std::unique_ptr<InputCtx> ctx_[2];
    std::vector<Listed> sources_;
    std::vector<Listed> destinations_;
    SysexAssembler assembler_;
    std::shared_ptr<PacketHandler> handler_;
    std::shared_ptr<bool> alive_;
    std::string lastError_;
};

}  // namespace vx
