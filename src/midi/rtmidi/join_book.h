#pragma once
// What one of the back end's ports reaches: the endpoints the MIDI system
// shows it joined to (a JACK server's connections, ALSA's subscriptions),
// whoever made the joins, together with the back end's own joins and partings
// the system does not show yet. A JACK server shows a connection made or
// broken only from a later cycle on, on a loaded machine more than a second
// later: until then a change of ours counts as made, for kTrustMs at most.
// So a join of ours the server shows late is never taken for one another
// program undid; one undone before it ever showed reads parted once that time
// is up. ALSA shows a subscription at once, so there the system alone decides.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace vx {

class JoinBook {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kTrustMs = 5000;

    // The back end joined the port to `endpoint` (or parted them) at `at`.
    void noteOwn(const std::string& endpoint, bool joined, Clock::time_point at);
    // Forgets what the back end did with `endpoint`: it went away.
    void forget(const std::string& endpoint);
    void clear() { own_.clear(); }

    // The endpoints the port reaches now, given those the system shows it
    // joined to: sorted, each once. A change of ours the system shows, or
    // one older than kTrustMs, is left to the system from then on.
    std::vector<std::string> reach(const std::vector<std::string>& shown, Clock::time_point now);

private:
    struct Own {
        bool joined;
        Clock::time_point at;
    };
    std::map<std::string, Own> own_;
};

}  // namespace vx
