#pragma once
// A generator page (genetics or morpher): its source lists and buttons, the
// embedded filter panel and X-Y pad, and the page's own controls. One class
// for both record kinds, built from the kind's layout table; the lists' answers are
// the core's (generators/gen_list_pane.h). The page opens when it is made:
// its filter panel's generator object exists before the page is first shown.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generators/gen_list_pane.h"
#include "generators/genetics_control.h"
#include "generators/morpher_control.h"
#include "generators/ui/morph_graph_painter.h"
#include "librarian/ui/owner_drawn_list_view.h"

class QCheckBox;

namespace vx {

class ArrowButton;
class GenFilters_cont;
class LedCheckClass;
class LscrollClass;
class MorphScreenClass;
class PadControl;
class PadControlWidget;
class ZvkBut;

enum class GenControlKind { CheckBox, Filters, Button, Arrow, Pad, List, Slider, Led, Label, Screen };

// One control of a page's layout table, in creation (and tab) order.
struct GenPageControl {
    const char* name;
    long long index;  // the member index within its array, -1 for none
    GenControlKind kind;
    int left, top, width, height;
    GenListRole role = GenListRole::Source;  // lists only
    const char* text = nullptr;              // a label's text, another control's tooltip
};

// What a sound-generator window asks of each of its pages, whatever the
// record kind: construction at a showing while not Loaded, fitting, parking,
// and the filter panel and pad whose settings the window keeps.
class GenPageBase : public QWidget {
public:
    using QWidget::QWidget;

    // False while the page wants ConstructMe at its next showing.
    virtual bool Loaded() const { return false; }
    virtual void ConstructMe() {}
    // Sized in place, the lists and the filter panel stretched down to the
    // bottom.
    virtual void ResizeMe(long long width, long long height) = 0;
    // Hidden, 100 x 100, parked out of view.
    virtual void HideMe();
    virtual GenFilters_cont* filters() const = 0;
    virtual PadControlWidget* pad() const = 0;
};

template <class Record>
class GenPage : public GenPageBase {
public:
    using Box = typename GenListKind<Record>::Box;
    using ListView = ListViewWith<Box>;

    // What the page's controls report; unset, the events do nothing.
    struct Hooks {
        // A button's release (name, member index, -1 for none).
        std::function<void(const std::string& name, long long index)> Changed;
        // A list's chosen row.
        std::function<void(const std::string& list, long long bank, long long number)> ACTION;
    };

    // filtersOpened runs when the embedded filter panel has opened.
    GenPage(std::span<const GenPageControl> table, int width, int height, QWidget* parent = nullptr,
            std::function<void()> filtersOpened = {});
    ~GenPage() override;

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
    LscrollClass* SCR() const;
    LedCheckClass* led(const char* name) const;
    MorphScreenClass* Morph_Screen() const;
    ListView* Prg_M() const { return list("Prg_M"); }
    ListView* Prg_D() const { return list("Prg_D"); }
    ListView* List_Kids() const { return list("List_Kids"); }
    ListView* Top_List() const { return list("Top_List"); }
    // The answers of a list, null for a name the page has no list of.
    GenListPane<Record>* pane(const std::string& list) const;
    GenFilters_cont* filters() const override { return GFT(); }
    PadControlWidget* pad() const override { return PadC(); }

protected:
    // A key the note player uses plays wherever the focus is on the page
    // (the lists leave printable keys to it); other keys pass on.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        GenPageControl row;
        QWidget* widget;
    };
    ZvkBut* button(const char* name, long long index) const;
    // A button's caption, set when it opens.
    static void openButton(ZvkBut& button, const std::string& name, long long index);
    ListView* list(const char* name) const;
    QWidget* make(const GenPageControl& row, const std::function<void()>& filtersOpened);
    void report(const std::string& name, long long index);

    std::vector<Entry> entries_;
    std::vector<QWidget*> controls_;
    std::vector<std::pair<std::string, std::unique_ptr<GenListPane<Record>>>> panes_;
    std::unique_ptr<PadControl> pad_;
};

extern template class GenPage<T4_Program>;
extern template class GenPage<T4_Combo>;

// A genetics page: parents, breeding buttons, offspring and top offspring,
// for either record kind from that kind's layout table.
template <class Record>
class GeneticsPage : public GenPage<Record> {
public:
    static constexpr int kWidth = 1068;
    static constexpr int kHeight = 600;
    static const std::span<const GenPageControl> kLayout;

    // Opens with both parent lists on the first bank and the top list
    // mirroring the store.
    explicit GeneticsPage(QWidget* parent = nullptr);
    ~GeneticsPage() override;

    GeneticsControl<Record>& genetics() { return *genetics_; }

    // Run at every showing: the combo page's filter panel serves combos.
    void ConstructMe() override;
    // Sizes the page in place and stretches the offspring and top lists and
    // the filter panel down to the bottom; each step stops below 10 pixels.
    void ResizeMe(long long width, long long height) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed(const std::string& name, long long index);

    std::unique_ptr<GeneticsControl<Record>> genetics_;
};

// A morpher page: the morph screen under a double frame, the step slider,
// the reset switches and the morph labels beside the two sources. It paints
// its ground through a buffer of its own size.
template <class Record>
class MorpherPage : public GenPage<Record> {
public:
    static constexpr int kWidth = 1068;
    static constexpr int kHeight = 632;
    static const std::span<const GenPageControl> kLayout;
    static constexpr QRect kScreen{34, 10, 607, 130};
    static constexpr QRgb kFrame = 0xFF606060;
    static constexpr QRgb kCaption = 0xFFF7F7F7;

    explicit MorpherPage(QWidget* parent = nullptr);
    ~MorpherPage() override;

    MorpherControl<Record>& morpher() { return *morpher_; }
    // Once per run, at the first showing: the default morph is played; the
    // combo page's filter panel then serves combos.
    void ConstructMe() override;
    bool Loaded() const override { return morpher_->Loaded; }
    // The ground, the page's size; null until the page opens or for no area.
    const QImage& BUFF() const { return BUFF_; }

    // Places the page at (0, 0) in w x h and stretches the lists and the
    // filter panel down to the bottom; heights below 10 are ignored.
    void ResizeMe(long long width, long long height) override;
    // Hidden and parked out of view until the next ResizeMe.
    void HideMe() override;
    // Redraws the ground into BUFF.
    void PaintBUFF();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void renewBuffer();
    void changed(const std::string& name, long long index);

    QImage BUFF_;
    MorphGraphPainter graph_;
    std::unique_ptr<MorpherControl<Record>> morpher_;
};

template <>
const std::span<const GenPageControl> GeneticsPage<T4_Program>::kLayout;
template <>
const std::span<const GenPageControl> GeneticsPage<T4_Combo>::kLayout;
template <>
const std::span<const GenPageControl> MorpherPage<T4_Program>::kLayout;
template <>
const std::span<const GenPageControl> MorpherPage<T4_Combo>::kLayout;

extern template class GeneticsPage<T4_Program>;
extern template class GeneticsPage<T4_Combo>;
extern template class MorpherPage<T4_Program>;
extern template class MorpherPage<T4_Combo>;

using SndMutCont_P = GeneticsPage<T4_Program>;
using SndMutCont_C = GeneticsPage<T4_Combo>;
using MorpherCont_P = MorpherPage<T4_Program>;
using MorpherCont_C = MorpherPage<T4_Combo>;

}  // namespace vx
