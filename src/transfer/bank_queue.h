#pragma once
// The bank queue: a whole bank's 128 dump messages of the editor's program or
// combo bank (sysex/vuv_format.h builds them), waiting for a bank transmission.
#include <optional>
#include <vector>

#include "sysex/vuv_format.h"

namespace vx::VUV_Format {

// Absent until the first build; message k of the bank is element k (0-based here).
inline std::optional<std::vector<Bytes>> Q_BANK_Q;

// Adds the 128 Program Data messages of the editor's program bank to the
// queue, replacing it first when newQueue is true (or when there is none).
void Format_Program_Bank(long long bank, bool newQueue);
// The same for the editor's combo bank; bank is passed on and not carried.
void Format_Combo_Bank(long long bank, bool newQueue);

inline void reset() { Q_BANK_Q.reset(); }

}  // namespace vx::VUV_Format
