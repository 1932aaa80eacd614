// Arbitrary file contents through the file road and the dump tests: the
// pieces are SysEx only, in order, without overlap and starting at an F0 of
// the data; joining the whole ones and splitting again gives them back; a
// piece is never both a whole dump and a damaged one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sysex/dump_tests.h"
#include "sysex/message_splitter.h"

namespace {

using vx::Bytes;
using vx::PieceKind;

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes file(data, data + size);
    const std::vector<vx::Piece> pieces = vx::Sysex::splitFile(file);
    std::uint64_t next = 0;
    Bytes wholes;
    std::vector<Bytes> first;
    for (const vx::Piece& p : pieces) {
        require(p.kind == PieceKind::Sysex || p.kind == PieceKind::DamagedSysex);
        require(p.offset >= next && p.offset < size && file[p.offset] == vx::Sysex::kStart);
        require(!p.bytes.empty() && p.bytes.front() == vx::Sysex::kStart);
        next = p.offset + p.bytes.size();
        bool whole = false;
        for (auto kind : {vx::Sysex::DumpKind::Program, vx::Sysex::DumpKind::ProgramEdit, vx::Sysex::DumpKind::Combo,
                          vx::Sysex::DumpKind::ComboEdit})
            whole |= vx::Sysex::isDump(kind, p.bytes);
        require(!(whole && vx::Sysex::damagedDumpKind(p.bytes)));
        require(!whole || p.kind == PieceKind::Sysex);
        if (p.kind == PieceKind::Sysex) {
            require(p.bytes.size() >= 2 && p.bytes.back() == vx::Sysex::kEnd);
            wholes.insert(wholes.end(), p.bytes.begin(), p.bytes.end());
            first.push_back(p.bytes);
        }
    }
    std::vector<Bytes> again;
    for (const vx::Piece& p : vx::Sysex::splitFile(wholes)) again.push_back(p.bytes);
    require(again == first);
    return 0;
}
