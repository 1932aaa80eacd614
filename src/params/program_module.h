#pragma once
// Mode and selection of the editor.
#include <array>

namespace vx::Program_Module {

inline constexpr int kProgramMode = 48;
inline constexpr int kComboMode = 49;
inline constexpr int kMultiMode = 100;

inline int Doviz_Mode = 0;           // 48 program, 49 combo, 100 multi
inline int Layer_ID = 0;             // 0, 200, 512, 768, 1024, 1280
inline int CUR_CHANNEL = 0;          // the part being edited (always 0)
inline std::array<bool, 4> SyncV{};  // voice links
inline int Cur_SBn = 0;              // current program bank 0-3
inline int Cur_SPr = 0;              // current program 0-127
inline int Cur_CPr = 0;              // current combo 0-127
inline bool Receive_ON = false;      // a bulk bank reception is running

inline void reset() {
    Doviz_Mode = 0;
    Layer_ID = 0;
    CUR_CHANNEL = 0;
    SyncV = {};
    Cur_SBn = 0;
    Cur_SPr = 0;
    Cur_CPr = 0;
    Receive_ON = false;
}

}  // namespace vx::Program_Module
