/*
 * Reads MIDI input on JACK through a client of its own. open registers one input port per
 * JackInputPort, keeping each port's full name and a filter at the same index. It sizes the MIDI
 * buffer, then activates the client through openOwnClient. Each process cycle, the callback passes
 * the gate and walks every port's events: a port's reading stops at the first event that cannot be
 * fetched or lies outside its buffer, events the port's filter refuses are skipped, and the rest
 * reach the handler with the port's index. Without JACK, every call fails or returns empty.
 */
#include "midi/rtmidi/jack_input.h"

#include "midi/rtmidi/jack_server.h"

#include <atomic>
#include <cerrno>

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#include <jack/midiport.h>
#endif

namespace vx {
// Realtime bytes (0xF8 and up) may fall inside a SysEx, so they skip the dropping state and leave
// it as it was. Example with sysex_ set: F0 43 10 (no F7) is dropped and starts dropping. A
// following 01 02 F7 is dropped too and ends it. A 90 3C 40 instead would end dropping and be
// delivered.
bool JackEventFilter::takes(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return false;
    const unsigned char first = data[0];
    if (droppingSysex_ && first < 0xF8) {
        // What continues a left-out SysEx goes with it, up to its F7; any
        // other status ends it.
        if (first < 0x80 || first == 0xF7) {
            droppingSysex_ = data[size - 1] != 0xF7;
            return false;
        }
        droppingSysex_ = false;
    }
    if (first == 0xF0 && sysex_) {
        droppingSysex_ = data[size - 1] != 0xF7;
        return false;
    }
    if ((first == 0xF1 || first == 0xF8) && time_) return false;
    if (first == 0xFE && sense_) return false;
    return true;
}

// Compares addresses as integers. Rejecting size > bufferSize first keeps bufferSize - size from
// wrapping. Example: a buffer at 1000 of 64 bytes takes a 3-byte event at 1061 (61 <= 61) but not
// one at 1062.
bool eventInsideBuffer(const void* buffer, std::size_t bufferSize, const unsigned char* data, std::size_t size) {
    if (!buffer || !data || size == 0 || size > bufferSize) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    return at >= start && at - start <= bufferSize - size;
}

#if defined(VX_HAVE_JACK)

// The three vectors share indices: ports[i], names[i] and filters[i] describe the handler's port
// i.
struct JackInput::Client {
    jack_client_t* jack = nullptr;
    // Set before the client is activated and left alone until it is closed.
    std::vector<jack_port_t*> ports;
    std::vector<std::string> names;
    std::vector<JackEventFilter> filters;  // the process callback's
    EventHandler handler;
    // The byte size eventInsideBuffer checks events against; set in open before activation.
    std::size_t bufferBytes = 0;
    // Once shut, no callback touches a port or the handler again.
    JackCallbackGate gate;

    static int process(jack_nframes_t frames, void* arg) {
        auto* c = static_cast<Client*>(arg);
        c->gate.pass([c, frames] { c->read(frames); });
        return 0;
    }

    void read(jack_nframes_t frames) {
        for (std::size_t i = 0; i < ports.size(); ++i) {
            void* buffer = jack_port_get_buffer(ports[i], frames);
            if (!buffer) continue;
            const std::uint32_t count = jack_midi_get_event_count(buffer);
            for (std::uint32_t j = 0; j < count; ++j) {
                jack_midi_event_t event{};
                // A buffer that changes while it is read ends this port's cycle.
                if (jack_midi_event_get(&event, buffer, j) != 0) break;
                // Break rather than continue, because the rest of this buffer cannot be relied on
                // either.
                if (!eventInsideBuffer(buffer, bufferBytes, event.buffer, event.size)) break;
                if (!filters[i].takes(event.buffer, event.size)) continue;
                // Exceptions from the handler are swallowed so none unwinds into libjack's thread.
                try {
                    handler(static_cast<int>(i), event.buffer, event.size);
                } catch (...) {
                }
            }
        }
    }
};

bool JackInput::open(const std::string& name, const std::vector<JackInputPort>& ports, EventHandler handler,
                     std::string* why) {
    // Closing first means an earlier client's callbacks have stopped before client_ is replaced.
    close();
    auto c = std::make_unique<Client>();
    c->handler = std::move(handler);
    // Runs after the client opens and before it is activated, so the vectors are complete before
    // any callback reads them. A refused port returns its reason, and openOwnClient then closes
    // the client.
    auto setUp = [&ports](Client& state) -> std::string {
        for (const JackInputPort& p : ports) {
            jack_port_t* port = jack_port_register(state.jack, p.name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput,
                                                   0);
            if (!port) return "the JACK server refuses the port \"" + p.name + "\"";
            state.ports.push_back(port);
            state.names.emplace_back(jack_port_name(port));
            state.filters.emplace_back(p);
        }
        state.bufferBytes = jack_port_type_get_buffer_size(state.jack, JACK_DEFAULT_MIDI_TYPE);
        // When the MIDI type reports no size, the audio buffer in frames times sizeof(float) is
        // used instead.
        if (state.bufferBytes == 0) state.bufferBytes = jack_get_buffer_size(state.jack) * sizeof(float);
        return {};
    };
    client_ = openOwnClient(std::move(c), name, setUp, why);
    return client_ != nullptr;
}

void JackInput::close() { closeOwnClient(client_); }

void JackInput::leave() { leaveOwnClient(client_); }

std::vector<std::string> JackInput::sources() const {
    if (!client_) return {};
    return jackMidiPorts(client_->jack, true);
}

bool JackInput::hasSource(const std::string& source) const {
    return client_ && isJackMidiPort(client_->jack, source, true);
}

bool JackInput::connect(int port, const std::string& source) {
    if (!client_ || port < 0 || port >= static_cast<int>(client_->ports.size())) return false;
    const int rc = jack_connect(client_->jack, source.c_str(), client_->names[static_cast<std::size_t>(port)].c_str());
    // EEXIST means the two ports are already connected, which counts as success.
    return rc == 0 || rc == EEXIST;
}

void JackInput::disconnect(int port, const std::string& source) {
    if (!client_ || port < 0 || port >= static_cast<int>(client_->ports.size())) return;
    jack_disconnect(client_->jack, source.c_str(), client_->names[static_cast<std::size_t>(port)].c_str());
}

std::string JackInput::portName(int port) const {
    if (!client_ || port < 0 || port >= static_cast<int>(client_->names.size())) return {};
    return client_->names[static_cast<std::size_t>(port)];
}

#else

struct JackInput::Client {};

bool JackInput::open(const std::string&, const std::vector<JackInputPort>&, EventHandler, std::string* why) {
    if (why) *why = "built without JACK";
    return false;
}
void JackInput::close() { client_.reset(); }
void JackInput::leave() { client_.reset(); }
std::vector<std::string> JackInput::sources() const { return {}; }
bool JackInput::hasSource(const std::string&) const { return false; }
bool JackInput::connect(int, const std::string&) { return false; }
void JackInput::disconnect(int, const std::string&) {}
std::string JackInput::portName(int) const { return {}; }

#endif

JackInput::JackInput() = default;
// close waits for the callback to leave before the Client is freed.
JackInput::~JackInput() { close(); }

bool JackInput::isOpen() const { return client_ != nullptr; }

}  // namespace vx
