/*
 * Checks messages against the four dump shapes in `kShapes`, each a kind's command byte and exact
 * length. `damagedDumpKind` uses the header test alone to name the kind that a failing message
 * claims to be.
 */
#include "sysex/dump_tests.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "sysex/sysex_catalogue.h"

namespace vx::Sysex {
namespace {

struct DumpShape {
    DumpKind kind;
    std::uint8_t command;
    std::size_t length;
};

constexpr DumpShape kShapes[] = {
    {DumpKind::Program, kProgramData, kProgramDataLength},
    {DumpKind::ProgramEdit, kProgramEditData, kProgramEditDataLength},
    {DumpKind::Combo, kComboData, kComboDataLength},
    {DumpKind::ComboEdit, kComboEditData, kComboEditDataLength},
};

const DumpShape& shapeOf(DumpKind kind) {
    // The result is dereferenced unchecked; `find_if` always succeeds because each of the four
    // `DumpKind` values has a row.
    return *std::find_if(std::begin(kShapes), std::end(kShapes), [&](const DumpShape& s) { return s.kind == kind; });
}

bool hasHeader(const Bytes& m, std::uint8_t command) {
    // The size test comes first so that reading the three header bytes and `m[kCommandPos]` stays
    // inside the message.
    return m.size() > kCommandPos && std::equal(std::begin(kHeader), std::end(kHeader), m.begin()) &&
           m[kCommandPos] == command;
}

}  // namespace

bool isDump(DumpKind kind, const Bytes& m) {
    const DumpShape& shape = shapeOf(kind);
    if (m.size() != shape.length || !hasHeader(m, shape.command) || m.back() != kEnd) return false;
    return std::all_of(m.begin() + kCommandPos + 1, m.end() - 1, [](std::uint8_t b) { return b < 0x80; });
}

bool isProgramDump(const Bytes& m) { return isDump(DumpKind::Program, m); }
bool isProgramEditDump(const Bytes& m) { return isDump(DumpKind::ProgramEdit, m); }
bool isComboDump(const Bytes& m) { return isDump(DumpKind::Combo, m); }
bool isComboEditDump(const Bytes& m) { return isDump(DumpKind::ComboEdit, m); }

std::optional<DumpKind> damagedDumpKind(const Bytes& m) {
    for (const DumpShape& shape : kShapes)
        if (hasHeader(m, shape.command)) return isDump(shape.kind, m) ? std::nullopt : std::optional(shape.kind);
    return std::nullopt;
}

}  // namespace vx::Sysex
