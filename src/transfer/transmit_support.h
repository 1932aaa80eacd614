#pragma once
// Why an edit buffer was requested, and where it goes once its dump arrives:
// one flag per purpose, set by the request and cleared by the intake (or by
// the editor's reply timer when no dump comes), and the targets of the
// purposes, which their modules set at start-up; an empty target does nothing.
#include <functional>
#include <string>

#include "base/midi_backend.h"
#include "base/timer.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::Transmit_Support {

struct Purposes {
    bool toPHAN = false;   // add to the current phantom bank
    bool toWRITE = false;  // open the write dialog
    bool toLIB = false;    // add to the library grid
    bool toCOPY = false;   // copy into the library's copy buffer
    bool toSNAP = false;   // take a snapshot
    bool toSAVE = false;   // save as a single file
    bool any() const { return toPHAN || toWRITE || toLIB || toCOPY || toSNAP || toSAVE; }
};
// WRITE_P_ADD_toPHAN ... WRITE_P_ADD_toSAVE are program.toPHAN ... program.toSAVE;
// the WRITE_C_ADD_ twins are the members of combo.
inline Purposes program;
inline Purposes combo;

template <class Record>
struct Targets {
    // The phantom collection's EXE_AddCurrentProg(name, category, ask).
    std::function<void(const std::string& name, int category, bool ask)> addToPhantom;
    // The write dialog (write_p / write_c) is shown.
    std::function<void()> showWriteDialog;
    // The librarian window's library grid: fun_Add_Program(block, category).
    std::function<void(const Bytes& block, int category)> addToLibraryGrid;
    // The library's copy_Add_OneProgram(record, flag).
    std::function<void(const Record& record, bool flag)> copyToLibrary;
    // The snapshot store's AddSnapShotPRG / AddSnapShotCMB.
    std::function<void(const Record& record)> addSnapshot;
    // Files_Module.F_SAVE(file-type code, default name, bank, content).
    std::function<void(int code, const std::string& name, int bank, const Bytes& content)> save;
};
inline Targets<T4_Program> programTargets;
inline Targets<T4_Combo> comboTargets;

// The edit buffer of the kind, which the purposes are served from: the
// program of the current part (null when there is none) or the combo.
template <class Record>
Record* editBuffer();
template <>
T4_Program* editBuffer<T4_Program>();
template <>
T4_Combo* editBuffer<T4_Combo>();

inline constexpr const char* kCheckConnection = "Check connection.";

// Each request sets its flag, asks the instrument for its edit buffer
// (program F0 01 26 06 F7, combo F0 01 26 38 F7) and (re)starts the editor's
// reply timer. They look at no mode: the caller picks the kind.
void req_DUMP_P_toPHAN();
void req_DUMP_P_toWRITE();
void req_DUMP_P_toLIB();
void req_DUMP_P_toCOPY();
void req_DUMP_P_toSNAP();
void req_DUMP_P_toSAVE();
void req_DUMP_C_toPHAN();
void req_DUMP_C_toWRITE();
void req_DUMP_C_toLIB();
void req_DUMP_C_toCOPY();
void req_DUMP_C_toSNAP();
void req_DUMP_C_toSAVE();

// An edit-buffer dump of the kind has just filled `received` (the edit
// buffer): serves the kind's pending purposes once each, in the order
// phantom, write, library, copy, snapshot, save.
void serveArrived(T4_Program& received);
void serveArrived(T4_Combo& received);

// No dump came in time: "Check connection." and the purposes that can be
// served from the editor's own edit buffers, program half first. Every flag
// ends clear.
void serveTimedOut();

inline void reset() {
    program = Purposes{};
    combo = Purposes{};
    programTargets = Targets<T4_Program>{};
    comboTargets = Targets<T4_Combo>{};
}

}  // namespace vx::Transmit_Support

namespace vx::EditX {

inline constexpr int kReplyTimeOutMs = 1000;  // TimerED

// The reply time-out of the purpose requests: serves what is pending.
void TimerED_Action();
// Started (again) by every purpose request.
inline Timer TimerED{kReplyTimeOutMs, [] { TimerED_Action(); }};

}  // namespace vx::EditX
