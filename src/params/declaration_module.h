#pragma once
// Shared tables of the edit state, created empty at load.
#include <array>
#include <string>

namespace vx::Declaration_Module {

// Names of the MIDI controllers 0-127.
inline std::array<std::string, 128> CCCol;
// Description of each layer parameter number 0-200 (115, 116, 118, 119, 200 stay empty).
inline std::array<std::string, 201> SndLab;
// Headers of the 21 description groups.
inline std::array<std::string, 21> SndGroup;
// Value limits by layer parameter number; the sequencer steps (120-183) and
// the name characters (184-199) are the ones read.
inline std::array<int, 401> sp_min{};
inline std::array<int, 401> sp_max{};
// Value captions of the global parameters: (row, value).
inline std::array<std::array<std::string, 257>, 21> MAIN_DESC;

inline void reset() {
    CCCol = {};
    SndLab = {};
    SndGroup = {};
    sp_min = {};
    sp_max = {};
    MAIN_DESC = {};
}

}  // namespace vx::Declaration_Module
