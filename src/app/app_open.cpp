/*
 * Builds the editor's start as a list of named steps and its confirmed quit as two more lists.
 * openSteps makes the run's global objects in a fixed order: drag coordinators, phantom
 * collections and libraries first, then the edit buffers and the routing and target tables, then
 * the preferences and banks, and last the MIDI ports and parameter controls. Event_Open runs these
 * steps under one shared time budget for data files that keep changing, then installs quitSteps
 * and quitCloseSteps into Additions_Module. Every quit save that fails throws the message the quit
 * shows.
 */
#include "app/app_open.h"

#include <filesystem>
#include <stdexcept>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/pref_module.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "files/cub_cake.h"
#include "files/files_module.h"
#include "files/vuv_filel_module.h"
#include "files/write_dialogs.h"
#include "generators/generator_module.h"
#include "librarian/drag_coordinators.h"
#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/midi_settings.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/parameter_module.h"
#include "params/parameter_routing.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "performance/mouse_pad.h"
#include "phantom/phantom_collection.h"
#include "snapshots/q_snap_shots.h"
#include "sysex/map_module.h"
#include "widgets/prefer_module.h"

namespace vx::App {
namespace {

// The header Declarations::QHEAD must hold once the preferences and banks are read; the "SysEx
// header" step compares against it.
const Bytes kSysexHeader{0xF0, 0x01, 0x26};

void makeDragCoordinators() {
    New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
    New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
}

// Replaces the global with a fresh object and then runs its Constructor, so each open starts from
// a new collection.
template <class Collection>
void makeCollection(std::unique_ptr<Collection>& global) {
    global = std::make_unique<Collection>();
    global->Constructor();
}

void makePhantomCollections() {
    makeCollection(FileH::Ph_P);
    makeCollection(FileH::Ph_C);
}

// Each library is reset to a default-built value before its Constructor runs, so the Constructor
// never sees what an earlier value left.
void makeLibraries() {
    Module_List::P_LIB = Library_pClass{};
    Module_List::P_LIB.Constructor();
    Module_List::C_LIB = Library_cClass{};
    Module_List::C_LIB.Constructor();
}

void setPartChannels() {
    // Part i gets MIDI channel i, so parts 0 to 3 go on channels 0 to 3.
    for (int i = 0; i < 4; ++i) Key_Piano_Module::MIDI_CH[static_cast<std::size_t>(i)] = i;
}

// The banks from the all-data file. A file that cannot be read, or that gives
// any bank from the factory data, is moved aside (or kept in place) before
// anything can replace it, and one message, once the event loop runs, tells
// which banks came from the factory data and where the old file went. A
// missing or empty file is the first run: no message.
void loadBanks() {
    using namespace VUV_FileL_Module;
    App_Module::describe(kAllDataFile, "the banks file", allDataLoads);
    App_Module::SetAside aside;
    // aside records whether the file could not be read; the returned text is what PreLoad_App
    // parses.
    const std::string data = App_Module::Load_PREFER(kAllDataFile, &aside);
    // The indexes of the banks that had to come from the factory data; empty means every bank came
    // from the file.
    const std::vector<int> fromFactory = PreLoad_App(data);
    // What the run starts from: the quit saves only what changes after.
    App_Module::loadedAs(kAllDataFile, Collect_Doviz());
    // Only an unreadable file reaches the message without a move here. A readable file needs a
    // message only when it had content and still gave factory banks, and only that file is moved
    // aside.
    if (!aside.unreadable) {
        if (data.empty() || fromFactory.empty()) return;
        try {
            // value_or leaves movedTo empty when no move happened, which selects the "could not be
            // moved aside" wording below.
            aside.movedTo = moveAsideUnreadable(std::filesystem::path(App_Module::EDITOR_FOLDER()) / kAllDataFile)
                                .value_or(std::filesystem::path{});
        } catch (...) {
            // No data folder: nothing to move.
        }
    }
    const std::string banks = bankTitles(fromFactory);
    Seen seen;
    try {
        // What was last observed of the file: a reason text and whether another writer was still
        // saving it.
        seen = KeptFiles::seen(App_Module::dataFile(kAllDataFile));
    } catch (...) {
        // No data folder: nothing was read.
    }
    // "Still saving" is reported only for an unreadable file: an unreadable file seen as
    // StillSaving gets the "left as it is" text, while the same file of any other kind gets "could
    // not be read".
    const bool saving = aside.unreadable && seen.kind == Seen::StillSaving;
    std::string text = std::string("The saved banks file ") + kAllDataFile;
    if (saving)
        text += " was still being saved by another program or another copy of the editor as the editor started. ";
    else if (aside.unreadable)
        text += seen.reason.empty() ? " could not be read. " : " could not be read: " + seen.reason + ". ";
    else
        text += " is damaged. ";
    // One bank takes "was"; two or more take "were".
    text += banks + (fromFactory.size() == 1 ? " was" : " were") + " loaded from the factory data.";
    if (saving) {
        text += std::string(" The file is left as it is and not saved over. ") + kChangesGoBeside +
                " To read it once that save has ended, quit the editor and start it again.";
    } else if (!aside.movedTo.empty()) {
        text += " The old file was kept as " + aside.movedTo.string() + ".";
    } else {
        text += std::string(" The old file could not be moved aside, so it stays and is not saved over. ") +
                kChangesGoBeside;
    }
    tellWhenRunning(text);
}

// A quit save that failed throws the message the quit shows.
template <class Save>
void saved(const Save& save, const std::string& path) {
    std::string why;
    // The save fills why with the system's reason, and couldNotSave turns the path and that reason
    // into the quit's message.
    if (!save(&why)) throw std::runtime_error(couldNotSave(path, why));
}

template <class Collection>
void savePhantom(Collection* collection) {
    // A collection that was never made is skipped, not saved.
    if (!collection) return;
    // The path is taken once, so the save and the failure message name the same file.
    const std::string path = collection->Path_PhantomData();
    saved([&](std::string* why) { return collection->PreSave_PHANTOM(path, why); }, path);
}

}  // namespace

// Later steps read what earlier ones made. Routing and target tables follow createEditState. The
// header check follows the preferences and banks and comes before the MIDI ports open.
std::vector<Step> openSteps() {
    return {
        {"drag coordinators", makeDragCoordinators},
        {"phantom collections", makePhantomCollections},
        {"libraries", makeLibraries},
        {"skin colours", Prefer_Module::IntColors},
        {"start-up pictures",
         [] {
             // The shell sets InitPic; without it the step does nothing.
             if (hooks.InitPic) hooks.InitPic();
         }},
        {"part channels", setPartChannels},
        {"program mode", [] { Program_Module::Doviz_Mode = Program_Module::kProgramMode; }},
        {"received-change queue", [] { MIDI_Module::PRMC.clear(); }},
        {"wheel step", [] { Pref_Module::Pref_Control[Pref_Module::kWheelStep] = 1; }},
        {"current part", [] { Program_Module::CUR_CHANNEL = 0; }},
        {"edit buffers", createEditState},
        {"parameter routing", Program_Module::installRouting},
        {"snapshot targets", QSnapShots::installTargets},
        {"phantom targets", FileH::installTargets},
        {"write dialog targets", WriteDialogs::installTargets},
        {"file targets", Files_Module::installTargets},
        {"copy targets", Module_List::installCopyTargets},
        {"library targets", installLibraryTargets},
        // InitFlags sets the SysEx header too: nothing is sent before the ports open.
        {"platform flag",
         [] {
             Declarations::InitFlags();
             MIDI_Module::Receive_TYPE = -1;
         }},
        {"text tables", Declarations::LoadLabels},
        {"generator parameters", Parameter_Module::ContructPar},
        {"parameter map", MapModule::MphPam},
        {"preferences and banks", StartMeUp},
        {"export paths", CubCake::ReadPaths},
        {"SysEx header",
         [] {
             // Anything run since the platform flag step may have changed QHEAD. If it no longer
             // equals kSysexHeader, InitFlags sets it again before the ports open.
             if (Declarations::QHEAD != kSysexHeader) Declarations::InitFlags();
         }},
        {"MIDI ports", MIDI_OSX_Module::Initialize_MIDI_OSX},
        {"parameter controls", T4_Module::InitializeParameters},
    };
}

// The budget object is scoped to the steps alone, so its limit ends before the quit lists are
// installed.
std::vector<std::string> Event_Open(const std::vector<Step>& steps) {
    std::vector<std::string> failed;
    {
        // Data files that keep changing hold the start this long at most, all together.
        ChangedReadBudget changing(kChangedReadsInAllMs);
        failed = runEachStep(steps);
    }
    // The quit lists are installed even when open steps failed, so a confirmed quit still saves
    // what the run holds.
    Additions_Module::QuitSteps = quitSteps();
    Additions_Module::QuitCloseSteps = quitCloseSteps();
    return failed;
}

// Velocity and octave are set before the preferences are read. The banks load last, after the
// preferences.
void StartMeUp() {
    Key_Piano_Module::MIDIVolume = 100;
    Key_Piano_Module::octave = 36;
    App_Module::ReadWrite_Pref("R");
    loadBanks();
}

std::vector<Step> quitSteps() {
    return {
        {"MIDI settings",
         [] { saved(App_Module::WriteMIDISettings, App_Module::dataFilePath(App_Module::kMidiSettingsFile)); }},
        {"preferences",
         [] {
             // SavePreferences answers a message only on failure, and that message is thrown as it
             // stands, without couldNotSave's wording.
             if (auto failed = App_Module::SavePreferences()) throw std::runtime_error(*failed);
         }},
        {"banks",
         [] { saved(VUV_FileL_Module::PreSave_App, App_Module::dataFilePath(VUV_FileL_Module::kAllDataFile)); }},
        {"program library",
         [] {
             // The library saves itself; the path given here only names the file in the failure
             // message.
             saved([](std::string* why) { return Module_List::P_LIB.PreSave_Lib(why); },
                   App_Module::dataFilePath(Library_pClass::kAutoFile));
         }},
        {"combo library",
         [] {
             saved([](std::string* why) { return Module_List::C_LIB.PreSave_Lib(why); },
                   App_Module::dataFilePath(Library_cClass::kAutoFile));
         }},
        {"phantom programs", [] { savePhantom(FileH::Ph_P.get()); }},
        {"phantom combos", [] { savePhantom(FileH::Ph_C.get()); }},
        // Saved whatever the run did: one another program cut or removed gets the run's paths again.
        {"export paths", [] { saved(CubCake::WritePaths, App_Module::dataFilePath(CubCake::kPathsFile)); }},
        {"X-Y pad setting", MousePad::File_Save_Pad},
        {"generator settings", Generator_Module::saveSettingsAtQuit},
    };
}

std::vector<Step> quitCloseSteps() { return {{"MIDI ports", MIDI_OSX_Module::KillMIDI_OSX}}; }

}  // namespace vx::App
