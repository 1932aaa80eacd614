/*
 * Checks PatchView::Cut on a table of texts: up to 32000 bytes come back unchanged, and a longer
 * text keeps its first 32000 bytes, then a newline and the cut mark.
 */
#include "files/patch_view.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(PatchViewCut, ATextOver32000BytesShowsItsFirst32000AndTheMark) {
    const std::string mark = "--------------Cut--------------";
    // A two-byte sequence straddling the cut is cut as bytes.
    const std::string straddling = std::string(31999, 'x') + "\xC3\xA9" + "tail";
    // The straddling text is 31999 'x' bytes followed by the two-byte sequence, so the kept 32000
    // bytes end with the sequence's lead byte alone.
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } rows[] = {
        {"empty", "", ""},
        {"short", "abc\n", "abc\n"},
        {"exactly 32000", std::string(32000, 'a'), std::string(32000, 'a')},
        {"32001", std::string(32000, 'a') + "b", std::string(32000, 'a') + "\n" + mark},
        {"cut inside a sequence", straddling, straddling.substr(0, 32000) + "\n" + mark},
    };
    for (const auto& r : rows) EXPECT_EQ(PatchView::Cut(r.text), r.shown) << r.what;
}

}  // namespace
}  // namespace vx
