#include "midi/rtmidi/rtmidi_backend.h"

#include <rtmidi/RtMidi.h>

#include <stdexcept>

#include "midi/rtmidi/jack_server.h"

namespace vx {
namespace {

constexpr unsigned kInputBufferSize = 65536;  // WinMM hands SysEx over in buffers of this size
constexpr unsigned kInputBufferCount = 4;
constexpr unsigned kInputQueue = 4096;

RtMidi::Api rtApi(MidiSystem system) {
    switch (system) {
    case MidiSystem::Alsa: return RtMidi::LINUX_ALSA;
    case MidiSystem::Jack: return RtMidi::UNIX_JACK;
    case MidiSystem::Native: break;
    }
    return RtMidi::UNSPECIFIED;
}

}  // namespace

std::vector<MidiSystem> defaultMidiSystems() {
#if defined(__linux__)
    return {MidiSystem::Alsa, MidiSystem::Jack};
#else
    return {MidiSystem::Native};
#endif
}

struct RtMidiBackend::InputCtx {
    RtMidiBackend* self;
    InputPort port;
    MessageSplitter splitter;  // touched only on RtMidi's input thread while a callback is set
    bool callbackSet = false;  // main thread only
};

RtMidiBackend::RtMidiBackend(Scheduler& mainThread, std::vector<MidiSystem> systems)
    : main_(mainThread),
      systems_(std::move(systems)),
      handler_(std::make_shared<PacketHandler>()),
      alive_(std::make_shared<bool>(true)) {}

RtMidiBackend::~RtMidiBackend() {
    *alive_ = false;
    closeClient();
}

bool RtMidiBackend::openClient(const std::string& name) {
    closeClient();
    clientName_ = name;
    lastError_.clear();
    for (MidiSystem system : systems_) {
        if (openOn(system, name)) {
            lastError_.clear();
            return true;
        }
        out_.reset();
        for (auto& in : in_) in.reset();
    }
    return false;
}

bool RtMidiBackend::openOn(MidiSystem system, const std::string& name) {
    auto refused = [this](const std::string& why) {
        lastError_ += (lastError_.empty() ? "" : "; ") + why;
        return false;
    };
    if (system == MidiSystem::Jack) {
        // RtMidi would print a warning and list nothing; ask first.
        std::string why;
        if (!jackServerRuns(&why)) return refused(why);
    }
    try {
        out_ = std::make_unique<RtMidiOut>(rtApi(system), name);
        for (int i = 0; i < 2; ++i) {
            in_[i] = std::make_unique<RtMidiIn>(rtApi(system), name, kInputQueue);
            in_[i]->setBufferSize(kInputBufferSize, kInputBufferCount);
            ctx_[i] = std::make_unique<InputCtx>(InputCtx{this, static_cast<InputPort>(i), {}, false});
        }
        // The synthesizer's port must take SysEx; RtMidi drops it by default.
        // The keyboard's port takes clock and sensing for clock thru.
        in_[0]->ignoreTypes(false, true, true);
        in_[1]->ignoreTypes(true, false, false);
        return true;
    } catch (const RtMidiError& e) {
        return refused(e.getMessage());
    } catch (const std::exception& e) {
        return refused(e.what());
    }
}

void RtMidiBackend::closeClient() {
    for (int i = 0; i < 2; ++i) {
        if (!in_[i]) continue;
        disconnectInput(static_cast<InputPort>(i));
        in_[i].reset();
    }
    if (out_) {
        disconnectOutput();
        out_.reset();
    }
    sources_.clear();
    destinations_.clear();
    assembler_.clear();
}

std::string RtMidiBackend::apiName() const {
    if (!out_) return {};
    return RtMidi::getApiName(out_->getCurrentApi());
}

PortNameStyle RtMidiBackend::nameStyle() const {
    if (!out_) return PortNameStyle::Plain;
    switch (out_->getCurrentApi()) {
    case RtMidi::LINUX_ALSA: return PortNameStyle::Alsa;
    case RtMidi::UNIX_JACK: return PortNameStyle::Jack;
    case RtMidi::WINDOWS_MM: return PortNameStyle::WinMM;
    default: return PortNameStyle::Plain;
    }
}

std::vector<RtMidiBackend::Listed> RtMidiBackend::list(bool sources) {
    std::vector<Listed> out;
    RtMidi* api = sources ? static_cast<RtMidi*>(in_[0].get()) : static_cast<RtMidi*>(out_.get());
    if (!api) return out;
    try {
        unsigned n = api->getPortCount();
        for (unsigned i = 0; i < n; ++i) {
            std::string raw = api->getPortName(i);
            if (raw.empty()) continue;  // gone since the count
            if (auto name = listedPortName(raw, nameStyle(), clientName_)) out.push_back(Listed{i, raw, *name});
        }
    } catch (...) {
    }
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

void RtMidiBackend::deliver(InputPort port, std::vector<Bytes> packets) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<PacketHandler> handler = handler_;
    main_.post([alive, handler, port, packets = std::move(packets)]() {
        auto a = alive.lock();
        auto h = handler.lock();
        if (!a || !*a || !h || !*h) return;
        (*h)(port, packets);
    });
}

bool RtMidiBackend::connectInput(InputPort port, int source) {
    disconnectInput(port);
    auto& in = in_[static_cast<int>(port)];
    const Listed* e = at(sources_, source);
    if (!in || !e) return false;
    InputCtx& ctx = *ctx_[static_cast<int>(port)];
    try {
        if (in->getPortName(e->port) != e->raw) return false;
        in->openPort(e->port, "inport");
        ctx.splitter.clear();
        in->setCallback(
            [](double, std::vector<unsigned char>* msg, void* user) {
                auto* c = static_cast<InputCtx*>(user);
                if (!msg || msg->empty()) return;
                std::vector<Bytes> packets;
                c->splitter.feed(Bytes(msg->begin(), msg->end()), packets);
                if (!packets.empty()) c->self->deliver(c->port, std::move(packets));
            },
            &ctx);
        ctx.callbackSet = true;
        return true;
    } catch (...) {
        // WinMM opens an input once only: the second port on one device fails here.
        disconnectInput(port);
        return false;
    }
}

void RtMidiBackend::disconnectInput(InputPort port) {
    auto& in = in_[static_cast<int>(port)];
    if (!in) return;
    auto& ctx = ctx_[static_cast<int>(port)];
    try {
        // RtMidi warns on the terminal when asked to cancel a callback it does not have.
        if (ctx && ctx->callbackSet) in->cancelCallback();
        if (ctx) ctx->callbackSet = false;
        if (in->isPortOpen()) in->closePort();
    } catch (...) {
    }
}

bool RtMidiBackend::connectOutput(int destination) {
    disconnectOutput();
    const Listed* e = at(destinations_, destination);
    if (!out_ || !e) return false;
    try {
        if (out_->getPortName(e->port) != e->raw) return false;
        out_->openPort(e->port, "outport");
        return true;
    } catch (...) {
        disconnectOutput();
        return false;
    }
}

void RtMidiBackend::disconnectOutput() {
    assembler_.clear();
    if (!out_) return;
    try {
        if (out_->isPortOpen()) out_->closePort();
    } catch (...) {
    }
}

void RtMidiBackend::send(const Bytes& packet) {
    if (!out_ || packet.empty() || !out_->isPortOpen()) return;
    assembler_.feed(packet, [this](const Bytes& message) {
        try {
            out_->sendMessage(message.data(), message.size());
        } catch (const RtMidiError& e) {
            throw std::runtime_error(e.getMessage());
        }
    });
}

void RtMidiBackend::setInputHandler(PacketHandler handler) { *handler_ = std::move(handler); }

}  // namespace vx
