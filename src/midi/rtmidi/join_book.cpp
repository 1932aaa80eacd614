#include "midi/rtmidi/join_book.h"

#include <set>

namespace vx {

void JoinBook::noteOwn(const std::string& endpoint, bool joined, Clock::time_point at) {
    if (!endpoint.empty()) own_[endpoint] = Own{joined, at};
}

void JoinBook::forget(const std::string& endpoint) { own_.erase(endpoint); }

std::vector<std::string> JoinBook::reach(const std::vector<std::string>& shown, Clock::time_point now) {
    std::set<std::string> out(shown.begin(), shown.end());
    for (auto it = own_.begin(); it != own_.end();) {
        const bool isShown = out.count(it->first) > 0;
        if (isShown == it->second.joined || now - it->second.at >= std::chrono::milliseconds(kTrustMs)) {
            it = own_.erase(it);
            continue;
        }
        if (it->second.joined)
            out.insert(it->first);
        else
            out.erase(it->first);
        ++it;
    }
    return {out.begin(), out.end()};
}

}  // namespace vx
