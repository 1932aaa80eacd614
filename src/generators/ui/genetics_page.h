#pragma once
// A genetics page: two parent lists with their source buttons, the breeding
// buttons, the offspring and top offspring lists, the audition switch, the
// embedded filter panel and X-Y pad. One class for both record kinds, built
// from a layout table; the lists' answers are the core's (generators/
// gen_list_pane.h). The page opens when it is made: its filter panel's
// generator object exists before the page is first shown.
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generators/gen_list_pane.h"
#include "librarian/ui/owner_drawn_list_view.h"

class QCheckBox;

namespace vx {

class ArrowButton;
class GenFilters_cont;
class PadControl;
class PadControlWidget;
class ZvkBut;

enum class GenControlKind { CheckBox, Filters, Button, Arrow, Pad, List };

// One control of a page's layout table, in creation (and tab) order.
struct GenPageControl {
    const char* name;
    long long index;  // the member index within its array, -1 for none
    GenControlKind kind;
    int left, top, width, height;
    GenListRole role = GenListRole::Source;  // lists only
};

template <class Record>
class GeneticsPage : public QWidget {
public:
    using Box = typename GenListKind<Record>::Box;
    using ListView = ListViewWith<Box>;

    // What the page's controls report. Until breeding and auditions exist
    // these are unset and the events do nothing.
    struct Hooks {
        // A button's release (name, member index, -1 for none) and opening.
        std::function<void(const std::string& name, long long index)> Changed;
        std::function<void(const std::string& name, long long index)> OpenMe;
        // A list's chosen row.
        std::function<void(const std::string& list, long long bank, long long number)> ACTION;
    };

    GeneticsPage(std::span<const GenPageControl> table, int width, int height, QWidget* parent = nullptr);
    ~GeneticsPage() override;

    Hooks hooks;

    // The controls in creation order, and each by name and index (null
    // where the table has none).
    const std::vector<QWidget*>& controls() const { return controls_; }
    QWidget* control(const std::string& name, long long index = -1) const;

    QCheckBox* AutoA() const;
    GenFilters_cont* GFT() const;
    ZvkBut* BUT_M(long long index) const { return button("BUT_M", index); }
    ZvkBut* BUT_D(long long index) const { return button("BUT_D", index); }
    ZvkBut* ButGen(long long index) const { return button("ButGen", index); }
    ZvkBut* BUT_CT() const { return button("BUT_CT", -1); }
    ArrowButton* AButton() const;
    PadControlWidget* PadC() const;
    ListView* Prg_M() const { return list("Prg_M"); }
    ListView* Prg_D() const { return list("Prg_D"); }
    ListView* List_Kids() const { return list("List_Kids"); }
    ListView* Top_List() const { return list("Top_List"); }
    // The answers of a list, null for a name the page has no list of.
    GenListPane<Record>* pane(const std::string& list) const;

private:
    struct Entry {
        GenPageControl row;
        QWidget* widget;
    };
    ZvkBut* button(const char* name, long long index) const;
    ListView* list(const char* name) const;
    QWidget* make(const GenPageControl& row);

    std::vector<Entry> entries_;
    std::vector<QWidget*> controls_;
    std::vector<std::pair<std::string, std::unique_ptr<GenListPane<Record>>>> panes_;
    std::unique_ptr<PadControl> pad_;
};

extern template class GeneticsPage<T4_Program>;

// The program genetics page.
class SndMutCont_P : public GeneticsPage<T4_Program> {
public:
    static constexpr int kWidth = 1068;
    static constexpr int kHeight = 600;
    static const std::span<const GenPageControl> kLayout;

    explicit SndMutCont_P(QWidget* parent = nullptr) : GeneticsPage(kLayout, kWidth, kHeight, parent) {}
};

}  // namespace vx
