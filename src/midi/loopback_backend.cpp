#include "midi/loopback_backend.h"

namespace vx {

int LoopbackBackend::addSource(const std::string& name) {
    sources_.push_back(name);
    return static_cast<int>(sources_.size()) - 1;
}

int LoopbackBackend::addDestination(const std::string& name, Peer peer) {
    destinations_.push_back(Destination{name, std::move(peer)});
    return static_cast<int>(destinations_.size()) - 1;
}

void LoopbackBackend::setDestinationPeer(int index, Peer peer) {
    if (index >= 0 && index < destinationCount()) destinations_[static_cast<size_t>(index)].peer = std::move(peer);
}

bool LoopbackBackend::inject(int source, const std::vector<Bytes>& packets) {
    bool delivered = false;
    for (auto port : {InputPort::Synth, InputPort::Keyboard}) {
        if (joinedInput(port) != source || source < 0) continue;
        delivered = true;
        if (handler_) handler_(port, packets);
    }
    return delivered;
}

int LoopbackBackend::joinedInput(InputPort port) const {
    auto it = inputs_.find(port);
    return it == inputs_.end() ? -1 : it->second;
}

bool LoopbackBackend::openClient(const std::string&) {
    clientOpen_ = true;
    return true;
}

void LoopbackBackend::closeClient() { clientOpen_ = false; }

std::string LoopbackBackend::sourceName(int index) {
    return index >= 0 && index < sourceCount() ? sources_[static_cast<size_t>(index)] : std::string();
}

std::string LoopbackBackend::destinationName(int index) {
    return index >= 0 && index < destinationCount() ? destinations_[static_cast<size_t>(index)].name : std::string();
}

bool LoopbackBackend::connectInput(InputPort port, int source) {
    disconnectInput(port);
    if (source < 0 || source >= sourceCount()) return false;
    inputs_[port] = source;
    return true;
}

void LoopbackBackend::disconnectInput(InputPort port) { inputs_.erase(port); }

bool LoopbackBackend::connectOutput(int destination) {
    disconnectOutput();
    if (destination < 0 || destination >= destinationCount()) return false;
    output_ = destination;
    return true;
}

void LoopbackBackend::disconnectOutput() { output_ = -1; }

void LoopbackBackend::send(const Bytes& packet) {
    if (output_ < 0 || output_ >= destinationCount()) return;
    sent_.push_back(packet);
    auto& peer = destinations_[static_cast<size_t>(output_)].peer;
    if (peer) peer(packet);
}

}  // namespace vx
