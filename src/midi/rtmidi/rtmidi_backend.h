#pragma once
// The real MIDI system through RtMidi. RtMidi calls its input callback on a
// thread of its own: every packet is handed to the main thread through the
// scheduler's post before anything else sees it.
#include <memory>

#include "app/scheduler.h"
#include "midi/midi_backend.h"

class RtMidiIn;
class RtMidiOut;

namespace vx {

class RtMidiBackend : public MidiBackend {
public:
    explicit RtMidiBackend(Scheduler& mainThread);
    ~RtMidiBackend() override;

    bool openClient(const std::string& name) override;
    void closeClient() override;
    int sourceCount() override;
    std::string sourceName(int index) override;
    int destinationCount() override;
    std::string destinationName(int index) override;
    bool connectInput(InputPort port, int source) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(int destination) override;
    void disconnectOutput() override;
    void send(const Bytes& packet) override;
    void setInputHandler(PacketHandler handler) override;

    // The reason the client was refused, for the message the editor shows.
    const std::string& lastError() const { return lastError_; }

private:
    struct InputCtx;
    void deliver(InputPort port, Bytes bytes);

    Scheduler& main_;
    std::string clientName_;
    std::unique_ptr<RtMidiOut> out_;
    std::unique_ptr<RtMidiIn> in_[2];
    std::unique_ptr<InputCtx> ctx_[2];
    std::shared_ptr<PacketHandler> handler_;
    std::shared_ptr<bool> alive_;
    std::string lastError_;
};

}  // namespace vx
