/*
 * Hands out increasing tokens as map keys, so notify walks listeners in subscription order.
 */
#include "base/notifier.h"

#include <vector>

namespace vx {

Notifier::Token Notifier::subscribe(Listener fn) {
    Token t = next_++;
    listeners_[t] = std::move(fn);
    return t;
}

void Notifier::unsubscribe(Token token) { listeners_.erase(token); }

void Notifier::notify(const Notice& notice) {
    std::vector<Token> tokens;
    tokens.reserve(listeners_.size());
    // A snapshot of tokens comes first: listeners added during this notify are not told this time,
    // and ones removed before their turn are skipped.
    for (auto& [t, fn] : listeners_) tokens.push_back(t);
    for (Token t : tokens) {
        auto it = listeners_.find(t);
        if (it == listeners_.end()) continue;
        auto fn = it->second;  // the listener may unsubscribe itself
        fn(notice);
    }
}

}  // namespace vx
