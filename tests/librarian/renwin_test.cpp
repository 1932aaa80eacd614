// The rename dialog's model: what each entry routine offers, and what OK
// writes, sends and shows for every kind, with the simulated instrument.
#include <gtest/gtest.h>

#include <functional>

#include "base/commands.h"
#include "editor/access_module.h"
#include "librarian/librarian_windows.h"
#include "librarian/pop_menus.h"
#include "librarian/ren_ev.h"
#include "librarian/renwin.h"
#include "midi/midi_intake.h"
#include "snapshots/q_snap_shots.h"
#include "support/editor_fixture.h"
#include "support/recording_renames.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using Nrpn = test::SimulatedInstrument::Nrpn;

// Builds a zeroed block with the name at offsets 184 to 199, blank-padded to 16 characters. The
// category goes to offset 117 for a 400-byte program and to 629 for any other size.
Bytes namedBlock(std::size_t size, const std::string& name, int category) {
    Bytes block(size, 0);
    std::copy(name.begin(), name.end(), block.begin() + 184);
    std::fill(block.begin() + 184 + static_cast<long>(name.size()), block.begin() + 200, ' ');
    block[size == 400 ? 117 : 629] = static_cast<std::uint8_t>(category);
    return block;
}

// Pads or cuts a string to exactly 16 characters, the stored name width: "Nine Char" gets seven
// blanks, and a 20-character string loses its last four.
std::string padded(std::string s) {
    s.resize(16, ' ');
    return s;
}

// The parameter changes a 16-byte name makes from the first number on.
std::vector<Nrpn> nameChanges(int part, int first, const std::string& name) {
    // One change per character, numbered first to first + 15, each carrying that character's byte
    // value; the name must already be 16 characters long.
    std::vector<Nrpn> out;
    for (std::size_t i = 0; i < 16; ++i)
        out.push_back({part, first + static_cast<int>(i), static_cast<unsigned char>(name[i])});
    return out;
}

class Renwin : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Time is moved on and both logs are cleared, so each test sees only the traffic its own
        // steps cause.
        clock.advance(100);
        midi.clearSent();
        instrument->clearReceived();
    }
    // Keeps only the view log lines that are display calls, the ones containing "LCD_".
    std::vector<std::string> displayCalls() const {
        std::vector<std::string> out;
        for (const auto& line : views->log)
            if (line.find("LCD_") != std::string::npos) out.push_back(line);
        return out;
    }
    // Returns the channel messages the instrument received from index from onward, so a case can
    // ignore what came before it.
    std::vector<Bytes> channelMessagesSince(std::size_t from) const {
        const auto& all = instrument->channelMessages();
        return {all.begin() + static_cast<long>(from), all.end()};
    }
};

TEST_F(Renwin, EntryRoutinesFillTheDialogAndShowTheLabelsTheKindAllows) {
    test::RecordingRenames renames;
    T4_Program program;
    // The stored name starts with two blanks; the dialog is expected to show it trimmed, as "Two
    // Blanks".
    program.SetData(namedBlock(400, "  Two Blanks", 8));
    T4_Combo combo;
    combo.SetData(namedBlock(1024, "Combo Name", 3));
    combo.SetVoiceName(1280, " Voice Four ");
    Bytes filed = *program.Data;
    // Files a copy under library category 4, so the library entry has category 4 while the block
    // itself says 8.
    Module_List::P_LIB.AddItem(filed, 4);

    struct Case {
        const char* what;
        std::function<void()> open;
        std::string name;
        long long categX;
        bool categ, categ1, blocking;
    };
    // Each case gives the name shown, the starting category, whether both category controls show
    // and whether the dialog blocks. Only the library rename is not blocking, and it starts from
    // the library's category 4, not the block's 8.
    const Case cases[] = {
        {"program", [&] { renwin::Set_RenameP(program, 2, 9, "BN"); }, "Two Blanks", 8, true, true, true},
        {"program as a library row", [&] { renwin::Set_RenameP(program, 2, 9, "LL"); }, "Two Blanks", 8, false, false,
         true},
        {"combo", [&] { renwin::Set_RenameC(combo, 0, 9, "CN"); }, "Combo Name", 3, true, true, true},
        {"combo as a library row", [&] { renwin::Set_RenameC(combo, 0, 9, "LC"); }, "Combo Name", 3, false, false,
         true},
        // The caption keeps the visibility it had: a fresh dialog shows it.
        {"bank grid, library kind", [&] { renwin::Set_Rename(program, 2, 9, "LL"); }, "Two Blanks", 8, false, true,
         true},
        {"voice", [&] { renwin::Set_RenameVC(combo, 0, 0, 1280, "VC"); }, "Voice Four", 3, false, false, true},
        {"library", [&] { renwin::Set_RenameLib_P(4, 0, "LL"); }, "Two Blanks", 4, false, false, false},
        {"phantom", [&] { renwin::Set_RenamePhan(7); }, "", 0, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renwin::PushButton1_Action();  // each opening starts from a fresh dialog
        const std::size_t before = renames.opened.size();
        c.open();
        // Each entry routine opens the dialog exactly once.
        EXPECT_EQ(renames.opened.size(), before + 1);
        EXPECT_EQ(renwin::NameField, c.name);
        EXPECT_EQ(renwin::categX, c.categX);
        EXPECT_EQ(renwin::CategShown, c.categ);
        EXPECT_EQ(renwin::Categ1Shown, c.categ1);
        EXPECT_EQ(renwin::Blocking, c.blocking);
    }
    // Cancelling clears the kind and puts the category caption back to "Category".
    renwin::PushButton1_Action();
    EXPECT_EQ(renwin::KIND, "");
    EXPECT_EQ(renwin::Categ, "Category");
}

TEST_F(Renwin, ABankSlotTakesTheNameAndCategoryAndGoesToTheInstrumentAsOneDump) {
    DM::T4_PROG[0][5].SetData(namedBlock(400, "Old Name", 2));
    DM::T4_COMB[0][30].SetData(namedBlock(1024, "Old Combo", 2));
    struct Case {
        const char* what;
        std::string kind;
        long long bank, slot;
        std::string typed, stored;
    };
    // Typed names are stored padded or cut to 16 characters: 20 characters keep their first 16,
    // and an empty entry becomes 16 blanks.
    const Case cases[] = {
        {"nine characters", "BN", 0, 5, "Nine Char", "Nine Char       "},
        {"twenty characters", "BN", 0, 5, "Twenty Characters!!!", "Twenty Character"},
        {"empty", "BN", 0, 5, "", padded("")},
        {"combo", "CN", 0, 30, "Combo Renamed", padded("Combo Renamed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool combo = c.kind == "CN";
        // Received dumps are cleared and the channel message count is noted, so the checks below
        // see only this case.
        instrument->clearReceived();
        const std::size_t channelBefore = instrument->channelMessages().size();
        if (combo)
            renwin::Set_RenameC(DM::T4_COMB[0][30], 0, c.slot, c.kind);
        else
            renwin::Set_Rename(DM::T4_PROG[0][5], c.bank, c.slot, c.kind);
        // categX is the category OK writes; 8 differs from the stored 2, so the write can be seen.
        renwin::categX = 8;
        renwin::PushButton2_Action(c.typed);
        // Time is advanced so the queued sends reach the simulated instrument before the checks.
        clock.advance(1000);

        if (combo) {
            EXPECT_EQ(DM::T4_COMB[0][30].Name(), c.stored);
            EXPECT_EQ(DM::T4_COMB[0][30].Cat(), 8);
            ASSERT_FALSE(instrument->received().empty());
            // A combo goes out as one 1177-byte message, after which the instrument's combo slot
            // equals the editor's block.
            EXPECT_EQ(instrument->received().front().size(), 1177u);
            EXPECT_EQ(instrument->combos[30], *DM::T4_COMB[0][30].Data);
        } else {
            EXPECT_EQ(DM::T4_PROG[0][5].Name(), c.stored);
            EXPECT_EQ(DM::T4_PROG[0][5].Cat(), 8);
            // The category lands in byte 117 of the program block as well as in Cat().
            EXPECT_EQ(DM::T4_PROG[0][5].Data->at(117), 8);
            ASSERT_FALSE(instrument->received().empty());
            // A program goes out as one 446-byte message. The instrument's slot is compared with
            // what the instrument keeps of the editor's block, not with the raw block.
            EXPECT_EQ(instrument->received().front().size(), 446u);
            EXPECT_EQ(instrument->programs[0][5], test::InstrumentCore::asKept(*DM::T4_PROG[0][5].Data));
        }
        // One dump, then bank select and the program change; no request.
        EXPECT_EQ(instrument->received().size(), 1u);
        // After the dump come bank select, with the bank on controller 0x20, and then a program
        // change to the slot; the combo case uses bank 0 and slot 30.
        const Bytes program{0xC0, static_cast<std::uint8_t>(c.slot)};
        EXPECT_EQ(channelMessagesSince(channelBefore),
                  (std::vector<Bytes>{{0xB0, 0x20, static_cast<std::uint8_t>(c.bank)}, program}));
        EXPECT_EQ(renwin::KIND, "");  // the dialog closed
    }
}

TEST_F(Renwin, TheEditBuffersSendTheirNameBytesThenTheCategoryUnlessBusy) {
    struct Case {
        const char* what;
        std::string kind;
        bool busy;
        std::string typed, stored;
        int firstParameter, categoryParameter;
    };
    // Program edits send parameters 184 to 199 for the name and 117 for the category; combo edits
    // send 696 to 711 and 629.
    const Case cases[] = {
        {"program", "ED", false, "Lead \xE9t\xE9", padded("Lead \xE9t\xE9"), 184, 117},
        {"program, busy", "ED", true, "Quiet", padded("Quiet"), 184, 117},
        {"program, long", "ED", false, "Twenty Characters!!!", "Twenty Character", 184, 117},
        {"combo", "CD", false, "Stack", padded("Stack"), 696, 629},
        {"combo, busy", "CD", true, "", padded(""), 696, 629},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool combo = c.kind == "CD";
        // The display mode is set to match the buffer being renamed.
        PM::Doviz_Mode = combo ? PM::kComboMode : PM::kProgramMode;
        const std::size_t nrpnBefore = instrument->nrpnChanges().size();
        views->log.clear();
        if (combo)
            renwin::Set_RenameC(DM::T4_CMBE, 0, 0, "CD");
        else
            renwin::Set_RenameP(DM::T4_PRGE[0], 0, 0, "ED");
        renwin::categX = 11;
        // GONOT marks the editor busy: the name and category are still written to the buffer, but
        // nothing is sent.
        Declarations::GONOT = c.busy;
        renwin::PushButton2_Action(c.typed);
        // It is cleared straight after OK so it cannot affect later steps or cases.
        Declarations::GONOT = false;
        clock.advance(1000);

        const std::string name = combo ? DM::T4_CMBE.Name() : DM::T4_PRGE[0].Name();
        const int category = combo ? DM::T4_CMBE.Cat() : DM::T4_PRGE[0].Cat();
        // The displays must show the label read from the record's own Category().
        const std::string label = combo ? DM::T4_CMBE.Category() : DM::T4_PRGE[0].Category();
        EXPECT_EQ(name, c.stored);
        EXPECT_EQ(category, 11);

        std::vector<Nrpn> expected;
        // When the editor is not busy, the 16 name changes come first and the category change
        // last, all on part 0.
        if (!c.busy) {
            expected = nameChanges(0, c.firstParameter, c.stored);
            expected.push_back({0, c.categoryParameter, 11});
        }
        const auto& all = instrument->nrpnChanges();
        EXPECT_EQ(std::vector<Nrpn>(all.begin() + static_cast<long>(nrpnBefore), all.end()), expected);

        const std::string panel = combo ? "CEA0" : "PEA0";
        const std::string overview = combo ? "CRX.LCD_C_Set_" : "PRX.LCD_P_Set_";
        const auto shown = displayCalls();
        ASSERT_GE(shown.size(), 3u);
        // The last three display calls come in this order: the panel's names with the category
        // label and a trailing 1, then the overview's name, then its category.
        EXPECT_EQ(shown[shown.size() - 3], panel + ".LCD_M_Set_Names(*," + c.stored + "," + label + ",1)");
        EXPECT_EQ(shown[shown.size() - 2], overview + "Prg(" + c.stored + ")");
        EXPECT_EQ(shown[shown.size() - 1], overview + "Cat(" + label + ")");
    }
}

TEST_F(Renwin, AVoiceNameGoesToItsOwnParametersAndLeavesTheCategory) {
    PM::Doviz_Mode = PM::kComboMode;
    // The combo's own name and category 6 must survive every voice rename.
    DM::T4_CMBE.SetData(namedBlock(1024, "The Combo", 6));
    struct Case {
        long long base;
        int first;
        std::string sentName;  // what goes out; a base without a voice keeps voice 1's
    };
    // The first parameter is the voice base plus 184: 768 gives 952, 1024 gives 1208 and 1280
    // gives 1464. Base 500 is not a voice, so it sends from 696 with the combo's own name.
    const Case cases[] = {
        {768, 952, padded("Voice Name")},
        {1024, 1208, padded("Voice Name")},
        {1280, 1464, padded("Voice Name")},
        {500, 696, padded("The Combo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        const std::size_t before = instrument->nrpnChanges().size();
        views->log.clear();
        renwin::Set_RenameVC(DM::T4_CMBE, 0, 0, c.base, "VC");
        renwin::PushButton2_Action("Voice Name");
        clock.advance(1000);
        const auto& all = instrument->nrpnChanges();
        EXPECT_EQ(std::vector<Nrpn>(all.begin() + static_cast<long>(before), all.end()),
                  nameChanges(0, c.first, c.sentName));
        // The stored voice name is checked only for the three real voice bases.
        if (c.base != 500) {
            EXPECT_EQ(DM::T4_CMBE.VoiceName(static_cast<int>(c.base)), padded("Voice Name"));
        }
        EXPECT_EQ(DM::T4_CMBE.Name(), padded("The Combo"));
        EXPECT_EQ(DM::T4_CMBE.Cat(), 6);
        // The combo is shown again from its data.
        EXPECT_NE(std::find(views->log.begin(), views->log.end(),
                            "CRX.LCD_C_Set_Names(001," + padded("The Combo") + "," + DM::T4_CMBE.Category() + ")"),
                  views->log.end());
    }
}

TEST_F(Renwin, LibraryAndSnapshotRenamesStayInTheEditor) {
    int programCats = 0, comboCats = 0;
    // Counting calls to the category redraw hooks shows which library was redisplayed.
    P_BANK::hooks.DISPLAY_CATS = [&] { ++programCats; };
    C_BANK::hooks.DISPLAY_CATS = [&] { ++comboCats; };
    Bytes program = namedBlock(400, "Library One", 4);
    Bytes combo = namedBlock(1024, "Library Combo", 1);
    // Each library gets one row, in program category 4 and combo category 1.
    ASSERT_TRUE(Module_List::P_LIB.AddItem(program, 4));
    ASSERT_TRUE(Module_List::C_LIB.AddItem(combo, 1));
    T4_Program snapProgram;
    snapProgram.SetData(namedBlock(400, "Snap One", 1));
    QSnapShots::AddSnapShotPRG(snapProgram);
    T4_Combo snapCombo;
    snapCombo.SetData(namedBlock(1024, "Snap Combo", 1));
    QSnapShots::AddSnapShotCMB(snapCombo);

    renwin::Set_RenameLib_P(4, 0, "LL");
    renwin::categX = 9;  // not used by a library row
    // Leading blanks of a typed library name are kept and only the padding to 16 is added. The row
    // keeps its category 4 although categX is 9.
    renwin::PushButton2_Action("  Lib Renamed");
    EXPECT_EQ(Module_List::P_LIB.get_Name(4, 0), padded("  Lib Renamed"));
    EXPECT_EQ(Module_List::P_LIB.get_Cat(4, 0), 4);
    // The write is followed by one program category redraw.
    EXPECT_EQ(programCats, 1);

    renwin::Set_RenameLib_C(1, 0, "LC");
    renwin::PushButton2_Action("Combo Lib");
    EXPECT_EQ(Module_List::C_LIB.get_Name(1, 0), padded("Combo Lib"));
    EXPECT_EQ(comboCats, 1);

    // A row deleted while the dialog stood open: nothing written, no redraw.
    renwin::Set_RenameLib_P(4, 0, "LL");
    // The row is removed while the dialog is open, so OK finds category 4 empty and neither writes
    // nor redraws.
    ASSERT_TRUE(Module_List::P_LIB.DeleteItem(0, 4));
    renwin::PushButton2_Action("Gone");
    EXPECT_EQ(Module_List::P_LIB.getCatSize(4), 0);
    EXPECT_EQ(programCats, 1);
    EXPECT_EQ(renwin::KIND, "");

    // Snapshot renames take both the typed name and categX.
    renwin::Set_RenameP(QSnapShots::SnapPrg[0], 0, 0, "SNP");
    renwin::categX = 7;
    renwin::PushButton2_Action("Snap Renamed");
    EXPECT_EQ(QSnapShots::SnapPrg[0].Name(), padded("Snap Renamed"));
    EXPECT_EQ(QSnapShots::SnapPrg[0].Cat(), 7);
    renwin::Set_RenameC(QSnapShots::SnapCmb[0], 0, 0, "SNC");
    renwin::categX = 3;
    renwin::PushButton2_Action("Combo Snap");
    EXPECT_EQ(QSnapShots::SnapCmb[0].Name(), padded("Combo Snap"));
    EXPECT_EQ(QSnapShots::SnapCmb[0].Cat(), 3);
    // A snapshot row that does not exist.
    renwin::Set_RenameP(QSnapShots::SnapPrg[0], 0, 0, "SNP");
    // SLOT is moved to a snapshot index that was never added, so OK leaves snapshot 0 as it was.
    renwin::SLOT = 5;
    renwin::PushButton2_Action("Nowhere");
    EXPECT_EQ(QSnapShots::SnapPrg[0].Name(), padded("Snap Renamed"));

    clock.advance(1000);
    // None of these renames sends anything to the instrument.
    EXPECT_TRUE(wire().empty());
}

TEST_F(Renwin, UnknownKindsPhantomKindsCancelAndBadPositionsChangeNothing) {
    DM::T4_PROG[1][3].SetData(namedBlock(400, "Keep", 2));
    DM::T4_PRGE[0].SetData(namedBlock(400, "Edit Keep", 2));
    // Copies of the three blocks are kept to show afterwards that no case wrote to any of them.
    const Bytes bank = *DM::T4_PROG[1][3].Data;
    const Bytes edit = *DM::T4_PRGE[0].Data;
    const Bytes comboEdit = *DM::T4_CMBE.Data;
    struct Case {
        const char* what;
        std::function<void()> open;
        bool cancel;
    };
    // Kinds are matched exactly, so "bn" counts as unknown just like "XX". A bank past 3, a slot
    // past 127 or below 0, and a library row past the end all leave everything unchanged.
    const Case cases[] = {
        {"unknown kind", [&] { renwin::Set_RenameP(DM::T4_PROG[1][3], 1, 3, "XX"); }, false},
        {"lower-case kind", [&] { renwin::Set_RenameP(DM::T4_PROG[1][3], 1, 3, "bn"); }, false},
        {"fresh dialog", [] {}, false},
        {"phantom", [] { renwin::Set_RenamePhan(2); }, false},
        {"phantom kind", [&] { renwin::Set_RenameP(DM::T4_PROG[1][3], 1, 3, "Ph_P"); }, false},
        {"combo phantom kind", [&] { renwin::Set_RenameC(DM::T4_CMBE, 0, 3, "Ph_C"); }, false},
        {"cancel", [&] { renwin::Set_RenameP(DM::T4_PROG[1][3], 1, 3, "BN"); }, true},
        {"cancel edit buffer", [&] { renwin::Set_RenameP(DM::T4_PRGE[0], 0, 0, "ED"); }, true},
        {"bank outside 0-3", [&] { renwin::Set_RenameP(DM::T4_PROG[1][3], 4, 3, "BN"); }, false},
        {"slot outside 0-127", [&] { renwin::Set_RenameP(DM::T4_PROG[1][3], 1, 128, "BN"); }, false},
        {"combo slot outside", [&] { renwin::Set_RenameC(DM::T4_CMBE, 0, -1, "CN"); }, false},
        {"library row outside", [] { renwin::Set_RenameLib_P(3, 50, "LL"); }, false},
    };
    int redraws = 0;
    // Any library redraw would show up in this count, and none may happen.
    P_BANK::hooks.DISPLAY_CATS = [&] { ++redraws; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        renwin::categX = 9;
        if (c.cancel)
            renwin::PushButton1_Action();
        else
            renwin::PushButton2_Action("Changed");
        // Whatever happened, the dialog ends closed with its kind cleared.
        EXPECT_EQ(renwin::KIND, "");
    }
    clock.advance(1000);
    EXPECT_EQ(*DM::T4_PROG[1][3].Data, bank);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, edit);
    EXPECT_EQ(*DM::T4_CMBE.Data, comboEdit);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(wire().empty());
}

TEST_F(Renwin, TheCategoryMenuChangesOnlyWhatOkWillWrite) {
    DM::T4_PROG[2][1].SetData(namedBlock(400, "Pad", 2));
    renwin::Set_Rename(DM::T4_PROG[2][1], 2, 1, "BN");
    // The menu is answered with category 12; CategoryPop with "RN" feeds the dialog, not the
    // record.
    dialogs.answerMenu(12);
    PM::CategoryPop("RN", 0, 0);
    EXPECT_EQ(renwin::categX, 12);
    EXPECT_EQ(renwin::Categ, Module_List::P_LIB.Cat_Label[12]);
    EXPECT_EQ(DM::T4_PROG[2][1].Cat(), 2);  // nothing written yet
    // An answer of -1, a dismissed menu, leaves the last pick in place.
    dialogs.answerMenu(-1);
    PM::CategoryPop("RN", 0, 0);
    EXPECT_EQ(renwin::categX, 12);
    renwin::PushButton2_Action("Pad");
    // Only OK writes category 12 to the record.
    EXPECT_EQ(DM::T4_PROG[2][1].Cat(), 12);
    // The category menu offered 24 entries.
    EXPECT_EQ(dialogs.asked().front().options.size(), 24u);
}

// The instrument keeps the name characters it is sent: the fetch on the
// window's next activation replaces the editor's copy with the instrument's
// edit buffer, and the new name is in it.
TEST_F(Renwin, ARenamedEditBufferComesBackFromTheInstrumentUnderItsNewName) {
    struct Case {
        const char* what;
        int mode, layer;
        std::function<void()> open;  // the dialog on the buffer, as its menu opens it
        std::function<std::string()> readBack;
        std::function<Bytes()> editorCopy, instrumentCopy;
    };
    // The program and combo cases open the dialog through the Rename command, as the menu would;
    // the voice case calls the voice entry routine for base 1024 directly.
    const Case cases[] = {
        {"program", PM::kProgramMode, 0, [] { Access_Module::Access(Cmd::Rename, 0, 0); },
         [] { return DM::T4_PRGE[0].Name(); }, [] { return *DM::T4_PRGE[0].Data; },
         [this] { return instrument->programEdit; }},
        {"combo", PM::kComboMode, 512, [] { Access_Module::Access(Cmd::Rename, 0, 0); },
         [] { return DM::T4_CMBE.Name(); }, [] { return *DM::T4_CMBE.Data; }, [this] { return instrument->comboEdit; }},
        {"combo voice 3", PM::kComboMode, 1024, [] { renwin::Set_RenameVC(DM::T4_CMBE, 0, 0, 1024, "VC"); },
         [] { return DM::T4_CMBE.VoiceName(1024); }, [] { return *DM::T4_CMBE.Data; },
         [this] { return instrument->comboEdit; }},
    };
    MIDI_Module::installIntake();  // the instrument's answers reach the editor
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PM::Doviz_Mode = c.mode;
        PM::Layer_ID = c.layer;
        // Activating the window fetches the edit buffer from the instrument; a second later the
        // editor's copy must equal the instrument's.
        EditX::Event_Activate();
        clock.advance(1000);
        // The name must not already be the new one, or the final check would pass without the
        // rename.
        ASSERT_NE(c.readBack(), padded("Night Choir"));
        ASSERT_EQ(c.editorCopy(), c.instrumentCopy()) << "the editor shows the instrument's sound";

        c.open();
        ASSERT_FALSE(renwin::KIND.empty());
        // The rename is sent; a second activation then fetches the buffer again, replacing the
        // editor's copy with the instrument's.
        renwin::PushButton2_Action("Night Choir");
        clock.advance(1000);
        EditX::Event_Activate();
        clock.advance(1000);
        EXPECT_EQ(c.editorCopy(), c.instrumentCopy()) << "the editor's copy is the instrument's answer";
        EXPECT_EQ(c.readBack(), padded("Night Choir"));
    }
}

TEST_F(Renwin, TheRenameCommandOpensTheDialogOnTheEditBufferOfTheMode) {
    test::RecordingRenames renames;
    DM::T4_PRGE[0].SetData(namedBlock(400, "Part Sound", 1));
    DM::T4_CMBE.SetData(namedBlock(1024, "Combo Sound", 1));
    PM::Doviz_Mode = PM::kProgramMode;
    // The Rename command opens the program edit buffer as "ED" in program mode and the combo edit
    // buffer as "CD" in combo mode. In multi mode it opens nothing, so only two openings are
    // recorded.
    Access_Module::Access(Cmd::Rename, 0, 0);
    PM::Doviz_Mode = PM::kComboMode;
    Access_Module::Access(Cmd::Rename, 0, 0);
    PM::Doviz_Mode = PM::kMultiMode;
    Access_Module::Access(Cmd::Rename, 0, 0);
    // Openings show the stored names without their blank padding.
    EXPECT_EQ(renames.opened,
              (std::vector<test::RecordingRenames::Opened>{{"ED", 0, 0, "Part Sound"}, {"CD", 0, 0, "Combo Sound"}}));
}

TEST_F(Renwin, TheEditBufferRenameShowsTheTextAsTypedAndSendsNothing) {
    DM::T4_PRGE[0].SetData(namedBlock(400, "Before", 5));
    DM::T4_CMBE.SetData(namedBlock(1024, "Before Combo", 6));
    int shown = 0;
    // The hook counts how often the dialog is shown.
    renEV::show = [&] { ++shown; };
    struct Case {
        std::string kind, typed;
        const char* panel;
        const char* overview;
    };
    // "PR" renames the program edit buffer and "CB" the combo one. The displays get the typed text
    // whole, even at 20 characters, while the buffer stores it cut or padded to 16.
    const Case cases[] = {
        {"PR", "Twenty Characters!!!", "PEA0.LCD_M_Set_Prg(Twenty Characters!!!,1)",
         "PRX.LCD_P_Set_Prg(Twenty Characters!!!)"},
        {"PR", "", "PEA0.LCD_M_Set_Prg(,1)", "PRX.LCD_P_Set_Prg()"},
        {"CB", "Combo Twenty Chars!!", "CEA0.LCD_M_Set_Prg(Combo Twenty Chars!!,1)",
         "CRX.LCD_C_Set_Prg(Combo Twenty Chars!!)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.typed);
        views->log.clear();
        // The preset name is shown with its outer blanks trimmed.
        renEV::Set_Rename(c.kind, "  Bass  ");
        EXPECT_EQ(renEV::NameField, "Bass");
        renEV::PushButton2_Action(c.typed);
        EXPECT_EQ(views->log, (std::vector<std::string>{c.panel, c.overview}));
        const bool combo = c.kind == "CB";
        EXPECT_EQ(combo ? DM::T4_CMBE.Name() : DM::T4_PRGE[0].Name(), padded(c.typed.substr(0, 16)));
        // The category is not touched: it stays 5 for the program buffer and 6 for the combo.
        EXPECT_EQ(combo ? DM::T4_CMBE.Cat() : DM::T4_PRGE[0].Cat(), combo ? 6 : 5);
        EXPECT_EQ(renEV::typex, "");
    }
    // Each of the three openings showed the dialog once.
    EXPECT_EQ(shown, 3);

    const Bytes edit = *DM::T4_PRGE[0].Data;
    views->log.clear();
    // With kind "ED" OK writes nothing, and a cancel after "PR" writes nothing either; the buffer
    // and the view log stay as they were.
    renEV::Set_Rename("ED", "x");
    renEV::PushButton2_Action("Other");
    renEV::Set_Rename("PR", "x");
    renEV::PushButton1_Action();
    EXPECT_EQ(*DM::T4_PRGE[0].Data, edit);
    EXPECT_TRUE(views->log.empty());
    // Nothing from this dialog goes to the instrument, even after time passes.
    clock.advance(1000);
    EXPECT_TRUE(wire().empty());
}

}  // namespace
}  // namespace vx
