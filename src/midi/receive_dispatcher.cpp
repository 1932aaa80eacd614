// The road of every received SysEx message, and the identity reply.
#include <string>

#include "base/quit_request.h"
#include "base/services.h"
#include "midi/dump_intake.h"
#include "midi/midi_io.h"
#include "midi/on_line_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declarations.h"
#include "params/editor_links.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "sysex/sysex_catalogue.h"

namespace vx::VUV_MIDI_Module {
namespace {

constexpr std::uint8_t kUniversalNonRealTime = 0x7E;
constexpr std::uint8_t kGeneralInformation = 0x06;
constexpr std::uint8_t kIdentityReply = 0x02;
constexpr std::size_t kIdentityReplyLength = 15;

// Hooks left unset are skipped, so a message with no receiver is simply dropped.
void call(const std::function<void(const Bytes&)>& hook, const Bytes& message) {
    if (hook) hook(message);
}

// Reads a byte's two nibbles as major.minor: 0x23 (35) gives "2.3".
std::string version(std::uint8_t b) { return std::to_string(b / 16) + "." + std::to_string(b % 16); }

// What DeviceInq shows after naming a model, and whether the editor then asks to quit.
struct Refusal {
    const char* message;  // nullptr: not refused
    bool quit;
};

}  // namespace

// Every received SysEx message goes through the identity check first; then only this maker's
// device messages set the on-line flag and reach a hook, chosen by the command byte.
void MIDIExclRec(const Bytes& m) {
    Declarations::BusyScope busy;
    if (m.size() <= Sysex::kCommandPos) return;  // too short to name a sender and a command
    // An identity reply is handled here and still goes on to the maker check below.
    if (m[1] == kUniversalNonRealTime && m[3] == kGeneralInformation) DeviceInq(m);
    // The instrument's own messages, and the editor's loop-back, start F0 01 26.
    if (m[1] != Sysex::kManufacturer || m[2] != Sysex::kDevice) return;
    // Any command from the instrument counts as its answer to the on-line test, even one with no
    // case below.
    on_line_module::ON_LINE = true;
    switch (m[Sysex::kCommandPos]) {
        case Sysex::kProgramData:
            call(Program_Module::dumpIntake.Rec_Sound_Dump, m);
            break;
        case Sysex::kProgramEditData:
            call(Program_Module::dumpIntake.Rec_SPanel_Dump, m);
            break;
        case Sysex::kComboData:
            call(Program_Module::dumpIntake.Rec_Combo_Dump, m);
            break;
        case Sysex::kComboEditData:
            call(Program_Module::dumpIntake.Rec_CPanel_Dump, m);
            break;
        case Sysex::kGlobalDump:
            // A global dump also marks the connection on line, but only while the Exists hook
            // reports true.
            if (MIDI_IO::hooks.Exists && MIDI_IO::hooks.Exists() && MIDI_IO::hooks.SetOnLine)
                MIDI_IO::hooks.SetOnLine();
            call(PGlobals_Module::hooks.Main_Dump, m);
            break;
        case Sysex::kProgramMode:
            Module_Conf::switchMode(Program_Module::kProgramMode, false);
            break;
        case Sysex::kComboMode:
            Module_Conf::switchMode(Program_Module::kComboMode, false);
            break;
        default:
            break;
    }
}

// Runs a message the editor sent through the same dispatch, then restores the on-line flag, so the
// editor's own echo never reads as the instrument answering.
void LoopBack(const Bytes& m) {
    // Restored in the destructor, so the flag comes back even when a hook throws.
    struct KeepOnLine {
        bool was = on_line_module::ON_LINE;
        ~KeepOnLine() { on_line_module::ON_LINE = was; }
    } keep;
    MIDIExclRec(m);
}

void DeviceInq(const Bytes& m) {
    // Bytes up to 13 are read below, so shorter messages are ignored.
    if (m.size() < kIdentityReplyLength) return;
    std::string status = "Connected - Device Unknown";
    // Unknown makers and models keep this status and get no refusal.
    Refusal refusal{nullptr, false};
    // Only an identity reply of this maker names one of its instruments.
    if (m[4] == kIdentityReply && m[5] == Sysex::kManufacturer) {
        const std::string main = " - Main Software version: " + version(m[10]);
        const char* varkon = "This version cannot work with the Varkon";
        const char* ruzarur = "This version cannot work with the Ruzarur";
        const char* quillo = "This version cannot work with the Quillo";
        switch (m[6]) {
            case 0x20:
            case 0x22:
                // PIC and DSP versions are printed with the higher byte first: m[11]=2 and m[10]=5
                // give "PIC 2.5".
                status = " VUV - Varkon Rom Software Version : PIC " + std::to_string(m[11]) + "." +
                         std::to_string(m[10]) + " / DSP " + std::to_string(m[13]) + "." + std::to_string(m[12]);
                // A warning only: the editor runs on with the Varkon.
                refusal = {varkon, false};
                break;
            case 0x21:
                status = " VUV - Poly-Varkon" + main;
                refusal = {"This version cannot work with the PolyVarkon", true};
                break;
            case 0x23:
                status = " VUV - Ruzarur" + main;
                refusal = {ruzarur, true};
                break;
            case 0x24:
                status = " VUV - Ruzarur SE" + main;
                refusal = {ruzarur, true};
                break;
            case 0x25:
                status = " VUV - Quillo Desktop" + main;
                refusal = {quillo, true};
                break;
            // The one model with no refusal; its status carries the voice version too.
            case 0x26:
                status = " VUV - Doviz Desktop- Main Software version: " + version(m[10]) +
                         " Voice Software version: " + version(m[11]);
                break;
            case 0x27:
                status = " VUV - Quillo Keyboard" + main;
                refusal = {quillo, true};
                break;
            default:
                break;
        }
    }
    // The message shows before the quit is asked, and the status line is set either way.
    if (refusal.message) {
        dialogs().message(refusal.message);
        if (refusal.quit) App::requestQuit();
    }
    if (MIDI_IO::hooks.SetStatC) MIDI_IO::hooks.SetStatC(status);
}

}  // namespace vx::VUV_MIDI_Module
