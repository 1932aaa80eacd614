#pragma once
// Marker-framed sections of the editor's data files and the factory banks, and
// the all-data file "durivezov.dat" that keeps the editor's banks between runs.
#include <cstddef>
#include <optional>
#include <string>

#include "midi/midi_backend.h"

namespace vx::VUV_FileL_Module {

// The all-data file in the data folder.
inline constexpr const char* kAllDataFile = "durivezov.dat";

// The bytes strictly between the first start marker and the first end marker
// found from the 15th byte on (index 14), or the empty string when either is
// missing or the end marker does not lie after the start marker. The end marker
// is looked for there whatever the start marker's place, so a short header
// cannot hold it.
Bytes GET_DATA_FROM_FILE(const Bytes& startMarker, const Bytes& endMarker, const Bytes& data);
std::string GET_DATA_FROM_FILE(const std::string& startMarker, const std::string& endMarker, const std::string& data);

// The whole records of a marker-framed file of records of `recordSize` bytes:
// the start marker at offset 0 only, the end marker only at a record-aligned
// offset (start length + k x recordSize), the first such offset that holds it
// and ends the file or is followed by the label section ("CATEGORY00"). So a
// name holding the end marker never cuts the records short. Nothing when the
// file has no such end marker.
struct MarkedRecords {
    std::size_t first = 0;  // offset of the first record
    std::size_t count = 0;  // whole records before the end marker
};
inline constexpr const char* kLabelSectionStart = "CATEGORY00";
std::optional<MarkedRecords> findMarkedRecords(const Bytes& data, const std::string& startMarker,
                                               const std::string& endMarker, std::size_t recordSize);

// Fills program banks A-D and the combo bank with fresh records: each bank
// from its section of the content when that holds exactly 128 blocks, else
// from the same bank of the factory data, else with initialised records.
// Answers true when every bank came from the content.
bool PreLoad_App(const std::string& content);

// Writes every bank to the all-data file in the factory data's layout,
// replacing the file atomically. A bank holding a record without a complete
// block is left out; the others are still written. False when the file could
// not be written.
bool PreSave_App();

}  // namespace vx::VUV_FileL_Module
