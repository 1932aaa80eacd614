#include "midi/rtmidi/join_book.h"

#include <set>

namespace vx {

void JoinBook::noteOwn(const std::string& endpoint, bool joined, Clock::time_point at, std::optional<Told> before) {
    if (endpoint.empty()) return;
    auto it = own_.find(endpoint);
    if (before && it != own_.end() && at - it->second.at < std::chrono::milliseconds(kTrustMs) &&
        before->count >= it->second.before.count && before->count - it->second.before.count < it->second.changes) {
        // The earlier changes are not all told: their notices are still to come.
        it->second.joined = joined;
        it->second.at = at;
        ++it->second.changes;
        return;
    }
    own_[endpoint] = Own{joined, at, before.value_or(Told{}), 1};
}

void JoinBook::forget(const std::string& endpoint) { own_.erase(endpoint); }

std::vector<std::string> JoinBook::reach(const std::vector<std::string>& shown, Clock::time_point now,
                                         const Notices& notices) {
    std::set<std::string> out(shown.begin(), shown.end());
    for (auto it = own_.begin(); it != own_.end();) {
        const Own& own = it->second;
        const Heard heard = notices ? notices(it->first) : Heard{};
        const bool allTold = !notices || heard.count >= own.before.count + own.changes;
        // Our changes told, the last of them then its opposite: another
        // program's, after ours.
        const std::uint64_t ours = own.joined ? heard.joined : heard.parted;
        const std::uint64_t undoing = own.joined ? heard.parted : heard.joined;
        const bool joined = allTold && ours > own.before.last && undoing > ours ? !own.joined : own.joined;
        // The graph of a cycle between changes of ours shows one of them, not the last.
        const bool settled = allTold || own.changes <= 1;
        if (((out.count(it->first) > 0) == joined && settled) || now - own.at >= std::chrono::milliseconds(kTrustMs)) {
            it = own_.erase(it);
            continue;
        }
        if (joined)
            out.insert(it->first);
        else
            out.erase(it->first);
        ++it;
    }
    return {out.begin(), out.end()};
}

}  // namespace vx
