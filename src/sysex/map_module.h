#pragma once
// Parameter numbers of the editor and NRPN numbers of the instrument. Both are
// a block base (0, 200, 512, 768, 1024, 1280) plus an offset; offsets 0-114 are
// numbered differently on the two sides, every other offset keeps its number.
#include <array>
#include <cstdint>
#include <optional>

namespace vx::MapModule {

// An entry that names no parameter.
inline constexpr std::int64_t kNoParameter = -1;
inline constexpr int kMappedOffsets = 115;  // layer offsets 0-114
// NRPN offsets 0-119 are converted back; 118 and 119 (split point, A-B mode)
// included, or those changes from the instrument would be lost.
inline constexpr int kReceivedOffsets = 120;
inline constexpr std::array<int, 6> kBlockBases{0, 200, 512, 768, 1024, 1280};
// A program's two layer blocks; a combo's four voice blocks.
inline constexpr bool isProgramBase(long long base) { return base == 0 || base == 200; }
inline constexpr bool isComboBase(long long base) { return base == 512 || base == 768 || base == 1024 || base == 1280; }

// Layer offset -> NRPN offset, positions 0-114; 115-200 stay 0.
inline std::array<std::int64_t, 201> PMAP{};
// NRPN offset -> layer offset. Positions that no layer offset reaches hold
// kNoParameter once filled, so a stray NRPN never lands on offset 0.
inline std::array<std::int64_t, 301> PAMP{};
inline bool MphMap_On = false;
inline bool MphPam_On = false;

// Fill PMAP (and set MphMap_On) / PAMP. Filling twice gives the same tables.
void MphMap();
void MphPam();

// Table reads that never go out of bounds: nothing for an index outside the
// table or a position that names no parameter. Each fills its table on first use.
std::optional<std::int64_t> pmapAt(std::int64_t offset);
std::optional<std::int64_t> pampAt(std::int64_t offset);

// A whole parameter number as the instrument numbers it. Numbers outside the
// mapped offsets go out unchanged.
std::int64_t toInstrument(std::int64_t parameter);
// A whole NRPN number from the instrument as the editor numbers it; nothing
// when it names no parameter of a layer or voice block.
std::optional<std::int64_t> toEditor(std::int64_t nrpn);

// Back to the start-up state: both tables empty, nothing filled.
void reset();

}  // namespace vx::MapModule
