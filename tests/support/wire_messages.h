#pragma once
// The loopback's send log joined back into whole messages: a packet that
// starts with F0 begins a message, the rest continue it.
#include <cstdint>
#include <vector>

#include "midi/loopback_backend.h"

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

}  // namespace vx::test
