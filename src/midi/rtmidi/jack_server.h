#pragma once
// Opening, closing and leaving JACK clients. RtMidi's JACK client neither
// fails nor says so when no server runs (it prints a warning and lists
// nothing), so the back end opens a client of its own first. A server is
// never started.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _jack_client;  // libjack's jack_client_t

namespace vx {

// Opens a JACK client under `name`, never starting a server. A server busy
// past its client timeout refuses an open that a moment later it takes, so a
// refusal is tried again a few times; no server at all is not. Null, with the
// reason in `why`, when no client opens.
_jack_client* openJackClient(const std::string& name, std::string* why = nullptr);

// The full names of the server's MIDI ports that send (`senders`) or take
// messages, in the server's order; and whether a port so named is one.
std::vector<std::string> jackMidiPorts(_jack_client* client, bool senders);
bool isJackMidiPort(_jack_client* client, const std::string& port, bool sender);

// Closing a JACK client cancels its threads wherever they are, so no callback
// of ours may still be running then (one cancelled inside malloc or holding a
// lock would hold the whole program). Each callback counts itself in `inside`
// before it looks at the closing flag; once the flag is set, this returns
// when the count is back to zero (or after two seconds, should a callback
// never return), and no callback does anything after.
void waitForCallbacksToLeave(const std::atomic<int>& inside);

// How closing one of our clients knows its process callback has left: the
// callback passes through the gate, which counts it in before it looks
// whether the gate is shut; once shut() returns, no callback does anything.
class JackCallbackGate {
public:
    template <typename Work>
    void pass(Work&& work) {
        inside_.fetch_add(1);
        if (!closing_.load()) work();
        inside_.fetch_sub(1);
    }
    void shut() {
        closing_.store(true);
        waitForCallbacksToLeave(inside_);
    }

private:
    std::atomic<int> inside_{0};
    std::atomic<bool> closing_{false};
};

// Sets `process` as the client's process callback and activates it; false
// when the server refuses.
bool activateJackClient(_jack_client* client, int (*process)(std::uint32_t, void*), void* arg);
// Closes a client whose gate is shut (or that never was active).
void closeJackClient(_jack_client* client);

// Opens one of our clients' state (`jack`, `gate`, a static `process`) under
// `name`: `setUp` registers its ports and returns the reason when the server
// refuses one (else nothing), then the client is activated. Null, with the
// reason in `why`, when a step fails; the client is closed again then.
template <typename Client, typename SetUp>
std::unique_ptr<Client> openOwnClient(std::unique_ptr<Client> client, const std::string& name, SetUp&& setUp,
                                      std::string* why) {
    client->jack = openJackClient(name, why);
    if (!client->jack) return nullptr;
    const std::string refused = setUp(*client);
    if (refused.empty() && activateJackClient(client->jack, &Client::process, client.get())) return client;
    closeJackClient(client->jack);
    if (why) *why = refused.empty() ? "the JACK server refuses a client" : refused;
    return nullptr;
}

// libjack's own threads take a lock of the whole library while they handle
// the server's notices, and a server that stops sends a burst of them: closing
// a client then can cancel its notice thread holding that lock, and the close
// waits for it for good. A client whose server has gone is therefore left
// open, its threads ending by themselves; what it needs is kept here for the
// program's life.
void keepForGood(void* object);

// One of our clients' state (`jack`, `gate`) closed, once no callback runs:
// closed with its client, or for a server that has gone left open for good.
template <typename Client>
void closeOwnClient(std::unique_ptr<Client>& client) {
    if (!client) return;
    client->gate.shut();
    closeJackClient(client->jack);
    client.reset();
}
template <typename Client>
void leaveOwnClient(std::unique_ptr<Client>& client) {
    if (!client) return;
    client->gate.shut();
    keepForGood(client.release());
}

// libjack says on the terminal, over several lines, that it finds no server
// or that the one it had has gone. While one of these exists that is an
// answer, not a fault, and libjack keeps quiet.
class QuietJack {
public:
    QuietJack();
    ~QuietJack();
    QuietJack(const QuietJack&) = delete;
    QuietJack& operator=(const QuietJack&) = delete;
};

}  // namespace vx
