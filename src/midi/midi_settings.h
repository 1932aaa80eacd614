#pragma once
// The MIDI settings file "zvkvuvT4.ini" of the data folder: the ports, the
// clock-thru and real-time switches, the velocity and the parts' base channel.
#include <cstdint>
#include <string>
#include <vector>

namespace vx::App_Module {

// "R" reads the port numbers and names, the clock-thru and real-time switches,
// the velocity and the base channel of the parts; a missing file reads as empty
// lines (the first-run values). A file that cannot be read or holds fewer than
// nine lines sets nothing, is moved aside (or kept in place) and is told once
// the event loop runs. "W" writes them as they stand. Any other mode does
// nothing. Failures stop nothing: the editor starts and quits all the same.
void ReadWrite_MIDI(const std::string& mode);
// The file's bytes as "W" would write them now.
std::vector<std::uint8_t> MidiSettingsBytes();
// Writes them as "W" does; false when the file could not be written, with the
// reason in `why` (the quit asks then).
bool WriteMIDISettings(std::string* why = nullptr);

}  // namespace vx::App_Module
