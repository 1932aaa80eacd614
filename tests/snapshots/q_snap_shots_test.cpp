// The snapshot stores and what the snapshot windows do with them: adds with
// and without a window, the list rows, sending, renaming, copy and paste,
// the rename dialog, and snapshots taken from the instrument's edit buffer.
#include "snapshots/q_snap_shots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "midi/midi_intake.h"
#include "midi/vuv_midi_module.h"
#include "records/record_sources.h"
#include "snapshots/snap_window.h"
#include "support/editor_fixture.h"
#include "support/fake_phantom_list.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

using test::counting;

// Fills a 400-byte program from test::counting with the given seed, then writes the name and
// category over it. Tests pass different seeds where two blocks must differ.
T4_Program program(const std::string& name, int category, std::uint8_t seed = 1) {
    T4_Program p;
    p.SetData(counting(400, seed));
    p.SetName(name);
    p.SetCat(category);
    return p;
}

// The combo counterpart: a 1024-byte block with a name and no category.
T4_Combo combo(const std::string& name, std::uint8_t seed = 1) {
    T4_Combo c;
    c.SetData(counting(1024, seed));
    c.SetName(name);
    return c;
}

class Snapshots : public test::EditorTest {
protected:
    // The editor base is set up first and QSnapShots::installTargets runs after it, so every test
    // here starts with the targets in place.
    void SetUp() override {
        EditorTest::SetUp();
        QSnapShots::installTargets();
    }
    // The window opens: its list lends itself and shows the store.
    template <class Record>
    void openWindow(SnapWindow<Record>& window, test::FakePhantomList& list) {
        // The flag goes up before the rows are filled. From then on each add also appends a row.
        QSnapShots::Store<Record>::windowOpened() = 1;
        window.SnGrid = PhantomListRef(&list);
        // One row per stored snapshot, index 0 to count minus one, so the list matches the store
        // before the test acts.
        for (long long i = 0; i < QSnapShots::Store<Record>::count(); ++i) window.appendRow(i);
    }
    // Each added snapshot posts one notice on this topic, whether it comes from an add, a paste or
    // an arriving dump, so this counts the snapshots added since setup.
    std::size_t beeps() const { return noticesOf(QSnapShots::kBeepTopic).size(); }

    test::FakePhantomList list;
};

TEST_F(Snapshots, AreListedOnlyOnceTheWindowHasBeenOpenedAndThenAlsoWhileItIsHidden) {
    // Before the window has ever opened, adds are counted and beep but put no row in the list.
    for (int i = 0; i < 3; ++i) QSnapShots::AddSnapShotPRG(program("Take " + std::to_string(i), 1));
    EXPECT_EQ(QSnapShots::SnapPrgCount, 3);
    EXPECT_EQ(beeps(), 3u);
    EXPECT_EQ(list.rowCount(), 0);

    openWindow(SNAP_P, list);
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1", "2", "3"}));
    // Binding the grid again without touching windowOpened stands for a hidden window. The flag
    // stays 1, so the next add still appends row 4.
    SNAP_P.SnGrid = PhantomListRef(&list);  // hidden: the flag stays
    QSnapShots::AddSnapShotPRG(program("Take 3", 1));
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The name column shows 16 characters: "Take 3" is six, so ten spaces follow.
    EXPECT_EQ(list.shown(3, 1), "Take 3          ");
    EXPECT_EQ(beeps(), 4u);

    // After "Clear the list", the next snapshot is number 1 again.
    QSnapShots::SnapPrgCount = 0;
    // With the count back at 0, the next add leaves SnapPrg holding one entry, so resetting the
    // count also governs the vector's length.
    list.clearRows();
    QSnapShots::AddSnapShotPRG(program("Again", 1));
    EXPECT_EQ(QSnapShots::SnapPrg.size(), 1u);
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1"}));
    // The combo store is its own.
    EXPECT_EQ(QSnapShots::SnapCmbCount, 0);
}

// AddSnapShotPRG copies the block. Flipping byte 10 of the edit buffer leaves the snapshot as
// taken, and the two Data pointers differ.
TEST_F(Snapshots, KeepTheirOwnBlockWhateverHappensToTheEditBufferLater) {
    T4_Program& edit = Declaration_Module::T4_PRGE[0];
    QSnapShots::AddSnapShotPRG(edit);
    const Bytes taken = *edit.Data;
    edit.Data->at(10) ^= 0x7F;
    EXPECT_EQ(*QSnapShots::SnapPrg[0].Data, taken);
    EXPECT_NE(QSnapShots::SnapPrg[0].Data, edit.Data);

    // Sent back into the editor, the edit buffer takes a copy of its own.
    openWindow(SNAP_P, list);
    // SendOne needs both a selected row and a CurSnap other than -1.
    list.selectRow(0);
    SNAP_P.CurSnap = 0;
    SNAP_P.SendOne();
    EXPECT_EQ(*edit.Data, taken);
    // The send copies too: changing the edit buffer afterwards leaves snapshot 0 untouched.
    edit.Data->at(11) ^= 0x7F;
    EXPECT_EQ(*QSnapShots::SnapPrg[0].Data, taken);

    T4_Combo& comboEdit = Declaration_Module::T4_CMBE;
    // Combos follow the same rule; byte 700 lies inside the 1024-byte combo block.
    QSnapShots::AddSnapShotCMB(comboEdit);
    const Bytes comboTaken = *comboEdit.Data;
    comboEdit.Data->at(700) ^= 0x7F;
    EXPECT_EQ(*QSnapShots::SnapCmb[0].Data, comboTaken);
}

TEST_F(Snapshots, ARowShowsNumberStoredNameAndCategoryLabelAndLeavesTheSendColumn) {
    // The expected labels come from the same programLabels table the window uses, indexed by
    // category.
    const CategoryLabels* labels = recordSources.programLabels;
    ASSERT_NE(labels, nullptr);
    struct Case {
        std::string name;
        int category;
        std::string label;
    };
    const Case cases[] = {
        {"Pad", 5, (*labels)[5]},
        {"  Spaced  Out  ", 31, (*labels)[31]},
        {"Broken category", 200, ""},  // no label, still stored, listed and counted
    };
    for (const Case& c : cases) QSnapShots::AddSnapShotPRG(program(c.name, c.category));
    openWindow(SNAP_P, list);
    // Column 3 is filled first, so the test can see that SnapList rewrites columns 0 to 2 and
    // leaves the send cell as it was.
    for (long long i = 0; i < 3; ++i) list.setCell(i, 3, "send");
    for (long long i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SNAP_P.SnapList(i);
        EXPECT_EQ(list.shown(i, 0), std::to_string(i + 1));
        EXPECT_EQ(list.shown(i, 1), QSnapShots::SnapPrg[static_cast<std::size_t>(i)].Name());
        // The name cell is always 16 characters wide, padded with spaces.
        EXPECT_EQ(list.shown(i, 1).size(), 16u);
        EXPECT_EQ(list.shown(i, 2), c.label) << c.category;
        EXPECT_EQ(list.shown(i, 3), "send");
    }
    // Leading, inner and trailing spaces are kept as stored. The 15-character name gets one space
    // of padding.
    EXPECT_EQ(list.shown(1, 1), "  Spaced  Out   ");
    EXPECT_EQ(QSnapShots::SnapPrgCount, 3);
    // Rows outside the store or the list are left alone.
    SNAP_P.SnapList(3);
    // Here 3 equals SnapPrgCount and -1 is below zero. The row count stays 3.
    SNAP_P.SnapList(-1);
    EXPECT_EQ(list.rowCount(), 3);
}

class SnapshotOperations : public Snapshots {
protected:
    // Three snapshots: two whole 400-byte programs with seeds 10 and 20, and a 100-byte block with
    // no name or category set, which the operations below must refuse.
    void SetUp() override {
        Snapshots::SetUp();
        QSnapShots::AddSnapShotPRG(program("First", 1, 10));
        QSnapShots::AddSnapShotPRG(program("Second", 2, 20));
        T4_Program broken;
        broken.SetData(Bytes(100, 3));
        QSnapShots::AddSnapShotPRG(broken);
        openWindow(SNAP_P, list);
        // renwin::show is replaced by a counter, so a rename dialog is counted instead of shown.
        renwin::show = [this] { ++renameDialogs; };
        // Bytes sent during setup are dropped, so the wire holds only what each test sends.
        midi.clearSent();
    }
    int renameDialogs = 0;
};

TEST_F(SnapshotOperations, SendAndCopyAndRenameActOnlyOnAChosenWholeSnapshot) {
    struct Case {
        long long curSnap;
        long long selectedRow;  // -1: none
        long long sent;         // snapshot on the wire and in the editor, -1 none
    };
    // Case {5, 0, 0} shows that the selected row wins over CurSnap and is written back into it.
    // Case {0, 2, -1} selects the 100-byte snapshot, which is never sent.
    const Case cases[] = {
        {-1, 1, -1},             // no row chosen since the window opened
        {0, -1, -1},             // no row selected
        {0, 1, 1},   {5, 0, 0},  // the selected row decides
        {0, 2, -1},              // a block of the wrong size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "CurSnap " << c.curSnap << " row " << c.selectedRow);
        midi.clearSent();
        SNAP_P.Stat.clear();
        // Each case starts the edit buffer from a block no snapshot holds, so an unwanted send
        // would show as a change.
        Declaration_Module::T4_PRGE[0].SetData(counting(400, 99));
        list.selectRow(c.selectedRow);
        SNAP_P.CurSnap = c.curSnap;
        SNAP_P.SendOne();
        if (c.sent < 0) {
            EXPECT_TRUE(wire().empty());
            EXPECT_EQ(SNAP_P.Stat, "");
            EXPECT_EQ(*Declaration_Module::T4_PRGE[0].Data, counting(400, 99));
            continue;
        }
        const T4_Program& snap = QSnapShots::SnapPrg[static_cast<std::size_t>(c.sent)];
        EXPECT_EQ(SNAP_P.CurSnap, c.sent);
        // A program send puts 444 bytes on the wire for a 400-byte block.
        EXPECT_EQ(wire().size(), 444u);
        EXPECT_EQ(SNAP_P.Stat, "Sent: " + snap.Name());
        EXPECT_EQ(*Declaration_Module::T4_PRGE[0].Data, *snap.Data);
    }

    // Copy takes the selected rows when CurSnap names a whole snapshot.
    list.selectRow(1);
    // Row 1 is selected, but CurSnap names the broken snapshot. Copy and Rename go by CurSnap, so
    // both do nothing.
    SNAP_P.CurSnap = 2;
    SNAP_P.mnuCopy();
    EXPECT_TRUE(Module_List::P_LIB.COPY.empty());
    SNAP_P.mnuRename();
    EXPECT_EQ(renameDialogs, 0);
    SNAP_P.CurSnap = 1;
    SNAP_P.mnuCopy();
    ASSERT_EQ(Module_List::P_LIB.COPY_COUNT, 1);
    EXPECT_EQ(*Module_List::P_LIB.COPY[0].Data, *QSnapShots::SnapPrg[1].Data);
    // The copy is a block of its own, not the snapshot's.
    EXPECT_NE(Module_List::P_LIB.COPY[0].Data, QSnapShots::SnapPrg[1].Data);

    // The dialog opens on the snapshot; its confirmation rewrites the row.
    SNAP_P.mnuRename();
    EXPECT_EQ(renameDialogs, 1);
    // The dialog is addressed as kind SNP, bank 0, and a slot equal to the snapshot index. The
    // name field shows the trimmed name.
    EXPECT_EQ(renwin::KIND, "SNP");
    EXPECT_EQ(renwin::BANK, 0);
    EXPECT_EQ(renwin::SLOT, 1);
    EXPECT_EQ(renwin::NameField, "Second");
    // categX holds the category the dialog's confirmation writes, here 5.
    renwin::categX = 5;
    renwin::PushButton2_Action("Renamed");
    EXPECT_EQ(QSnapShots::SnapPrg[1].Name(), "Renamed         ");
    EXPECT_EQ(QSnapShots::SnapPrg[1].Cat(), 5);
    EXPECT_EQ(list.shown(1, 1), "Renamed         ");

    // After the list was cleared, CurSnap names nothing.
    QSnapShots::SnapPrgCount = 0;
    // CurSnap is still 1, but with the count at 0 it names nothing. COPY is emptied so that any
    // copy would show.
    Module_List::P_LIB.COPY.clear();
    SNAP_P.mnuCopy();
    SNAP_P.mnuRename();
    EXPECT_TRUE(Module_List::P_LIB.COPY.empty());
    EXPECT_EQ(renameDialogs, 1);
}

TEST_F(SnapshotOperations, RenamingInTheListKeepsSixteenBytesAndLeavesTheCell) {
    // RenameOne works on the selected row and takes the text it is given, here the 20 characters
    // typed into the open editor.
    list.selectRow(0);
    list.openEditor(0);
    list.typeText("A name of twenty ch.");
    SNAP_P.RenameOne(list.cell(0, 1));
    // Only the first 16 characters are kept, while the cell keeps all 20 as typed.
    EXPECT_EQ(QSnapShots::SnapPrg[0].Name(), "A name of twenty");
    EXPECT_EQ(list.cell(0, 1), "A name of twenty ch.");
    SNAP_P.RenameOne("Ab");
    // A short name is padded with spaces to 16.
    EXPECT_EQ(QSnapShots::SnapPrg[0].Name(), "Ab              ");

    const Bytes broken = *QSnapShots::SnapPrg[2].Data;
    list.selectRow(2);
    // The 100-byte snapshot is refused, so its bytes stay as they were.
    SNAP_P.RenameOne("Nothing");
    EXPECT_EQ(*QSnapShots::SnapPrg[2].Data, broken);
    list.selectRow(-1);
    // With no row selected nothing is renamed, so snapshot 0 keeps "Ab".
    SNAP_P.RenameOne("Nothing");
    EXPECT_EQ(QSnapShots::SnapPrg[0].Name(), "Ab              ");
}

TEST_F(SnapshotOperations, PasteAddsEveryCopiedProgramAsTheNextSnapshots) {
    // Three copies with seed 40 and category 3. COPY_COUNT is set to match the vector.
    for (int i = 0; i < 3; ++i) Module_List::P_LIB.COPY.push_back(program("Copied " + std::to_string(i), 3, 40));
    Module_List::P_LIB.COPY_COUNT = 3;
    const std::size_t before = beeps();
    SNAP_P.mnuPaste();
    EXPECT_EQ(QSnapShots::SnapPrgCount, 6);
    // Each pasted program beeps once, as any add does.
    EXPECT_EQ(beeps() - before, 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QSnapShots::SnapPrg[static_cast<std::size_t>(3 + i)].NameTrim(), "Copied " + std::to_string(i));
        // Numbering goes on from the store: rows 3 to 5 show 4 to 6.
        EXPECT_EQ(list.shown(3 + i, 0), std::to_string(4 + i));
    }
    Module_List::P_LIB.COPY.clear();
    // COPY_COUNT still says 3, but the vector is empty, and nothing is added.
    SNAP_P.mnuPaste();
    EXPECT_EQ(QSnapShots::SnapPrgCount, 6);
}

TEST_F(SnapshotOperations, ASaveLeavesOutABlockOfTheWrongSizeSoTheFileStaysFramed) {
    // Only the two whole snapshots are written: 13 + 2 x 400 + 13 = 826 bytes.
    const Bytes file = SNAP_P.Save_Snaps();
    ASSERT_EQ(file.size(), 26u + 2 * 400);
    QSnapShots::reset();
    // After reset, the file reloads as two snapshots in store order, so the second is "Second".
    SNAP_P.Load_Snaps(file);
    ASSERT_EQ(QSnapShots::SnapPrgCount, 2);
    EXPECT_EQ(QSnapShots::SnapPrg[1].NameTrim(), "Second");
}

TEST_F(Snapshots, TheComboTwinSendsTheComboEditBuffer) {
    QSnapShots::AddSnapShotCMB(combo("Duo", 5));
    openWindow(SNAP_C, list);
    list.selectRow(0);
    SNAP_C.CurSnap = 0;
    midi.clearSent();
    SNAP_C.SendOne();
    // A combo send puts 1176 bytes on the wire, and the status carries the 16-character padded
    // name.
    EXPECT_EQ(wire().size(), 1176u);
    EXPECT_EQ(SNAP_C.Stat, "Sent: Duo             ");
    EXPECT_EQ(*Declaration_Module::T4_CMBE.Data, *QSnapShots::SnapCmb[0].Data);
    SNAP_C.mnuRename();
    // The combo window addresses the rename dialog as kind SNC.
    EXPECT_EQ(renwin::KIND, "SNC");
}

TEST_F(Snapshots, TheInstrumentsEditBufferArrivesAsTheNextSnapshot) {
    // The intake is installed and toSNAP is set, so a requested program edit-buffer dump becomes a
    // snapshot. Advancing the clock 500 ms lets the reply arrive.
    MIDI_Module::installIntake();
    Transmit_Support::program.toSNAP = true;
    VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    clock.advance(500);
    ASSERT_EQ(QSnapShots::SnapPrgCount, 1);
    EXPECT_EQ(*QSnapShots::SnapPrg[0].Data, *Declaration_Module::T4_PRGE[0].Data);
    // The snapshot holds its own copy of the block, equal to the edit buffer's but not shared.
    EXPECT_NE(QSnapShots::SnapPrg[0].Data, Declaration_Module::T4_PRGE[0].Data);

    Transmit_Support::combo.toSNAP = true;
    VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestComboEdit, 0, 0);
    clock.advance(500);
    ASSERT_EQ(QSnapShots::SnapCmbCount, 1);
    EXPECT_EQ(*QSnapShots::SnapCmb[0].Data, *Declaration_Module::T4_CMBE.Data);
    // One beep for each arrived dump.
    EXPECT_EQ(beeps(), 2u);
}

}  // namespace
}  // namespace vx
