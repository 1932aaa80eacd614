// The bank grids' and library grids' pop-up menus on fake lists with a
// scripted menu: captions by position, absent entries, what each command does
// to the copy buffer, the library and, through the spooler, the instrument;
// the re-select after an initialise run; Select All as one selection.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "librarian/bank_grid.h"
#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "librarian/timer_sel_cur.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/library_grid_host.h"
#include "support/recording_renames.h"
#include "support/wire_messages.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Builds a record of Record::kBlockSize counting bytes from seed, with the given name and category
// 1, so records made from different seeds differ in their data.
template <class Record>
Record named(const std::string& name, std::uint8_t seed) {
    Record r;
    r.SetData(test::counting(Record::kBlockSize, seed));
    r.SetName(name);
    r.SetCat(1);
    return r;
}

// Pads a name with blanks to 16 characters, the width the captions show; the name must be no
// longer than 16 characters.
std::string padded(const std::string& name) { return name + std::string(16 - name.size(), ' '); }

// Gives every test bank-0 programs S0..S127 and combos K0..K127, each seeded with its slot number,
// bank 0 as the current bank, and an empty wire.
class GridPopUps : public test::EditorTest {
protected:
    void SetUp() override {
        test::EditorTest::SetUp();
        MIDI_Module::installIntake();
        // Records each rename window that opens; it is reset in TearDown before the base teardown
        // runs.
        renames.emplace();
        for (long long s = 0; s < 128; ++s) {
            DM::T4_PROG[0][static_cast<std::size_t>(s)] = named<T4_Program>("S" + std::to_string(s),
                                                                            static_cast<std::uint8_t>(s));
            DM::T4_COMB[0][static_cast<std::size_t>(s)] = named<T4_Combo>("K" + std::to_string(s),
                                                                          static_cast<std::uint8_t>(s));
        }
        PM::Cur_SBn = 0;
        clearWire();
    }
    void TearDown() override {
        renames.reset();
        test::EditorTest::TearDown();
    }
    void clearWire() {
        midi.clearLog();
        midi.clearSent();
    }

    // Opens the menu on the grid's selection and answers it; the captions shown.
    template <class Grid>
    std::vector<std::string> popUp(Grid& grid, std::int64_t answer = -1) {
        // Clearing the dialogs first makes asked().back() this menu; an answer of -1 dismisses it,
        // and an empty result means no menu was shown.
        dialogs.clear();
        dialogs.answerMenu(answer);
        grid.PopUp(0, 0);
        if (dialogs.asked().empty()) return {};
        EXPECT_EQ(dialogs.asked().back().kind, "items");
        return dialogs.asked().back().options;
    }
    template <class Record>
    void buffer(const std::vector<std::string>& names) {
        std::vector<Record> records;
        for (const auto& n : names) records.push_back(named<Record>(n, 3));
        if constexpr (std::is_same_v<Record, T4_Program>)
            Module_List::P_LIB.copy_Add_Programs(records, true);
        else
            Module_List::C_LIB.copy_Add_Programs(records, true);
    }

    std::optional<test::RecordingRenames> renames;
};

// --- the bank grids ---

struct BankMenuCase {
    const char* name;
    bool combo;
    std::vector<long long> rows;
    std::vector<std::string> buffered;
    // One caption per menu position; an empty string marks a position whose item is absent.
    std::vector<std::string> captions;
};

// A single program row shows as "A-6" with its padded name; several rows use "A: 004" and join two
// with "and", or more as first "... to" last. Paste appears for one row with a non-empty buffer:
// one name, "X and Y", or first "..." last. Rename appears for single rows only.
TEST_F(GridPopUps, TheBankMenuNamesItsSubjectAndLeavesCommandsNotOfferedAbsent) {
    const std::string s5 = padded("S5"), k11 = padded("K11");
    const std::vector<BankMenuCase> cases = {
        {"one row, empty buffer",
         false,
         {5},
         {},
         {"Copy: A-6  " + s5, "", "Rename: A-6  " + s5, "Initialize: A-6  " + s5}},
        {"one row, one buffered",
         false,
         {5},
         {"One"},
         {"Copy: A-6  " + s5, "Paste: One", "Rename: A-6  " + s5, "Initialize: A-6  " + s5}},
        {"one row, two buffered",
         false,
         {5},
         {"One", "Two"},
         {"Copy: A-6  " + s5, "Paste: One and Two", "Rename: A-6  " + s5, "Initialize: A-6  " + s5}},
        {"one row, five buffered",
         false,
         {5},
         {"P0", "P1", "P2", "P3", "P4"},
         {"Copy: A-6  " + s5, "Paste: P0 ... P4", "Rename: A-6  " + s5, "Initialize: A-6  " + s5}},
        {"adjacent rows",
         false,
         {3, 4},
         {"One"},
         {"Copy: A: 004  S3 and A: 005  S4", "", "", "Initialize: A: 004  S3 and A: 005  S4"}},
        {"rows 3, 7, 9",
         false,
         {3, 7, 9},
         {},
         {"Copy: A: 004  S3... to A: 010  S9", "", "", "Initialize: A: 004  S3... to A: 010  S9"}},
        {"a combo row", true, {11}, {}, {"Copy: 12  " + k11, "", "Rename: 12  " + k11, "Initialize: 12  " + k11}},
        {"combo rows",
         true,
         {11, 12},
         {},
         {"Copy: 012  K11 and 013  K12", "", "", "Initialize: 012  K11 and 013  K12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty copy buffer, so its paste caption depends only on
        // c.buffered.
        Module_List::reset();
        test::FakeOwnerDrawnList list;
        std::vector<std::string> shown;
        if (c.combo) {
            buffer<T4_Combo>(c.buffered);
            ListBox_Comb_Class grid(list);
            grid.Event_Open();
            list.selectRows(c.rows);
            shown = popUp(grid);
        } else {
            buffer<T4_Program>(c.buffered);
            ListBox_Prog_Class grid(list);
            grid.Event_Open();
            list.selectRows(c.rows);
            shown = popUp(grid);
        }
        EXPECT_EQ(shown, c.captions);
        // A position is empty exactly when its menu item is of kind Absent.
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(dialogs.asked().back().items[i].kind == MenuItem::Kind::Absent, shown[i].empty()) << i;
    }
}

TEST_F(GridPopUps, TheBankMenuMakesTheRowCurrentCleansControlBytesAndIgnoresAbsentPositions) {
    test::FakeOwnerDrawnList list;
    ListBox_Prog_Class grid(list);
    grid.events.isAUTO = [] { return true; };  // a choice sends the editor's copy
    grid.Event_Open();
    // With no selection, PopUp returns false without asking anything.
    EXPECT_FALSE(grid.PopUp(0, 0));
    EXPECT_TRUE(dialogs.asked().empty()) << "no selection, no menu";

    // The \x07 in the name must show as a blank in the caption and in the stored name.
    DM::T4_PROG[0][6].SetName("Bell\x07Tone");
    list.selectRows({6});
    PM::Cur_SPr = 2;
    clearWire();
    // With an empty buffer, position 1 is absent: picking it opens no spool window and copies
    // nothing, yet the row still becomes the current program.
    EXPECT_EQ(popUp(grid, 1)[0], "Copy: A-7  " + padded("Bell Tone")) << "position 1 is absent: nothing runs";
    EXPECT_EQ(PM::Cur_SPr, 6) << "the row became the current entry first";
    EXPECT_EQ(DM::T4_PROG[0][6].Name(), padded("Bell Tone")) << "the stored name holds the blank from now on";
    EXPECT_EQ(WriteSpool::window, nullptr);
    EXPECT_EQ(Module_List::P_LIB.COPY_COUNT, 0);

    // Position 2 is Rename, which opens one rename window for slot 6.
    popUp(grid, 2);
    ASSERT_EQ(renames->opened.size(), 1u);
    EXPECT_EQ(renames->opened[0].slot, 6);
    // getFunctionString gives the long form, with a zero-padded number and a trailing "?", for a
    // real position, and an empty string past the last one.
    EXPECT_EQ(grid.getFunctionString(0), "Copy: A: 007  " + padded("Bell Tone") + "?");
    EXPECT_EQ(grid.getFunctionString(4), "");
}

// Copy buffers S3, S7 and S9 only, and renaming slot 3 afterwards leaves the buffer as it was, so
// the buffer holds its own records.
TEST_F(GridPopUps, CopyTakesExactlyTheSelectedEntriesAndPasteQueuesTheBufferFromTheCurrentRow) {
    test::FakeOwnerDrawnList list;
    ListBox_Prog_Class grid(list);
    grid.events.isAUTO = [] { return true; };  // a choice does not fetch the slot from the instrument
    grid.Event_Open();
    list.selectRows({3, 7, 9});
    popUp(grid, 0);
    const auto copied = Module_List::P_LIB.entries();
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[0].NameTrim(), "S3");
    EXPECT_EQ(copied[1].NameTrim(), "S7");
    EXPECT_EQ(copied[2].NameTrim(), "S9");
    DM::T4_PROG[0][3].SetName("Changed");
    EXPECT_EQ(Module_List::P_LIB.entries()[0].NameTrim(), "S3");

    // A five-record buffer pasted at row 125 queues only three items (slots 126 to 128 as shown);
    // pasted at row 127 it queues one item with a singular title.
    buffer<T4_Program>({"P0", "P1", "P2", "P3", "P4"});
    const auto held = DM::T4_PROG[0];
    struct Case {
        long long row;
        std::size_t slots;
        const char* title;
        const char* question;
    };
    for (const Case& c : std::vector<Case>{{125, 3, "Write/Replace Programs: ", "A-126  . . . A-128 in the Bank?"},
                                           {127, 1, "Write/Replace Program: ", "A-128 S127 in the Bank?"}}) {
        SCOPED_TRACE(c.row);
        list.selectRows({c.row});
        clock.advance(500);
        clearWire();
        popUp(grid, 1);
        ASSERT_NE(WriteSpool::window, nullptr);
        EXPECT_EQ(WriteSpool::window->job.lineA, c.title);
        EXPECT_EQ(WriteSpool::window->job.lineB, c.question);
        ASSERT_EQ(WriteSpool::window->job.items.size(), c.slots);
        for (std::size_t k = 0; k < c.slots; ++k)
            EXPECT_EQ(WriteSpool::window->job.items[k].record, Module_List::P_LIB.entries()[k].GetData());
        // Cancelling sends nothing within two seconds.
        WriteSpool::window->PushCAN_Action();
        clock.advance(2000);
        EXPECT_TRUE(wire().empty());
    }
    // Both pastes were cancelled, so every bank-0 slot still holds its data from before.
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[0][s].Data, *held[s].Data);
}

// Initialising slots 3, 7 and 9 of bank 1 on MIDI channel index 0 set to 3 sends three dumps and
// leaves slot 8 alone; cancelling still re-selects after a delay.
TEST_F(GridPopUps, InitializeWritesTheInitialProgramIntoTheSelectedSlotsThenSelectsTheCurrentProgramAgain) {
    Key_Piano_Module::MIDI_CH[0] = 3;
    PM::Cur_SBn = 1;
    for (long long s = 0; s < 128; ++s)
        DM::T4_PROG[1][static_cast<std::size_t>(s)] = named<T4_Program>("B" + std::to_string(s), 9);
    test::FakeOwnerDrawnList list;
    ListBox_Prog_Class grid(list);
    grid.Event_Open();
    list.selectRows({3, 7, 9});
    clock.advance(1000);
    const auto held = DM::T4_PROG[1];
    clearWire();
    // Position 3 is Initialize; the question names the first and last slots, B-4 and B-10.
    popUp(grid, 3);
    ASSERT_NE(WriteSpool::window, nullptr);
    EXPECT_EQ(WriteSpool::window->job.lineA, "Write/Replace Programs: ");
    EXPECT_EQ(WriteSpool::window->job.lineB, "B-4  . . . B-10 in the Bank?");
    WriteSpool::window->PushOK_Action();
    clock.advance(2000);
    // Three dumps, then the re-select (short messages join the last one here).
    const Bytes reselect{0xB3, 0x00, 0x00, 0xB3, 0x20, 0x01, 0xC3, 0x03};
    const auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 3u);
    T4_Program initial;
    initial.INITIALIZE();
    const std::vector<long long> slots = {3, 7, 9};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(slots[k]);
        // Each dump is 446 bytes, and the third is 8 bytes longer because the re-select joins it;
        // byte 4 is 1 and byte 5 is the slot.
        EXPECT_EQ(sent[k].bytes.size(), 446u + (k == 2 ? reselect.size() : 0));
        EXPECT_EQ(sent[k].bytes[4], 1);
        EXPECT_EQ(sent[k].bytes[5], slots[k]);
        // After the run, each initialised slot holds the same data as a freshly initialised
        // program.
        EXPECT_EQ(*DM::T4_PROG[1][static_cast<std::size_t>(slots[k])].Data, *initial.Data);
    }
    EXPECT_EQ(Bytes(sent[2].bytes.end() - 8, sent[2].bytes.end()), reselect);
    EXPECT_EQ(*DM::T4_PROG[1][8].Data, *held[8].Data) << "slots between are left alone";

    // Cancel: the same re-select and nothing else.
    clearWire();
    // After Cancel, nothing is sent at 400 ms; by 600 ms the re-select alone has been sent.
    popUp(grid, 3);
    WriteSpool::window->PushCAN_Action();
    clock.advance(400);
    EXPECT_TRUE(wire().empty()) << "half a second after the close";
    clock.advance(200);
    EXPECT_EQ(wire(), reselect);

    // The combo twin selects the current combo again.
    clearWire();
    test::FakeOwnerDrawnList comboList;
    // With isAUTO true, the combo grid's Initialize question names row 20 as "21 K20", and Cancel
    // leads to the two bytes checked at the end.
    ListBox_Comb_Class combos(comboList);
    combos.events.isAUTO = [] { return true; };
    combos.Event_Open();
    comboList.selectRows({20});
    clock.advance(1000);
    clearWire();
    popUp(combos, 3);
    EXPECT_EQ(WriteSpool::window->job.lineB, "21 K20 in the Bank?");
    WriteSpool::window->PushCAN_Action();
    clock.advance(600);
    EXPECT_EQ(wire(), (Bytes{0xC3, 20}));
}

// --- the library grids ---

class LibraryPopUps : public GridPopUps {
protected:
    // Adds twelve records "Rec 0".."Rec 11" to program-library category 2, then builds the grid on
    // the fake list with a host and shows category 2.
    void SetUp() override {
        GridPopUps::SetUp();
        for (int i = 0; i < 12; ++i) {
            Bytes b = named<T4_Program>("Rec " + std::to_string(i), static_cast<std::uint8_t>(i)).GetData();
            Module_List::P_LIB.AddItem(b, 2);
        }
        grid.emplace(list);
        host.emplace(*grid);
        grid->Event_Open();
        grid->fun_DisplayCat(2);
    }
    void TearDown() override {
        // Releases the host and the grid in the reverse order of their construction, before the
        // base teardown.
        host.reset();
        grid.reset();
        GridPopUps::TearDown();
    }
    // Trimmed names of category 2 in list order, used to see which rows a command removed or
    // added.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (long long i = 0; i < Module_List::P_LIB.getCatSize(2); ++i)
            out.push_back(trimText(Module_List::P_LIB.get_Name(2, i)));
        return out;
    }

    test::FakeOwnerDrawnList list;
    std::optional<ListBox_ProgLib_Class> grid;
    std::optional<test::LibraryGridHost<ProgramLibraryKind>> host;
};

// Captions use the one-based row and padded name, first "..." last for several rows; the seven
// positions are Copy, Paste, Cut, Delete, Rename, a separator and Select All.
TEST_F(LibraryPopUps, CaptionsNameTheFirstAndLastSelectedRowsAndPasteOnlyWithABuffer) {
    struct Case {
        const char* name;
        std::vector<long long> rows;
        std::vector<std::string> buffered;
        std::string selection;
        std::string paste;
    };
    const std::vector<Case> cases = {
        {"row 0", {0}, {}, "1  " + padded("Rec 0"), ""},
        {"rows 2, 5, 9",
         {2, 5, 9},
         {"One", "Two"},
         "3  " + padded("Rec 2") + " ... 10  " + padded("Rec 9"),
         "Paste: One and Two"},
        {"a buffer of five", {4}, {"P0", "P1", "P2", "P3", "P4"}, "5  " + padded("Rec 4"), "Paste: P0 ... P4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroing COPY_COUNT empties the buffer, so a case without buffered names shows Paste as
        // absent.
        Module_List::P_LIB.COPY_COUNT = 0;
        if (!c.buffered.empty()) buffer<T4_Program>(c.buffered);
        list.selectRows(c.rows);
        const auto shown = popUp(*grid);
        EXPECT_EQ(shown,
                  (std::vector<std::string>{"Copy: " + c.selection, c.paste, "Cut: " + c.selection,
                                            "Delete: " + c.selection, "Rename: " + c.selection, "", "Select All"}));
        const auto& items = dialogs.asked().back().items;
        EXPECT_EQ(items[1].kind, c.paste.empty() ? MenuItem::Kind::Absent : MenuItem::Kind::Entry);
        EXPECT_EQ(items[5].kind, MenuItem::Kind::Separator);
        EXPECT_EQ(list.selected, c.rows) << "the menu keeps the selection";
    }
}

// Copy buffers rows 1 and 3, Cut buffers and removes them, Delete removes them without buffering,
// and dismissing or picking the separator or the absent Paste changes nothing.
TEST_F(LibraryPopUps, EachEntryRunsItsCommandOnTheSelectionAndTheRestChangeNothing) {
    const std::vector<std::string> all = names();
    struct Case {
        const char* name;
        std::vector<long long> rows;
        std::int64_t choice;
        std::vector<std::string> left;
        std::vector<std::string> buffer;
    };
    const std::vector<std::string> withoutRows1And3 = {"Rec 0", "Rec 2", "Rec 4", "Rec 5",  "Rec 6",
                                                       "Rec 7", "Rec 8", "Rec 9", "Rec 10", "Rec 11"};
    auto pasted = all;
    pasted.push_back("Rec 1");
    pasted.push_back("Rec 3");
    const std::vector<Case> cases = {
        {"copy", {1, 3}, 0, all, {"Rec 1", "Rec 3"}}, {"cut", {1, 3}, 2, withoutRows1And3, {"Rec 1", "Rec 3"}},
        {"delete", {1, 3}, 3, withoutRows1And3, {}},  {"dismissed", {1, 3}, -1, all, {}},
        {"the separator", {1, 3}, 5, all, {}},        {"an absent paste", {1, 3}, 1, all, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The category is rebuilt for every case because Cut and Delete remove rows.
        Module_List::P_LIB.ClearCat(2);
        for (const auto& n : all) {
            Bytes b = named<T4_Program>(n, 1).GetData();
            Module_List::P_LIB.AddItem(b, 2);
        }
        grid->fun_DisplayCat(2);
        Module_List::P_LIB.COPY_COUNT = 0;
        list.selectRows(c.rows);
        popUp(*grid, c.choice);
        EXPECT_EQ(names(), c.left);
        std::vector<std::string> buffered;
        for (const auto& r : Module_List::P_LIB.entries()) buffered.push_back(r.NameTrim());
        EXPECT_EQ(buffered, c.buffer);
        // Only the menu is asked: Delete removes rows without a confirmation question.
        EXPECT_EQ(dialogs.asked().size(), 1u) << "no question besides the menu";
    }

    // Paste appends the buffer to the category shown, wherever it came from.
    buffer<T4_Program>({"Elsewhere"});
    list.selectRows({0});
    popUp(*grid, 1);
    EXPECT_EQ(names().back(), "Elsewhere");

    // Rename with several rows renames the list index only.
    list.selectRows({4, 6});
    popUp(*grid, 4);
    ASSERT_EQ(renames->opened.size(), 1u);
    EXPECT_EQ(renames->opened[0].kind, "LL");
    EXPECT_EQ(renwin::SLOT, 4);
}

// Neither an empty selection nor a disabled grid brings up the menu.
TEST_F(LibraryPopUps, NoMenuOpensOnADisabledGridOrWithoutASelection) {
    list.selectRows({});
    grid->PopUp(0, 0);
    list.selectRows({2});
    grid->Enabled = false;
    grid->PopUp(0, 0);
    EXPECT_TRUE(dialogs.asked().empty());
}

// Select All over 1000 rows takes one selection operation and sends one 444-byte dump for the new
// list index; when row 0 is already the list index, nothing is sent.
TEST_F(LibraryPopUps, SelectAllIsOneSelectionThatAuditionsTheListIndexAtMostOnce) {
    for (int i = 0; i < 1000; ++i) {
        Bytes b = test::counting(400, 5);
        Module_List::P_LIB.AddItem(b, 7);
    }
    grid->fun_DisplayCat(7);
    list.selectRows({3});
    // With auditioning on, a change of list index sends the record to the instrument, which the
    // sent-message count below measures.
    host->autoAudition = true;
    clock.advance(500);
    clearWire();
    const int operations = list.selectionOperations;
    popUp(*grid, 6);
    clock.advance(500);
    EXPECT_EQ(list.selected.size(), 1000u);
    EXPECT_EQ(list.selectionOperations, operations + 1);
    ASSERT_EQ(test::sentMessages(midi).size(), 1u) << "one edit-buffer dump for the new list index";
    EXPECT_EQ(test::sentMessages(midi)[0].bytes.size(), 444u);

    // Row 0 already the list index: nothing new to audition.
    list.selectRows({0, 5});
    clock.advance(500);
    clearWire();
    popUp(*grid, 6);
    clock.advance(500);
    EXPECT_EQ(list.selected.size(), 1000u);
    EXPECT_TRUE(test::sentMessages(midi).empty());
}

}  // namespace
}  // namespace vx
