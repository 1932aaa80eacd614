#include "midi/rtmidi/jack_server.h"

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#endif

#include <cstdio>

namespace vx {

#if defined(VX_HAVE_JACK)

namespace {
void discard(const char*) {}
void toStderr(const char* message) { std::fprintf(stderr, "%s\n", message); }
}  // namespace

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

#endif

}  // namespace vx
