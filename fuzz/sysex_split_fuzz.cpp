// Arbitrary packet lists through the live input's splitter: every piece has
// the form of its kind, whole SysEx messages are no longer than the cap,
// pieces start in order inside the stream; where the packets end makes no
// difference; and no byte past a packet is read (each packet is a buffer of
// its own).
//
// The input is a list of packets, each a length byte followed by that many
// bytes; a length byte of 255 is a long run instead (byte value, then a
// 16-bit count of byte pairs), so messages past the cap are in reach. Runs
// stop a little past the cap in all, which keeps each input fast.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sysex/message_splitter.h"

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

std::vector<vx::Piece> cut(const std::vector<Bytes>& packets) {
    std::vector<vx::Piece> pieces;
    vx::MessageSplitter splitter;
    for (const Bytes& p : packets) {
        const std::uint64_t before = splitter.offset();
        splitter.split(Bytes(p), pieces);  // a buffer of its own
        require(splitter.offset() == before + p.size());
    }
    return pieces;
}

std::uint64_t streamSize(const std::vector<Bytes>& packets) {
    std::uint64_t n = 0;
    for (const Bytes& p : packets) n += p.size();
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vx::PieceKind;
    const std::vector<Bytes> packets = packetsOf(data, size);
    const std::vector<vx::Piece> pieces = cut(packets);
    const std::uint64_t total = streamSize(packets);
    for (const vx::Piece& p : pieces) {
        const Bytes& m = p.bytes;
        require(!m.empty() && p.offset < total);
        switch (p.kind) {
            case PieceKind::Sysex:
            case PieceKind::DamagedSysex: {
                require(m.size() <= vx::Sysex::kMaxMessageBytes && m.front() == vx::Sysex::kStart);
                const bool whole = p.kind == PieceKind::Sysex;
                require(!whole || (m.size() >= 2 && m.back() == vx::Sysex::kEnd));
                for (std::size_t i = 1; i + (whole ? 1 : 0) < m.size(); ++i) require(m[i] < 0x80);
                break;
            }
            case PieceKind::Channel:
                require(m.size() == vx::Sysex::messageLength(m.front()) && !vx::Sysex::isRealTime(m.front()));
                for (std::size_t i = 1; i < m.size(); ++i) require(m[i] < 0x80);
                break;
            case PieceKind::RealTime:
                require(m.size() == 1 && vx::Sysex::isRealTime(m.front()));
                break;
        }
    }
    // The same bytes in one packet give the same pieces, and the live filter
    // passes on exactly the whole ones.
    Bytes joined;
    for (const Bytes& p : packets) joined.insert(joined.end(), p.begin(), p.end());
    require(cut({joined}) == pieces);
    std::vector<Bytes> whole;
    vx::MessageSplitter live;
    for (const Bytes& p : packets) live.feed(p, whole);
    std::size_t k = 0;
    for (const vx::Piece& p : pieces)
        if (p.kind != PieceKind::DamagedSysex) require(k < whole.size() && whole[k++] == p.bytes);
    require(k == whole.size());
    return 0;
}
