// The contents-list menu of the four bank-collection windows: what a press
// opens, the entries it offers, and what copy and audition leave in the copy
// buffer, the edit buffer and on the wire; the selection read back as numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "files/bank_collection.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "support/editor_fixture.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"
#include "sysex/zzzzz.h"
#include "transfer/bank_objects.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Distinct whole records; the names are short, so the stored field ends in blanks.
T4_Program program(int bank, int n) {
    // The seed bank * 41 + n is cut to 8 bits, e.g. bank 3 gives 223 for row 100 and 224 for row
    // 101. Together with names such as "P3-100", these records stay apart from bank A's rows.
    auto r = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(bank * 41 + n)));
    r.SetName("P" + std::to_string(bank) + "-" + std::to_string(n));
    return r;
}
T4_Combo combo(int n) {
    auto r = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(n * 3 + 1)));
    r.SetName("C-" + std::to_string(n));
    return r;
}
// Loader lists show names filled with blanks to 16 characters, e.g. "P0-4" plus 12 blanks; a
// saver's menu entry uses the bare name.
std::string padded(const std::string& name) { return name + std::string(16 - name.size(), ' '); }

// One of the four bank-collection windows: which records it lists, and whether it is a loader or a
// saver.
struct Window {
    const char* name;
    CollectionKind kind;
    bool loader;
};
const Window kWindows[] = {
    {"program loader", CollectionKind::Program, true},
    {"program saver", CollectionKind::Program, false},
    {"combo loader", CollectionKind::Combo, true},
    {"combo saver", CollectionKind::Combo, false},
};

class ContentsMenu : public test::IntakeFixture {
protected:
    // The loaders read whole banks of these records (slot `emptySlot` of bank
    // A left without a block); the editor's banks hold the same records.
    static void fillSources(int emptySlot = -1) {
        // Builds a 204,800-byte stream of four program banks and a 131,072-byte stream of combos.
        // It also writes the same records into the editor's banks, so recordOf gives the expected
        // record for loaders and savers alike.
        Bytes programs, combos;
        for (int b = 0; b < 4; ++b)
            for (int n = 0; n < 128; ++n) {
                const Bytes block = program(b, n).GetData();
                programs.insert(programs.end(), block.begin(), block.end());
                *DM::bankProgram(b, n) = program(b, n);
            }
        for (int n = 0; n < 128; ++n) {
            const Bytes block = combo(n).GetData();
            combos.insert(combos.end(), block.begin(), block.end());
            *DM::bankCombo(n) = combo(n);
        }
        loaderInstance(CollectionKind::Program)->Load_BanksToBanks(programs, "banks", -1);
        loaderInstance(CollectionKind::Combo)->Load_BanksToBanks(combos, "combos", -1);
        // emptySlot swaps the loader's bank A program and combo at that row for default records
        // without a block; the editor's banks keep the whole records.
        if (emptySlot >= 0) {
            LoaderBanks::programs[0]->PRG[static_cast<std::size_t>(emptySlot)] = T4_Program{};
            LoaderBanks::combo->PRG[static_cast<std::size_t>(emptySlot)] = T4_Combo{};
        }
    }
    // The window with bank A (the combo bank) listed.
    static std::shared_ptr<BankCollectionFrame> open(const Window& w) {
        std::shared_ptr<BankCollectionFrame> f;
        // A loader lists bank A by pressing its first source toggle; a saver must be shown before
        // its toggle is pressed.
        if (w.loader) {
            auto l = loaderInstance(w.kind);
            l->button_Source(0);
            f = l;
        } else {
            auto s = saverInstance(w.kind);
            s->ShowMe();
            s->button_Source(0);
            f = s;
        }
        return f;
    }
    // The records a window's row r stands for.
    static Bytes recordOf(const Window& w, long long r) {
        return w.kind == CollectionKind::Program ? program(0, static_cast<int>(r)).GetData()
                                                 : combo(static_cast<int>(r)).GetData();
    }
    // What the window's source holds for row r now.
    static Bytes storedRecord(const Window& w, long long r) {
        const auto k = static_cast<std::size_t>(r);
        // Loaders read their own LoaderBanks copy, while savers read the editor's bank A.
        if (w.kind == CollectionKind::Program)
            return w.loader ? LoaderBanks::programs[0]->PRG[k].GetData() : DM::bankProgram(0, r)->GetData();
        return w.loader ? LoaderBanks::combo->PRG[k].GetData() : DM::bankCombo(r)->GetData();
    }
    static std::vector<Bytes> copies(CollectionKind kind) {
        std::vector<Bytes> out;
        if (kind == CollectionKind::Program)
            for (const auto& r : Module_List::P_LIB.entries()) out.push_back(r.GetData());
        else
            for (const auto& r : Module_List::C_LIB.entries()) out.push_back(r.GetData());
        return out;
    }
    static long long copyCount(CollectionKind kind) {
        return kind == CollectionKind::Program ? Module_List::P_LIB.COPY_COUNT : Module_List::C_LIB.COPY_COUNT;
    }
    static Bytes editBuffer(CollectionKind kind) {
        return kind == CollectionKind::Program ? DM::T4_PRGE[0].GetData() : DM::T4_CMBE.GetData();
    }
    static Bytes editDump(CollectionKind kind, const Bytes& block) {
        if (kind == CollectionKind::Program)
            return ZZZZZ::Format_Doviz_Program_Edit(test::withBlock<T4_Program>(block));
        return ZZZZZ::Format_Doviz_Combo_Edit(test::withBlock<T4_Combo>(block));
    }
    // A known copy buffer, edit buffer and an empty wire and dialog record.
    void startFresh(CollectionKind kind) {
        // Preloads one copy and a known edit record from outside bank A, so any change the menu
        // makes is visible.
        if (kind == CollectionKind::Program) {
            Module_List::P_LIB.copy_Add_OneProgram(program(3, 100), true);
            DM::T4_PRGE[0] = program(3, 101);
        } else {
            Module_List::C_LIB.copy_Add_OneProgram(combo(100), true);
            DM::T4_CMBE = combo(101);
        }
        // Clears the sent MIDI and the dialog record so the checks see only what the press causes.
        midi.clearSent();
        dialogs.clear();
    }
    std::vector<std::vector<std::string>> menusAsked() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& a : dialogs.asked())
            if (a.kind == "menu") out.push_back(a.options);
        return out;
    }
};

// The loader's list emptied, or the saver's toggle turned up again.
void hideContents(BankCollectionFrame& f) {
    // dynamic_cast applies the loader step or the saver step, whichever the frame is.
    if (auto* l = dynamic_cast<BankLoader*>(&f)) l->reset_ALL();
    if (auto* s = dynamic_cast<SysexSaver*>(&f)) s->button_Source(0);
}

std::vector<std::string> entries(std::vector<std::string> shown) {
    // Expected menus are nine entries long, and the entries not given are empty strings.
    shown.resize(9);
    return shown;
}

TEST_F(ContentsMenu, EachWindowOffersCopyAndAuditForTheSelectionAndActsOnTheChosenEntry) {
    // contextual is passed to LDbank_MouseDown, result is its expected return value, and opens
    // says whether a menu must be asked.
    struct Case {
        const char* name;
        std::vector<long long> selected;
        bool contextual = true;
        std::function<void(BankCollectionFrame&)> prepare;
        bool result = true;
        bool opens = true;
    };
    const Case cases[] = {
        {"one row", {4}, true, nullptr, true, true},
        {"the first row alone", {0}, true, nullptr, true, true},
        {"the last row alone", {127}, true, nullptr, true, true},
        {"rows 3, 7 and 8", {3, 7, 8}, true, nullptr, true, true},
        {"no row", {}, true, nullptr, false, false},
        {"no bank shown", {4}, true, hideContents, false, false},
        {"the shown bank's toggle hidden",
         {4},
         true,
         [](BankCollectionFrame& f) { f.PushL[0].visible = false; },
         false,
         false},
        {"a disabled list, contextual",
         {4},
         true,
         [](BankCollectionFrame& f) { f.LDbank.enabled = false; },
         true,
         false},
        {"a disabled list, primary", {4}, false, [](BankCollectionFrame& f) { f.LDbank.enabled = false; }, true, false},
        {"a primary click", {4}, false, nullptr, false, false},
    };
    for (const Window& w : kWindows) {
        for (const Case& c : cases) {
            // Answer 0 is the copy entry, 2 the audit entry and -1 a dismissed menu.
            for (int answer : {0, 2, -1}) {
                SCOPED_TRACE(std::string(w.name) + ", " + c.name + ", answer " + std::to_string(answer));
                // SetUp() resets the fixture for every window, case and answer, since one test
                // body runs them all.
                SetUp();
                fillSources();
                auto frame = open(w);
                if (c.prepare) c.prepare(*frame);
                frame->LDbank.selected = c.selected;
                startFresh(w.kind);
                const std::vector<Bytes> copiesBefore = copies(w.kind);
                const Bytes editBefore = editBuffer(w.kind);
                if (c.opens) dialogs.answerMenu(answer);

                // The press position comes back as the menu request's text, "300,400".
                EXPECT_EQ(frame->LDbank_MouseDown(c.contextual, 300, 400), c.result);

                const auto menus = menusAsked();
                // Without a menu nothing may change: the copy buffer, the edit buffer and the wire
                // all stay as before.
                if (!c.opens) {
                    EXPECT_TRUE(menus.empty());
                    EXPECT_EQ(copies(w.kind), copiesBefore);
                    EXPECT_EQ(editBuffer(w.kind), editBefore);
                    EXPECT_TRUE(wire().empty());
                    continue;
                }
                ASSERT_EQ(menus.size(), 1u);
                EXPECT_EQ(dialogs.asked().back().text, "300,400");
                const bool one = c.selected.size() == 1;
                const bool programs = w.kind == CollectionKind::Program;
                if (one) {
                    const long long r = c.selected[0];
                    const std::string name = programs ? "P0-" + std::to_string(r) : "C-" + std::to_string(r);
                    const std::string number = programs ? "A: " : "";
                    char digits[8];
                    // Rows are numbered from 1 in three digits, so row 4 shows "005" and row 127
                    // shows "128"; only programs carry the bank prefix "A: ".
                    std::snprintf(digits, sizeof digits, "%03lld", r + 1);
                    EXPECT_EQ(menus[0], entries({"Copy  " + number + digits + "  " + (w.loader ? padded(name) : name),
                                                 "-", "Audit - send to edit buffer"}));
                } else {
                    // With several rows only the copy entry is offered, so answer 2 picks an empty
                    // entry and changes nothing.
                    EXPECT_EQ(menus[0], entries({programs ? "Copy  Programs" : "Copy  Combos"}));
                }

                std::vector<Bytes> wantCopies = copiesBefore;
                Bytes wantEdit = editBefore;
                Bytes wantWire;
                // A copy replaces the buffer with the selected records in selection order, e.g.
                // rows 3, 7 and 8 give three records.
                if (answer == 0) {
                    wantCopies.clear();
                    for (long long r : c.selected) wantCopies.push_back(recordOf(w, r));
                }
                // An audit needs a single row: the record goes to the edit buffer, and its edit
                // dump, 444 bytes for a program and 1176 for a combo, is the only thing sent.
                if (answer == 2 && one) {
                    wantEdit = recordOf(w, c.selected[0]);
                    wantWire = editDump(w.kind, wantEdit);
                    EXPECT_EQ(wantWire.size(), programs ? 444u : 1176u);
                }
                EXPECT_EQ(copies(w.kind), wantCopies);
                EXPECT_EQ(copyCount(w.kind), static_cast<long long>(wantCopies.size()));
                EXPECT_EQ(editBuffer(w.kind), wantEdit);
                EXPECT_EQ(wire(), wantWire);
                // The list's selection and the shown records stay as they were.
                EXPECT_EQ(frame->LDbank.selected, c.selected);
                for (long long r : c.selected) EXPECT_EQ(storedRecord(w, r), recordOf(w, r));
            }
        }
    }
}

TEST_F(ContentsMenu, TheSaverActsOnTheBankItShowsNotTheHighestToggleDown) {
    fillSources();
    auto saver = saverInstance(CollectionKind::Program);
    saver->ShowMe();
    saver->button_Source(3);
    saver->button_Source(0);  // the list now shows bank A, with D still down
    ASSERT_EQ(saver->chosenBanks(), (std::vector<int>{0, 3}));
    ASSERT_EQ(saver->LDbank.rows[4][1], padded("P0-4"));
    saver->LDbank.selected = {4};

    for (int answer : {0, 2}) {
        SCOPED_TRACE(answer);
        startFresh(CollectionKind::Program);
        dialogs.answerMenu(answer);
        EXPECT_TRUE(saver->LDbank_MouseDown(true, 0, 0));
        ASSERT_EQ(menusAsked().size(), 1u);
        // The saver's menu entry uses the unpadded name, although its list row is padded.
        EXPECT_EQ(menusAsked()[0][0], "Copy  A: 005  P0-4");
    }
    // The last answer auditioned A's record; the one before copied it.
    EXPECT_EQ(DM::T4_PRGE[0].GetData(), program(0, 4).GetData());
    startFresh(CollectionKind::Program);
    // CopyFrom_Bank with the shown bank copies only the selected row 4 of bank A.
    saver->CopyFrom_Bank(saver->shownBank());
    EXPECT_EQ(copies(CollectionKind::Program), std::vector<Bytes>{program(0, 4).GetData()});
}

TEST_F(ContentsMenu, EmptyLoaderSlotsAreNeitherAuditionedNorCopied) {
    for (const Window& w : kWindows) {
        if (!w.loader) continue;
        SCOPED_TRACE(w.name);
        SetUp();
        fillSources(4);
        auto frame = open(w);
        startFresh(w.kind);
        const Bytes editBefore = editBuffer(w.kind);
        const std::vector<Bytes> copiesBefore = copies(w.kind);

        // Row 4 alone: no menu, but the press is taken so the selection stays.
        frame->LDbank.selected = {4};
        EXPECT_TRUE(frame->LDbank_MouseDown(true, 0, 0));
        EXPECT_TRUE(menusAsked().empty());
        EXPECT_EQ(editBuffer(w.kind), editBefore);
        EXPECT_EQ(copies(w.kind), copiesBefore);
        EXPECT_TRUE(wire().empty());

        // Rows 3, 4 and 5: the whole records only.
        frame->LDbank.selected = {3, 4, 5};
        dialogs.answerMenu(0);
        EXPECT_TRUE(frame->LDbank_MouseDown(true, 0, 0));
        // Copying skips the empty row 4, which leaves two records and a count of 2.
        EXPECT_EQ(copies(w.kind), (std::vector<Bytes>{recordOf(w, 3), recordOf(w, 5)}));
        EXPECT_EQ(copyCount(w.kind), 2);

        // Nothing whole among the rows: the buffer keeps what it held.
        frame->LDbank.selected = {4, 200};
        dialogs.answerMenu(0);
        // Row 200 lies past the 128 rows and row 4 is empty, so the copy finds nothing and the
        // buffer keeps rows 3 and 5.
        EXPECT_TRUE(frame->LDbank_MouseDown(true, 0, 0));
        EXPECT_EQ(copies(w.kind), (std::vector<Bytes>{recordOf(w, 3), recordOf(w, 5)}));
    }
}

TEST_F(ContentsMenu, ALaterCopyReplacesTheBuffer) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        SetUp();
        fillSources();
        auto frame = open(w);
        frame->LDbank.selected = {10, 11};
        dialogs.answerMenu(0);
        frame->LDbank_MouseDown(true, 0, 0);
        ASSERT_EQ(copyCount(w.kind), 2);
        frame->LDbank.selected = {20};
        dialogs.answerMenu(0);
        frame->LDbank_MouseDown(true, 0, 0);
        // Two rows are copied first, then one; the count drops from 2 to 1, so a copy replaces the
        // buffer rather than adding to it.
        EXPECT_EQ(copyCount(w.kind), 1);
        EXPECT_EQ(copies(w.kind), std::vector<Bytes>{recordOf(w, 20)});
        // The copy is the buffer's own: a later change of the source stays out.
        if (w.kind == CollectionKind::Program && !w.loader) DM::bankProgram(0, 20)->SetName("Changed");
        if (w.kind == CollectionKind::Program && w.loader) LoaderBanks::programs[0]->PRG[20].SetName("Changed");
        EXPECT_EQ(copies(w.kind), std::vector<Bytes>{recordOf(w, 20)});
    }
}

TEST_F(ContentsMenu, AnAuditionReachesTheInstrumentsEditBufferAndLeavesTheCollectionAlone) {
    for (const Window& w : kWindows) {
        if (!w.loader) continue;
        SCOPED_TRACE(w.name);
        SetUp();
        fillSources();
        auto frame = open(w);
        const auto rowsBefore = frame->LDbank.rows;
        frame->LDbank.selected = {4};
        midi.clearLog();
        dialogs.answerMenu(2);
        EXPECT_TRUE(frame->LDbank_MouseDown(true, 0, 0));
        // Advancing the test clock by 2000 ms lets the send finish before the sent messages are
        // read.
        clock.advance(2000);

        const Bytes record = recordOf(w, 4);
        const auto sent = test::sentMessages(midi);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes, editDump(w.kind, record));
        if (w.kind == CollectionKind::Program) {
            EXPECT_EQ(sent[0].bytes.size(), 444u);
            // A program is compared in the form keptByInstrument gives, while a combo must arrive
            // at the instrument exactly as sent.
            EXPECT_EQ(instrument->programEdit, test::keptByInstrument(record));
        } else {
            EXPECT_EQ(sent[0].bytes.size(), 1176u);
            EXPECT_EQ(instrument->comboEdit, record);
        }
        // The message's start and end times on the wire are only printed, never asserted.
        std::printf("%s audition: %zu bytes on the wire from %lld to %lld ms\n", w.name, sent[0].bytes.size(),
                    static_cast<long long>(sent[0].start), static_cast<long long>(sent[0].end));
        EXPECT_EQ(editBuffer(w.kind), record);
        EXPECT_EQ(storedRecord(w, 4), record);
        // An audition leaves the loader's rows and selection unchanged.
        EXPECT_EQ(frame->LDbank.rows, rowsBefore);
        EXPECT_EQ(frame->LDbank.selected, std::vector<long long>{4});
    }
}

TEST(ContentsRange, TheSelectionReadsBackAsRowsOrAsTheNumbersInAColumn) {
    CollectionList list;
    // Twelve rows whose first column holds the row number; columns 1 and 2 hold text for rows 2, 5
    // and 9 only.
    for (int r = 0; r < 12; ++r) list.rows.push_back({std::to_string(r), "", ""});
    list.rows[2][1] = "12.7";
    list.rows[5][1] = "-3.5";
    list.rows[9][1] = "x";
    list.rows[2][2] = " +4e1";
    list.rows[5][2] = "7 programs";
    list.rows[9][2] = "nan";
    const struct {
        const char* name;
        std::vector<long long> selected;
        long long column;
        std::vector<long long> range;
    } cases[] = {
        {"rows", {2, 5, 9}, -1, {2, 5, 9}},
        {"rows reported out of order", {9, 2, 5, 5}, -1, {2, 5, 9}},
        {"no selection", {}, -1, {}},
        {"rows past the list are not rows", {-1, 3, 12}, -1, {3}},
        {"decimal cells truncate toward zero, other text is 0", {2, 5, 9}, 1, {12, -3, 0}},
        {"leading blanks, a plus sign, an exponent and trailing text", {2, 5, 9}, 2, {40, 7, 0}},
        {"a column past the cells reads 0", {2}, 7, {0}},
        {"the first column", {0, 11}, 0, {0, 11}},
    };
    // Column -1 reads the selected rows sorted, without duplicates and only within 0 to 11. Any
    // other column reads each selected row's cell as a number, allowing leading blanks, a sign and
    // an exponent, with fractions cut toward zero and trailing text ignored. Unreadable text or a
    // missing cell reads as 0, so "7 programs" gives 7 and "nan" gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.selected = c.selected;
        EXPECT_EQ(BankCollectionFrame::Get_ProgramRange(list, c.column), c.range);
    }
    // With no rows, every selected index is out of range, so the result is empty.
    list.rows.clear();
    list.selected = {0};
    EXPECT_TRUE(BankCollectionFrame::Get_ProgramRange(list, -1).empty());
}

TEST_F(ContentsMenu, TheListOpensWithItsOwnWidthsUntilTheContentsFillIt) {
    auto loader = loaderInstance(CollectionKind::Program);
    loader->LDbank_OpenMe();
    // Before any bank is listed, the list keeps its opening widths; listing bank B switches to the
    // contents' widths and shows bank index 1.
    EXPECT_EQ(loader->LDbank.widths, (std::vector<int>{70, 160, 150}));
    fillSources();
    loader->button_Source(1);
    EXPECT_EQ(loader->LDbank.widths, (std::vector<int>{80, 160, 140}));
    EXPECT_EQ(loader->shownBank(), 1);
}

}  // namespace
}  // namespace vx
