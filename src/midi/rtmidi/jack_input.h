#pragma once
// The back end's MIDI inputs on JACK: one client of our own with a port per
// input, read through libjack itself. RtMidi's JACK input could not be closed
// safely under a flood of MIDI: it unregisters its port while its process
// callback may still read it, and libjack ends a client's thread by
// asynchronous cancellation, wherever the callback is (inside malloc, or
// holding a lock). Here the ports stay registered for the client's lifetime
// (parting an input only disconnects it), and closing first waits until the
// callback has left and will touch nothing more, before the client goes.
//
// The process callback also never trusts a port's buffer: on a busy machine a
// late cycle can read a buffer the server is already refilling, so an event
// that cannot be fetched, or does not lie wholly inside the buffer, ends that
// port's reading for the cycle.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// Which messages an input leaves out, as RtMidi's ignoreTypes does: SysEx
// (with the events that continue one), time code and clock, active sensing.
struct JackInputPort {
    std::string name;
    bool ignoreSysex = false;
    bool ignoreTime = false;
    bool ignoreSense = false;
};

// One port's filter: the process callback's own state.
class JackEventFilter {
public:
    explicit JackEventFilter(const JackInputPort& port = {})
        : sysex_(port.ignoreSysex), time_(port.ignoreTime), sense_(port.ignoreSense) {}
    // True when the event is to be delivered.
    bool takes(const unsigned char* data, std::size_t size);

private:
    bool sysex_, time_, sense_;
    bool droppingSysex_ = false;  // a left-out SysEx has not ended yet
};

// True when an event of `size` bytes at `data` lies wholly inside the port
// buffer of `bufferSize` bytes at `buffer`.
bool eventInsideBuffer(const void* buffer, std::size_t bufferSize, const unsigned char* data, std::size_t size);

class JackInput {
public:
    // Called on JACK's thread with each event that reached a port.
    using EventHandler = std::function<void(int port, const unsigned char* data, std::size_t size)>;

    JackInput();
    ~JackInput();
    JackInput(const JackInput&) = delete;
    JackInput& operator=(const JackInput&) = delete;

    // Opens the client under `name` (JACK adds "-01".. when taken) with an
    // input port for each of `ports`, never starting a server. False, with
    // the reason in `why`, when no server answers or it refuses.
    bool open(const std::string& name, const std::vector<JackInputPort>& ports, EventHandler handler,
              std::string* why = nullptr);
    // Returns once no callback runs and none will.
    void close();
    // The same for a client whose server has gone: it is left open
    // (jack_server.h), and this object can open a new one.
    void leave();
    bool isOpen() const;

    // The MIDI ports there are to read from, by their full names, in the
    // server's order.
    std::vector<std::string> sources() const;
    bool hasSource(const std::string& source) const;
    // Connects the port to `source`, or disconnects them; connections other
    // programs made to other sources stay.
    bool connect(int port, const std::string& source);
    void disconnect(int port, const std::string& source);
    // The port's full name, for the server's graph; empty for none.
    std::string portName(int port) const;

private:
    struct Client;
    std::unique_ptr<Client> client_;
};

}  // namespace vx
