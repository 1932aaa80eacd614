#include "midi/rtmidi/jack_output.h"

#include "midi/rtmidi/jack_server.h"

#include <climits>

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#endif

namespace vx {

#if defined(VX_HAVE_JACK)

struct JackOutput::Client {
    jack_client_t* jack = nullptr;
    // Set before the client is activated and left alone until it is closed.
    jack_port_t* port = nullptr;
    std::string portName;
    jack_ringbuffer_t* queue = nullptr;  // the main thread writes, the callback reads
    JackCallbackGate gate;

    ~Client() {
        if (queue) jack_ringbuffer_free(queue);
    }

    static int process(jack_nframes_t frames, void* arg) {
        auto* c = static_cast<Client*>(arg);
        c->gate.pass([c, frames] { c->write(frames); });
        return 0;
    }

    void write(jack_nframes_t frames) {
        void* buffer = jack_port_get_buffer(port, frames);
        if (!buffer) return;
        jack_midi_clear_buffer(buffer);
        int size = 0;
        while (jack_ringbuffer_peek(queue, reinterpret_cast<char*>(&size), sizeof size) == sizeof size &&
               jack_ringbuffer_read_space(queue) >= sizeof size + static_cast<std::size_t>(size)) {
            jack_midi_data_t* to = jack_midi_event_reserve(buffer, 0, static_cast<std::size_t>(size));
            // A full buffer keeps the rest for the next cycle; a message that
            // does not fit in an empty one never will, and goes.
            if (!to && jack_midi_get_event_count(buffer) > 0) break;
            jack_ringbuffer_read_advance(queue, sizeof size);
            if (to)
                jack_ringbuffer_read(queue, reinterpret_cast<char*>(to), static_cast<std::size_t>(size));
            else
                jack_ringbuffer_read_advance(queue, static_cast<std::size_t>(size));
        }
    }
};

bool JackOutput::open(const std::string& name, const std::string& port, std::string* why) {
    close();
    auto setUp = [&port](Client& c) -> std::string {
        c.queue = jack_ringbuffer_create(kQueueBytes);
        if (!c.queue) return "no memory for the JACK output's queue";
        c.port = jack_port_register(c.jack, port.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!c.port) return "the JACK server refuses the port \"" + port + "\"";
        // Read back: the client's name is the one the server gave, which is
        // not the one asked for when another copy holds it.
        c.portName = jack_port_name(c.port);
        return {};
    };
    client_ = openOwnClient(std::make_unique<Client>(), name, setUp, why);
    return client_ != nullptr;
}

void JackOutput::close() { closeOwnClient(client_); }

void JackOutput::leave() { leaveOwnClient(client_); }

std::vector<std::string> JackOutput::destinations() const {
    if (!client_) return {};
    return jackMidiPorts(client_->jack, false);
}

bool JackOutput::hasDestination(const std::string& destination) const {
    return client_ && isJackMidiPort(client_->jack, destination, false);
}

bool JackOutput::send(const unsigned char* data, std::size_t size) {
    if (!client_ || !data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    const int n = static_cast<int>(size);
    if (jack_ringbuffer_write_space(client_->queue) < sizeof n + size) return false;
    // The callback takes a message once its length and all its bytes are there.
    jack_ringbuffer_write(client_->queue, reinterpret_cast<const char*>(&n), sizeof n);
    jack_ringbuffer_write(client_->queue, reinterpret_cast<const char*>(data), size);
    return true;
}

std::string JackOutput::portName() const { return client_ ? client_->portName : std::string(); }

#else

struct JackOutput::Client {};

bool JackOutput::open(const std::string&, const std::string&, std::string* why) {
    if (why) *why = "built without JACK";
    return false;
}
void JackOutput::close() { client_.reset(); }
void JackOutput::leave() { client_.reset(); }
std::vector<std::string> JackOutput::destinations() const { return {}; }
bool JackOutput::hasDestination(const std::string&) const { return false; }
bool JackOutput::send(const unsigned char*, std::size_t) { return false; }
std::string JackOutput::portName() const { return {}; }

#endif

JackOutput::JackOutput() = default;
JackOutput::~JackOutput() { close(); }

bool JackOutput::isOpen() const { return client_ != nullptr; }

}  // namespace vx
