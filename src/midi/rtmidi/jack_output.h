#pragma once
// The back end's MIDI output on JACK: a client of our own with one port,
// whose names are read back from the server once it opened. JACK gives a
// client whose name is taken the next free "<name>-NN", and another copy of
// the editor can take a name between a look and an open, so the port this
// process registered is known only from what the server answered: never from
// a name chosen beforehand.
//
// Messages are queued, each behind an int holding its length, in a ring of
// kQueueBytes (one byte of it stays free); the process callback moves every
// whole message queued into the port's buffer once a cycle (JackWatch paces
// sends by that rule). A message that does not fit in this cycle's buffer
// waits for the next one instead of being dropped. Closing waits until the
// callback has left, as the inputs' does (jack_input.h).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class JackOutput {
public:
    static constexpr std::size_t kQueueBytes = 16384;

    JackOutput();
    ~JackOutput();
    JackOutput(const JackOutput&) = delete;
    JackOutput& operator=(const JackOutput&) = delete;

    // Opens the client under `name` with an output port named `port`, never
    // starting a server. False, with the reason in `why`, when no server
    // answers or it refuses.
    bool open(const std::string& name, const std::string& port, std::string* why = nullptr);
    // Returns once no callback runs and none will.
    void close();
    // The same for a client whose server has gone: it is left open
    // (jack_server.h), and this object can open a new one.
    void leave();
    bool isOpen() const;

    // The port's full name as the server gave it ("<client>:<port>"); empty
    // while closed.
    std::string portName() const;
    // The MIDI ports there are to send to, by their full names, in the
    // server's order.
    std::vector<std::string> destinations() const;
    bool hasDestination(const std::string& destination) const;
    // Queues one whole message for the next cycle; false when the queue has
    // no room for it (nothing is queued then).
    bool send(const unsigned char* data, std::size_t size);

private:
    struct Client;
    std::unique_ptr<Client> client_;
};

}  // namespace vx
