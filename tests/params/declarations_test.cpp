/*
 * Checks that reset clears the platform flags and the sysex header, and that InitFlags sets MACX
 * and the three-byte header while leaving GONOT false.
 */
#include "params/declarations.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Declarations, StartUpSetsThePlatformFlagAndTheSysexHeader) {
    Declarations::reset();
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_FALSE(Declarations::MACX);
    EXPECT_TRUE(Declarations::QHEAD.empty());
    Declarations::InitFlags();
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(Declarations::MACX);
    EXPECT_EQ(Declarations::QHEAD, (Bytes{0xF0, 0x01, 0x26}));
    // Resets again so the flags and header set here don't carry over into later tests.
    Declarations::reset();
}

}  // namespace
}  // namespace vx
