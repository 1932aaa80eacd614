#include "midi/rtmidi/jack_server.h"

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#endif

#include <chrono>
#include <cstdio>
#include <thread>

namespace vx {

#if defined(VX_HAVE_JACK)

namespace {
constexpr int kOpenTries = 3;
constexpr int kOpenPauseMs = 100;
void discard(const char*) {}
void toStderr(const char* message) { std::fprintf(stderr, "%s\n", message); }
}  // namespace

jack_client_t* openJackClient(const std::string& name, std::string* why) {
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kOpenPauseMs));
        jack_status_t status{};
        if (jack_client_t* client = jack_client_open(name.c_str(), JackNoStartServer, &status)) return client;
        if (status & JackServerFailed) break;  // no server to ask again
    }
    if (why) *why = "no JACK server answers";
    return nullptr;
}

QuietJack::QuietJack() {
    jack_set_error_function(discard);
    jack_set_info_function(discard);
}

QuietJack::~QuietJack() {
    jack_set_error_function(toStderr);
    jack_set_info_function(toStderr);
}

bool jackServerRuns(std::string* why) {
    QuietJack quiet;
    jack_status_t status{};
    jack_client_t* client = jack_client_open("vexaloom-probe", JackNoStartServer, &status);
    if (client) jack_client_close(client);
    if (!client && why) *why = "no JACK server answers";
    return client != nullptr;
}

#else

QuietJack::QuietJack() = default;
QuietJack::~QuietJack() = default;

bool jackServerRuns(std::string* why) {
    if (why) *why = "built without JACK";
    return false;
}

_jack_client* openJackClient(const std::string&, std::string* why) {
    if (why) *why = "built without JACK";
    return nullptr;
}

#endif

}  // namespace vx
