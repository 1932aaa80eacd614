#pragma once
// Whether a message is one of the instrument's four dumps: F0 01 26, the
// kind's command, bytes below 80 up to the F7 that ends it at the kind's
// length. A message with a dump's header that fails its test is a damaged
// dump of that kind.
#include <optional>

#include "sysex/bytes.h"

namespace vx::Sysex {

enum class DumpKind { Program, ProgramEdit, Combo, ComboEdit };

bool isProgramDump(const Bytes& message);
bool isProgramEditDump(const Bytes& message);
bool isComboDump(const Bytes& message);
bool isComboEditDump(const Bytes& message);
bool isDump(DumpKind kind, const Bytes& message);

// The kind whose header (F0 01 26 and its command) `message` starts with when
// it fails that kind's test; nothing for a whole dump or any other message.
std::optional<DumpKind> damagedDumpKind(const Bytes& message);

}  // namespace vx::Sysex
