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

bool jackServerRuns(std::string* why) {
    // libjack says on the terminal, over several lines, that it found no
    // server; here that is an answer, not a fault.
    jack_set_error_function(discard);
    jack_set_info_function(discard);
    jack_status_t status{};
    jack_client_t* client = jack_client_open("vexaloom-probe", JackNoStartServer, &status);
    if (client) jack_client_close(client);
    jack_set_error_function(toStderr);
    jack_set_info_function(toStderr);
    if (!client && why) *why = "no JACK server answers";
    return client != nullptr;
}

#else

bool jackServerRuns(std::string* why) {
    if (why) *why = "built without JACK";
    return false;
}

#endif

}  // namespace vx
