#include "support/simulated_instrument.h"

#include "support/record_blocks.h"
#include "sysex/vuv_zip.h"

namespace vx::test {
namespace {

constexpr std::uint8_t kEnd = 0xF7;

// The instrument keeps 384 bytes of a program and bit 7 of byte 384.
Bytes asKept(Bytes block) {
    if (block.size() == 400) {
        block[384] &= 0x80;
        std::fill(block.begin() + 385, block.end(), 0);
    }
    return block;
}

Bytes unpacked(const Bytes& m, std::size_t from, std::size_t packedLength) {
    if (m.size() < from + packedLength) return {};
    return VUV_Zip::UnPackData(Bytes(m.begin() + static_cast<std::ptrdiff_t>(from),
                                     m.begin() + static_cast<std::ptrdiff_t>(from + packedLength)));
}

}  // namespace

SimulatedInstrument::SimulatedInstrument(LoopbackBackend& midi, Scheduler& clock, const std::string& name)
    : midi_(midi), clock_(clock) {
    for (int bank = 0; bank < 4; ++bank)
        for (int n = 0; n < 128; ++n)
            programs[bank][n] = asKept(counting(400, static_cast<std::uint8_t>(bank * 37 + n)));
    for (int n = 0; n < 128; ++n) combos[n] = counting(1024, static_cast<std::uint8_t>(n * 3));
    programEdit = asKept(counting(400, 99));
    comboEdit = counting(1024, 77);
    for (int i = 0; i < 25; ++i) globals[i] = (i * 11) % 256;
    ports_ = midi_.attach(name, [this](const Bytes& packet) { onPacket(packet); });
}

SimulatedInstrument::~SimulatedInstrument() {
    for (TimerId id : pending_) clock_.cancel(id);
}

void SimulatedInstrument::connectEditor() {
    midi_.connectInput(InputPort::Synth, ports_.source);
    midi_.connectOutput(ports_.destination);
}

void SimulatedInstrument::send(const Bytes& message) { midi_.inject(ports_.source, message); }

void SimulatedInstrument::sendIdentityReply(std::uint8_t family, std::uint8_t v10, std::uint8_t v11,
                                            std::uint8_t v12, std::uint8_t v13, std::uint8_t manufacturer) {
    send(Bytes{0xF0, 0x7E, 0x00, 0x06, 0x02, manufacturer, family, 0x00, 0x00, 0x00, v10, v11, v12, v13, kEnd});
}

void SimulatedInstrument::sendMode(int modeCommand) {
    send(Bytes{0xF0, 0x01, 0x26, static_cast<std::uint8_t>(modeCommand), kEnd});
}

Bytes SimulatedInstrument::programDump(int bank, int number) const {
    return dumpMessage(0x02, {static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)},
                       programs.at(static_cast<std::size_t>(bank)).at(static_cast<std::size_t>(number)));
}
Bytes SimulatedInstrument::programEditDump() const { return dumpMessage(0x03, {}, programEdit); }
Bytes SimulatedInstrument::comboDump(int number) const {
    return dumpMessage(0x22, {static_cast<std::uint8_t>(number)}, combos.at(static_cast<std::size_t>(number)));
}
Bytes SimulatedInstrument::comboEditDump() const { return dumpMessage(0x37, {}, comboEdit); }

Bytes SimulatedInstrument::globalDump() const {
    Bytes m{0xF0, 0x01, 0x26, 0x0F};
    for (int v : globals) {
        m.push_back(static_cast<std::uint8_t>(v % 16));
        m.push_back(static_cast<std::uint8_t>((v / 16) % 16));
    }
    m.push_back(kEnd);
    return m;
}

// The editor sends long messages in pieces: collect F0 ... F7.
void SimulatedInstrument::onPacket(const Bytes& packet) {
    if (!inMessage_ && !packet.empty() && packet[0] >= 0x80 && packet[0] < 0xF0) {
        onChannelMessage(packet);
        return;
    }
    for (std::uint8_t b : packet) {
        if (b == 0xF0) {
            collecting_ = {b};
            inMessage_ = true;
            continue;
        }
        if (!inMessage_) continue;
        collecting_.push_back(b);
        if (b == kEnd) {
            inMessage_ = false;
            onMessage(collecting_);
        }
    }
}

void SimulatedInstrument::onChannelMessage(const Bytes& m) {
    channelMessages_.push_back(m);
    if ((m[0] & 0xF0) != 0xB0 || m.size() != 3) return;
    switch (m[1]) {
        case 99: nrpnRegisters_[0] = m[2]; break;
        case 98: nrpnRegisters_[1] = m[2]; break;
        case 6: nrpnRegisters_[2] = m[2]; break;
        case 38:
            nrpn_.push_back(Nrpn{m[0] & 0x0F, nrpnRegisters_[0] * 128 + nrpnRegisters_[1], nrpnRegisters_[2] * 128 + m[2]});
            break;
        default: break;
    }
}

void SimulatedInstrument::onMessage(const Bytes& m) {
    received_.push_back(m);
    if (m.size() < 5 || m[1] != 0x01 || m[2] != 0x26) return;
    switch (m[3]) {
        case 0x02:
            if (m.size() == 446 && m[4] < 4 && m[5] < 128)
                if (Bytes b = unpacked(m, 6, 439); !b.empty()) programs[m[4]][m[5]] = b;
            break;
        case 0x03:
            if (m.size() == 444)
                if (Bytes b = unpacked(m, 4, 439); !b.empty()) programEdit = b;
            break;
        case 0x22:
            if (m.size() == 1177 && m[4] < 128)
                if (Bytes b = unpacked(m, 5, 1171); !b.empty()) combos[m[4]] = b;
            break;
        case 0x37:
            if (m.size() == 1176)
                if (Bytes b = unpacked(m, 4, 1171); !b.empty()) comboEdit = b;
            break;
        case 0x30:
        case 0x31: mode = m[3]; break;
        case 0x05:
            if (m.size() == 7 && m[4] < 4 && m[5] < 128) reply(programDump(m[4], m[5]));
            break;
        case 0x06: reply(programEditDump()); break;
        case 0x21:
            if (m.size() == 6 && m[4] < 128) reply(comboDump(m[4]));
            break;
        case 0x38: reply(comboEditDump()); break;
        case 0x0E: reply(globalDump()); break;
        default: break;
    }
}

void SimulatedInstrument::reply(Bytes message) {
    if (silent) return;
    pending_.push_back(clock_.singleShot(replyDelayMs, [this, message = std::move(message)] { send(message); }));
}

}  // namespace vx::test
