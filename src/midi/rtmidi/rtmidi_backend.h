#pragma once
// The real MIDI system through RtMidi (ALSA on Linux, and JACK where ALSA's
// sequencer is missing and a JACK server runs; CoreMIDI on macOS, WinMM on
// Windows); the inputs are a client of their own, named after the output's
// client (inputClientName). On JACK both are clients of our own
// (jack_output.h, jack_input.h). Another copy of the editor names its
// clients alike: our ports are known by what the system gave this process
// (on JACK the names read back from the server, on ALSA our clients' ids),
// never by a name chosen before, so a copy reads, joins and parts only its
// own port's joins. Inputs
// are called on a thread of their own: every packet is handed to the main
// thread through the scheduler's post before anything else sees it, cut into
// one MIDI message per packet. Endpoints are
// listed under normalised names, the application's own ports left out; SysEx
// pieces leave as one whole message.
//
// On JACK a watch of the back end's own follows the server: when it stops,
// every port is parted and the lists go empty, and once a server answers again
// the client opens anew. Sends never queue more than the server has been
// seen to take, so a server that is gone or stands still cannot hold the
// editor.
//
// Endpoints that come and go, and connections made or broken, are heard
// through that watch on JACK, and on ALSA through the sequencer's
// announcements (alsa_watch.h); a change the lists show, or a port that
// reaches other endpoints than at the last look or reading (its endpoint went
// and came back under its name between two looks, or another program joined
// or undid a join of it), is told as SystemChange::Endpoints, once for a
// burst. On JACK and ALSA the ports stand for the client's life, so another
// program can join them whatever the editor chose. What a port reaches is
// what the JACK server connects it to, or ALSA's sequencer subscribes it to,
// whoever made the joins, with our own joins and partings the server does not
// show yet (join_book.h). Our join reads undone while its endpoint stays
// unreached (the same JACK port of the same client, or the same ALSA address
// with no exit announced since) until that endpoint goes. The joins are also
// looked at once a second, in case a notice never comes.
//
// A port's reading (outputJoins, inputJoins) is what the editor shows: the
// output sends, and an input hears, only while its last reading, or its own
// join since, found it joined. A send asks the server nothing.
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/midi_backend.h"
#include "base/scheduler.h"
#include "midi/rtmidi/alsa_watch.h"
#include "midi/rtmidi/jack_input.h"
#include "midi/rtmidi/jack_output.h"
#include "midi/rtmidi/jack_watch.h"
#include "midi/rtmidi/join_book.h"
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
    // How long the first send after a JACK join waits for the server's graph
    // to show it: the server changes its graph between cycles, and only once
    // no client is late, or after its client timeout.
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
    // Whether a port's own join still holds: false for a parted port, and once
    // the system has dropped the join because its endpoint went away, even
    // when an endpoint of the same name has come back since.
    bool outputHolds();
    bool inputHolds(InputPort port);
    bool outputUndone() override;
    bool inputUndone(InputPort port) override;
    std::vector<std::string> outputJoins() override;
    std::vector<std::string> inputJoins(InputPort port) override;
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

    // Called with the client's name just before the output's client opens
    // on JACK: a test lets another client take the name there.
    std::function<void(const std::string&)> beforeOutputOpens;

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
    // How our join stands: its endpoint reached, left unreached while it
    // stays, or gone.
    enum class Standing { Holds, Undone, Gone };
    // One port's own join: the endpoint by RtMidi's name and who held it
    // then, the time when it was made, and whether the server has shown it.
    struct Join {
        std::string endpoint;  // empty while parted
        std::string holder;    // JackWatch::owner, AlsaWatch::holder
        Clock::time_point at{};
        bool shown = false;
    };
    // The JACK server's connections of one of our ports, as read during one
    // of the watch's cycles (the graph changes only between cycles), when the
    // last connection notice of the port was `notice`, first read against at
    // `since`. A read that shows what the notices told stands until the next
    // notice; one that does not (the server changes its graph later while a
    // client is late) is read again each cycle, for JoinBook::kTrustMs at most.
    struct Shown {
        bool read = false;
        std::uint64_t cycle = 0;
        std::uint64_t notice = 0;
        Clock::time_point since{};
        bool told = false;
        std::vector<std::string> peers;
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
    // at or a port reaches otherwise than last told; after a notice, also
    // when a join was refused since.
    void look(bool heard);
    void startLooking();
    // Lists both kinds and keeps what it found, with who holds each endpoint;
    // true when that differs from what was kept before.
    bool listingMoved();
    // Our port's full JACK name for a join; empty when unknown.
    std::string ourPort(std::size_t join) const;
    // The port's name on ALSA.
    static const char* alsaPort(std::size_t join);
    // The endpoints the system shows the port joined to, by RtMidi's names;
    // `afresh`, asked of the JACK server whatever it told since.
    std::vector<std::string> shownPeers(std::size_t join, bool afresh = false);
    // What the port reaches now (JoinBook), our own clients' ports left out.
    std::vector<std::string> reachOf(std::size_t join, bool afresh = false);
    // Reads what the port reaches: from now on what it sends to or hears.
    std::vector<std::string> readJoins(std::size_t join);
    // What the port sends to or hears; an input's gate opens while it is not
    // empty, afresh when it was shut.
    void setLine(std::size_t join, std::vector<std::string> line);
    void openGate(std::size_t join);
    void shutGate(std::size_t join);
    // Our own join or parting, made when the server had told `before`:
    // counted as made until the system shows it.
    void noteOwn(std::size_t join, const std::string& endpoint, bool joined, std::optional<JoinBook::Told> before);
    // What the server had told of one of our ports and `endpoint`, taken
    // just before a change; none where nothing is told.
    std::optional<JoinBook::Told> toldBefore(std::size_t join, const std::string& endpoint) const;
    Standing standing(std::size_t join);
    bool undone(std::size_t join);
    // Whether the JACK server's graph shows our output's join.
    bool connected(std::size_t join) const;
    // Who holds the endpoint now; empty when it is gone or nobody can tell.
    std::string holderOf(const std::string& endpoint);
    // Whether the join's endpoint is held now by whoever held it at the join.
    bool sameHolder(const Join& join);
    // Whether a client is open: on JACK our own output, elsewhere RtMidi's.
    bool clientOpen() const;
    // Whether the output reads joined and its port is there to send.
    bool outputOpen() const;
    void joined(std::size_t join, const std::string& endpoint, std::optional<JoinBook::Told> before);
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
    // The output: RtMidi's, or on JACK our own client's.
    std::unique_ptr<RtMidiOut> out_;
    JackOutput jackOut_;
    // On JACK the output's port by its full name as the server gave it.
    std::string outPort_;
    // On ALSA the ids of the inputs' clients and the output's (by join);
    // -1 where the watch could not tell which client is ours.
    std::array<int, 3> alsaClients_{-1, -1, -1};
    // Whether the output's port stands for the client's life (JACK, ALSA),
    // joined by connections or subscriptions; and the inputs' (ALSA: on JACK
    // they are our own client's, which always stand).
    bool outStands_ = false;
    bool inStand_ = false;
    std::string outError_;
    JackWatch watch_;
    AlsaWatch alsaWatch_;
    // RtMidi's names of the sources and destinations listed when the back end last looked.
    std::pair<std::vector<std::string>, std::vector<std::string>> looked_;
    std::vector<Listed> sources_;
    std::vector<Listed> destinations_;
    std::array<Join, 3> joins_{};
    std::array<JoinBook, 3> books_{};
    // What each port reads joined to, by RtMidi's names: as its last reading
    // found, with its own joins and partings since; and as last told.
    std::array<std::vector<std::string>, 3> lines_{};
    std::array<std::vector<std::string>, 3> told_{};
    std::array<Shown, 3> shown_{};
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
