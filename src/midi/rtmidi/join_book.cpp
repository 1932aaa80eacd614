#include "midi/rtmidi/join_book.h"

#include <set>

namespace vx {

void JoinBook::noteOwn(const std::string& endpoint, bool joined, Clock::time_point at, std::uint64_t heard) {
    if (!endpoint.empty()) own_[endpoint] = Own{joined, at, heard};
}

void JoinBook::forget(const std::string& endpoint) { own_.erase(endpoint); }

std::vector<std::string> JoinBook::reach(const std::vector<std::string>& shown, Clock::time_point now,
                                         const Notices& notices) {
    std::set<std::string> out(shown.begin(), shown.end());
    for (auto it = own_.begin(); it != own_.end();) {
        const Own& own = it->second;
        const Heard heard = notices ? notices(it->first) : Heard{};
        // Our change told, then its opposite: another program's, after ours.
        const std::uint64_t ours = own.joined ? heard.joined : heard.parted;
        const std::uint64_t undoing = own.joined ? heard.parted : heard.joined;
        const bool joined = ours > own.heard && undoing > ours ? !own.joined : own.joined;
        if ((out.count(it->first) > 0) == joined || now - own.at >= std::chrono::milliseconds(kTrustMs)) {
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
