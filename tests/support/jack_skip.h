#pragma once
// A JACK test whose server is missing skips, except on CI (CI=true), where it
// fails with the reason: a run must never pass without its end-to-end roads.
#include <gtest/gtest.h>

#include <stdio.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace vx::test {

inline bool onCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// Whether a JACK server answers now (the one JACK_DEFAULT_SERVER names), asked
// by a process of its own: a client opened and closed here at once could be
// cancelled inside libjack's lock (midi/rtmidi/jack_server.h) and hold every
// later close of the test.
inline bool jackServerAnswersNow(std::string* why = nullptr) {
    std::string said;
    if (FILE* check = ::popen("jack_wait -c 2>/dev/null", "r")) {
        char buffer[64];
        while (std::fgets(buffer, sizeof buffer, check)) said += buffer;
        ::pclose(check);
    }
    const bool runs = said.rfind("running", 0) == 0;
    if (!runs && why) *why = "no JACK server answers";
    return runs;
}

// The ports of the JACK server the test was handed, one a line, each followed
// by its connections indented (jack_lsp -c), asked by a process of its own
// for the reason above.
inline std::string jackPortsNow() {
    std::string said;
    if (FILE* lsp = ::popen("jack_lsp -c 2>/dev/null", "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, lsp)) said += buffer;
        ::pclose(lsp);
    }
    return said;
}

// Whether the JACK server the test was handed answers. A server busy with
// other tests' clients can refuse one for a moment: it is asked again for up
// to 5 s before the test takes it for missing.
inline bool jackServerAnswers(std::string* why) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!jackServerAnswersNow(why)) {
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
