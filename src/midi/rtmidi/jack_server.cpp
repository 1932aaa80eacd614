#include "midi/rtmidi/jack_server.h"

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#include <sys/uio.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#endif

#include <mutex>
#include <vector>

namespace vx {

#if defined(VX_HAVE_JACK)

namespace {
constexpr int kOpenTries = 3;
constexpr int kOpenPauseMs = 100;
// How long closing waits for a callback to leave. Ours only hand a few
// packets or a notice to the main thread's queue, which takes microseconds.
constexpr int kLeaveMs = 2000;
void discard(const char*) {}
// libjack prints from its own threads, and closing a client cancels them
// wherever they are: a thread cancelled inside stdio or malloc would keep its
// lock for good. One bare writev takes none.
void toStderr(const char* message) {
    if (!message) return;
    char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(message), std::strlen(message)}, {&newline, 1}};
    (void)::writev(STDERR_FILENO, parts, 2);
}
void printUnlocked() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(toStderr);
        jack_set_info_function(toStderr);
    });
}
}  // namespace

jack_client_t* openJackClient(const std::string& name, std::string* why) {
    printUnlocked();
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kOpenPauseMs));
        jack_status_t status{};
        if (jack_client_t* client = jack_client_open(name.c_str(), JackNoStartServer, &status)) return client;
        if (status & JackServerFailed) break;  // no server to ask again
    }
    if (why) *why = "no JACK server answers";
    return nullptr;
}

std::vector<std::string> jackMidiPorts(jack_client_t* client, bool senders) {
    std::vector<std::string> out;
    if (!client) return out;
    const unsigned long flags = senders ? JackPortIsOutput : JackPortIsInput;
    if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags)) {
        for (const char** p = ports; *p; ++p) out.emplace_back(*p);
        jack_free(ports);
    }
    return out;
}

bool isJackMidiPort(jack_client_t* client, const std::string& port, bool sender) {
    jack_port_t* p = client ? jack_port_by_name(client, port.c_str()) : nullptr;
    return p && (jack_port_flags(p) & (sender ? JackPortIsOutput : JackPortIsInput)) != 0;
}

bool activateJackClient(jack_client_t* client, int (*process)(std::uint32_t, void*), void* arg) {
    jack_set_process_callback(client, process, arg);
    return jack_activate(client) == 0;
}

void closeJackClient(jack_client_t* client) {
    jack_deactivate(client);  // nothing to do for one never active
    jack_client_close(client);
}

void waitForCallbacksToLeave(const std::atomic<int>& inside) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLeaveMs);
    while (inside.load() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QuietJack::QuietJack() {
    // The first open installs the printer once; done here first, it cannot
    // undo the silence of an open that comes while this exists.
    printUnlocked();
    jack_set_error_function(discard);
    jack_set_info_function(discard);
}

QuietJack::~QuietJack() {
    jack_set_error_function(toStderr);
    jack_set_info_function(toStderr);
}

#else

void waitForCallbacksToLeave(const std::atomic<int>&) {}

QuietJack::QuietJack() = default;
QuietJack::~QuietJack() = default;

_jack_client* openJackClient(const std::string&, std::string* why) {
    if (why) *why = "built without JACK";
    return nullptr;
}

bool activateJackClient(_jack_client*, int (*)(std::uint32_t, void*), void*) { return false; }
void closeJackClient(_jack_client*) {}
std::vector<std::string> jackMidiPorts(_jack_client*, bool) { return {}; }
bool isJackMidiPort(_jack_client*, const std::string&, bool) { return false; }

#endif

void keepForGood(void* object) {
    static std::mutex guard;
    static auto* kept = new std::vector<void*>();  // never freed: what it holds stays in use
    std::lock_guard<std::mutex> lock(guard);
    kept->push_back(object);
}

}  // namespace vx
