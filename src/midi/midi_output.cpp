#include "midi/midi_output.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "base/services.h"
#include "base/timer.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/status_lines.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_bytes.h"
#include "params/parameter_display.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "sysex/map_module.h"
#include "sysex/message_splitter.h"

namespace vx::MIDI_Module {
namespace {

enum class Kind { Packet, Sysex, SysexOS };

struct Outgoing {
    Kind kind;
    Bytes bytes;
};

// Sends made while a paced message is on its way, in call order.
bool holding = false;
// When the wire clock says the line is free again (on scheduler().nowUs()).
std::int64_t WireBusyUntilUs = 0;
std::deque<Outgoing> held;
// Messages handed to the output so far, held ones included.
std::uint64_t submitted = 0;

// Blocks until the scheduler's clock reaches the deadline: one pause of the
// time left, taken again only if the clock says it fell short.
void waitUntil(std::int64_t deadlineUs) {
    for (std::int64_t left = deadlineUs - scheduler().nowUs(); left > 0; left = deadlineUs - scheduler().nowUs())
        scheduler().pause(static_cast<int>((left + 999) / 1000));
}

// A paced message takes 1 ms per piece, kept as one deadline from its first
// piece: its last piece leaves no earlier than that. A sleep per piece would
// add each sleep's overshoot to the message, more so the busier the machine.
void sendPieces(const Bytes& message, std::size_t piece, bool paced) {
    const auto pieces = static_cast<std::int64_t>((message.size() + piece - 1) / piece);
    const std::int64_t lastNotBeforeUs = scheduler().nowUs() + pieces * kSysexPiecePauseMs * 1000;
    for (std::size_t start = 0; start < message.size(); start += piece) {
        std::size_t end = std::min(start + piece, message.size());
        if (paced && end == message.size()) waitUntil(lastNotBeforeUs);
        MIDI_OSX_Module::MSBMIDIActionOutSYX(Bytes(message.begin() + static_cast<std::ptrdiff_t>(start),
                                                   message.begin() + static_cast<std::ptrdiff_t>(end)));
        scheduler().yield();
    }
}

bool yieldsWhileSending(const Outgoing& o) {
    switch (o.kind) {
        case Kind::Packet:
            return false;
        case Kind::Sysex:
            return o.bytes.size() >= kSysexOnePacketLimit;
        case Kind::SysexOS:
            return !o.bytes.empty();
    }
    return false;
}

void clockOnWire(std::size_t bytes) {
    const std::int64_t now = scheduler().nowUs();
    WireBusyUntilUs = std::max(now, WireBusyUntilUs) + static_cast<std::int64_t>(bytes) * kWireByteUs;
}

void deliver(const Outgoing& o) {
    clockOnWire(o.bytes.size());
    if (!yieldsWhileSending(o)) {
        if (o.kind == Kind::Sysex) MIDI_OSX_Module::MSBMIDIActionOutSYX(o.bytes);
        if (o.kind == Kind::Packet && !o.bytes.empty()) {
            const Bytes& b = o.bytes;
            MIDI_OSX_Module::MSBMIDIActionOutCC(true, b[0], b.size() > 1 ? b[1] : 0, b.size() > 2 ? b[2] : 0);
        }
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
    ++submitted;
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

// ---- the latest-only slots ----

struct LatestState {
    std::optional<Bytes> pending;
    std::uint64_t askedAt = 0;  // order of the request among all slots'
    std::optional<Bytes> lastSent;
    std::uint64_t sentAt = 0;  // `submitted` right after the last sent dump
};
std::array<LatestState, 2> slots;
std::uint64_t asked = 0;

void flushWhenFree();
Timer flushTimer(0, [] { flushWhenFree(); });

LatestState* earliestPending() {
    LatestState* first = nullptr;
    for (LatestState& s : slots)
        if (s.pending && (!first || s.askedAt < first->askedAt)) first = &s;
    return first;
}

// A dump equal to the last one sent, with nothing else sent since, would
// change nothing on the instrument. A failed send drops the dump and stops
// here: the editor keeps its edit buffer and the next request goes out.
void sendPending(LatestState& s) {
    Bytes dump = std::move(*s.pending);
    s.pending.reset();
    if (s.lastSent && *s.lastSent == dump && s.sentAt == submitted) return;
    // Counted before it leaves: sends held during its pieces come after it.
    s.lastSent = dump;
    s.sentAt = submitted + 1;
    try {
        submit(Outgoing{Kind::Sysex, std::move(dump)});
    } catch (...) {
        s.lastSent.reset();
    }
}

void sendPendingFirst() {
    while (LatestState* s = earliestPending()) sendPending(*s);
}

void armFlush() {
    if (flushTimer.running()) return;
    flushTimer.setPeriod(msUntilLineFree());
    flushTimer.single();
}

void flushWhenFree() {
    while (LatestState* s = earliestPending()) {
        if (!lineFree()) {
            armFlush();
            return;
        }
        sendPending(*s);
    }
}

}  // namespace

std::size_t SysexPieceSize() {
    const std::string& name = MIDI_OUT_STRING;
    if (name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'd' &&
        std::tolower(static_cast<unsigned char>(name[1])) == 's')
        return kSysexPieceLarge;
    return kSysexPiece;
}

std::size_t MessageLength(std::uint8_t status) { return Sysex::messageLength(status); }

bool OutputHeld() { return holding; }

void resetWireClock() {
    WireBusyUntilUs = 0;
    flushTimer.off();
    slots = {};
    asked = 0;
    submitted = 0;
}

void Send_sysex_Latest(LatestSlot slot, const Bytes& message) {
    if (message.empty()) return;
    LatestState& s = slots[slot == LatestSlot::Program ? 0 : 1];
    s.pending = message;
    s.askedAt = ++asked;
    armFlush();
}

void FlushLatest() { sendPendingFirst(); }

bool LatestPending() { return earliestPending() != nullptr; }

bool lineFree() { return !holding && scheduler().nowUs() >= WireBusyUntilUs; }

int msUntilLineFree() {
    if (lineFree()) return 0;
    const std::int64_t left = WireBusyUntilUs - scheduler().nowUs();
    return left <= 0 ? 1 : static_cast<int>((left + 999) / 1000);
}

// Every other send lets the pending dumps go first, so the wire keeps call order.
void Send_sysex(bool, const Bytes& message) {
    sendPendingFirst();
    submit(Outgoing{Kind::Sysex, message});
}

void Send_sysex_OS(bool, const Bytes& message) {
    sendPendingFirst();
    submit(Outgoing{Kind::SysexOS, message});
}

void Send_CC(bool, std::int64_t status, std::int64_t data1, std::int64_t data2) {
    auto s = static_cast<std::uint8_t>(status & 0xFF);
    std::size_t n = MessageLength(s);
    if (n == 0) return;
    Bytes msg{s, static_cast<std::uint8_t>(data1 & 0xFF), static_cast<std::uint8_t>(data2 & 0xFF)};
    msg.resize(n);
    sendPendingFirst();
    submit(Outgoing{Kind::Packet, std::move(msg)});
}

void Send_NRPN(std::int64_t number, std::int64_t value) {
    // Anything else would reach the instrument as a change of another parameter.
    if (number < 0 || number > 1919 || value < 0 || value > 511) return;
    int c = Key_Piano_Module::currentPartChannel();
    if (c < 0) return;
    std::int64_t status = 0xB0 + c;
    Send_CC(true, status, 99, number / 128);
    Send_CC(true, status, 98, number % 128);
    Send_CC(true, status, 6, value / 128);
    Send_CC(true, status, 38, value % 128);
}

}  // namespace vx::MIDI_Module

// ---- parameter changes and the arpeggiator/sequencer exclusion ----

namespace vx::MIDI_Module {
namespace {

// Block offsets of the two switches in the edit buffers, and their NRPN offsets.
constexpr std::int64_t kArpByte = 104;
constexpr std::int64_t kSeqByte = 106;
constexpr std::int64_t kArpNrpn = 100;
constexpr std::int64_t kSeqNrpn = 101;

constexpr std::int64_t kComboBase = 512;

using MapModule::isComboBase;
using MapModule::isProgramBase;

// Edit buffer, display, instrument: in that order, for either record kind.
void turnOff(bool combo, std::int64_t base, std::int64_t byteOffset, std::int64_t nrpnOffset) {
    if (combo ? !isComboBase(base) : !isProgramBase(base)) return;
    int part = Program_Module::CUR_CHANNEL;
    std::int64_t number = base + byteOffset;
    if (combo)
        editByte(Declaration_Module::T4_CMBE, number - kComboBase) = 0;
    else
        editByte(Declaration_Module::T4_PRGE.at(static_cast<std::size_t>(part)), number) = 0;

    bool classic = Declarations::Panel_Mode == 0;
    auto show = combo ? (classic ? Program_Module::C_Parameter : Program_Module::CS_Parameter)
                      : (classic ? Program_Module::P_Parameter : Program_Module::PS_Parameter);
    show(part, static_cast<int>(number), 0, true);

    Send_NRPN(base + nrpnOffset, 0);
}

}  // namespace

void TurnOFF_Seq_PRG(std::int64_t base) { turnOff(false, base, kSeqByte, kSeqNrpn); }
void TurnOFF_Arp_PRG(std::int64_t base) { turnOff(false, base, kArpByte, kArpNrpn); }
void TurnOFF_Seq_CMB(std::int64_t base) { turnOff(true, base, kSeqByte, kSeqNrpn); }
void TurnOFF_Arp_CMB(std::int64_t base) { turnOff(true, base, kArpByte, kArpNrpn); }

void Send_Command(std::int64_t number, std::int64_t value) {
    int c = Key_Piano_Module::MIDI_CH.at(static_cast<std::size_t>(Program_Module::CUR_CHANNEL));
    TMAIN::SetStatP("Send (" + std::to_string(number) + ")  Chn: " + std::to_string(c + 1) +
                    " Value: " + std::to_string(value));
    if (value == 1) {
        // Switching one of a block's arpeggiator and sequencer on switches the other off first.
        for (std::int64_t base : {0, 200, 512, 768, 1024, 1280}) {
            bool combo = base >= kComboBase;
            if (number == base + kArpNrpn) {
                combo ? TurnOFF_Seq_CMB(base) : TurnOFF_Seq_PRG(base);
            } else if (number == base + kSeqNrpn) {
                combo ? TurnOFF_Arp_CMB(base) : TurnOFF_Arp_PRG(base);
            }
        }
    }
    Send_NRPN(number, value);
}

}  // namespace vx::MIDI_Module
