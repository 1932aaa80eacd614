#pragma once
// The MIDI system as the editor sees it: one client, one output port and two
// input ports (the synthesizer and an optional controller keyboard), joined to
// endpoints listed by index. No platform type appears here.
#include <functional>
#include <string>
#include <vector>

#include "sysex/bytes.h"

namespace vx {

enum class InputPort { Synth = 0, Keyboard = 1 };

class MidiBackend {
public:
    virtual ~MidiBackend() = default;

    // False when the system refuses the client (no MIDI system at all).
    virtual bool openClient(const std::string& name) = 0;
    virtual void closeClient() = 0;

    virtual int sourceCount() = 0;
    virtual std::string sourceName(int index) = 0;  // "" for an index that is gone
    virtual int destinationCount() = 0;
    virtual std::string destinationName(int index) = 0;

    // Joining returns false when the endpoint cannot be opened; the port's own
    // join is then left parted. Joining anew or parting ends the port's own
    // join, whoever joined that endpoint since; joins another program made to
    // other endpoints stay. Parting a port that is not joined does nothing.
    virtual bool connectInput(InputPort port, int source) = 0;
    virtual void disconnectInput(InputPort port) = 0;
    virtual bool connectOutput(int destination) = 0;
    virtual void disconnectOutput() = 0;
    // Whether a port's join was undone by another program (a patchbay) while
    // its endpoint stayed: from then until that endpoint goes, or the port is
    // joined or parted anew. Such a port is not joined again on its own.
    virtual bool outputUndone() = 0;
    virtual bool inputUndone(InputPort port) = 0;
    // The listed names of the endpoints a port is joined to now, whoever made
    // the joins: another program (a patchbay) may join the port too. What the
    // output's reading returns is where sends go until the next reading or
    // join or parting: none, and nothing is sent. An input hears what its
    // reading returns in the same way.
    virtual std::vector<std::string> outputJoins() = 0;
    virtual std::vector<std::string> inputJoins(InputPort port) = 0;

    // Sends one packet at once to where the output reads joined; a silent
    // no-op while it reads parted. A failure of the system is raised as an
    // exception: a message that did not leave is never reported as sent.
    virtual void send(const Bytes& packet) = 0;

    // Arriving packet lists, delivered on the main thread, one call per list.
    using PacketHandler = std::function<void(InputPort, const std::vector<Bytes>&)>;
    virtual void setInputHandler(PacketHandler handler) = 0;

    // The MIDI system can go away under an open client (a JACK server that
    // stops). A send that finds it gone raises; then every port is parted, the
    // lists are empty and sends are silent no-ops. Once the system answers
    // again the client is open anew, every port still parted. Endpoints: some
    // came or went while the client is open (a device plugged in or out, an
    // instrument's client that quit or started): the lists may differ from the
    // last listing, or a port may be joined otherwise though the lists look
    // the same (an endpoint that went and came back under its name, or a join
    // another program made or undid); a burst of them is told once. Every change is told on
    // the main thread, never from inside a call.
    enum class SystemChange { Lost, Back, Endpoints };
    using SystemHandler = std::function<void(SystemChange)>;
    virtual void setSystemHandler(SystemHandler handler) = 0;
};

}  // namespace vx
