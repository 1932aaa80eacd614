/*
 * Tests the program record over its 400-byte block: two 184-byte layers at parameter bases 0 and
 * 200, each followed by a 16-byte name, the first of which is the program's name. Accessors read
 * fixed offsets inside a layer, and writers change only their own bytes. Reads on a missing or
 * short block throw a named error. Unpacking takes the payload from an edit or stored dump.
 * INITIALIZE copies a factory program or falls back to a neutral one, keeping the record's other
 * fields.
 */
#include "records/t4_program.h"

#include <gtest/gtest.h>

#include "records/record_fixture.h"
#include "support/factory_banks.h"

namespace vx {
namespace {

using test::counting;
using test::dumpMessage;

class ProgramRecord : public test::RecordTest {
protected:
    static T4_Program withBlock(const Bytes& b) { return test::withBlock<T4_Program>(b); }
};

TEST_F(ProgramRecord, NewRecordHasNoBlockAndIsNotOK) {
    T4_Program p;
    EXPECT_FALSE(p.Data);
    EXPECT_TRUE(p.BnPr.empty());
    for (bool f : p.PM_FLT) EXPECT_FALSE(f);
    EXPECT_EQ(p.PM_FLT.size(), 201u);
    EXPECT_THROW(p.Name(), MissingObjectError);
    EXPECT_THROW(p.SetName("x"), MissingObjectError);
    EXPECT_THROW(p.GetData(), MissingObjectError);
    // OK() reports false on a record with no block and leaves an empty block in its place, which
    // the last two checks rely on.
    EXPECT_FALSE(p.OK());
    ASSERT_TRUE(p.Data);
    EXPECT_TRUE(p.Data->empty());
}

TEST_F(ProgramRecord, NamesAreSixteenBytesPaddedAndCut) {
    struct Case {
        std::string name, field, trimmed;
    };
    // Names fill bytes 184 to 199: shorter ones are padded with spaces and longer ones cut after
    // 16 bytes. The trimmed forms drop leading and trailing spaces, so "  Pad " gives "Pad".
    const Case cases[] = {
        {"", std::string(16, ' '), ""},
        {"Bass", "Bass            ", "Bass"},
        {"A twenty-byte name!!", "A twenty-byte na", "A twenty-byte na"},
        {"  Pad ", "  Pad           ", "Pad"},
        // bytes, not characters: a 2-byte character at the cut is split
        {"abcdefghijklmno\xC3\xA9", "abcdefghijklmno\xC3", "abcdefghijklmno\xC3"},
    };
    T4_Program p = withBlock(counting(400));
    for (const auto& c : cases) {
        p.SetName(c.name);
        EXPECT_EQ(p.Name(), c.field) << c.name;
        EXPECT_EQ(p.NameTrim(), c.trimmed) << c.name;
        EXPECT_EQ(p.trimName(), c.trimmed) << c.name;
        // getLayerName(0) returns the field untrimmed.
        EXPECT_EQ(p.getLayerName(0), c.field) << c.name;
    }
    // Only the name field changed.
    const Bytes after = p.GetData();
    const Bytes before = counting(400);
    for (std::size_t i = 0; i < 400; ++i) {
        if (i < 184 || i > 199) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
}

TEST_F(ProgramRecord, NameCLBlanksBytesBelowTwentyInPlace) {
    T4_Program p = withBlock(Bytes(400, 0));
    // Bytes 0, 19, 1 and the final 0 are below twenty and become spaces. 20 and 31 stay, so the
    // limit is exactly twenty.
    const Bytes name{0, 19, 20, 31, 'a', 'b', ' ', 1, 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0};
    std::copy(name.begin(), name.end(), p.Data->begin() + 184);
    const std::string expected{' ', ' ', 20, 31, 'a', 'b', ' ', ' ', 'c', 'd', 'e', 'f', 'g', 'h', 'i', ' '};
    // NameCL returns the cleaned name and also writes it back, so Name reads the same.
    EXPECT_EQ(p.NameCL(), expected);
    EXPECT_EQ(p.Name(), expected);
}

TEST_F(ProgramRecord, AccessorsReadTheirBytes) {
    Parameter_Module::ContructPar();
    Bytes b(400, 0);
    b[101] = 200;  // tempo above 127 must read unsigned
    b[301] = 90;
    b[92] = 7;
    b[102] = 99;  // the clock divide byte proper, not read
    b[292] = 3;
    b[104] = 130;
    b[95] = 255;
    b[106] = 128;
    b[120] = 0;
    for (int i = 0; i < 16; ++i) b[384 + i] = static_cast<std::uint8_t>('a' + i);
    T4_Program p = withBlock(b);
    EXPECT_EQ(p.BPM1(), 200);
    EXPECT_EQ(p.BPM2(), 90);
    EXPECT_EQ(p.ClockDiv1(), 7);
    EXPECT_EQ(p.ClockDiv2(), 3);
    // Bytes 104, 95 and 106 read as on with the values 130, 255 and 128, and as off with 0.
    EXPECT_TRUE(p.Arp_ON());
    EXPECT_TRUE(p.is_Unison());
    EXPECT_TRUE(p.SEQ_ON());
    // Layer 1's name is bytes 384 to 399. Indexes other than 0 and 1 give empty text, and so does
    // Name2 here.
    EXPECT_EQ(p.getLayerName(1), "abcdefghijklmnop");
    EXPECT_EQ(p.getLayerName(2), "");
    EXPECT_EQ(p.getLayerName(-1), "");
    EXPECT_EQ(p.Name2(), "");

    p.Data->at(104) = 0;
    p.Data->at(95) = 0;
    p.Data->at(106) = 0;
    p.Data->at(120) = 50;  // the first sequencer step does not switch the sequencer on
    EXPECT_FALSE(p.Arp_ON());
    EXPECT_FALSE(p.is_Unison());
    EXPECT_FALSE(p.SEQ_ON());

    const Bytes c = counting(400);
    T4_Program q = withBlock(c);
    // Each layer's sequence is the 64 bytes from 120. GetLayer takes a base, 0 or 200, and returns
    // that layer's 184 bytes. The counting value at byte 117 gives category 117.
    EXPECT_EQ(q.Sequence1(), Bytes(c.begin() + 120, c.begin() + 184));
    EXPECT_EQ(q.Sequence2(), Bytes(c.begin() + 320, c.begin() + 384));
    EXPECT_EQ(q.GetLayer(0), Bytes(c.begin(), c.begin() + 184));
    EXPECT_EQ(q.GetVoice(0), q.GetLayer(0));
    EXPECT_EQ(q.GetLayer(200), Bytes(c.begin() + 200, c.begin() + 384));
    EXPECT_EQ(q.Cat(), 117);
}

TEST_F(ProgramRecord, ABModeCaptions) {
    const char* captions[] = {"NOR", "STK", "SPL", ""};
    T4_Program p = withBlock(Bytes(400, 0));
    for (int v = 0; v < 4; ++v) {
        // Byte 100 picks the caption: 0, 1 and 2 have one, while 3 and any larger value give empty
        // text.
        p.Data->at(100) = static_cast<std::uint8_t>(v);
        EXPECT_EQ(p.AB_MODE(), captions[v]) << v;
    }
    p.Data->at(100) = 200;
    EXPECT_EQ(p.AB_MODE(), "");
}

TEST_F(ProgramRecord, SetLayerCopiesAllButSplitModeKnobsAndCategory) {
    const Bytes layer(184, 0xEE);
    T4_Program p = withBlock(counting(400));
    // The copy skips relative bytes 99, 100 and 111 to 119, which in layer 0 hold the AB mode byte
    // 100 and the category byte 117. The second layer's name at 384 is never touched.
    p.SetLayer(200, layer);
    const Bytes before = counting(400);
    const Bytes after = p.GetData();
    for (std::size_t i = 0; i < 400; ++i) {
        const bool copied = (i >= 200 && i <= 298) || (i >= 301 && i <= 310) || (i >= 320 && i <= 383);
        EXPECT_EQ(after[i], copied ? 0xEE : before[i]) << i;
    }

    struct NoOp {
        const char* what;
        int base;
        std::size_t size;
    };
    // A layer that is not 184 bytes, or a base other than 0 or 200, changes nothing.
    for (const auto& c : {NoOp{"183-byte layer", 0, 183}, NoOp{"185-byte layer", 200, 185}, NoOp{"base 100", 100, 184},
                          NoOp{"base 512", 512, 184}}) {
        T4_Program q = withBlock(counting(400));
        q.SetLayer(c.base, Bytes(c.size, 0xEE));
        EXPECT_EQ(q.GetData(), counting(400)) << c.what;
    }
}

TEST_F(ProgramRecord, SetCatGivesANewBlockOfTheSameSize) {
    T4_Program p = withBlock(counting(400));
    T4_Program sharer;
    sharer.Data = p.Data;
    // SetCat writes byte 117 into a new block of the same size, so the sharer still reads the old
    // value 117.
    p.SetCat(5);
    EXPECT_EQ(p.Cat(), 5);
    Bytes expected = counting(400);
    expected[117] = 5;
    EXPECT_EQ(p.GetData(), expected);
    EXPECT_EQ(sharer.Cat(), 117);
    EXPECT_NE(p.Data, sharer.Data);

    // Values that do not fit a byte, such as -1, 256 and 2^40, are ignored and the category stays
    // 5.
    for (long long bad : {-1LL, 256LL, 1LL << 40}) {
        p.SetCat(bad);
        EXPECT_EQ(p.Cat(), 5) << bad;
    }
}

TEST_F(ProgramRecord, CategoryIsTheProgramLibraryLabel) {
    // Only the program library's labels are used. The byte values 31, 32, 200 and 255 give empty
    // text.
    Module_List::P_LIB.Cat_Label[3] = "Bass";
    Module_List::C_LIB.Cat_Label[3] = "combo label";
    T4_Program p = withBlock(Bytes(400, 0));
    p.Data->at(117) = 3;
    EXPECT_EQ(p.Category(), "Bass");
    for (int cat : {31, 32, 200, 255}) {
        p.Data->at(117) = static_cast<std::uint8_t>(cat);
        EXPECT_EQ(p.Category(), "") << cat;
    }
}

TEST_F(ProgramRecord, ShortBlocksGiveADefinedError) {
    // A 100-byte block passes the missing-block check but not the offsets, so field access throws
    // OutOfBlockError. GetData still returns the bytes as they are, and GetLayer(-1) is rejected
    // too.
    T4_Program p = withBlock(Bytes(100, 0));
    EXPECT_FALSE(p.OK());
    EXPECT_THROW(p.Name(), OutOfBlockError);
    EXPECT_THROW(p.SetName("x"), OutOfBlockError);
    EXPECT_THROW(p.Cat(), OutOfBlockError);
    EXPECT_THROW(p.SetCat(1), OutOfBlockError);
    EXPECT_THROW(p.BPM2(), OutOfBlockError);
    EXPECT_THROW(p.getLayerName(1), OutOfBlockError);
    EXPECT_THROW(p.SetLayer(0, Bytes(184, 1)), OutOfBlockError);
    EXPECT_THROW(p.GetLayer(200), OutOfBlockError);
    EXPECT_THROW(p.GetLayer(-1), OutOfBlockError);
    EXPECT_EQ(p.GetData().size(), 100u);
    EXPECT_THROW(p.AB_MODE(), OutOfBlockError);
}

TEST_F(ProgramRecord, UnpackTakesThePayloadAtItsPlaceAndCutsOrEmpties) {
    const Bytes block = counting(400, 7);
    Bytes expected = block;
    // After unpacking, byte 384 keeps only its top bit and bytes 385 to 399 are zero.
    expected[384] &= 0x80;
    std::fill(expected.begin() + 385, expected.end(), 0);

    const Bytes edit = dumpMessage(0x03, {}, block);              // 444 bytes
    const Bytes stored = dumpMessage(0x02, {0x01, 0x05}, block);  // 446 bytes
    ASSERT_EQ(edit.size(), 444u);
    ASSERT_EQ(stored.size(), 446u);

    struct Case {
        const char* what;
        bool editDump;
        Bytes message;
        bool full;
    };
    // Either dump may lack its final byte and still unpack. Two bytes short, or an empty message,
    // leaves an empty block and OK() false.
    const Case cases[] = {
        {"edit 444", true, edit, true},
        {"edit 443 (no F7)", true, Bytes(edit.begin(), edit.end() - 1), true},
        {"edit 442", true, Bytes(edit.begin(), edit.end() - 2), false},
        {"stored 446", false, stored, true},
        {"stored 445 (no F7)", false, Bytes(stored.begin(), stored.end() - 1), true},
        {"stored 444", false, Bytes(stored.begin(), stored.end() - 2), false},
        {"empty message", false, Bytes{}, false},
    };
    for (const auto& c : cases) {
        T4_Program p;
        c.editDump ? p.UnPackE(c.message) : p.UnPackR(c.message);
        ASSERT_TRUE(p.Data) << c.what;
        if (c.full) {
            EXPECT_EQ(*p.Data, expected) << c.what;
            EXPECT_TRUE(p.OK()) << c.what;
        } else {
            EXPECT_TRUE(p.Data->empty()) << c.what;
            EXPECT_FALSE(p.OK()) << c.what;
        }
    }
    // A longer message is cut to its payload.
    Bytes longer = stored;
    // Bytes past a full message are ignored. getLayerName(1) returns the masked byte and the zeros
    // unchanged.
    longer.insert(longer.end(), 50, 0x33);
    T4_Program p;
    p.UnPackR(longer);
    EXPECT_EQ(*p.Data, expected);
    EXPECT_EQ(p.getLayerName(1), std::string(expected.begin() + 384, expected.end()));
    EXPECT_EQ(p.getLayerName(1).substr(1), std::string(15, '\0'));
}

TEST_F(ProgramRecord, InitializeTakesTheLastProgramOfFactoryBankA) {
    _x_zevevurazu::inject(test::makeFactoryText());
    T4_Program p;
    // INITIALIZE replaces the block with program index 127 of factory bank A and blanks its name,
    // but leaves BnPr and PM_FLT as they were.
    p.BnPr = "B:002";
    p.PM_FLT[3] = true;
    p.INITIALIZE();
    ASSERT_TRUE(p.OK());
    Bytes expected = test::distinctBlock(400, 0, 127);
    std::fill(expected.begin() + 184, expected.begin() + 200, ' ');
    EXPECT_EQ(p.GetData(), expected);
    EXPECT_EQ(p.BnPr, "B:002");
    EXPECT_TRUE(p.PM_FLT[3]);
}

TEST_F(ProgramRecord, InitializeFallsBackToANeutralProgram) {
    struct Case {
        const char* what;
        Bytes factory;
    };
    // None of these gives a usable factory program: no text, a section too short, or text that is
    // not a factory file. Each must still leave a record that is OK, with a blank name and zero at
    // byte 0.
    const Case cases[] = {
        {"no factory file", {}},
        {"short section", test::makeFactoryText(51199)},
        {"not a factory file", Bytes(4000, 'x')},
    };
    for (const auto& c : cases) {
        _x_zevevurazu::inject(c.factory);
        T4_Program p;
        p.INITIALIZE();
        EXPECT_TRUE(p.OK()) << c.what;
        EXPECT_EQ(p.Name(), std::string(16, ' ')) << c.what;
        EXPECT_EQ(p.GetData()[0], 0) << c.what;
    }
}

}  // namespace
}  // namespace vx
