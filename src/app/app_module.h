#pragma once
// The MIDI settings file "zvkvuvT4.ini" in the data folder: one value per
// line, each line ended by two line feeds.
#include <string>

namespace vx::App_Module {

inline constexpr const char* kMidiSettingsFile = "zvkvuvT4.ini";

// "R" reads the port numbers and names, the clock-thru and real-time switches,
// the velocity and the base channel of the parts; a missing or short file (fewer
// than nine lines) sets nothing. "W" writes them as they stand. Any other mode
// does nothing. Failures are silent: the editor starts and quits all the same.
void ReadWrite_MIDI(const std::string& mode);

}  // namespace vx::App_Module
