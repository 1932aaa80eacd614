// The toolbar's command menus: the rows each button builds from the edit state
// of the moment, what each tag does, and the layer clipboard, the single-file
// save and the failing save with real records on the loopback.
#include "editor/tool_bar_menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_menu_handlers.h"
#include "editor/import_v.h"
#include "files/vuv_filel_module.h"
#include "support/editor_fixture.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/wire_messages.h"
#include "sysex/zzzzz.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
namespace TB = ToolBarClass;
using Rows = std::vector<TB::MenuRow>;
using test::counting;

// A row pairs a label with a tag. The separator has label "-" and no tag. The blank row, empty in
// both, holds the place of a row that is unavailable, such as Paste Layer when nothing has been
// copied.
const TB::MenuRow kSep{"-", ""};
const TB::MenuRow kBlank{"", ""};

// Builds a record of the type's full block size, filled by counting up from seed so that each
// record's bytes differ, and then gives it the name.
template <class Record>
Record named(const std::string& name, std::uint8_t seed) {
    Record r;
    r.SetData(counting(Record::kBlockSize, seed));
    r.SetName(name);
    return r;
}

// Reads the whole file in binary so that saved bytes compare exactly, with no newline translation.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records each hooked action as a string in calls, so a test can compare which commands ran
// without any real window or device.
class ToolBarMenus : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // sent() advances the clock the same 2000 before reading the log, so anything set-up
        // queued is flushed here and then cleared, and each test starts with an empty log.
        clock.advance(2000);
        midi.clearLog();
        // Only the code and the first argument are recorded, as "Access <code> <a>". The third
        // argument is ignored.
        MIDI_Module::hooks.Access = [this](int code, int a, int) {
            calls.push_back("Access " + std::to_string(code) + " " + std::to_string(a));
        };
        App::menuCallees.PrefWin = [this] { calls.push_back("PrefWin"); };
        App::menuCallees.SwitchPanels = [this] { calls.push_back("SwitchPanels"); };
        TB::hooks.TBarArr_Click = [this] { calls.push_back("TBarArr_Click"); };
        notices.clear();
    }

    std::vector<test::Sent> sent() {
        clock.advance(2000);
        return test::sentMessages(midi);
    }

    std::vector<std::string> calls;
};

TEST_F(ToolBarMenus, EachButtonBuildsItsRowsFromTheEditStateOfTheMoment) {
    struct Case {
        const char* what;
        int button;
        int layer;
        bool copied;           // something in the layer clipboard
        int programs, combos;  // entries in the libraries' copy buffers
        // The value written to Declarations::Panel_Mode; here only the view rows use anything
        // other than 0.
        int panelMode;
        int mode;
        Rows rows;
    };
    // Buttons 0 to 6 are file, edit, snap, sound generators, view, templates and MIDI; 7 and -1
    // build nothing. The layer chooses the side: 0 and 200 are the program side, 512 to 1280 the
    // combo side, and 300, 9999 and -1 neither. Doviz_Mode does not choose the side, as the second
    // case shows: it runs in combo mode yet gets program rows. A paste row appears only when its
    // clipboard or library copy buffer holds something. The program paste label uses the first
    // copy's name trimmed of spaces, so "  First one  " shows as "First one".
    const std::vector<Case> cases{
        {"program side, nothing copied",
         1,
         0,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"Copy Layer", "CL"},
          kBlank,
          {"Import Layer", "IML"},
          kSep,
          {"Copy Program: ", "CP"},
          kBlank,
          {"Rename Program", "RP"},
          kSep,
          {"Initialize Program", "IP"}}},
        {"program side after a layer copy and three program copies",
         1,
         200,
         true,
         3,
         0,
         0,
         PM::kComboMode,
         {{"Copy Layer", "CL"},
          {"Paste Layer", "PL"},
          {"Import Layer", "IML"},
          kSep,
          {"Copy Program: ", "CP"},
          {"Paste Program: First one", "PP"},
          {"Rename Program", "RP"},
          kSep,
          {"Initialize Program", "IP"}}},
        {"combo side, nothing copied",
         1,
         1024,
         false,
         3,
         0,
         0,
         PM::kProgramMode,
         {{"Copy  Combo ", "CC"},
          {"Copy Voice", "CV"},
          kBlank,
          {"Import Voice", "IMV"},
          kSep,
          kBlank,
          {"Rename Combo", "RC"},
          kSep,
          {"Initialize  Combo", "IC"}}},
        {"combo side, all copied",
         1,
         1280,
         true,
         0,
         1,
         0,
         PM::kMultiMode,
         {{"Copy  Combo ", "CC"},
          {"Copy Voice", "CV"},
          {"Paste Voice", "PV"},
          {"Import Voice", "IMV"},
          kSep,
          {"Paste  Combo: R&B \xE9t\xE9", "PC"},
          {"Rename Combo", "RC"},
          kSep,
          {"Initialize  Combo", "IC"}}},
        {"edit, neither side", 1, 300, true, 3, 1, 0, PM::kProgramMode, {}},
        {"file, program side",
         0,
         200,
         false,
         0,
         0,
         0,
         PM::kComboMode,
         {{"Load Single Program", "LP"},
          {"Save Single Program", "SP"},
          kSep,
          {"Doviz Bank Manager/Librarian", "ML"},
          {"Phantom Banks", "PB"},
          kSep,
          {"Preferences", "PF"}}},
        {"file, combo side",
         0,
         512,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"Load Single Combo", "LC"},
          {"Save Single Combo", "SC"},
          kSep,
          {"Doviz Bank Manager/Librarian", "ML"},
          {"Phantom Banks", "PB"},
          kSep,
          {"Preferences", "PF"}}},
        {"file, neither side",
         0,
         -1,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {kSep, {"Doviz Bank Manager/Librarian", "ML"}, {"Phantom Banks", "PB"}, kSep, {"Preferences", "PF"}}},
        {"snap", 2, 0, false, 0, 0, 0, PM::kProgramMode, {{"Add Snapshot", "AS"}, {"View Snapshots", "VS"}}},
        {"sound generators",
         3,
         0,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"Sound Genetics", "SGEN"}, {"Morpher", "MORP"}, {"Patch Maker", "PATMK"}}},
        {"view, layer B",
         4,
         200,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"Sequencer   -> Home Key", "SQ"},
          {"Toggle Layer View   -> End Key", "HV"},
          {"Toggle Layers  -> Page Up-Dn Key", "LY"}}},
        {"view, voice 3",
         4,
         1024,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"Sequencer   -> Home Key", "SQ"},
          {"Toggle Layer View   -> End Key", "HV"},
          {"Toggle Voices  -> Page Up-Dn Key", "LY"}}},
        {"view, sequencer panel",
         4,
         0,
         false,
         0,
         0,
         1,
         PM::kComboMode,
         {{"Voice  -> Home Key", "VC"}, {"Toggle Layers  -> Page Up-Dn Key", "LY"}}},
        {"view, another panel mode",
         4,
         768,
         false,
         0,
         0,
         2,
         PM::kComboMode,
         {{"Toggle Voices  -> Page Up-Dn Key", "LY"}}},
        {"templates",
         5,
         0,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"Sequencer Templates", "TMP SEQ"}, {"Filter Templates", "TMP FLT"}, {"Envelopes Templates", "TMP ENV"}}},
        {"midi, program side",
         6,
         0,
         false,
         0,
         0,
         0,
         PM::kComboMode,
         {{"MIDI Setup", "MI"},
          kSep,
          {"Receive Current Program", "RCP"},
          {"Send Current Program", "SNP"},
          kSep,
          {"Global Settings", "GL"}}},
        {"midi, combo side",
         6,
         768,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"MIDI Setup", "MI"},
          kSep,
          {"Receive Current Combo", "RCC"},
          {"SendCurrent Combo", "SNC"},
          kSep,
          {"Global Settings", "GL"}}},
        {"midi, neither side",
         6,
         9999,
         false,
         0,
         0,
         0,
         PM::kProgramMode,
         {{"MIDI Setup", "MI"}, kSep, kSep, {"Global Settings", "GL"}}},
        {"no such button", 7, 0, true, 1, 1, 0, PM::kProgramMode, {}},
    };
    // Each case sets every input itself, so no state carries over from the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PM::Layer_ID = c.layer;
        PM::Doviz_Mode = c.mode;
        Declarations::Panel_Mode = c.panelMode;
        // Any content of layer size counts as a copied layer. An empty clipboard means nothing has
        // been copied.
        DM::COPY_Layer = c.copied ? counting(kLayerSize, 3) : Bytes{};
        // Fresh libraries empty both copy buffers, so copies made for one case cannot show up as
        // paste rows in the next.
        Module_List::P_LIB = Library_pClass{};
        Module_List::C_LIB = Library_cClass{};
        if (c.programs) {
            std::vector<T4_Program> copies{named<T4_Program>("  First one  ", 1), named<T4_Program>("Second", 2),
                                           named<T4_Program>("Third", 3)};
            // Keeps the first c.programs records. The paste label is taken from the first of them
            // whatever the count.
            copies.resize(static_cast<std::size_t>(c.programs));
            Module_List::P_LIB.copy_Add_Programs(copies, true);
        }
        if (c.combos) Module_List::C_LIB.copy_Add_Programs({named<T4_Combo>("R&B \xE9t\xE9", 4)}, true);
        EXPECT_EQ(TB::MBarMenu(c.button), c.rows);
    }
    // A negative button builds no rows, the same as an unknown button number.
    EXPECT_TRUE(TB::MBarMenu(-1).empty());
}

TEST_F(ToolBarMenus, EachTagDoesItsOneThing) {
    struct Case {
        std::string tag;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {"ML", {"Access 501 0"}},
        {"PB", {"Access 508 0"}},
        {"CP", {"Access 1100 0"}},
        {"PP", {"Access 1200 0"}},
        {"RP", {"Access 1400 0"}},
        {"IP", {"Access 1300 0"}},
        {"CC", {"Access 1100 0"}},
        {"PC", {"Access 1200 0"}},
        {"RC", {"Access 1400 0"}},
        {"IC", {"Access 1300 0"}},
        {"AS", {"Access 800 0"}},
        {"VS", {"Access 506 0"}},
        {"SGEN", {"Access 503 0"}},
        {"MORP", {"Access 505 0"}},
        {"PATMK", {"Access 881 0"}},
        {"TMP SEQ", {"Access 883 0"}},
        {"TMP FLT", {"Access 882 0"}},
        {"TMP ENV", {"Access 884 0"}},
        {"MI", {"Access 502 0"}},
        {"RCP", {"Access 402 0"}},
        {"SNP", {"Access 601 0"}},
        {"RCC", {"Access 402 0"}},
        {"SNC", {"Access 601 0"}},
        {"GL", {"Access 507 0"}},
        {"PF", {"PrefWin"}},
        {"SQ", {"SwitchPanels"}},
        {"VC", {"SwitchPanels"}},
        {"HV", {"TBarArr_Click"}},
        {"LY", {"Access 900 0"}},
        {"", {}},
        {"-", {}},
        {"XX", {}},
    };
    // Layer B, so the LY tag steps to layer A and records "Access 900 0".
    PM::Layer_ID = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        calls.clear();
        TB::MBarAction(c.tag);
        EXPECT_EQ(calls, c.calls);
    }
    // None of the tags above asks for a dialog. The empty, separator and unknown tags do nothing
    // at all.
    EXPECT_TRUE(dialogs.asked().empty());

    // The load rows open the single-file dialog of their kind.
    for (const char* tag : {"LP", "LC"}) {
        // A cancelled file dialog, so each load row only asks and then stops without loading or
        // sending.
        dialogs.answerFile(std::nullopt);
        TB::MBarAction(tag);
    }
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].text, "Load Doviz Program");
    EXPECT_EQ(dialogs.asked()[1].text, "Load Doviz Combo");
    // calls was last cleared for the "XX" case, so it being empty shows the load rows ran no
    // hooked command.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(sent().empty());
}

TEST_F(ToolBarMenus, PageUpRowStepsToTheOtherLayerOrTheNextVoiceOnOnePanel) {
    // Layers step by the first argument: from A (0) to 1, from B (200) to 0. For voices the
    // argument is the next voice's zero-based index. Voice 1 (512) gives 1 and voice 3 (1024)
    // gives 3, while voice 4 (1280) wraps round to 0. Layer 300 matches nothing, so no call is
    // made.
    const std::pair<int, std::string> steps[] = {
        {0, "Access 900 1"},    {200, "Access 900 0"},  {512, "Access 901 1"},
        {1024, "Access 901 3"}, {1280, "Access 901 0"}, {300, ""},
    };
    for (const auto& [layer, call] : steps) {
        SCOPED_TRACE(layer);
        calls.clear();
        PM::Layer_ID = layer;
        TB::MBarAction("LY");
        // An empty expected string stands for no call.
        EXPECT_EQ(calls, call.empty() ? std::vector<std::string>{} : std::vector<std::string>{call});
    }
}

TEST_F(ToolBarMenus, AClickPopsTheMenuUpBelowTheButtonAndRunsTheChosenRow) {
    PM::Layer_ID = 0;
    dialogs.answerMenu(1);
    // Button 2 at (140, 63). The menu dialog is given the position as "x,y" text along with the
    // row labels. The chosen index is zero-based, so 1 runs View Snapshots, which is Access 506.
    TB::MBar_Click(2, 140, 63);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, "140,63");
    EXPECT_EQ(dialogs.asked()[0].options, (std::vector<std::string>{"Add Snapshot", "View Snapshots"}));
    EXPECT_EQ(calls, std::vector<std::string>{"Access 506 0"});

    // Dismissed, or a blank row: nothing.
    calls.clear();
    // -1 dismisses the menu. With layer 0 and nothing copied, edit rows 1 and 5 are the blank
    // places of Paste Layer and Paste Program, so choosing them runs nothing.
    dialogs.answerMenu(-1);
    TB::MBar_Click(2, 0, 0);
    dialogs.answerMenu(1);
    TB::MBar_Click(1, 0, 0);
    dialogs.answerMenu(5);
    TB::MBar_Click(1, 0, 0);
    EXPECT_TRUE(calls.empty());
    // An empty clipboard shows that no blank row fell through to Copy Layer.
    EXPECT_TRUE(DM::COPY_Layer.empty());
    EXPECT_TRUE(sent().empty());
}

TEST_F(ToolBarMenus, ALayerCopiedFromAProgramPastesIntoAComboVoiceAsOftenAsAsked) {
    PM::Layer_ID = 0;
    const Bytes layerA = DM::T4_PRGE[0].GetLayer(0);
    // Copying only fills the clipboard and sends nothing. Once copied, the edit menu's second row
    // becomes Paste Layer.
    TB::MBarAction("CL");
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(TB::MBarMenu(1)[1], (TB::MenuRow{"Paste Layer", "PL"}));

    // The clipboard is a copy: editing layer A afterwards changes nothing pasted.
    (*DM::T4_PRGE[0].Data)[5] ^= 0xFF;
    PM::Doviz_Mode = PM::kComboMode;
    PM::Layer_ID = 1024;
    DM::T4_CMBE.SetName("My combo");
    const Bytes before = *DM::T4_CMBE.Data;
    // Pasting twice shows the paste can repeat and that the clipboard is not used up.
    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        TB::MBarAction("PV");
        const Bytes& after = *DM::T4_CMBE.Data;
        for (std::size_t i = 0; i < after.size(); ++i) {
            // The test expects the voice's bytes to start at offset 512 of the combo data.
            const bool inVoice3 = i >= 512 && i < 512 + kLayerSize;
            // For bytes before 512 this unsigned subtraction wraps round, but o is only read when
            // inVoice3 is true.
            const std::size_t o = i - 512;
            // Within the voice, offsets 99, 100 and 111 to 119 keep the combo's own bytes. Every
            // other byte of the voice comes from layer A.
            const bool kept = !inVoice3 || o == 99 || o == 100 || (o >= 111 && o <= 119);
            ASSERT_EQ(after[i], kept ? before[i] : layerA[o]) << "byte " << i;
        }
        // The combo name survives the paste, padded with spaces to 16 characters.
        EXPECT_EQ(DM::T4_CMBE.Name(), "My combo        ");
        const auto messages = sent();
        // The log is not cleared between reads, so after the second paste it holds two messages,
        // and each paste sends the whole 1176-byte combo edit message.
        ASSERT_EQ(messages.size(), static_cast<std::size_t>(paste));
        EXPECT_EQ(messages.back().bytes, ZZZZZ::Format_Doviz_Combo_Edit(DM::T4_CMBE));
        EXPECT_EQ(messages.back().bytes.size(), 1176u);
    }
    EXPECT_EQ(DM::COPY_Layer, layerA);
}

TEST_F(ToolBarMenus, AClipboardOfTheWrongSizeChangesNothingButStillSends) {
    PM::Layer_ID = 200;
    // 100 bytes is not a layer's size, so the paste leaves layer B untouched. The 444-byte program
    // edit message is still sent once.
    DM::COPY_Layer = counting(100);
    const Bytes before = *DM::T4_PRGE[0].Data;
    TB::MBarAction("PL");
    EXPECT_EQ(*DM::T4_PRGE[0].Data, before);
    const auto messages = sent();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].bytes.size(), 444u);
}

TEST_F(ToolBarMenus, SaveSingleWritesTheEditorsOwnCopyUnderItsStoredNameAndSendsNothing) {
    test::TempFolder folder;
    struct Case {
        const char* tag;
        int layer;
        std::string file;
        std::size_t size;
    };
    // Program save at layer B and combo save at voice 2, with each message's expected byte size.
    const Case cases[] = {{"SP", 200, "Lead.t4p", 444}, {"SC", 768, "Pad.t4_c", 1176}};
    // The program save takes its data from the current channel's edit buffer, here T4_PRGE[2].
    PM::CUR_CHANNEL = 2;
    DM::T4_PRGE[2].SetName("Lead 1.2  ");
    DM::T4_CMBE.SetName("Pad");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        dialogs.clear();
        PM::Layer_ID = c.layer;
        const auto path = folder.path() / c.file;
        dialogs.answerFile(path.string());
        std::string suggested;
        // The stored file name is read while the dialog is open, which shows the name is set
        // before the dialog is asked.
        dialogs.whileOpen([&] { suggested = VUV_FileL_Module::FILEMANFileName; });
        TB::MBarAction(c.tag);
        EXPECT_EQ(suggested, c.layer == 200 ? "Lead 1.2        " : "Pad             ") << "all 16 stored characters";
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, "save");
        // The name offered in the dialog differs from the stored one. "Lead 1.2  " becomes "Lead 1
        // 2": the dot turns into a space and trailing spaces are trimmed.
        EXPECT_EQ(dialogs.asked()[0].suggested, c.layer == 200 ? "Lead 1 2" : "Pad");
        const Bytes expected = c.layer == 200 ? ZZZZZ::Format_Doviz_Program_Edit(DM::T4_PRGE[2])
                                              : ZZZZZ::Format_Doviz_Combo_Edit(DM::T4_CMBE);
        ASSERT_EQ(expected.size(), c.size);
        // The file holds exactly the same bytes as the edit message the save would build.
        EXPECT_EQ(fileText(path), std::string(expected.begin(), expected.end()));
    }
    EXPECT_TRUE(sent().empty());

    // An edit buffer whose message cannot be built asks nothing.
    dialogs.clear();
    // A 10-byte buffer cannot be formatted into a message, so the save stops before any dialog.
    DM::T4_PRGE[2].SetData(counting(10));
    PM::Layer_ID = 0;
    TB::MBarAction("SP");
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(ToolBarMenus, AFailedSaveSaysWhichFileAndWhyAndLeavesTheOldFileWhole) {
    test::TempFolder folder;
    const auto path = folder.path() / "Lead.t4p";
    // Existing contents that a failed save must not cut short or replace.
    std::ofstream(path, std::ios::binary) << "old bytes";
    PM::Layer_ID = 0;
    dialogs.answerFile(path.string());
    {
        // A 4-byte limit is smaller than the 444-byte program message, so the write fails. The
        // limit ends when this block closes.
        test::FileSizeLimit limit(4);
        TB::MBarAction("SP");
    }
    EXPECT_EQ(fileText(path), "old bytes");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string told = dialogs.messages()[0];
    // The message must start with "Could not save <path>: " and then give the cause.
    EXPECT_EQ(told.rfind("Could not save " + path.string() + ": ", 0), 0u) << told;
    EXPECT_NE(told.find("too large"), std::string::npos) << told;
    EXPECT_TRUE(sent().empty());
}

TEST_F(ToolBarMenus, ImportRowsOpenTheImportDialogOnTheLayerOrVoiceShown) {
    const std::pair<std::string, int> rows[] = {{"IML", 200}, {"IMV", 1280}};
    for (const auto& [tag, layer] : rows) {
        SCOPED_TRACE(tag);
        // Drops any import dialog left from the row before, so current() can only be the one this
        // tag opens.
        ImportV::discard();
        PM::Layer_ID = layer;
        TB::MBarAction(tag);
        ImportV* m = ImportV::current();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->LayerID, layer);
        // The dialog holds a copy of the layer or voice bytes on show when it was opened.
        EXPECT_EQ(m->uLayer, layer == 200 ? DM::T4_PRGE[0].GetLayer(200) : DM::T4_CMBE.GetVoice(1280));
    }
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace vx
