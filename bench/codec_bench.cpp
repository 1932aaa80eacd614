// The codec's hot paths: packing and unpacking a program and a combo, a whole
// program bank's dumps, and the intake's cutting of a bank stream.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/message_splitter.h"
#include "sysex/vuv_format.h"
#include "sysex/vuv_zip.h"

namespace {

using vx::Bytes;

// Fills n bytes with i * 37 + 11 cut to 8 bits, so the values wrap and vary: i = 0 gives 11, and i
// = 7 gives 270, kept as 14.
Bytes block(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return b;
}

// A program (400 bytes, 439 packed) or a combo (1024, 1171).
void pack(benchmark::State& state) {
    const Bytes data = block(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vx::VUV_Zip::PackData(data));
}
BENCHMARK(pack)->ArgName("block")->Arg(400)->Arg(1024);

void unpack(benchmark::State& state) {
    // Packs once, outside the timed loop, so that only UnPackData is measured on the packed form
    // of a 400- or 1024-byte block.
    const Bytes packed = vx::VUV_Zip::PackData(block(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(vx::VUV_Zip::UnPackData(packed));
}
BENCHMARK(unpack)->ArgName("block")->Arg(400)->Arg(1024);

std::array<vx::T4_Program, 128> programBank() {
    // All 128 programs get the same 400-byte block. The bank is returned by value, so each caller
    // builds its own.
    std::array<vx::T4_Program, 128> bank;
    for (auto& p : bank) p.SetData(block(400));
    return bank;
}

void programBankDumps(benchmark::State& state) {
    const auto bank = programBank();
    for (auto _ : state) benchmark::DoNotOptimize(vx::VUV_Format::programBankDumps(bank, 1));
}
BENCHMARK(programBankDumps)->Unit(benchmark::kMicrosecond);

// A program bank's 128 dumps (57,088 bytes) as packets of the given size.
std::vector<Bytes> bankStream(std::size_t packetSize) {
    Bytes stream;
    // Joins every dump into one continuous stream, as the bank would arrive on the wire.
    for (const Bytes& m : vx::VUV_Format::programBankDumps(programBank(), 1))
        stream.insert(stream.end(), m.begin(), m.end());
    std::vector<Bytes> packets;
    // Cuts the stream into packetSize pieces, with the last one shorter. For 57,088 bytes in
    // 3-byte packets that is 19,029 full packets and a final 1-byte packet.
    for (std::size_t at = 0; at < stream.size(); at += packetSize)
        packets.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                             stream.begin() + static_cast<std::ptrdiff_t>(std::min(at + packetSize, stream.size())));
    return packets;
}

void splitBankStream(benchmark::State& state) {
    const auto packets = bankStream(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (const Bytes& p : packets) bytes += p.size();
    for (auto _ : state) {
        // A fresh splitter each iteration, so no partial message carries over from the previous
        // pass.
        vx::MessageSplitter splitter;
        std::size_t messages = 0;
        for (const Bytes& p : packets)
            splitter.split(p.data(), p.size(),
                           [&](vx::Piece&& piece) { messages += piece.kind == vx::PieceKind::Sysex; });
        if (messages != 128) state.SkipWithError("the stream did not cut into 128 messages");
        benchmark::DoNotOptimize(messages);
    }
    // Bytes per iteration are the packets' total, summed once before the loop.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// 3-byte packets split nearly every message across calls. One 57,088-byte packet hands the whole
// stream over at once.
BENCHMARK(splitBankStream)->ArgName("packet")->Arg(3)->Arg(57088)->Unit(benchmark::kMicrosecond);

}  // namespace
