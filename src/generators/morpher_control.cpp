/*
 * Drives the morpher page for programs and for combos. A MorphKind specialisation maps each record
 * type to the generator's parent fields, its morph call, the step store, the graph and the
 * latest-only edit send. Set_Morphers copies the selected A and B records into the generator,
 * morphs, updates the labels and then places the slider. Slider moves reach play, which sends a
 * step and records it in SlidTag, and draw, which paints the graph and repaints. SlidTag lets a
 * step be sent only when it differs from the last one sent. ConstructMe sets up the graph area and
 * applies the opening preset, so it runs before the rest.
 */
#include "generators/morpher_control.h"

#include <algorithm>

#include "generators/generat_par_class.h"
#include "params/module_gen_support.h"
#include "records/module_gensupport.h"
#include "transfer/edit_send.h"

namespace vx {

template <>
struct MorphKind<T4_Program> {
    static constexpr std::int64_t kFirstBank = 0;
    // Sources A and B, the position and the pad preset shown at construction.
    static constexpr std::int64_t kPreset[6] = {0, 50, 0, 93, 41, 1};
    static T4_Program& parentA(GeneratParClass& gen) { return gen.MOM_P12_P; }
    static T4_Program& parentB(GeneratParClass& gen) { return gen.DAD_P12_P; }
    static bool morph(GeneratParClass& gen) { return gen.Morph_Function(false); }
    static const T4_Program& step(std::int64_t n) { return Module_GenSupport::Morphers_P[static_cast<std::size_t>(n)]; }
    static void graph(GeneratParClass& gen, MorphGraphCanvas& canvas, std::int64_t n) { gen.mh_SetGraph_P(canvas, n); }
    static void send(const T4_Program& record) { ZZZZZ::Send_Edit_Program_Latest(record); }
    static std::string label(long long bank, long long number) { return Module_GenSupport::FormatPrg(bank, number); }
    static constexpr bool kOneBank = false;
};

template <>
struct MorphKind<T4_Combo> {
    static constexpr std::int64_t kFirstBank = 0;
    static constexpr std::int64_t kPreset[6] = {0, 50, 0, 93, 41, 1};
    static T4_Combo& parentA(GeneratParClass& gen) { return gen.MOM_P12_C; }
    static T4_Combo& parentB(GeneratParClass& gen) { return gen.DAD_P12_C; }
    static bool morph(GeneratParClass& gen) { return gen.Morph_Function(true); }
    static const T4_Combo& step(std::int64_t n) { return Module_GenSupport::Morphers_C[static_cast<std::size_t>(n)]; }
    static void graph(GeneratParClass& gen, MorphGraphCanvas& canvas, std::int64_t n) { gen.mh_SetGraph_C(canvas, n); }
    static void send(const T4_Combo& record) { ZZZZZ::Send_Edit_Combo_Latest(record); }
    // Combos have one bank: the number counted from 1, no bank letter.
    static std::string label(long long, long long number) { return std::to_string(number + 1); }
    static constexpr bool kOneBank = true;
};

namespace {

// The record at a list's selected row, or null without a selection.
template <class Record, class Box>
const Record* selectedRecord(Box& box, long long& bank, long long& number) {
    using Drag = typename GenListKind<Record>::Drag;
    const long long row = box.list().listIndex();
    // The row must index both BANK and PROG. Otherwise both outputs are -1 and no record is
    // returned.
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < box.BANK.size() &&
                        static_cast<std::size_t>(row) < box.PROG.size();
    bank = inside ? box.BANK[static_cast<std::size_t>(row)] : -1;
    number = inside ? box.PROG[static_cast<std::size_t>(row)] : -1;
    return inside ? Drag::listed(bank, number) : nullptr;
}

}  // namespace

template <class Record>
MorpherControl<Record>::MorpherControl(Box& a, Box& b, View view) : a_(a), b_(b), view_(std::move(view)) {}

template <class Record>
GeneratParClass* MorpherControl<Record>::generator() const {
    return view_.generator ? view_.generator() : nullptr;
}

template <class Record>
void MorpherControl<Record>::ConstructMe() {
    Loaded = true;
    if (view_.resetsOn) view_.resetsOn();
    // The graph takes the morph screen's place and size.
    if (GeneratParClass* gen = generator()) gen->mh_InitializeMe(34, 10, 607, 130);
    a_.Populate_Bank(MorphKind<Record>::kFirstBank);
    b_.Populate_Bank(MorphKind<Record>::kFirstBank);
    const auto& p = MorphKind<Record>::kPreset;
    // Opens on bank 0 rows 50 and 93, at position 41, with pad preset 1.
    SetMorphPreset(p[0], p[1], p[2], p[3], p[4], p[5]);
}

template <class Record>
void MorpherControl<Record>::Set_Morphers(std::int64_t position) {
    using Kind = MorphKind<Record>;
    long long bankA = 0, numberA = 0, bankB = 0, numberB = 0;
    const Record* sourceA = selectedRecord<Record>(a_, bankA, numberA);
    const Record* sourceB = selectedRecord<Record>(b_, bankB, numberB);
    GeneratParClass* gen = generator();
    // A missing or damaged source refuses the morph before anything changes.
    if (!gen || !isWhole(sourceA) || !isWhole(sourceB)) return;
    // The old parents are kept so a refused morph can restore them. A refused morph leaves the
    // step store untouched, so the parents and steps stay consistent.
    Record oldA = Kind::parentA(*gen), oldB = Kind::parentB(*gen);
    // Each parent is reset to an empty record before copying from its source.
    Kind::parentA(*gen) = Record();
    Kind::parentA(*gen).CopyFrom(*sourceA);
    Kind::parentB(*gen) = Record();
    Kind::parentB(*gen).CopyFrom(*sourceB);
    if (!Kind::morph(*gen)) {
        Kind::parentA(*gen) = std::move(oldA);
        Kind::parentB(*gen) = std::move(oldB);
        return;
    }
    const std::string textA = Kind::label(bankA, numberA) + "  " + sourceA->NameTrim();
    const std::string textB = Kind::label(bankB, numberB) + "  " + sourceB->NameTrim();
    if (view_.labels) view_.labels(textA, " to -> " + textB, textB);

    // Held to the slider's range first, so a forced -1 never stays on it.
    position = std::clamp<std::int64_t>(position, 0, kLastStep);
    // Forcing SlidTag and the slider to -1 makes every real position count as a change. If the
    // slider's own change handling already sent the value, SlidTag equals it and it is not sent
    // again. Otherwise it is sent and drawn here.
    SlidTag = -1;
    view_.setValue(-1);
    view_.SetPosition(position);
    const std::int64_t value = view_.value();
    if (SlidTag != value) {
        play(value);
        draw(value);
    }
}

template <class Record>
void MorpherControl<Record>::SetMorphPreset(std::int64_t bank1, std::int64_t number1, std::int64_t bank2,
                                            std::int64_t number2, std::int64_t position, std::int64_t padPreset) {
    a_.Populate_Bank(bank1);
    b_.Populate_Bank(bank2);
    a_.setListindex(number1);
    b_.setListindex(number2);
    // The sources are morphed at position 0 first, then moved to the preset position. If the
    // slider already shows that position, no slider change would fire, so SCR_Changed sends and
    // draws the step directly.
    Set_Morphers(0);
    if (std::clamp<std::int64_t>(position, 0, kLastStep) != view_.value())
        view_.SetPosition(std::clamp<std::int64_t>(position, 0, kLastStep));
    else
        SCR_Changed();
    if (view_.padPreset) view_.padPreset(padPreset);
}

template <class Record>
void MorpherControl<Record>::play(std::int64_t step) {
    // SlidTag moves only after a send, so an out-of-range value leaves it on the last step sent.
    if (step < 0 || step > kLastStep) return;
    MorphKind<Record>::send(MorphKind<Record>::step(step));
    SlidTag = step;
}

template <class Record>
void MorpherControl<Record>::draw(std::int64_t step) {
    GeneratParClass* gen = generator();
    MorphGraphCanvas* canvas = view_.canvas ? view_.canvas() : nullptr;
    if (gen && canvas) MorphKind<Record>::graph(*gen, *canvas, step);
    if (view_.repaintScreen) view_.repaintScreen();
}

template <class Record>
void MorpherControl<Record>::qSv_Change() {
    const std::int64_t value = view_.value();
    // This only sends. Drawing is done by SCR_Changed.
    if (value != SlidTag) play(value);
}

template <class Record>
void MorpherControl<Record>::SCR_Changed() {
    qSv_Change();
    draw(view_.value());
}

template <class Record>
std::string MorpherControl<Record>::SCR_GetCaption(std::int64_t value) {
    // For example, 41 is shown as "41 %".
    return std::to_string(value) + " %";
}

template <class Record>
void MorpherControl<Record>::Select(GenList list, long long index) {
    if (list != GenList::Mom && list != GenList::Dad) return;
    Box& box = list == GenList::Mom ? a_ : b_;
    if constexpr (MorphKind<Record>::kOneBank) {
        // For combos every index other than 0 is ignored. Programs offer banks, arps and
        // categories, but not the offspring copy.
        if (index == 0) box.Populate_Bank(0);
    } else if (index >= 0 && index < 4)
        box.Populate_Bank(index);
    else if (index == GeneticsControl<T4_Program>::kArps)
        box.Populate_Arp();
    else if (index == GeneticsControl<T4_Program>::kByCategory)
        box.Populate_Cat_Menu();
}

template <class Record>
void MorpherControl<Record>::Chosen(GenList list) {
    if (list == GenList::Mom)
        Set_Morphers(view_.resetA && view_.resetA() ? 0 : view_.value());
    else if (list == GenList::Dad)
        Set_Morphers(view_.resetB && view_.resetB() ? kLastStep : view_.value());
}

template <class Record>
void MorpherControl<Record>::GFT_Changed() {
    // A changed filter re-runs the morph from the currently selected sources at the slider's
    // position.
    Set_Morphers(view_.value());
}

template class MorpherControl<T4_Program>;
template class MorpherControl<T4_Combo>;

}  // namespace vx
