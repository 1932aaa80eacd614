#pragma once
// The step editor's state and what its controls do: loading a track,
// choosing the current step, entering values from the piano, the MIDI
// keyboard and the sliders, octave shifts and transposition. The window
// implements SeqEditView and hands every event here; a fresh window starts a
// fresh editor.
#include <array>
#include <optional>

#include "base/notifier.h"

namespace vx {

namespace SeqEdit {

inline constexpr int kSteps = 16;
inline constexpr int kTracks = 4;
inline constexpr int kTopValue = 127;  // a slider stands at kTopValue - value
// The piano shows six octaves, keys 0-71.
inline constexpr int kPianoKeys = 72;
inline constexpr int kMaxShift = 5;

// The key-offset box's rows; row r adds r - kNoneRow octaves to incoming notes.
inline constexpr std::array<const char*, 9> kOffsetRows{"-4 Oct", "-3 Oct", "-2 Oct", "-1 Oct", "NONE",
                                                        "+1 Oct", "+2 Oct", "+3 Oct", "+4 Oct"};
inline constexpr int kNoneRow = 4;

// True for the parameter-number base of a program layer (0, 200) or a combo
// voice (512, 768, 1024, 1280) and a track 0-3.
bool showsTrack(int layerBase, int track);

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

// What the editor asks of its window.
class SeqEditView {
public:
    virtual ~SeqEditView() = default;
    virtual void repaintStep(int step) = 0;   // a step button
    virtual void repaintValue(int step) = 0;  // a value box
    virtual void repaintBars() = 0;           // both label bars
    virtual void repaintOctave(int button) = 0;
    // Puts a slider at a position without running its change handler.
    virtual void placeSlider(int step, int position) = 0;
    virtual void pianoKeyDown(int key) = 0;
    virtual void pianoKeyUp(int key) = 0;
    virtual bool autoIncrement() const = 0;
    virtual void showAndRaise() = 0;
};

class SeqEditor {
public:
    explicit SeqEditor(SeqEditView& view) : view_(view) {}

    const SeqEditModel& model() const { return m_; }
    SeqEditModel& model() { return m_; }
    // The piano key shown down, or -1.
    int litKey() const { return litKey_; }

    // Loads a track of a layer or voice from the edit buffer, sending
    // nothing, and shows the window; an unknown base or track does nothing.
    // A stored value out of the track's range shows as the panel limits it.
    void ShowSE(int layerBase, int track);
    // The one road of a value: shown, and sent unless loading.
    void ChangeStepVal(int step, long long value);
    void ChangeStepNo(int step);
    void ChangeTrans(int delta);
    void ChangeByKey(int note);
    void IncrementSteps();

    void GrandP_Key_ON(long long key);
    bool ButO_MouseDown(int index);
    void ButO_MouseUp(int index);
    bool ButS_MouseDown(int index);
    void TransS_Up() { transpose(1, SeqEdit::kTopValue - 3, 0); }
    void TransS_Down() { transpose(-1, SeqEdit::kTopValue, 1); }
    void TransO_Up() { transpose(12, 112, 0); }
    void TransO_Down() { transpose(-12, SeqEdit::kTopValue, 13); }
    void OfsKey_Change(int row);
    void SlidS_ValueChanged(int index, int position);

    // Shows the loaded track's values as the edit buffer now holds them
    // after a change made elsewhere: nothing sent, the current step kept.
    void noticed(const Notice& notice);

private:
    // Moves every value by delta when the highest is at most `highest` and
    // the lowest at least `lowest`.
    void transpose(int delta, int highest, int lowest);
    void refresh();
    // The loaded track's stored step within the track's range; nothing
    // where the edit buffer holds no such byte.
    std::optional<int> storedStep(int step) const;
    // Redraws a step's button, value box and slider from StepVal.
    void drawStep(int step);
    void showLitKey();

    SeqEditView& view_;
    SeqEditModel m_;
    bool loaded_ = false;  // a track was loaded
    int litNote_ = -1;     // the note of the value last set
    int litKey_ = -1;
};

}  // namespace vx
