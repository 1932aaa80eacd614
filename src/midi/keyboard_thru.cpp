/*
 * Forwards the controller keyboard's MIDI to the instrument. KbdRead runs the packets through
 * ReadPacketList with passPacket, which splits each packet into whole messages and skips SysEx,
 * broken and cut-short messages. passOn sends each message and mirrors its notes on screen.
 */
#include "midi/keyboard_thru.h"

#include <algorithm>

#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "midi/midi_output.h"

namespace vx::MIDI_Module {
namespace {

void passOn(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) {
    // Status bytes 0xF1 and above are system messages, and they pass only while clock thru is on.
    if (s >= 0xF1 && !ClockOn) return;
    Send_CC(true, s, d1, d2);
    // A Note On with velocity 0 counts as a Note Off.
    bool noteOff = (s & 0xF0) == 0x80 || ((s & 0xF0) == 0x90 && d2 == 0);
    bool noteOn = (s & 0xF0) == 0x90 && d2 != 0;
    if (!(noteOff || noteOn) || !OnScreenKeyboardShows(s)) return;
    auto& hook = noteOn ? hooks.NoteON_tm : hooks.NoteOFF_tm;
    if (hook) hook(d1);
}

void passPacket(const Bytes& p) {
    std::size_t i = 0;
    while (i < p.size()) {
        std::uint8_t s = p[i];
        if (s == 0xF0) {  // keyboard SysEx is not passed on
            // Skips through the closing 0xF7, or to the packet's end when no 0xF7 follows.
            auto end = std::find(p.begin() + static_cast<std::ptrdiff_t>(i), p.end(), std::uint8_t{0xF7});
            i = end == p.end() ? p.size() : static_cast<std::size_t>(end - p.begin()) + 1;
            continue;
        }
        std::size_t n = MessageLength(s);
        if (n == 0) {  // a stray data byte or SysEx continuation
            ++i;
            continue;
        }
        if (i + n > p.size()) return;  // cut short: no bytes are invented
        if (std::any_of(p.begin() + static_cast<std::ptrdiff_t>(i + 1), p.begin() + static_cast<std::ptrdiff_t>(i + n),
                        [](std::uint8_t b) { return b & 0x80; })) {
            ++i;  // a status where data belongs: this message is broken
            continue;
        }
        passOn(s, n > 1 ? p[i + 1] : 0, n > 2 ? p[i + 2] : 0);
        i += n;
    }
}

}  // namespace

void KbdRead(const std::vector<Bytes>& packets) {
    // When the read fails, the lamp is not triggered.
    if (!ReadPacketList(packets, passPacket)) return;
    if (hooks.Trigger_KBD) hooks.Trigger_KBD();
}

}  // namespace vx::MIDI_Module
