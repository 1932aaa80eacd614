#pragma once
// The genetics page's logic: the parent selectors, breeding from the first
// selected row of each parent list into the offspring list, auditions of a
// chosen row through the latest-only edit-buffer send, and the top
// offspring store. The page gives its four lists and the few controls
// beyond them. Combos have one bank and so one selector per parent list.
#include <functional>
#include <string>

#include "generators/gen_list_pane.h"
#include "generators/generat_par_class.h"

namespace vx {

enum class GenList { Mom, Dad, Kids, Top };

template <class Record>
class GeneticsControl {
public:
    using Box = typename GenListKind<Record>::Box;
    static constexpr long long kArps = 10;
    static constexpr long long kByCategory = 11;
    static constexpr long long kFromKids = 12;

    struct View {
        // The page's filter panel's generator object, null before it opens.
        std::function<GeneratParClass*()> generator;
        // "Auto Audition" ticked.
        std::function<bool()> autoAudition;
        // After a breeding: the offspring list shown and focused, the arrow shown.
        std::function<void()> showOffspring;
    };

    // Follows the top offspring store until it goes.
    GeneticsControl(Box& mom, Box& dad, Box& kids, Box& top, View view);
    ~GeneticsControl();
    GeneticsControl(const GeneticsControl&) = delete;
    GeneticsControl& operator=(const GeneticsControl&) = delete;

    // The offspring and top rows chosen last.
    long long kdrow = 0;
    long long torow = 0;

    // Both parent lists on bank A, rows chosen reset, the top list mirroring
    // the store.
    void Open();
    // A selector's caption by index: 0-3 a bank, kArps, kByCategory,
    // kFromKids; for combos 0 alone, the combo bank.
    static std::string caption(long long index);
    // A generate button's caption, 0-3.
    static std::string generateCaption(long long function);
    // Fills a parent list by its selector's index; the offspring copy before
    // any breeding and a dismissed category menu change nothing.
    void Select(GenList list, long long index);
    // Breeds 128 offspring from the first selected row of each parent list
    // with function 0-3. False, with the lists as they were, when a parent
    // list has no selection (the user is told) or the engine refuses.
    bool Breed(long long function);
    // A row chosen in a list: remembered, and auditioned when "Auto
    // Audition" is ticked.
    void Chosen(GenList list, long long bank, long long number);
    // Keeps offspring kdrow in the top store; nothing is sent.
    void KeepOffspring();
    // Empties the top store.
    void ClearTop();

    static constexpr long long kKind = GenListKind<Record>::kTopBank == 5 ? 0 : 1;

private:
    Box& box(GenList list);
    void mirrorTop();

    Box& mom_;
    Box& dad_;
    Box& kids_;
    Box& top_;
    View view_;
    int token_ = 0;
};

extern template class GeneticsControl<T4_Program>;
extern template class GeneticsControl<T4_Combo>;

}  // namespace vx
