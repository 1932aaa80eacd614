#pragma once
// The shared edit state as one whole: addressing of parameter numbers,
// accessors of the banks and edit buffers that refuse an index outside the
// used ranges, the three small utilities of the declaration module, and the
// reset and start-up of every module that holds the state.
#include <cstddef>
#include <optional>
#include <string>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

// Where a parameter number lives: its block, the offset in the block and the
// byte it writes in the program edit buffer (program blocks) or the combo
// edit buffer (combo blocks).
struct ParameterAddress {
    int base = 0;    // 0, 200, 512, 768, 1024 or 1280
    int offset = 0;  // 0-199 in a program layer, 0-255 in a combo voice
    bool combo = false;
    std::size_t byte = 0;
};

inline constexpr int kProgramBlocksEnd = 400;  // program numbers 0-399
inline constexpr int kComboBase = 512;
inline constexpr int kComboBlocksEnd = 1536;  // combo numbers 512-1535
inline constexpr int kVoiceBlockSize = 256;
inline constexpr int kStepOffset = 120;  // steps at base + 120 .. base + 183
inline constexpr int kSteps = 64;

// Nothing for a number outside every block (negative, 400-511, 1536 and up).
std::optional<ParameterAddress> addressOf(long long number);
// True for the six block bases.
bool isBlockBase(long long base);
// Parameter number of step 0-63 (16 x track + step) of the block at base;
// nothing for an unknown base or a step outside 0-63.
std::optional<int> stepNumber(long long base, long long step);

namespace Declaration_Module {

// Null for an index outside the used range: banks 0-3 and slots 0-127, the
// offspring lists' 128 slots, the keeper lists up to their counts, parts 0-3.
T4_Program* bankProgram(long long bank, long long slot);
T4_Program* offspringProgram(long long slot);
T4_Program* keeperProgram(long long index);
T4_Combo* bankCombo(long long slot);
T4_Combo* offspringCombo(long long slot);
T4_Combo* keeperCombo(long long index);
T4_Program* editProgram(long long part);
// The stored transparency percent of window slot 0-50 (TransPar).
int* transParAt(long long index);

// value clamped into min..max: below min gives min, else the smaller of value
// and max (so with min above max, a value at or above min gives max).
long long AssertSize(long long value, long long min, long long max);
// The text cut or blank-padded to exactly length bytes (bytes, not characters).
std::string AssertString(const std::string& text, long long length);

// Where CenterWithSize puts a window of w x h in an available area of
// availW x availH: centred (truncated toward zero), then the top and the left
// clamped into the area so a window larger than it lands at 0.
struct Placement {
    int left = 0;
    int top = 0;
};
Placement CenterPlacement(int availW, int availH, int w, int h);

}  // namespace Declaration_Module

// Every module of the shared edit state back to its load values (scalars 0,
// false or empty; records without blocks; no view registered).
void resetEditState();
// Start-up's part of the edit state: program mode, part 0, and the four
// program edit buffers and the combo edit buffer holding the initial sounds.
void createEditState();

}  // namespace vx
