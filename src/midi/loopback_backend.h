#pragma once
// In-memory MIDI system for tests: endpoints are scripted and may come and go
// at run time, whatever the editor sends reaches the peer attached to the
// joined destination, a peer can inject packets into a joined source, and
// every join, part and send is logged on the scheduler's (virtual) time.
// Endpoints that come, go or change their name while the client is open are
// told to the system handler at the installed scheduler's next turn, once for
// all the changes made until then.
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "base/midi_backend.h"

namespace vx {

class Scheduler;

class LoopbackBackend : public MidiBackend {
public:
    // Receives every packet the editor sends to this destination.
    using Peer = std::function<void(const Bytes&)>;

    enum class Op { OpenClient, CloseClient, JoinInput, PartInput, JoinOutput, PartOutput, Send };
    struct LogEntry {
        std::int64_t timeMs = 0;
        Op op = Op::Send;
        InputPort port = InputPort::Synth;  // JoinInput, PartInput
        int endpoint = -1;                  // index joined, or -1
        bool ok = true;                     // false: the join was refused
        std::string name;                   // client or endpoint name
        Bytes bytes;                        // Send
    };

    // The clock that stamps the log; without one, the installed scheduler.
    void setClock(const Scheduler* clock) { clock_ = clock; }

    // Endpoints. Adding returns the new endpoint's index. Removing shifts the
    // later indexes down; a port joined to a removed endpoint is left parted.
    int addSource(const std::string& name);
    int addDestination(const std::string& name, Peer peer = {});
    void setDestinationPeer(int index, Peer peer);
    bool removeSource(int index);
    bool removeDestination(int index);
    bool renameSource(int index, const std::string& name);
    bool renameDestination(int index, const std::string& name);

    // A peer such as the simulated instrument, listed as one source and one
    // destination of the same name. It answers through inject(source, ...).
    struct Attachment {
        int source = -1;
        int destination = -1;
    };
    Attachment attach(const std::string& name, Peer peer);

    // Another program (a patchbay) undoes a port's join: the port is parted,
    // its endpoint stays, and the change is told as endpoints are. False when
    // the port is not joined.
    bool undoOutputJoin();
    bool undoInputJoin(InputPort port);
    // Another program joins the output or an input to an endpoint, or undoes
    // such a join (`joined` false), whoever made it; told as endpoints are.
    // As on a real system, a port reaches the endpoints it is joined to that
    // its last reading (outputJoins, inputJoins) or its own join returned.
    // False for an endpoint that is not there.
    bool joinOutputFromOutside(int destination, bool joined = true);
    bool joinInputFromOutside(InputPort port, int source, bool joined = true);

    // Delivers a packet list from the given source to every input port joined
    // to it. Returns false when no port is joined to it.
    bool inject(int source, const std::vector<Bytes>& packets);
    bool inject(int source, const Bytes& packet) { return inject(source, std::vector<Bytes>{packet}); }
    // Delivers a packet list on one input port, if it is joined to anything.
    bool injectInto(InputPort port, const std::vector<Bytes>& packets);

    // Failure injection: the client is refused (then nothing is listed, joins
    // fail and sends go nowhere), or every join fails.
    void setRefuseClient(bool refuse) { refuseClient_ = refuse; }
    void setJoinsFail(bool fail) { joinsFail_ = fail; }
    // Sends raise std::runtime_error (after being logged) while set.
    void setSendsFail(bool fail) { sendsFail_ = fail; }
    // The system goes away under the open client: every port is parted (and
    // logged so), nothing is listed, joins fail and sends go nowhere. Then it
    // answers again. The system handler hears both.
    void loseSystem();
    void restoreSystem();
    // Runs fn once, right after the next source or destination count is taken:
    // lets a test unplug a device in the middle of a listing.
    void afterNextCount(std::function<void()> fn) { afterCount_ = std::move(fn); }
    // Called with every entry as it is logged.
    void setObserver(std::function<void(const LogEntry&)> fn) { observer_ = std::move(fn); }

    // Every packet sent, in order, once whatever the destinations that took it.
    const std::vector<Bytes>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }
    const std::vector<LogEntry>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    bool clientOpen() const { return clientOpen_; }
    bool clientRefused() const { return refused_; }
    // The endpoint of the port's own join while that join holds; -1 otherwise.
    int joinedInput(InputPort port) const;
    int joinedOutput() const;

    bool openClient(const std::string& name) override;
    void closeClient() override;
    int sourceCount() override;
    std::string sourceName(int index) override;
    int destinationCount() override;
    std::string destinationName(int index) override;
    bool connectInput(InputPort port, int source) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(int destination) override;
    void disconnectOutput() override;
    // For tests: a join holds while its endpoint is there; one removed and
    // added again under its name is another endpoint.
    bool outputHolds() const { return joinedOutput() >= 0; }
    bool inputHolds(InputPort port) const { return joinedInput(port) >= 0; }
    // Undone until the endpoint is removed (one added again under its name
    // is another), joined again from outside, or the port is joined or
    // parted anew.
    bool outputUndone() override;
    bool inputUndone(InputPort port) override;
    std::vector<std::string> outputJoins() override;
    std::vector<std::string> inputJoins(InputPort port) override;
    void send(const Bytes& packet) override;
    void setInputHandler(PacketHandler handler) override { handler_ = std::move(handler); }
    void setSystemHandler(SystemHandler handler) override { systemHandler_ = std::move(handler); }

protected:
    // Endpoints carry an id that survives removals of others, so a join keeps
    // its endpoint while indexes shift.
    struct Source {
        int id;
        std::string name;
    };
    struct Destination {
        int id;
        std::string name;
        Peer peer;
    };
    static constexpr int kNone = -1;
    template <typename List>
    static int indexOf(const List& list, int id);
    template <typename List>
    static std::vector<std::string> namesOf(const List& list, const std::set<int>& ids);
    void record(LogEntry entry);
    void endpointsChanged();
    int counted(int count);
    int liveSources() const;
    int liveDestinations() const;

    std::vector<Source> sources_;
    std::vector<Destination> destinations_;
    // The endpoint ids of each port's own join, kept while another program
    // undoes it; and the ids each port is joined to, whoever joined them.
    std::map<InputPort, int> inputs_;
    int output_ = kNone;
    std::map<InputPort, std::set<int>> inputLinks_;
    std::set<int> outputLinks_;
    // What each port read joined to at its last reading, with its own joins
    // since: nothing goes out or comes in elsewhere.
    std::map<InputPort, std::set<int>> inputLines_;
    std::set<int> outputLine_;
    int nextId_ = 1;
    bool clientOpen_ = false;
    bool refused_ = false;
    bool refuseClient_ = false;
    bool joinsFail_ = false;
    bool sendsFail_ = false;
    bool lost_ = false;
    bool endpointsTold_ = false;  // a notice of changed endpoints waits for the next turn
    // Work posted to the scheduler finds nothing once this object is gone; a
    // copy has a token of its own.
    struct Token {
        std::shared_ptr<int> alive = std::make_shared<int>();
        Token() = default;
        Token(const Token&) : Token() {}
        Token& operator=(const Token&) { return *this; }
    } token_;
    std::function<void()> afterCount_;
    std::function<void(const LogEntry&)> observer_;
    const Scheduler* clock_ = nullptr;
    std::vector<Bytes> sent_;
    std::vector<LogEntry> log_;
    PacketHandler handler_;
    SystemHandler systemHandler_;
};

}  // namespace vx
