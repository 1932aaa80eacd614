#pragma once
// The sequencer functions window's logic: the chosen track and step range
// (module state in Seq_Module, kept for the whole run), their marks on the
// panel's track grids, and the state of one window instance: the layer or
// voice it writes and its clipboard. The window (ui/seq_fn_window.h) holds
// one and hands it its sliders, buttons, activation and closing.
#include <array>
#include <functional>
#include <string>

namespace vx {

class SeqFn {
public:
    static constexpr int kFromSlider = 0, kToSlider = 1;
    static constexpr int kTracks = 4, kSteps = 16;
    // The function numbers of the two arrows.
    static constexpr int kUpArrow = 101, kDownArrow = 102;
    // The sliders' ranges: a range always covers two steps or more.
    static constexpr std::array<int, 2> kSliderMin{0, 1};
    static constexpr std::array<int, 2> kSliderMax{14, 15};
    static constexpr std::array<const char*, 9> kChordRows{
        "Basic", "Major", "Minor", "Major(2)", "Minor(2)", "Major 7", "Minor 7", "Major 7 (2)", "Minor 7 (2)"};
    static constexpr std::array<const char*, 9> kFunctionRows{
        "Copy", "Paste", "Reverse", "Invert", "Randomize", "Randomize Q", "Step Up", "Step Q", " "};

    // The layer or voice base the functions write, set by ShowMe.
    long long LayerID = 0;
    // The clipboard of "Copy" and "Paste", one value per step.
    std::array<long long, kSteps> CopyST{};

    // A slider's value and the text of the label beside it ("-" until set).
    int slider(int index) const;
    const std::string& label(int index) const;

    // Sets a slider as the user or code does: held within its range; a
    // changed value runs the range rule. Other indices are ignored.
    void setSlider(int index, int value);

    // Retargets the instance to a layer or voice base.
    void ShowMe(long long base) { LayerID = base; }
    // Makes track 0-3 the chosen one and marks the range on its grid only.
    void SeqNu_Click(long long track);

    void Event_Open();
    // The range of a first opening in a run is the whole track; the sliders
    // take the stored range and it is marked.
    void Event_Activate();
    // Every mark goes; track and range stay.
    void Event_Deactivate();
    // "Done": every mark goes before the window closes.
    void Done();
    // However the window closes: no mark stays behind, the undo stack goes
    // and the open flag drops.
    void Event_Close();

    // Until the chords, functions and undo exist: each reaches its hook.
    struct Hooks {
        std::function<void(long long chord)> ApplyChord;
        std::function<void(long long function)> ApplyFunction;
        std::function<void()> Undo;
    };
    static inline Hooks hooks;
    void ApplyChord(long long chord);
    void ApplyFunction(long long function);
    void Undo();

    static void reset() { hooks = {}; }

private:
    void qSv_ValueChanged(int index);
    void showLabels();
    static void clearMarks();

    std::array<int, 2> sliders_{kSliderMin[0], kSliderMin[1]};
    std::array<std::string, 2> labels_{"-", "-"};
};

}  // namespace vx
