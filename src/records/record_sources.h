#pragma once
// What the records read from modules above them: the libraries' category
// labels, the factory banks, the generators' exclusion masks, the parameter
// group of each layer offset and the arpeggiator's place. The owners install
// them once at start-up (installRecordSources in app/record_sources.h), test
// fixtures too. Until then a record has no labels, no factory sound, no masks
// and no groups, and reads the arpeggiator at offset 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sysex/bytes.h"

namespace vx {

// Categories 0-30 are used; slot 31 stays empty.
using CategoryLabels = std::array<std::string, 32>;

// One flag per layer offset 0-199; entry 200 is unused.
inline constexpr std::size_t kFilterFlags = 201;
using FilterFlags = std::array<bool, kFilterFlags>;

struct RecordSources {
    const CategoryLabels* programLabels = nullptr;
    const CategoryLabels* comboLabels = nullptr;
    // The bytes strictly between two markers of the factory banks; empty when
    // either marker is missing.
    Bytes (*factorySection)(const std::string& startMarker, const std::string& endMarker) = nullptr;
    // The exclusion mask of a target column 0-3, or null.
    const FilterFlags* (*exclusionMask)(long long column) = nullptr;
    // The parameter group of a layer offset; 0 for an offset without a control.
    int (*layerOffsetGroup)(int offset) = nullptr;
    // The layer offset of the arpeggiator's on/off byte.
    const std::int64_t* arpOnOffset = nullptr;
};

// Plain pointers only, so the table is set before any code runs and stays
// as installed.
inline RecordSources recordSources;

}  // namespace vx
