/*
 * Simulates the instrument's side of the protocol in memory. receive() splits each incoming packet
 * into channel messages or whole SysEx messages. onChannelMessage() assembles controller
 * 99/98/6/38 runs into NRPN changes, which applyNrpn() writes into the edit buffers or global
 * values. onMessage() either stores a dump it is sent or answers a request with a dump built from
 * the same memory. Faults are applied to each answered request once onMessage() has produced its
 * replies, and silent discards replies only after that counting. toHex() and fromHex() convert
 * between byte lists and space-separated hex text.
 */
#include "support/instrument_core.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "params/edit_state.h"
#include "records/t4_record.h"
#include "support/record_blocks.h"
#include "sysex/map_module.h"
#include "sysex/vuv_zip.h"

namespace vx::test {
namespace {

// Closes every SysEx message; receive() hands a message on only when this byte arrives.
constexpr std::uint8_t kEnd = 0xF7;

// Returns an empty result when the message is shorter than from + packedLength. onMessage's take()
// reads an empty result as no dump, so the target is left as it was.
Bytes unpacked(const Bytes& m, std::size_t from, std::size_t packedLength) {
    if (m.size() < from + packedLength) return {};
    return VUV_Zip::UnPackData(Bytes(m.begin() + static_cast<std::ptrdiff_t>(from),
                                     m.begin() + static_cast<std::ptrdiff_t>(from + packedLength)));
}

}  // namespace

// Only 400-byte blocks are trimmed: byte 384 keeps just bit 7 and bytes 385-399 become zero.
// Blocks of any other size come back unchanged.
Bytes InstrumentCore::asKept(Bytes block) {
    if (block.size() == 400) {
        block[384] &= 0x80;
        std::fill(block.begin() + 385, block.end(), 0);
    }
    return block;
}

// Seeds come from bank and slot and wrap at 256, so bank 1 slot 5 is seeded with 42. Program
// blocks pass through asKept() so that a stored dump compares equal to what the instrument would
// keep.
InstrumentCore::InstrumentCore() {
    for (int bank = 0; bank < 4; ++bank)
        for (int n = 0; n < 128; ++n)
            programs[bank][n] = asKept(counting(400, static_cast<std::uint8_t>(bank * 37 + n)));
    // Each combo slot is seeded with three times its number, so slot 100 is seeded with 300 mod
    // 256 = 44.
    for (int n = 0; n < 128; ++n) combos[n] = counting(1024, static_cast<std::uint8_t>(n * 3));
    programEdit = asKept(counting(400, 99));
    comboEdit = counting(1024, 77);
    // Global i starts at i*11 mod 256, so index 24 holds 264 - 256 = 8.
    for (int i = 0; i < 25; ++i) globals[i] = (i * 11) % 256;
}

Bytes InstrumentCore::identityReply(std::uint8_t family, std::uint8_t v10, std::uint8_t v11, std::uint8_t v12,
                                    std::uint8_t v13, std::uint8_t manufacturer) {
    // A device inquiry reply on channel 00. The two family bytes and two member bytes are family,
    // 00, 00, 00, and v10-v13 are the four version bytes.
    return Bytes{0xF0, 0x7E, 0x00, 0x06, 0x02, manufacturer, family, 0x00, 0x00, 0x00, v10, v11, v12, v13, kEnd};
}

Bytes InstrumentCore::modeMessage(int modeCommand) {
    // Carries only the command byte between the header 01 26 and F7.
    return Bytes{0xF0, 0x01, 0x26, static_cast<std::uint8_t>(modeCommand), kEnd};
}

// The number and the value are each split into a high and a low 7-bit part. For number 409:
// 409/128 = 3 goes with controller 99 and 409 & 0x7F = 25 with controller 98. The channel is
// masked to its low four bits.
std::vector<Bytes> InstrumentCore::nrpn(int channel, int number, int value) {
    auto status = static_cast<std::uint8_t>(0xB0 | (channel & 0x0F));
    auto b = [](int v) { return static_cast<std::uint8_t>(v & 0x7F); };
    return {
        {status, 99, b(number / 128)}, {status, 98, b(number)}, {status, 6, b(value / 128)}, {status, 38, b(value)}};
}

// at() throws std::out_of_range for a bank or number outside the arrays.
Bytes InstrumentCore::programDump(int bank, int number) const {
    return dumpMessage(0x02, {static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)},
                       programs.at(static_cast<std::size_t>(bank)).at(static_cast<std::size_t>(number)));
}
Bytes InstrumentCore::programEditDump() const { return dumpMessage(0x03, {}, programEdit); }
Bytes InstrumentCore::comboDump(int number) const {
    return dumpMessage(0x22, {static_cast<std::uint8_t>(number)}, combos.at(static_cast<std::size_t>(number)));
}
Bytes InstrumentCore::comboEditDump() const { return dumpMessage(0x37, {}, comboEdit); }

// Each global goes out as two 4-bit digits, low digit first. 200 becomes 08 then 0C. Bits above
// 255 are lost, and the message is always 4 + 50 + 1 = 55 bytes.
Bytes InstrumentCore::globalDump() const {
    Bytes m{0xF0, 0x01, 0x26, 0x0F};
    for (int v : globals) {
        m.push_back(static_cast<std::uint8_t>(v % 16));
        m.push_back(static_cast<std::uint8_t>((v / 16) % 16));
    }
    m.push_back(kEnd);
    return m;
}

// The editor sends long messages in pieces: collect F0 ... F7. Channel
// messages come whole, one to a packet.
std::vector<Bytes> InstrumentCore::receive(const Bytes& packet) {
    // The delay is reset on every call, so lastDelayMs() only reports faults from this packet.
    std::vector<Bytes> replies;
    lastDelayMs_ = 0;
    // A status byte 80-EF outside an open SysEx is taken as one whole channel message. It gets no
    // reply and never counts as a request.
    if (!inMessage_ && !packet.empty() && packet[0] >= 0x80 && packet[0] < 0xF0) {
        onChannelMessage(packet);
        return replies;
    }
    for (std::uint8_t b : packet) {
        // A new F0 throws away any unfinished message collected so far.
        if (b == 0xF0) {
            collecting_ = {b};
            inMessage_ = true;
            continue;
        }
        // Bytes outside F0 ... F7 are ignored.
        if (!inMessage_) continue;
        collecting_.push_back(b);
        if (b == kEnd) {
            inMessage_ = false;
            const std::size_t first = replies.size();
            onMessage(collecting_, replies);
            // first marks where this message's replies begin, so faults touch only them and not
            // replies to earlier messages in the same packet.
            applyFaults(replies, first);
        }
    }
    // Clearing comes after applyFaults, so a silent instrument still counts requests.
    if (silent) replies.clear();
    return replies;
}

// Messages that produce no reply do not advance the request count. A dropped request loses all its
// replies, and cut and delay are then skipped. Otherwise the cut and the delay can both apply to
// the same request.
void InstrumentCore::applyFaults(std::vector<Bytes>& replies, std::size_t first) {
    if (replies.size() == first) return;
    const int n = ++requests_;
    if (faults.drop.count(n) || (faults.silentFrom > 0 && n >= faults.silentFrom)) {
        replies.resize(first);
        return;
    }
    if (auto cut = faults.cutAfter.find(n); cut != faults.cutAfter.end())
        for (std::size_t i = first; i < replies.size(); ++i)
            if (replies[i].size() > cut->second) replies[i].resize(cut->second);
    if (auto d = faults.delayMs.find(n); d != faults.delayMs.end()) lastDelayMs_ = d->second;
}

void InstrumentCore::onChannelMessage(const Bytes& m) {
    channelMessages_.push_back(m);
    // Every channel message is recorded, but only 3-byte control changes reach the registers.
    if ((m[0] & 0xF0) != 0xB0 || m.size() != 3) return;
    switch (m[1]) {
        case 99:
            nrpnRegisters_[0] = m[2];
            break;
        case 98:
            nrpnRegisters_[1] = m[2];
            break;
        case 6:
            nrpnRegisters_[2] = m[2];
            break;
        case 38: {
            // Controller 38 completes a change from the stored registers. After 99=3, 98=25, 6=0
            // and 38=5 this gives number 409, value 5. The registers persist, so another lone 38
            // reuses that number.
            Nrpn change{m[0] & 0x0F, nrpnRegisters_[0] * 128 + nrpnRegisters_[1], nrpnRegisters_[2] * 128 + m[2]};
            nrpn_.push_back(change);
            applyNrpn(change.number, change.value);
            break;
        }
        default:
            break;
    }
}

// The instrument's edit buffers hold the parameter under the editor's number,
// the sequencer steps and the name characters included.
// Global parameters are NRPN 384 + slot (the voice balances 403 and 408-410)
// and sit in the global dump at value k.
void InstrumentCore::applyNrpn(int number, int value) {
    // Index k is a position in the global dump and the entry is the parameter slot stored there.
    // An entry of -1 matches no slot, so that value never changes through NRPN.
    static constexpr std::array<int, 19> kSlotOfValue{0,  1, 2,  4,  6,  7,  10, 11, 22, 3,
                                                      23, 5, 16, 20, -1, 30, 31, 32, 33};
    if (number >= 384 && number <= 410) {
        // 403 maps to slot 30, 408-410 to slots 31-33, and the rest to number - 384. So 386
        // updates globals[2] and 409 updates globals[17]. Slots absent from the table change
        // nothing.
        const int slot = number == 403 ? 30 : number >= 408 ? number - 408 + 31 : number - 384;
        for (std::size_t k = 0; k < kSlotOfValue.size(); ++k)
            if (kSlotOfValue[k] == slot) globals[k] = value;
        return;
    }
    // Steps (a block base + 120 + step) and name characters (a block base +
    // 184 + character) keep their own number on the wire.
    auto keepsItsNumber = [](int offset) {
        return (offset >= kStepOffset && offset < kStepOffset + kSteps) ||
               (offset >= static_cast<int>(kNamePos) && offset < static_cast<int>(kNamePos + kNameLength));
    };
    // Numbers without an editor mapping still pass when their address falls in the step or name
    // range; those are used under their wire number.
    auto editor = MapModule::toEditor(number);
    if (const auto at = addressOf(number); !editor && at && keepsItsNumber(at->offset)) editor = number;
    if (!editor) return;
    // Only the low 8 bits of the value are stored.
    auto v = static_cast<std::uint8_t>(value & 0xFF);
    // Editor numbers below 384 index programEdit, and 512-1535 index comboEdit from 0. Other
    // numbers are dropped.
    if (*editor < 384)
        programEdit[static_cast<std::size_t>(*editor)] = v;
    else if (*editor >= 512 && *editor < 512 + 1024)
        comboEdit[static_cast<std::size_t>(*editor - 512)] = v;
}

void InstrumentCore::onMessage(const Bytes& m, std::vector<Bytes>& replies) {
    // Every whole SysEx message is recorded, even ones that are not addressed to this instrument
    // or are too short.
    received_.push_back(m);
    if (m.size() < 5 || m[1] != 0x01 || m[2] != 0x26) return;
    // A dump is taken only whole: its exact length and a payload that unpacks.
    auto take = [&m](std::size_t length, std::size_t payloadPos, std::size_t packed, Bytes& into) {
        // A message of any other length is ignored, as is one whose payload fails to unpack. The
        // slot then keeps its old contents.
        if (m.size() != length) return;
        if (Bytes b = unpacked(m, payloadPos, packed); !b.empty()) into = b;
    };
    using P = ProgramKind;
    using C = ComboKind;
    switch (m[3]) {
        case P::kDumpCommand:
            if (m.size() > 5 && m[4] < 4 && m[5] < 128)
                take(P::kDumpLength, P::kDumpPayloadPos, P::kPackedSize, programs[m[4]][m[5]]);
            break;
        case P::kEditCommand:
            take(P::kEditLength, P::kEditPayloadPos, P::kPackedSize, programEdit);
            break;
        case C::kDumpCommand:
            // m[4] exists because the size was checked to be at least 5 above.
            if (m[4] < 128) take(C::kDumpLength, C::kDumpPayloadPos, C::kPackedSize, combos[m[4]]);
            break;
        case C::kEditCommand:
            take(C::kEditLength, C::kEditPayloadPos, C::kPackedSize, comboEdit);
            break;
        case kProgramMode:
        case kComboMode:
            mode = m[3];
            break;
        case 0x05:
            // A program request must be exactly 7 bytes: the header, command, bank, number and F7.
            if (m.size() == 7 && m[4] < 4 && m[5] < 128) replies.push_back(programDump(m[4], m[5]));
            break;
        case 0x06:
            replies.push_back(programEditDump());
            break;
        case 0x21:
            // A combo request must be exactly 6 bytes, with the combo number in m[4].
            if (m.size() == 6 && m[4] < 128) replies.push_back(comboDump(m[4]));
            break;
        case 0x38:
            replies.push_back(comboEditDump());
            break;
        case 0x0E:
            replies.push_back(globalDump());
            break;
        default:
            break;
    }
}

// Writes uppercase pairs separated by single spaces with no leading space. buf holds a space, two
// digits and the terminator.
std::string toHex(const Bytes& bytes) {
    std::string s;
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, s.empty() ? "%02X" : " %02X", b);
        s += buf;
    }
    return s;
}

// Words are separated by whitespace. A word with characters left after the hex digits, or with a
// value over FF, rejects the whole text. Text with no words gives an empty list, not nothing.
std::optional<Bytes> fromHex(const std::string& text) {
    Bytes out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        unsigned long v = std::strtoul(word.c_str(), &end, 16);
        if (*end != '\0' || v > 0xFF) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace vx::test
