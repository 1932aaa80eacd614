#pragma once
// The generator object. Until the generators exist: only its parameter table
// (195 rows: caption, layer data index, group) and the parameter menu that the
// X-Y pad assigns its slots from.
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class GeneratParClass {
public:
    // Builds the table.
    GeneratParClass();

    // Parallel by row; read-only once built.
    std::vector<std::string> GenPar_Desc;
    std::vector<std::int64_t> GenPar_Inx;
    std::vector<std::int64_t> GenPar_Group;
    std::int64_t GenPar_Count = -1;        // the last row (194)
    std::int64_t GenUsablePar_Count = -1;  // the last sequencer-step row (171)

    // Bounded row readers: a row outside the table answers nothing.
    bool hasRow(std::int64_t row) const { return row >= 0 && row <= GenPar_Count; }
    const std::string* description(std::int64_t row) const;
    // The row's layer data index, or -1.
    std::int64_t dataIndex(std::int64_t row) const;

    // The parameter menu at the pointer: "NONE", then one section per offered
    // group. Answers the chosen row, -1 for "NONE", 10000 when dismissed.
    std::int64_t Pad_Pop(std::int64_t x, std::int64_t y) const;

    static constexpr std::int64_t kNoChoice = 10000;

private:
    void Init_Generator();
    void append(std::string name, std::int64_t index, std::int64_t group);
};

}  // namespace vx
