#pragma once
// The X-Y pad window's core: its one pad, made when the window first opens
// and kept until the run ends, and the pad setting "soundPad.prfn" of the
// data folder (one 100-byte pad preset record), read once at that opening and
// written once at a confirmed quit.
#include <memory>

#include "performance/pad_control.h"

namespace vx::MousePad {

inline constexpr const char* kFile = "soundPad.prfn";

// The record last read from or written to the file; empty before either.
inline PadPresetClass::Record GF_PADSET;

// The window's pad; null until the window first opens.
PadControl* pad();

// The window's opening: the pad opens (first preset), MousePad_ON is set,
// and a stored setting becomes the pad's loaded preset. Later calls answer
// the same pad and read nothing.
PadControl& Event_Open();

// Reads the file into GF_PADSET: true when it held a record. A file of 1-99
// bytes, or one that cannot be read, is moved aside and told (one that could
// not be moved is never saved over); a longer one gives its first 100 bytes.
bool File_Load_Pad();
// Writes the current preset's record, when the window was opened in this run;
// a failed write throws "Could not save <path>: <reason>." and keeps the old
// file, as a quit step does.
void File_Save_Pad();

void reset();

}  // namespace vx::MousePad
