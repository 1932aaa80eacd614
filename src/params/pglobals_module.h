#pragma once
// The instrument's global settings: the editor's copy of them, the global
// dump that fills it, the change sent for one of them, and the global MIDI
// channel that the parts' channels follow. The global settings window shows
// the copy through GlobalSettingsView while it is open.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx::PGlobals_Module {

// What the store writes into the global settings window's controls, each
// named by its slot. Registered by the window while it exists.
class GlobalSettingsView {
public:
    virtual ~GlobalSettingsView() = default;
    virtual void setSlider(int slot, int value) = 0;
    virtual void setLabel(int slot, const std::string& text) = 0;
    // row -1: no row chosen (a value the pop-up has no row for)
    virtual void setPopUpRow(int slot, int row) = 0;
    virtual void setCheckBox(int slot, bool ticked) = 0;
    virtual bool checkBox(int slot) const = 0;
};
// The open window's controls; null while there is no window.
inline GlobalSettingsView* view = nullptr;

// Decodes a global dump into the slots and shows it where it is shown. A
// dump without values 0-18 whole before its F7, or with a byte of 0x80 or
// above among them, changes nothing.
void Main_Dump(const Bytes& message);

struct Hooks {
    // Takes a whole Global Parameter Dump message.
    std::function<void(const Bytes&)> Main_Dump;
};
inline Hooks defaultHooks() { return Hooks{.Main_Dump = Main_Dump}; }
inline Hooks hooks = defaultHooks();

// What the store reaches above it, set once at start-up (installLinks,
// app/links.h) and never reset.
struct Links {
    // Shows a channel setting (0 "All Channels", 1-16) in the MIDI setup
    // window's selector; leaves a closed window alone.
    std::function<void(int)> SetChannel;
};
inline Links links;

// NRPN of the instrument's global MIDI channel.
inline constexpr int kGlobalChannelNrpn = 386;

inline constexpr int kSlots = 41;
inline constexpr int kChannelSlot = 2;
// Global slot 23: the instrument's multi mode (1) or not (0).
inline constexpr int kMultiModeSlot = 23;
// The slots the dump fills, by the dump's value order; -1: a value dropped.
inline constexpr std::array<int, 19> kDumpSlots{0, 1, 2, 4, 6, 7, 10, 11, 22, 3, 23, 5, 16, 20, -1, 30, 31, 32, 33};
// The global parameters as last dumped or set, by slot.
inline std::array<int, kSlots> MAIN_PAR{};
// Set by the first dump decoded: until then slot 2 is no channel the
// instrument told, and the parts keep the channels they started with.
inline bool dumpDecoded = false;

// NRPN of a global slot: 384 + slot, but for slots 30-33.
int slotNrpn(int slot);
// The rows of a slot's pop-up menu, row n for value n; empty for a slot
// that has no pop-up.
const std::vector<std::string>& popUpRows(int slot);
// The decimal text a slider's value label shows for a value of slot 0, 1 or
// 30-33: the value less the slot's centre, "-" for negatives, no "+".
std::string sliderLabel(int slot, int value);

// Stores a global parameter; with the busy flag clear sends it to the
// instrument, with the flag set shows it in the open window. A slot outside
// 0-40 is ignored.
void MAIN_Parameter(int slot, int value);

// Shows every used slot in the open window, in the dump's order; only
// while the busy flag is set.
void Display_Main();

// Sets the instrument's global MIDI channel (0 "All Channels", 1-16 a
// channel) and moves the parts' channels with it. Sent as NRPN on the
// current part's channel as it was before, then as a bare value pair on
// every channel, since the instrument may listen on any of them. Slot 2
// keeps its value until the next dump. Values outside 0-16 do nothing.
void SetMidiChan(int value);

inline void reset() {
    hooks = defaultHooks();
    view = nullptr;
    MAIN_PAR = {};
    dumpDecoded = false;
}

}  // namespace vx::PGlobals_Module
