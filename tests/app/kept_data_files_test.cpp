// The data files the editor reads as it starts, and the pad and generator
// settings read as their windows first open: one that does not load and
// cannot be moved aside (a link, or a folder that refuses the rename) is told
// once, is never written in that run, and what the run changed in its place
// is named at the quit, which then asks before dropping it. One that another
// program (or a second editor) replaces or rewrites while the editor runs is
// written only when the run changed it, and then that program's version is
// kept beside it and named at the quit; one it cuts, empties or removes gets
// the run's copy again. One found empty, or changing, is read again for a
// while.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/app_open.h"
#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/pref_module.h"
#include "base/quit_request.h"
#include "files/cub_cake.h"
#include "files/vuv_filel_module.h"
#include "generators/generat_par_class.h"
#include "generators/generator_module.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "performance/key_piano_module.h"
#include "performance/mouse_pad.h"
#include "phantom/phantom_collection.h"
#include "support/start_up_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Every rename refused, as a read-only data folder refuses it to anyone but
// root (the tests run as root, for whom such a folder refuses nothing).
class RefusedRenames {
public:
    RefusedRenames() : saved_(renameAside) {
        renameAside = [](const fs::path&, const fs::path&, std::error_code& ec) {
            ec = std::make_error_code(std::errc::permission_denied);
        };
    }
    ~RefusedRenames() { renameAside = saved_; }
    RefusedRenames(const RefusedRenames&) = delete;
    RefusedRenames& operator=(const RefusedRenames&) = delete;

private:
    RenameFunction saved_;
};

enum class Trouble { LinkToAFileThatDoesNotLoad, LinkToAFileThatCannotBeRead, RenameRefused };

const char* nameOf(Trouble t) {
    switch (t) {
        case Trouble::LinkToAFileThatDoesNotLoad:
            return "a link to a file that does not load";
        case Trouble::LinkToAFileThatCannotBeRead:
            return "a link to a file that cannot be read";
        case Trouble::RenameRefused:
            return "a file the folder will not let be renamed";
    }
    return "";
}

struct DataFile {
    std::string name;
    // What the file is, as messages name it.
    std::string what;
    // Bytes the file's load refuses; empty where any bytes that read load.
    std::string damaged;
    // The start's one message, for a file read (false: unreadable) but refused.
    std::function<std::string(const fs::path& path, bool read)> told;
    // A change of the run to what the file holds.
    std::function<void()> change;
    // Reads the file after the start-up (a window's first opening); null for the start-up's own.
    std::function<void()> open;
    // Another whole version of the file; empty: the editor's own with a byte changed.
    std::string other;
    // Whether the file still loads without its last kCutAtEnd bytes (what
    // ends most of them is a label, a name or a setting, not the size).
    bool loadsCutAtEnd = true;
};

// What the start saw of a file it could read but not load, or could not read
// (the troubles below put a FIFO where a file cannot be read).
Seen seenAtStart(bool read) { return read ? Seen{} : Seen{Seen::Unreadable, "Not a regular file"}; }

std::function<std::string(const fs::path&, bool)> settingsTold(const char* what) {
    return
        [=](const fs::path& path, bool read) { return settingsSetAside(what, path.string(), {}, seenAtStart(read)); };
}

std::string banksTold(const fs::path&, bool read) {
    return std::string("The saved banks file durivezov.dat ") +
           (read ? "is damaged. " : "could not be read: Not a regular file. ") +
           "Program Bank A, Program Bank B, Program Bank C, Program Bank D and Combo Bank were loaded from the "
           "factory data. The old file could not be moved aside, so it stays and is not saved over. " +
           kChangesGoBeside;
}

class KeptDataFiles : public test::StartUpFixture {
protected:
    void TearDown() override {
        Generator_Module::saveWindowSettings = nullptr;
        StartUpFixture::TearDown();
    }

    // A fresh run: the modules as loaded, the data folder empty.
    void freshRun() {
        fs::remove_all(folder.path());
        fs::create_directories(elsewhere());
        nextRun();
    }
    // Another run on the data folder as it is: the modules as loaded.
    void nextRun() {
        resetAll();
        App::hooks.Quit = [this] { ++quits; };
        quits = 0;
        dialogs.clear();
        gen = std::make_unique<GeneratParClass>();
        Generator_Module::saveWindowSettings = [this] {
            Names failed;
            if (auto f = gen->saveSettings(GeneratParClass::kGeneticsSettings)) failed.push_back(*f);
            return failed;
        };
    }
    fs::path elsewhere() const { return folder / "elsewhere"; }

    // What stands at the file's place, and what it leads to, as a check can compare.
    struct Place {
        bool link = false;
        fs::path target;
        bool fifo = false;
        std::string bytes;
        bool operator==(const Place&) const = default;
    };
    Place placeOf(const std::string& name) const {
        Place p;
        p.link = fs::is_symlink(fs::symlink_status(file(name)));
        p.target = p.link ? fs::read_symlink(file(name)) : fs::path{};
        const fs::path real = p.link ? p.target : file(name);
        p.fifo = fs::is_fifo(fs::status(real));
        if (!p.fifo) p.bytes = contentsAt(real);
        return p;
    }
    static std::string contentsAt(const fs::path& path) {
        auto bytes = readWholeFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    static void makeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }

    // Puts the trouble at the file's place; false when it does not apply.
    bool putTrouble(const DataFile& f, Trouble t) {
        const fs::path target = elsewhere() / f.name;
        switch (t) {
            case Trouble::LinkToAFileThatDoesNotLoad:
                if (f.damaged.empty()) return false;
                EXPECT_TRUE(saveFileAtomically(target, f.damaged));
                fs::create_symlink(target, file(f.name));
                return true;
            case Trouble::LinkToAFileThatCannotBeRead:
                makeFifo(target);
                fs::create_symlink(target, file(f.name));
                return true;
            case Trouble::RenameRefused:
                if (f.damaged.empty())
                    makeFifo(file(f.name));
                else
                    put(f.name, f.damaged);
                return true;
        }
        return false;
    }

    std::vector<DataFile> dataFiles() {
        auto collectionTold = [](const char* what, const char* startsAs) {
            return [=](const fs::path& path, bool read) {
                return collectionSetAside(what, path.string(), {}, startsAs, seenAtStart(read));
            };
        };
        const char* kLibrary = "empty";
        const char* kPhantom = "with one bank of initial records";
        const std::string notACollection = std::string(1000, '\x07') + "endofbanks";
        return {
            {Library_pClass::kAutoFile, "the program library", std::string(600, 'x'),
             collectionTold("the program library", kLibrary),
             [] {
                 Bytes record = test::distinctBlock(400, 9, 1);
                 ASSERT_TRUE(Module_List::P_LIB.AddItem(record, 4));
             }},
            {Library_cClass::kAutoFile, "the combo library", std::string(600, 'x'),
             collectionTold("the combo library", kLibrary),
             [] {
                 Bytes record = test::distinctBlock(1024, 9, 1);
                 ASSERT_TRUE(Module_List::C_LIB.AddItem(record, 4));
             }},
            {VUV_FileL_Module::kAllDataFile, "the banks file", std::string(5000, '\x5a'), banksTold,
             [] { Declaration_Module::T4_PROG[2][5].SetData(test::distinctBlock(400, 77, 77)); }},
            {PhantomProgramKind::kFile, "the phantom program bank collection", notACollection,
             collectionTold("the phantom program bank collection", kPhantom),
             [] { FileH::Ph_P->EXE_AddInitializedBank(); }},
            {PhantomComboKind::kFile, "the phantom combo bank collection", notACollection,
             collectionTold("the phantom combo bank collection", kPhantom),
             [] { FileH::Ph_C->EXE_AddInitializedBank(); }},
            {App_Module::kPrefsFile, "the preferences", "", settingsTold("the preferences"),
             [] { Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1; }},
            {App_Module::kMidiSettingsFile, "the MIDI settings", "1\n\n2\n\n", settingsTold("the MIDI settings"),
             [] { Key_Piano_Module::MIDIVolume = 64; }},
            {"t4export.ini", "the patch-name export paths", "", settingsTold("the patch-name export paths"),
             [] {
                 Declaration_Module::CubasePatchFileName = "/somewhere/VUV Doviz.txt";
                 CubCake::WritePaths();
             },
             nullptr,
             "/elsewhere/a folder of patch-name lists kept apart from the others/VUV Doviz.txt\n"
             "/elsewhere/a folder of patch-name lists kept apart from the others/VUV Doviz.xml\n\n\n"},
            {MousePad::kFile, "the X-Y pad setting", std::string(99, 'x'), settingsTold("the X-Y pad setting"),
             [] { MousePad::pad()->Set_Preset(2); }, [] { MousePad::Event_Open(); }, "", false},
            {"soundGen.prfn", "the genetics settings", std::string(10, 'x'), settingsTold("the genetics settings"),
             [this] { gen->set_ParFilter(3, true); },
             [this] { gen->loadSettings(GeneratParClass::kGeneticsSettings); }},
        };
    }

    // Another whole version of the file, as another program or another copy
    // of the editor saves it.
    static std::string otherVersion(const DataFile& f, std::string ours) {
        if (!f.other.empty()) return f.other;
        for (std::size_t at = ours.size() / 2; at < ours.size(); ++at) {
            if (ours[at] == '\n') continue;
            ours[at] = ours[at] == 'x' ? 'y' : 'x';
            break;
        }
        return ours;
    }

    // A run that starts, opens the windows that read data files of their
    // own, and is told everything once the event loop runs.
    void startRun() {
        EXPECT_TRUE(App::Event_Open().empty());
        for (const DataFile& f : dataFiles())
            if (f.open) f.open();
        clock.advance(100);
    }
    // The quit as the musician confirms it.
    void quit() {
        dialogs.answer(0);  // Yes, exit
        App::requestQuit();
        EXPECT_EQ(quits, 1);
    }

    // The data folder as the editor leaves it: a run that changed nothing.
    std::map<std::string, std::string> madeByTheEditor() {
        freshRun();
        startRun();
        quit();
        return folderNow();
    }
    std::map<std::string, std::string> folderNow() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.is_regular_file()) files[entry.path().filename().string()] = contentsAt(entry.path());
        return files;
    }

    std::unique_ptr<GeneratParClass> gen;
    int quits = 0;
};

// What another program does to a data file while the editor runs.
enum class Meanwhile {
    CutSoItDoesNotLoad,
    CutAtItsEnd,
    CutToNothing,
    Removed,
    Replaced,
    ReplacedByAStartOfOurs,
    RewrittenInPlace
};

const char* nameOf(Meanwhile m) {
    switch (m) {
        case Meanwhile::CutSoItDoesNotLoad:
            return "another program cut it so that it does not load";
        case Meanwhile::CutAtItsEnd:
            return "another program cut its last bytes, which some kinds load without";
        case Meanwhile::CutToNothing:
            return "another program cut it to nothing";
        case Meanwhile::Removed:
            return "another program removed it";
        case Meanwhile::Replaced:
            return "another program replaced it with a whole other version";
        case Meanwhile::ReplacedByAStartOfOurs:
            return "another program replaced it with a version that begins the run's copy";
        case Meanwhile::RewrittenInPlace:
            return "another program rewrote it in place with a whole other version";
    }
    return "";
}

// A save that stops part way: the file keeps its first bytes, too few to load.
constexpr std::size_t kCutTo = 12;
// One that stops near its end: a library's labels, a bank's name, a setting are short.
constexpr std::size_t kCutAtEnd = 2;

void doMeanwhile(Meanwhile m, const fs::path& file, const std::string& theirs) {
    switch (m) {
        case Meanwhile::CutSoItDoesNotLoad:
            ASSERT_EQ(::truncate(file.c_str(), kCutTo), 0);
            return;
        case Meanwhile::CutAtItsEnd:
            ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(fs::file_size(file) - kCutAtEnd)), 0);
            return;
        case Meanwhile::CutToNothing:
            ASSERT_EQ(::truncate(file.c_str(), 0), 0);
            return;
        case Meanwhile::Removed:
            ASSERT_TRUE(fs::remove(file));
            return;
        case Meanwhile::Replaced:
            ASSERT_TRUE(saveFileAtomically(file, theirs));
            return;
        case Meanwhile::ReplacedByAStartOfOurs: {
            auto now = readWholeFile(file);
            ASSERT_TRUE(now && now->size() > kCutAtEnd);
            now->resize(now->size() - kCutAtEnd);
            ASSERT_TRUE(saveFileAtomically(file, *now));
            return;
        }
        case Meanwhile::RewrittenInPlace: {
            struct stat before {};
            ASSERT_EQ(::stat(file.c_str(), &before), 0);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << theirs;
            struct stat after {};
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            ASSERT_EQ(after.st_ino, before.st_ino) << "the same file, written again";
            return;
        }
    }
}

// Links planted ahead (by anyone who can write the data folder) at every name
// the saves of the data files may use, the pid-named temporary of before too:
// the quit writes each file the run changed as a plain file of its own, as
// it does with no link there, and neither a link nor what it leads to changes.
TEST_F(KeptDataFiles, TheQuitWritesNoDataFileThroughALinkPlantedAtANameItsSaveMayUse) {
    auto runWithEveryChange = [&] {
        startRun();
        for (const DataFile& f : dataFiles()) f.change();
        quit();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
        return folderNow();
    };
    test::ScriptedTempSuffixes names({"planted", "free"});
    freshRun();
    const auto plain = runWithEveryChange();

    freshRun();
    const fs::path victim = elsewhere() / "victim";
    ASSERT_TRUE(saveFileAtomically(victim, std::string("not the editor's")));
    std::vector<fs::path> links;
    for (const DataFile& f : dataFiles())
        for (const std::string& suffix : {std::string("planted"), std::to_string(::getpid())}) {
            links.push_back(file(f.name + ".tmp-" + suffix));
            fs::create_symlink(victim, links.back());
        }
    const auto planted = runWithEveryChange();
    EXPECT_EQ(contentsAt(victim), "not the editor's");
    for (const fs::path& link : links) EXPECT_EQ(fs::read_symlink(link), victim) << link;
    for (const DataFile& f : dataFiles()) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file(f.name))));
        ASSERT_TRUE(plain.count(f.name));
        EXPECT_TRUE(planted.count(f.name) && planted.at(f.name) == plain.at(f.name));
    }
}

// A data file left in place at the start is told once and never written;
// what the run changed of its data is saved beside it under a free name (an
// earlier run's copy there stays), and the quit names where, asking nothing.
TEST_F(KeptDataFiles, AFileLeftInPlaceIsToldKeepsItsBytesAndTheRunsChangesAreSavedBesideIt) {
    for (const Trouble trouble :
         {Trouble::LinkToAFileThatDoesNotLoad, Trouble::LinkToAFileThatCannotBeRead, Trouble::RenameRefused}) {
        for (const bool changed : {false, true}) {
            for (const DataFile& f : dataFiles()) {
                SCOPED_TRACE(f.name + ", " + nameOf(trouble) + (changed ? ", changed in the run" : ", unchanged"));
                freshRun();
                if (!putTrouble(f, trouble)) continue;
                const std::string earlier = "an earlier run's copy";
                put(f.name + kRunCopySuffix, earlier);
                const Place before = placeOf(f.name);
                const bool read = trouble != Trouble::LinkToAFileThatCannotBeRead && !f.damaged.empty();
                {
                    std::unique_ptr<RefusedRenames> refused;
                    if (trouble == Trouble::RenameRefused) refused = std::make_unique<RefusedRenames>();
                    EXPECT_TRUE(App::Event_Open().empty());
                    if (f.open) f.open();
                }
                clock.advance(100);
                EXPECT_EQ(dialogs.messages(), Names{f.told(file(f.name), read)}) << "told once";
                if (changed) f.change();

                dialogs.clear();
                quit();
                const fs::path beside = file(f.name + kRunCopySuffix + ".1");
                EXPECT_EQ(dialogs.messages(),
                          changed ? Names{savedBeside(f.what, file(f.name).string(), beside)} : Names{});
                EXPECT_EQ(dialogs.asked().size(), changed ? 2u : 1u) << "the closing question, and no other";
                EXPECT_TRUE(placeOf(f.name) == before) << "the file and its link stay as they were";
                EXPECT_FALSE(fs::exists(fs::symlink_status(file(f.name + ".unreadable"))));
                EXPECT_EQ(contents(f.name + kRunCopySuffix), earlier);
                EXPECT_EQ(fs::exists(beside), changed);
                if (changed) EXPECT_NE(contents(beside.filename().string()), before.bytes);
            }
        }
    }
}

// The run holds a whole copy of every data file it loaded. One that another
// program left without anything that loads, or cut short (emptied, removed)
// gets the run's copy again, what was there kept aside, and the quit tells it; a whole
// other version stays when the run changed nothing, and is kept beside the
// run's version when it did.
TEST_F(KeptDataFiles,
       AFileAnotherProgramChangedIsWrittenOnlyWhenTheRunChangedItOrItNoLongerLoadsAndEveryVersionIsKept) {
    for (const Meanwhile meanwhile :
         {Meanwhile::CutSoItDoesNotLoad, Meanwhile::CutAtItsEnd, Meanwhile::CutToNothing, Meanwhile::Removed,
          Meanwhile::Replaced, Meanwhile::ReplacedByAStartOfOurs, Meanwhile::RewrittenInPlace}) {
        for (const bool changed : {false, true}) {
            for (const DataFile& f : dataFiles()) {
                SCOPED_TRACE(f.name + ", " + nameOf(meanwhile) + (changed ? ", changed in the run" : ", unchanged"));
                // Any bytes that read load as some kinds: those are never cut so as not to.
                if (meanwhile == Meanwhile::CutSoItDoesNotLoad && f.damaged.empty()) continue;
                const auto ours = madeByTheEditor();
                ASSERT_EQ(ours.count(f.name), 1u);
                const std::string theirs = otherVersion(f, ours.at(f.name));
                ASSERT_NE(theirs, ours.at(f.name));
                nextRun();
                startRun();
                EXPECT_EQ(dialogs.messages(), Names{}) << "the editor's own files load without a word";
                doMeanwhile(meanwhile, file(f.name), theirs);
                const std::string& mine = ours.at(f.name);
                const bool startOfOurs = meanwhile == Meanwhile::CutAtItsEnd ||
                                         meanwhile == Meanwhile::ReplacedByAStartOfOurs;
                const std::string left = meanwhile == Meanwhile::CutSoItDoesNotLoad ? mine.substr(0, kCutTo)
                                         : startOfOurs ? mine.substr(0, mine.size() - kCutAtEnd)
                                         : meanwhile == Meanwhile::CutToNothing ? ""
                                         : meanwhile == Meanwhile::Removed      ? "<none>"
                                                                                : theirs;
                if (changed) f.change();
                dialogs.clear();
                quit();

                auto after = folderNow();
                const std::string path = file(f.name).string();
                // A new file there that loads is another program's save, never a cut one.
                const bool whole = meanwhile == Meanwhile::Replaced || meanwhile == Meanwhile::RewrittenInPlace ||
                                   (meanwhile == Meanwhile::ReplacedByAStartOfOurs && f.loadsCutAtEnd);
                ASSERT_EQ(after.count(f.name), 1u) << "a version of the file stays in its place";
                const std::string placed = after[f.name];
                if (!changed) {
                    EXPECT_EQ(placed, whole ? left : mine) << "theirs stays, or the run's copy is saved again";
                } else {
                    EXPECT_NE(placed, theirs);
                    EXPECT_NE(placed, mine) << "the run's version, with its change";
                }
                // Where what the other program left is kept, and what the quit says it saw.
                std::string keptAs;
                Names told;
                auto keep = [&](const char* suffix, Seen::Kind seen) {
                    keptAs = f.name + suffix;
                    told = {savedAgain(f.what, path, file(keptAs), Seen{seen, {}})};
                };
                auto keepTheirs = [&] {
                    keptAs = f.name + kOtherVersionSuffix;
                    told = {changedElsewhere(f.what, path, file(keptAs))};
                };
                const bool startOfPlaced = left.size() < placed.size() && placed.compare(0, left.size(), left) == 0;
                switch (meanwhile) {
                    case Meanwhile::CutSoItDoesNotLoad:
                        keep(".unreadable", startOfPlaced ? Seen::Cut : Seen::DoesNotLoad);
                        break;
                    case Meanwhile::CutAtItsEnd:
                        if (startOfPlaced && f.loadsCutAtEnd)
                            keep(kOtherVersionSuffix, Seen::CutLoads);  // it loads: never called unreadable
                        else if (startOfPlaced)
                            keep(".unreadable", Seen::Cut);
                        else if (f.loadsCutAtEnd)
                            keepTheirs();
                        else
                            keep(".unreadable", Seen::DoesNotLoad);
                        break;
                    case Meanwhile::CutToNothing:
                        keep(kOtherVersionSuffix, Seen::Empty);
                        break;
                    case Meanwhile::Removed:
                        if (!changed) told = {savedAgain(f.what, path, {}, Seen{Seen::Removed, {}})};
                        break;
                    case Meanwhile::ReplacedByAStartOfOurs:
                        if (!f.loadsCutAtEnd)
                            keep(".unreadable", Seen::DoesNotLoad);
                        else if (changed)
                            keepTheirs();
                        break;
                    case Meanwhile::Replaced:
                    case Meanwhile::RewrittenInPlace:
                        if (changed) keepTheirs();
                        break;
                }
                if (!keptAs.empty()) EXPECT_EQ(after[keptAs], left) << "what the other program left is kept";
                EXPECT_EQ(dialogs.messages(), told);
                EXPECT_EQ(dialogs.asked().size(), told.empty() ? 1u : 2u) << "the closing question, and no other";
                // Every other data file stays as the editor left it.
                after.erase(f.name);
                after.erase(keptAs);
                auto untouched = ours;
                untouched.erase(f.name);
                EXPECT_EQ(after, untouched);
            }
        }
    }
}

// What another program is doing to a data file as the editor quits.
enum class AtQuit { EmptiedItsSaveResumingLate, SavingSlowly, SavingAgainAndAgain, CutToAStartOfOurs, Unreadable };

const char* nameOf(AtQuit a) {
    switch (a) {
        case AtQuit::EmptiedItsSaveResumingLate:
            return "another program emptied it, and its save goes on only after the reads' window";
        case AtQuit::SavingSlowly:
            return "another program writes its version slowly across the quit";
        case AtQuit::SavingAgainAndAgain:
            return "another program saves it again and again until after the reads' window";
        case AtQuit::CutToAStartOfOurs:
            return "another program left a start of the run's copy that loads";
        case AtQuit::Unreadable:
            return "another program put what cannot be read in its place";
    }
    return "";
}

// The quit reads a data file another program is saving as the start does,
// and keeps whatever stands at the file's place aside under a free name
// before it saves the run's copy: what that program writes afterwards lands
// in the kept file. Every byte any program wrote stays in the folder, the
// file's place holds a version that loads, and the quit names what it saw.
TEST_F(KeptDataFiles, ASaveAnotherProgramHasUnderWayAtTheQuitIsNeverLostNorDisplacedAndTheQuitNamesWhatItSaw) {
    for (const AtQuit meanwhile : {AtQuit::EmptiedItsSaveResumingLate, AtQuit::SavingSlowly,
                                   AtQuit::SavingAgainAndAgain, AtQuit::CutToAStartOfOurs, AtQuit::Unreadable}) {
        for (const bool changed : {false, true}) {
            for (const DataFile& f : dataFiles()) {
                SCOPED_TRACE(f.name + ", " + nameOf(meanwhile) + (changed ? ", changed in the run" : ", unchanged"));
                if (meanwhile == AtQuit::CutToAStartOfOurs && !f.loadsCutAtEnd) continue;
                const auto ours = madeByTheEditor();
                const std::string& mine = ours.at(f.name);
                const std::string theirs = otherVersion(f, mine);
                // A slow save writes a piece at least every 100 ms, one read's pause,
                // for 4.8 s, or a byte at a time for well past the reads' window.
                const std::size_t slowPieces = std::min<std::size_t>(120, theirs.size());
                const std::int64_t slowStepMs = std::min<std::int64_t>(100, 4800 / std::int64_t(slowPieces));
                ASSERT_GT(slowStepMs * std::int64_t(slowPieces), kChangedReadWindowMs + 1000);
                nextRun();
                startRun();
                if (changed) f.change();

                const fs::path place = file(f.name);
                using Pieces = std::vector<test::SlowInPlaceSave::Piece>;
                Pieces pieces;
                if (meanwhile == AtQuit::EmptiedItsSaveResumingLate)
                    pieces = {{kChangedReadWindowMs + 500, theirs.size()}};
                if (meanwhile == AtQuit::SavingSlowly)
                    for (std::size_t k = 1; k <= slowPieces; ++k)
                        pieces.push_back(
                            {static_cast<std::int64_t>(4800 * k / slowPieces), theirs.size() * k / slowPieces});
                test::SlowInPlaceSave save(theirs, pieces);
                test::RepeatedInPlaceSaves saves(theirs, kChangedReadWindowMs + 1000);
                // What the other program leaves, wherever the file has gone by then.
                std::string left = theirs;
                switch (meanwhile) {
                    case AtQuit::EmptiedItsSaveResumingLate:
                    case AtQuit::SavingSlowly:
                        save.begin(place);
                        break;
                    case AtQuit::SavingAgainAndAgain:
                        saves.begin(place);
                        break;
                    case AtQuit::CutToAStartOfOurs:
                        left = contentsAt(place);  // the run may have saved its change already
                        left.resize(left.size() - kCutAtEnd);
                        ASSERT_EQ(::truncate(place.c_str(), static_cast<off_t>(left.size())), 0);
                        break;
                    case AtQuit::Unreadable:
                        fs::remove(place);
                        fs::create_directory(place);
                        ASSERT_TRUE(saveFileAtomically(place / "inside", theirs));
                        break;
                }
                const std::int64_t start = clock.nowMs();
                beforeWholeFileRead = [&] {
                    save.writeBy(clock.nowMs() - start);
                    saves.saveBy(clock.nowMs() - start);
                };
                dialogs.clear();
                quit();
                beforeWholeFileRead = nullptr;
                // The other program ends its save after the quit.
                save.writeBy(std::numeric_limits<std::int64_t>::max());

                auto after = folderNow();
                const std::string path = place.string();
                ASSERT_EQ(after.count(f.name), 1u) << "a version of the file stays in its place";
                const std::string placed = after[f.name];
                if (changed)
                    EXPECT_TRUE(placed != mine && placed != theirs) << "the run's version, with its change";
                else
                    EXPECT_TRUE(placed == mine) << "the run's copy is saved again";
                std::string keptAs;
                Names told;
                auto keep = [&](const char* suffix, Seen seen) {
                    keptAs = f.name + suffix;
                    told = {savedAgain(f.what, path, file(keptAs), seen)};
                };
                switch (meanwhile) {
                    case AtQuit::EmptiedItsSaveResumingLate:
                        keep(kOtherVersionSuffix, Seen{Seen::Empty, {}});
                        break;
                    case AtQuit::SavingSlowly:
                    case AtQuit::SavingAgainAndAgain:
                        keep(kOtherVersionSuffix, Seen{Seen::StillSaving, {}});
                        break;
                    case AtQuit::CutToAStartOfOurs:
                        if (!changed || placed.compare(0, left.size(), left) == 0) {
                            keep(kOtherVersionSuffix, Seen{Seen::CutLoads, {}});
                        } else {
                            // Not a start of the run's changed version: another version that loads.
                            keptAs = f.name + kOtherVersionSuffix;
                            told = {changedElsewhere(f.what, path, file(keptAs))};
                        }
                        break;
                    case AtQuit::Unreadable:
                        keep(".unreadable", Seen{Seen::Unreadable, "Is a directory"});
                        break;
                }
                EXPECT_EQ(dialogs.messages(), told);
                if (meanwhile == AtQuit::Unreadable) {
                    EXPECT_TRUE(contentsAt(file(keptAs) / "inside") == theirs) << "what was in its place is kept";
                } else {
                    ASSERT_EQ(after.count(keptAs), 1u);
                    EXPECT_TRUE(after[keptAs] == left) << "every byte the other program wrote is kept";
                }
                after.erase(f.name);
                after.erase(keptAs);
                auto untouched = ours;
                untouched.erase(f.name);
                EXPECT_EQ(after, untouched) << "every other data file stays as the editor left it";
            }
        }
    }
}

// Other programs save several data files as the editor quits: the quit
// waits for them about two seconds in all, then judges each it has no time
// left for by one read, as it stands: a whole version stays, an empty one is
// kept aside.
TEST_F(KeptDataFiles, AQuitWhoseDataFilesAreBeingSavedWaitsForThemAboutTwoSecondsInAll) {
    const auto ours = madeByTheEditor();
    nextRun();
    startRun();
    const std::vector<std::string> emptied = {Library_pClass::kAutoFile, Library_cClass::kAutoFile,
                                              PhantomProgramKind::kFile};
    std::vector<std::unique_ptr<test::SlowInPlaceSave>> saves;
    std::map<std::string, std::string> theirs;
    for (const DataFile& f : dataFiles()) {
        if (std::find(emptied.begin(), emptied.end(), f.name) != emptied.end()) {
            saves.push_back(std::make_unique<test::SlowInPlaceSave>("", std::vector<test::SlowInPlaceSave::Piece>{}));
            saves.back()->begin(file(f.name));
        } else if (ours.count(f.name)) {
            theirs[f.name] = otherVersion(f, ours.at(f.name));
            put(f.name, theirs[f.name]);
        }
    }
    dialogs.clear();
    const auto pausedBefore = clock.pausedMs();
    quit();
    EXPECT_LE(clock.pausedMs() - pausedBefore, kChangedReadsInAllMs);

    auto after = folderNow();
    Names told;
    for (const DataFile& f : dataFiles()) {
        SCOPED_TRACE(f.name);
        if (theirs.count(f.name)) {
            EXPECT_TRUE(after[f.name] == theirs[f.name]) << "another whole version stays";
            continue;
        }
        if (std::find(emptied.begin(), emptied.end(), f.name) == emptied.end()) continue;
        EXPECT_TRUE(after[f.name] == ours.at(f.name));
        EXPECT_EQ(after.count(f.name + kOtherVersionSuffix), 1u);
        told.push_back(
            savedAgain(f.what, file(f.name).string(), file(f.name + kOtherVersionSuffix), Seen{Seen::Empty, {}}));
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    Names lines;
    std::istringstream said(dialogs.messages()[0]);
    for (std::string line; std::getline(said, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::sort(told.begin(), told.end());
    EXPECT_EQ(lines, told);
}

// Another program's save lands at a data file's place in the moment between
// the quit moving what stood there aside and putting the run's copy there:
// it is never replaced, but judged as any version found there, and the quit
// says where each version went.
TEST_F(KeptDataFiles, ASaveLandingAsTheQuitClearsTheFilesPlaceIsJudgedAgainAndNeverReplaced) {
    static std::string landing;
    struct Landing {
        Landing() : saved(renameAside) {
            renameAside = [](const fs::path& from, const fs::path& to, std::error_code& ec) {
                if (const int err = renameWhereNothingIs(from, to)) ec.assign(err, std::generic_category());
                if (ec || landing.empty()) return;
                // Saved as another program saves: written beside, then renamed over.
                const fs::path beside = from.parent_path() / "another program's save";
                ASSERT_TRUE(saveFileAtomically(beside, landing));
                fs::rename(beside, from);
                landing.clear();
            };
        }
        ~Landing() { renameAside = saved; }
        RenameFunction saved;
    };
    const DataFile f = dataFiles().front();
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed in the run" : "unchanged");
        const auto ours = madeByTheEditor();
        const std::string& mine = ours.at(f.name);
        const std::string theirs = otherVersion(f, mine);
        nextRun();
        startRun();
        if (changed) f.change();
        ASSERT_EQ(::truncate(file(f.name).c_str(), kCutTo), 0);
        dialogs.clear();
        landing = theirs;
        {
            Landing lands;
            quit();
        }
        const auto after = folderNow();
        const std::string path = file(f.name).string();
        const fs::path cutKept = file(f.name + ".unreadable");
        EXPECT_EQ(after.at(f.name + ".unreadable"), mine.substr(0, kCutTo));
        if (changed) {
            EXPECT_TRUE(after.at(f.name + kOtherVersionSuffix) == theirs) << "the save that landed is kept";
            EXPECT_TRUE(after.at(f.name) != theirs && after.at(f.name) != mine) << "the run's version";
            EXPECT_EQ(dialogs.messages(), Names{savedAgain(f.what, path, cutKept, Seen{Seen::Cut, {}}) + "\n" +
                                                changedElsewhere(f.what, path, file(f.name + kOtherVersionSuffix))});
        } else {
            EXPECT_TRUE(after.at(f.name) == theirs) << "the save that landed stays";
            EXPECT_EQ(dialogs.messages(), Names{savedAgain(f.what, path, cutKept, Seen{Seen::Cut, {}}, false)});
        }
    }
}

// A data file found empty as the editor reads it (another program's save
// just begun) is read again for a while: filled meanwhile, it loads; still
// empty, the run tells it and goes on as on a first run, and the quit keeps
// the empty file aside, where such a save would still land, before it saves
// the run's copy.
TEST_F(KeptDataFiles, ADataFileFoundEmptyIsReadAgainAndLoadsOnceFilledOrIsToldOnce) {
    for (const bool filled : {true, false}) {
        for (const DataFile& f : dataFiles()) {
            SCOPED_TRACE(f.name + (filled ? ", filled 300 ms later" : ", empty for good"));
            const auto ours = madeByTheEditor();
            const std::string theirs = otherVersion(f, ours.at(f.name));
            nextRun();
            using Pieces = std::vector<test::SlowInPlaceSave::Piece>;
            test::SlowInPlaceSave save(theirs, filled ? Pieces{{300, theirs.size()}} : Pieces{});
            save.begin(file(f.name));
            const std::int64_t start = clock.nowMs();
            beforeWholeFileRead = [&] { save.writeBy(clock.nowMs() - start); };
            startRun();
            beforeWholeFileRead = nullptr;
            EXPECT_EQ(dialogs.messages(), filled ? Names{} : Names{foundEmpty(f.what, file(f.name).string())});

            dialogs.clear();
            quit();
            const fs::path keptAs = file(f.name + kOtherVersionSuffix);
            EXPECT_EQ(
                dialogs.messages(),
                filled ? Names{} : Names{savedAgain(f.what, file(f.name).string(), keptAs, Seen{Seen::Empty, {}})});
            auto after = folderNow();
            // Taken as filled, the file stays; empty, it gets the run's first-run copy.
            EXPECT_EQ(after[f.name], filled ? theirs : ours.at(f.name));
            EXPECT_EQ(after.count(keptAs.filename().string()), filled ? 0u : 1u);
            EXPECT_EQ(after.count(f.name + ".unreadable"), 0u);
        }
    }
}

// Data files that another program keeps saving as the editor starts: the
// start waits for them about two seconds in all, then goes on; each is left
// in its place, where that save goes on, told, and never saved over.
TEST_F(KeptDataFiles, AStartWhoseDataFilesKeepChangingWaitsForThemAboutTwoSecondsInAll) {
    const auto ours = madeByTheEditor();
    nextRun();
    // Every read finds every data file saved again.
    std::int64_t seconds = 1'000'000'000;
    auto touchAll = [&] {
        ++seconds;
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        for (const auto& [name, bytes] : ours) ::utimensat(AT_FDCWD, file(name).c_str(), times, 0);
    };
    beforeWholeFileRead = touchAll;
    beforeMappedRead = touchAll;
    const auto pausedBefore = clock.pausedMs();
    EXPECT_TRUE(App::Event_Open().empty());
    beforeWholeFileRead = nullptr;
    beforeMappedRead = nullptr;
    EXPECT_LE(clock.pausedMs() - pausedBefore, kChangedReadsInAllMs);
    clock.advance(100);

    EXPECT_EQ(folderNow(), ours) << "nothing is moved aside mid-save";
    std::size_t kept = 0;
    for (const auto& [name, bytes] : ours) kept += KeptFiles::isKept(file(name));
    EXPECT_GE(kept, 6u) << "the files the start reads";
    ASSERT_EQ(dialogs.messages().size(), kept);
    for (const std::string& told : dialogs.messages())
        EXPECT_NE(told.find(" was still being saved by another program or another copy of the editor"),
                  std::string::npos)
            << told;

    dialogs.clear();
    quit();
    EXPECT_EQ(folderNow(), ours) << "the run changed nothing, and writes over none of them";
    EXPECT_EQ(dialogs.asked().size(), 1u) << "the closing question, and no other";
}

// How a data file comes to be kept in its place at the start, and what
// another program does to it at the quit.
enum class KeptRow { QuitOnce, QuitRefusedThenMadeLater, StillWritingAtTheQuit, LinkToAFileThatDoesNotLoad };

const char* nameOf(KeptRow r) {
    switch (r) {
        case KeptRow::QuitOnce:
            return "rewritten through the start's window, then left whole; the quit made once";
        case KeptRow::QuitRefusedThenMadeLater:
            return "the same; nothing can be written at the first quit, refused, and made a minute later";
        case KeptRow::StillWritingAtTheQuit:
            return "the same; another save of it under way across the quit";
        case KeptRow::LinkToAFileThatDoesNotLoad:
            return "a link to a file that does not load";
    }
    return "";
}

// Another program keeps saving the library, or the banks file, through the
// start's whole window, so the start leaves it in its place; the musician
// adds a program, or replaces one in a bank. The quit never writes over that
// file, saves the run's copy beside it and names where; it asks only when
// nothing could be written there, naming what would be lost.
TEST_F(KeptDataFiles, TheRunsChangesToAFileKeptAtTheStartAreSavedBesideItAndNamedAtTheQuit) {
    struct Target {
        std::string name;
        std::function<Bytes()> runsCopy;
    } const targets[] = {
        {Library_pClass::kAutoFile, [] { return Module_List::P_LIB.file_Collect(); }},
        {VUV_FileL_Module::kAllDataFile, [] { return VUV_FileL_Module::Collect_Doviz(); }},
    };
    for (const Target& target : targets) {
        for (const KeptRow row : {KeptRow::QuitOnce, KeptRow::QuitRefusedThenMadeLater, KeptRow::StillWritingAtTheQuit,
                                  KeptRow::LinkToAFileThatDoesNotLoad}) {
            SCOPED_TRACE(target.name + ", " + nameOf(row));
            const auto all = dataFiles();
            const DataFile f = *std::find_if(all.begin(), all.end(),
                                             [&](const DataFile& d) { return d.name == target.name; });
            const auto ours = madeByTheEditor();
            const std::string theirs = otherVersion(f, ours.at(f.name));
            nextRun();
            if (row == KeptRow::LinkToAFileThatDoesNotLoad) {
                fs::remove(file(f.name));
                ASSERT_TRUE(putTrouble(f, Trouble::LinkToAFileThatDoesNotLoad));
                startRun();
            } else {
                test::RepeatedInPlaceSaves saves(theirs, kChangedReadWindowMs + 1000);
                saves.begin(file(f.name));
                const std::int64_t start = clock.nowMs();
                beforeMappedRead = [&] { saves.saveBy(clock.nowMs() - start); };
                beforeWholeFileRead = beforeMappedRead;
                startRun();
                beforeMappedRead = nullptr;
                beforeWholeFileRead = nullptr;
            }
            ASSERT_TRUE(KeptFiles::isKept(file(f.name)));
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_NE(dialogs.messages()[0].find(kChangesGoBeside), std::string::npos)
                << "the start says where the run's changes go: " << dialogs.messages()[0];
            const Place left = placeOf(f.name);
            if (row != KeptRow::LinkToAFileThatDoesNotLoad) ASSERT_TRUE(left.bytes == theirs);
            f.change();

            const std::string path = file(f.name).string();
            const fs::path beside = file(f.name + kRunCopySuffix);
            if (row == KeptRow::QuitRefusedThenMadeLater) {
                dialogs.clear();
                dialogs.answer(0);  // Yes, exit
                dialogs.answer(1);  // Cancel
                {
                    test::FailingSync failing;
                    App::requestQuit();
                }
                ASSERT_EQ(dialogs.asked().size(), 2u);
                EXPECT_EQ(dialogs.asked()[1].text, "Not everything could be saved:\n" +
                                                       notSavedBeside(f.what, path, "Input/output error") +
                                                       "\n\nQuit anyway?");
                EXPECT_EQ(quits, 0);
                EXPECT_FALSE(fs::exists(beside));
                clock.advance(60'000);
            }
            test::SlowInPlaceSave save(theirs, {{1000, theirs.size()}});
            if (row == KeptRow::StillWritingAtTheQuit) save.begin(file(f.name));
            const std::int64_t quitAt = clock.nowMs();
            beforeWholeFileRead = [&] { save.writeBy(clock.nowMs() - quitAt); };
            dialogs.clear();
            quit();
            beforeWholeFileRead = nullptr;
            EXPECT_EQ(clock.nowMs(), quitAt) << "a kept file holds the quit not at all";
            save.writeBy(std::numeric_limits<std::int64_t>::max());

            EXPECT_TRUE(placeOf(f.name) == left) << "what stands in the file's place stays as it was left";
            const Bytes run = target.runsCopy();
            EXPECT_TRUE(contents(beside.filename().string()) == std::string(run.begin(), run.end()))
                << "the run's copy, with its change, beside it";
            EXPECT_EQ(dialogs.messages(), Names{savedBeside(f.what, path, beside)});
            EXPECT_EQ(dialogs.asked().size(), 2u) << "the closing question, and no other";
        }
    }
}

// Another program rewrites every data file in its place at every read and
// once more after the quit's saves: the quit waits for them within its one
// budget, close steps included (the MIDI settings are saved once), and names
// every version it kept aside.
TEST_F(KeptDataFiles, AQuitWhileAnotherProgramRewritesEveryDataFileEndsWithinItsOneWaitAndNamesEveryVersion) {
    const auto ours = madeByTheEditor();
    nextRun();
    startRun();
    std::map<std::string, std::string> theirs;
    for (const DataFile& f : dataFiles()) {
        f.change();
        theirs[f.name] = otherVersion(f, ours.at(f.name));
    }
    std::int64_t seconds = 1'700'000'000;
    auto rewriteAll = [&] {
        ++seconds;
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        for (const auto& [name, bytes] : theirs) {
            if (!fs::is_regular_file(file(name))) continue;
            test::rewriteInPlace(file(name), bytes);
            ::utimensat(AT_FDCWD, file(name).c_str(), times, 0);
        }
    };
    rewriteAll();
    Additions_Module::QuitSteps.push_back({"another program", rewriteAll});
    beforeWholeFileRead = rewriteAll;
    beforeMappedRead = rewriteAll;
    dialogs.clear();
    const std::int64_t quitAt = clock.nowMs();
    quit();
    beforeWholeFileRead = nullptr;
    beforeMappedRead = nullptr;
    EXPECT_LE(clock.nowMs() - quitAt, 2500) << "the quit's one wait";

    std::string said;
    for (const std::string& m : dialogs.messages()) said += m + "\n";
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(kOtherVersionSuffix) == std::string::npos && name.find(".unreadable") == std::string::npos)
            continue;
        ++keptAside;
        EXPECT_NE(said.find(entry.path().string() + ","), std::string::npos) << name << " is named: " << said;
    }
    EXPECT_GE(keptAside, 1);
}

TEST_F(KeptDataFiles, AnEditorThatChangedNothingQuittingLastLeavesTheOtherEditorsSaves) {
    const auto ours = madeByTheEditor();
    // The editor that changes nothing starts on the folder.
    nextRun();
    startRun();
    // A second editor, started on the same folder, adds a program to the
    // library and quits first.
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        nextRun();
        App::Event_Open();
        Bytes record = test::distinctBlock(400, 9, 1);
        const bool added = Module_List::P_LIB.AddItem(record, 4);
        std::vector<std::string> failures;
        Additions_Module::QuitConfirmed(false, &failures);
        ::_exit(added && failures.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto saved = folderNow();
    ASSERT_NE(saved.at(Library_pClass::kAutoFile), ours.at(Library_pClass::kAutoFile));

    dialogs.clear();
    quit();
    EXPECT_EQ(folderNow(), saved) << "the folder holds the other editor's library";
    EXPECT_EQ(dialogs.messages(), Names{});
}

}  // namespace
}  // namespace vx
