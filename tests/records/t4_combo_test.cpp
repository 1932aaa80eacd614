/*
 * Tests the combo record over a 1024-byte block of four 256-byte voice slots, reached by the
 * parameter bases 512, 768, 1024 and 1280. Most tests build a record from a counting block and
 * compare what GetData returns byte by byte, so any byte a method should not touch shows up by its
 * index. The combo's own name is the first slot's name. Unpacking and INITIALIZE fill a block from
 * a dump message or from the injected factory text.
 */
#include "records/t4_combo.h"

#include <gtest/gtest.h>

#include "records/record_fixture.h"
#include "support/factory_banks.h"

namespace vx {
namespace {

using test::counting;
using test::dumpMessage;

class ComboRecord : public test::RecordTest {
protected:
    static T4_Combo withBlock(const Bytes& b) { return test::withBlock<T4_Combo>(b); }
};

TEST_F(ComboRecord, SetVoiceCopiesIntoTheVoiceAndKeepsItsOwnBytes) {
    T4_Combo c = withBlock(counting(1024));
    // Base 1024 is the second slot, bytes 512 to 767. Relative to the slot, bytes 99, 100 and 111
    // to 119 are not copied, so byte 629 (512 + 117), the category, survives.
    c.SetVoice(1024, Bytes(184, 0xEE));
    const Bytes before = counting(1024);
    const Bytes after = c.GetData();
    for (std::size_t i = 0; i < 1024; ++i) {
        const bool copied = (i >= 512 && i <= 610) || (i >= 613 && i <= 622) || (i >= 632 && i <= 695);
        EXPECT_EQ(after[i], copied ? 0xEE : before[i]) << i;
    }
    EXPECT_EQ(c.Cat(), before[629]);

    struct NoOp {
        int base;
        std::size_t size;
    };
    // A voice that is not 184 bytes, or a base other than the four slot bases (600, 0, 200),
    // leaves the block untouched.
    for (const auto& n : {NoOp{512, 183}, NoOp{600, 184}, NoOp{0, 184}, NoOp{200, 184}}) {
        T4_Combo d = withBlock(counting(1024));
        d.SetVoice(n.base, Bytes(n.size, 0xEE));
        EXPECT_EQ(d.GetData(), counting(1024)) << n.base << "/" << n.size;
    }
}

TEST_F(ComboRecord, GetVoiceTakesAParameterBase) {
    const Bytes b = counting(1024);
    const T4_Combo c = withBlock(b);
    struct Case {
        int base;
        std::size_t start;
    };
    // For the four slot bases the slot starts at base minus 512. Any other base, such as 0 or 200,
    // reads the first slot.
    for (const auto& k : {Case{0, 0}, Case{512, 0}, Case{768, 256}, Case{1024, 512}, Case{1280, 768}, Case{200, 0}})
        EXPECT_EQ(c.GetVoice(k.base), Bytes(b.begin() + k.start, b.begin() + k.start + 184)) << k.base;
}

TEST_F(ComboRecord, CategoryIsByte629) {
    Module_List::C_LIB.Cat_Label[5] = "Pads";
    Module_List::P_LIB.Cat_Label[5] = "program label";
    T4_Combo c = withBlock(counting(1024));
    // The label comes from the combo library's table, not the program one. Category 40 gives empty
    // text.
    c.SetCat(5);
    Bytes expected = counting(1024);
    expected[629] = 5;
    EXPECT_EQ(c.GetData(), expected);
    EXPECT_EQ(c.Cat(), 5);
    EXPECT_EQ(c.Category(), "Pads");
    c.SetCat(40);
    EXPECT_EQ(c.Category(), "");
}

TEST_F(ComboRecord, VoiceNames) {
    T4_Combo c = withBlock(Bytes(1024, 'x'));
    c.SetName("Combo");
    // A voice name is 16 bytes at slot start plus 184, padded with spaces or cut: 768 writes 440
    // to 455 and 1280 writes 952 to 967. Base 512 is the combo's own name, which SetVoiceName
    // leaves alone, and 100 is no slot.
    c.SetVoiceName(768, "Bass");
    c.SetVoiceName(512, "ignored");
    c.SetVoiceName(100, "ignored");
    c.SetVoiceName(1280, "A twenty-byte name!!");
    const Bytes d = c.GetData();
    EXPECT_EQ(std::string(d.begin() + 440, d.begin() + 456), "Bass            ");
    EXPECT_EQ(std::string(d.begin() + 952, d.begin() + 968), "A twenty-byte na");
    EXPECT_EQ(std::string(d.begin() + 696, d.begin() + 712), std::string(16, 'x'));
    EXPECT_EQ(c.Name(), "Combo           ");
    EXPECT_EQ(std::count(d.begin(), d.end(), 'x'), 1024 - 16 * 3);

    // VoiceName takes a base while getVoiceName counts slots 0 to 3. Slot 0 reads the combo name,
    // and base 0 or slot 4 gives empty text.
    EXPECT_EQ(c.VoiceName(512), c.Name());
    EXPECT_EQ(c.getVoiceName(0), c.Name());
    EXPECT_EQ(c.VoiceName(768), "Bass            ");
    EXPECT_EQ(c.getVoiceName(1), "Bass            ");
    EXPECT_EQ(c.getVoiceName(2), std::string(16, 'x'));
    EXPECT_EQ(c.getVoiceName(3), "A twenty-byte na");
    EXPECT_EQ(c.VoiceName(0), "");
    EXPECT_EQ(c.getVoiceName(4), "");
}

TEST_F(ComboRecord, NameCLCleansOnlyTheCombosName) {
    T4_Combo c = withBlock(Bytes(1024, 0));
    // Bytes 184 and 185 (0 and 19) and the zeros after 187 are below twenty and become spaces,
    // while 20 and 31 stay. The voice name at 440 keeps its zero bytes.
    const std::string expected{' ', ' ', 20, 31, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    c.Data->at(186) = 20;
    c.Data->at(187) = 31;
    c.Data->at(185) = 19;
    EXPECT_EQ(c.NameCL(), expected);
    EXPECT_EQ(c.VoiceName(768), std::string(16, '\0'));
}

TEST_F(ComboRecord, PerVoiceGetters) {
    const Bytes b = counting(1024);
    const T4_Combo c = withBlock(b);
    // Each getter reads its own slot, 256 bytes apart: tempo at 101, clock divide at 92, and a
    // 64-byte sequence from 120.
    const int tempo[] = {c.BPM1(), c.BPM2(), c.BPM3(), c.BPM4()};
    const int clock[] = {c.ClockDiv1(), c.ClockDiv2(), c.ClockDiv3(), c.ClockDiv4()};
    const Bytes seq[] = {c.Sequence1(), c.Sequence2(), c.Sequence3(), c.Sequence4()};
    for (int v = 0; v < 4; ++v) {
        const std::size_t start = 256 * static_cast<std::size_t>(v);
        EXPECT_EQ(tempo[v], b[start + 101]) << v;
        EXPECT_EQ(clock[v], b[start + 92]) << v;
        EXPECT_EQ(seq[v], Bytes(b.begin() + start + 120, b.begin() + start + 184)) << v;
    }
}

TEST_F(ComboRecord, UnpackStartsAtFourAndFive) {
    const Bytes block = counting(1024, 3);
    const Bytes edit = dumpMessage(0x37, {}, block);        // 1176
    const Bytes stored = dumpMessage(0x22, {0x09}, block);  // 1177
    ASSERT_EQ(edit.size(), 1176u);
    ASSERT_EQ(stored.size(), 1177u);
    struct Case {
        bool editDump;
        std::size_t length;
        bool full;
    };
    // The payload starts at byte 4 in an edit dump and byte 5 in a stored dump, which carries one
    // more header byte. A message may lack its final byte, but two bytes short leaves an empty
    // block.
    for (const auto& k : {Case{true, 1176, true}, Case{true, 1175, true}, Case{true, 1174, false},
                          Case{false, 1177, true}, Case{false, 1176, true}, Case{false, 1175, false}}) {
        const Bytes& whole = k.editDump ? edit : stored;
        T4_Combo c;
        const Bytes msg(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(k.length));
        k.editDump ? c.UnPackE(msg) : c.UnPackR(msg);
        if (k.full)
            EXPECT_EQ(*c.Data, block) << k.editDump << " " << k.length;
        else
            EXPECT_TRUE(c.Data->empty()) << k.editDump << " " << k.length;
    }
}

TEST_F(ComboRecord, InitializeTakesCombo22AndBlanksItsName) {
    // INITIALIZE copies combo index 21 of the injected factory text and fills its name with
    // spaces. Both broken factory texts still leave a record that is OK with a blank name.
    _x_zevevurazu::inject(test::makeFactoryText());
    T4_Combo c;
    c.INITIALIZE();
    ASSERT_TRUE(c.OK());
    Bytes expected = test::distinctBlock(1024, 0, 21);
    std::fill(expected.begin() + 184, expected.begin() + 200, ' ');
    EXPECT_EQ(c.GetData(), expected);
    EXPECT_EQ(c.VoiceName(768), std::string(expected.begin() + 440, expected.begin() + 456));

    for (const Bytes& broken : {Bytes{}, test::makeFactoryText(51200, 22527)}) {
        _x_zevevurazu::inject(broken);
        T4_Combo d;
        d.INITIALIZE();
        EXPECT_TRUE(d.OK());
        EXPECT_EQ(d.Name(), std::string(16, ' '));
    }
}

}  // namespace
}  // namespace vx
