#pragma once
// The bank overview window's two status lines: the last parameter change
// received from the instrument and the last one sent to it. The core writes
// them and announces the new text; the window shows it.
#include <string>

namespace vx::TMAIN {

inline constexpr const char* kStatRTopic = "status.received";
inline constexpr const char* kStatPTopic = "status.sent";

inline std::string StatR;  // "Rec (" ...
inline std::string StatP;  // "Send (" ...

void SetStatR(std::string text);
void SetStatP(std::string text);

inline void reset() {
    StatR.clear();
    StatP.clear();
}

}  // namespace vx::TMAIN
