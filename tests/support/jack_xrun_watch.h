#pragma once
// Counts the cycles the JACK server reports late (xruns) while it lives. A
// late cycle drops that period's MIDI whatever the sender does: the count
// tells a loss on an overloaded machine from a fault of the sender.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>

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

// Runs `attempt(n)`, n from 1, until it returns true. A late JACK cycle drops
// its period's MIDI whatever the sender does, so an attempt that fails while
// the server reports late cycles is the machine's, not the sender's: it runs
// again (`tries` in all), and the output says so. An attempt that fails with
// no late cycle, or the last one, adds a failure and returns false.
inline bool despiteLateCycles(const std::string& what, const std::function<bool(int attempt)>& attempt, int tries = 3) {
    for (int n = 1;; ++n) {
        XrunWatch xruns;
        if (attempt(n)) return true;
        const int late = xruns.count();
        if (late == 0 || n == tries) {
            ADD_FAILURE() << what << ": failed with " << late << " JACK cycle(s) reported late meanwhile";
            return false;
        }
        std::printf("%s: failed with %d JACK cycle(s) reported late (each drops its period's MIDI); again\n",
                    what.c_str(), late);
    }
}

}  // namespace vx::test
