#pragma once
// What one of the back end's ports reaches: the endpoints the MIDI system
// shows it joined to (a JACK server's connections, ALSA's subscriptions),
// whoever made the joins, together with the back end's own joins and partings
// the system does not show yet. A JACK server shows a connection made or
// broken only from a later cycle on, on a loaded machine more than a second
// later: until then a change of ours counts as made, for kTrustMs at most;
// and so does its undoing, when the server's notices tell that another
// program undid it since (a join of ours told made, then broken) or made it
// again (a parting of ours told, then a join). So a join of ours the server
// shows late is never taken for one another program undid, and one undone
// before the server showed it is parted at once. The notices come in the
// server's order, each change one, and late: one about an earlier state (a
// join broken when its endpoint went, before ours was made) comes before the
// notice of our own change and undoes nothing, and while changes of ours
// made in a row (a parting and a join again) are not all told, the notices
// heard are ours and undo nothing either; nor does the graph of a cycle
// between them. ALSA shows a subscription at once and tells nothing, so there
// the system alone decides.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class JoinBook {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kTrustMs = 5000;

    // The numbers of the last notices the system gave of the port joined to
    // an endpoint and parted from it, 0 for none, and how many it gave of the
    // two. Numbers grow with each notice, of any port.
    struct Heard {
        std::uint64_t joined = 0;
        std::uint64_t parted = 0;
        std::uint64_t count = 0;
    };
    using Notices = std::function<Heard(const std::string& endpoint)>;
    // What the system had told just before a change of ours: the number of
    // its last notice of any port, and how many of the port and the endpoint.
    struct Told {
        std::uint64_t last = 0;
        std::uint64_t count = 0;
    };

    // The back end joined the port to `endpoint` (or parted them) at `at`,
    // when the system had told `before`; none where the system tells nothing.
    void noteOwn(const std::string& endpoint, bool joined, Clock::time_point at,
                 std::optional<Told> before = std::nullopt);
    // Forgets what the back end did with `endpoint`: it went away.
    void forget(const std::string& endpoint);
    void clear() { own_.clear(); }

    // The endpoints the port reaches now, given those the system shows it
    // joined to and its notices: sorted, each once. A change of ours (or its
    // undoing the notices tell) the system shows, or older than kTrustMs, is
    // left to the system from then on.
    std::vector<std::string> reach(const std::vector<std::string>& shown, Clock::time_point now,
                                   const Notices& notices = {});

private:
    // Our last change and what was told before the first of our changes in
    // a row that are not all told yet; `changes` counts them.
    struct Own {
        bool joined;
        Clock::time_point at;
        Told before;
        std::uint64_t changes;
    };
    std::map<std::string, Own> own_;
};

}  // namespace vx
