#include "midi/rtmidi/rtmidi_backend.h"

#include <rtmidi/RtMidi.h>

#if defined(VX_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "midi/rtmidi/jack_server.h"

namespace vx {
namespace {

constexpr unsigned kInputBufferSize = 65536;  // WinMM hands SysEx over in buffers of this size
constexpr unsigned kInputBufferCount = 4;
constexpr unsigned kInputQueue = 4096;
constexpr const char* kWatchName = "vexaloom-watch";
constexpr const char* kOutPortName = "outport";
// The inputs' ports, by InputPort.
constexpr const char* kInPortNames[2] = {"inport", "keyboard inport"};
constexpr const char* kSystemGone = "The MIDI system has gone away (the JACK server stopped); nothing was sent.";

RtMidi::Api rtApi(MidiSystem system) {
    switch (system) {
        case MidiSystem::Alsa:
            return RtMidi::LINUX_ALSA;
        case MidiSystem::Jack:
            return RtMidi::UNIX_JACK;
        case MidiSystem::Native:
            break;
    }
    return RtMidi::UNSPECIFIED;
}

// The system the client is open on: on JACK the output is our own client.
RtMidi::Api currentApi(RtMidiOut* out, const JackOutput& jack) {
    if (jack.isOpen()) return RtMidi::UNIX_JACK;
    return out ? out->getCurrentApi() : RtMidi::UNSPECIFIED;
}

// With an error callback RtMidi neither prints nor throws: the output's
// errors are kept here, and each call that can fail looks afterwards.
void keepOutputError(RtMidiError::Type type, const std::string& text, void* slot) {
    if (type == RtMidiError::DEBUG_WARNING) return;
    auto* kept = static_cast<std::string*>(slot);
    if (kept->empty()) *kept = text.empty() ? "the MIDI system reports an error" : text;
}

std::string systemName(MidiSystem system) {
    switch (system) {
        case MidiSystem::Alsa:
            return "ALSA";
        case MidiSystem::Jack:
            return "JACK";
        case MidiSystem::Native:
            break;
    }
    return "the MIDI system";
}

#if defined(VX_HAVE_ALSA)
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// RtMidi prints ALSA's complaint and its own over several lines when the
// sequencer is missing (no /dev/snd), then throws: ask first, quietly.
bool alsaSequencerAnswers(std::string* why) {
    snd_lib_error_set_handler(&quietAlsa);
    snd_seq_t* seq = nullptr;
    const int rc = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (rc >= 0) snd_seq_close(seq);
    snd_lib_error_set_handler(nullptr);
    if (rc < 0 && why) *why = std::string("no ALSA sequencer (") + snd_strerror(rc) + ")";
    return rc >= 0;
}
#endif

}  // namespace

std::vector<MidiSystem> defaultMidiSystems() {
#if defined(__linux__)
    return {MidiSystem::Alsa, MidiSystem::Jack};
#else
    return {MidiSystem::Native};
#endif
}

// One input's context, set as its callback's once for the input's lifetime.
// The main thread opens and closes the gate; the splitter belongs to the
// input thread, which starts it afresh when it sees a new join.
struct RtMidiBackend::InputCtx {
    RtMidiBackend* self;
    InputPort port;
    std::atomic<std::uint64_t> session{0};  // the current join; 0 while parted
    std::uint64_t fedSession = 0;           // input thread only
    MessageSplitter splitter;               // input thread only
};

RtMidiBackend::RtMidiBackend(Scheduler& mainThread, std::vector<MidiSystem> systems)
    : main_(mainThread), systems_(std::move(systems)), shared_(std::make_shared<Shared>()) {}

RtMidiBackend::~RtMidiBackend() {
    closeClient();
    shared_.reset();  // work still posted finds nothing
}

bool RtMidiBackend::openClient(const std::string& name) {
    closeClient();
    clientName_ = name;
    lastError_.clear();
    fallback_.clear();
    for (MidiSystem system : systems_) {
        if (openOn(system, name)) {
            listingMoved();  // what later changes are told against
            startLooking();
            // One plain line says what was passed over, not the systems' own texts.
            if (!lastError_.empty()) fallback_ = lastError_ + "; MIDI goes through " + systemName(system) + ".";
            lastError_.clear();
            return true;
        }
        teardown();
    }
    return false;
}

bool RtMidiBackend::openOn(MidiSystem system, const std::string& name) {
    auto refused = [this](const std::string& why) {
        lastError_ += (lastError_.empty() ? "" : "; ") + why;
        return false;
    };
#if defined(VX_HAVE_ALSA)
    if (system == MidiSystem::Alsa) {
        std::string why;
        if (!alsaSequencerAnswers(&why)) return refused(why);
    }
#endif
    std::weak_ptr<Shared> alive = shared_;
    auto heard = [this, alive] {
        main_.post([this, alive] {
            if (alive.lock()) endpointsHeard();
        });
    };
    for (int i = 0; i < 2; ++i) {
        ctx_[i] = std::make_unique<InputCtx>();
        ctx_[i]->self = this;
        ctx_[i]->port = static_cast<InputPort>(i);
    }
    // The synthesizer's port must take SysEx; RtMidi drops it by default.
    // The keyboard's port takes clock and sensing for clock thru.
    if (system == MidiSystem::Jack) {
        // RtMidi would print a warning and list nothing; ask first. The watch
        // stays open beside our clients for as long as they are.
        std::string why;
        auto gone = [this, alive] {
            main_.post([this, alive] {
                if (alive.lock()) lost();
            });
        };
        QuietJack quiet;
        if (!watch_.open(kWatchName, name, gone, heard, &why)) return refused(why);
        // The output and the inputs on JACK are clients of our own
        // (jack_output.h, jack_input.h): their ports are known by the names
        // the server gave them. The output's port stands for as long as the
        // client, and a join is its connection alone: each port made or
        // dropped costs the server round trips and a cycle, too slow to meet
        // a returning instrument on a loaded machine.
        if (beforeOutputOpens) beforeOutputOpens(name);
        if (!jackOut_.open(name, kOutPortName, &why)) return refused(why);
        outPort_ = jackOut_.portName();
        outStands_ = true;
        const std::vector<JackInputPort> ports{{kInPortNames[0], false, true, true},
                                               {kInPortNames[1], true, false, false}};
        auto take = [this](int port, const unsigned char* data, std::size_t size) {
            if (port >= 0 && port < 2) feed(ctx_[port].get(), data, size);
        };
        if (!jackIn_.open(inputClientName(name), ports, take, &why)) return refused(why);
        watch_.follow({outPort_, jackIn_.portName(0), jackIn_.portName(1)});
        return true;
    }
    try {
        // Every copy of the editor names its ALSA clients alike: ours are
        // known by the ids they got, so the watch opens first to see them
        // come. Without it the editor still lists on its own; no refusal.
        if (system == MidiSystem::Alsa) alsaWatch_.open(heard);
        const std::vector<int> openers = AlsaWatch::openersHere();
        auto opened = [this, &openers](const std::vector<SeqClient>& before, const std::string& client) {
            return alsaWatch_.isOpen() ? clientOpenedBetween(before, alsaWatch_.clients(), client, openers) : -1;
        };
        std::vector<SeqClient> before = alsaWatch_.clients();
        out_ = std::make_unique<RtMidiOut>(rtApi(system), name);
        alsaClients_[kOutputJoin] = opened(before, name);
        out_->setErrorCallback(&keepOutputError, &outError_);
        for (int i = 0; i < 2; ++i) {
            before = alsaWatch_.clients();
            in_[i] = std::make_unique<RtMidiIn>(rtApi(system), inputClientName(name), kInputQueue);
            alsaClients_[static_cast<std::size_t>(i)] = opened(before, inputClientName(name));
            in_[i]->setBufferSize(kInputBufferSize, kInputBufferCount);
            in_[i]->setCallback(&RtMidiBackend::onInput, ctx_[i].get());
        }
        in_[0]->ignoreTypes(false, true, true);
        in_[1]->ignoreTypes(true, false, false);
        if (system == MidiSystem::Alsa) {
            // The ports stand for the client's life, so another program can
            // subscribe them whatever the editor chose; a join subscribes one.
            outError_.clear();
            out_->openVirtualPort(kOutPortName);
            outStands_ = outError_.empty();
            outError_.clear();
            inStand_ = true;
            for (int i = 0; i < 2; ++i) {
                try {
                    in_[i]->openVirtualPort(kInPortNames[i]);
                } catch (const RtMidiError&) {
                    inStand_ = false;
                }
            }
        }
        return true;
    } catch (const RtMidiError& e) {
        return refused(e.getMessage());
    } catch (const std::exception& e) {
        return refused(e.what());
    }
}

void RtMidiBackend::teardown() {
    // RtMidi and libjack complain on the terminal about a server that is gone.
    std::optional<QuietJack> quiet;
    const bool serverGone = watch_.isOpen() && watch_.gone();
    if (serverGone) quiet.emplace();
    for (int i = 0; i < 2; ++i) disconnectInput(static_cast<InputPort>(i));
    // Either returns once no callback runs, so none runs after; the clients
    // of a server that has gone are left open (jack_server.h).
    if (serverGone)
        jackIn_.leave();
    else
        jackIn_.close();
    for (int i = 0; i < 2; ++i) {
        in_[i].reset();  // its thread ends here, so no callback runs after
        ctx_[i].reset();
    }
    if (serverGone) {
        assembler_.clear();
        jackOut_.leave();
    } else if (clientOpen()) {
        disconnectOutput();
        jackOut_.close();
        out_.reset();
    }
    outError_.clear();
    outPort_.clear();
    outStands_ = inStand_ = false;
    alsaClients_ = {-1, -1, -1};
    if (lookTimer_) main_.cancel(lookTimer_);
    lookTimer_ = 0;
    watch_.close();
    alsaWatch_.close();
    looked_ = {};
    joins_ = {};
    for (auto& book : books_) book.clear();
    lines_ = {};
    told_ = {};
    shown_ = {};
    sources_.clear();
    destinations_.clear();
    assembler_.clear();
}

void RtMidiBackend::closeClient() {
    if (retryTimer_) main_.cancel(retryTimer_);
    retryTimer_ = 0;
    lost_ = false;
    teardown();
}

bool RtMidiBackend::lost() {
    if (lost_) return true;
    if (!watch_.isOpen() || !watch_.gone()) return false;
    teardown();
    lost_ = true;
    std::weak_ptr<Shared> alive = shared_;
    retryTimer_ = main_.repeating(kRetryMs, [this, alive] {
        if (alive.lock()) retry();
    });
    tell(SystemChange::Lost);
    return true;
}

void RtMidiBackend::retry() {
    // The JACK watch opens first and is the question whether a server
    // answers; it stays open when one does.
    if (!lost_) return;
    lastError_.clear();
    for (MidiSystem system : systems_) {
        if (openOn(system, clientName_)) {
            main_.cancel(retryTimer_);
            retryTimer_ = 0;
            lost_ = false;
            listingMoved();
            startLooking();
            lastError_.clear();
            tell(SystemChange::Back);
            return;
        }
        teardown();
    }
}

void RtMidiBackend::tell(SystemChange change) {
    std::weak_ptr<Shared> alive = shared_;
    main_.post([alive, change] {
        auto s = alive.lock();
        if (s && s->system) s->system(change);
    });
}

void RtMidiBackend::endpointsHeard() {
    const bool jack = watch_.takeEndpointsChange();
    const bool alsa = alsaWatch_.takeChange();
    if (jack || alsa) look(true);
}

void RtMidiBackend::look(bool heard) {
    if (lost_ || !clientOpen()) return;
    // Our own clients' ports are not listed. A departure and a return under
    // the same name between two looks leave the names as they were, but not
    // who holds them, nor the joins.
    const bool moved = listingMoved();
    bool changed = false;
    for (std::size_t k = 0; k < joins_.size() && !lost_; ++k) {
        std::vector<std::string> reach = reachOf(k, !heard);
        if (reach == told_[k]) continue;
        told_[k] = std::move(reach);  // told once
        changed = true;
    }
    // A client's ports are listed from their registration on but refuse
    // connections until it activates, which the system tells.
    const bool refused = heard && std::exchange(joinRefused_, false);
    if ((moved || changed || refused) && !lost_) tell(SystemChange::Endpoints);
}

void RtMidiBackend::startLooking() {
    if (lookTimer_ || (!watch_.isOpen() && !alsaWatch_.isOpen())) return;
    std::weak_ptr<Shared> alive = shared_;
    lookTimer_ = main_.repeating(kLookMs, [this, alive] {
        if (alive.lock()) look(false);
    });
}

std::string RtMidiBackend::holderOf(const std::string& endpoint) {
    if (alsaWatch_.isOpen()) return alsaWatch_.holder(endpoint);
    if (watch_.isOpen()) return watch_.owner(endpoint);
    return {};
}

void RtMidiBackend::joined(std::size_t join, const std::string& endpoint, std::optional<JoinBook::Told> before) {
    // ALSA's sequencer subscribes at once.
    joins_[join] = Join{endpoint, holderOf(endpoint), Clock::now(), !watch_.isOpen()};
    noteOwn(join, endpoint, true, before);
}

std::optional<JoinBook::Told> RtMidiBackend::toldBefore(std::size_t join, const std::string& endpoint) const {
    const std::string ours = ourPort(join);
    if (!watch_.isOpen() || ours.empty() || endpoint.empty()) return std::nullopt;
    JoinBook::Told told;
    told.count = watch_.heardOf(ours, endpoint, &told.last).count;
    return told;
}

void RtMidiBackend::noteOwn(std::size_t join, const std::string& endpoint, bool joined,
                            std::optional<JoinBook::Told> before) {
    books_[join].noteOwn(endpoint, joined, Clock::now(), before);
    shown_[join].read = false;
    for (auto* line : {&lines_[join], &told_[join]}) {
        line->erase(std::remove(line->begin(), line->end(), endpoint), line->end());
        if (joined) line->push_back(endpoint);
    }
    if (join == kOutputJoin) return;
    // A join of ours starts the input afresh: nothing of what it heard before carries over.
    if (joined)
        openGate(join);
    else if (lines_[join].empty())
        shutGate(join);
}

bool RtMidiBackend::connected(std::size_t join) const {
    const std::string ours = ourPort(join);
    if (ours.empty()) return false;
    const std::vector<std::string> peers = watch_.connections(joins_[join].endpoint);
    return std::find(peers.begin(), peers.end(), ours) != peers.end();
}

std::string RtMidiBackend::ourPort(std::size_t join) const {
    return join == kOutputJoin ? outPort_ : jackIn_.portName(static_cast<int>(join));
}

const char* RtMidiBackend::alsaPort(std::size_t join) {
    return join == kOutputJoin ? kOutPortName : kInPortNames[join];
}

std::vector<std::string> RtMidiBackend::shownPeers(std::size_t join, bool afresh) {
    const Join& j = joins_[join];
    const bool output = join == kOutputJoin;
    std::vector<std::string> out;
    // On ALSA our port is the one of our client's id: every copy's has its name.
    const int alsaClient = alsaClients_[join];
    if (alsaWatch_.isOpen() && alsaClient >= 0 && (output ? outStands_ : inStand_)) {
        for (const Listed& e : list(!output))
            if (alsaWatch_.subscribed(e.raw, output, alsaClient, alsaPort(join))) out.push_back(e.raw);
        return out;
    }
    if (alsaWatch_.isOpen() && alsaClient >= 0) {
        if (!j.endpoint.empty() && alsaWatch_.subscribed(j.endpoint, output, alsaClient, alsaPort(join)))
            out.push_back(j.endpoint);
        return out;
    }
    if (!watch_.isOpen()) {
        // Nothing to ask (nor, on ALSA, which client is ours): our own join
        // is taken to hold.
        if (!j.endpoint.empty()) out.push_back(j.endpoint);
        return out;
    }
    const std::string port = ourPort(join);
    if (watch_.gone() || port.empty()) return out;
    // A look at the connections waits a period or more while a change of the
    // server's graph is pending, as it is just after a client came or went:
    // asked once a cycle at most, and not again once the server has shown
    // what the port's notices told, unless afresh.
    Shown& shown = shown_[join];
    const std::uint64_t notice = watch_.lastNoticeOf(port);
    const Clock::time_point now = Clock::now();
    if (!afresh && shown.read) {
        if (notice == shown.notice &&
            (shown.told || now - shown.since >= std::chrono::milliseconds(JoinBook::kTrustMs)))
            return shown.peers;
        if (shown.cycle == watch_.cycles()) return shown.peers;
    }
    const Clock::time_point since = shown.read && notice == shown.notice ? shown.since : now;
    std::vector<std::string> peers = watch_.connections(port);
    const bool told = watch_.showsWhatWasTold(port, peers);
    shown = Shown{true, watch_.cycles(), notice, since, told, std::move(peers)};
    return shown.peers;
}

std::vector<std::string> RtMidiBackend::reachOf(std::size_t join, bool afresh) {
    if (lost_ || !clientOpen()) return {};
    const Join& j = joins_[join];
    // A join ends with its endpoint's client: what we did with one gone is past.
    if (!j.endpoint.empty() && !j.holder.empty() && !sameHolder(j)) books_[join].forget(j.endpoint);
    const std::string ours = ourPort(join);
    JoinBook::Notices notices;
    if (watch_.isOpen() && !ours.empty())
        notices = [this, &ours](const std::string& peer) {
            const JackWatch::Connection heard = watch_.heardOf(ours, peer);
            return JoinBook::Heard{heard.made, heard.broken, heard.count};
        };
    std::vector<std::string> reach = books_[join].reach(shownPeers(join, afresh), Clock::now(), notices);
    // Our own clients' ports are not endpoints, nor is our output joined to our input.
    reach.erase(std::remove_if(reach.begin(), reach.end(),
                               [this](const std::string& raw) {
                                   return !listedPortName(raw, nameStyle(), clientName_).has_value();
                               }),
                reach.end());
    return reach;
}

std::vector<std::string> RtMidiBackend::readJoins(std::size_t join) {
    std::vector<std::string> reach = reachOf(join);
    told_[join] = reach;
    setLine(join, reach);
    std::vector<std::string> names;
    for (const std::string& raw : reach)
        if (auto name = listedPortName(raw, nameStyle(), clientName_)) names.push_back(*name);
    return names;
}

void RtMidiBackend::setLine(std::size_t join, std::vector<std::string> line) {
    lines_[join] = std::move(line);
    if (join == kOutputJoin) return;
    if (lines_[join].empty())
        shutGate(join);
    else if (shared_->session[join] == 0)
        openGate(join);
}

void RtMidiBackend::openGate(std::size_t join) {
    if (!ctx_[join]) return;
    const std::uint64_t session = ++sessions_;
    shared_->session[join] = session;
    ctx_[join]->session.store(session, std::memory_order_release);
}

void RtMidiBackend::shutGate(std::size_t join) {
    if (ctx_[join]) ctx_[join]->session.store(0, std::memory_order_release);
    shared_->session[join] = 0;
}

std::vector<std::string> RtMidiBackend::outputJoins() { return readJoins(kOutputJoin); }

std::vector<std::string> RtMidiBackend::inputJoins(InputPort port) { return readJoins(static_cast<std::size_t>(port)); }

bool RtMidiBackend::sameHolder(const Join& j) { return !j.holder.empty() && holderOf(j.endpoint) == j.holder; }

RtMidiBackend::Standing RtMidiBackend::standing(std::size_t join) {
    const Join& j = joins_[join];
    // A join ends with its endpoint's client. Asked first: a look at the
    // connections waits a period or more while a change of the server's graph
    // is pending, as it is just after a client came or went.
    const bool stays = sameHolder(j);
    if (!stays && !j.holder.empty()) return Standing::Gone;
    const std::vector<std::string> reach = reachOf(join);
    if (std::find(reach.begin(), reach.end(), j.endpoint) != reach.end()) return Standing::Holds;
    return stays ? Standing::Undone : Standing::Gone;
}

bool RtMidiBackend::clientOpen() const { return out_ || jackOut_.isOpen(); }

bool RtMidiBackend::outputOpen() const {
    if (!clientOpen() || lines_[kOutputJoin].empty()) return false;
    return outStands_ || (out_ && out_->isPortOpen());
}

bool RtMidiBackend::outputHolds() {
    return !lost_ && !joins_[kOutputJoin].endpoint.empty() && outputOpen() && standing(kOutputJoin) == Standing::Holds;
}

bool RtMidiBackend::inputHolds(InputPort port) {
    const auto join = static_cast<std::size_t>(port);
    return !lost_ && !joins_[join].endpoint.empty() && standing(join) == Standing::Holds;
}

bool RtMidiBackend::undone(std::size_t join) {
    return !lost_ && !joins_[join].endpoint.empty() && standing(join) == Standing::Undone;
}

bool RtMidiBackend::outputUndone() { return undone(kOutputJoin); }

bool RtMidiBackend::inputUndone(InputPort port) { return undone(static_cast<std::size_t>(port)); }

bool RtMidiBackend::listingMoved() {
    // With who holds each: an endpoint that went and came back under its name
    // between two looks reads otherwise, though the names stand as they were.
    auto raw = [this](const std::vector<Listed>& listing) {
        std::vector<std::string> names;
        for (const Listed& e : listing) names.push_back(e.raw + '\n' + holderOf(e.raw));
        return names;
    };
    auto now = std::make_pair(raw(list(true)), raw(list(false)));
    if (now == looked_) return false;
    looked_ = std::move(now);
    return true;
}

std::string RtMidiBackend::apiName() const {
    if (!clientOpen()) return {};
    return RtMidi::getApiName(currentApi(out_.get(), jackOut_));
}

std::size_t RtMidiBackend::largestMessage() const { return watch_.isOpen() ? watch_.largestMessage() : 0; }

PortNameStyle RtMidiBackend::nameStyle() const {
    switch (currentApi(out_.get(), jackOut_)) {
        case RtMidi::LINUX_ALSA:
            return PortNameStyle::Alsa;
        case RtMidi::UNIX_JACK:
            return PortNameStyle::Jack;
        case RtMidi::WINDOWS_MM:
            return PortNameStyle::WinMM;
        default:
            return PortNameStyle::Plain;
    }
}

std::vector<RtMidiBackend::Listed> RtMidiBackend::list(bool sources) {
    std::vector<Listed> out;
    if (lost()) return out;
    if (jackOut_.isOpen()) {
        const std::vector<std::string> ports = sources ? jackIn_.sources() : jackOut_.destinations();
        for (std::size_t i = 0; i < ports.size(); ++i)
            if (auto name = listedPortName(ports[i], PortNameStyle::Jack, clientName_))
                out.push_back(Listed{static_cast<unsigned>(i), ports[i], *name});
        return out;
    }
    RtMidi* api = sources ? static_cast<RtMidi*>(in_[0].get()) : static_cast<RtMidi*>(out_.get());
    if (!api) return out;
    try {
        outError_.clear();
        unsigned n = api->getPortCount();
        if (!outError_.empty()) n = 0;
        for (unsigned i = 0; i < n; ++i) {
            outError_.clear();
            std::string raw = api->getPortName(i);
            if (raw.empty() || !outError_.empty()) continue;  // gone since the count
            if (auto name = listedPortName(raw, nameStyle(), clientName_)) out.push_back(Listed{i, raw, *name});
        }
    } catch (...) {
    }
    outError_.clear();
    return out;
}

int RtMidiBackend::sourceCount() {
    sources_ = list(true);
    return static_cast<int>(sources_.size());
}

const RtMidiBackend::Listed* RtMidiBackend::at(const std::vector<Listed>& listing, int index) {
    if (index < 0 || index >= static_cast<int>(listing.size())) return nullptr;
    return &listing[static_cast<std::size_t>(index)];
}

std::string RtMidiBackend::sourceName(int index) {
    auto* e = at(sources_, index);
    return e ? e->name : std::string();
}

int RtMidiBackend::destinationCount() {
    destinations_ = list(false);
    return static_cast<int>(destinations_.size());
}

std::string RtMidiBackend::destinationName(int index) {
    auto* e = at(destinations_, index);
    return e ? e->name : std::string();
}

void RtMidiBackend::onInput(double, std::vector<unsigned char>* message, void* user) {
    if (message) feed(static_cast<InputCtx*>(user), message->data(), message->size());
}

void RtMidiBackend::feed(InputCtx* c, const unsigned char* data, std::size_t size) {
    // On the input thread. An exception leaving here would end the program.
    if (!c || !data || size == 0) return;
    try {
        const std::uint64_t session = c->session.load(std::memory_order_acquire);
        if (session == 0) return;
        if (session != c->fedSession) {
            c->splitter.clear();  // nothing of the previous join's bytes carries over
            c->fedSession = session;
        }
        std::vector<Bytes> packets;
        c->splitter.feed(Bytes(data, data + size), packets);
        if (!packets.empty()) c->self->deliver(c->port, session, std::move(packets));
    } catch (...) {
    }
}

void RtMidiBackend::deliver(InputPort port, std::uint64_t session, std::vector<Bytes> packets) {
    std::weak_ptr<Shared> alive = shared_;
    main_.post([alive, port, session, packets = std::move(packets)]() {
        auto s = alive.lock();
        // Packets of a join that has ended since are dropped.
        if (!s || !s->handler || s->session[static_cast<std::size_t>(port)] != session) return;
        s->handler(port, packets);
    });
}

bool RtMidiBackend::connectInput(InputPort port, int source) {
    if (lost()) return false;
    disconnectInput(port);
    const int i = static_cast<int>(port);
    const auto join = static_cast<std::size_t>(i);
    auto& in = in_[i];
    const Listed* e = at(sources_, source);
    if ((!in && !jackIn_.isOpen()) || !ctx_[i] || !e) return false;
    const auto before = toldBefore(join, e->raw);
    try {
        if (jackIn_.isOpen()) {
            if (!jackIn_.hasSource(e->raw)) return false;
            if (!jackIn_.connect(i, e->raw)) {
                joinRefused_ = true;
                return false;
            }
        } else {
            if (in->getPortName(e->port) != e->raw) return false;
            // Subscribed already by another program: the sequencer takes no second one.
            const auto shown = shownPeers(join);
            if (!inStand_ || std::find(shown.begin(), shown.end(), e->raw) == shown.end())
                in->openPort(e->port, kInPortNames[i]);
        }
    } catch (...) {
        // WinMM opens an input once only: the second port on one device fails here.
        disconnectInput(port);
        joinRefused_ = true;
        return false;
    }
    joined(join, e->raw, before);
    return true;
}

void RtMidiBackend::disconnectInput(InputPort port) {
    const int i = static_cast<int>(port);
    const auto join = static_cast<std::size_t>(i);
    const Join j = std::exchange(joins_[join], {});
    // The gate shuts first unless another program's join keeps the port
    // hearing; the context stays until the input itself goes.
    noteOwn(join, j.endpoint, false, toldBefore(join, j.endpoint));
    if (jackIn_.isOpen() && !watch_.gone() && !j.endpoint.empty()) jackIn_.disconnect(i, j.endpoint);
    if (!in_[i]) return;
    try {
        if (in_[i]->isPortOpen()) {
            in_[i]->closePort();
            // RtMidi ends the port's reading with its join: it stands again.
            if (inStand_) in_[i]->openVirtualPort(kInPortNames[i]);
        }
    } catch (...) {
    }
    // One another program made to the same endpoint goes too.
    if (inStand_ && alsaWatch_.isOpen() && !j.endpoint.empty())
        alsaWatch_.unsubscribe(j.endpoint, false, alsaClients_[join], kInPortNames[i]);
}

bool RtMidiBackend::connectOutput(int destination) {
    if (lost()) return false;
    disconnectOutput();
    const Listed* e = at(destinations_, destination);
    if (!clientOpen() || !e) return false;
    try {
        bool made = false;
        const auto before = toldBefore(kOutputJoin, e->raw);
        if (jackOut_.isOpen()) {
            if (!jackOut_.hasDestination(e->raw)) return false;
            // A client not yet active refuses the connection: made by the
            // watch, the server answers.
            made = watch_.connect(outPort_, e->raw);
        } else {
            outError_.clear();
            if (out_->getPortName(e->port) != e->raw || !outError_.empty()) {
                outError_.clear();
                return false;
            }
            // Subscribed already by another program: the sequencer takes no second one.
            const auto shown = outStands_ ? shownPeers(kOutputJoin) : std::vector<std::string>{};
            if (std::find(shown.begin(), shown.end(), e->raw) == shown.end()) out_->openPort(e->port, kOutPortName);
            made = outError_.empty();
        }
        if (made) {
            joined(kOutputJoin, e->raw, before);
            return true;
        }
    } catch (...) {
    }
    disconnectOutput();
    joinRefused_ = true;
    return false;
}

void RtMidiBackend::disconnectOutput() {
    assembler_.clear();
    const Join j = std::exchange(joins_[kOutputJoin], {});
    noteOwn(kOutputJoin, j.endpoint, false, toldBefore(kOutputJoin, j.endpoint));
    if (jackOut_.isOpen()) {
        if (j.endpoint.empty()) return;
        // What was handed over goes to this join, or nowhere when its endpoint
        // went: never to the next one.
        watch_.awaitTaken();
        // A connection ends with its endpoint's client; one that stays is asked
        // to go, whoever made it.
        if ((j.holder.empty() || sameHolder(j)) && !watch_.gone()) watch_.disconnect(outPort_, j.endpoint);
        return;
    }
    if (!out_) return;
    try {
        if (out_->isPortOpen()) out_->closePort();
    } catch (...) {
    }
    outError_.clear();
    // One another program made to the same endpoint goes too.
    if (outStands_ && alsaWatch_.isOpen() && !j.endpoint.empty())
        alsaWatch_.unsubscribe(j.endpoint, true, alsaClients_[kOutputJoin], kOutPortName);
}

void RtMidiBackend::raiseOutputError() {
    if (outError_.empty()) return;
    std::string why;
    why.swap(outError_);
    throw std::runtime_error(why);
}

void RtMidiBackend::awaitOutputShown() {
    Join& j = joins_[kOutputJoin];
    const auto deadline = j.at + std::chrono::milliseconds(kShowMs);
    while (!j.shown && !j.endpoint.empty() && !watch_.gone() && Clock::now() < deadline) {
        if (connected(kOutputJoin))
            j.shown = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void RtMidiBackend::sendWhole(const Bytes& message) {
    if (watch_.isOpen()) {
        awaitOutputShown();
        if (message.size() > watch_.largestMessage())
            throw std::runtime_error("A message of " + std::to_string(message.size()) +
                                     " bytes is more than a JACK MIDI port carries at once (" +
                                     std::to_string(watch_.largestMessage()) + " bytes); it was not sent.");
        switch (watch_.makeRoom(message.size())) {
            case JackWatch::Room::Ready:
                break;
            case JackWatch::Room::Gone:
                lost();
                throw std::runtime_error(kSystemGone);
            case JackWatch::Room::Stalled:
                throw std::runtime_error("The JACK server takes no MIDI; the message was not sent.");
        }
    }
    if (jackOut_.isOpen()) {
        // The watch made room for it: no room means the server took nothing.
        if (!jackOut_.send(message.data(), message.size()))
            throw std::runtime_error("The JACK server takes no MIDI; the message was not sent.");
        watch_.queued(message.size());
        return;
    }
    outError_.clear();
    try {
        out_->sendMessage(message.data(), message.size());
    } catch (const RtMidiError& e) {
        outError_ = e.getMessage();
    }
    raiseOutputError();
}

void RtMidiBackend::send(const Bytes& packet) {
    // The send that finds the system gone did not leave and says so; once the
    // loss is known every port is parted and sends go nowhere, as with none joined.
    if (!lost_ && watch_.isOpen() && watch_.gone()) {
        const bool joined = outputOpen();
        lost();
        if (joined && !packet.empty()) throw std::runtime_error(kSystemGone);
    }
    if (lost_ || packet.empty() || !outputOpen()) return;
    assembler_.feed(packet, [this](const Bytes& message) { sendWhole(message); });
}

void RtMidiBackend::setInputHandler(PacketHandler handler) { shared_->handler = std::move(handler); }

void RtMidiBackend::setSystemHandler(SystemHandler handler) { shared_->system = std::move(handler); }

}  // namespace vx
