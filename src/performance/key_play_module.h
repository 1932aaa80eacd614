#pragma once
// The computer-keyboard note player: its answer to a pressed key, the status
// text it raises, and its held keys. Keys are known by fixed
// hardware key codes (the ANSI positions of the player's letters); releases
// are found by the MIDI setup window's release scan, which asks the key-state
// source which keys are down.
#include <array>
#include <functional>
#include <string>

namespace vx::Key_Play_Module {

inline constexpr int kKeyCodeCount = 257;
// Key codes of the twelve note keys z s x d c v g b h n j m, semitones 0-11.
inline constexpr std::array<int, 12> kNoteKeyCodes{6, 1, 7, 2, 8, 9, 5, 11, 4, 45, 38, 46};
inline constexpr const char kNoteKeyLetters[] = "zsxdcvgbhnjm";
// Key codes of o, p, u and i: octave down and up, velocity down and up.
inline constexpr int kOctaveDownCode = 31;
inline constexpr int kOctaveUpCode = 35;
inline constexpr int kVelocityDownCode = 32;
inline constexpr int kVelocityUpCode = 34;

// True while the player counts the key with this code as held.
inline std::array<bool, kKeyCodeCount> NOTE_KEY{};

// The note a held note key started, so that its release ends exactly that
// note whatever the octave or the part's channel became meanwhile. A channel
// of -1: the press sent nothing, so the release sends nothing either.
struct HeldNote {
    int channel = -1;
    int note = 0;
};
inline std::array<HeldNote, kKeyCodeCount> NOTE_PLAYED{};

// Which keys are down now, by key code.
class KeyStateSource {
public:
    virtual ~KeyStateSource() = default;
    virtual bool isDown(int keyCode) const = 0;
};
// Installed by the application (fed by key events) or by a test; with none,
// no key counts as held.
inline KeyStateSource* keyState = nullptr;
bool KeyIsDown(int keyCode);

// Plays semitone + octave (at most 127) on the current part's channel, marks
// the key held and starts the release scan.
void Play_Key_Note_On(int semitone, int keyCode);
// Sends the note-off of the note the key started, if it started one.
void Play_Key_Note_Off(int keyCode);

// A key was found released: its mark is cleared and a note key ends its note.
// Codes outside the table do nothing.
void PlayNoteOff(int keyCode);

// The release scan over key codes 0 to keys - 1: each marked key no longer
// held plays its note-off. Answers whether any of them is held.
bool ReleaseKeys(int keys);

// The player itself: plays or adjusts from a pressed key, known by its text
// (the first byte decides; lower-case letters and the space only). repeat
// marks a press the keyboard repeats; a press of a key already held is one too.
bool PlayKey(const std::string& key, bool repeat);

struct Hooks {
    // The player's answer to a pressed key, given as its text; repeat marks
    // the presses a held key repeats, which the player plays only once.
    std::function<bool(const std::string& key, bool repeat)> PlayNoteON;
};
// The hooks with the player installed.
Hooks defaultHooks();
inline Hooks hooks = defaultHooks();

// Plays or adjusts from a pressed key. True when the player used the key,
// which then goes no further; false for any other key, and while a test has
// emptied the hook.
bool PlayNoteON(const std::string& key, bool repeat = false);

// The player's octave or velocity changed: the status window shows the text
// ("Octave 3", "Note Velocity: 105") and closes a second after the last one.
inline constexpr const char* kStatusTopic = "key player status";
void ShowStatus(const std::string& text);

inline void reset() {
    NOTE_KEY = {};
    NOTE_PLAYED = {};
    keyState = nullptr;
    hooks = defaultHooks();
}

}  // namespace vx::Key_Play_Module
