/*
 * Watches a JACK server from a client of its own. It counts process cycles, reports the server's
 * shutdown once, and tells once per burst when ports or clients not belonging to the own client
 * come or go. It also records connection notices for followed ports. The notice callbacks run on
 * libjack's thread and share their records with the main thread under heardLock, while inside and
 * closing let close wait until they leave. The other half paces JackOutput's sends: queued records
 * each message with the cycle count, forgetTaken drops those surely moved, and makeRoom waits
 * until a message fits both the ring and one cycle's port buffer.
 */
#include "midi/rtmidi/jack_watch.h"

#include "midi/rtmidi/jack_output.h"
#include "midi/rtmidi/jack_server.h"
#include "midi/rtmidi/port_names.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#endif

namespace vx {
namespace {

// The output queues each message, behind an int holding its length, in a
// ring buffer (one byte of it stays free); its process callback moves every
// whole message queued into the port's buffer once a cycle (jack_output.h).
constexpr std::size_t kQueue = JackOutput::kQueueBytes - 1;
// The int length prefix JackOutput::send writes before each message.
constexpr std::size_t kQueueHeader = sizeof(int);
// JACK's MIDI port buffer: a header, then for each event 12 bytes and its data.
constexpr std::size_t kPortHeader = 36;
constexpr std::size_t kEventHeader = 12;
// A message handed over is surely taken once the watch has seen this many
// cycles begin after the hand-over.
constexpr std::uint64_t kCyclesToTake = 2;

}  // namespace

#if defined(VX_HAVE_JACK)

struct JackWatch::Client {
    jack_client_t* jack = nullptr;
    // Set once by shutdown; after that gone() is true and close leaves the client open.
    std::atomic<bool> gone{false};
    std::atomic<std::uint64_t> cycles{0};
    std::function<void()> onGone;
    std::function<void()> onEndpoints;
    // ours() counts a port as the own client's when this is non-empty and listedPortName finds
    // nothing for the port under it.
    std::string ownClient;
    // How often each port, by its full name, has been heard to go; and the
    // uuid of each client asked after, by its name, until a client of that
    // name is heard to come or go (asking the server takes a round trip,
    // slow on a loaded machine).
    std::map<std::string, std::uint64_t> departures;
    // Entries are erased by name on each client notice, and all are cleared when a notice carries
    // no name.
    std::map<std::string, std::string> uuids;
    // Counts client notices, so owner can tell whether one arrived while it asked the server.
    std::uint64_t clientsHeard = 0;
    // The connections of our followed ports made or broken, in the server's
    // order: for each (our port, peer) by full names, the number of the last
    // notice of each kind.
    std::set<std::string> followed;
    std::map<std::pair<std::string, std::string>, Connection> connections;
    std::map<std::string, std::uint64_t> lastNotices;
    std::uint64_t connectionNotices = 0;
    // Guards departures, uuids, clientsHeard, followed, connections, lastNotices and
    // connectionNotices.
    mutable std::mutex heardLock;
    std::atomic<bool> endpointsChanged{false};  // until taken
    // The shutdown and registration callbacks run on a thread libjack cancels
    // at close, and hand a notice to the main thread's queue: closing waits
    // until they have (jack_server.h).
    std::atomic<int> inside{0};
    std::atomic<bool> closing{false};

    // Only counts cycles and takes no lock; makeRoom and awaitTaken measure time in these counts.
    static int process(jack_nframes_t, void* arg) {
        static_cast<Client*>(arg)->cycles.fetch_add(1, std::memory_order_release);
        return 0;
    }
    static void shutdown(jack_status_t, const char*, void* arg) {
        auto* c = static_cast<Client*>(arg);
        c->inside.fetch_add(1);
        // The exchange makes onGone run at most once, and not at all once closing has begun.
        if (!c->closing.load() && !c->gone.exchange(true) && c->onGone) c->onGone();
        c->inside.fetch_sub(1);
    }
    // A burst of notices (a client and its ports) is told once.
    template <typename Relevant>
    void heard(Relevant relevant) {
        inside.fetch_add(1);
        // relevant() runs before the flag is checked, so its bookkeeping (departures, connection
        // records) happens even when the flag is already set. Only the first relevant notice after
        // takeEndpointsChange calls onEndpoints.
        if (!closing.load() && !gone.load() && relevant() && !endpointsChanged.exchange(true) && onEndpoints)
            onEndpoints();
        inside.fetch_sub(1);
    }
    bool ours(const std::string& port) const {
        return !ownClient.empty() && !listedPortName(port, PortNameStyle::Jack, ownClient).has_value();
    }
    static void clientRegistration(const char* name, int, void* arg) {
        auto* c = static_cast<Client*>(arg);
        {
            std::lock_guard lock(c->heardLock);
            ++c->clientsHeard;
            // Without a name any cached uuid may be stale, so all are dropped.
            if (name)
                c->uuids.erase(name);
            else
                c->uuids.clear();
        }
        // The client's name is that of its ports up to the colon.
        c->heard([c, name] { return !name || !c->ours(std::string(name) + ":"); });
    }
    static void portRegistration(jack_port_id_t id, int registered, void* arg) {
        auto* c = static_cast<Client*>(arg);
        c->heard([c, id, registered] {
            const jack_port_t* port = jack_port_by_id(c->jack, id);
            const char* name = port ? jack_port_name(port) : nullptr;
            // The own client's ports neither count departures nor raise onEndpoints.
            if (name && c->ours(name)) return false;
            if (name && !registered) {
                std::lock_guard lock(c->heardLock);
                // owner appends this count, so a port that left and came back under the same name
                // yields a different owner string.
                ++c->departures[name];
            }
            return true;
        });
    }
    static void portConnect(jack_port_id_t a, jack_port_id_t b, int made, void* arg) {
        auto* c = static_cast<Client*>(arg);
        c->heard([c, a, b, made] {
            c->noteConnection(a, b, made != 0);
            return true;
        });
    }
    // Our port is there while followed; a peer going away is named still.
    void noteConnection(jack_port_id_t a, jack_port_id_t b, bool made) {
        const jack_port_t* from = jack_port_by_id(jack, a);
        const jack_port_t* to = jack_port_by_id(jack, b);
        const char* nameA = from ? jack_port_name(from) : nullptr;
        const char* nameB = to ? jack_port_name(to) : nullptr;
        // A notice whose ports cannot be resolved gets no number.
        if (!nameA || !nameB) return;
        std::lock_guard lock(heardLock);
        // Every resolved notice takes the next number, followed or not, so numbers order notices
        // across all ports.
        const std::uint64_t number = ++connectionNotices;
        // The notice does not say which side is ours, so both orders are tried, and both are
        // recorded when both are followed. Example: made as notice 1, then broken as 2, gives
        // made=1, broken=2, count=2.
        for (const auto& [ours, peer] : {std::pair<std::string, std::string>(nameA, nameB), {nameB, nameA}}) {
            if (!followed.count(ours)) continue;
            Connection& heard = connections[{ours, peer}];
            (made ? heard.made : heard.broken) = number;
            ++heard.count;
            lastNotices[ours] = number;
        }
    }
};

// Callbacks are all set before jack_activate. A refused activation closes the client and leaves
// client_ null, since close ran first.
bool JackWatch::open(const std::string& name, const std::string& ownClient, std::function<void()> gone,
                     std::function<void()> endpoints, std::string* why) {
    close();
    auto c = std::make_unique<Client>();
    c->onGone = std::move(gone);
    c->onEndpoints = std::move(endpoints);
    c->ownClient = ownClient;
    c->jack = openJackClient(name, why);
    if (!c->jack) return false;
    jack_on_info_shutdown(c->jack, &Client::shutdown, c.get());
    jack_set_process_callback(c->jack, &Client::process, c.get());
    jack_set_client_registration_callback(c->jack, &Client::clientRegistration, c.get());
    jack_set_port_registration_callback(c->jack, &Client::portRegistration, c.get());
    jack_set_port_connect_callback(c->jack, &Client::portConnect, c.get());
    if (jack_activate(c->jack) != 0) {
        jack_client_close(c->jack);
        if (why) *why = "the JACK server refuses a client";
        return false;
    }
    std::size_t port = jack_port_type_get_buffer_size(c->jack, JACK_DEFAULT_MIDI_TYPE);
    if (port == 0) port = jack_get_buffer_size(c->jack) * sizeof(float);
    // Example: a 4096-byte port buffer leaves 4060 for events; largestMessage is then min(16379,
    // 4048) = 4048.
    portCapacity_ = port > kPortHeader ? port - kPortHeader : 0;
    client_ = std::move(c);
    return true;
}

std::vector<std::string> JackWatch::connections(const std::string& port) const {
    std::vector<std::string> out;
    if (gone()) return out;
    jack_port_t* p = jack_port_by_name(client_->jack, port.c_str());
    if (!p) return out;
    if (const char** names = jack_port_get_all_connections(client_->jack, p)) {
        for (const char** n = names; *n; ++n) out.emplace_back(*n);
        jack_free(names);
    }
    return out;
}

bool JackWatch::connect(const std::string& source, const std::string& destination) {
    if (gone()) return false;
    const int rc = jack_connect(client_->jack, source.c_str(), destination.c_str());
    // EEXIST means already connected, which counts as success.
    return rc == 0 || rc == EEXIST;
}

bool JackWatch::disconnect(const std::string& source, const std::string& destination) {
    return !gone() && jack_disconnect(client_->jack, source.c_str(), destination.c_str()) == 0;
}

// Returns the client's uuid, then "#", then how often this port was heard to go, e.g. uuid
// followed by "#2". A cached uuid spares a server round trip.
std::string JackWatch::owner(const std::string& port) const {
    if (gone()) return {};
    const jack_port_t* p = jack_port_by_name(client_->jack, port.c_str());
    if (!p) return {};
    const std::string full = jack_port_name(p);
    const std::size_t colon = full.find(':');
    if (colon == std::string::npos) return {};
    const std::string name = full.substr(0, colon);
    std::string out;
    std::uint64_t heard = 0;
    {
        std::lock_guard lock(client_->heardLock);
        if (auto known = client_->uuids.find(name); known != client_->uuids.end()) out = known->second;
        heard = client_->clientsHeard;
    }
    if (out.empty()) {
        char* uuid = jack_get_uuid_for_client_name(client_->jack, name.c_str());
        if (!uuid) return {};
        out = uuid;
        jack_free(uuid);
    }
    std::lock_guard lock(client_->heardLock);
    // Kept unless a client came or went while the server was asked.
    if (heard == client_->clientsHeard) client_->uuids[name] = out;
    auto it = client_->departures.find(full);
    return out + "#" + std::to_string(it == client_->departures.end() ? 0 : it->second);
}

// Notices only become records for followed ports, so connections made before this call have none.
void JackWatch::follow(const std::vector<std::string>& ports) {
    if (!client_) return;
    std::lock_guard lock(client_->heardLock);
    client_->followed.insert(ports.begin(), ports.end());
}

std::uint64_t JackWatch::connectionNotices() const {
    if (!client_) return 0;
    std::lock_guard lock(client_->heardLock);
    return client_->connectionNotices;
}

std::uint64_t JackWatch::lastNoticeOf(const std::string& ours) const {
    if (!client_) return 0;
    std::lock_guard lock(client_->heardLock);
    auto it = client_->lastNotices.find(ours);
    return it == client_->lastNotices.end() ? 0 : it->second;
}

// latest is read under the same lock as the record, so the two agree.
JackWatch::Connection JackWatch::heardOf(const std::string& ours, const std::string& peer,
                                         std::uint64_t* latest) const {
    if (latest) *latest = 0;
    if (!client_) return {};
    std::lock_guard lock(client_->heardLock);
    if (latest) *latest = client_->connectionNotices;
    auto it = client_->connections.find({ours, peer});
    return it == client_->connections.end() ? Connection{} : it->second;
}

// For each recorded connection of ours, made > broken must match the peer being listed. Listed
// peers without a record are not checked. Example: made=5, broken=3 with the peer unlisted returns
// false.
bool JackWatch::showsWhatWasTold(const std::string& ours, const std::vector<std::string>& peers) const {
    if (!client_) return true;
    std::lock_guard lock(client_->heardLock);
    for (auto it = client_->connections.lower_bound({ours, std::string()});
         it != client_->connections.end() && it->first.first == ours; ++it) {
        const bool told = it->second.made > it->second.broken;
        if ((std::find(peers.begin(), peers.end(), it->first.second) != peers.end()) != told) return false;
    }
    return true;
}

// closing is set before waiting, so a callback that enters afterwards does nothing. The pacing
// records are reset, since they described the old client's cycles.
void JackWatch::close() {
    if (client_) {
        client_->closing.store(true);
        waitForCallbacksToLeave(client_->inside);
        if (client_->gone.load())
            keepForGood(client_.release());  // its server has gone: left open (jack_server.h)
        else
            jack_client_close(client_->jack);
    }
    client_.reset();
    queued_.clear();
    ringBytes_ = portBytes_ = 0;
    stalled_ = false;
}

#else

struct JackWatch::Client {
    // Starts gone, so every gone()-guarded call fails without a server.
    std::atomic<bool> gone{true};
    std::atomic<std::uint64_t> cycles{0};
    std::atomic<bool> endpointsChanged{false};
};

bool JackWatch::open(const std::string&, const std::string&, std::function<void()>, std::function<void()>,
                     std::string* why) {
    if (why) *why = "built without JACK";
    return false;
}

void JackWatch::close() { client_.reset(); }

std::vector<std::string> JackWatch::connections(const std::string&) const { return {}; }
void JackWatch::follow(const std::vector<std::string>&) {}
std::uint64_t JackWatch::connectionNotices() const { return 0; }
std::uint64_t JackWatch::lastNoticeOf(const std::string&) const { return 0; }
JackWatch::Connection JackWatch::heardOf(const std::string&, const std::string&, std::uint64_t* latest) const {
    if (latest) *latest = 0;
    return {};
}
bool JackWatch::showsWhatWasTold(const std::string&, const std::vector<std::string>&) const { return true; }
bool JackWatch::connect(const std::string&, const std::string&) { return false; }
bool JackWatch::disconnect(const std::string&, const std::string&) { return false; }
std::string JackWatch::owner(const std::string&) const { return {}; }

#endif

JackWatch::JackWatch() = default;
JackWatch::~JackWatch() { close(); }

bool JackWatch::isOpen() const { return client_ != nullptr; }

// A closed watch also counts as gone.
bool JackWatch::gone() const { return !client_ || client_->gone.load(std::memory_order_acquire); }

std::size_t JackWatch::largestMessage() const {
    std::size_t ring = kQueue - kQueueHeader;
    std::size_t port = portCapacity_ > kEventHeader ? portCapacity_ - kEventHeader : 0;
    return std::min(ring, port);
}

// FIFO order: a message handed over at cycle 10 is forgotten once the count reaches 12.
void JackWatch::forgetTaken(std::uint64_t cycle) {
    while (!queued_.empty() && cycle >= queued_.front().cycle + kCyclesToTake) {
        ringBytes_ -= queued_.front().size + kQueueHeader;
        portBytes_ -= queued_.front().size + kEventHeader;
        queued_.pop_front();
    }
}

// Both budgets must hold: the ring with its length prefixes, and one cycle's port buffer with its
// event headers.
bool JackWatch::fits(std::size_t size) const {
    return ringBytes_ + size + kQueueHeader <= kQueue && portBytes_ + size + kEventHeader <= portCapacity_;
}

JackWatch::Room JackWatch::makeRoom(std::size_t size) {
    using Clock = std::chrono::steady_clock;
    if (gone()) return Room::Gone;
    std::uint64_t cycle = client_->cycles.load(std::memory_order_acquire);
    // A stall is reported again, without waiting, until the server runs another cycle, so a halted
    // server costs kStallMs once rather than once per message.
    if (stalled_ && cycle == stalledAt_) return Room::Stalled;
    stalled_ = false;
    forgetTaken(cycle);
    const auto deadline = Clock::now() + std::chrono::milliseconds(kStallMs);
    while (!fits(size)) {
        if (gone()) return Room::Gone;
        if (Clock::now() >= deadline) {
            stalled_ = true;
            stalledAt_ = cycle;
            return Room::Stalled;
        }
        // A cycle lasts milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cycle = client_->cycles.load(std::memory_order_acquire);
        forgetTaken(cycle);
    }
    return Room::Ready;
}

// Waits until every queued message has surely been taken, the server is gone, a known stall
// persists, or kStallMs passes.
void JackWatch::awaitTaken() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kStallMs);
    for (;;) {
        if (gone()) return;
        const std::uint64_t cycle = client_->cycles.load(std::memory_order_acquire);
        if (stalled_ && cycle == stalledAt_) return;
        forgetTaken(cycle);
        if (queued_.empty() || Clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::uint64_t JackWatch::cycles() const { return client_ ? client_->cycles.load(std::memory_order_acquire) : 0; }

// Clearing the flag lets the next relevant notice call onEndpoints again.
bool JackWatch::takeEndpointsChange() { return client_ && client_->endpointsChanged.exchange(false); }

// Records one message handed over, with the cycle count at that moment; the sizes added here are
// what forgetTaken subtracts.
void JackWatch::queued(std::size_t size) {
    if (!client_) return;
    queued_.push_back(Queued{client_->cycles.load(std::memory_order_acquire), size});
    ringBytes_ += size + kQueueHeader;
    portBytes_ += size + kEventHeader;
}

}  // namespace vx
