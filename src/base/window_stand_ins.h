#pragma once
// Windows and routines the menu commands reach that do not exist yet. Each
// keeps the shape of the real one and records its call, so the commands can be
// followed until the window arrives.
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

namespace StandIns {
// Every call so far, "Module.Routine args", oldest first.
inline std::vector<std::string> calls;
inline void reset() { calls.clear(); }
}  // namespace StandIns

}  // namespace vx
