// The import dialog's model with real records on the loopback: any stored
// layer or voice into the layer or voice being edited, one edit-buffer message
// per import, Cancel back to the bytes at opening, the inputs that import
// nothing, and the target part fixed at opening.
#include "editor/import_v.h"

#include <gtest/gtest.h>

#include <set>

#include "base/commands.h"
#include "editor/access_module.h"
#include "support/editor_fixture.h"
#include "support/wire_messages.h"
#include "sysex/zzzzz.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using test::counting;

// Byte length every program edit-buffer message must have; each message sent for a program target
// is checked against it, and kComboEdit is the length for a combo target.
constexpr std::size_t kProgramEdit = 444;
constexpr std::size_t kComboEdit = 1176;

// Only bases 0 and 200 are program layers and every other base counts as a combo voice, so
// blockStart gives 200 for base 200 but 256 for base 768 and 512 for base 1024.
bool programBase(int base) { return base == 0 || base == 200; }
// Where a layer base starts in its record's block.
std::size_t blockStart(int base) { return static_cast<std::size_t>(programBase(base) ? base : base - 512); }

// The target's block after an import of `layer` at `base`: the layer's bytes
// except the split point, A-B mode, knobs and category; every other byte kept.
Bytes imported(const Bytes& before, int base, const Bytes& layer) {
    // Starts from a copy so every byte outside the imported layer block stays as it was.
    Bytes after = before;
    // These offsets are relative to the layer's start, so for base 200 the target keeps its own
    // bytes at 299, 300 and 311 to 319.
    const std::set<std::size_t> kept{99, 100, 111, 112, 113, 114, 115, 116, 117, 118, 119};
    // before must hold at least blockStart(base) + kLayerSize bytes, because operator[] does no
    // bounds check.
    for (std::size_t o = 0; o < kLayerSize; ++o)
        if (!kept.count(o)) after[blockStart(base) + o] = layer[o];
    return after;
}

class ImportLayer : public test::EditorTest {
protected:
    // fresh() runs before every test, so each starts with no dialog open, part 0 current and an
    // empty log.
    void SetUp() override {
        EditorTest::SetUp();
        fresh();
    }

    // Known banks and edit buffers, no dialog, an empty wire.
    void fresh() {
        // The open dialog is reached through the static ImportV::current(), so a dialog left by
        // the previous case must be dropped first.
        ImportV::discard();
        PM::CUR_CHANNEL = 0;
        // Each part's buffer and each bank slot gets its own seed, so a write to the wrong part or
        // from the wrong slot changes a compared value.
        for (int i = 0; i < 4; ++i)
            DM::T4_PRGE[static_cast<std::size_t>(i)].SetData(counting(400, static_cast<std::uint8_t>(i)));
        DM::T4_CMBE.SetData(counting(1024, 9));
        for (long long b = 0; b < 4; ++b)
            for (long long i = 0; i < 128; ++i) {
                T4_Program* p = DM::bankProgram(b, i);
                // Seed 100 + 7 * b + i stays below 256 for every slot (the largest is 248 for bank
                // 3, row 127), so the uint8_t cast never wraps.
                p->SetData(counting(400, static_cast<std::uint8_t>(100 + 7 * b + i)));
                p->SetName("Prog " + std::to_string(b) + "-" + std::to_string(i));
            }
        for (long long i = 0; i < 128; ++i) {
            T4_Combo* c = DM::bankCombo(i);
            c->SetData(counting(1024, static_cast<std::uint8_t>(60 + i)));
            c->SetName("Combo " + std::to_string(i));
        }
        // The edit buffers get names of their own so a test can check that an import leaves both
        // names alone.
        DM::T4_PRGE[0].SetName("Edited prog");
        DM::T4_CMBE.SetName("Edited combo");
        // Lets any paced send from the setup finish, so the cleared log holds only what the test
        // itself causes.
        clock.advance(2000);
        midi.clearLog();
    }

    // Opens on the layer or voice at base as the editor shows it.
    ImportV& open(int base) {
        // Layer_ID and Doviz_Mode are set the way the editor would set them, and ShowME gets the
        // layer that layerShown reports for that mode.
        PM::Layer_ID = base;
        PM::Doviz_Mode = programBase(base) ? PM::kProgramMode : PM::kComboMode;
        ImportV::ShowME(base, ImportV::layerShown(programBase(base)));
        ImportV* m = ImportV::current();
        // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
        // that return void.
        EXPECT_NE(m, nullptr);
        return *m;
    }

    std::vector<test::Sent> sent() {
        // The log is not cleared, so each call returns every message since fresh(); the Cancel
        // test relies on that when it expects imports + 1.
        clock.advance(2000);  // the paced send finishes
        return test::sentMessages(midi);
    }

    // The target is always in part 0's program buffer or in the combo buffer, which matches the
    // part fresh() makes current.
    static Bytes target(int base) { return programBase(base) ? *DM::T4_PRGE[0].Data : *DM::T4_CMBE.Data; }
    static Bytes source(int bank, long long row, int base) {
        // Banks below kComboBank are program banks indexed by bank and row; the combo bank has a
        // single set of 128 slots, so only the row is used there.
        return bank < ImportV::kComboBank ? DM::bankProgram(bank, row)->GetLayer(base)
                                          : DM::bankCombo(row)->GetVoice(base);
    }
};

TEST_F(ImportLayer, AnyStoredLayerOrVoiceReplacesTheTargetAndSendsTheEditBufferOncePerImport) {
    struct Case {
        const char* what;
        int target;                // layer base being edited
        int bank;                  // pop-up row
        long long row;             // list row chosen
        std::vector<int> buttons;  // pressed after choosing
        // Pressing a button re-imports another layer or voice from the same row, so the target
        // ends up holding only the last source.
        int lastBase;              // the source layer or voice imported last
    };
    // Choosing a row imports its first layer or voice (base 0 in the second case), and button 1
    // then takes program layer 200 or combo voice 768, while button 3 takes voice 1280.
    const Case cases[] = {
        {"program layer B <- C005 layer A, then its layer B", 200, 2, 4, {1}, 200},
        {"combo voice 3 <- a program layer", 1024, 1, 7, {}, 0},
        {"program layer A <- combo voice 4", 0, 4, 9, {3}, 1280},
        {"combo voice 1 <- combo voice 2", 512, 4, 127, {1}, 768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // Snapshots are taken before opening, so the check also proves that opening and choosing a
        // bank write nothing.
        const Bytes before = target(c.target);
        // Both names are joined so that one comparison covers the program buffer and the combo
        // buffer.
        const std::string namesBefore = DM::T4_PRGE[0].Name() + DM::T4_CMBE.Name();
        ImportV& m = open(c.target);
        m.SelectBank(c.bank);
        EXPECT_TRUE(sent().empty()) << "opening and listing send nothing";

        m.Choose(c.row);
        for (int k : c.buttons) m.Pump(k);

        EXPECT_EQ(target(c.target), imported(before, c.target, source(c.bank, c.row, c.lastBase)));
        EXPECT_EQ(DM::T4_PRGE[0].Name() + DM::T4_CMBE.Name(), namesBefore);
        const auto messages = sent();
        // One message for Choose plus one for each pressed button: the first case expects 2 and
        // the second expects 1.
        ASSERT_EQ(messages.size(), 1 + c.buttons.size());
        for (const auto& s : messages) EXPECT_EQ(s.bytes.size(), programBase(c.target) ? kProgramEdit : kComboEdit);
        // The last message must match a fresh format of the edited buffer, so it carries the bytes
        // left after the final import.
        EXPECT_EQ(messages.back().bytes, programBase(c.target) ? ZZZZZ::Format_Doviz_Program_Edit(DM::T4_PRGE[0])
                                                               : ZZZZZ::Format_Doviz_Combo_Edit(DM::T4_CMBE));
    }
}

TEST_F(ImportLayer, ChoosingTheSelectedRowAgainOrListingABankImportsNothingMore) {
    ImportV& m = open(200);
    m.SelectBank(0);
    m.Choose(3);
    // Choosing the row that is already selected does not import it again.
    m.Choose(3);
    m.SelectBank(4);
    // Listing a bank clears the selection and imports nothing, so only the first Choose was sent.
    EXPECT_EQ(m.Selected, -1);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ImportLayer, CancelWritesBackTheBytesAtOpeningAndSendsOnceMore) {
    // Cancel is checked for a program layer and a combo voice, after three imports and after none;
    // with none it still sends the edit buffer once.
    for (int base : {200, 768}) {
        for (int imports : {3, 0}) {
            SCOPED_TRACE(std::to_string(base) + " after " + std::to_string(imports) + " imports");
            fresh();
            const Bytes before = target(base);
            ImportV& m = open(base);
            // Bank 3 is a program bank for base 200 and bank 4 is the combo bank for base 768;
            // rows 10, 11 and 12 carry different seeds, so each import changes the target.
            m.SelectBank(base == 200 ? 3 : 4);
            for (int i = 0; i < imports; ++i) m.Choose(10 + i);
            ASSERT_EQ(sent().size(), static_cast<std::size_t>(imports));
            if (imports) {
                // Ensures the imports really changed the target, otherwise the restore check below
                // would prove nothing.
                ASSERT_NE(target(base), before);
            }

            m.Cancel();

            EXPECT_EQ(target(base), before);
            const auto messages = sent();
            ASSERT_EQ(messages.size(), static_cast<std::size_t>(imports) + 1);
            EXPECT_EQ(messages.back().bytes.size(), base == 200 ? kProgramEdit : kComboEdit);
        }
    }
}

TEST_F(ImportLayer, InputsWithNothingToImportWriteAndSendNothing) {
    struct Case {
        const char* what;
        int target;
        long long row;  // chosen first (and imported) when not -1
        // A plain function pointer, which captureless lambdas convert to.
        void (*act)(ImportV&);
    };
    const Case cases[] = {
        {"a button with no row selected", 200, -1, [](ImportV& m) { m.Pump(1); }},
        {"layers 3 and 4 of a program", 200, 2,
         [](ImportV& m) {
             m.Pump(2);
             m.Pump(3);
             m.Pump(-1);
         }},
        {"no source row in the pop-up", 200, 2,
         [](ImportV& m) {
             // With bank -1 there is no source list, so the button and Choose have nothing to
             // read.
             m.SelectBank(-1);
             m.Pump(0);
             m.Choose(4);
         }},
        {"a target that is no layer", 9999, -1,
         [](ImportV& m) {
             // For a base that is neither a program layer nor a combo voice, even Cancel writes
             // and sends nothing, unlike the Cancel test where it always sends.
             m.Choose(4);
             m.Pump(1);
             m.Cancel();
         }},
        {"a source slot never filled", 512, -1,
         [](ImportV& m) {
             // A slot whose Data is null is treated like an unfilled slot, and the button after it
             // imports nothing either.
             DM::bankProgram(0, 6)->Data = nullptr;
             m.Choose(6);
             m.Pump(1);
         }},
        {"a source slot of the wrong size", 0, -1,
         [](ImportV& m) {
             // A 120-byte record is too short to hold a layer at its offset, so Choose skips it.
             DM::bankProgram(0, 7)->SetData(counting(120));
             m.Choose(7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        PM::Layer_ID = c.target;
        // ShowME is called directly instead of through open() so that a base no mode shows, such
        // as 9999, can be opened with made-up layer bytes.
        ImportV::ShowME(c.target, counting(kLayerSize, 1));
        ImportV& m = *ImportV::current();
        m.SelectBank(0);
        // This import happens before the snapshot, so `before` already counts its message and act
        // must add none.
        if (c.row >= 0) m.Choose(c.row);
        const std::size_t before = sent().size();
        const Bytes program = *DM::T4_PRGE[0].Data;
        const Bytes combo = *DM::T4_CMBE.Data;

        c.act(m);

        EXPECT_EQ(*DM::T4_PRGE[0].Data, program);
        EXPECT_EQ(*DM::T4_CMBE.Data, combo);
        EXPECT_EQ(sent().size(), before);
    }
}

TEST_F(ImportLayer, TheTargetPartIsTheOneEditedAtOpeningWhateverTheCurrentPartBecomes) {
    DM::T4_PRGE[2].SetName("Part two");
    const Bytes part0 = *DM::T4_PRGE[0].Data;
    const Bytes part2 = *DM::T4_PRGE[2].Data;
    // Part 2 is current when the dialog opens, so it becomes the fixed target part.
    PM::CUR_CHANNEL = 2;
    ImportV& m = open(200);
    m.SelectBank(1);
    m.Choose(20);
    // Choose takes layer A (base 0) of bank 1's row 20 into layer B of part 2.
    EXPECT_EQ(*DM::T4_PRGE[2].Data, imported(part2, 200, source(1, 20, 0)));

    PM::CUR_CHANNEL = 0;  // a mode report from the instrument
    // The import still goes to part 2, although part 0 is current now.
    m.Choose(21);
    EXPECT_EQ(*DM::T4_PRGE[2].Data, imported(part2, 200, source(1, 21, 0)));
    m.Cancel();

    EXPECT_EQ(*DM::T4_PRGE[2].Data, part2);
    // Cancel restores part 2 and leaves part 0, which was current when Cancel ran, untouched.
    EXPECT_EQ(*DM::T4_PRGE[0].Data, part0);
    const auto messages = sent();
    // Two imports and the Cancel, all formatted from part 2.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages.back().bytes, ZZZZZ::Format_Doviz_Program_Edit(DM::T4_PRGE[2]));
}

TEST_F(ImportLayer, TheCommandOpensOnTheLayerOrVoiceShownByModeAndSendsNothing) {
    struct Case {
        int mode;
        int layer;
        bool opens;
        Bytes bytes;
    };
    // Part 1 is current, so each dialog that opens must record Part 1 and take its program layer
    // from T4_PRGE[1].
    PM::CUR_CHANNEL = 1;
    const Case cases[] = {
        {PM::kProgramMode, 200, true, DM::T4_PRGE[1].GetLayer(200)},
        {PM::kComboMode, 768, true, DM::T4_CMBE.GetVoice(768)},
        {PM::kMultiMode, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ImportV::discard();
        notices.clear();
        PM::Doviz_Mode = c.mode;
        PM::Layer_ID = c.layer;
        // The command path goes through Access_Module instead of ShowME, so the mode and layer
        // come from the globals set above.
        Access_Module::Access(Cmd::ImportLayer, 0, 0);
        ImportV* m = ImportV::current();
        ASSERT_EQ(m != nullptr, c.opens);
        if (!m) continue;
        EXPECT_EQ(m->LayerID, c.layer);
        EXPECT_EQ(m->uLayer, c.bytes);
        EXPECT_EQ(m->Part, 1);
        // Each opening publishes exactly one show notice, counted after notices was cleared for
        // this case.
        EXPECT_EQ(noticesOf(ImportV::kShowTopic).size(), 1u);
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(ImportLayer, ListRowsNumberTheSlotsAndKeepTheStoredNameBytes) {
    // The name's raw bytes come back unchanged in the row, padded with spaces to 16.
    DM::bankProgram(3, 127)->SetName("\xE9t\x01 pad");
    DM::bankProgram(0, 1)->Data = nullptr;
    const auto programs = ImportV::bankRows(3);
    ASSERT_EQ(programs.size(), 128u);
    // Program rows are labelled with a bank letter and a three-digit slot number counted from 1,
    // so row 0 of bank 3 is D001 and row 127 is D128.
    EXPECT_EQ(programs[0][0], "D001");
    EXPECT_EQ(programs[127][0], "D128");
    EXPECT_EQ(programs[127][1], std::string("\xE9t\x01 pad         ", 16));
    // A slot with null Data still gets a row, with an empty name.
    EXPECT_EQ(ImportV::bankRows(0)[1][1], "") << "a slot never filled";
    const auto combos = ImportV::bankRows(4);
    ASSERT_EQ(combos.size(), 128u);
    // Combo rows carry the number only, with no bank letter.
    EXPECT_EQ(combos[0][0], "001");
    EXPECT_EQ(combos[127][0], "128");
    EXPECT_EQ(combos[5][1], "Combo 5         ");
    // Bank numbers outside 0 to 4 give no rows.
    EXPECT_TRUE(ImportV::bankRows(5).empty());
    EXPECT_TRUE(ImportV::bankRows(-1).empty());
}

}  // namespace
}  // namespace vx
