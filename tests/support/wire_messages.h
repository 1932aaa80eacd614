#pragma once
// The loopback's send log joined back into whole messages: a packet that
// starts with F0 begins a message, the rest continue it.
#include <cstdint>
#include <string>
#include <vector>

#include "midi/loopback_backend.h"
#include "support/instrument_core.h"

namespace vx::test {

// One message as it left: the times of its first and last piece.
struct Sent {
    std::int64_t start = 0;
    std::int64_t end = 0;
    Bytes bytes;
};

inline std::vector<Sent> sentMessages(const LoopbackBackend& midi) {
    std::vector<Sent> out;
    for (const auto& e : midi.log()) {
        if (e.op != LoopbackBackend::Op::Send || e.bytes.empty()) continue;
        if (e.bytes[0] == 0xF0 || out.empty()) out.push_back({e.timeMs, e.timeMs, {}});
        out.back().end = e.timeMs;
        out.back().bytes.insert(out.back().bytes.end(), e.bytes.begin(), e.bytes.end());
    }
    return out;
}

// Every packet sent from log entry `from` on, one line each, as
// "100: F0 01 26 06 F7" with its time counted from zeroMs.
inline std::vector<std::string> sentPackets(const LoopbackBackend& midi, std::int64_t zeroMs, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < midi.log().size(); ++i) {
        const auto& e = midi.log()[i];
        if (e.op == LoopbackBackend::Op::Send) out.push_back(std::to_string(e.timeMs - zeroMs) + ": " + toHex(e.bytes));
    }
    return out;
}

}  // namespace vx::test
