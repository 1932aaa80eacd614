#pragma once
// "This changed" announcements from the core. Windows subscribe; the core never
// calls a window. Topics are plain strings named next to the code that raises them.
#include <functional>
#include <map>
#include <string>

namespace vx {

struct Notice {
    std::string topic;
    int index = -1;  // a parameter number, a slot, a bank... as the topic says
    int value = 0;
    std::string text;
};

class Notifier {
public:
    using Listener = std::function<void(const Notice&)>;
    using Token = int;

    Token subscribe(Listener fn);
    void unsubscribe(Token token);
    // Tells every listener, in the order they subscribed. A listener may
    // subscribe or unsubscribe others while being told.
    void notify(const Notice& notice);
    void notify(std::string topic, int index = -1, int value = 0, std::string text = {}) {
        notify(Notice{std::move(topic), index, value, std::move(text)});
    }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::map<Token, Listener> listeners_;
    Token next_ = 1;
};

}  // namespace vx
