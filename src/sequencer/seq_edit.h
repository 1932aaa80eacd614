#pragma once
// The step editor's state: the track it shows, its octave and key offsets and
// the pressed octave buttons. The window holds one and a fresh window starts
// a fresh one.
#include <array>
#include <functional>
#include <string>

namespace vx {

namespace SeqEdit {

inline constexpr int kSteps = 16;
inline constexpr int kTracks = 4;

// The key-offset box's rows; row r adds r - kNoneRow octaves to incoming notes.
inline constexpr std::array<const char*, 9> kOffsetRows{"-4 Oct", "-3 Oct", "-2 Oct", "-1 Oct", "NONE",
                                                        "+1 Oct", "+2 Oct", "+3 Oct", "+4 Oct"};
inline constexpr int kNoneRow = 4;

// True for the parameter-number base of a program layer (0, 200) or a combo
// voice (512, 768, 1024, 1280) and a track 0-3.
bool showsTrack(int layerBase, int track);

// Until the step editor's handlers are filled: each reports its call here, as
// the handler's name and the member index or key it was given (-1 for none).
struct Call {
    std::string handler;
    int index = -1;
    bool operator==(const Call&) const = default;
};
struct Hooks {
    std::function<void(const Call&)> Handled;
};
inline Hooks hooks;

inline void reset() { hooks = Hooks{}; }

}  // namespace SeqEdit

struct SeqEditModel {
    int transp = 0;                    // octave shift of the on-screen keyboard, 0-5
    int Cur_Pos = 0;                   // the selected step, 0-15
    std::array<int, 17> StepVal{};     // steps 0-15 of the shown track; 16 unused
    int L_ID = 0;                      // parameter-number base of the layer or voice shown
    int SeqN = 0;                      // the shown track, 0-3
    int KeyOffset = 0;                 // octaves added to notes from the MIDI keyboard, -4 to +4
    bool GO_NOT = false;               // a track is being loaded: step changes are not sent
    std::array<bool, 17> ButO_Down{};  // the two octave buttons held; 2-16 unused
};

}  // namespace vx
