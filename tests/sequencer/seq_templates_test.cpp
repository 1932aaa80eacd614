// Sequence templates on the sequencer panel: the item a program gives, the
// list filled from a bank, the current program or a file, the file written,
// and a template's steps applied to the shown layer or voice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "sequencer/seq_ae_panel.h"
#include "support/intake_fixture.h"
#include "support/panel_bench.h"
#include "support/recording_template_list.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Golden template file: the Save step of the round-trip test must write exactly these bytes, and
// the same file is then loaded back through "From File...".
const fs::path kGolden = fs::path(VX_SOURCE_DIR) / "tests" / "sequencer" / "golden" / "sequence_templates.t4s";

// Program n of the golden file: its name, steps, tempo and byte 92, with a
// clock-divide parameter and layer-B steps that must stay out of a template.
Bytes fixtureProgram(int n) {
    // "Sixteen Chars!!!" already fills the 16-byte name field, so resize leaves it unchanged and
    // its list row shows no trailing blanks; the other two names are padded with spaces.
    const std::vector<std::string> names{"Walk Bass", "Sixteen Chars!!!", "Pulse"};
    // Bytes left at 0x11 mark every offset a template must not copy; a template that took any of
    // them would no longer match the golden file.
    Bytes block(400, 0x11);
    std::string name = names[static_cast<std::size_t>(n)];
    name.resize(16, ' ');
    std::copy(name.begin(), name.end(), block.begin() + 184);
    // Layer-A steps sit at offsets 120..183, each (n*37 + i*3) % 126 and so within 0..125; for
    // program 1, step 2 is (37 + 6) % 126 = 43.
    for (int i = 0; i < 64; ++i)
        block[static_cast<std::size_t>(120 + i)] = static_cast<std::uint8_t>((n * 37 + i * 3) % 126);
    // Only program 2 carries 127 and 126, at steps 15 and 16, which are values the formula above
    // never yields.
    if (n == 2) {
        block[135] = 127;
        block[136] = 126;
    }
    // Tempo at offset 101 is 90, 110 or 130, and byte 92 is 3, 4 or 5, for programs 0, 1 and 2.
    block[101] = static_cast<std::uint8_t>(90 + n * 20);
    block[92] = static_cast<std::uint8_t>(3 + n);
    // Byte 102 and the 0xEE run over 320..383 must stay out of a template, since templateOf reads
    // only the name, the 64 steps, offset 101 and offset 92.
    block[102] = 11;
    for (int i = 320; i < 384; ++i) block[static_cast<std::size_t>(i)] = 0xEE;
    return block;
}

// Lays out a template file: the start marker, the items back to back, any stray bytes, and then
// the end marker unless endMarker is false.
Bytes fileOf(const std::vector<Bytes>& items, bool endMarker = true, Bytes stray = {}) {
    const std::string start = "Doviz  Data >", end = "< Doviz  Data";
    Bytes out(start.begin(), start.end());
    for (const Bytes& i : items) out.insert(out.end(), i.begin(), i.end());
    out.insert(out.end(), stray.begin(), stray.end());
    if (endMarker) out.insert(out.end(), end.begin(), end.end());
    return out;
}

// Builds an 82-byte template whose first 16 bytes are the name, blank-padded, and whose 64 steps,
// tempo and last byte all equal step.
Bytes item(const std::string& name, std::uint8_t step) {
    Bytes t(82, step);
    std::string padded = name;
    padded.resize(16, ' ');
    std::copy(padded.begin(), padded.end(), t.begin());
    return t;
}

// Each test gets a fresh bench panel, a temporary folder and a recording list that captures the
// rows, height, visibility and selection the panel sets.
class SequenceTemplates : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        Declarations::InitFlags();
        Declarations::LoadLabels();
        bench = std::make_unique<test::Bench>();
        // The panel reaches its list only through the global SeqAE::LBGrid, so pointing that
        // global at the recording list lets the tests read back rows, height and shown state.
        SeqAE::LBGrid = &list;
        midi.clearLog();
    }
    void TearDown() override {
        // The global is reset so it does not point at this fixture's list once the fixture is
        // gone.
        SeqAE::LBGrid = nullptr;
        bench.reset();
        IntakeFixture::TearDown();
    }
    SeqAE::Panel& panel() { return bench->sqq; }
    void addProgram(const Bytes& block) {
        // Puts the block in the current channel's edit buffer and then presses "Add", which
        // appends that buffer's template to SEQ_COL and a row to the list.
        DM::T4_PRGE[static_cast<std::size_t>(PM::CUR_CHANNEL)].SetData(block);
        panel().BevelButton3_Action();
    }
    fs::path writeFile(const std::string& name, const Bytes& bytes) {
        const fs::path p = folder / name;
        // The file must exist before its path is handed to a dialog, so a failed write shows as a
        // test failure here.
        EXPECT_TRUE(saveFileAtomically(p, bytes));
        return p;
    }

    test::TempFolder folder;
    test::RecordingTemplateList list;
    std::unique_ptr<test::Bench> bench;
};

TEST_F(SequenceTemplates, AProgramGivesItsNameLayerAStepsTempoAndByte92) {
    T4_Program p;
    Bytes block(400);
    // Byte i is (i*7 + 1) modulo 256, so each copied range can be told apart from its neighbours
    // and checked against its own source offsets.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 1);
    p.SetData(block);
    const Bytes t = Seq_Module::templateOf(p);
    // Template layout: bytes 0..15 are the name from 184..199, 16..79 the steps from 120..183, 80
    // the tempo from 101, and 81 the byte from 92.
    ASSERT_EQ(t.size(), 82u);
    EXPECT_EQ(Bytes(t.begin(), t.begin() + 16), Bytes(block.begin() + 184, block.begin() + 200));
    EXPECT_EQ(Bytes(t.begin() + 16, t.begin() + 80), Bytes(block.begin() + 120, block.begin() + 184));
    EXPECT_EQ(t[80], block[101]);
    EXPECT_EQ(t[81], block[92]);
    // A damaged record: the bytes it lacks read as blanks in the name and zeros elsewhere.
    T4_Program shortOne;
    // 150 bytes reach only offset 149. With no name at 184 the name is 16 blanks. Steps from 120
    // through 149 give 30 steps, so template byte 45 is 9 and byte 46 is 0. Offset 101 exists, so
    // the tempo is 9.
    shortOne.SetData(Bytes(150, 9));
    const Bytes s = Seq_Module::templateOf(shortOne);
    EXPECT_EQ(Bytes(s.begin(), s.begin() + 16), Bytes(16, ' '));
    EXPECT_EQ(s[16], 9);
    EXPECT_EQ(s[16 + 29], 9);
    EXPECT_EQ(s[16 + 30], 0);
    EXPECT_EQ(s[80], 9);
    // An empty record yields an all-blank name followed by 66 zero bytes.
    EXPECT_EQ(Seq_Module::templateOf(T4_Program{}), [] {
        Bytes blank(82, 0);
        std::fill(blank.begin(), blank.begin() + 16, ' ');
        return blank;
    }());
}

TEST_F(SequenceTemplates, AddedTemplatesSaveToTheKnownFileAndComeBackFromIt) {
    PM::CUR_CHANNEL = 1;
    PM::Layer_ID = 768;  // a combo voice shown: still the program's layer A
    for (int n = 0; n < 3; ++n) addProgram(fixtureProgram(n));
    // Each row holds the number (three digits here), the name padded to 16 characters, and the
    // Send arrow.
    EXPECT_EQ(list.rows, (Strings{"001|Walk Bass       |->", "002|Sixteen Chars!!!|->", "003|Pulse           |->"}));
    // The list height follows 20 + 15 per row: 35, 50 and 65 for one to three rows.
    EXPECT_EQ(list.height, 65);
    const fs::path saved = folder / "three.t4s";
    // The save dialog is answered with this path, so "Save" writes there without asking anything
    // further.
    dialogs.answerFile(saved.string());
    panel().BevelButton2_Action();
    const auto written = readWholeFile(saved);
    const auto golden = readWholeFile(kGolden);
    ASSERT_TRUE(written && golden);
    EXPECT_EQ(*written, *golden);

    // SEQ_COL is copied before Clear so the reload can be compared with it item by item.
    const std::vector<Bytes> items = *Seq_Module::SEQ_COL;
    panel().BevelB_Action(SeqAE::kClearTemplates);
    EXPECT_FALSE(list.shown);
    dialogs.answerFile(kGolden.string());
    panel().BevelB_Action(SeqAE::kFromFile);
    EXPECT_EQ(*Seq_Module::SEQ_COL, items);
    EXPECT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[1], "002|Sixteen Chars!!!|->");
    EXPECT_TRUE(list.shown);
}

TEST_F(SequenceTemplates, LoadingAFileSetsTheListOrLeavesItAsItWas) {
    std::vector<Bytes> many;
    for (int i = 0; i < 24; ++i) many.push_back(item("T" + std::to_string(i), static_cast<std::uint8_t>(i)));
    struct Row {
        const char* what;
        Bytes file;
        int rows, height;
        bool told;
    };
    // Heights: 23 rows give 20 + 15*23 = 365, and from 24 rows on the list stays at 183. Stray
    // bytes short of a whole 82-byte record are dropped.
    const std::vector<Row> rows = {
        {"23 templates", fileOf({many.begin(), many.begin() + 23}), 23, 365, false},
        {"24 templates", fileOf(many), 24, 183, false},
        {"no end marker", fileOf({many[0], many[1]}, false), 2, 99, true},
        {"a text file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}, 2, 99, true},
        // Whole records only: the rest before the end marker is ignored.
        {"stray bytes after three", fileOf({many[0], many[1], many[2]}, true, Bytes(40, 'x')), 3, 65, false},
        // Handed to no reader; the file services name it as unusable.
        {"five bytes", Bytes{'D', 'o', 'v', 'i', 'z'}, 2, 99, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each case starts from the same two-row list, 99 high and hidden. A loaded file replaces
        // all of these, while a rejected one leaves them and tells the user once.
        Seq_Module::SEQ_COL = std::vector<Bytes>{item("Keep", 1), item("Me", 2)};
        list.rows = {"001|Keep|->", "002|Me|->"};
        list.height = 99;
        list.shown = false;
        dialogs.clear();
        dialogs.answerFile(writeFile("f.t4s", r.file).string());
        panel().BevelB_Action(SeqAE::kFromFile);
        EXPECT_EQ(list.rows.size(), static_cast<std::size_t>(r.rows));
        EXPECT_EQ(Seq_Module::SEQ_COL->size(), static_cast<std::size_t>(r.rows));
        EXPECT_EQ(list.height, r.height);
        // Only a replaced list is shown, and no load ever produces a height of 99, so that value
        // marks an untouched list.
        EXPECT_EQ(list.shown, r.height != 99);
        EXPECT_EQ(dialogs.messages().size(), r.told ? 1u : 0u);
    }
    // A cancelled dialog changes nothing.
    dialogs.answerFile(std::nullopt);
    panel().BevelB_Action(SeqAE::kFromFile);
    // The list still holds the last case's two kept rows.
    EXPECT_EQ(list.rows.size(), 2u);
}

TEST_F(SequenceTemplates, BankClearSaveAndAddFollowTheListsStates) {
    // BevelB_Action takes the menu entry's position, so the 1 used below is "From Bank B".
    EXPECT_EQ(bench->box.menus["BevelB"],
              (Strings{"From Bank A", "From Bank B", "From Bank C", "From Bank D", "From File...", "Clear"}));
    // A fresh run's "Save" asks nothing.
    panel().BevelButton2_Action();
    // With no templates yet, Save shows nothing at all; compare the message it gives after Clear
    // below.
    EXPECT_TRUE(dialogs.asked().empty());

    // Every program of bank B holds fixture program 0, so all 128 rows and templates are equal.
    for (auto& p : DM::T4_PROG[1]) p.SetData(fixtureProgram(0));
    list.height = 50;
    list.shown = false;
    const auto start = std::chrono::steady_clock::now();
    panel().BevelB_Action(1);
    const auto took = std::chrono::steady_clock::now() - start;
    std::cout << "[ perf ] From Bank B, 128 templates: "
              << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us\n";
    ASSERT_EQ(list.rows.size(), 128u);
    EXPECT_EQ(list.rows.front(), "001|Walk Bass       |->");
    EXPECT_EQ(list.rows.back(), "128|Walk Bass       |->");
    // 128 rows are more than 23, so the height is the 183 cap.
    EXPECT_EQ(list.height, 183);
    EXPECT_TRUE(list.shown);
    EXPECT_EQ(Seq_Module::SEQ_COL->front(), Seq_Module::SEQ_COL->back());

    panel().BevelB_Action(SeqAE::kClearTemplates);
    EXPECT_FALSE(list.shown);
    EXPECT_TRUE(list.rows.empty());
    // Clear hides and empties the list but keeps its last height.
    EXPECT_EQ(list.height, 183);
    panel().BevelButton2_Action();
    // After a Clear, Save tells "Nothing to save." instead of asking for a file.
    EXPECT_EQ(dialogs.messages(), Strings{"Nothing to save."});
    EXPECT_EQ(dialogs.asked().size(), 1u);  // the message alone, no save dialog

    addProgram(fixtureProgram(2));
    EXPECT_EQ(list.rows, Strings{"001|Pulse           |->"});
    // Adding after a Clear starts numbering at 001 again; the single row gives height 35 and shows
    // the list.
    EXPECT_EQ(list.height, 35);
    EXPECT_TRUE(list.shown);
    panel().BevelB_Action(9);  // no such entry
    EXPECT_EQ(list.rows.size(), 1u);
}

TEST_F(SequenceTemplates, SendAppliesTheRowsStepsToTheShownLayerWithinTheirLimits) {
    // Layer_ID 200 shifts every offset by 200: steps go to 320..383, tempo to 301 and byte 92 to
    // 292.
    PM::Layer_ID = 200;
    panel().InitializeMe();
    Bytes& buffer = *DM::T4_PRGE[0].Data;
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = 5;
    std::vector<Bytes> items{item("One", 1), item("Two", 2), item("Three", 3)};
    for (int k = 0; k < 64; ++k) items[2][static_cast<std::size_t>(16 + k)] = static_cast<std::uint8_t>(k + 40);
    items[2][80] = 222;
    items[2][81] = 111;
    Seq_Module::SEQ_COL = items;

    // Column 2 is the Send column. The click returns false, and the changes reach the instrument
    // only once the clock moves, hence the advance.
    EXPECT_FALSE(panel().LBGrid_CellClick(2, 2));
    clock.advance(200);
    EXPECT_EQ(list.selected, 2);
    std::vector<test::InstrumentCore::Nrpn> expected;
    for (int k = 0; k < 64; ++k) {
        EXPECT_EQ(buffer[static_cast<std::size_t>(320 + k)], k + 40);
        EXPECT_EQ(buffer[static_cast<std::size_t>(120 + k)], 5);
        EXPECT_EQ(Seq_Module::SEQ_PARM[static_cast<std::size_t>(k)], k + 40);
        // Each expected change is {0, 320 + k, step}, and the first field is 0 for every one of
        // them.
        expected.push_back({0, 320 + k, k + 40});
    }
    EXPECT_EQ(buffer[301], 5);  // tempo and byte 92 stay the target's
    EXPECT_EQ(buffer[292], 5);
    EXPECT_EQ(instrument->nrpnChanges(), expected);
    // One immediate repaint per send.
    EXPECT_EQ(bench->box.repaintsNow, 1);

    // Again on the same row: applied again. Other columns and rows only select.
    panel().LBGrid_CellClick(2, 2);
    clock.advance(200);
    // The repeat sends 64 more changes, 128 in all.
    EXPECT_EQ(instrument->nrpnChanges().size(), 128u);
    // Columns 0 and 1 only select. Row 3 is past the three templates and row -1 is before them, so
    // none of these clicks sends anything.
    for (auto [row, column] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 2}, std::pair{-1, 2}})
        EXPECT_FALSE(panel().LBGrid_CellClick(row, column));
    clock.advance(200);
    EXPECT_EQ(instrument->nrpnChanges().size(), 128u);

    // A file's bytes beyond a step's limits are limited: 200 on track 0, 127 on track 3.
    Bytes wild = item("Wild", 0);
    wild[16 + 0] = 200;
    wild[16 + 48] = 127;
    Seq_Module::SEQ_COL = std::vector<Bytes>{wild};
    // The buffer is already written at the click, before any clock advance. Step 0 of track 0 is
    // held to 127 and step 0 of track 3 (step 48) to 126.
    panel().LBGrid_CellClick(0, 2);
    EXPECT_EQ(buffer[320], 127);
    EXPECT_EQ(buffer[320 + 48], 126);
}

TEST_F(SequenceTemplates, TenThousandTemplatesLoadInOneGo) {
    // 10,000 copies of one item are loaded in a single action.
    std::vector<Bytes> items(10000, item("Many", 7));
    dialogs.answerFile(writeFile("many.t4s", fileOf(items)).string());
    const auto start = std::chrono::steady_clock::now();
    panel().BevelB_Action(SeqAE::kFromFile);
    const auto took = std::chrono::steady_clock::now() - start;
    std::cout << "[ perf ] a file of 10,000 templates into the list: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
    EXPECT_EQ(list.rows.size(), 10000u);
    // Row numbers widen past three digits, so the last row reads "10000".
    EXPECT_EQ(list.rows.back(), "10000|Many            |->");
    // Any count above 23 rows keeps the 183 cap.
    EXPECT_EQ(list.height, 183);
}

}  // namespace
}  // namespace vx
