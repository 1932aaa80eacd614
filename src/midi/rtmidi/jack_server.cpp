#include "midi/rtmidi/jack_server.h"

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#endif

#include <mutex>

namespace vx {

#if defined(VX_HAVE_JACK)

namespace {
void discard(const char*) {}
}  // namespace

void quietJackMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(discard);
        jack_set_info_function(discard);
    });
}

bool jackServerRuns(std::string* why) {
    quietJackMessages();
    jack_status_t status{};
    jack_client_t* client = jack_client_open("vexaloom-probe", JackNoStartServer, &status);
    if (!client) {
        if (why) *why = "no JACK server answers";
        return false;
    }
    jack_client_close(client);
    return true;
}

#else

void quietJackMessages() {}

bool jackServerRuns(std::string* why) {
    if (why) *why = "built without JACK";
    return false;
}

#endif

}  // namespace vx
