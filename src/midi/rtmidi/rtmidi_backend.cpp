#include "midi/rtmidi/rtmidi_backend.h"

#include <rtmidi/RtMidi.h>

#include <stdexcept>

namespace vx {
namespace {

constexpr unsigned kInputBufferSize = 65536;  // WinMM hands SysEx over in buffers of this size
constexpr unsigned kInputBufferCount = 4;
constexpr unsigned kInputQueue = 4096;

// The systems tried, in order. A JACK fallback slots in here.
std::vector<RtMidi::Api> candidateApis() {
#if defined(__linux__)
    return {RtMidi::LINUX_ALSA};
#else
    return {RtMidi::UNSPECIFIED};
#endif
}

}  // namespace

struct RtMidiBackend::InputCtx {
    RtMidiBackend* self;
    InputPort port;
};

RtMidiBackend::RtMidiBackend(Scheduler& mainThread)
    : main_(mainThread), handler_(std::make_shared<PacketHandler>()), alive_(std::make_shared<bool>(true)) {}

RtMidiBackend::~RtMidiBackend() {
    *alive_ = false;
    closeClient();
}

bool RtMidiBackend::openClient(const std::string& name) {
    closeClient();
    clientName_ = name;
    lastError_.clear();
    for (RtMidi::Api api : candidateApis()) {
        try {
            out_ = std::make_unique<RtMidiOut>(api, name);
            for (int i = 0; i < 2; ++i) {
                in_[i] = std::make_unique<RtMidiIn>(api, name, kInputQueue);
                in_[i]->setBufferSize(kInputBufferSize, kInputBufferCount);
                ctx_[i] = std::make_unique<InputCtx>(InputCtx{this, static_cast<InputPort>(i)});
            }
            // The synthesizer's port must take SysEx; RtMidi drops it by default.
            // The keyboard's port takes clock and sensing for clock thru.
            in_[0]->ignoreTypes(false, true, true);
            in_[1]->ignoreTypes(true, false, false);
            return true;
        } catch (const RtMidiError& e) {
            lastError_ = e.getMessage();
        } catch (const std::exception& e) {
            lastError_ = e.what();
        }
        out_.reset();
        for (auto& in : in_) in.reset();
    }
    return false;
}

void RtMidiBackend::closeClient() {
    for (auto& in : in_) {
        if (!in) continue;
        try {
            in->cancelCallback();
            in->closePort();
        } catch (...) {
        }
        in.reset();
    }
    if (out_) {
        try {
            out_->closePort();
        } catch (...) {
        }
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

void RtMidiBackend::deliver(InputPort port, Bytes bytes) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<PacketHandler> handler = handler_;
    main_.post([alive, handler, port, bytes = std::move(bytes)]() {
        auto a = alive.lock();
        auto h = handler.lock();
        if (!a || !*a || !h || !*h) return;
        (*h)(port, std::vector<Bytes>{bytes});
    });
}

bool RtMidiBackend::connectInput(InputPort port, int source) {
    disconnectInput(port);
    auto& in = in_[static_cast<int>(port)];
    const Listed* e = at(sources_, source);
    if (!in || !e) return false;
    try {
        if (in->getPortName(e->port) != e->raw) return false;
        in->openPort(e->port, "inport");
        in->setCallback(
            [](double, std::vector<unsigned char>* msg, void* user) {
                auto* c = static_cast<InputCtx*>(user);
                if (msg && !msg->empty()) c->self->deliver(c->port, Bytes(msg->begin(), msg->end()));
            },
            ctx_[static_cast<int>(port)].get());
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
    try {
        in->cancelCallback();
        in->closePort();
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
        out_->closePort();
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
