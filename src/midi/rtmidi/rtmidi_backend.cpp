#include "midi/rtmidi/rtmidi_backend.h"

#include <rtmidi/RtMidi.h>

namespace vx {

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
    try {
        out_ = std::make_unique<RtMidiOut>(RtMidi::UNSPECIFIED, name);
        for (int i = 0; i < 2; ++i) {
            in_[i] = std::make_unique<RtMidiIn>(RtMidi::UNSPECIFIED, name, 4096);
            ctx_[i] = std::make_unique<InputCtx>(InputCtx{this, static_cast<InputPort>(i)});
        }
        // The synthesizer's port must take SysEx; RtMidi drops it by default.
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
}

int RtMidiBackend::sourceCount() {
    if (!in_[0]) return 0;
    try {
        return static_cast<int>(in_[0]->getPortCount());
    } catch (...) {
        return 0;
    }
}

std::string RtMidiBackend::sourceName(int index) {
    if (!in_[0] || index < 0) return {};
    try {
        return in_[0]->getPortName(static_cast<unsigned>(index));
    } catch (...) {
        return {};
    }
}

int RtMidiBackend::destinationCount() {
    if (!out_) return 0;
    try {
        return static_cast<int>(out_->getPortCount());
    } catch (...) {
        return 0;
    }
}

std::string RtMidiBackend::destinationName(int index) {
    if (!out_ || index < 0) return {};
    try {
        return out_->getPortName(static_cast<unsigned>(index));
    } catch (...) {
        return {};
    }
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
    if (!in || source < 0) return false;
    try {
        in->openPort(static_cast<unsigned>(source), "inport");
        in->setCallback(
            [](double, std::vector<unsigned char>* msg, void* user) {
                auto* c = static_cast<InputCtx*>(user);
                if (msg && !msg->empty()) c->self->deliver(c->port, Bytes(msg->begin(), msg->end()));
            },
            ctx_[static_cast<int>(port)].get());
        return true;
    } catch (...) {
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
    if (!out_ || destination < 0) return false;
    try {
        out_->openPort(static_cast<unsigned>(destination), "outport");
        return true;
    } catch (...) {
        disconnectOutput();
        return false;
    }
}

void RtMidiBackend::disconnectOutput() {
    if (!out_) return;
    try {
        out_->closePort();
    } catch (...) {
    }
}

void RtMidiBackend::send(const Bytes& packet) {
    if (!out_ || packet.empty()) return;
    try {
        if (!out_->isPortOpen()) return;
        out_->sendMessage(packet.data(), packet.size());
    } catch (...) {
    }
}

void RtMidiBackend::setInputHandler(PacketHandler handler) { *handler_ = std::move(handler); }

}  // namespace vx
