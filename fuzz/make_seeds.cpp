// Seed corpora for the fuzz targets, from the simulated instrument's dumps:
// make_fuzz_seeds <folder> writes <folder>/<target>/<n> for each target.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/instrument_core.h"

namespace {

using vx::Bytes;
namespace fs = std::filesystem;

void write(const fs::path& folder, const std::vector<Bytes>& seeds) {
    fs::create_directories(folder);
    int n = 0;
    for (const Bytes& s : seeds) {
        std::ofstream out(folder / std::to_string(n++), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size()));
    }
}

// Packets in the split target's form: a length byte, then the packet.
Bytes asPackets(const std::vector<Bytes>& messages, std::size_t packetSize) {
    Bytes out;
    for (const Bytes& m : messages)
        for (std::size_t at = 0; at < m.size(); at += packetSize) {
            const std::size_t n = std::min(packetSize, m.size() - at);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), m.begin() + static_cast<std::ptrdiff_t>(at),
                       m.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
    return out;
}

Bytes withMode(std::uint8_t mode, const Bytes& message) {
    Bytes out{mode};
    out.insert(out.end(), message.begin(), message.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    using vx::test::InstrumentCore;
    const InstrumentCore synth;
    const std::vector<Bytes> dumps = {synth.programDump(1, 17), synth.programEditDump(), synth.comboDump(9),
                                      synth.comboEditDump()};
    std::vector<Bytes> others = {synth.globalDump(), InstrumentCore::modeMessage(InstrumentCore::kProgramMode),
                                 InstrumentCore::modeMessage(InstrumentCore::kComboMode),
                                 InstrumentCore::identityReply(0x26, 0x12, 0x34),
                                 InstrumentCore::identityReply(0x23, 0x10, 0x01)};

    write(root / "record_unpack_fuzz", dumps);

    std::vector<Bytes> split;
    for (std::size_t size : {3, 64, 254}) split.push_back(asPackets(dumps, size));
    split.push_back(asPackets(others, 3));
    for (const Bytes& n : InstrumentCore::nrpn(0, 205, 64)) split.push_back(asPackets({n}, 3));
    // An F0, then a run of 65536 data bytes: past the cap without an F7.
    split.push_back({1, 0xF0, 255, 0x11, 0x80, 0x00, 2, 0x11, 0xF7});
    write(root / "sysex_split_fuzz", split);

    // Files: the dumps back to back, with junk, a cut dump and real-time bytes.
    std::vector<Bytes> files;
    Bytes all;
    for (const Bytes& d : dumps) all.insert(all.end(), d.begin(), d.end());
    files.push_back(all);
    files.push_back({0xF0, 0x01, 0xF0, 0x02, 0x03, 0xF7});
    Bytes cut(dumps[0].begin(), dumps[0].begin() + 200);
    cut.insert(cut.end(), dumps[1].begin(), dumps[1].end());
    files.push_back(cut);
    Bytes clocked = dumps[3];
    clocked.insert(clocked.begin() + 10, 0xF8);
    clocked.insert(clocked.begin() + 300, 0xFE);
    clocked.insert(clocked.begin(), {0x12, 0x90, 0x40, 0x7F, 0xF7});
    files.push_back(clocked);
    for (const Bytes& o : others) files.push_back(o);
    write(root / "file_split_fuzz", files);

    std::vector<Bytes> dispatched;
    for (std::uint8_t mode = 0; mode < 3; ++mode) {
        for (const Bytes& d : dumps) dispatched.push_back(withMode(mode, d));
        for (const Bytes& o : others) dispatched.push_back(withMode(mode, o));
    }
    write(root / "receive_dispatcher_fuzz", dispatched);
    return 0;
}
