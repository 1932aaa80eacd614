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

// True while the player counts the key with this code as held.
inline std::array<bool, kKeyCodeCount> NOTE_KEY{};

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

// A key was found released: its mark is cleared and a note key sends its
// note-off on the current part's channel. Codes outside the table do nothing.
void PlayNoteOff(int keyCode);

// The release scan over key codes 0 to keys - 1: each marked key no longer
// held plays its note-off. Answers whether any of them is held.
bool ReleaseKeys(int keys);

struct Hooks {
    // The player's answer to a pressed key, given as its text; repeat marks
    // the presses a held key repeats, which the player plays only once.
    std::function<bool(const std::string& key, bool repeat)> PlayNoteON;
};
inline Hooks hooks;

// Plays or adjusts from a pressed key, known by its text (the first byte
// decides). True when the player used the key, which then goes no further;
// false for any other key. Answers false until the player is installed.
bool PlayNoteON(const std::string& key, bool repeat = false);

// The player's octave or velocity changed: the status window shows the text
// ("Octave 3", "Note Velocity: 105") and closes a second after the last one.
inline constexpr const char* kStatusTopic = "key player status";
void ShowStatus(const std::string& text);

inline void reset() {
    NOTE_KEY = {};
    keyState = nullptr;
    hooks = Hooks{};
}

}  // namespace vx::Key_Play_Module
