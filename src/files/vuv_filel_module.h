#pragma once
// Marker-framed sections of the editor's data files and the factory banks.
#include <string>

#include "midi/midi_backend.h"

namespace vx::VUV_FileL_Module {

// The bytes strictly between the first start marker and the first end marker
// found from the 15th byte on (index 14), or the empty string when either is
// missing or the end marker does not lie after the start marker. The end marker
// is looked for there whatever the start marker's place, so a short header
// cannot hold it.
Bytes GET_DATA_FROM_FILE(const Bytes& startMarker, const Bytes& endMarker, const Bytes& data);
std::string GET_DATA_FROM_FILE(const std::string& startMarker, const std::string& endMarker, const std::string& data);

}  // namespace vx::VUV_FileL_Module
