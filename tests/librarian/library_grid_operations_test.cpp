// The library grids' record operations on a small library, a bank and the
// copy buffer: what each leaves in the categories, which category is shown,
// how often the window hears of it, and that the bank and the edit buffer
// handed in keep every byte; New Library's answers; writing library records
// into bank slots through the spooler; the edit buffer filed through the
// intake's library purpose.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/library_grid_host.h"
#include "support/temp_folder.h"
#include "support/wire_messages.h"
#include "transfer/transmit_support.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// The dialog helper takes these as scripted replies; the bank and New Library tests pick their
// cases by comparing against them.
constexpr int kCancel = 0, kOK = 1, kNO = 2;  // the three-answer box
using Cats = std::map<long long, std::vector<std::string>>;

// Builds a full-size block of counting bytes starting from seed, stamps the name and category
// through the record's setters and returns the bytes. The fixture passes the slot number as seed,
// so bank slots differ in more than their names.
template <class Record>
Bytes named(const std::string& name, long long cat, std::uint8_t seed = 1) {
    Record r;
    r.SetData(test::counting(Record::kBlockSize, seed));
    r.SetName(name);
    r.SetCat(cat);
    return r.GetData();
}

// Every helper below reads and writes this one library for the given Kind, so the library's state
// carries over between steps unless the fixture resets it.
template <class Kind>
auto& lib() {
    return test::LibraryGridHost<Kind>::library();
}

// Names come back trimmed and in row order, so cases can check where a record was placed. For
// example, records that are added or moved are expected after the category's existing rows.
template <class Kind>
std::vector<std::string> namesIn(long long cat) {
    std::vector<std::string> out;
    for (long long i = 0; i < lib<Kind>().getCatSize(cat); ++i) out.push_back(trimText(lib<Kind>().get_Name(cat, i)));
    return out;
}

// The library as the table sees it: every category that holds a record.
template <class Kind>
Cats contents() {
    // Empty categories are left out of the map, so an emptied category disappears from it instead
    // of showing as an empty list. runOperations relies on this when it builds its expected map.
    Cats out;
    for (long long c = 0; c < kLibraryCategories; ++c)
        if (lib<Kind>().getCatSize(c) > 0) out[c] = namesIn<Kind>(c);
    return out;
}

// Each stored record's category byte must equal the category it is filed under. A category 200
// record filed into 0 therefore fails here if it kept its 200. Note that getItem takes the row
// first and the category second, the reverse of get_Name.
template <class Kind>
void expectCategoryBytes() {
    for (long long c = 0; c < kLibraryCategories; ++c)
        for (long long i = 0; i < lib<Kind>().getCatSize(c); ++i)
            ASSERT_EQ(lib<Kind>().getItem(i, c)[Kind::RecordKind::kCategoryPos], c) << "category " << c << " row " << i;
}

// The copy buffer's names in buffer order, compared with OpCase::copyBuffer after every operation.
template <class Kind>
std::vector<std::string> copyNames() {
    std::vector<std::string> out;
    for (const auto& r : lib<Kind>().entries()) out.push_back(r.NameTrim());
    return out;
}

// One scripted grid operation and what it must leave behind. An empty name list in changed means
// that category must end up empty, and currentCat is the category the library reports as current
// afterwards.
template <class Kind>
struct OpCase {
    const char* name;
    std::vector<long long> selected;  // rows of category 3 selected before the operation
    std::function<void(LibraryGrid<Kind>&)> run;
    Cats changed;  // categories that differ from the fixture afterwards
    long long currentCat;
    int changes;  // ChangeCategory raised
    // Names the copy buffer must hold afterwards, in order.
    std::vector<std::string> copyBuffer;
};

class LibraryOperations : public test::EditorTest {
protected:
    // The base setup runs first. The intake and the library targets are installed for every test,
    // and the edit-buffer filing test needs them.
    void SetUp() override {
        test::EditorTest::SetUp();
        MIDI_Module::installIntake();
        installLibraryTargets();
    }

    // Three categories of named records; bank slots named after their place,
    // slots 3, 4 and 9 in categories 2, 2 and 7, slot 10 in category 200.
    template <class Kind>
    void fixture() {
        using Record = typename Kind::Record;
        // The library is reset before anything is added, so every case starts from the same eight
        // records.
        Module_List::reset();
        auto add = [](long long cat, const std::string& name) {
            Bytes b = named<Record>(name, cat);
            lib<Kind>().AddItem(b, cat);
        };
        // Category 3 holds A0 to A4 as rows 0 to 4. The selected rows in the cases refer to these
        // rows.
        for (const char* n : {"A0", "A1", "A2", "A3", "A4"}) add(3, n);
        for (const char* n : {"B0", "B1"}) add(8, n);
        add(4, "C0");
        // Category 3 is current, which is why operations that leave the shown category alone
        // expect 3.
        lib<Kind>().Current_Cat = 3;
        for (long long s = 0; s < 128; ++s) {
            // Slots 3 and 4 go to category 2, slot 9 to 7 and slot 10 to 200; every other slot
            // goes to s % 2. That leaves 62 odd slots in category 1 and 62 even slots in category
            // 0, since slots 4 and 10 are taken out of the 64 even ones.
            const long long cat = s == 3 || s == 4 ? 2 : s == 9 ? 7 : s == 10 ? 200 : s % 2;
            Record r;
            r.SetData(named<Record>("S" + std::to_string(s), cat, static_cast<std::uint8_t>(s)));
            // The bank table is chosen at compile time by Kind; only index 0 is filled.
            if constexpr (std::is_same_v<Kind, ProgramLibraryKind>)
                DM::T4_PROG[0][static_cast<std::size_t>(s)] = r;
            else
                DM::T4_COMB[0][static_cast<std::size_t>(s)] = r;
        }
        // Set to 0, the same index the fixture fills in both tables.
        PM::Cur_SBn = 0;
    }

    // Takes a byte snapshot of all 128 slots plus the edit buffer as entry 128, so one ==
    // comparison covers both.
    template <class Kind>
    static std::vector<Bytes> bankAndEditBuffer() {
        std::vector<Bytes> out;
        for (std::size_t s = 0; s < 128; ++s)
            out.push_back(std::is_same_v<Kind, ProgramLibraryKind> ? *DM::T4_PROG[0][s].Data : *DM::T4_COMB[0][s].Data);
        out.push_back(std::is_same_v<Kind, ProgramLibraryKind> ? *DM::T4_PRGE[0].Data : *DM::T4_CMBE.Data);
        return out;
    }

    template <class Kind>
    void runOperations();
};

template <class Kind>
std::vector<OpCase<Kind>> operationCases() {
    using Record = typename Kind::Record;
    using Grid = LibraryGrid<Kind>;
    // Used below to build a block 44 bytes longer than a record. The grid must refuse it: no
    // record is added, no display is raised and category 3 stays current.
    const std::size_t size = Record::kBlockSize;
    // Fills the copy buffer straight through the library rather than the grid, so the copy and
    // paste cases start from a known buffer.
    auto fillBuffer = [](const std::vector<long long>& rows, long long cat) {
        lib<Kind>().copy_Add_ProgramsFromLib(rows, cat, true);
    };
    // Moving one row shows the target category, while moving two rows keeps 3 shown. Moving to the
    // shown category or to 31 changes nothing and raises no display, yet a move with no selection,
    // an empty bank list, an empty paste or an empty drag list still raises one. Deleting
    // everything leaves category 0 current.
    return {
        {"add a whole record",
         {},
         [](Grid& g) { g.fun_Add_Program(named<Record>("New", 5), 5); },
         {{5, {"New"}}},
         5,
         1,
         {}},
        {"add a block of another size",
         {},
         [size](Grid& g) { g.fun_Add_Program(Bytes(size + 44, 1), 5); },
         {},
         3,
         0,
         {}},
        {"add a record of category 200",
         {},
         [](Grid& g) {
             // A category of 200 is filed into category 0, and 0 becomes current.
             const Bytes odd = named<Record>("Odd", 200);
             g.fun_Add_Program(odd, 200);
             // Stored records must carry 0 in their category byte (checked by
             // expectCategoryBytes), while the caller's block still reads 200. So the grid files a
             // changed record without touching the block it was handed.
             EXPECT_EQ(test::withBlock<Record>(odd).Cat(), 200) << "the caller's record keeps its byte";
         },
         {{0, {"Odd"}}},
         0,
         1,
         {}},
        {"bank slots 3, 4, 9 into their own categories",
         {},
         [](Grid& g) {
             // With -1 each slot goes to the category in its own bytes: slots 3 and 4 go to 2 and
             // slot 9 to 7, with category 3 still shown.
             g.fun_Add_ProgramsFromBankToLIB({3, 4, 9}, 0, -1);
         },
         {{2, {"S3", "S4"}}, {7, {"S9"}}},
         3,
         1,
         {}},
        {"bank slots 3, 4, 9 into category 0",
         {},
         [](Grid& g) {
             // All three slots land in category 0 in slot order. Unlike the one-slot case that
             // follows, several slots leave category 3 shown.
             g.fun_Add_ProgramsFromBankToLIB({3, 4, 9}, 0, 0);
         },
         {{0, {"S3", "S4", "S9"}}},
         3,
         1,
         {}},
        {"one bank slot into category 6",
         {},
         [](Grid& g) { g.fun_Add_ProgramsFromBankToLIB({9}, 0, 6); },
         {{6, {"S9"}}},
         6,
         1,
         {}},
        {"bank slot 10, category 200, into its own",
         {},
         [](Grid& g) { g.fun_Add_ProgramsFromBankToLIB({10}, 0, -1); },
         {{0, {"S10"}}},
         3,
         1,
         {}},
        {"no bank slots", {}, [](Grid& g) { g.fun_Add_ProgramsFromBankToLIB({}, 0, 4); }, {}, 3, 1, {}},
        {"delete rows 1 and 3", {1, 3}, [](Grid& g) { g.fun_DeleteSelected(); }, {{3, {"A0", "A2", "A4"}}}, 3, 1, {}},
        {"delete without a selection", {}, [](Grid& g) { g.fun_DeleteSelected(); }, {}, 3, 0, {}},
        {"clear the category", {0}, [](Grid& g) { g.fun_DeleteCurrentCat(); }, {{3, {}}}, 3, 1, {}},
        {"move one row to 8",
         {1},
         [](Grid& g) { g.fun_MoveFromCurCatToOtherCat(8); },
         {{3, {"A0", "A2", "A3", "A4"}}, {8, {"B0", "B1", "A1"}}},
         8,
         1,
         {}},
        {"move rows 0 and 2 to 8",
         {0, 2},
         [](Grid& g) { g.fun_MoveFromCurCatToOtherCat(8); },
         {{3, {"A1", "A3", "A4"}}, {8, {"B0", "B1", "A0", "A2"}}},
         3,
         1,
         {}},
        {"move to the category shown", {0, 2}, [](Grid& g) { g.fun_MoveFromCurCatToOtherCat(3); }, {}, 3, 0, {}},
        {"move without a selection", {}, [](Grid& g) { g.fun_MoveFromCurCatToOtherCat(8); }, {}, 3, 1, {}},
        {"move outside the library", {1}, [](Grid& g) { g.fun_MoveFromCurCatToOtherCat(31); }, {}, 3, 0, {}},
        {"paste an empty buffer", {}, [](Grid& g) { g.fun_Add_FromCopyToLib(3); }, {}, 3, 1, {}},
        {"paste two records twice",
         {},
         [fillBuffer](Grid& g) {
             // The buffer gets B0 and B1 from category 8. Each paste appends both after A4, which
             // gives two displays, and the buffer survives both pastes.
             fillBuffer({0, 1}, 8);
             g.fun_Add_FromCopyToLib(3);
             g.fun_Add_FromCopyToLib(3);
             // This loop reads the copy buffer, not the library. After pasting, the buffer's own
             // records carry category 3 instead of 8.
             for (const auto& r : lib<Kind>().entries())
                 EXPECT_EQ(r.Cat(), 3) << "the buffer's records take the category";
         },
         {{3, {"A0", "A1", "A2", "A3", "A4", "B0", "B1", "B0", "B1"}}},
         3,
         2,
         {"B0", "B1"}},
        {"copy without a selection",
         {},
         [fillBuffer](Grid& g) {
             // The buffer is pre-filled with C0. A copy with nothing selected must leave it as C0
             // and raise no display.
             fillBuffer({0}, 4);
             g.fun_CopyProgramsFromLib();
         },
         {},
         3,
         0,
         {"C0"}},
        {"copy rows 0 and 2", {0, 2}, [](Grid& g) { g.fun_CopyProgramsFromLib(); }, {}, 3, 0, {"A0", "A2"}},
        {"given records, none", {}, [](Grid& g) { g.fun_Add_ProgramsToCat({}, 5); }, {}, 3, 0, {}},
        {"given records",
         {},
         [](Grid& g) {
             // The record says category 9 but is filed into 5, and expectCategoryBytes then
             // requires 5 in its byte. Passing the same record twice gives two rows.
             Record r;
             r.SetData(named<Record>("Given", 9));
             g.fun_Add_ProgramsToCat({r, r}, 5);
         },
         {{5, {"Given", "Given"}}},
         3,
         1,
         {}},
        {"the empty drag list into 6", {}, [](Grid& g) { g.fun_Add_FromDragToLib(6); }, {}, 6, 1, {}},
        {"the empty drag list into their own", {}, [](Grid& g) { g.fun_Add_FromDragToLib(-1); }, {}, 3, 1, {}},
        {"delete everything", {}, [](Grid& g) { g.fun_Delete_All(); }, {{3, {}}, {4, {}}, {8, {}}}, 0, 1, {}},
    };
}

template <class Kind>
void LibraryOperations::runOperations() {
    // Each case gets a fresh fixture, list, grid and host, so no case sees another's library,
    // selection or display count.
    for (const auto& c : operationCases<Kind>()) {
        SCOPED_TRACE(std::string(std::is_same_v<Kind, ProgramLibraryKind> ? "program: " : "combo: ") + c.name);
        fixture<Kind>();
        test::FakeOwnerDrawnList list;
        // The grid draws into the fake list. The host is built around the grid and counts its
        // display requests.
        LibraryGrid<Kind> grid(list);
        test::LibraryGridHost<Kind> host(grid);
        grid.Event_Open();
        grid.fun_DisplayCat(3);
        // Rows are selected after category 3 is displayed, so the indices name the A rows.
        list.selectRows(c.selected);
        const Cats before = contents<Kind>();
        const auto held = bankAndEditBuffer<Kind>();
        // Opening and displaying category 3 also count as displays, so the counter is zeroed to
        // measure only the operation.
        host.displays = 0;

        c.run(grid);

        // The expected map starts from the library as it was and overlays the case's changes. An
        // empty list erases the category, because contents omits empty ones.
        Cats expected = before;
        for (const auto& [cat, names] : c.changed) {
            if (names.empty())
                expected.erase(cat);
            else
                expected[cat] = names;
        }
        EXPECT_EQ(contents<Kind>(), expected);
        expectCategoryBytes<Kind>();
        EXPECT_EQ(lib<Kind>().Current_Cat, c.currentCat);
        EXPECT_EQ(host.displays, c.changes);
        EXPECT_EQ(copyNames<Kind>(), c.copyBuffer);
        EXPECT_TRUE(bankAndEditBuffer<Kind>() == held) << "the bank and the edit buffer keep every byte";
        // Only when a display was raised must the list show the current category's row count and
        // have no rows left selected.
        if (c.changes > 0) {
            EXPECT_EQ(list.rows, lib<Kind>().getCatSize(lib<Kind>().Current_Cat)) << "the grid shows the result";
            EXPECT_TRUE(list.selected.empty());
        }
    }
}

// Both kinds run the same case table, so the program and combo grids must behave alike.
TEST_F(LibraryOperations, EachOperationLeavesTheLibraryTheShownCategoryAndTheBankAsExpected) {
    runOperations<ProgramLibraryKind>();
    runOperations<ComboLibraryKind>();
}

TEST_F(LibraryOperations, TheWholeBankGoesInByItsOwnCategoriesOnOKIntoCategoryZeroOnNOAndNotAtAllOnCancel) {
    struct Case {
        const char* name;
        int answer;
        bool added;
    };
    // OK files each slot by its own category, NO files all 128 slots into category 0, and Cancel
    // adds nothing.
    for (const Case& c : std::vector<Case>{{"OK", kOK, true}, {"NO", kNO, true}, {"Cancel", kCancel, false}}) {
        SCOPED_TRACE(c.name);
        fixture<ProgramLibraryKind>();
        test::FakeOwnerDrawnList list;
        ListBox_ProgLib_Class grid(list);
        test::LibraryGridHost<ProgramLibraryKind> host(grid);
        grid.fun_DisplayCat(3);
        host.displays = 0;
        const auto held = bankAndEditBuffer<ProgramLibraryKind>();
        dialogs.clear();
        dialogs.answer(c.answer);
        // The return value reports whether anything was added, and it must be false only for
        // Cancel.
        EXPECT_EQ(grid.fun_Add_BankToLib(), c.added);
        // Exactly one question is asked, whatever the answer.
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].text, "Sort bank programs into corresponding library categories?");
        EXPECT_EQ(host.displays, c.added ? 1 : 0);
        // Category 3 stays shown for every answer, even though the bank lands in other categories.
        EXPECT_EQ(lib<ProgramLibraryKind>().Current_Cat, 3);
        EXPECT_TRUE(bankAndEditBuffer<ProgramLibraryKind>() == held);
        expectCategoryBytes<ProgramLibraryKind>();
        long long total = 0;
        for (long long cat = 0; cat < kLibraryCategories; ++cat) total += lib<ProgramLibraryKind>().getCatSize(cat);
        // The fixture's 5 + 2 + 1 records, plus the 128 slots when the bank went in.
        EXPECT_EQ(total, 8 + (c.added ? 128 : 0));
        if (c.answer == kOK) {
            EXPECT_EQ(namesIn<ProgramLibraryKind>(2), (std::vector<std::string>{"S3", "S4"}));
            EXPECT_EQ(namesIn<ProgramLibraryKind>(7), (std::vector<std::string>{"S9"}));
            // The 62 even slots plus slot 10, which has category 200 and is filed into 0, make 63.
            EXPECT_EQ(namesIn<ProgramLibraryKind>(0).size(), 63u) << "the even slots and the category 200 slot";
            EXPECT_EQ(namesIn<ProgramLibraryKind>(1).size(), 62u);
        }
        if (c.answer == kNO) {
            EXPECT_EQ(namesIn<ProgramLibraryKind>(0).size(), 128u);
        }
    }
    // The combo grid asks the same question of the combo bank.
    fixture<ComboLibraryKind>();
    test::FakeOwnerDrawnList list;
    ListBox_CombLib_Class combos(list);
    dialogs.clear();
    dialogs.answer(kNO);
    // No host is built for this grid, so only the question and the filing are checked here, not
    // displays.
    EXPECT_TRUE(combos.fun_Add_BankToLib());
    EXPECT_EQ(dialogs.asked()[0].text, "Sort bank programs into corresponding library categories?");
    EXPECT_EQ(namesIn<ComboLibraryKind>(0).size(), 128u);
}

// --- New Library ---

TEST_F(LibraryOperations, NewLibraryEmptiesTheLibraryOnlyAfterNOOrACompletedSave) {
    test::TempFolder folder;
    struct Case {
        const char* name;
        std::function<void()> library;  // what the library holds
        std::vector<int> answers;
        std::optional<std::string> file;  // the save dialog's answer, when it opens
        bool emptied;
    };
    const auto saved = (folder / "saved.t4l").string();
    // The parent folder is never created here, so the save to this path is expected to fail.
    const auto unwritable = (folder / "no such folder" / "x.t4l").string();
    // Runs after the library is cleared, so the library holds just this one program in category 2.
    auto one = [] {
        Bytes b = named<T4_Program>("Only", 2);
        Module_List::P_LIB.AddItem(b, 2);
    };
    // The library is emptied only after NO or a save that completed. A cancelled save dialog or a
    // failed write leaves it untouched.
    const std::vector<Case> cases = {
        {"Cancel", {}, {kCancel}, std::nullopt, false},
        {"OK, saved", {}, {kOK}, saved, true},
        {"OK, save dialog cancelled", {}, {kOK}, std::nullopt, false},
        {"OK, the write fails", {}, {kOK}, unwritable, false},
        {"OK, one program, save cancelled", one, {kOK}, std::nullopt, false},
        {"NO", {}, {kNO}, std::nullopt, true},
        {"only category 27, NO",
         [] {
             // The library holds only a record in category 27, and NO must still empty it.
             Module_List::P_LIB.ClearAll();
             Bytes b = named<T4_Program>("Hidden", 27);
             Module_List::P_LIB.AddItem(b, 27);
         },
         {kNO},
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture<ProgramLibraryKind>();
        // A case that supplies its own library starts from an empty one, so it holds only what the
        // lambda adds.
        if (c.library) {
            Module_List::P_LIB.ClearAll();
            c.library();
        }
        const Cats before = contents<ProgramLibraryKind>();
        test::FakeOwnerDrawnList list;
        ListBox_ProgLib_Class grid(list);
        test::LibraryGridHost<ProgramLibraryKind> host(grid);
        grid.fun_DisplayCat(3);
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        // A file answer is scripted only when the first reply is OK, because the save dialog opens
        // only then.
        if (c.answers.front() == kOK) dialogs.answerFile(c.file);
        grid.fun_New_Library();
        ASSERT_FALSE(dialogs.asked().empty());
        EXPECT_EQ(dialogs.asked()[0].text, "Would you like to save changes to the library?");
        // Once emptied, no category holds a record, category 0 is current and the list shows no
        // rows.
        if (c.emptied) {
            EXPECT_TRUE(contents<ProgramLibraryKind>().empty());
            EXPECT_EQ(Module_List::P_LIB.Current_Cat, 0);
            EXPECT_EQ(list.rows, 0);
        } else {
            EXPECT_EQ(contents<ProgramLibraryKind>(), before);
        }
    }
    // Checked once after all cases: the "OK, saved" case must have written the file.
    EXPECT_TRUE(std::filesystem::exists(saved));
}

// --- writing into the bank ---

TEST_F(LibraryOperations, SelectedRecordsGoIntoTheBankFromTheSelectedSlotThroughTheSpooler) {
    // The fixture's five A records plus seven more give category 3 twelve rows.
    fixture<ProgramLibraryKind>();
    for (int i = 0; i < 7; ++i) {
        Bytes b = named<T4_Program>("More " + std::to_string(i), 3, static_cast<std::uint8_t>(i));
        Module_List::P_LIB.AddItem(b, 3);
    }
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    grid.fun_DisplayCat(3);
    std::vector<long long> twelve;
    for (long long r = 0; r < 12; ++r) twelve.push_back(r);

    // Nothing without a bank slot or a library row.
    host.curProgram = -1;
    list.selectRows(twelve);
    // With no bank slot (-1) nothing is written, even with all twelve rows selected.
    grid.fun_WriteProgramsFromLib();
    host.curProgram = 5;
    list.selectRows({});
    // With slot 5 but no rows selected nothing is written either, so no spooler window opens after
    // both calls.
    grid.fun_WriteProgramsFromLib();
    EXPECT_EQ(WriteSpool::window, nullptr);

    // A-121 with twelve rows: eight slots, the first eight records.
    host.curProgram = 120;
    // Slot index 120 is shown as A-121. Only 120 to 127 remain, so eight of the twelve records are
    // queued and the rest are dropped.
    list.selectRows(twelve);
    // A copy of the bank taken before the write, used to check that slot 119 is left alone.
    const auto held = DM::T4_PROG[0];
    grid.fun_WriteProgramsFromLib();
    auto spooler = WriteSpool::window;
    ASSERT_NE(spooler, nullptr);
    EXPECT_EQ(spooler->job.lineA, "Write/Replace Programs: ");
    EXPECT_EQ(spooler->job.lineB, "A-121  . . . A-128 in the Bank?");
    ASSERT_EQ(spooler->job.items.size(), 8u);
    EXPECT_TRUE(test::sentMessages(midi).empty()) << "nothing before OK";
    // The spooler sends only after OK. The fake clock is then advanced far enough for all eight
    // messages to go out.
    spooler->PushOK_Action();
    clock.advance(6000);
    const auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(sent[k].bytes.size(), 446u);
        // Byte 5 of each message carries the target slot, 120 + k.
        EXPECT_EQ(sent[k].bytes[5], 120 + k);
        // Each written slot now holds library row k of category 3, in row order.
        EXPECT_EQ(*DM::T4_PROG[0][120 + k].Data, Module_List::P_LIB.getItem(static_cast<long long>(k), 3));
    }
    EXPECT_EQ(*DM::T4_PROG[0][119].Data, *held[119].Data);
    EXPECT_EQ(Module_List::P_LIB.getCatSize(3), 12) << "the library keeps its records";

    // A-128 with three rows: the one-slot question names what is there now.
    midi.clearLog();
    // Slot 127 is the last one, so only row 2, the first selected, is queued.
    host.curProgram = 127;
    list.selectRows({2, 3, 4});
    // The question names the slot's current name trimmed, "Last One", not the record about to
    // replace it.
    DM::T4_PROG[0][127].SetName("  Last One  ");
    grid.fun_WriteProgramsFromLib();
    ASSERT_NE(WriteSpool::window, nullptr);
    EXPECT_EQ(WriteSpool::window->job.lineA, "Write/Replace Program: ");
    EXPECT_EQ(WriteSpool::window->job.lineB, "A-128 Last One in the Bank?");
    ASSERT_EQ(WriteSpool::window->job.items.size(), 1u);
    EXPECT_EQ(WriteSpool::window->job.items[0].record, Module_List::P_LIB.getItem(2, 3));

    // Cancel: nothing on the wire, the bank as it was.
    const auto before = DM::T4_PROG[0];
    // Cancel drops the queued write. The clock advance confirms nothing goes out later and the
    // bank is unchanged.
    WriteSpool::window->PushCAN_Action();
    clock.advance(3000);
    EXPECT_TRUE(test::sentMessages(midi).empty());
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[0][s].Data, *before[s].Data);
}

TEST_F(LibraryOperations, TheComboWriteAsksInCombosWordsWithPlainSlotNumbers) {
    fixture<ComboLibraryKind>();
    test::FakeOwnerDrawnList list;
    ListBox_CombLib_Class grid(list);
    test::LibraryGridHost<ComboLibraryKind> host(grid);
    grid.fun_DisplayCat(3);
    // Slot index 4 appears as the plain number 5. S4 is the name the fixture gave that slot.
    host.curProgram = 4;
    list.selectRows({1});
    grid.fun_WriteProgramsFromLib();
    ASSERT_NE(WriteSpool::window, nullptr);
    EXPECT_EQ(WriteSpool::window->job.lineA, "Write/Replace Combo: ");
    EXPECT_EQ(WriteSpool::window->job.lineB, "5 S4 in the Bank?");
    WriteSpool::window->PushOK_Action();
    clock.advance(3000);
    const auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 1177u);
    // After OK the bank slot holds library row 1 of category 3.
    EXPECT_EQ(*DM::T4_COMB[0][4].Data, Module_List::C_LIB.getItem(1, 3));

    list.selectRows({0, 1, 2});
    host.curProgram = 120;
    // Three rows from index 120 become slots 121 to 123, and the wording switches to the plural.
    grid.fun_WriteProgramsFromLib();
    EXPECT_EQ(WriteSpool::window->job.lineA, "Write/Replace Combos: ");
    EXPECT_EQ(WriteSpool::window->job.lineB, "121  . . . 123 in the Bank?");
    // Cancelled so that no write is left pending when the test ends.
    WriteSpool::window->PushCAN_Action();
}

// --- the edit buffer into the library ---

TEST_F(LibraryOperations, TheCurrentProgramArrivesInItsCategoryAndTheGridShowsItLast) {
    fixture<ProgramLibraryKind>();
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    grid.fun_DisplayCat(3);
    // The program on the instrument is named On Stage with category 5, so filing it must show
    // category 5.
    Bytes sound = named<T4_Program>("On Stage", 5);
    instrument->programEdit = test::InstrumentCore::asKept(sound);
    const Bytes editBefore = *DM::T4_PRGE[0].Data;

    // The request only asks; the reply arrives through the intake once the clock moves.
    Transmit_Support::req_DUMP_P_toLIB();
    EXPECT_EQ(Module_List::P_LIB.getCatSize(5), 0) << "nothing before the reply";
    clock.advance(200);
    ASSERT_EQ(namesIn<ProgramLibraryKind>(5), std::vector<std::string>{"On Stage"});
    // Category 5 becomes current with its single row shown after exactly one display.
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 5);
    EXPECT_EQ(list.rows, 1);
    EXPECT_EQ(host.displays, 1);
    const Bytes arrived = *DM::T4_PRGE[0].Data;
    // The arriving reply replaced the edit buffer, and the library received that same content.
    EXPECT_NE(arrived, editBefore);
    EXPECT_EQ(Module_List::P_LIB.getItem(0, 5), arrived) << "the edit buffer itself is unchanged by the filing";

    // A silent instrument: after the time-out the editor's own copy goes in, once.
    instrument->silent = true;
    // With the instrument silent, the 5000 ms advance passes the time-out. Exactly one more copy
    // is filed.
    Transmit_Support::req_DUMP_P_toLIB();
    clock.advance(5000);
    EXPECT_EQ(namesIn<ProgramLibraryKind>(5), (std::vector<std::string>{"On Stage", "On Stage"}));

    // The combo twin, and with no grid at all the library still takes it.
    Module_List::C_LIB.ClearAll();
    instrument->silent = false;
    instrument->comboEdit = named<T4_Combo>("Combo In", 6);
    Transmit_Support::req_DUMP_C_toLIB();
    clock.advance(200);
    EXPECT_EQ(namesIn<ComboLibraryKind>(6), std::vector<std::string>{"Combo In"});
    // With no combo grid built, the combo library still files the record and makes category 6
    // current.
    EXPECT_EQ(Module_List::C_LIB.Current_Cat, 6);
}

// --- scale ---

TEST_F(LibraryOperations, TenThousandOfTwentyThousandRecordsDeleteMoveAndCopyAtOnce) {
    auto& library = Module_List::P_LIB;
    const Bytes block = named<T4_Program>("Many", 1);
    std::vector<long long> every2nd;
    // 20,000 identical records go into category 1, and the even row indices, 10,000 of them, are
    // collected for selection.
    for (long long i = 0; i < 20000; ++i) {
        Bytes b = block;
        library.AddItem(b, 1);
        if (i % 2 == 0) every2nd.push_back(i);
    }
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    grid.fun_DisplayCat(1);
    using Clock = std::chrono::steady_clock;
    // Wall-clock milliseconds since t; the timings are printed below but never asserted.
    auto ms = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };

    list.selectRows(every2nd);
    auto t = Clock::now();
    grid.fun_CopyProgramsFromLib();
    const double copy = ms(t);
    // Copying the 10,000 selected rows puts 10,000 records in the buffer.
    EXPECT_EQ(library.COPY_COUNT, 10000);

    t = Clock::now();
    // The move takes the selected rows out of category 1 and leaves 10,000 in each of categories 1
    // and 2.
    grid.fun_MoveFromCurCatToOtherCat(2);
    const double move = ms(t);
    EXPECT_EQ(library.getCatSize(1), 10000);
    EXPECT_EQ(library.getCatSize(2), 10000);

    // The same 10,000 indices are selected again, but category 1 now has only rows 0 to 9,999.
    // That means 5,000 of the indices exist, and deleting them leaves 5,000.
    list.selectRows(every2nd);
    t = Clock::now();
    grid.fun_DeleteSelected();
    const double remove = ms(t);
    EXPECT_EQ(library.getCatSize(1), 5000);
    std::printf("[ timing ] 10,000 of 20,000 records: copy %.1f ms, move %.1f ms, delete %.1f ms\n", copy, move,
                remove);
}

}  // namespace
}  // namespace vx
