#pragma once
// Counts the cycles the JACK server reports late (xruns) while it lives. A
// late cycle drops that period's MIDI whatever the sender does: the count
// tells a loss on an overloaded machine from a fault of the sender.
#include <jack/jack.h>

#include <atomic>

namespace vx::test {

class XrunWatch {
public:
    XrunWatch() {
        jack_status_t status{};
        client_ = jack_client_open("vexaloom-xrun-watch", JackNoStartServer, &status);
        if (!client_) return;
        jack_set_xrun_callback(
            client_,
            [](void* count) {
                static_cast<std::atomic<int>*>(count)->fetch_add(1);
                return 0;
            },
            &count_);
        if (jack_activate(client_) != 0) {
            jack_client_close(client_);
            client_ = nullptr;
        }
    }
    ~XrunWatch() {
        if (client_) jack_client_close(client_);
    }
    XrunWatch(const XrunWatch&) = delete;
    XrunWatch& operator=(const XrunWatch&) = delete;
    int count() const { return count_.load(); }

private:
    jack_client_t* client_ = nullptr;
    std::atomic<int> count_{0};
};

}  // namespace vx::test
