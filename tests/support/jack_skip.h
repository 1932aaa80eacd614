#pragma once
// A JACK test whose server is missing skips, except on CI (CI=true), where it
// fails with the reason: a run must never pass without its end-to-end roads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "midi/rtmidi/jack_server.h"

namespace vx::test {

inline bool onCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// Whether the JACK server the test was handed answers. A server busy with
// other tests' clients can refuse one for a moment: it is asked again for up
// to 5 s before the test takes it for missing.
inline bool jackServerAnswers(std::string* why) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!jackServerRuns(why)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return true;
}

}  // namespace vx::test

#define VX_SKIP_WITHOUT_JACK(reason)                                        \
    do {                                                                    \
        if (::vx::test::onCi()) {                                           \
            FAIL() << "CI=true, and this JACK test cannot run: " << reason; \
        } else {                                                            \
            GTEST_SKIP() << reason;                                         \
        }                                                                   \
    } while (0)
