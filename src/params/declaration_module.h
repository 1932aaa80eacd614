#pragma once
// The shared edit state: banks and edit buffers, the last message built for
// sending, the answer of the last question, and tables created empty at load.
#include <array>
#include <cstddef>
#include <string>

#include "midi/midi_backend.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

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

inline constexpr std::size_t kBankSlots = 128;

// Rows 0-3: the program banks A-D; row 4 the genetics offspring, row 5 its
// keeper list; row 6 unused. Every slot holds a record, without a block until filled.
inline std::array<std::array<T4_Program, kBankSlots>, 7> T4_PROG;
// Row 0: the combo bank; row 1 the combo offspring, row 2 its keeper list.
inline std::array<std::array<T4_Combo, kBankSlots>, 4> T4_COMB;
// The program edit buffer of each part.
inline std::array<T4_Program, 4> T4_PRGE;
// The combo edit buffer.
inline T4_Combo T4_CMBE;

// The last request, mode or dump message built for sending.
inline Bytes MIDIOutXBuffer;
// The button that closed the last question: 0 Cancel, 1 OK, 2 NO.
inline int OKSelect = 0;

inline void reset() {
    for (auto& row : T4_PROG)
        for (auto& r : row) r = T4_Program{};
    for (auto& row : T4_COMB)
        for (auto& r : row) r = T4_Combo{};
    for (auto& r : T4_PRGE) r = T4_Program{};
    T4_CMBE = T4_Combo{};
    MIDIOutXBuffer.clear();
    OKSelect = 0;
    CCCol = {};
    SndLab = {};
    SndGroup = {};
    sp_min = {};
    sp_max = {};
    MAIN_DESC = {};
}

}  // namespace vx::Declaration_Module
