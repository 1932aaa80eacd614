/*
 * Turns computer-keyboard presses into MIDI notes and into octave or velocity steps. PlayKey,
 * reached through the hook PlayNoteON, maps a note letter to a semitone and a key code.
 * Play_Key_Note_On sends the note, records its channel and note in NOTE_PLAYED and marks NOTE_KEY;
 * the four adjust letters only mark and step a value. ReleaseKeys later asks KeyIsDown for each
 * marked code and calls PlayNoteOff, which clears the mark and ends the recorded note.
 */
#include "performance/key_play_module.h"

#include <algorithm>
#include <cstring>

#include "base/services.h"
#include "midi/midi_io.h"
#include "midi/midi_output.h"
#include "params/part_channels.h"
#include "performance/key_piano_module.h"

namespace vx::Key_Play_Module {
namespace {

namespace KP = Key_Piano_Module;

// The octave counts in semitones, so o and p move it by 12 notes.
constexpr int kOctaveStep = 12;
constexpr int kVelocityStep = 5;
constexpr int kOctaveCeiling = 115;    // p raises only below this
constexpr int kVelocityFloor = 4;      // u lowers only above this
// These guard the starting value rather than clamp: velocity 121 goes up to 126, and 5 goes down
// to 0.
constexpr int kVelocityCeiling = 122;  // i raises only below this

// The mark is what the release scan looks for, and the timer starts that scan.
void mark(int keyCode) {
    NOTE_KEY[static_cast<std::size_t>(keyCode)] = true;
    MIDI_IO::StartTimerNote();
}

// o, p, u and i: one step under its guard, then the value in the status window.
void adjust(char letter) {
    switch (letter) {
        case 'o':
            if (KP::octave > 0) KP::octave -= kOctaveStep;
            break;
        case 'p':
            if (KP::octave < kOctaveCeiling) KP::octave += kOctaveStep;
            break;
        case 'u':
            if (KP::MIDIVolume > kVelocityFloor) KP::MIDIVolume -= kVelocityStep;
            break;
        // Only 'i' reaches here, since adjust is called only after adjustKeyCode accepted the
        // letter.
        default:
            if (KP::MIDIVolume < kVelocityCeiling) KP::MIDIVolume += kVelocityStep;
            break;
    }
    // With octave 60 the status reads "Octave 3"; with octave 0 it reads "Octave -2".
    if (letter == 'o' || letter == 'p')
        ShowStatus("Octave " + std::to_string(KP::octave / 12 - 2));
    else
        ShowStatus("Note Velocity: " + std::to_string(KP::MIDIVolume));
}

int adjustKeyCode(char letter) {
    switch (letter) {
        case 'o':
            return kOctaveDownCode;
        case 'p':
            return kOctaveUpCode;
        case 'u':
            return kVelocityDownCode;
        case 'i':
            return kVelocityUpCode;
        default:
            return -1;
    }
}

}  // namespace

// With no key-state source nothing counts as down, so a scan releases every marked key.
bool KeyIsDown(int keyCode) { return keyState && keyState->isDown(keyCode); }

Hooks defaultHooks() {
    Hooks h;
    h.PlayNoteON = PlayKey;
    return h;
}

// An emptied hook answers false, so the key goes on elsewhere.
bool PlayNoteON(const std::string& key, bool repeat) { return hooks.PlayNoteON && hooks.PlayNoteON(key, repeat); }

void ShowStatus(const std::string& text) { notifier().notify(kStatusTopic, -1, 0, text); }

bool PlayKey(const std::string& key, bool repeat) {
    // Only the first byte decides: "zoo" plays z.
    const char first = key.empty() ? '\0' : key[0];
    // Space is always used; held marks and recorded notes stay for the release scan to clear.
    if (first == ' ') {
        KP::Set_Silence();
        return true;
    }
    if (first == '\0') return false;  // also keeps strchr off the letters' terminator
    if (const char* at = std::strchr(kNoteKeyLetters, first)) {
        // A letter's place in kNoteKeyLetters is its semitone: 'd' sits at 3 and so uses key code
        // 2.
        const int semitone = static_cast<int>(at - kNoteKeyLetters);
        const int code = kNoteKeyCodes[static_cast<std::size_t>(semitone)];
        // A repeat, or a key still marked, counts as used but starts no second note.
        if (!repeat && !NOTE_KEY[static_cast<std::size_t>(code)]) Play_Key_Note_On(semitone, code);
        return true;
    }
    const int code = adjustKeyCode(first);
    if (code < 0) return false;
    // Unlike a note key, a repeated or still-held adjust key answers false, so that press passes
    // on.
    if (repeat || NOTE_KEY[static_cast<std::size_t>(code)]) return false;
    // Marking before the step makes a held letter step once until the scan sees it released.
    mark(code);
    adjust(first);
    return true;
}

void Play_Key_Note_On(int semitone, int keyCode) {
    if (keyCode < 0 || keyCode >= kKeyCodeCount) return;
    // Example: semitone 11 at octave 120 gives 131, which is held to 127.
    const int note = std::min(semitone + KP::octave, 127);
    const int channel = KP::currentPartChannel();
    HeldNote& held = NOTE_PLAYED[static_cast<std::size_t>(keyCode)];
    // Cleared first, so a press with no part channel (-1) leaves nothing for the release to end.
    held = HeldNote{};
    if (channel >= 0) {
        MIDI_Module::Send_CC(false, 0x90 + channel, note, KP::MIDIVolume);
        held = HeldNote{channel, note};
    }
    mark(keyCode);
}

void Play_Key_Note_Off(int keyCode) {
    if (keyCode < 0 || keyCode >= kKeyCodeCount) return;
    HeldNote& held = NOTE_PLAYED[static_cast<std::size_t>(keyCode)];
    // The note-off uses the recorded channel and note, but the current MIDIVolume as its velocity.
    if (held.channel >= 0) MIDI_Module::Send_CC(false, 0x80 + held.channel, held.note, KP::MIDIVolume);
    held = HeldNote{};
}

bool ReleaseKeys(int keys) {
    bool anyDown = false;
    for (int k = 0; k < keys; ++k) {
        // A held key only sets the answer; a marked key that is up is released.
        if (KeyIsDown(k))
            anyDown = true;
        else if (NOTE_KEY[static_cast<std::size_t>(k)])
            PlayNoteOff(k);
    }
    return anyDown;
}

void PlayNoteOff(int keyCode) {
    if (keyCode < 0 || keyCode >= kKeyCodeCount) return;
    NOTE_KEY[static_cast<std::size_t>(keyCode)] = false;
    // Octave and velocity keys started no note: nothing is remembered for them.
    Play_Key_Note_Off(keyCode);
}

}  // namespace vx::Key_Play_Module
