// The snapshot windows' events as the core answers them: cell clicks, the
// pop-up and file menus, renaming in place, the buttons, the status timer,
// showing and hiding, and keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/commands.h"
#include "editor/access_module.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "files/files_module.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "params/declarations.h"
#include "performance/key_play_module.h"
#include "records/record_sources.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"
#include "support/editor_fixture.h"
#include "support/fake_phantom_list.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

using test::counting;

// Same shape as in the other snapshot tests, but the seed must be given.
T4_Program program(const std::string& name, int category, std::uint8_t seed) {
    T4_Program p;
    p.SetData(counting(400, seed));
    p.SetName(name);
    p.SetCat(category);
    return p;
}

// All Notes Off on channels 1 to 16, as the wire shows it.
Bytes silence() {
    Bytes out;
    // Three bytes per channel: status 0xB0 plus the channel, controller 123, value 0. That makes
    // 16 x 3 = 48 bytes.
    for (std::uint8_t c = 0; c < 16; ++c) out.insert(out.end(), {static_cast<std::uint8_t>(0xB0 + c), 123, 0});
    return out;
}

std::vector<std::string> texts(const std::vector<MenuItem>& items) {
    std::vector<std::string> out;
    // Separators become "-", so whole menus compare as lists of strings.
    for (const MenuItem& i : items) out.push_back(i.kind == MenuItem::Kind::Separator ? "-" : i.text);
    return out;
}

// Two whole snapshots and one of the wrong size, in an opened program window.
class SnapshotEvents : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        QSnapShots::installTargets();
        QSnapShots::AddSnapShotPRG(program("First", 1, 10));
        QSnapShots::AddSnapShotPRG(program("Second", 2, 20));
        T4_Program broken;
        broken.SetData(Bytes(100, 3));
        QSnapShots::AddSnapShotPRG(broken);
        SNAP_P.SnGrid = PhantomListRef(&list);
        list.selectionChanged = [] { SNAP_P.SnGrid_Change(); };  // as the window wires it
        // hideWindow is counted rather than run, so tests can see each hide.
        SNAP_P.hideWindow = [this] { ++hidden; };
        // Event_Open runs after the hooks are in place, so it lists the three snapshots into the
        // bound list.
        SNAP_P.Event_Open();
        // Traffic and log from opening are dropped, so each test sees only its own.
        midi.clearSent();
        midi.clearLog();
    }
    // The menu the last pop-up offered.
    std::vector<std::string> lastMenu() const {
        // Walks the asked dialogs from newest to oldest and returns the first of kind "items", or
        // an empty list if there is none.
        for (auto it = dialogs.asked().rbegin(); it != dialogs.asked().rend(); ++it)
            if (it->kind == "items") return texts(it->items);
        return {};
    }
    std::vector<std::string> popUpCaptions() {
        // The menu is answered with -1 first, so the pop-up is shown and read but runs nothing.
        dialogs.answerMenu(-1);
        SNAP_P.SnGrid_MouseDown(true);
        return lastMenu();
    }

    test::FakePhantomList list;
    int hidden = 0;
};

TEST_F(SnapshotEvents, OpeningListsTheStoreInOneFillWithNoRowChosen) {
    EXPECT_EQ(QSnapShots::Win_Open_SNP, 1);
    // Opening leaves no row chosen. The fill fires no selection callback, so CurSnap stays -1.
    EXPECT_EQ(SNAP_P.CurSnap, -1);
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(list.shown(1, 1), "Second          ");
    EXPECT_EQ(list.shown(1, 2), (*recordSources.programLabels)[2]);
    EXPECT_EQ(list.shown(2, 1), "");  // the broken one has no name to show
    EXPECT_EQ(list.callbacks, 0);
}

TEST_F(SnapshotEvents, ACellClickActsByBusyFlagRowValidityAndColumn) {
    const std::string label7 = (*recordSources.programLabels)[7];
    struct Case {
        const char* what;
        bool busy;
        long long row;
        int column;
        bool contextual;
        std::optional<int> category;  // the category pop-up's answer, when it must open
        bool consumed;
        long long curSnap;
        bool dump;     // the snapshot's 444-byte dump went out
        bool silence;  // All Notes Off followed
    };
    // Columns 0 to 3 are number, name, category and send. A click on a whole snapshot sets CurSnap
    // and is followed by All Notes Off; column 2 opens the category menu, and column 3 sends the
    // 444-byte dump first. A busy flag or row -1 does nothing. The broken row only sets CurSnap. A
    // contextual click sets CurSnap, sends nothing, and is the only one consumed.
    const Case cases[] = {
        {"busy", true, 0, 3, false, std::nullopt, false, -1, false, false},
        {"busy contextual", true, 1, 1, true, std::nullopt, false, -1, false, false},
        {"below the last row", false, -1, -1, false, std::nullopt, false, -1, false, false},
        {"number", false, 0, 0, false, std::nullopt, false, 0, false, true},
        {"name", false, 1, 1, false, std::nullopt, false, 1, false, true},
        {"category chosen", false, 0, 2, false, 7, false, 0, false, true},
        {"category dismissed", false, 1, 2, false, -1, false, 1, false, true},
        {"send", false, 1, 3, false, std::nullopt, false, 1, true, true},
        {"send on a broken snapshot", false, 2, 3, false, std::nullopt, false, 2, false, false},
        {"category on a broken snapshot", false, 2, 2, false, std::nullopt, false, 2, false, false},
        {"contextual", false, 0, 3, true, std::nullopt, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets CurSnap, the status and its timer, restores the two categories and
        // their rows, and gives the edit buffer a block no snapshot holds.
        SNAP_P.CurSnap = -1;
        SNAP_P.Stat.clear();
        SNAP_P.TimerStat.off();
        QSnapShots::SnapPrg[0].SetCat(1);
        QSnapShots::SnapPrg[1].SetCat(2);
        SNAP_P.SnapList(0);
        SNAP_P.SnapList(1);
        Declaration_Module::T4_PRGE[0].SetData(counting(400, 99));
        midi.clearSent();
        dialogs.clear();
        // The status is written right before the send is called.
        std::optional<bool> busyAtSend;
        // statChanged fires when the status is written. Recording GONOT then shows the busy flag
        // is up at that moment.
        SNAP_P.statChanged = [&busyAtSend] { busyAtSend = Declarations::GONOT; };
        if (c.category) dialogs.answerMenu(*c.category);
        // Whatever the click does with GONOT meanwhile, it must come back as it was set here.
        Declarations::GONOT = c.busy;

        EXPECT_EQ(SNAP_P.SnGrid_CellClick(c.row, c.column, c.contextual), c.consumed);

        SNAP_P.statChanged = nullptr;
        EXPECT_EQ(Declarations::GONOT, c.busy);
        Declarations::GONOT = false;
        EXPECT_EQ(SNAP_P.CurSnap, c.curSnap);
        EXPECT_EQ(dialogs.asked().size(), c.category ? 1u : 0u);
        Bytes expected;
        const Bytes sent = wire();
        // The expected wire is the dump's first 444 bytes, checked to start with 0xF0, followed by
        // the 48 bytes of silence where the case calls for them.
        if (c.dump) {
            ASSERT_GE(sent.size(), 444u);
            expected.assign(sent.begin(), sent.begin() + 444);
            EXPECT_EQ(expected.front(), 0xF0);
            EXPECT_EQ(busyAtSend, std::optional<bool>(true));
            const T4_Program& snap = QSnapShots::SnapPrg[static_cast<std::size_t>(c.row)];
            EXPECT_EQ(*Declaration_Module::T4_PRGE[0].Data, *snap.Data);
            EXPECT_EQ(SNAP_P.Stat, "Sent: " + snap.Name());
            EXPECT_TRUE(SNAP_P.TimerStat.running());
        } else {
            EXPECT_EQ(SNAP_P.Stat, "");
            EXPECT_FALSE(SNAP_P.TimerStat.running());
            EXPECT_EQ(*Declaration_Module::T4_PRGE[0].Data, counting(400, 99));
        }
        if (c.silence) {
            const Bytes notesOff = silence();
            expected.insert(expected.end(), notesOff.begin(), notesOff.end());
        }
        EXPECT_EQ(sent, expected);
    }
    // The chosen category stuck to snapshot 0 alone until the next case reset it.
    dialogs.answerMenu(7);
    SNAP_P.SnGrid_CellClick(0, 2, false);
    // The row's category cell shows label 7 straight away.
    EXPECT_EQ(QSnapShots::SnapPrg[0].Cat(), 7);
    EXPECT_EQ(list.shown(0, 2), label7);
    EXPECT_EQ(QSnapShots::SnapPrg[1].Cat(), 2);
}

TEST_F(SnapshotEvents, ASendThatFailsPartWayLeavesTheBusyFlagClear) {
    // Every send now throws. The exception passes out of the click, yet GONOT comes back false.
    midi.setSendsFail(true);
    EXPECT_ANY_THROW(SNAP_P.SnGrid_CellClick(1, 3, false));
    EXPECT_FALSE(Declarations::GONOT);
    midi.setSendsFail(false);
    midi.clearSent();
    // Later parameter changes reach the instrument again.
    EXPECT_FALSE(SNAP_P.SnGrid_CellClick(0, 0, false));
    // Only the 48 bytes of silence go out for a number click, so sends work again.
    EXPECT_EQ(wire().size(), 48u);
}

TEST_F(SnapshotEvents, TheStatusOfASendFromTheListClearsAfterASecondButTheSendButtonsStays) {
    // The second counts from the click: the paced dump takes part of it.
    const std::int64_t clicked = clock.nowMs();
    SNAP_P.SnGrid_CellClick(1, 3, false);
    EXPECT_EQ(SNAP_P.Stat, "Sent: Second          ");
    // Advances to one millisecond before the deadline. If the dump left the clock at clicked +
    // 300, this moves 699 ms more.
    clock.advance(clicked + 999 - clock.nowMs());
    EXPECT_EQ(SNAP_P.Stat, "Sent: Second          ");
    clock.advance(1);
    // At exactly 1000 ms after the click the status is cleared.
    EXPECT_EQ(SNAP_P.Stat, "");

    list.selectRow(0);
    // The Send button writes the same status but starts no clearing timer, so the status stays
    // after 5000 ms.
    SNAP_P.PushSend_Action();
    EXPECT_EQ(SNAP_P.Stat, "Sent: First           ");
    clock.advance(5000);
    EXPECT_EQ(SNAP_P.Stat, "Sent: First           ");
    // Until a later send from the list has been cleared by the timer.
    SNAP_P.SnGrid_CellClick(1, 3, false);
    // The list send restarts the timer, and its expiry clears the status left by the button.
    clock.advance(1000);
    EXPECT_EQ(SNAP_P.Stat, "");
}

TEST_F(SnapshotEvents, ThePopUpMenuNamesTheCurrentSnapshotAndTheCopyBuffer) {
    auto& lib = Module_List::P_LIB;
    // Fills COPY with programs of the given names and sets COPY_COUNT to match.
    const auto copied = [&lib](std::vector<std::string> names) {
        lib.COPY.clear();
        for (const auto& n : names) lib.COPY.push_back(program(n, 0, 50));
        lib.COPY_COUNT = static_cast<long long>(lib.COPY.size());
    };
    // With no snapshot current, the entries carry no label.
    EXPECT_EQ(popUpCaptions(), (std::vector<std::string>{"Copy", "Paste", "Rename"}));

    SNAP_P.SnGrid_CellClick(0, 0, false);
    // Copy and Rename carry menuLabel: the index at three digits and the 16-character name.
    EXPECT_EQ(popUpCaptions(),
              (std::vector<std::string>{"Copy 000 First           ", "Paste", "Rename 000 First           "}));
    // The row of the broken snapshot is not usable.
    SNAP_P.SnGrid_CellClick(2, 0, false);
    EXPECT_EQ(popUpCaptions(), (std::vector<std::string>{"Copy", "Paste", "Rename"}));

    copied({"  Bass  ", "Lead"});
    // Paste names the copies trimmed. Two show as "A and B", three or more as first "..." last,
    // and one stands alone.
    EXPECT_EQ(popUpCaptions()[1], "Paste Bass and Lead");
    copied({"Bass", "Lead", "Pad"});
    EXPECT_EQ(popUpCaptions()[1], "Paste Bass ... Pad");
    copied({"Solo"});
    EXPECT_EQ(popUpCaptions()[1], "Paste Solo");

    // A contextual click makes its row current without selecting it.
    EXPECT_TRUE(SNAP_P.SnGrid_CellClick(1, 1, true));
    EXPECT_EQ(popUpCaptions()[0], "Copy 001 Second          ");
    EXPECT_EQ(list.selectedIndex(), -1);

    dialogs.answerMenu(3);
    // Clearing drops the current label, but COPY is untouched, so Paste still names Solo.
    SNAP_P.PushEdit1_Action();  // "Clear the list"
    EXPECT_EQ(popUpCaptions(), (std::vector<std::string>{"Copy", "Paste Solo", "Rename"}));
}

TEST_F(SnapshotEvents, TheMenuLabelCountsFromZeroWithAtLeastThreeDigits) {
    // Adds 1232 more, so indices 0 to 1234 exist.
    for (int i = 3; i < 1235; ++i) QSnapShots::AddSnapShotPRG(program("N" + std::to_string(i), 0, 1));
    const std::pair<long long, std::string> cases[] = {
        {0, "000 First           "}, {12, "012 N12             "}, {1234, "1234 N1234           "}};
    for (const auto& [index, label] : cases) {
        SNAP_P.CurSnap = index;
        // Indices below 1000 are zero-padded to three digits, and 1234 takes four. A space and the
        // padded name follow.
        EXPECT_EQ(SNAP_P.menuLabel(), label);
    }
}

TEST_F(SnapshotEvents, ThePopUpMenuRunsTheChosenCommandAndADismissRunsNone) {
    int renameDialogs = 0;
    renwin::show = [&renameDialogs] { ++renameDialogs; };
    list.selectRow(1);
    // Tag -1 dismisses the menu, so nothing is copied.
    dialogs.answerMenu(-1);
    SNAP_P.SnGrid_MouseDown(true);
    EXPECT_EQ(Module_List::P_LIB.COPY_COUNT, 0);

    // The tags are 1 for Copy, 2 for Paste and 3 for Rename.
    dialogs.answerMenu(1);
    SNAP_P.SnGrid_MouseDown(true);
    ASSERT_EQ(Module_List::P_LIB.COPY_COUNT, 1);
    EXPECT_EQ(Module_List::P_LIB.COPY[0].NameTrim(), "Second");

    dialogs.answerMenu(2);
    SNAP_P.SnGrid_MouseDown(true);
    // Paste appends the copied Second as row 4.
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(list.shown(3, 1), "Second          ");

    dialogs.answerMenu(3);
    SNAP_P.SnGrid_MouseDown(true);
    EXPECT_EQ(renameDialogs, 1);
    // The dialog opens on selected row 1.
    EXPECT_EQ(renwin::SLOT, 1);
    // A plain press offers nothing.
    const std::size_t asked = dialogs.asked().size();
    EXPECT_FALSE(SNAP_P.SnGrid_MouseDown(false));
    EXPECT_EQ(dialogs.asked().size(), asked);

    // After "Clear the list": Copy and Rename do nothing, Paste numbers from 1.
    dialogs.answerMenu(3);
    SNAP_P.PushEdit1_Action();
    // Copy runs, then Rename, then Paste. The first two find no current snapshot, while Paste
    // appends the earlier copy as number 1.
    for (int tag : {1, 3, 2}) {
        dialogs.answerMenu(tag);
        SNAP_P.SnGrid_MouseDown(true);
    }
    EXPECT_EQ(Module_List::P_LIB.COPY_COUNT, 1);
    EXPECT_EQ(renameDialogs, 1);
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1"}));
}

TEST_F(SnapshotEvents, TheFileMenuSavesLoadsAndClears) {
    test::TempFolder folder;
    // Answers the file menu with the tag, runs the button, and returns the menu it offered.
    const auto fileMenu = [this](std::int64_t tag) {
        dialogs.answerMenu(tag);
        SNAP_P.PushEdit1_Action();
        return lastMenu();
    };
    EXPECT_EQ(fileMenu(-1), (std::vector<std::string>{"Save Programs", "Load Programs", "-", "Clear the list"}));
    EXPECT_EQ(QSnapShots::SnapPrgCount, 3);

    // Three whole snapshots make 13 + 3 x 400 + 13 bytes.
    QSnapShots::SnapPrg[2].SetData(counting(400, 30));
    QSnapShots::SnapPrg[2].SetName("Third");
    const auto saved = folder / "three.t4l";
    dialogs.answerFile(saved.string());
    fileMenu(1);
    ASSERT_TRUE(std::filesystem::exists(saved));
    // 13 + 3 x 400 + 13 = 1226 bytes.
    EXPECT_EQ(std::filesystem::file_size(saved), 1226u);
    EXPECT_EQ(dialogs.asked().back().text, "Save Program Library As");

    // Loading appends, numbered on.
    dialogs.answerFile(saved.string());
    fileMenu(2);
    EXPECT_EQ(dialogs.asked().back().text, "Load Program Library");
    // The three loaded snapshots follow as numbers 4 to 6.
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(list.shown(5, 1), "Third           ");

    // A foreign file is told and adds nothing.
    const auto foreign = folder / "notes.txt";
    std::ofstream(foreign) << "Nothing of the instrument's in here at all.";
    dialogs.answerFile(foreign.string());
    fileMenu(2);
    EXPECT_EQ(dialogs.messages().back(), kNoSnapshotsFound);
    EXPECT_EQ(list.rowCount(), 6);

    // Clear asks nothing and keeps CurSnap and lastrow.
    SNAP_P.CurSnap = 4;
    SNAP_P.lastrow = 5;
    dialogs.clear();
    fileMenu(3);
    EXPECT_EQ(dialogs.asked().size(), 1u);  // the menu alone
    EXPECT_EQ(QSnapShots::SnapPrgCount, 0);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(SNAP_P.CurSnap, 4);
    EXPECT_EQ(SNAP_P.lastrow, 5);
    QSnapShots::AddSnapShotPRG(program("Next", 1, 70));
    // The first add after clearing is number 1.
    EXPECT_EQ(list.column(0), (std::vector<std::string>{"1"}));

    // With nothing to save, no dialog opens.
    fileMenu(3);
    dialogs.clear();
    fileMenu(1);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Nothing to save."}));
    for (const auto& a : dialogs.asked()) EXPECT_NE(a.kind, "save");
}

TEST_F(SnapshotEvents, ADoubleClickMakesTheNameEditableAndTheFocusLossMakesItPlain) {
    // Nothing selected, or a broken snapshot: nothing editable.
    SNAP_P.SnGrid_DoubleClick();
    list.selectRow(2);
    SNAP_P.SnGrid_DoubleClick();
    EXPECT_FALSE(list.isEditable(2, 1));
    // lastrow is still 0, so neither double click took a row.
    EXPECT_EQ(SNAP_P.lastrow, 0);

    list.selectRow(1);
    SNAP_P.SnGrid_DoubleClick();
    EXPECT_EQ(SNAP_P.CurSnap, 1);
    EXPECT_EQ(SNAP_P.lastrow, 1);
    // Only the name column becomes editable.
    EXPECT_TRUE(list.isEditable(1, 1));
    EXPECT_FALSE(list.isEditable(1, 0));

    // Every keystroke renames; other columns rename nothing.
    list.openEditor(1);
    list.typeText("Twenty characters!!!");
    // A change reported in column 0 renames nothing.
    SNAP_P.SnGrid_CellTextChange(1, 0);
    EXPECT_EQ(QSnapShots::SnapPrg[1].Name(), "Second          ");
    SNAP_P.SnGrid_CellTextChange(1, 1);
    // Column 1 renames at once, keeping the first 16 of the 20 characters.
    EXPECT_EQ(QSnapShots::SnapPrg[1].Name(), "Twenty character");
    list.typeText("Tw");
    SNAP_P.SnGrid_CellTextChange(1, 1);
    EXPECT_EQ(QSnapShots::SnapPrg[1].Name(), "Tw              ");

    SNAP_P.SnGrid_LostFocus();
    // Losing focus makes the name cell plain again.
    EXPECT_FALSE(list.isEditable(1, 1));

    // A stale row after "Clear the list" is skipped.
    list.selectRow(1);
    SNAP_P.SnGrid_DoubleClick();
    dialogs.answerMenu(3);
    SNAP_P.PushEdit1_Action();
    // lastrow still names row 1 after the list was cleared. LostFocus skips it, and the list stays
    // empty.
    SNAP_P.SnGrid_LostFocus();
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(SnapshotEvents, TheSelectionSetsTheCurrentSnapshotAndNoSelectionKeepsIt) {
    list.selectRow(1);
    // selectionChanged calls SnGrid_Change, which sets CurSnap to the selected row.
    EXPECT_EQ(SNAP_P.CurSnap, 1);
    list.selectRow(-1);
    EXPECT_EQ(SNAP_P.CurSnap, 1);
    // A busy click still lets the list's selection set it.
    Declarations::GONOT = true;
    // A busy click is refused, but the selection change that follows still sets CurSnap.
    EXPECT_FALSE(SNAP_P.SnGrid_CellClick(2, 0, false));
    list.selectRow(2);
    EXPECT_EQ(SNAP_P.CurSnap, 2);
}

TEST_F(SnapshotEvents, EditSendsTheSelectedSnapshotToTheInstrumentHidesTheWindowAndFrontsTheEditor) {
    int editorShown = 0;
    // The editor's Show hook is counted instead of run.
    EditX::hooks.Show = [&editorShown] { ++editorShown; };
    // No selection, or a broken snapshot: nothing.
    SNAP_P.PushEdit_Action();
    list.selectRow(2);
    SNAP_P.PushEdit_Action();
    EXPECT_TRUE(wire().empty());
    EXPECT_EQ(hidden + editorShown, 0);

    list.selectRow(1);
    Declarations::GONOT = false;
    SNAP_P.PushEdit_Action();
    // 100 ms lets the paced dump finish before the wire and the instrument are checked.
    clock.advance(100);
    const Bytes& snap = *QSnapShots::SnapPrg[1].Data;
    EXPECT_EQ(wire().size(), 444u);
    // The instrument holds the snapshot as test::keptByInstrument makes it, while the edit buffer
    // holds it unchanged.
    EXPECT_EQ(instrument->programEdit, test::keptByInstrument(snap));
    EXPECT_EQ(*Declaration_Module::T4_PRGE[0].Data, snap);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(editorShown, 1);
    // Unlike a send from the list, Edit writes no status.
    EXPECT_EQ(SNAP_P.Stat, "");
}

TEST_F(SnapshotEvents, CommandFiveOhSixShowsTheWindowOfTheModeAndTheModeSwitchHidesTheOther) {
    struct Case {
        int mode;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{Program_Module::kProgramMode, {0}}, Case{Program_Module::kComboMode, {1}},
                          Case{Program_Module::kMultiMode, {}}}) {
        SCOPED_TRACE(c.mode);
        notices.clear();
        Program_Module::Doviz_Mode = c.mode;
        // Command ViewSnapshots posts a notice on kShowSnapshotsTopic with index 0 in program
        // mode, index 1 in combo mode, and none in multi mode.
        Access_Module::Access(Cmd::ViewSnapshots, 0, 0);
        std::vector<int> shown;
        for (const Notice& n : noticesOf(kShowSnapshotsTopic)) shown.push_back(n.index);
        EXPECT_EQ(shown, c.shown);
    }

    int comboHidden = 0;
    SNAP_C.hideWindow = [&comboHidden] { ++comboHidden; };
    // The combo window was never opened: the switches leave it alone.
    Module_Conf::Switch_Mode(Program_Module::kProgramMode, false);
    EXPECT_EQ(comboHidden, 0);
    QSnapShots::Win_Open_SNC = 1;
    // Each pair gives the program and combo hide counts after a switch. Switching to combo hides
    // the program window. Switching to program hides the combo window. Switching to multi hides
    // the combo window again and leaves the program count at 1.
    const std::pair<int, std::pair<int, int>> switches[] = {{Program_Module::kComboMode, {1, 0}},
                                                            {Program_Module::kProgramMode, {1, 1}},
                                                            {Program_Module::kMultiMode, {1, 2}}};
    for (const auto& [mode, counts] : switches) {
        Module_Conf::Switch_Mode(mode, false);
        EXPECT_EQ(hidden, counts.first) << mode;
        EXPECT_EQ(comboHidden, counts.second) << mode;
    }
    // Hiding keeps the rows.
    EXPECT_EQ(list.rowCount(), 3);
}

TEST_F(SnapshotEvents, ClosingHidesUnlessQuittingAndKeysGoToTheNotePlayer) {
    // A close that is not a quit is cancelled and hides the window. The open flag stays 1 either
    // way.
    EXPECT_TRUE(SNAP_P.Event_CancelClose(false));
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(SNAP_P.Event_CancelClose(true));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(QSnapShots::Win_Open_SNP, 1);

    std::vector<std::string> heard;
    // The hook records each key and reports that only "z" played.
    Key_Play_Module::hooks.PlayNoteON = [&heard](const std::string& key, bool) {
        heard.push_back(key);
        return key == "z";
    };
    EXPECT_TRUE(SNAP_P.Event_KeyDown("z"));
    EXPECT_FALSE(SNAP_P.Event_KeyDown("q"));
    // Every key goes to PlayNoteON, and KeyDown returns its answer.
    EXPECT_EQ(heard, (std::vector<std::string>{"z", "q"}));
}

TEST_F(SnapshotEvents, TheComboWindowSendsCombosAndFilesThemUnderItsOwnCode) {
    test::FakePhantomList combos;
    T4_Combo c;
    c.SetData(counting(1024, 5));
    c.SetName("Duo");
    QSnapShots::AddSnapShotCMB(c);
    // The combo window gets a list of its own. Event_Open sets Win_Open_SNC and lists the one
    // combo.
    SNAP_C.SnGrid = PhantomListRef(&combos);
    SNAP_C.Event_Open();
    EXPECT_EQ(QSnapShots::Win_Open_SNC, 1);
    EXPECT_EQ(combos.column(0), (std::vector<std::string>{"1"}));

    SNAP_C.SnGrid_CellClick(0, 3, false);
    // A combo send is 1176 bytes, followed by 48 bytes of All Notes Off.
    EXPECT_EQ(wire().size(), 1176u + 48u);
    EXPECT_EQ(SNAP_C.Stat, "Sent: Duo             ");
    EXPECT_EQ(*Declaration_Module::T4_CMBE.Data, *QSnapShots::SnapCmb[0].Data);

    dialogs.answerMenu(-1);
    SNAP_C.SnGrid_MouseDown(true);
    EXPECT_EQ(lastMenu(),
              (std::vector<std::string>{"Copy 000 Duo             ", "Paste", "Rename 000 Duo             "}));
    // The file dialog gets no file, so after the save menu only its title is checked.
    dialogs.answerFile(std::nullopt);
    dialogs.answerMenu(1);
    SNAP_C.PushEdit1_Action();
    EXPECT_EQ(lastMenu(), (std::vector<std::string>{"Save Combos", "Load Combos", "-", "Clear the list"}));
    EXPECT_EQ(dialogs.asked().back().text, "Save Doviz Combo Library As");
}

}  // namespace
}  // namespace vx
