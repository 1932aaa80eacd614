// Arbitrary packet lists through the intake's cutting into SysEx messages:
// every message starts with F0, ends with F7, holds no other F0 or F7 and is
// no longer than the cap; where the packets end makes no difference; and no
// byte past a packet is read (each packet is a buffer of its own).
//
// The input is a list of packets, each a length byte followed by that many
// bytes; a length byte of 255 is a long run instead (byte value, then a
// 16-bit count of byte pairs), so messages past the cap are in reach. Runs
// stop a little past the cap in all, which keeps each input fast.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "sysex/sysex_collect.h"

namespace {

using vx::Bytes;

void require(bool ok) {
    if (!ok) std::abort();
}

constexpr std::size_t kRunBudget = vx::Sysex::kMaxMessageBytes + 4096;

std::vector<Bytes> packetsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<Bytes> packets;
    std::size_t at = 0;
    std::size_t runBytes = 0;
    while (at < size) {
        const std::size_t length = data[at++];
        if (length == 255) {
            if (size - at < 3) break;
            const std::size_t pairs = static_cast<std::size_t>(data[at + 1]) << 8 | data[at + 2];
            runBytes += pairs * 2;
            if (runBytes > kRunBudget) break;
            packets.emplace_back(pairs * 2, data[at]);
            at += 3;
            continue;
        }
        const std::size_t n = length < size - at ? length : size - at;
        packets.emplace_back(data + at, data + at + n);
        at += n;
    }
    return packets;
}

std::vector<Bytes> cut(const std::vector<Bytes>& packets) {
    std::vector<Bytes> messages;
    std::optional<Bytes> collecting;
    for (const Bytes& p : packets) {
        vx::Sysex::collect(collecting, p, [&](Bytes&& m) { messages.push_back(std::move(m)); });
        require(!collecting || (collecting->front() == vx::Sysex::kStart &&
                                collecting->size() < vx::Sysex::kMaxMessageBytes));
    }
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Bytes> packets = packetsOf(data, size);
    const std::vector<Bytes> messages = cut(packets);
    for (const Bytes& m : messages) {
        require(m.size() >= 2 && m.size() <= vx::Sysex::kMaxMessageBytes);
        require(m.front() == vx::Sysex::kStart && m.back() == vx::Sysex::kEnd);
        for (std::size_t i = 1; i + 1 < m.size(); ++i) require(m[i] != vx::Sysex::kStart && m[i] != vx::Sysex::kEnd);
    }
    // The same bytes in one packet give the same messages.
    Bytes joined;
    for (const Bytes& p : packets) joined.insert(joined.end(), p.begin(), p.end());
    require(cut({joined}) == messages);
    return 0;
}
