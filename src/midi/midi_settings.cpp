#include "midi/midi_settings.h"

#include <algorithm>
#include <filesystem>

#include "base/app_module.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "midi/midi_module.h"
#include "params/part_channels.h"

namespace vx::App_Module {
namespace {

namespace fs = std::filesystem;

// Fewer lines than the editor ever wrote: not a settings file, or a damaged one.
constexpr std::size_t kLeastLines = 9;

std::vector<std::string> midiLines() {
    using namespace MIDI_Module;
    return {std::to_string(MIDI_IN_NUMBER),
            std::to_string(MIDI_OUT_NUMBER),
            std::to_string(MIDI_KBD_NUMBER),
            MIDI_IN_STRING,
            MIDI_KBD_STRING,
            MIDI_OUT_STRING,
            ClockOn ? "on" : "off",
            RealTmCnt ? "on" : "off",
            std::to_string(Key_Piano_Module::MIDIVolume),
            std::to_string(Key_Piano_Module::MIDI_CH[0])};
}

void takeMidi(const fs::path& path) {
    auto lines = READ_T_FILE(path);
    if (!lines || lines->size() < kLeastLines) {
        setSettingsAside(path);
        return;
    }
    const auto& l = *lines;
    using namespace MIDI_Module;
    MIDI_IN_NUMBER = smallNumber(l[0]);
    MIDI_OUT_NUMBER = smallNumber(l[1]);
    MIDI_KBD_NUMBER = smallNumber(l[2]);
    MIDI_IN_STRING = l[3];
    MIDI_KBD_STRING = l[4];
    MIDI_OUT_STRING = l[5];
    if (l[6] == "on") ClockOn = true;
    RealTmCnt = l[7] != "off";
    // A velocity above 127 is no data byte.
    int velocity = smallNumber(l[8]);
    Key_Piano_Module::MIDIVolume = velocity < 20 ? 100 : std::min(velocity, 127);
    if (l.size() < 10) return;
    int channel = smallNumber(l[9]);
    if (channel < 0 || channel > 15) return;  // not a channel: the parts keep theirs
    Key_Piano_Module::setPartChannels(channel);
}

void readMidi() {
    const fs::path path = dataFile(kMidiSettingsFile);
    KeptFiles::describe(path, "the MIDI settings",
                        [](const std::vector<std::uint8_t>& bytes) { return lineListOf(bytes).size() >= kLeastLines; });
    takeMidi(path);
    // What the run starts from: the ports joined by their stored names may
    // renumber them, and that is saved with whatever else the run changes.
    KeptFiles::loadedAs(path, lineListBytes(midiLines()));
}

bool writeMidi(std::string* why = nullptr) { return WRITE_T_FILE(midiLines(), dataFile(kMidiSettingsFile), why); }

}  // namespace

void ReadWrite_MIDI(const std::string& mode) {
    try {
        if (isMode(mode, 'R'))
            readMidi();
        else if (isMode(mode, 'W'))
            writeMidi();
    } catch (...) {
        // Settings never stop the editor from starting or quitting.
    }
}

std::vector<std::uint8_t> MidiSettingsBytes() { return lineListBytes(midiLines()); }

bool WriteMIDISettings(std::string* why) {
    try {
        return writeMidi(why);
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
}

}  // namespace vx::App_Module
