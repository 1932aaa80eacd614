#pragma once
// The morpher page's logic: two source lists, the 101 steps between their
// selected records, and the slider that plays the step under it. A step is
// played through the latest-only edit-buffer send, so the editor follows
// every slider value while the wire carries the newest at its own speed.
// One controller for both record kinds; a kind is the data of MorphKind.
#include <cstdint>
#include <functional>
#include <string>

#include "generators/gen_list_pane.h"
#include "generators/genetics_control.h"

namespace vx {

class GeneratParClass;
class MorphGraphCanvas;

template <class Record>
struct MorphKind;

template <class Record>
class MorpherControl {
public:
    using Box = typename GenListKind<Record>::Box;
    static constexpr std::int64_t kLastStep = 100;

    // What the page lends: its engine, slider, switches, labels, screen and pad.
    struct View {
        // The page's filter panel's generator object, null before it opens.
        std::function<GeneratParClass*()> generator;
        // The slider's value, written directly (no change is raised).
        std::function<std::int64_t()> value;
        std::function<void(std::int64_t)> setValue;
        // The slider moved as a user move would: a different value is
        // stored and its change raised (the page calls SCR_Changed).
        std::function<void(std::int64_t)> SetPosition;
        // The reset switches: read, and both set on without a click.
        std::function<bool()> resetA;
        std::function<bool()> resetB;
        std::function<void()> resetsOn;
        // The three lines naming the morph.
        std::function<void(const std::string& top, const std::string& middle, const std::string& bottom)> labels;
        // Where the graph is drawn, and the screen's repaint.
        std::function<MorphGraphCanvas*()> canvas;
        std::function<void()> repaintScreen;
        std::function<void(std::int64_t)> padPreset;
    };

    MorpherControl(Box& a, Box& b, View view);

    bool Loaded = false;
    // The step played last; -1 after a morph until one is played.
    std::int64_t SlidTag = 0;

    // Once per run, at the page's first showing: both reset switches on,
    // both lists on the first bank and the default preset played.
    void ConstructMe();
    // Morphs the two lists' selected records and plays the step at position
    // (held to 0-100). Nothing changes when a list has no selection or a
    // source is not a whole record.
    void Set_Morphers(std::int64_t position);
    // Shows two banks, selects a record in each without a choice event,
    // morphs, moves the slider to position and gives the pad its preset.
    void SetMorphPreset(std::int64_t bank1, std::int64_t number1, std::int64_t bank2, std::int64_t number2,
                        std::int64_t position, std::int64_t padPreset);
    // Plays the step under the slider unless it was played last.
    void qSv_Change();
    // The slider's change: play, draw, repaint.
    void SCR_Changed();
    static std::string SCR_GetCaption(std::int64_t value);
    // A selector of list a or b (GenList::Mom or Dad) refills it; no morph.
    // Combos have the one bank, selector 0.
    void Select(GenList list, long long index);
    // A row chosen in list a or b: a new morph, the slider to its end when
    // that list's reset switch is on, else where it stands.
    void Chosen(GenList list);
    // The filter changed: the same position under the new filter.
    void GFT_Changed();

private:
    void play(std::int64_t step);
    void draw(std::int64_t step);
    GeneratParClass* generator() const;

    Box& a_;
    Box& b_;
    View view_;
};

extern template class MorpherControl<T4_Program>;
extern template class MorpherControl<T4_Combo>;

}  // namespace vx
