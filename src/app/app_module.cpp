/*
 * Reads and writes the MIDI settings file in the data folder as ten lines: the in, out and
 * keyboard port numbers, their three names, the clock and real-time flags, the keyboard velocity
 * and the first part's channel. Each line ends with "\n\n" when Declarations::MACX is set and with
 * "\r\n" otherwise. Reading splits by the same separator, so a file reads back only under the
 * setting it was written with. ReadWrite_MIDI picks the direction and swallows every exception.
 */
#include "app/app_module.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "app/paths.h"
#include "files/atomic_file.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "performance/key_piano_module.h"

namespace vx::App_Module {
namespace {

std::string separator() { return Declarations::MACX ? "\n\n" : "\r\n"; }

// Lines as the separator pair ends them; text after the last pair is a last line.
std::vector<std::string> splitLines(std::string_view text, std::string_view sep) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(sep, at);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(at));
            break;
        }
        lines.emplace_back(text.substr(at, end - at));
        at = end + sep.size();
    }
    return lines;
}

// A decimal number; empty or non-numeric text reads as 0, a fraction is cut.
int number(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    long long v = 0;
    // from_chars takes no leading spaces and no plus sign, hence the skip above. Digits stop at
    // the first other character, so "12abc" reads as 12 and "3.7" as 3.
    auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + line.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) return 0;
    if (ec != std::errc()) return 0;
    return static_cast<int>(std::clamp<long long>(v, -1000000, 1000000));
}

void read() {
    auto bytes = readWholeFile(dataFolder() / kMidiSettingsFile);
    if (!bytes) return;
    auto lines = splitLines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), separator());
    // With fewer than nine lines, every setting keeps its current value.
    if (lines.size() < 9) return;
    using namespace MIDI_Module;
    MIDI_IN_NUMBER = number(lines[0]);
    MIDI_OUT_NUMBER = number(lines[1]);
    MIDI_KBD_NUMBER = number(lines[2]);
    MIDI_IN_STRING = lines[3];
    MIDI_KBD_STRING = lines[4];
    MIDI_OUT_STRING = lines[5];
    // "on" can only switch the clock on; any other text leaves ClockOn as it was. Real-time is on
    // unless the line is exactly "off".
    if (lines[6] == "on") ClockOn = true;
    RealTmCnt = lines[7] != "off";
    int velocity = number(lines[8]);
    // For example, 5 becomes 100 and 200 becomes 127.
    Key_Piano_Module::MIDIVolume = velocity < 20 ? 100 : std::min(velocity, 127);
    if (lines.size() < 10) return;
    int channel = number(lines[9]);
    if (channel < 0 || channel > 15) return;  // not a channel: keep the parts' channels
    auto& ch = Key_Piano_Module::MIDI_CH;
    ch[0] = channel;
    // Channel 12 gives parts 13, 14 and 15. From channel 13 up, only the first part is set, so no
    // part passes 15.
    if (channel < 13)
        for (int i = 1; i <= 3; ++i) ch[static_cast<std::size_t>(i)] = channel + i;
}

void write() {
    using namespace MIDI_Module;
    const std::string sep = separator();
    std::string text;
    for (const std::string& line :
         {std::to_string(MIDI_IN_NUMBER), std::to_string(MIDI_OUT_NUMBER), std::to_string(MIDI_KBD_NUMBER),
          MIDI_IN_STRING, MIDI_KBD_STRING, MIDI_OUT_STRING, std::string(ClockOn ? "on" : "off"),
          std::string(RealTmCnt ? "on" : "off"), std::to_string(Key_Piano_Module::MIDIVolume),
          std::to_string(Key_Piano_Module::MIDI_CH[0])})
        text += line + sep;
    saveFileAtomically(dataFolder() / kMidiSettingsFile, text);
}

}  // namespace

// Only a one-letter "R" or "W", in either case, does anything; any other mode string is ignored.
void ReadWrite_MIDI(const std::string& mode) {
    auto is = [&](char c) { return mode.size() == 1 && std::toupper(static_cast<unsigned char>(mode[0])) == c; };
    try {
        if (is('R'))
            read();
        else if (is('W'))
            write();
    } catch (...) {
        // Settings never stop the editor from starting or quitting.
    }
}

}  // namespace vx::App_Module
