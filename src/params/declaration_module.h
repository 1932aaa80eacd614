#pragma once
// The shared edit state: banks and edit buffers, the last message built for
// sending, the answer of the last question, and tables created empty at load.
#include <array>
#include <cstddef>
#include <string>

#include "base/midi_backend.h"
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

// Rows 0-3: the program banks A-D; row 4 the genetics offspring; rows 5 and 6
// unused. Every slot holds a record, without a block until filled.
inline std::array<std::array<T4_Program, kBankSlots>, 7> T4_PROG;
// Row 0: the combo bank; row 1 the combo offspring; rows 2 and 3 unused.
inline std::array<std::array<T4_Combo, kBankSlots>, 4> T4_COMB;
// The genetics keeper lists, larger than a bank: the first TOP_P_KidsCount
// (TOP_C_KidsCount) slots are used.
inline constexpr std::size_t kKeeperSlots = 1001;
inline std::array<T4_Program, kKeeperSlots> TOP_P_Kids;
inline std::array<T4_Combo, kKeeperSlots> TOP_C_Kids;
// The program edit buffer of each part.
inline std::array<T4_Program, 4> T4_PRGE;
// The combo edit buffer.
inline T4_Combo T4_CMBE;

// The last request, mode or dump message built for sending.
inline Bytes MIDIOutXBuffer;
// The button that closed the last question: 0 Cancel, 1 OK, 2 NO.
inline int OKSelect = 0;

// Window-state flags and values shared between windows.
inline int Win_Main = 0;                // 1 while the global settings window is open
inline int Win_split = 0;               // 1 while the split-point key picker is open
inline bool Win_P_Lib = false;          // the program librarian window is open
inline bool Win_C_Lib = false;          // the combo librarian window is open
inline bool Win_GENE_P = false;         // the program generator window has been opened
inline bool Win_GENE_C = false;         // the combo generator window has been opened
inline int SeqFun_Win = 0;              // 1 while the sequencer-functions window is open
inline int ComboWinON = 0;              // 5 while the value pop-up serves a track label
inline Bytes COPY_Layer;                // layer/voice clipboard
inline int GrMode = 0;                  // step grid: 0 sliders, 1 pen
inline int TimeIntRP = 0;               // bank receive request interval, at least 1 once set
inline std::array<int, 51> TransPar{};  // transparency per window slot
inline std::string CakePatchFileName;
inline std::string CubasePatchFileName;
inline int TOP_P_KidsCount = 0;  // entries in the program keeper list (TOP_P_Kids)
inline int TOP_C_KidsCount = 0;  // entries in the combo keeper list (TOP_C_Kids)
inline bool BULL = false;        // the last collection save succeeded

inline void reset() {
    for (auto& row : T4_PROG)
        for (auto& r : row) r = T4_Program{};
    for (auto& row : T4_COMB)
        for (auto& r : row) r = T4_Combo{};
    for (auto& r : TOP_P_Kids) r = T4_Program{};
    for (auto& r : TOP_C_Kids) r = T4_Combo{};
    for (auto& r : T4_PRGE) r = T4_Program{};
    T4_CMBE = T4_Combo{};
    MIDIOutXBuffer.clear();
    OKSelect = 0;
    Win_Main = Win_split = 0;
    Win_P_Lib = Win_C_Lib = Win_GENE_P = Win_GENE_C = false;
    SeqFun_Win = ComboWinON = 0;
    COPY_Layer.clear();
    GrMode = TimeIntRP = 0;
    TransPar = {};
    CakePatchFileName.clear();
    CubasePatchFileName.clear();
    TOP_P_KidsCount = TOP_C_KidsCount = 0;
    BULL = false;
    CCCol = {};
    SndLab = {};
    SndGroup = {};
    sp_min = {};
    sp_max = {};
    MAIN_DESC = {};
}

}  // namespace vx::Declaration_Module
