/*
 * In-memory MIDI system. Endpoints sit in two vectors addressed by index but joined by id, so a
 * removal shifts indexes without moving joins. Each port keeps its own join (inputs_, output_),
 * the ids it is linked to by any program (links), and the ids it last read or joined itself
 * (lines); traffic flows only where link and line agree. Changes to endpoints and outside joins go
 * through endpointsChanged, which posts one deferred notice, while client calls, joins, parts and
 * sends are logged through record.
 */
#include "midi/loopback_backend.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/services.h"

namespace vx {

// Linear search by id. It gives kNone once the endpoint is removed, which is how a join to a
// removed endpoint reads as not holding.
template <typename List>
int LoopbackBackend::indexOf(const List& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return static_cast<int>(i);
    return kNone;
}

// Names come in the listing's order, not the set's order of ids.
template <typename List>
std::vector<std::string> LoopbackBackend::namesOf(const List& list, const std::set<int>& ids) {
    std::vector<std::string> out;
    for (const auto& e : list)
        if (ids.count(e.id)) out.push_back(e.name);
    return out;
}

void LoopbackBackend::record(LogEntry entry) {
    // An explicit clock wins over the installed scheduler; with neither, entries are stamped 0.
    const Scheduler* clock = clock_ ? clock_ : services().scheduler;
    entry.timeMs = clock ? clock->nowMs() : 0;
    log_.push_back(std::move(entry));
    // The observer sees the stored entry, already appended to the log.
    if (observer_) observer_(log_.back());
}

int LoopbackBackend::counted(int count) {
    // Moving the callback out and clearing it before the run makes it fire once. If fn arms a new
    // callback, that one waits for the following count.
    if (auto fn = std::move(afterCount_)) {
        afterCount_ = nullptr;
        fn();
    }
    return count;
}

void LoopbackBackend::endpointsChanged() {
    Scheduler* main = services().scheduler;
    // No notice goes out while the client is closed, the system is lost, or there is no scheduler
    // or handler. endpointsTold_ folds every change until the next turn into one notice.
    if (endpointsTold_ || !main || !systemHandler_ || !clientOpen_ || lost_) return;
    endpointsTold_ = true;
    // The weak pointer tells the posted work whether this object was destroyed before the work
    // ran.
    std::weak_ptr<int> alive = token_.alive;
    main->post([this, alive] {
        if (!alive.lock()) return;
        // The flag is cleared before telling, so changes the handler makes post a fresh notice.
        // The conditions are checked again because the client may have closed or the system been
        // lost in the meantime.
        endpointsTold_ = false;
        if (systemHandler_ && clientOpen_ && !lost_) systemHandler_(SystemChange::Endpoints);
    });
}

int LoopbackBackend::addSource(const std::string& name) {
    sources_.push_back(Source{nextId_++, name});
    endpointsChanged();
    // Indexes are 0-based: the third source added returns 2.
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
    // Every port's links to this source go with it. inputs_ keeps the id, so joinedInput finds no
    // source and inputUndone stays false.
    for (auto& [port, links] : inputLinks_) links.erase(sources_[static_cast<std::size_t>(index)].id);
    sources_.erase(sources_.begin() + index);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::removeDestination(int index) {
    if (index < 0 || index >= static_cast<int>(destinations_.size())) return false;
    // The output link goes with the destination. output_ keeps the id, but indexOf no longer finds
    // it.
    outputLinks_.erase(destinations_[static_cast<std::size_t>(index)].id);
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
    // Only the link goes. output_ stays, so outputUndone reports true until the port is joined or
    // parted again, or linked from outside.
    outputLinks_.erase(output_);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::undoInputJoin(InputPort port) {
    if (joinedInput(port) < 0) return false;
    // joinedInput has shown that inputs_ holds this port, so this lookup adds no entry.
    inputLinks_[port].erase(inputs_[port]);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::joinOutputFromOutside(int destination, bool joined) {
    if (lost_ || destination < 0 || destination >= static_cast<int>(destinations_.size())) return false;
    const int id = destinations_[static_cast<std::size_t>(destination)].id;
    // Only links change, not the port's own join or its line. A join made here carries traffic
    // only after the port's next outputJoins reading.
    if (joined)
        outputLinks_.insert(id);
    else
        outputLinks_.erase(id);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::joinInputFromOutside(InputPort port, int source, bool joined) {
    if (lost_ || source < 0 || source >= static_cast<int>(sources_.size())) return false;
    const int id = sources_[static_cast<std::size_t>(source)].id;
    if (joined)
        inputLinks_[port].insert(id);
    else
        inputLinks_[port].erase(id);
    endpointsChanged();
    return true;
}

bool LoopbackBackend::outputUndone() {
    // True when the port has its own join, that id is not linked, and the endpoint still exists.
    return !lost_ && output_ != kNone && !outputLinks_.count(output_) && indexOf(destinations_, output_) != kNone;
}

bool LoopbackBackend::inputUndone(InputPort port) {
    auto it = inputs_.find(port);
    // operator[] may add an empty link set for the port; that set reads the same as no links.
    return !lost_ && it != inputs_.end() && !inputLinks_[port].count(it->second) &&
           indexOf(sources_, it->second) != kNone;
}

std::vector<std::string> LoopbackBackend::outputJoins() {
    // The line becomes the current links, so outside joins made since the last reading start
    // carrying traffic and undone ones stop.
    outputLine_ = outputLinks_;
    return namesOf(destinations_, outputLinks_);
}

std::vector<std::string> LoopbackBackend::inputJoins(InputPort port) {
    inputLines_[port] = inputLinks_[port];
    return namesOf(sources_, inputLinks_[port]);
}

bool LoopbackBackend::inject(int source, const std::vector<Bytes>& packets) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) return false;
    const int id = sources_[static_cast<std::size_t>(source)].id;
    bool delivered = false;
    for (auto port : {InputPort::Synth, InputPort::Keyboard}) {
        // A port takes the packets only when the source is both linked and on its line. The
        // handler runs once per such port, Synth first, and a missing handler still counts as
        // delivered.
        if (!inputLinks_[port].count(id) || !inputLines_[port].count(id)) continue;
        delivered = true;
        if (handler_) handler_(port, packets);
    }
    return delivered;
}

bool LoopbackBackend::injectInto(InputPort port, const std::vector<Bytes>& packets) {
    const auto& line = inputLines_[port];
    // Any id found in both the line and the links is enough; no particular source is named.
    if (std::none_of(line.begin(), line.end(), [&](int id) { return inputLinks_[port].count(id) > 0; })) return false;
    if (handler_) handler_(port, packets);
    return true;
}

int LoopbackBackend::joinedInput(InputPort port) const {
    auto it = inputs_.find(port);
    auto links = inputLinks_.find(port);
    // find keeps the method const and adds no empty map entries.
    if (it == inputs_.end() || links == inputLinks_.end() || !links->second.count(it->second)) return kNone;
    return indexOf(sources_, it->second);
}

int LoopbackBackend::joinedOutput() const {
    return output_ == kNone || !outputLinks_.count(output_) ? kNone : indexOf(destinations_, output_);
}

bool LoopbackBackend::openClient(const std::string& name) {
    // The refusal switch is read only here, so changing it affects the next openClient.
    refused_ = refuseClient_;
    clientOpen_ = !refused_;
    record(LogEntry{0, Op::OpenClient, InputPort::Synth, kNone, clientOpen_, name, {}});
    return clientOpen_;
}

void LoopbackBackend::closeClient() {
    clientOpen_ = false;
    record(LogEntry{0, Op::CloseClient, InputPort::Synth, kNone, true, {}, {}});
}

// While refused or lost, nothing is listed, but the endpoint vectors are kept.
int LoopbackBackend::liveSources() const { return refused_ || lost_ ? 0 : static_cast<int>(sources_.size()); }

int LoopbackBackend::liveDestinations() const { return refused_ || lost_ ? 0 : static_cast<int>(destinations_.size()); }

void LoopbackBackend::loseSystem() {
    // A second loss does nothing, so the handler hears Lost once.
    if (lost_) return;
    // Ports are parted through the ordinary calls, so the log shows a part for each joined port.
    for (auto port : {InputPort::Synth, InputPort::Keyboard})
        if (inputs_.count(port)) disconnectInput(port);
    if (output_ != kNone) disconnectOutput();
    // Joins other programs made go with the system.
    inputLinks_.clear();
    // Lines go too, so no stale line can carry traffic once the system is back.
    outputLinks_.clear();
    inputLines_.clear();
    outputLine_.clear();
    lost_ = true;
    if (systemHandler_) systemHandler_(SystemChange::Lost);
}

void LoopbackBackend::restoreSystem() {
    if (!lost_) return;
    // Nothing is rejoined: ports stay parted and links stay empty until joined anew.
    lost_ = false;
    if (systemHandler_) systemHandler_(SystemChange::Back);
}

// counted runs any pending afterNextCount callback after the count is taken, so the caller may
// hold a count the callback has made out of date.
int LoopbackBackend::sourceCount() { return counted(liveSources()); }

int LoopbackBackend::destinationCount() { return counted(liveDestinations()); }

// An index out of range, or a refused or lost system, gives an empty name.
std::string LoopbackBackend::sourceName(int index) {
    return index >= 0 && index < liveSources() ? sources_[static_cast<std::size_t>(index)].name : std::string();
}

std::string LoopbackBackend::destinationName(int index) {
    return index >= 0 && index < liveDestinations() ? destinations_[static_cast<std::size_t>(index)].name
                                                    : std::string();
}

// A port's own join replaces the one before it, whoever made that one;
// joins other programs made to other endpoints stay.
bool LoopbackBackend::connectInput(InputPort port, int source) {
    // The previous own join leaves both links and line, even if another program made the same
    // link.
    if (auto it = inputs_.find(port); it != inputs_.end()) {
        inputLinks_[port].erase(it->second);
        inputLines_[port].erase(it->second);
    }
    inputs_.erase(port);
    // With joinsFail_ set or an index out of range, the port ends up parted and the attempt is
    // logged with ok false.
    bool ok = !joinsFail_ && source >= 0 && source < liveSources();
    if (ok) {
        // On success the id enters the own join, the links and the line, so traffic flows without
        // a reading.
        inputs_[port] = sources_[static_cast<std::size_t>(source)].id;
        inputLinks_[port].insert(inputs_[port]);
        inputLines_[port].insert(inputs_[port]);
    }
    // The log keeps the index as given, with an empty name when the index is out of range.
    record(LogEntry{0, Op::JoinInput, port, source, ok, sourceName(source), {}});
    return ok;
}

void LoopbackBackend::disconnectInput(InputPort port) {
    if (auto it = inputs_.find(port); it != inputs_.end()) {
        inputLinks_[port].erase(it->second);
        inputLines_[port].erase(it->second);
    }
    inputs_.erase(port);
    // A part is logged even when the port was not joined.
    record(LogEntry{0, Op::PartInput, port, kNone, true, {}, {}});
}

bool LoopbackBackend::connectOutput(int destination) {
    if (output_ != kNone) {
        outputLinks_.erase(output_);
        outputLine_.erase(output_);
    }
    output_ = kNone;
    // For example, destination 2 with two live destinations fails, and output_ stays kNone.
    bool ok = !joinsFail_ && destination >= 0 && destination < liveDestinations();
    if (ok) {
        output_ = destinations_[static_cast<std::size_t>(destination)].id;
        outputLinks_.insert(output_);
        outputLine_.insert(output_);
    }
    record(LogEntry{0, Op::JoinOutput, InputPort::Synth, destination, ok, destinationName(destination), {}});
    return ok;
}

void LoopbackBackend::disconnectOutput() {
    if (output_ != kNone) {
        outputLinks_.erase(output_);
        outputLine_.erase(output_);
    }
    output_ = kNone;
    // A part is logged even when nothing was joined.
    record(LogEntry{0, Op::PartOutput, InputPort::Synth, kNone, true, {}, {}});
}

void LoopbackBackend::send(const Bytes& packet) {
    // A refused client sends nothing and logs nothing. A lost system has no links, so reached
    // stays empty.
    if (refused_) return;
    std::vector<std::size_t> reached;  // in the listing's order
    for (std::size_t i = 0; i < destinations_.size(); ++i)
        if (outputLinks_.count(destinations_[i].id) && outputLine_.count(destinations_[i].id)) reached.push_back(i);
    // When no destination is reached, the packet is not added to sent_.
    if (reached.empty()) return;
    // The packet is stored once; each reached destination gets its own Send entry.
    sent_.push_back(packet);
    // Copies: a peer may add or remove endpoints while it handles the packet.
    std::vector<Peer> peers;
    for (std::size_t i : reached) {
        record(
            LogEntry{0, Op::Send, InputPort::Synth, static_cast<int>(i), !sendsFail_, destinations_[i].name, packet});
        // The throw comes after the first reached destination's entry. So with sendsFail_ set, the
        // packet is in sent_, one Send entry is logged with ok false, and no peer is called.
        if (sendsFail_) throw std::runtime_error("loopback: send refused");
        peers.push_back(destinations_[i].peer);
    }
    // Peers run only after every log entry is made, working from the copies.
    for (const Peer& peer : peers)
        if (peer) peer(packet);
}

}  // namespace vx
