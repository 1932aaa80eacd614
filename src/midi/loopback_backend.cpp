#include "midi/loopback_backend.h"

#include <stdexcept>
#include <utility>

#include "base/services.h"

namespace vx {

template <typename List>
int LoopbackBackend::indexOf(const List& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return static_cast<int>(i);
    return kNone;
}

void LoopbackBackend::record(LogEntry entry) {
    const Scheduler* clock = clock_ ? clock_ : services().scheduler;
    entry.timeMs = clock ? clock->nowMs() : 0;
    log_.push_back(std::move(entry));
    if (observer_) observer_(log_.back());
}

int LoopbackBackend::counted(int count) {
    if (auto fn = std::move(afterCount_)) {
        afterCount_ = nullptr;
        fn();
    }
    return count;
}

void LoopbackBackend::endpointsChanged() {
    Scheduler* main = services().scheduler;
    if (endpointsTold_ || !main || !systemHandler_ || !clientOpen_ || lost_) return;
    endpointsTold_ = true;
    std::weak_ptr<int> alive = token_.alive;
    main->post([this, alive] {
        if (!alive.lock()) return;
        endpointsTold_ = false;
        if (systemHandler_ && clientOpen_ && !lost_) systemHandler_(SystemChange::Endpoints);
    });
}

int LoopbackBackend::addSource(const std::string& name) {
    sources_.push_back(Source{nextId_++, name});
    endpointsChanged();
    return static_cast<int>(sources_.size()) - 1;
}

int LoopbackBackend::addDestination(const std::string& name, Peer peer) {
    destinations_.push_back(Destination{nextId_++, name, std::move(peer)});
    endpointsChanged();
    return static_cast<int>(destinations_.size()) - 1;
}

void LoopbackBackend::setDestinationPeer(int index, Peer peer) {
    if (index >= 0 && index < static_cast<int>(destinations_.size()))
        destinations_[static_cast<std::size_t>(index)].peer = std::move(peer);
}

bool LoopbackBackend::removeSource(int index) {
    if (index < 0 || index >= static_cast<int>(sources_.size())) return false;
    sources_.erase(sources_.begin() + index);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::removeDestination(int index) {
    if (index < 0 || index >= static_cast<int>(destinations_.size())) return false;
    destinations_.erase(destinations_.begin() + index);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::renameSource(int index, const std::string& name) {
    if (index < 0 || index >= static_cast<int>(sources_.size())) return false;
    sources_[static_cast<std::size_t>(index)].name = name;
    endpointsChanged();
    return true;
}

bool LoopbackBackend::renameDestination(int index, const std::string& name) {
    if (index < 0 || index >= static_cast<int>(destinations_.size())) return false;
    destinations_[static_cast<std::size_t>(index)].name = name;
    endpointsChanged();
    return true;
}

LoopbackBackend::Attachment LoopbackBackend::attach(const std::string& name, Peer peer) {
    return Attachment{addSource(name), addDestination(name, std::move(peer))};
}

bool LoopbackBackend::undoOutputJoin() {
    if (joinedOutput() < 0) return false;
    undoneOutput_ = std::exchange(output_, kNone);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::undoInputJoin(InputPort port) {
    if (joinedInput(port) < 0) return false;
    undoneInputs_[port] = inputs_[port];
    inputs_.erase(port);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::outputUndone() {
    return !lost_ && undoneOutput_ != kNone && indexOf(destinations_, undoneOutput_) != kNone;
}

bool LoopbackBackend::inputUndone(InputPort port) {
    auto it = undoneInputs_.find(port);
    return !lost_ && it != undoneInputs_.end() && indexOf(sources_, it->second) != kNone;
}

bool LoopbackBackend::inject(int source, const std::vector<Bytes>& packets) {
    if (source < 0) return false;
    bool delivered = false;
    for (auto port : {InputPort::Synth, InputPort::Keyboard}) {
        if (joinedInput(port) != source) continue;
        delivered = true;
        if (handler_) handler_(port, packets);
    }
    return delivered;
}

bool LoopbackBackend::injectInto(InputPort port, const std::vector<Bytes>& packets) {
    if (joinedInput(port) < 0) return false;
    if (handler_) handler_(port, packets);
    return true;
}

int LoopbackBackend::joinedInput(InputPort port) const {
    auto it = inputs_.find(port);
    return it == inputs_.end() ? kNone : indexOf(sources_, it->second);
}

int LoopbackBackend::joinedOutput() const { return output_ == kNone ? kNone : indexOf(destinations_, output_); }

bool LoopbackBackend::openClient(const std::string& name) {
    refused_ = refuseClient_;
    clientOpen_ = !refused_;
    record(LogEntry{0, Op::OpenClient, InputPort::Synth, kNone, clientOpen_, name, {}});
    return clientOpen_;
}

void LoopbackBackend::closeClient() {
    clientOpen_ = false;
    record(LogEntry{0, Op::CloseClient, InputPort::Synth, kNone, true, {}, {}});
}

int LoopbackBackend::liveSources() const { return refused_ || lost_ ? 0 : static_cast<int>(sources_.size()); }

int LoopbackBackend::liveDestinations() const { return refused_ || lost_ ? 0 : static_cast<int>(destinations_.size()); }

void LoopbackBackend::loseSystem() {
    if (lost_) return;
    for (auto port : {InputPort::Synth, InputPort::Keyboard})
        if (inputs_.count(port)) disconnectInput(port);
    if (output_ != kNone) disconnectOutput();
    lost_ = true;
    if (systemHandler_) systemHandler_(SystemChange::Lost);
}

void LoopbackBackend::restoreSystem() {
    if (!lost_) return;
    lost_ = false;
    if (systemHandler_) systemHandler_(SystemChange::Back);
}

int LoopbackBackend::sourceCount() { return counted(liveSources()); }

int LoopbackBackend::destinationCount() { return counted(liveDestinations()); }

std::string LoopbackBackend::sourceName(int index) {
    return index >= 0 && index < liveSources() ? sources_[static_cast<std::size_t>(index)].name : std::string();
}

std::string LoopbackBackend::destinationName(int index) {
    return index >= 0 && index < liveDestinations() ? destinations_[static_cast<std::size_t>(index)].name
                                                    : std::string();
}

bool LoopbackBackend::connectInput(InputPort port, int source) {
    inputs_.erase(port);
    undoneInputs_.erase(port);
    bool ok = !joinsFail_ && source >= 0 && source < liveSources();
    if (ok) inputs_[port] = sources_[static_cast<std::size_t>(source)].id;
    record(LogEntry{0, Op::JoinInput, port, source, ok, sourceName(source), {}});
    return ok;
}

void LoopbackBackend::disconnectInput(InputPort port) {
    inputs_.erase(port);
    undoneInputs_.erase(port);
    record(LogEntry{0, Op::PartInput, port, kNone, true, {}, {}});
}

bool LoopbackBackend::connectOutput(int destination) {
    output_ = undoneOutput_ = kNone;
    bool ok = !joinsFail_ && destination >= 0 && destination < liveDestinations();
    if (ok) output_ = destinations_[static_cast<std::size_t>(destination)].id;
    record(LogEntry{0, Op::JoinOutput, InputPort::Synth, destination, ok, destinationName(destination), {}});
    return ok;
}

void LoopbackBackend::disconnectOutput() {
    output_ = undoneOutput_ = kNone;
    record(LogEntry{0, Op::PartOutput, InputPort::Synth, kNone, true, {}, {}});
}

void LoopbackBackend::send(const Bytes& packet) {
    int index = joinedOutput();
    if (refused_ || index < 0) return;
    sent_.push_back(packet);
    record(LogEntry{0, Op::Send, InputPort::Synth, index, !sendsFail_,
                    destinations_[static_cast<std::size_t>(index)].name, packet});
    if (sendsFail_) throw std::runtime_error("loopback: send refused");
    // Copy: the peer may add or remove endpoints while it handles the packet.
    Peer peer = destinations_[static_cast<std::size_t>(index)].peer;
    if (peer) peer(packet);
}

}  // namespace vx
