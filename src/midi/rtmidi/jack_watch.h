#pragma once
// A JACK client of the back end's own, without ports, on the server our
// output and inputs use. The output's queue (jack_output.h) is emptied only by
// the server's cycle, and a server that stops, or stops taking MIDI, says
// nothing of it. The watch hears the server's shutdown and counts its cycles,
// so that a send never queues more than the server has been seen to take:
// when the server is gone or stands still, the send is refused instead. It
// also hears clients and ports come and go and connections made or broken.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class JackWatch {
public:
    // How long a send waits for a server that takes no MIDI.
    static constexpr int kStallMs = 2000;

    JackWatch();
    ~JackWatch();
    JackWatch(const JackWatch&) = delete;
    JackWatch& operator=(const JackWatch&) = delete;

    // Joins the server JACK_DEFAULT_SERVER names (else the default one), never
    // starting one. `gone` is called once, on a JACK thread, when the server
    // shuts down; `endpoints`, on a JACK thread too, when a client or port
    // comes or goes, or a connection is made or broken, while no earlier such
    // change waits to be taken (takeEndpointsChange). The clients and ports of
    // `ownClient` (port_names.h), which may come and go with a join, are not
    // heard. False, with the reason in `why`, when no server answers.
    bool open(const std::string& name, const std::string& ownClient, std::function<void()> gone,
              std::function<void()> endpoints, std::string* why = nullptr);
    // Returns once `gone` and `endpoints` run no more; a client whose server
    // has gone is left open (jack_server.h).
    void close();
    bool isOpen() const;

    // True once the server has shut down: a flag read.
    bool gone() const;
    // The largest message the output carries whole: what fits in its queue
    // and in one cycle's port buffer.
    std::size_t largestMessage() const;

    enum class Room { Ready, Gone, Stalled };
    // Waits until a message of `size` bytes (at most largestMessage()) fits in what the server has been
    // seen to take; at most kStallMs, and not at all while the server has
    // stood still since the last wait that ran out.
    Room makeRoom(std::size_t size);
    // A message of `size` bytes was queued.
    void queued(std::size_t size);
    // Waits until the server has taken every message queued, so
    // that a connection changed now carries none of them; at most kStallMs,
    // and not at all while the server stands still.
    void awaitTaken();

    // True when a client or port came or went, or a connection was made or
    // broken, since the last take. The server lists it by the time it tells;
    // a client's ports are told when it activates, though they are listed,
    // and refuse connections, from their registration on.
    bool takeEndpointsChange();

    // The server's cycles the watch has seen begin. A connection made or
    // dropped shows in connections() from a later cycle on: the server
    // changes its graph between cycles, later while a client is late.
    std::uint64_t cycles() const;
    // The full names of the ports connected to the port named `port`; none
    // for a port that is not there.
    std::vector<std::string> connections(const std::string& port) const;
    // Follows the connections of our ports named `ports` (full names), as
    // the server tells them made or broken.
    void follow(const std::vector<std::string>& ports);
    // The numbers of the last notices telling a followed port connected to
    // `peer` and disconnected from it (0 for none), in the server's order,
    // and how many notices of the two there were; and the number of the last
    // such notice of any port, which `latest` takes as it stood then.
    struct Connection {
        std::uint64_t made = 0;
        std::uint64_t broken = 0;
        std::uint64_t count = 0;
    };
    Connection heardOf(const std::string& ours, const std::string& peer, std::uint64_t* latest = nullptr) const;
    // Whether `peers`, read as the followed port `ours`'s connections, hold
    // each peer its notices last told connected and none told disconnected.
    bool showsWhatWasTold(const std::string& ours, const std::vector<std::string>& peers) const;
    std::uint64_t connectionNotices() const;
    // The number of the last notice of a connection of the followed port
    // named `ours` made or broken; 0 for none.
    std::uint64_t lastNoticeOf(const std::string& ours) const;
    // Connects two ports by their full names; true when they are connected
    // now, also when they were already.
    bool connect(const std::string& source, const std::string& destination);
    // Disconnects two ports by their full names; true when they were connected.
    bool disconnect(const std::string& source, const std::string& destination);
    // Who holds the port named `port` now: its client's uuid, which the
    // server never gives twice (its answer kept until a client of that name
    // is heard to come or go), and how often a port of that name was heard
    // to go. A client that went and came back under its name, or a port its
    // client made anew, reads otherwise. Empty for a port that is not there.
    std::string owner(const std::string& port) const;

private:
    struct Client;
    struct Queued {
        std::uint64_t cycle;  // the watch's cycle count read after the hand-over
        std::size_t size;
    };
    void forgetTaken(std::uint64_t cycle);
    bool fits(std::size_t size) const;

    std::unique_ptr<Client> client_;
    std::deque<Queued> queued_;
    std::size_t ringBytes_ = 0;  // what the queued messages take in the output's queue
    std::size_t portBytes_ = 0;  // and in a JACK MIDI port's buffer
    std::size_t portCapacity_ = 0;
    bool stalled_ = false;
    std::uint64_t stalledAt_ = 0;
};

}  // namespace vx
