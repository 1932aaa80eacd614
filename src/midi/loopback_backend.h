#pragma once
// In-memory MIDI system for tests: endpoints are scripted, whatever the editor
// sends reaches the peer attached to the joined destination, and a peer can
// inject packets into a joined source.
#include <map>

#include "midi/midi_backend.h"

namespace vx {

class LoopbackBackend : public MidiBackend {
public:
    // Receives every packet the editor sends to this destination.
    using Peer = std::function<void(const Bytes&)>;

    // Endpoints. Returns the new endpoint's index.
    int addSource(const std::string& name);
    int addDestination(const std::string& name, Peer peer = {});
    void setDestinationPeer(int index, Peer peer);

    // Delivers a packet list from the named source to every input port joined
    // to it. Returns false when no port is joined to it.
    bool inject(int source, const std::vector<Bytes>& packets);
    bool inject(int source, const Bytes& packet) { return inject(source, std::vector<Bytes>{packet}); }

    // Every packet sent, in order, whichever destination took it.
    const std::vector<Bytes>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }
    bool clientOpen() const { return clientOpen_; }
    int joinedInput(InputPort port) const;
    int joinedOutput() const { return output_; }

    bool openClient(const std::string& name) override;
    void closeClient() override;
    int sourceCount() override { return static_cast<int>(sources_.size()); }
    std::string sourceName(int index) override;
    int destinationCount() override { return static_cast<int>(destinations_.size()); }
    std::string destinationName(int index) override;
    bool connectInput(InputPort port, int source) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(int destination) override;
    void disconnectOutput() override;
    void send(const Bytes& packet) override;
    void setInputHandler(PacketHandler handler) override { handler_ = std::move(handler); }

protected:
    struct Destination {
        std::string name;
        Peer peer;
    };
    std::vector<std::string> sources_;
    std::vector<Destination> destinations_;
    std::map<InputPort, int> inputs_;
    int output_ = -1;
    bool clientOpen_ = false;
    std::vector<Bytes> sent_;
    PacketHandler handler_;
};

}  // namespace vx
