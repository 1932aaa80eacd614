#pragma once
// Another copy of the editor on the JACK server, as far as the editor's own
// output can tell: a client opened under the editor's name with an output
// port of the same name. Opened at the back end's seam (beforeOutputOpens),
// it takes the name the editor was about to get. It sends nothing, but
// clears its port's buffer each cycle as a real output does: the server
// mixes nothing into a port joined to one whose buffer was never set up.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <string>

namespace vx::test {

class JackOtherCopy {
public:
    JackOtherCopy() = default;
    ~JackOtherCopy() { quit(); }
    JackOtherCopy(const JackOtherCopy&) = delete;
    JackOtherCopy& operator=(const JackOtherCopy&) = delete;

    // Opens under `name` (JACK renames it when the name is taken) with a port
    // named `port`; false when the server refuses.
    bool open(const std::string& name, const std::string& port = "outport") {
        jack_status_t status{};
        client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
        if (!client_) return false;
        jack_port_t* p = jack_port_register(client_, port.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        port_ = p ? jack_port_name(p) : "";
        if (!p || jack_set_process_callback(client_, &process, p) != 0 || jack_activate(client_) != 0) {
            quit();
            return false;
        }
        return true;
    }
    // The copy quits: its client and port go.
    void quit() {
        if (client_) jack_client_close(client_);
        client_ = nullptr;
    }
    bool isOpen() const { return client_ != nullptr; }
    // Its output port's full name, as the server gave it.
    const std::string& port() const { return port_; }

private:
    static int process(jack_nframes_t frames, void* port) {
        if (void* buffer = jack_port_get_buffer(static_cast<jack_port_t*>(port), frames))
            jack_midi_clear_buffer(buffer);
        return 0;
    }

    jack_client_t* client_ = nullptr;
    std::string port_;
};

}  // namespace vx::test
