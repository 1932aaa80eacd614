#pragma once
// One virtual parameter of a layer: number, range and group, with no control
// on screen. The sound generators and the X-Y pad work on a table of these.
#include <cstdint>
#include <string>

namespace vx {

class ZvKVirCont {
public:
    // Group of a table position that has no parameter.
    static constexpr std::int64_t kNoDefinition = 30;
    // Group of the program-name characters.
    static constexpr std::int64_t kNameCharacters = 100;

    std::int64_t xIndex = 0;  // parameter number within the layer
    std::int64_t xValue = 0;  // last stored value; -1 when none yet
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Group = 0;  // index into Parameter_Module::Grp_Name, or one of the marks above
    std::string Caption;

    void InitializeMe(std::int64_t index, const std::string& name, std::int64_t min, std::int64_t max,
                      std::int64_t group);

    // Stores the value clamped to Max, then to Min. With notify, the value is
    // also reported as if the user had turned panel 0's control of this
    // number (layer base and links included). A parameter with no control
    // (steps, name characters, undefined positions) keeps the value and
    // reports nothing.
    void setValue(std::int64_t value, bool notify);
};

}  // namespace vx
