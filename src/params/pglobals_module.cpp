/*
 * Keeps the editor's copy of the instrument's global settings in MAIN_PAR, which changes in three
 * ways. Main_Dump decodes a dump into the slots kDumpSlots names. MAIN_Parameter stores one slot,
 * then sends it as an NRPN or, with the busy flag set, shows it. SetMidiChan announces a global
 * channel and moves the parts' channels. The settings window is written only through view, and
 * only when windowOpen holds; showing slot 2 also moves the parts' channels, but only once a dump
 * has set dumpDecoded.
 */
#include "params/pglobals_module.h"

#include <algorithm>
#include <cstddef>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/output_links.h"
#include "params/part_channels.h"
#include "params/program_module.h"

namespace vx::PGlobals_Module {
namespace {

constexpr std::size_t kDataStart = 4;
// Pairs start at byte 4, and 25 of them end at 4 + 2 x 25 = 54. The shortest dump accepted is 4 +
// 2 x 19 + 1 = 43 bytes.
constexpr std::size_t kDataEnd = 54;  // first byte past the 25 pairs
// Header, values 0-18 (the last one used) and F7.
constexpr std::size_t kShortestDump = kDataStart + 2 * kDumpSlots.size() + 1;
constexpr std::uint8_t kEnd = 0xF7;

// Each window write is guarded by this check, since showSlot dereferences view unchecked.
bool windowOpen() { return Declaration_Module::Win_Main == 1 && view != nullptr; }

// The parts follow a channel setting; a value that names no channel moves
// nothing, or the next note would go out as another kind of message.
bool followChannel(int setting) {
    // Setting 0 ("All Channels") puts part 0 on 0, and setting n puts it on n - 1. Setting 5 gives
    // parts 4, 5, 6 and 7. Setting 16 moves only part 0, to 15.
    if (setting < 0 || setting > 16) return false;
    Key_Piano_Module::setPartChannels(setting == 0 ? 0 : setting - 1);
    return true;
}

void showSetupChannel(int setting) {
    if (setting >= 0 && setting <= 16 && links.SetChannel) links.SetChannel(setting);
}

int popUpRow(int slot, int value) {
    const auto rows = static_cast<int>(popUpRows(slot).size());
    return value >= 0 && value < rows ? value : -1;
}

void showSlider(int slot, int value) {
    view->setSlider(slot, value);
    view->setLabel(slot, sliderLabel(slot, value));
}

// Writes one slot's value into the open window's controls.
void showSlot(int slot) {
    const int value = MAIN_PAR[static_cast<std::size_t>(slot)];
    switch (slot) {
        case 0:
        case 1:
        case 30:
        case 31:
        case 32:
        case 33:
            showSlider(slot, value);
            break;
        case kChannelSlot:
            // Before any dump slot 2 holds no channel the instrument told.
            if (dumpDecoded && followChannel(value)) showSetupChannel(value);
            // The row is set whether or not the channel was followed; a setting of 17 or more
            // shows no row.
            view->setPopUpRow(slot, popUpRow(slot, value));
            break;
        case 3:
        case 4:
        case 6:
        case 7:
        case 16:
        case 20:
        case 22:
            view->setPopUpRow(slot, popUpRow(slot, value));
            break;
        case 5:
        case 10:
        case 11:
        case kMultiModeSlot:
            view->setCheckBox(slot, value == 1);
            break;
        default:
            break;
    }
}

bool decodable(const Bytes& m) {
    // F7 must be the last byte. A longer message passes if bytes 4-53 hold nothing of 0x80 or
    // above.
    if (m.size() < kShortestDump || m.back() != kEnd) return false;
    const std::size_t end = std::min(m.size() - 1, kDataEnd);
    for (std::size_t i = kDataStart; i < end; ++i)
        if (m[i] >= 0x80) return false;
    return true;
}

}  // namespace

// Example: slot 2 gives 386, the global channel NRPN.
int slotNrpn(int slot) {
    switch (slot) {
        case 30:
            return 403;
        case 31:
            return 408;
        case 32:
            return 409;
        case 33:
            return 410;
        default:
            return 384 + slot;
    }
}

const std::vector<std::string>& popUpRows(int slot) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> channels = [] {
        std::vector<std::string> rows{"All Channels"};
        for (int n = 1; n <= 16; ++n) rows.push_back("Channel " + std::to_string(n));
        return rows;
    }();
    static const std::vector<std::string> polyChain{"Off",    "Out 1",  "Out 4",   "Out 8",
                                                    "Out 12", "In End", "InOut 4", "InOut 8"};
    static const std::vector<std::string> clock{"Internal", "Internal with send", "External", "External with send"};
    static const std::vector<std::string> paramSend{"NRPN", "CC", "Off"};
    static const std::vector<std::string> paramReceive{"All", "NRPN only", "CC only", "Off"};
    static const std::vector<std::string> audioOut{"Stereo", "Mono", "Quad", "Q LR34"};
    static const std::vector<std::string> potMode{"Relative", "PassThru", "Jump"};
    static const std::vector<std::string> midiOut{"MIDI Out", "MIDI Thru"};
    switch (slot) {
        case kChannelSlot:
            return channels;
        case 3:
            return polyChain;
        case 4:
            return clock;
        case 6:
            return paramSend;
        case 7:
            return paramReceive;
        case 16:
            return audioOut;
        case 20:
            return potMode;
        case 22:
            return midiOut;
        default:
            return none;
    }
}

std::string sliderLabel(int slot, int value) {
    // Slot 1 at 47 reads "-3", and slot 30 at 20 reads "6".
    const int centre = slot == 0 ? 12 : slot == 1 ? 50 : 14;
    return std::to_string(value - centre);
}

void Main_Dump(const Bytes& m) {
    if (!decodable(m)) return;
    for (std::size_t k = 0; k < kDumpSlots.size(); ++k) {
        if (kDumpSlots[k] < 0) continue;
        const std::size_t low = kDataStart + 2 * k;
        // Low byte plus 16 times the next: 0x04 then 0x01 gives 20. Value 14 maps to -1 and is
        // skipped.
        MAIN_PAR[static_cast<std::size_t>(kDumpSlots[k])] = m[low] + 16 * m[low + 1];
    }
    // Set before Display_Main, so its showSlot for slot 2 follows the dumped channel as well.
    dumpDecoded = true;
    const int channel = MAIN_PAR[kChannelSlot];
    if (followChannel(channel)) showSetupChannel(channel);
    // The channel pop-up is updated even with the busy flag clear, when Display_Main draws
    // nothing.
    if (windowOpen()) view->setPopUpRow(kChannelSlot, popUpRow(kChannelSlot, channel));
    Display_Main();
}

void MAIN_Parameter(int slot, int value) {
    if (slot < 0 || slot >= kSlots) return;
    MAIN_PAR[static_cast<std::size_t>(slot)] = value;
    if (Declarations::GONOT) {
        if (windowOpen()) showSlot(slot);
        return;
    }
    Program_Module::sendCommand(slotNrpn(slot), value);
}

void Display_Main() {
    if (!Declarations::GONOT || !windowOpen()) return;
    for (int slot : kDumpSlots)
        if (slot >= 0) showSlot(slot);
}

void SetMidiChan(int value) {
    if (value < 0 || value > 16) return;
    // Read before followChannel moves the parts, so the NRPN goes out on the part's old channel;
    // -1 skips it.
    const int prev = Key_Piano_Module::currentPartChannel();
    followChannel(value);
    if (prev >= 0) {
        const int status = 0xB0 + prev;
        // 386 splits into CC 99 = 3 and CC 98 = 2, followed by data entry CC 6 = 0 and CC 38 =
        // value.
        Program_Module::sendCC(true, status, 99, kGlobalChannelNrpn / 128);
        Program_Module::sendCC(true, status, 98, kGlobalChannelNrpn % 128);
        Program_Module::sendCC(true, status, 6, 0);
        Program_Module::sendCC(true, status, 38, value);
    }
    // The instrument may listen on any channel: every channel hears the value,
    // the chosen one twice. No yield between pairs: a send slipping in would
    // have its value overwritten by the next bare pair.
    auto pair = [value](int c) {
        Program_Module::sendCC(true, 0xB0 + c, 6, 0);
        Program_Module::sendCC(true, 0xB0 + c, 38, value);
    };
    // Value 5: the first loop covers channels 0-5 and the second 5-15, so index 5 gets the pair
    // twice. Value 16 sends once each to 0-15.
    for (int c = 0; c <= value && c <= 15; ++c) pair(c);
    for (int c = value; c <= 15; ++c) pair(c);
}

}  // namespace vx::PGlobals_Module
