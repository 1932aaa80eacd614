#pragma once
// The real MIDI system through RtMidi (ALSA on Linux, and JACK where ALSA's
// sequencer is missing and a JACK server runs; CoreMIDI on macOS, WinMM on
// Windows); the inputs are a client of their own, named after the output's
// client (inputClientName), on JACK one of our own (jack_input.h). Inputs
// are called on a thread of their own: every packet is handed to the main
// thread through the scheduler's post before anything else sees it, cut into
// one MIDI message per packet. Endpoints are
// listed under normalised names, the application's own ports left out; SysEx
// pieces leave as one whole message.
//
// On JACK a watch of the back end's own follows the server: when it stops,
// every port is parted and the lists go empty, and once a server answers again
// the client opens anew. Sends never hand RtMidi more than the server has been
// seen to take, so a server that is gone or stands still cannot hold the
// editor.
//
// Endpoints that come and go, and connections made or broken, are heard
// through that watch on JACK, and on ALSA through the sequencer's
// announcements (alsa_watch.h); a change the lists show, or a join that held
// at the last look and holds no more (its endpoint went and came back under
// its name between two looks, or another program undid it), is told as
// SystemChange::Endpoints, once for a burst. A join holds while the JACK
// server still connects its ports, or ALSA's sequencer keeps its
// subscription; a join undone while the same endpoint stays (the same JACK
// port of the same client, or the same ALSA address with no exit announced
// since) reads as undone until that endpoint goes. The joins are also looked
// at once a second, in case a notice never comes.
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/midi_backend.h"
#include "base/scheduler.h"
#include "midi/rtmidi/alsa_watch.h"
#include "midi/rtmidi/jack_input.h"
#include "midi/rtmidi/jack_watch.h"
#include "midi/rtmidi/port_names.h"
#include "midi/rtmidi/sysex_assembler.h"
#include "sysex/message_splitter.h"

class RtMidiIn;
class RtMidiOut;

namespace vx {

// The MIDI systems a client may be opened on; Native is the platform's own.
enum class MidiSystem { Alsa, Jack, Native };
// In the order they are tried: on Linux ALSA's sequencer, then JACK.
std::vector<MidiSystem> defaultMidiSystems();

class RtMidiBackend : public MidiBackend {
public:
    // How often a lost system is asked whether it answers again.
    static constexpr int kRetryMs = 1000;
    // How often the joins and lists are looked at without a notice.
    static constexpr int kLookMs = 1000;
    // How long a JACK join may take to show in the server's graph (besides
    // JackWatch::kCyclesToShow): the server changes its graph between cycles,
    // and only once no client is late, or after its client timeout.
    static constexpr int kShowMs = 1000;

    // `systems`: the systems tried when the client opens, first one that
    // answers wins. JACK is tried only when a JACK server runs.
    explicit RtMidiBackend(Scheduler& mainThread, std::vector<MidiSystem> systems = defaultMidiSystems());
    ~RtMidiBackend() override;

    // False (never an exception) when no MIDI system answers.
    bool openClient(const std::string& name) override;
    void closeClient() override;
    // A count lists the endpoints afresh; names and joins use that listing.
    int sourceCount() override;
    std::string sourceName(int index) override;
    int destinationCount() override;
    std::string destinationName(int index) override;
    // Before opening, the endpoint at the listed index must still carry the
    // name it had when listed; otherwise the join fails.
    bool connectInput(InputPort port, int source) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(int destination) override;
    void disconnectOutput() override;
    bool outputHolds() override;
    bool inputHolds(InputPort port) override;
    bool outputUndone() override;
    bool inputUndone(InputPort port) override;
    // Raises std::runtime_error when the system fails to send, refuses the
    // message (on JACK: one larger than a port carries), or takes nothing for
    // JackWatch::kStallMs.
    void send(const Bytes& packet) override;
    void setInputHandler(PacketHandler handler) override;
    void setSystemHandler(SystemHandler handler) override;

    // The reason the client was refused, for the message the editor shows.
    const std::string& lastError() const { return lastError_; }
    // When the client opened on a later system than the first tried: why the
    // earlier ones were passed over, and which took it, in one line.
    const std::string& fallback() const { return fallback_; }
    // The MIDI system in use, "alsa" or "jack"...; empty while no client is open.
    std::string apiName() const;
    // The largest message send() takes; 0 for no limit of the system's.
    std::size_t largestMessage() const;

private:
    struct InputCtx;
    // What the main thread's posted work needs, held apart so that work
    // posted by an input thread finds nothing once the back end is gone.
    struct Shared {
        PacketHandler handler;
        SystemHandler system;
        std::array<std::uint64_t, 2> session{};  // the join each input delivers for; 0 parted
    };
    using Clock = std::chrono::steady_clock;
    // How a join stood at a look.
    enum class Standing { Holds, Undone, Gone };
    // One port's join: the endpoint by RtMidi's name and who held it then,
    // the watch's cycle count and the time when it was made, whether the
    // server has shown it, and how it stood at the last look.
    struct Join {
        std::string endpoint;  // empty while parted
        std::string holder;    // JackWatch::owner, AlsaWatch::holder
        std::uint64_t cycle = 0;
        Clock::time_point at{};
        bool shown = false;
        Standing told = Standing::Holds;
    };
    static constexpr std::size_t kOutputJoin = 2;  // after the two inputs
    struct Listed {
        unsigned port;     // RtMidi's port number
        std::string raw;   // RtMidi's name
        std::string name;  // the listed name
    };
    static void onInput(double, std::vector<unsigned char>* message, void* ctx);
    static void feed(InputCtx* ctx, const unsigned char* data, std::size_t size);
    void deliver(InputPort port, std::uint64_t session, std::vector<Bytes> packets);
    std::vector<Listed> list(bool sources);
    static const Listed* at(const std::vector<Listed>& listing, int index);
    PortNameStyle nameStyle() const;

    bool openOn(MidiSystem system, const std::string& name);
    void teardown();
    // Notices a system that went away; true when it has.
    bool lost();
    void retry();
    void tell(SystemChange change);
    // A watch heard endpoints come or go, or connections change.
    void endpointsHeard();
    // Tells a change when the lists differ from what the back end last looked
    // at or a join stands otherwise; after a notice, also when a join was
    // refused since.
    void look(bool heard);
    void startLooking();
    // Lists both kinds and keeps what it found, with who holds each endpoint;
    // true when that differs from what was kept before.
    bool listingMoved();
    bool joinHolds(std::size_t join);
    Standing standing(std::size_t join);
    bool undone(std::size_t join);
    // True when a join stands otherwise than at the last look and holds no more.
    bool joinsChanged();
    // Whether the JACK server's graph shows the join's connection.
    bool connected(std::size_t join) const;
    bool fresh(const Join& join) const;
    // Who holds the endpoint now; empty when it is gone or nobody can tell.
    std::string holderOf(const std::string& endpoint);
    // Whether the join's endpoint is held now by whoever held it at the join.
    bool sameHolder(const Join& join);
    // Whether the output is joined as RtMidi or the standing port tell.
    bool outputOpen() const;
    void joined(std::size_t join, const std::string& endpoint);
    // A message handed to a JACK port before the server shows its new
    // connection goes nowhere: the first send after a join waits for it.
    void awaitOutputShown();
    void sendWhole(const Bytes& message);
    // Raises what RtMidi told the output's error callback during the last call.
    void raiseOutputError();

    Scheduler& main_;
    std::vector<MidiSystem> systems_;
    std::string clientName_;
    // The contexts outlive the inputs whose callbacks use them.
    std::unique_ptr<InputCtx> ctx_[2];
    // The inputs: RtMidi's, or on JACK our own client's, whose ports stay
    // while it is open (parting disconnects one).
    std::unique_ptr<RtMidiIn> in_[2];
    JackInput jackIn_;
    std::unique_ptr<RtMidiOut> out_;
    // On JACK the output's port by its full name; empty when unknown.
    std::string outPort_;
    // Whether that port stands for the client's life, joined by connections.
    bool outStands_ = false;
    std::string outError_;
    JackWatch watch_;
    AlsaWatch alsaWatch_;
    // RtMidi's names of the sources and destinations listed when the back end last looked.
    std::pair<std::vector<std::string>, std::vector<std::string>> looked_;
    std::vector<Listed> sources_;
    std::vector<Listed> destinations_;
    std::array<Join, 3> joins_{};
    SysexAssembler assembler_;
    std::shared_ptr<Shared> shared_;
    std::uint64_t sessions_ = 0;
    bool lost_ = false;
    bool joinRefused_ = false;  // since the last notice
    TimerId retryTimer_ = 0;
    TimerId lookTimer_ = 0;
    std::string lastError_;
    std::string fallback_;
};

}  // namespace vx
