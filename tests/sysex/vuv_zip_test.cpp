/*
 * Tests the packing that turns 8-bit blocks into bytes below 0x80 and back. Each group of up to
 * seven data bytes becomes one byte of their top bits (bit i for the group's byte i), followed by
 * their seven low bits. Packing works on blocks of 192, 256, 400 or 1024 bytes. Unpacking works on
 * payloads of 293, 439 or 1171 bytes. Every other length tried gives an empty result. A 400-byte
 * block carries only bytes 0-383 plus bit 7 of byte 384.
 */
#include "sysex/vuv_zip.h"

#include <gtest/gtest.h>

#include <random>

namespace vx {
namespace {

using VUV_Zip::PackData;
using VUV_Zip::UnPackData;

Bytes filled(std::size_t n, std::uint8_t v) { return Bytes(n, v); }

// 0x81, 0x83, 0x85 and 0x87 sit at group positions 0, 2, 4 and 6, so the top byte is 0b1010101 =
// 0x55; 192 bytes make 27 full groups of 8 plus a last group of 1 + 3, so 220 in all.
TEST(PackedData, SevenBytesTravelAsTopBitsAndSevenLowBytes) {
    Bytes data(192, 0);
    const Bytes head{0x81, 0x02, 0x83, 0x04, 0x85, 0x06, 0x87};
    std::copy(head.begin(), head.end(), data.begin());
    const Bytes packed = PackData(data);
    ASSERT_EQ(packed.size(), 220u);
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 8), (Bytes{0x55, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}));
    for (std::size_t i = 8; i < packed.size(); ++i) EXPECT_EQ(packed[i], 0) << i;
}

TEST(PackedData, PackingEdgeCases) {
    struct Case {
        const char* what;
        Bytes data;
        std::size_t packedLength;
        std::size_t pos;  // the one packed byte expected non-zero (or checked)
        std::uint8_t value;
    };
    Bytes top384(400, 0);
    top384[384] = 0x80;
    Bytes low384(400, 0);
    low384[384] = 0x7F;
    Bytes tail(400, 0);
    for (int i = 385; i < 400; ++i) tail[i] = 0xFF;
    // Byte 384 is position 6 of the group starting at data byte 378, whose top byte is packed byte
    // 54 * 8 = 432; its low byte would be byte 439, one past the 439-byte end.
    const Case cases[] = {
        {"bit 7 of byte 384 travels as bit 6 of byte 432", top384, 439, 432, 0x40},
        {"the low bits of byte 384 do not travel", low384, 439, 0, 0},
        {"bytes 385-399 do not travel", tail, 439, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes packed = PackData(c.data);
        ASSERT_EQ(packed.size(), c.packedLength);
        for (std::size_t i = 0; i < packed.size(); ++i)
            EXPECT_EQ(packed[i], i == c.pos ? c.value : 0) << "packed byte " << i;
    }
}

TEST(PackedData, AllOnesGiveFullTopBytesExceptTheShortLastGroup) {
    struct Case {
        std::size_t data, packed, lastTop;
        std::uint8_t lastTopValue;
    };
    // The short last group's top byte holds one bit per leftover byte: 1024 = 146 * 7 + 2 puts it
    // at 146 * 8 = 1168 with value 0x03, and 256 = 36 * 7 + 4 puts it at 288 with 0x0F.
    for (const Case c : {Case{1024, 1171, 1168, 0x03}, Case{256, 293, 288, 0x0F}, Case{192, 220, 216, 0x07}}) {
        SCOPED_TRACE(c.data);
        const Bytes packed = PackData(filled(c.data, 0xFF));
        ASSERT_EQ(packed.size(), c.packed);
        for (std::size_t i = 0; i < packed.size(); ++i)
            EXPECT_EQ(packed[i], i == c.lastTop ? c.lastTopValue : 0x7F) << i;
    }
}

TEST(PackedData, UnpackingEdgeCases) {
    Bytes p439 = filled(439, 0x7F);
    // With bit 6 of byte 432 clear, byte 384 unpacks to 0; with it set, it unpacks to 0x80; bytes
    // 385-399 come back zero either way.
    p439[432] = 0x3F;
    Bytes u = UnPackData(p439);
    ASSERT_EQ(u.size(), 400u);
    for (std::size_t i = 0; i < 400; ++i) EXPECT_EQ(u[i], i < 384 ? 0xFF : 0) << i;

    p439[432] = 0x7F;
    u = UnPackData(p439);
    ASSERT_EQ(u.size(), 400u);
    EXPECT_EQ(u[384], 0x80);
    for (std::size_t i = 385; i < 400; ++i) EXPECT_EQ(u[i], 0) << i;

    Bytes p1171 = filled(1171, 0x7F);
    p1171[1168] = 0x03;
    EXPECT_EQ(UnPackData(p1171), filled(1024, 0xFF));

    Bytes p293 = filled(293, 0x7F);
    p293[288] = 0x0F;
    EXPECT_EQ(UnPackData(p293), filled(256, 0xFF));
}

TEST(PackedData, UnsupportedLengthsGiveEmpty) {
    for (std::size_t n : {0, 384, 399, 401, 438, 440, 444, 446, 1023, 1025, 1177}) {
        EXPECT_TRUE(PackData(Bytes(n, 1)).empty()) << "pack " << n;
        EXPECT_TRUE(UnPackData(Bytes(n, 1)).empty()) << "unpack " << n;
    }
    // Whole messages are not payloads, and 220 is pack-only.
    for (std::size_t n : {220, 1176}) EXPECT_TRUE(UnPackData(Bytes(n, 1)).empty()) << n;
}

TEST(PackedData, RandomBlocksComeBack) {
    // A fixed seed gives the same blocks on every run.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        for (std::size_t n : {1024, 256, 400}) {
            Bytes data(n);
            for (auto& b : data) b = static_cast<std::uint8_t>(byte(rng));
            const Bytes packed = PackData(data);
            // Bit 7 must be clear in every packed byte, as MIDI data bytes inside a SysEx message
            // require.
            for (auto b : packed) ASSERT_LT(b, 0x80);
            const Bytes back = UnPackData(packed);
            ASSERT_EQ(back.size(), n);
            if (n != 400) {
                EXPECT_EQ(back, data);
                continue;
            }
            EXPECT_TRUE(std::equal(data.begin(), data.begin() + 384, back.begin()));
            EXPECT_EQ(back[384], data[384] & 0x80);
            for (std::size_t i = 385; i < 400; ++i) EXPECT_EQ(back[i], 0);
        }
    }
}

TEST(PackedData, PayloadBytesWithBit7SetDoNotSpillIntoNeighbours) {
    // A corrupt payload: every byte has bit 7 set. Each output byte must still
    // take only its own low byte and its own top bit.
    Bytes packed(293, 0x80);
    packed[0] = 0x80 | 0x01;  // top bit of data byte 0 only
    packed[1] = 0xFF;         // low byte of data byte 0
    // Bit 7 of a top byte has no data byte to go to, and bit 7 of a low byte is dropped, so 0x81
    // then 0xFF give 0xFF for byte 0 and each 0x80 elsewhere gives 0.
    const Bytes out = UnPackData(packed);
    ASSERT_EQ(out.size(), 256u);
    EXPECT_EQ(out[0], 0xFF);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i], 0) << i;
}

}  // namespace
}  // namespace vx
