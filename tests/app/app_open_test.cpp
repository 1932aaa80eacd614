/*
 * Tests of the editor's start and quit, driven through App::Event_Open and App::requestQuit on a
 * StartUpFixture that supplies a data folder, scripted dialogs, a test MIDI host and a clock. Step
 * lists are compared by name with kOpenOrder and kQuitOrder. recorders swaps each step's body for
 * one that logs its name or throws, so order and the handling of a failing step are checked
 * without the real work. Bank contents are judged slot by slot against factoryBlock through
 * slotsDifferingFrom. The Quit fixture counts App::hooks.Quit calls, and each test queues dialog
 * answers, by option index, in the order the questions come. A later run on the same folder is
 * made by resetAll followed by another Event_Open.
 */
#include "app/app_open.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/app_module.h"
#include "base/pref_module.h"
#include "base/quit_request.h"
#include "files/cub_cake.h"
#include "files/vuv_filel_module.h"
#include "librarian/drag_coordinators.h"
#include "librarian/module_list.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "phantom/phantom_collection.h"
#include "support/file_size_limit.h"
#include "support/process_io.h"
#include "support/start_up_fixture.h"
#include "widgets/prefer_module.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Declaration_Module::T4_COMB;
using Declaration_Module::T4_PROG;

// The step names App::openSteps must give, in this order. The first test drops index 2
// ("libraries") from a copy, so a step inserted ahead of it means that index has to move too.
const Names kOpenOrder{"drag coordinators",
                       "phantom collections",
                       "libraries",
                       "skin colours",
                       "start-up pictures",
                       "part channels",
                       "program mode",
                       "received-change queue",
                       "wheel step",
                       "current part",
                       "edit buffers",
                       "parameter routing",
                       "snapshot targets",
                       "phantom targets",
                       "write dialog targets",
                       "file targets",
                       "copy targets",
                       "library targets",
                       "platform flag",
                       "text tables",
                       "generator parameters",
                       "parameter map",
                       "preferences and banks",
                       "export paths",
                       "SysEx header",
                       "MIDI ports",
                       "parameter controls"};
// The quit's save step names in order. Index 2 is "banks", which the failing-save test erases by
// position.
const Names kQuitOrder{"MIDI settings",    "preferences",    "banks",        "program library", "combo library",
                       "phantom programs", "phantom combos", "export paths", "X-Y pad setting", "generator settings"};

// Keeps only the names, so a whole step list compares with one EXPECT_EQ.
Names namesOf(const std::vector<Step>& steps) {
    Names out;
    for (const auto& s : steps) out.push_back(s.name);
    return out;
}

// The same steps, each replaced by one that records its name; `failing` throws instead.
std::vector<Step> recorders(const std::vector<Step>& steps, Names& log, const std::string& failing = "") {
    std::vector<Step> out;
    for (const auto& s : steps) {
        // log is captured by reference, so the returned steps must run while the caller's log
        // still exists. name and failing are copied, so the source list may go away first.
        out.push_back({s.name, [&log, name = s.name, failing] {
                           // Throwing before the push_back keeps a failing step out of the log, so
                           // the log lists exactly the steps that completed.
                           if (name == failing) throw std::runtime_error("refused");
                           log.push_back(name);
                       }});
    }
    return out;
}

// Takes the list by value and swaps run for each step called name. With no such step, the copy
// comes back unchanged.
std::vector<Step> replaced(std::vector<Step> steps, const std::string& name, std::function<void()> run) {
    for (auto& s : steps)
        if (s.name == name) s.run = std::move(run);
    return steps;
}

// Programs are 400-byte blocks and combos 1024-byte blocks, each distinct per bank and slot, so a
// block loaded into the wrong slot or bank also counts as differing.
Bytes factoryBlock(bool combo, int bank, int slot) { return test::distinctBlock(combo ? 1024 : 400, bank, slot); }

// Counts how many of a bank row's 128 slots do not hold their factory block. 0 means the row
// matches the factory data, and a bank with one changed slot gives 1.
template <class Row>
int slotsDifferingFrom(const Row& row, bool combo, int bank) {
    int n = 0;
    for (int i = 0; i < 128; ++i) {
        const auto& r = row[static_cast<std::size_t>(i)];
        // A slot with no Data counts as differing, so an empty slot never passes for a factory
        // one.
        if (!r.Data || *r.Data != factoryBlock(combo, bank, i)) ++n;
    }
    return n;
}

// Adds MIDI settings files and existence checks in the fixture's data folder to the start-up
// fixture.
class StartUp : public test::StartUpFixture {
protected:
    // "zvkvuvT4.ini" naming the output port `out` and the part's base channel.
    void putMidiSettings(const std::string& out, const std::string& velocity = "100",
                         const std::string& channel = "0") {
        // Ten values, each followed by an empty line: three zeros, two empty values, the output
        // port name, "off", "on", the velocity and the base channel.
        std::string text;
        for (const std::string& line : {std::string("0"), std::string("0"), std::string("0"), std::string(),
                                        std::string(), out, std::string("off"), std::string("on"), velocity, channel})
            text += line + "\n\n";
        put(App_Module::kMidiSettingsFile, text);
    }
    bool exists(const std::string& name) const { return fs::exists(file(name)); }
};

// A failing step shows up in Event_Open's result as "name: message", while the steps after it
// still run.
TEST_F(StartUp, TheOpenEventRunsEveryStepInOrderAndAFailingStepStopsNone) {
    ASSERT_EQ(namesOf(App::openSteps()), kOpenOrder);
    ASSERT_EQ(namesOf(App::quitSteps()), kQuitOrder);

    Names log;
    const auto failed = App::Event_Open(recorders(App::openSteps(), log, "libraries"));
    Names expected = kOpenOrder;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(failed, Names{"libraries: refused"});
    // What a confirmed quit saves and closes is in place once the open event is over.
    EXPECT_EQ(namesOf(Additions_Module::QuitSteps), kQuitOrder);
    EXPECT_EQ(namesOf(Additions_Module::QuitCloseSteps), Names{"MIDI ports"});
}

// Even with the libraries step throwing, the MIDI client is created, the named output is joined,
// the parameter controls are built and the banks still load.
TEST_F(StartUp, AThrowingLibraryStepStillBuildsTheControlsAndOpensThePorts) {
    // The destination and the settings name the same port, so the start can join it as output 0.
    midi.addDestination("Doviz Out");
    putMidiSettings("Doviz Out");
    const auto failed = App::Event_Open(replaced(App::openSteps(), "libraries", [] { throw std::runtime_error("x"); }));
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(MIDI_OSX_Module::clientCreated);
    EXPECT_EQ(midi.joinedOutput(), 0);
    EXPECT_NE(Par_Module::control(Par_Module::ZVKPAR, 0, 0), nullptr);
    EXPECT_EQ(slotsDifferingFrom(T4_PROG[2], false, 2), 0);  // the banks were loaded too
}

TEST_F(StartUp, FirstStartInAnEmptyDataFolderGivesTheDefaults) {
    // Off-default values are set first, so the checks below show that the start assigns the
    // defaults rather than leaving what was there.
    Key_Piano_Module::MIDIVolume = 7;
    Key_Piano_Module::octave = 0;
    Key_Piano_Module::MIDI_CH = {9, 9, 9, 9};
    Pref_Module::Pref_Control[Pref_Module::kWheelStep] = -1;
    (void)MIDI_Module::PRMC.Add(1, 2, 3);

    // An empty data folder is no failure: Event_Open returns no failed steps.
    EXPECT_TRUE(App::Event_Open().empty());

    for (int bank = 0; bank < 4; ++bank)
        EXPECT_EQ(slotsDifferingFrom(T4_PROG[static_cast<std::size_t>(bank)], false, bank), 0) << "bank " << bank;
    EXPECT_EQ(slotsDifferingFrom(T4_COMB[0], true, 0), 0);
    EXPECT_EQ(Pref_Module::Pref_Control[Pref_Module::kWheelStep], 1);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 100);
    EXPECT_EQ(Key_Piano_Module::octave, 36);
    EXPECT_EQ((std::array<int, 4>{Key_Piano_Module::MIDI_CH[0], Key_Piano_Module::MIDI_CH[1],
                                  Key_Piano_Module::MIDI_CH[2], Key_Piano_Module::MIDI_CH[3]}),
              (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 0);
    EXPECT_EQ(Program_Module::Doviz_Mode, Program_Module::kProgramMode);
    EXPECT_EQ(Program_Module::CUR_CHANNEL, 0);
    EXPECT_EQ(MIDI_Module::Receive_TYPE, -1);
    EXPECT_EQ(Declarations::QHEAD, (Bytes{0xF0, 0x01, 0x26}));
    EXPECT_TRUE(Declarations::MACX);
    EXPECT_TRUE(New_LIBW_Module::DRAG_P && New_LIBW_Module::DRAG_C);
    EXPECT_EQ(Prefer_Module::AppColorSkin, 0x38383Du);
    // The edit buffers hold the initial sounds, name blank.
    EXPECT_EQ(Declaration_Module::T4_PRGE[3].GetData().size(), 400u);
    EXPECT_EQ(Declaration_Module::T4_PRGE[3].NameTrim(), "");
    EXPECT_EQ(Declaration_Module::T4_CMBE.GetData().size(), 1024u);
    // An ASSERT inside this lambda returns only from the lambda, so a null collection skips that
    // collection's remaining checks while the test goes on to the next call.
    auto oneInitialBank = [](const auto& collection) {
        ASSERT_TRUE(collection);
        ASSERT_EQ(collection->uCount(), 0);
        EXPECT_EQ(collection->BANK_NAME[0], "INITIAL PROGRAMS");
        EXPECT_EQ(collection->DATA[0].size(), collection->kBankSize);
    };
    oneInitialBank(FileH::Ph_P);
    oneInitialBank(FileH::Ph_C);
    // Starting reads; nothing is written or moved aside.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(StartUp, StoredSettingsReplaceTheStartValues) {
    // The -1 on the seventh line is read as the wheel step, replacing the default 1 seen in the
    // empty-folder test.
    put(App_Module::kPrefsFile, "\n\n\n\n\n\n-1\n1\n");
    // An empty port name, velocity 64 and base channel 4.
    putMidiSettings("", "64", "4");
    App::Event_Open();
    EXPECT_EQ(Pref_Module::Pref_Control[Pref_Module::kWheelStep], -1);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 64);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH[0], 4);
    // The four parts take consecutive channels from the base, 4, 5, 6 and 7, so MIDI_CH[3] is 7.
    // With base 0, the same rule gives the 0 to 3 of the empty-folder test.
    EXPECT_EQ(Key_Piano_Module::MIDI_CH[3], 7);
}

TEST_F(StartUp, WithoutAnyFactoryDataEveryBankSlotStillHoldsACompleteRecord) {
    // Empties the factory data, so the checks below show that full-size bank and edit-buffer
    // records are built without it.
    _x_zevevurazu::inject({});
    App::Event_Open();
    for (int bank = 0; bank < 4; ++bank)
        for (const auto& r : T4_PROG[static_cast<std::size_t>(bank)]) ASSERT_EQ(r.GetData().size(), 400u);
    for (const auto& r : T4_COMB[0]) ASSERT_EQ(r.GetData().size(), 1024u);
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].GetData().size(), 400u);
    EXPECT_EQ(Declaration_Module::T4_CMBE.GetData().size(), 1024u);
}

// Counts App::hooks.Quit calls, so a test can see whether a request reached the final quit.
class Quit : public StartUp {
protected:
    void SetUp() override {
        StartUp::SetUp();
        App::hooks.Quit = [this] { ++quits; };
    }
    int quits = 0;
};

TEST_F(Quit, NoSavesNothingThenYesRunsEverySaveStepOnceInOrder) {
    Names log;
    Additions_Module::QuitSteps = recorders(App::quitSteps(), log);
    // Option 1 is "No": nothing is saved, the hook is not called and QUITED stays false.
    dialogs.answer(1);
    App::requestQuit();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(Additions_Module::QUITED);

    // Option 0 is "Yes": each save step runs once in kQuitOrder, then the hook runs once.
    dialogs.answer(0);
    App::requestQuit();
    EXPECT_EQ(log, kQuitOrder);
    EXPECT_EQ(quits, 1);
    // Later close events pass without asking or saving.
    EXPECT_FALSE(Additions_Module::QuitApp());
    App::requestQuit();
    EXPECT_EQ(log, kQuitOrder);
    // Two questions in all, so the third request asked nothing.
    EXPECT_EQ(dialogs.asked().size(), 2u);
    for (const auto& a : dialogs.asked()) {
        EXPECT_EQ(a.text, "Are you sure you want to exit?");
        EXPECT_EQ(a.options, (Names{"Yes", "No"}));
        EXPECT_EQ(a.style, AskStyle::Question);
    }
}

TEST_F(Quit, AFailingSaveStepDoesNotStopTheLaterOnesAndQuitAnywayGoesOn) {
    Names log;
    // Only "banks" throws. The steps after it still run and are logged.
    Additions_Module::QuitSteps = recorders(App::quitSteps(), log, "banks");
    // The first answer confirms the exit. The second answers the failure question that follows,
    // whose option 0 is "Quit".
    dialogs.answer(0);
    dialogs.answer(0);  // Quit anyway
    App::requestQuit();
    Names expected = kQuitOrder;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    // The failure question lists each failed step as "name: message" between its heading and "Quit
    // anyway?".
    EXPECT_EQ(dialogs.asked()[1].text, "Not everything could be saved:\nbanks: refused\n\nQuit anyway?");
    EXPECT_EQ(dialogs.asked()[1].options, (Names{"Quit", "Cancel"}));
}

// A full data folder: every quit save fails. Each is named with its file and
// the system's reason; Cancel keeps the editor open with everything in memory,
// and once space is free the next quit saves it all.
TEST_F(Quit, FailedSavesAreNamedAndCancelKeepsEverythingForTheNextQuit) {
    midi.addDestination("Doviz Out");
    putMidiSettings("Doviz Out");
    App::Event_Open();
    const Bytes changed = test::distinctBlock(400, 77, 77);
    // A change in memory that the cancelled quit must not lose.
    T4_PROG[2][5].SetData(changed);
    const std::string settingsBefore = contents(App_Module::kMidiSettingsFile);
    dialogs.answer(0);  // Yes, exit
    dialogs.answer(1);  // Cancel
    {
        // While full is alive, the saves fail with "File too large", as the expected message below
        // shows. The limit ends with the block, before the checks and the second quit.
        test::FileSizeLimit full(1);
        App::requestQuit();
    }
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(Additions_Module::QUITED);
    // Cancel leaves the MIDI client open, so the close step did not run.
    EXPECT_TRUE(midi.clientOpen());
    // The MIDI settings file keeps its earlier bytes, not a partial write.
    EXPECT_EQ(contents(App_Module::kMidiSettingsFile), settingsBefore);
    for (const char* name : {App_Module::kPrefsFile, VUV_FileL_Module::kAllDataFile, "t4proglib.ini", "t4comblib.ini",
                             "t4phantompbanks.dat", "t4phantomcmbs.dat", CubCake::kPathsFile})
        EXPECT_FALSE(exists(name)) << name;
    ASSERT_EQ(dialogs.asked().size(), 2u);
    std::string expected = "Not everything could be saved:";
    const std::vector<std::pair<std::string, std::string>> steps{{"MIDI settings", App_Module::kMidiSettingsFile},
                                                                 {"preferences", App_Module::kPrefsFile},
                                                                 {"banks", VUV_FileL_Module::kAllDataFile},
                                                                 {"program library", "t4proglib.ini"},
                                                                 {"combo library", "t4comblib.ini"},
                                                                 {"phantom programs", "t4phantompbanks.dat"},
                                                                 {"phantom combos", "t4phantomcmbs.dat"},
                                                                 {"export paths", CubCake::kPathsFile}};
    // Each of the eight failing steps is named in quit order, with its full path and the system's
    // reason. The X-Y pad and generator steps do not appear in the expected text.
    for (const auto& [step, name] : steps)
        expected += "\n" + step + ": Could not save " + file(name).string() + ": File too large.";
    EXPECT_EQ(dialogs.asked()[1].text, expected + "\n\nQuit anyway?");

    // A fresh dialog record: with space free again, one "Yes" must be enough.
    dialogs.clear();
    dialogs.answer(0);
    App::requestQuit();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(dialogs.asked().size(), 1u);  // only the closing question: every save went through
    EXPECT_FALSE(midi.clientOpen());
    // A new run on the same folder reads back the change that was kept through the cancel.
    resetAll();
    App::Event_Open();
    EXPECT_EQ(T4_PROG[2][5].GetData(), changed);
}

TEST_F(Quit, ConfirmedQuitWritesTheMidiSettingsAndTheBanksAndClosesThePorts) {
    App::Event_Open();
    ASSERT_TRUE(MIDI_OSX_Module::clientCreated);
    // "No" leaves the data folder empty and the client open.
    dialogs.answer(1);
    App::requestQuit();
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_TRUE(midi.clientOpen());

    dialogs.answer(0);
    App::requestQuit();
    EXPECT_TRUE(exists(App_Module::kMidiSettingsFile));
    // With no changes, the written banks file equals the factory data byte for byte.
    EXPECT_EQ(contents(VUV_FileL_Module::kAllDataFile),
              std::string(_x_zevevurazu::zevevurazu().begin(), _x_zevevurazu::zevevurazu().end()));
    EXPECT_FALSE(midi.clientOpen());
    EXPECT_FALSE(MIDI_OSX_Module::clientCreated);
    // The libraries write their files, empty ones included; the phantom
    // collections write their one initial bank.
    EXPECT_EQ(contents("t4proglib.ini").size(), 520u);
    EXPECT_EQ(contents("t4comblib.ini").size(), 565u);
    for (const char* name : {"t4phantompbanks.dat", "t4phantomcmbs.dat"})
        EXPECT_TRUE(contents(name).ends_with("endofbanksINITIAL PROGRAMS\r\n")) << name;
}

TEST_F(Quit, ABankChangedBeforeQuittingComesBackAtTheNextStart) {
    App::Event_Open();
    const Bytes changed = test::distinctBlock(400, 77, 77);
    T4_PROG[2][5].SetData(changed);
    // Runs the confirmed quit without asking the question.
    Additions_Module::QuitConfirmed();

    resetAll();
    App::Event_Open();
    EXPECT_EQ(T4_PROG[2][5].GetData(), changed);
    // Only slot 5 of bank C differs from the factory data. The other checked banks come back
    // unchanged.
    EXPECT_EQ(slotsDifferingFrom(T4_PROG[2], false, 2), 1);
    EXPECT_EQ(slotsDifferingFrom(T4_PROG[0], false, 0), 0);
    EXPECT_EQ(slotsDifferingFrom(T4_COMB[0], true, 0), 0);
    // The saved file loaded without trouble, so nothing was kept aside.
    EXPECT_FALSE(exists("durivezov.dat.unreadable"));

    // Quitting again with nothing changed writes the same bytes.
    const std::string first = contents(VUV_FileL_Module::kAllDataFile);
    Additions_Module::QuitConfirmed();
    EXPECT_TRUE(contents(VUV_FileL_Module::kAllDataFile) == first);
    EXPECT_TRUE(dialogs.messages().empty());
}

// Every file of the data folder dated a year back, by name: a write since
// shows as a newer time without waiting.
std::map<std::string, fs::file_time_type> agedFiles(const fs::path& folder) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    std::map<std::string, fs::file_time_type> files;
    // Each entry's time is set and recorded with the same value, so an untouched folder makes
    // filesOf equal this map.
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::last_write_time(entry.path(), old);
        files[entry.path().filename().string()] = old;
    }
    return files;
}

// Maps each name in the folder to its write time, for comparing against agedFiles.
std::map<std::string, fs::file_time_type> filesOf(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = fs::last_write_time(entry.path());
    return files;
}

TEST_F(Quit, AQuitThatChangedNothingWritesNothingAndAChangedRecordWritesItsLibraryAlone) {
    App::Event_Open();
    for (int i = 0; i < 3; ++i) {
        Bytes record = test::distinctBlock(400, 9, i);
        // Three added records give the first quit a changed library to write.
        ASSERT_TRUE(Module_List::P_LIB.AddItem(record, 4));
    }
    ASSERT_TRUE(Additions_Module::QuitConfirmed());
    const auto firstQuit = filesOf(folder.path());
    ASSERT_TRUE(firstQuit.contains("t4proglib.ini"));
    ASSERT_TRUE(firstQuit.contains(App_Module::kPrefsFile));

    // Aged before the run reads them, as a folder left alone since is.
    const auto aged = agedFiles(folder.path());
    resetAll();
    App::Event_Open();
    // The I/O counters bracket the quit alone, so the reads made by the start do not count.
    const auto ioBefore = test::processIo();
    ASSERT_TRUE(Additions_Module::QuitConfirmed());
    const auto io = test::ioBetween(ioBefore, test::processIo());
    // No file's time moved and no bytes were read or written: a run that changed nothing leaves
    // the folder alone.
    EXPECT_EQ(filesOf(folder.path()), aged);
    EXPECT_EQ(io.written, 0u) << "nothing written";
    EXPECT_EQ(io.read, 0u) << "no file read";

    resetAll();
    App::Event_Open();
    const std::string before = contents("t4proglib.ini");
    // Renaming one record changes only the program library.
    ASSERT_TRUE(Module_List::P_LIB.set_Name(4, 1, "Renamed"));
    auto expected = agedFiles(folder.path());
    ASSERT_TRUE(Additions_Module::QuitConfirmed());
    const auto after = filesOf(folder.path());
    EXPECT_NE(after.at("t4proglib.ini"), expected.at("t4proglib.ini"));
    // Only the library's time may differ. Every other file keeps its aged time.
    expected["t4proglib.ini"] = after.at("t4proglib.ini");
    EXPECT_EQ(after, expected);
    // Names are fixed width, so renaming keeps the size: "Renamed" has 7 characters and is padded
    // with 9 spaces to 16.
    EXPECT_EQ(contents("t4proglib.ini").size(), before.size());
    EXPECT_NE(contents("t4proglib.ini").find("Renamed         "), std::string::npos);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(StartUp, ADamagedBankInTheAllDataFileIsNamedAndTheFileKeptAside) {
    App::Event_Open();
    ASSERT_TRUE(VUV_FileL_Module::PreSave_App());
    std::string damaged = contents(VUV_FileL_Module::kAllDataFile);
    // The marker "T4 PrgBnk 2>" has 12 characters, so bankC is the offset of the first byte of
    // bank C's data.
    const std::size_t bankC = damaged.find("T4 PrgBnk 2>") + 12;
    damaged.erase(bankC + 7000, 1);  // bank C one byte short
    resetAll();
    fs::remove(file(VUV_FileL_Module::kAllDataFile));
    put(VUV_FileL_Module::kAllDataFile, damaged);

    App::Event_Open();
    EXPECT_TRUE(dialogs.messages().empty()) << "told once the event loop runs";
    // Advancing the clock runs the event loop, which shows the deferred message once.
    clock.advance(0);
    const std::string aside = (folder / "durivezov.dat.unreadable").string();
    EXPECT_EQ(dialogs.messages(),
              Names{"The saved banks file durivezov.dat is damaged. Program Bank C was loaded from the factory data. "
                    "The old file was kept as " +
                    aside + "."});
    // The damaged bytes are kept aside unchanged, and the banks file itself is gone.
    EXPECT_EQ(contents("durivezov.dat.unreadable"), damaged);
    EXPECT_FALSE(exists(VUV_FileL_Module::kAllDataFile));

    Additions_Module::QuitConfirmed();
    // The quit writes a full banks file again and leaves the kept copy as it was.
    EXPECT_EQ(contents(VUV_FileL_Module::kAllDataFile).size(), 336018u);
    EXPECT_EQ(contents("durivezov.dat.unreadable"), damaged);
}

TEST_F(Quit, ABankWithAnIncompleteRecordIsLeftOutOfTheSaveAlone) {
    App::Event_Open();
    // A default-constructed program at bank B, slot 9, makes that bank's record incomplete.
    T4_PROG[1][9] = T4_Program{};
    EXPECT_TRUE(VUV_FileL_Module::PreSave_App());
    const std::string saved = contents(VUV_FileL_Module::kAllDataFile);
    // One bank section less than the full file: a 12-byte start marker, 128 records of 400 bytes
    // (51200) and a 12-byte end marker.
    EXPECT_EQ(saved.size(), 336018u - (12 + 51200 + 12));
    EXPECT_EQ(saved.find("T4 PrgBnk 1>"), std::string::npos);
    EXPECT_NE(saved.find("T4 PrgBnk 2>"), std::string::npos);
    EXPECT_NE(saved.find("<T4 CmbBnk 0"), std::string::npos);
}

TEST_F(StartUp, ADamagedAllDataFileGivesOnlyItsBadBanksFromTheFactoryAndIsMovedAside) {
    // A saved file with bank C changed, then damaged in one way each.
    App::Event_Open();
    const Bytes changed = test::distinctBlock(400, 77, 77);
    T4_PROG[2][5].SetData(changed);
    ASSERT_TRUE(VUV_FileL_Module::PreSave_App());
    const std::string good = contents(VUV_FileL_Module::kAllDataFile);
    // Offset of bank B's data, just past its 12-character marker.
    const std::size_t bankB = good.find("T4 PrgBnk 1>") + 12;

    // bankCFromFile says whether bank C's changed slot is still read from the damaged file.
    struct Case {
        std::string what;
        std::string bytes;
        bool bankCFromFile;
    };
    std::string shortB = good;
    shortB.erase(bankB + 100, 1);
    std::string longB = good;
    longB.insert(bankB + 100, 1, 'x');
    // A byte missing from bank B or added to it costs only bank B. A file cut inside bank B, or
    // one with no markers, loses bank C as well.
    const std::vector<Case> cases{
        {"bank B one byte short", shortB, true},
        {"bank B one byte long", longB, true},
        {"cut off inside bank B", good.substr(0, bankB + 5000), false},
        {"random bytes", std::string(5000, '\x5a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        // A fresh folder for each case, so one case's kept-aside file cannot answer for the next.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        put(VUV_FileL_Module::kAllDataFile, c.bytes);
        App::Event_Open();
        EXPECT_EQ(slotsDifferingFrom(T4_PROG[1], false, 1), 0);  // from the factory
        EXPECT_EQ(T4_PROG[2][5].GetData() == changed, c.bankCFromFile);
        EXPECT_FALSE(exists(VUV_FileL_Module::kAllDataFile));
        EXPECT_EQ(contents("durivezov.dat.unreadable"), c.bytes);
    }
}

}  // namespace
}  // namespace vx
