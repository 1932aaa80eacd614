/*
 * Watches the ALSA sequencer on a thread of its own and answers the main thread's questions about
 * clients, subscriptions and who holds a port. open builds a nonblocking input client joined to
 * the system announce port, then starts a thread that polls it beside a stop pipe. The thread
 * counts exits and lost events under the reading mutex and calls changed only when the marked flag
 * goes from false to true; takeChange clears that flag. The queries lock the same mutex, so the
 * thread and the queries never use the sequencer handle at the same time. Without ALSA every
 * method reports closed or empty.
 */
#include "midi/rtmidi/alsa_watch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>

#if defined(VX_HAVE_ALSA)
#include <alsa/asoundlib.h>
#include <poll.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>
#endif

namespace vx {

#if defined(VX_HAVE_ALSA)

namespace {

// True for announcements that can change which endpoints exist or who is joined to them; other
// events are drained and ignored.
bool announcesEndpoints(const snd_seq_event_t& ev) {
    switch (ev.type) {
        case SND_SEQ_EVENT_CLIENT_START:
        case SND_SEQ_EVENT_CLIENT_EXIT:
        case SND_SEQ_EVENT_CLIENT_CHANGE:
        case SND_SEQ_EVENT_PORT_START:
        case SND_SEQ_EVENT_PORT_EXIT:
        case SND_SEQ_EVENT_PORT_CHANGE:
        case SND_SEQ_EVENT_PORT_SUBSCRIBED:
        case SND_SEQ_EVENT_PORT_UNSUBSCRIBED:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Owns what open builds: the sequencer handle, the stop pipe and the thread, torn down by the
// destructor.
struct AlsaWatch::Client {
    snd_seq_t* seq = nullptr;
    int stop[2] = {-1, -1};  // a pipe: a byte written ends the thread
    std::function<void()> changed;
    // Set by the thread and cleared by takeChange; the exchange means only a set after a clear
    // calls changed.
    std::atomic<bool> marked{false};
    std::thread thread;
    std::mutex reading;  // the thread's reading of events, and the main thread's questions
    // Exits announced, by address (port -1 for a whole client); lost events
    // may have been exits of any.
    std::map<std::pair<int, int>, std::uint64_t> exits;
    // Count of input overruns; holder adds it to every address's count, since any lost event may
    // have been an exit there.
    std::uint64_t lost = 0;

    // The thread ends before the pipe and handle it reads are closed: one byte on the pipe wakes
    // poll, and join waits for run to return.
    ~Client() {
        if (thread.joinable()) {
            const char byte = 0;
            (void)!::write(stop[1], &byte, 1);
            thread.join();
        }
        for (int fd : stop)
            if (fd >= 0) ::close(fd);
        if (seq) snd_seq_close(seq);
    }

    // Runs on the thread; while a change is marked and not yet taken, nothing is called, so a
    // burst of events gives one callback.
    void mark() {
        if (!marked.exchange(true, std::memory_order_acq_rel) && changed) changed();
    }

    // The poll set is the stop pipe's read end at index 0, then the sequencer's descriptors; with
    // one sequencer descriptor, fds has 2 entries.
    void run() {
        const int n = snd_seq_poll_descriptors_count(seq, POLLIN);
        std::vector<pollfd> fds(static_cast<std::size_t>(n > 0 ? n : 0) + 1);
        fds[0] = pollfd{stop[0], POLLIN, 0};
        snd_seq_poll_descriptors(seq, fds.data() + 1, static_cast<unsigned>(fds.size() - 1), POLLIN);
        for (;;) {
            // Waits with no timeout; a signal retries, and any other failure ends the thread,
            // after which nothing is marked again.
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                return;  // the sequencer cannot be watched: the editor lists on its own
            }
            // Checked before reading, so a stop request wins over waiting announcements.
            if (fds[0].revents) return;
            for (std::size_t i = 1; i < fds.size(); ++i)
                if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
            bool heard = false;
            // Held while draining, so a query from the main thread never shares the handle with
            // snd_seq_event_input.
            std::unique_lock lock(reading);
            for (;;) {
                snd_seq_event_t* ev = nullptr;
                const int rc = snd_seq_event_input(seq, &ev);
                // The nonblocking handle has nothing more: this round is done.
                if (rc == -EAGAIN) break;
                // The input buffer overran; reading goes on with what remains.
                if (rc == -ENOSPC) {
                    heard = true;  // events were lost: some may have been announcements
                    ++lost;
                    continue;
                }
                if (rc < 0 || !ev) break;
                heard = heard || announcesEndpoints(*ev);
                // A client exit is counted under port -1 and a port exit under its own address;
                // holder adds both.
                if (ev->type == SND_SEQ_EVENT_CLIENT_EXIT) ++exits[{ev->data.addr.client, -1}];
                if (ev->type == SND_SEQ_EVENT_PORT_EXIT) ++exits[{ev->data.addr.client, ev->data.addr.port}];
            }
            // Unlocked before mark, so changed runs without the mutex and may call the queries
            // without blocking on it.
            lock.unlock();
            if (heard) mark();
        }
    }
};

// The old watch is closed first; on any refusal the partly built Client is destroyed, releasing
// what was opened so far, and client_ stays empty.
bool AlsaWatch::open(std::function<void()> changed, std::string* why) {
    close();
    auto c = std::make_unique<Client>();
    c->changed = std::move(changed);
    auto refused = [why](const char* what, int rc) {
        if (why) *why = std::string(what) + " (" + snd_strerror(rc) + ")";
        return false;
    };
    // Input only and nonblocking, so run can drain events until EAGAIN.
    int rc = snd_seq_open(&c->seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (rc < 0) {
        // Reset so the destructor has no handle to close.
        c->seq = nullptr;
        return refused("no ALSA sequencer", rc);
    }
    snd_seq_set_client_name(c->seq, "vexaloom-watch");
    // Written to by the system alone: no one else can subscribe to it.
    const int port = snd_seq_create_simple_port(c->seq, "announce", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0) return refused("the ALSA sequencer refuses a port", port);
    // Joins the port to the system's announce port, the source of every event run reads.
    rc = snd_seq_connect_from(c->seq, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    if (rc < 0) return refused("the ALSA sequencer's announcements cannot be followed", rc);
    // The pipe must exist before the thread starts, since the thread polls stop[0] and the
    // destructor writes stop[1].
    if (::pipe(c->stop) != 0) return refused("no pipe for the ALSA watch", -errno);
    // The raw pointer stays valid: only the Client's destructor ends the thread, and it joins it
    // first.
    c->thread = std::thread([raw = c.get()] { raw->run(); });
    client_ = std::move(c);
    return true;
}

void AlsaWatch::close() { client_.reset(); }

// Reads and clears the mark in one step, so a change marked in between is not lost; false while
// closed.
bool AlsaWatch::takeChange() { return client_ && client_->marked.exchange(false, std::memory_order_acq_rel); }

namespace {

// The sequencer address at the end of RtMidi's name ("client:port 24:0").
bool addressOf(const std::string& endpoint, snd_seq_addr_t& address) {
    // Takes the text after the last space: "client:port 24:0" gives "24:0", parsed as client 24,
    // port 0; a name with no space gives false.
    const std::size_t space = endpoint.rfind(' ');
    return space != std::string::npos && snd_seq_parse_address(nullptr, &address, endpoint.c_str() + space + 1) >= 0;
}

// The address of the port named `port` of the client whose id is `client`
// that is subscribed with `root`: writing to it when `toEndpoint`, else
// reading from it.
std::optional<snd_seq_addr_t> subscriber(snd_seq_t* seq, const snd_seq_addr_t& root, bool toEndpoint, int client,
                                         const std::string& port) {
    snd_seq_query_subscribe_t* query = nullptr;
    snd_seq_query_subscribe_alloca(&query);
    snd_seq_query_subscribe_set_root(query, &root);
    // Those writing to a destination, or reading from a source.
    snd_seq_query_subscribe_set_type(query, toEndpoint ? SND_SEQ_QUERY_SUBS_WRITE : SND_SEQ_QUERY_SUBS_READ);
    snd_seq_port_info_t* portInfo = nullptr;
    snd_seq_port_info_alloca(&portInfo);
    std::vector<SeqPort> subscribers;
    // Walks the subscribers by index until the query fails past the last; a peer whose port info
    // cannot be read is skipped.
    for (int i = 0;; ++i) {
        snd_seq_query_subscribe_set_index(query, i);
        if (snd_seq_query_port_subscribers(seq, query) < 0) break;
        const snd_seq_addr_t* peer = snd_seq_query_subscribe_get_addr(query);
        if (snd_seq_get_any_port_info(seq, peer->client, peer->port, portInfo) >= 0)
            subscribers.push_back(SeqPort{peer->client, peer->port, snd_seq_port_info_get_name(portInfo)});
    }
    // Matched by client id, since other copies' ports share our names.
    const SeqPort* ours = ownSubscriber(subscribers, client, port);
    if (!ours) return std::nullopt;
    snd_seq_addr_t address{};
    address.client = static_cast<unsigned char>(ours->client);
    address.port = static_cast<unsigned char>(ours->port);
    return address;
}

}  // namespace

// Example: a port at 24:0 after one exit of client 24, no port exit and no loss gives "24:0#1"; a
// later exit there gives "24:0#2".
std::string AlsaWatch::holder(const std::string& endpoint) {
    snd_seq_addr_t at{};
    if (!client_ || !addressOf(endpoint, at)) return {};
    std::lock_guard lock(client_->reading);
    snd_seq_port_info_t* info = nullptr;
    snd_seq_port_info_alloca(&info);
    // No port at that address now: empty.
    if (snd_seq_get_any_port_info(client_->seq, at.client, at.port, info) < 0) return {};
    auto& exits = client_->exits;
    auto count = [&exits](int client, int port) {
        auto it = exits.find({client, port});
        return it == exits.end() ? std::uint64_t{0} : it->second;
    };
    return std::to_string(at.client) + ":" + std::to_string(at.port) + "#" +
           std::to_string(count(at.client, -1) + count(at.client, at.port) + client_->lost);
}

std::vector<SeqClient> AlsaWatch::clients() {
    std::vector<SeqClient> out;
    if (!client_) return out;
    std::lock_guard lock(client_->reading);
    snd_seq_client_info_t* info = nullptr;
    snd_seq_client_info_alloca(&info);
    // Starting from -1, snd_seq_query_next_client steps through the clients until it fails past
    // the last.
    snd_seq_client_info_set_client(info, -1);
    while (snd_seq_query_next_client(client_->seq, info) >= 0)
        out.push_back(SeqClient{snd_seq_client_info_get_client(info), snd_seq_client_info_get_name(info),
                                snd_seq_client_info_get_pid(info)});
    return out;
}

// The pid and the thread id, the openers list clientOpenedBetween expects.
std::vector<int> AlsaWatch::openersHere() { return {static_cast<int>(::getpid()), static_cast<int>(::gettid())}; }

bool AlsaWatch::subscribed(const std::string& endpoint, bool toEndpoint, int client, const std::string& port) {
    snd_seq_addr_t root{};
    if (!client_ || !addressOf(endpoint, root)) return false;
    std::lock_guard lock(client_->reading);
    return subscriber(client_->seq, root, toEndpoint, client, port).has_value();
}

bool AlsaWatch::unsubscribe(const std::string& endpoint, bool toEndpoint, int client, const std::string& port) {
    snd_seq_addr_t root{};
    if (!client_ || !addressOf(endpoint, root)) return false;
    std::lock_guard lock(client_->reading);
    const auto peer = subscriber(client_->seq, root, toEndpoint, client, port);
    if (!peer) return false;
    snd_seq_port_subscribe_t* subscription = nullptr;
    snd_seq_port_subscribe_alloca(&subscription);
    // When toEndpoint the peer writes into the endpoint, else the endpoint writes into the peer;
    // unsubscribing needs that exact direction.
    snd_seq_port_subscribe_set_sender(subscription, toEndpoint ? &*peer : &root);
    snd_seq_port_subscribe_set_dest(subscription, toEndpoint ? &root : &*peer);
    return snd_seq_unsubscribe_port(client_->seq, subscription) >= 0;
}

#else

// Without ALSA the Client is empty and open always fails, so client_ stays null and isOpen is
// false.
struct AlsaWatch::Client {};

bool AlsaWatch::open(std::function<void()>, std::string* why) {
    if (why) *why = "built without ALSA";
    return false;
}

void AlsaWatch::close() { client_.reset(); }

bool AlsaWatch::takeChange() { return false; }

std::vector<SeqClient> AlsaWatch::clients() { return {}; }

std::vector<int> AlsaWatch::openersHere() { return {}; }

bool AlsaWatch::subscribed(const std::string&, bool, int, const std::string&) { return false; }

bool AlsaWatch::unsubscribe(const std::string&, bool, int, const std::string&) { return false; }

std::string AlsaWatch::holder(const std::string&) { return {}; }

#endif

// Example: before holds id 20 "x" by opener 5; after holds 20 "x" by 5 and 24 "x" by 5; the result
// is 24. None, or two new matches, give -1.
int clientOpenedBetween(const std::vector<SeqClient>& before, const std::vector<SeqClient>& after,
                        const std::string& name, const std::vector<int>& openers) {
    int found = -1;
    for (const SeqClient& c : after) {
        // A client is old only when id, name and opener all match; a reused id under another
        // opener counts as new.
        if (c.name != name || std::find(openers.begin(), openers.end(), c.opener) == openers.end()) continue;
        const bool there = std::any_of(before.begin(), before.end(), [&c](const SeqClient& b) {
            return b.id == c.id && b.name == c.name && b.opener == c.opener;
        });
        if (there) continue;
        if (found >= 0) return -1;
        found = c.id;
    }
    return found;
}

const SeqPort* ownSubscriber(const std::vector<SeqPort>& subscribers, int client, const std::string& port) {
    // A negative id, such as clientOpenedBetween's -1, matches no port.
    if (client < 0) return nullptr;
    for (const SeqPort& p : subscribers)
        if (p.client == client && p.name == port) return &p;
    return nullptr;
}

AlsaWatch::AlsaWatch() = default;
// close joins the thread before the Client goes.
AlsaWatch::~AlsaWatch() { close(); }

bool AlsaWatch::isOpen() const { return client_ != nullptr; }

}  // namespace vx
