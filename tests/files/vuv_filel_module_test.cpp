/*
 * Checks GET_DATA_FROM_FILE on text and on bytes. It returns what lies between a start marker and
 * the first end marker found from index 14 on. The result is empty when either marker is missing
 * or when that end marker comes before the start.
 */
#include "files/vuv_filel_module.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using VUV_FileL_Module::GET_DATA_FROM_FILE;

TEST(MarkerSection, CutsBetweenTheFirstStartAndTheFirstEndFromByte15) {
    struct Case {
        const char* what;
        std::string data;
        std::string expected;
    };
    // In the third case the end marker sits at index 14 and the start only at index 28, so the end
    // is found first and the result is empty.
    const std::string S = "Doviz  Data >", E = "< Doviz  Data";
    const Case cases[] = {
        {"plain section", S + "payload" + E, "payload"},
        {"first end marker after the start wins", S + "one" + E + "two" + E, "one"},
        {"end marker before the start: nothing, even with a later one", std::string(14, '-') + E + "x" + S + "y" + E,
         ""},
        {"start marker missing", "xxxxxxxxxxxxxxxx" + E, ""},
        {"end marker missing", S + "payload", ""},
        {"empty section", S + E, ""},
        {"empty data", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GET_DATA_FROM_FILE(S, E, c.data), c.expected) << c.what;
}

TEST(MarkerSection, AnEndMarkerInTheFirst14BytesIsNotTaken) {
    // F0 / F7 markers: the F7 at index 3 is skipped, the one at index 20 ends it.
    Bytes data{0xF0, 1, 2, 0xF7};
    for (int i = 4; i < 20; ++i) data.push_back(static_cast<std::uint8_t>(i));
    data.push_back(0xF7);
    const Bytes body = GET_DATA_FROM_FILE(Bytes{0xF0}, Bytes{0xF7}, data);
    EXPECT_EQ(body, Bytes(data.begin() + 1, data.end() - 1));
}

TEST(MarkerSection, ProgramDataMessageGivesItsInnerBytes) {
    Bytes msg(446, 0x11);
    msg.front() = 0xF0;
    msg.back() = 0xF7;
    // Taking the F0 and F7 off the 446 bytes leaves 444.
    EXPECT_EQ(GET_DATA_FROM_FILE(Bytes{0xF0}, Bytes{0xF7}, msg).size(), 444u);
}

}  // namespace
}  // namespace vx
