// The data files the editor reads as it starts, and the pad and generator
// settings read as their windows first open: one that does not load and
// cannot be moved aside (a link, or a folder that refuses the rename) is told
// once, is never written in that run, and what the run changed in its place
// is named at the quit, which then asks before dropping it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/app_open.h"
#include "base/app_module.h"
#include "base/file_helpers.h"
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
    // Bytes the file's load refuses; empty where any bytes that read load.
    std::string damaged;
    // The start's one message, for a file read (false: unreadable) but refused.
    std::function<std::string(const fs::path& path, bool read)> told;
    // A change of the run to what the file holds.
    std::function<void()> change;
    // Reads the file after the start-up (a window's first opening); null for the start-up's own.
    std::function<void()> open;
};

std::string settingsTold(const fs::path& path, bool) { return settingsSetAside(path.string(), {}); }

std::string banksTold(const fs::path&, bool read) {
    return std::string("The saved banks file durivezov.dat ") + (read ? "is damaged. " : "could not be read. ") +
           "Program Bank A, Program Bank B, Program Bank C, Program Bank D and Combo Bank were loaded from the "
           "factory data. The old file could not be moved aside.";
}

class KeptDataFiles : public test::StartUpFixture {
protected:
    void TearDown() override {
        Generator_Module::saveWindowSettings = nullptr;
        StartUpFixture::TearDown();
    }

    // A fresh run: the modules as loaded, the data folder empty.
    void freshRun() {
        resetAll();
        App::hooks.Quit = [this] { ++quits; };
        quits = 0;
        dialogs.clear();
        fs::remove_all(folder.path());
        fs::create_directories(elsewhere());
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
        auto libraryTold = [](const char* what, const char* name) {
            return [=](const fs::path&, bool) {
                return std::string("The ") + what + " library could not be read. The file was kept as \"" + name +
                       "\", and the " + what + " library starts empty.";
            };
        };
        auto phantomTold = [](const char* what, const char* name) {
            return [=](const fs::path&, bool) {
                return std::string("The phantom ") + what + " bank collection could not be read. The file was kept " +
                       "as \"" + name + "\", and the phantom " + what +
                       " bank collection starts with one bank of initial records.";
            };
        };
        const std::string notACollection = std::string(1000, '\x07') + "endofbanks";
        return {
            {Library_pClass::kAutoFile, std::string(600, 'x'), libraryTold("program", Library_pClass::kAutoFile),
             [] {
                 Bytes record = test::distinctBlock(400, 9, 1);
                 ASSERT_TRUE(Module_List::P_LIB.AddItem(record, 4));
             }},
            {Library_cClass::kAutoFile, std::string(600, 'x'), libraryTold("combo", Library_cClass::kAutoFile),
             [] {
                 Bytes record = test::distinctBlock(1024, 9, 1);
                 ASSERT_TRUE(Module_List::C_LIB.AddItem(record, 4));
             }},
            {VUV_FileL_Module::kAllDataFile, std::string(5000, '\x5a'), banksTold,
             [] { Declaration_Module::T4_PROG[2][5].SetData(test::distinctBlock(400, 77, 77)); }},
            {PhantomProgramKind::kFile, notACollection, phantomTold("program", PhantomProgramKind::kFile),
             [] { FileH::Ph_P->EXE_AddInitializedBank(); }},
            {PhantomComboKind::kFile, notACollection, phantomTold("combo", PhantomComboKind::kFile),
             [] { FileH::Ph_C->EXE_AddInitializedBank(); }},
            {App_Module::kPrefsFile, "", settingsTold, [] { Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1; }},
            {App_Module::kMidiSettingsFile, "1\n\n2\n\n", settingsTold, [] { Key_Piano_Module::MIDIVolume = 64; }},
            {"t4export.ini", "", settingsTold,
             [] {
                 Declaration_Module::CubasePatchFileName = "/somewhere/VUV Doviz.txt";
                 CubCake::WritePaths();
             }},
            {MousePad::kFile, std::string(99, 'x'), settingsTold, [] { MousePad::pad()->Set_Preset(2); },
             [] { MousePad::Event_Open(); }},
            {"soundGen.prfn", std::string(10, 'x'), settingsTold, [this] { gen->set_ParFilter(3, true); },
             [this] { gen->loadSettings(GeneratParClass::kGeneticsSettings); }},
        };
    }

    std::unique_ptr<GeneratParClass> gen;
    int quits = 0;
};

TEST_F(KeptDataFiles, AFileLeftInPlaceIsToldKeepsItsBytesAndItsChangesAreAskedAboutAtTheQuit) {
    for (const Trouble trouble :
         {Trouble::LinkToAFileThatDoesNotLoad, Trouble::LinkToAFileThatCannotBeRead, Trouble::RenameRefused}) {
        for (const bool changed : {false, true}) {
            for (const DataFile& f : dataFiles()) {
                SCOPED_TRACE(f.name + ", " + nameOf(trouble) + (changed ? ", changed in the run" : ", unchanged"));
                freshRun();
                if (!putTrouble(f, trouble)) continue;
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
                dialogs.answer(0);               // Yes, exit
                if (changed) dialogs.answer(1);  // Cancel
                App::requestQuit();
                const std::string question = "Not everything could be saved:\n" + file(f.name).string() +
                                             " was left as it was, so this run's changes to it are not saved."
                                             "\n\nQuit anyway?";
                if (changed) {
                    ASSERT_EQ(dialogs.asked().size(), 2u);
                    EXPECT_EQ(dialogs.asked()[1].text, question);
                    EXPECT_EQ(dialogs.asked()[1].options, (Names{"Quit", "Cancel"}));
                    EXPECT_EQ(quits, 0);
                    EXPECT_FALSE(Additions_Module::QUITED);
                    EXPECT_TRUE(placeOf(f.name) == before);

                    // Quit anyway: the changes go, the file stays as it was.
                    dialogs.clear();
                    dialogs.answer(0);
                    dialogs.answer(0);
                    App::requestQuit();
                    ASSERT_EQ(dialogs.asked().size(), 2u);
                    EXPECT_EQ(dialogs.asked()[1].text, question);
                } else {
                    EXPECT_EQ(dialogs.asked().size(), 1u) << "only the closing question";
                }
                EXPECT_EQ(quits, 1);
                EXPECT_TRUE(placeOf(f.name) == before) << "the file and its link stay as they were";
                EXPECT_FALSE(fs::exists(fs::symlink_status(file(f.name + ".unreadable"))));
            }
        }
    }
}

}  // namespace
}  // namespace vx
