/*
 * Drives the genetics page for programs and for combos. Each record type is mapped by a
 * GeneticsKind specialisation to its generator call, its latest-only edit send and its top-store
 * operations. The constructor subscribes to the notifier for top-store notices of its own kind,
 * and the destructor unsubscribes, so the top list follows the store for as long as the control
 * lives. Breed reads the selected row of the mom and dad lists, has the generator fill the
 * offspring store, then refills the kids list. Chosen records the kids or top row and auditions it
 * when Auto Audition is ticked.
 */
#include "generators/genetics_control.h"

#include <array>

#include "base/services.h"
#include "params/module_gen_support.h"
#include "params/top_offspring.h"
#include "transfer/edit_send.h"

namespace vx {

namespace {

constexpr const char* kNoParents = "Select Parent 1 and 2!";

template <class Record>
struct GeneticsKind;

template <>
struct GeneticsKind<T4_Program> {
    static bool generate(GeneratParClass& gen, long long function, long long b1, long long p1, long long b2,
                         long long p2) {
        return gen.Generate_T4_P(function, b1, p1, b2, p2);
    }
    static void send(const T4_Program& program) { ZZZZZ::Send_Edit_Program_Latest(program); }
    static bool keep(const T4_Program& program) { return SndMutCont::AddToTopOf_P(program); }
    static void clear() { SndMutCont::ClearTop_P(); }
    static long long count() { return Declaration_Module::TOP_P_KidsCount; }
};

template <>
struct GeneticsKind<T4_Combo> {
    static bool generate(GeneratParClass& gen, long long function, long long b1, long long p1, long long b2,
                         long long p2) {
        return gen.Generate_T4_C(function, b1, p1, b2, p2);
    }
    static void send(const T4_Combo& combo) { ZZZZZ::Send_Edit_Combo_Latest(combo); }
    static bool keep(const T4_Combo& combo) { return SndMutCont::AddToTopOf_C(combo); }
    static void clear() { SndMutCont::ClearTop_C(); }
    static long long count() { return Declaration_Module::TOP_C_KidsCount; }
};

}  // namespace

template <class Record>
GeneticsControl<Record>::GeneticsControl(Box& mom, Box& dad, Box& kids, Box& top, View view)
    : mom_(mom), dad_(dad), kids_(kids), top_(top), view_(std::move(view)) {
    token_ = notifier().subscribe([this](const Notice& n) {
        // kKind keeps program and combo notices apart. A positive value is a one-based row count:
        // a value of 3 adds top row 2. Zero or negative values change nothing.
        if (n.topic != SndMutCont::kTopTopic || n.index != kKind) return;
        if (n.text == SndMutCont::kCleared)
            top_.Populate_Unison();
        else if (n.value > 0)
            top_.Add_Row(GenListKind<Record>::kTopBank, n.value - 1);
    });
}

template <class Record>
GeneticsControl<Record>::~GeneticsControl() {
    notifier().unsubscribe(token_);
}

template <class Record>
void GeneticsControl<Record>::mirrorTop() {
    top_.Populate_Unison();
    // The list is rebuilt from empty, adding one row per kept offspring in store order.
    for (long long n = 0; n < GeneticsKind<Record>::count(); ++n) top_.Add_Row(GenListKind<Record>::kTopBank, n);
}

template <class Record>
void GeneticsControl<Record>::KeepOffspring() {
    // A stale or empty offspring row yields null, so nothing is kept. The keep result is not used
    // here.
    if (const Record* kid = GenListKind<Record>::Drag::offspring(kdrow)) GeneticsKind<Record>::keep(*kid);
}

template <class Record>
void GeneticsControl<Record>::ClearTop() {
    GeneticsKind<Record>::clear();
}

template <class Record>
typename GeneticsControl<Record>::Box& GeneticsControl<Record>::box(GenList list) {
    switch (list) {
        case GenList::Mom:
            return mom_;
        case GenList::Dad:
            return dad_;
        case GenList::Kids:
            return kids_;
        case GenList::Top:
            break;
    }
    // Top, and any value outside the four named lists, falls back to the top list.
    return top_;
}

template <class Record>
void GeneticsControl<Record>::Open() {
    mom_.Populate_Bank(0);
    dad_.Populate_Bank(0);
    // The remembered rows go back to 0 on every open, so Keep after opening targets offspring 0.
    kdrow = 0;
    torow = 0;
    mirrorTop();
}

template <class Record>
std::string GeneticsControl<Record>::caption(long long index) {
    // Combos have one bank: one selector.
    if constexpr (kKind == 1) return index == 0 ? "COMBO BANK" : "";
    static constexpr std::array kBanks{"BANK A", "BANK B", "BANK C", "BANK D"};
    // Indices 4-9 and any other unknown index get an empty caption.
    if (index >= 0 && index < 4) return kBanks[static_cast<std::size_t>(index)];
    switch (index) {
        case kArps:
            return "Arps";
        case kByCategory:
            return "By Category";
        case kFromKids:
            return "From Kids";
        default:
            return "";
    }
}

template <class Record>
std::string GeneticsControl<Record>::generateCaption(long long function) {
    static constexpr std::array kFunctions{"Mix", "Morph", "Mutate", "Random"};
    return function >= 0 && function < 4 ? kFunctions[static_cast<std::size_t>(function)] : "";
}

template <class Record>
void GeneticsControl<Record>::Select(GenList list, long long index) {
    // Only the parent lists have selectors, so Kids and Top are ignored.
    if (list != GenList::Mom && list != GenList::Dad) return;
    Box& b = box(list);
    if constexpr (kKind == 1) {
        // For combos every index other than 0 changes nothing.
        if (index == 0) b.Populate_Bank(0);
        return;
    }
    // Indices 4-9 and anything past kFromKids fall through all the tests and leave the list as it
    // was.
    if (index >= 0 && index < 4)
        b.Populate_Bank(index);
    else if (index == kArps)
        b.Populate_Arp();
    else if (index == kByCategory)
        b.Populate_Cat_Menu();
    else if (index == kFromKids)
        b.Populate_FromKids();
}

template <class Record>
bool GeneticsControl<Record>::Breed(long long function) {
    const long long r1 = mom_.list().listIndex();
    const long long r2 = dad_.list().listIndex();
    // An out-of-range row, including the -1 of no selection, reads as -1 and so fails the check
    // below.
    const auto at = [](const std::vector<long long>& v, long long r) {
        return r >= 0 && static_cast<std::size_t>(r) < v.size() ? v[static_cast<std::size_t>(r)] : -1;
    };
    const long long b1 = at(mom_.BANK, r1), p1 = at(mom_.PROG, r1);
    const long long b2 = at(dad_.BANK, r2), p2 = at(dad_.PROG, r2);
    if (b1 < 0 || p1 < 0 || b2 < 0 || p2 < 0) {
        dialogs().message(kNoParents);
        return false;
    }
    GeneratParClass* gen = view_.generator ? view_.generator() : nullptr;
    // No generator means the page's filter panel has not opened. The breed then fails without a
    // message and the lists stay as they were.
    if (!gen || !GeneticsKind<Record>::generate(*gen, function, b1, p1, b2, p2)) return false;
    // The kids list is refilled only after the store holds the new offspring.
    kids_.Populate_FromKids();
    if (view_.showOffspring) view_.showOffspring();
    return true;
}

template <class Record>
void GeneticsControl<Record>::Chosen(GenList list, long long bank, long long number) {
    using Drag = typename GenListKind<Record>::Drag;
    const Record* record = nullptr;
    switch (list) {
        case GenList::Kids:
            kdrow = number;
            record = Drag::offspring(number);
            // The row is remembered even when its record is incomplete, but nothing is auditioned.
            if (!isWhole(record)) return;
            break;
        case GenList::Top:
            torow = number;
            record = Drag::keeper(number);
            if (!isWhole(record)) return;
            break;
        case GenList::Mom:
        case GenList::Dad:
            // Parent rows are not remembered. Their record may be null, in which case nothing is
            // sent below.
            record = Drag::listed(bank, number);
            break;
    }
    if (!view_.autoAudition || !view_.autoAudition()) return;
    // A missing or broken parent is refused by the send itself.
    if (record) GeneticsKind<Record>::send(*record);
}

template class GeneticsControl<T4_Program>;
template class GeneticsControl<T4_Combo>;

}  // namespace vx
