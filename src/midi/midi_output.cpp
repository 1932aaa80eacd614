#include "midi/midi_output.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <exception>
#include <string>
#include <utility>

#include "app/services.h"
#include "midi/midi_module.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"

namespace vx::MIDI_Module {
namespace {

enum class Kind { Packet, Sysex, SysexOS };

struct Outgoing {
    Kind kind;
    Bytes bytes;
};

// Sends made while a paced message is on its way, in call order.
bool holding = false;
std::deque<Outgoing> held;

void sendPieces(const Bytes& message, std::size_t piece, bool pause) {
    for (std::size_t start = 0; start < message.size(); start += piece) {
        std::size_t end = std::min(start + piece, message.size());
        midiBackend().send(Bytes(message.begin() + static_cast<std::ptrdiff_t>(start),
                                 message.begin() + static_cast<std::ptrdiff_t>(end)));
        if (pause) scheduler().pause(kSysexPiecePauseMs);
        scheduler().yield();
    }
}

bool yieldsWhileSending(const Outgoing& o) {
    switch (o.kind) {
        case Kind::Packet: return false;
        case Kind::Sysex: return o.bytes.size() >= kSysexOnePacketLimit;
        case Kind::SysexOS: return !o.bytes.empty();
    }
    return false;
}

void deliver(const Outgoing& o) {
    if (!yieldsWhileSending(o)) {
        if (o.kind != Kind::SysexOS) midiBackend().send(o.bytes);
        return;
    }
    if (o.kind == Kind::Sysex)
        sendPieces(o.bytes, SysexPieceSize(), true);
    else
        sendPieces(o.bytes, kOsUpdatePiece, false);
}

struct HoldScope {
    HoldScope() { holding = true; }
    ~HoldScope() { holding = false; }
};

void submit(Outgoing o) {
    if (holding) {
        held.push_back(std::move(o));
        return;
    }
    if (!yieldsWhileSending(o)) {
        deliver(o);
        return;
    }
    HoldScope hold;
    // A failure ends this message at its piece and goes to the caller; what
    // others sent meanwhile still leaves (their callers have long returned).
    std::exception_ptr failure;
    try {
        deliver(o);
    } catch (...) {
        failure = std::current_exception();
    }
    while (!held.empty()) {
        Outgoing next = std::move(held.front());
        held.pop_front();
        try {
            deliver(next);
        } catch (...) {
        }
    }
    if (failure) std::rethrow_exception(failure);
}

// The MIDI channel of the part being edited, or -1 when it is no channel.
int currentPartChannel() {
    int c = Key_Piano_Module::MIDI_CH.at(static_cast<std::size_t>(Program_Module::CUR_CHANNEL));
    return c >= 0 && c <= 15 ? c : -1;
}

}  // namespace

std::size_t SysexPieceSize() {
    const std::string& name = MIDI_OUT_STRING;
    if (name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'd' &&
        std::tolower(static_cast<unsigned char>(name[1])) == 's')
        return kSysexPieceLarge;
    return kSysexPiece;
}

std::size_t MessageLength(std::uint8_t status) {
    if (status < 0x80) return 0;
    if (status < 0xC0) return 3;  // note off/on, poly pressure, controller
    if (status < 0xE0) return 2;  // program change, channel pressure
    if (status < 0xF0) return 3;  // pitch bend
    switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
            return 2;
        case 0xF2:  // song position
            return 3;
        case 0xF6:  // tune request
            return 1;
        default:
            return status >= 0xF8 ? 1 : 0;  // real time; F0, F4, F5, F7 have no length of their own
    }
}

bool OutputHeld() { return holding; }

void Send_sysex(bool, const Bytes& message) { submit(Outgoing{Kind::Sysex, message}); }

void Send_sysex_OS(bool, const Bytes& message) { submit(Outgoing{Kind::SysexOS, message}); }

void Send_CC(bool, std::int64_t status, std::int64_t data1, std::int64_t data2) {
    auto s = static_cast<std::uint8_t>(status & 0xFF);
    std::size_t n = MessageLength(s);
    if (n == 0) return;
    Bytes msg{s, static_cast<std::uint8_t>(data1 & 0xFF), static_cast<std::uint8_t>(data2 & 0xFF)};
    msg.resize(n);
    submit(Outgoing{Kind::Packet, std::move(msg)});
}

void Send_NRPN(std::int64_t number, std::int64_t value) {
    // Anything else would reach the instrument as a change of another parameter.
    if (number < 0 || number > 1919 || value < 0 || value > 511) return;
    int c = currentPartChannel();
    if (c < 0) return;
    std::int64_t status = 0xB0 + c;
    Send_CC(true, status, 99, number / 128);
    Send_CC(true, status, 98, number % 128);
    Send_CC(true, status, 6, value / 128);
    Send_CC(true, status, 38, value % 128);
}

}  // namespace vx::MIDI_Module
