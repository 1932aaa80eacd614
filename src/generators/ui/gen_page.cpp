/*
 * Builds the genetics and morpher pages from constant layout tables. Each row names a control and
 * gives its index, kind, rectangle, and an optional list role or text. GenPage's constructor makes
 * one widget per row in table order, then opens every list. Controls are found again by name and
 * index; list views each get a GenListPane kept by list name. Button, arrow, slider and filter
 * changes go through report into hooks.Changed, and list actions go into hooks.ACTION; each page
 * type wires these to its GeneticsControl or MorpherControl. The morpher page paints its
 * background into an off-screen image sized to the page and points its graph canvas at the morph
 * screen's picture.
 */
#include "generators/ui/gen_page.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <array>
#include <type_traits>

#include "app/ui/failure_boundary.h"
#include "generators/ui/gen_filters_cont.h"
#include "librarian/ui/qt_draw_surface.h"
#include "params/declarations.h"
#include "params/ui/paint_background.h"
#include "performance/pad_control.h"
#include "performance/ui/pad_control_widget.h"
#include "performance/ui/typed_key.h"
#include "widgets/ui/arrow_button.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/morph_screen_class.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_label.h"
#include "widgets/ui/skinned_buttons.h"
#include "widgets/ui/system_font.h"

namespace vx {

namespace {

using K = GenControlKind;
using R = GenListRole;

// The parent 2 column stands 261 pixels right of parent 1, but for the
// narrower "From Kids" button.
constexpr std::array kProgramGenetics{
    GenPageControl{"AutoA", -1, K::CheckBox, 432, 5, 15, 15},
    GenPageControl{"GFT", -1, K::Filters, 492, 0, 364, 556},
    GenPageControl{"BUT_M", 0, K::Button, 7, 28, 53, 18},
    GenPageControl{"BUT_M", 1, K::Button, 62, 28, 53, 18},
    GenPageControl{"BUT_M", 2, K::Button, 117, 28, 53, 18},
    GenPageControl{"BUT_M", 3, K::Button, 172, 28, 53, 18},
    GenPageControl{"BUT_M", 10, K::Button, 7, 49, 46, 18},
    GenPageControl{"BUT_M", 11, K::Button, 55, 49, 81, 18},
    GenPageControl{"BUT_D", 0, K::Button, 268, 28, 53, 18},
    GenPageControl{"BUT_D", 1, K::Button, 323, 28, 53, 18},
    GenPageControl{"BUT_D", 2, K::Button, 378, 28, 53, 18},
    GenPageControl{"BUT_D", 3, K::Button, 433, 28, 53, 18},
    GenPageControl{"BUT_D", 10, K::Button, 268, 49, 46, 18},
    GenPageControl{"BUT_D", 11, K::Button, 316, 49, 81, 18},
    GenPageControl{"ButGen", 0, K::Button, 6, 4, 102, 18},
    GenPageControl{"ButGen", 1, K::Button, 112, 4, 102, 18},
    GenPageControl{"ButGen", 2, K::Button, 217, 4, 102, 18},
    GenPageControl{"ButGen", 3, K::Button, 323, 4, 102, 18},
    GenPageControl{"BUT_CT", -1, K::Button, 405, 266, 49, 16, R::Source, "Clear Top Offspring"},
    GenPageControl{"AButton", -1, K::Arrow, 228, 284, 36, 84},
    GenPageControl{"BUT_M", 12, K::Button, 138, 49, 87, 18},
    GenPageControl{"BUT_D", 12, K::Button, 399, 49, 86, 18},
    GenPageControl{"PadC", -1, K::Pad, 872, 75, 184, 364},
    GenPageControl{"Prg_M", -1, K::List, 7, 89, 218, 170, R::Source},
    GenPageControl{"Prg_D", -1, K::List, 268, 89, 218, 170, R::Source},
    GenPageControl{"List_Kids", -1, K::List, 7, 284, 218, 240, R::Offspring},
    GenPageControl{"Top_List", -1, K::List, 268, 284, 218, 240, R::Top},
};

// Source B stands 451 pixels right of source A, its list 6 pixels lower, its
// "By Category" a pixel narrower.
constexpr std::array kProgramMorpher{
    GenPageControl{"GFT", -1, K::Filters, 685, 0, 390, 620},
    GenPageControl{"SCR", -1, K::Slider, 195, 150, 280, 16},
    GenPageControl{"BUT_A", 0, K::Button, 11, 174, 50, 18},
    GenPageControl{"BUT_A", 1, K::Button, 63, 174, 50, 18},
    GenPageControl{"BUT_A", 2, K::Button, 115, 174, 50, 18},
    GenPageControl{"BUT_A", 3, K::Button, 167, 174, 50, 18},
    GenPageControl{"BUT_A", 10, K::Button, 11, 216, 40, 18},
    GenPageControl{"BUT_A", 11, K::Button, 53, 216, 83, 18},
    GenPageControl{"BUT_B", 0, K::Button, 462, 174, 50, 18},
    GenPageControl{"BUT_B", 1, K::Button, 514, 174, 50, 18},
    GenPageControl{"BUT_B", 2, K::Button, 566, 174, 50, 18},
    GenPageControl{"BUT_B", 3, K::Button, 618, 174, 50, 18},
    GenPageControl{"BUT_B", 10, K::Button, 462, 216, 40, 18},
    GenPageControl{"BUT_B", 11, K::Button, 504, 216, 82, 18},
    GenPageControl{"PadC", -1, K::Pad, 246, 245, 184, 354},
    GenPageControl{"ResetMBut", -1, K::Led, 151, 220, 70, 13, R::Source,
                   "If enabled, selecting preset will reset to 0%"},
    GenPageControl{"ResetDBut", -1, K::Led, 600, 220, 70, 13, R::Source,
                   "If enabled, selecting preset will reset to 100%"},
    GenPageControl{"mLabelT", -1, K::Label, 258, 178, 163, 16, R::Source, "Morph"},
    GenPageControl{"mLabelM", -1, K::Label, 258, 198, 163, 16, R::Source, "Morph"},
    GenPageControl{"mLabelB", -1, K::Label, 258, 218, 163, 16, R::Source, "Morph"},
    GenPageControl{"Morph_Screen", -1, K::Screen, 266, 30, 100, 100},
    GenPageControl{"Prg_M", -1, K::List, 11, 246, 217, 160, R::Source},
    GenPageControl{"Prg_D", -1, K::List, 462, 252, 217, 160, R::Source},
};

// Combos have one bank: a single "COMBO BANK" selector above each list.
constexpr std::array kComboGenetics{
    GenPageControl{"AutoA", -1, K::CheckBox, 432, 5, 15, 15},
    GenPageControl{"GFT", -1, K::Filters, 491, 0, 364, 556},
    GenPageControl{"BUT_M", 0, K::Button, 5, 28, 120, 18},
    GenPageControl{"BUT_D", 0, K::Button, 268, 28, 120, 18},
    GenPageControl{"ButGen", 0, K::Button, 6, 4, 102, 18},
    GenPageControl{"ButGen", 1, K::Button, 112, 4, 102, 18},
    GenPageControl{"ButGen", 2, K::Button, 217, 4, 102, 18},
    GenPageControl{"ButGen", 3, K::Button, 323, 4, 102, 18},
    GenPageControl{"BUT_CT", -1, K::Button, 393, 249, 61, 16, R::Source, "Clear Top Offspring"},
    GenPageControl{"AButton", -1, K::Arrow, 226, 270, 36, 84},
    GenPageControl{"PadC", -1, K::Pad, 872, 75, 184, 364},
    GenPageControl{"Prg_M", -1, K::List, 5, 67, 218, 176, R::Source},
    GenPageControl{"Prg_D", -1, K::List, 268, 67, 218, 176, R::Source},
    GenPageControl{"List_Kids", -1, K::List, 3, 270, 218, 240, R::Offspring},
    GenPageControl{"Top_List", -1, K::List, 268, 270, 218, 240, R::Top},
};

// The reset switches stand level with the selectors, both lists at one top.
constexpr std::array kComboMorpher{
    GenPageControl{"GFT", -1, K::Filters, 685, 0, 390, 620},
    GenPageControl{"SCR", -1, K::Slider, 195, 150, 280, 16},
    GenPageControl{"BUT_A", 0, K::Button, 11, 174, 120, 18},
    GenPageControl{"BUT_B", 0, K::Button, 462, 174, 120, 18},
    GenPageControl{"PadC", -1, K::Pad, 246, 245, 184, 354},
    GenPageControl{"ResetMBut", -1, K::Led, 147, 177, 70, 13, R::Source,
                   "If enabled, selecting preset will reset to 0%"},
    GenPageControl{"ResetDBut", -1, K::Led, 598, 177, 70, 13, R::Source,
                   "If enabled, selecting preset will reset to 100%"},
    GenPageControl{"mLabelT", -1, K::Label, 258, 178, 163, 16, R::Source, "Morph"},
    GenPageControl{"mLabelM", -1, K::Label, 258, 198, 163, 16, R::Source, "Morph"},
    GenPageControl{"mLabelB", -1, K::Label, 258, 218, 163, 16, R::Source, "Morph"},
    GenPageControl{"Morph_Screen", -1, K::Screen, 271, 26, 100, 100},
    GenPageControl{"Prg_M", -1, K::List, 11, 206, 217, 160, R::Source},
    GenPageControl{"Prg_D", -1, K::List, 451, 206, 217, 160, R::Source},
};

}  // namespace

// Each page type and record type takes its own table; the base constructor receives it as kLayout.
template <>
const std::span<const GenPageControl> GeneticsPage<T4_Program>::kLayout{kProgramGenetics};
template <>
const std::span<const GenPageControl> GeneticsPage<T4_Combo>::kLayout{kComboGenetics};
template <>
const std::span<const GenPageControl> MorpherPage<T4_Program>::kLayout{kProgramMorpher};
template <>
const std::span<const GenPageControl> MorpherPage<T4_Combo>::kLayout{kComboMorpher};

// Hiding also shrinks the page to 100 by 100 and moves it 200 pixels left of its parent, keeping
// its y.
void GenPageBase::HideMe() {
    setVisible(false);
    resize(100, 100);
    move(-200, y());
}

template <class Record>
GenPage<Record>::GenPage(std::span<const GenPageControl> table, int width, int height, QWidget* parent,
                         std::function<void()> filtersOpened)
    : GenPageBase(parent) {
    resize(width, height);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // If two rows shared a name and index, control() would find only the first.
    for (const GenPageControl& row : table) {
        QWidget* w = make(row, filtersOpened);
        w->setGeometry(row.left, row.top, row.width, row.height);
        // Indexed rows get names such as "BUT_M(10)"; rows with a negative index keep the bare
        // name.
        w->setObjectName(row.index < 0 ? row.name : QString("%1(%2)").arg(row.name).arg(row.index));
        entries_.push_back({row, w});
        // controls_ keeps every widget so the destructor can delete them in a set order.
        controls_.push_back(w);
    }
    // The lists open once every control exists.
    for (const Entry& e : entries_)
        if (e.row.kind == GenControlKind::List) static_cast<ListView*>(e.widget)->core().Event_Open();
}

template <class Record>
GenPage<Record>::~GenPage() {
    // The controls go before the list answers and the pad model they use.
    for (QWidget* w : controls_) delete w;
}

template <class Record>
void GenPage<Record>::report(const std::string& name, long long index) {
    // With no Changed hook set, reports are dropped.
    atBoundary([&] {
        if (hooks.Changed) hooks.Changed(name, index);
    });
}

template <class Record>
void GenPage<Record>::openButton(ZvkBut& button, const std::string& name, long long index) {
    using Genetics = GeneticsControl<Record>;
    // Only "BUT_CT" gets the "Clear" text. Parent bank buttons, including the morpher's BUT_A and
    // BUT_B, take their caption from GeneticsControl's caption(index), and "ButGen" buttons take
    // generateCaption(index).
    button.SetNewGen(name == "BUT_CT" ? "Clear" : "", -1, 0);
    if (name == "BUT_M" || name == "BUT_D" || name == "BUT_A" || name == "BUT_B")
        button.Caption(QString::fromStdString(Genetics::caption(index)));
    else if (name == "ButGen")
        button.Caption(QString::fromStdString(Genetics::generateCaption(index)));
}

template <class Record>
QWidget* GenPage<Record>::make(const GenPageControl& row, const std::function<void()>& filtersOpened) {
    const std::string name = row.name;
    const long long index = row.index;
    // List rows break out of the switch and are built after it.
    switch (row.kind) {
        case GenControlKind::CheckBox: {
            auto* box = new QCheckBox(this);
            // Auto Audition starts checked.
            box->setChecked(true);
            box->setFocusPolicy(Qt::StrongFocus);
            return box;
        }
        case GenControlKind::Filters: {
            // The page's filtersOpened callback becomes the panel's OpenMe event, and the panel's
            // changes are reported as "GFT" with index -1.
            GenFilters_cont::Events events{filtersOpened, [this, name] { report(name, -1); }};
            auto* filters = new GenFilters_cont(this, std::move(events));
            filters->setFocusPolicy(Qt::NoFocus);
            return filters;
        }
        case GenControlKind::Button: {
            auto* button = new ZvkBut(this);
            button->Caption("BANKS");
            button->ButtonType = 0;
            button->Bold = false;
            button->setFocusPolicy(Qt::NoFocus);
            if (row.text) button->setToolTip(row.text);
            QObject::connect(button, &ZvkBut::Changed, this, [this, name, index] { report(name, index); });
            QObject::connect(button, &ZvkBut::OpenMe, this,
                             [button, name, index] { atBoundary([&] { openButton(*button, name, index); }); });
            return button;
        }
        case GenControlKind::Arrow: {
            auto* arrow = new ArrowButton(this);
            arrow->Facing = 1;
            // The arrow starts hidden; the genetics page's showOffspring reveals it along with the
            // kids list.
            arrow->setVisible(false);
            arrow->setFocusPolicy(Qt::NoFocus);
            QObject::connect(arrow, &ArrowButton::Action, this, [this, name] { report(name, -1); });
            return arrow;
        }
        case GenControlKind::Slider: {
            auto* slider = new LscrollClass(this);
            slider->Orient = 1;
            // The slider runs from 0 to 100, with a large step of 10.
            slider->Max = 100;
            slider->Value = 0;
            slider->LargeChange = 10;
            slider->setFocusPolicy(Qt::NoFocus);
            QObject::connect(slider, &LscrollClass::Changed, this, [this, name] { report(name, -1); });
            return slider;
        }
        case GenControlKind::Led: {
            auto* led = new LedCheckClass(this);
            // The LED starts off and reports no changes; pages read its value when they need it.
            led->Value(false);
            led->setFocusPolicy(Qt::NoFocus);
            if (row.text) led->setToolTip(row.text);
            return led;
        }
        case GenControlKind::Label: {
            // The label is built with an empty rectangle, because the constructor sets every row's
            // geometry right after make returns.
            QLabel* label = placedLabel(this, row.name, row.text ? row.text : "", QRect(), 12, true,
                                        QColor::fromRgb(MorpherCont_P::kCaption), Qt::AlignLeft | Qt::AlignVCenter);
            label->setFont(systemFontPixels(12, true));
            label->setWordWrap(false);
            label->setTextInteractionFlags(Qt::NoTextInteraction);
            label->setFocusPolicy(Qt::NoFocus);
            return label;
        }
        case GenControlKind::Screen: {
            auto* screen = new MorphScreenClass(this);
            screen->setFocusPolicy(Qt::NoFocus);
            return screen;
        }
        case GenControlKind::Pad: {
            // The pad model lives in pad_ and the widget refers to it. The destructor deletes the
            // widgets before pad_ goes.
            pad_ = std::make_unique<PadControl>();
            atBoundary([&] { pad_->Open(); });
            auto* pad = new PadControlWidget(*pad_, this);
            pad->setFocusPolicy(Qt::NoFocus);
            pad->setFixedSize(row.width, row.height);  // the page's room, a little over the pad's own
            return pad;
        }
        case GenControlKind::List:
            break;
    }
    auto* view = new ListView(this);
    view->setFrameShape(QFrame::Box);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lists allow several selected rows and act only as drag sources.
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setDropIndicatorShown(false);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setFont(systemFontPixels(12));
    auto pane = std::make_unique<GenListPane<Record>>(view->core(), row.role);
    // List actions carry the list's name so the page hook can tell which list fired. They run
    // inside atBoundary and do nothing without an ACTION hook.
    view->core().events.ACTION = [this, name](long long bank, long long number) {
        atBoundary([&] {
            if (hooks.ACTION) hooks.ACTION(name, bank, number);
        });
    };
    // The row height comes from the pane built for this row's role.
    view->setRowHeight(pane->rowHeight());
    panes_.emplace_back(name, std::move(pane));
    return view;
}

template <class Record>
QWidget* GenPage<Record>::control(const std::string& name, long long index) const {
    // A linear search over the table rows. It returns null when no row matches both the name and
    // the index.
    for (const Entry& e : entries_)
        if (name == e.row.name && e.row.index == index) return e.widget;
    return nullptr;
}

template <class Record>
QCheckBox* GenPage<Record>::AutoA() const {
    return static_cast<QCheckBox*>(control("AutoA"));
}

template <class Record>
GenFilters_cont* GenPage<Record>::GFT() const {
    return static_cast<GenFilters_cont*>(control("GFT"));
}

template <class Record>
ArrowButton* GenPage<Record>::AButton() const {
    return static_cast<ArrowButton*>(control("AButton"));
}

template <class Record>
PadControlWidget* GenPage<Record>::PadC() const {
    return static_cast<PadControlWidget*>(control("PadC"));
}

template <class Record>
LscrollClass* GenPage<Record>::SCR() const {
    return static_cast<LscrollClass*>(control("SCR"));
}

template <class Record>
LedCheckClass* GenPage<Record>::led(const char* name) const {
    // Unlike the other accessors, this one uses dynamic_cast, so a name bound to another kind of
    // control gives null.
    return dynamic_cast<LedCheckClass*>(control(name));
}

template <class Record>
MorphScreenClass* GenPage<Record>::Morph_Screen() const {
    return static_cast<MorphScreenClass*>(control("Morph_Screen"));
}

template <class Record>
ZvkBut* GenPage<Record>::button(const char* name, long long index) const {
    return static_cast<ZvkBut*>(control(name, index));
}

template <class Record>
typename GenPage<Record>::ListView* GenPage<Record>::list(const char* name) const {
    return static_cast<ListView*>(control(name));
}

template <class Record>
GenListPane<Record>* GenPage<Record>::pane(const std::string& list) const {
    // Returns null for a name that has no list pane.
    for (const auto& [name, pane] : panes_)
        if (name == list) return pane.get();
    return nullptr;
}

template <class Record>
void GenPage<Record>::keyPressEvent(QKeyEvent* event) {
    // Keys that playTypedKey takes stop here; all others go to QWidget.
    if (playTypedKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Explicit instantiations for the two record types used by the pages.
template class GenPage<T4_Program>;
template class GenPage<T4_Combo>;

template <class Record>
GeneticsPage<Record>::GeneticsPage(QWidget* parent) : GenPage<Record>(kLayout, kWidth, kHeight, parent) {
    typename GeneticsControl<Record>::View view;
    // With no filter panel, the generator is null.
    view.generator = [this] { return this->GFT() ? this->GFT()->model().GEN_OBJ.get() : nullptr; };
    view.autoAudition = [this] { return this->AutoA()->isChecked(); };
    view.showOffspring = [this] {
        this->List_Kids()->setVisible(true);
        this->List_Kids()->setFocus();
        this->AButton()->setVisible(true);
    };
    genetics_ = std::make_unique<GeneticsControl<Record>>(this->Prg_M()->core(), this->Prg_D()->core(),
                                                          this->List_Kids()->core(), this->Top_List()->core(),
                                                          std::move(view));
    this->hooks.Changed = [this](const std::string& name, long long index) { changed(name, index); };
    this->hooks.ACTION = [this](const std::string& list, long long bank, long long number) {
        // Any list name other than Prg_M, Prg_D or List_Kids maps to Top.
        const GenList which = list == "Prg_M"       ? GenList::Mom
                              : list == "Prg_D"     ? GenList::Dad
                              : list == "List_Kids" ? GenList::Kids
                                                    : GenList::Top;
        genetics_->Chosen(which, bank, number);
    };
    // The controller opens only after both hooks are in place.
    genetics_->Open();
}

template <class Record>
GeneticsPage<Record>::~GeneticsPage() = default;

template <class Record>
void GeneticsPage<Record>::ConstructMe() {
    // Only combo pages switch the filter panel to four voice boxes.
    if constexpr (std::is_same_v<Record, T4_Combo>) this->GFT()->SetAsComboType();
}

template <class Record>
void GeneticsPage<Record>::ResizeMe(long long w, long long h) {
    // The page is resized before any check. For example, h 600 with the kids list at y 284 gives
    // lists 296 pixels tall, and a filter panel at y 0 gets 580. A result under 10 stops the
    // resizing.
    const auto pixels = [](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, QWIDGETSIZE_MAX)); };
    this->resize(pixels(w), pixels(h));
    if (h < 10) return;
    const long long k = h - this->List_Kids()->y() - 20;
    if (k < 10) return;
    this->List_Kids()->resize(this->List_Kids()->width(), pixels(k));
    this->Top_List()->resize(this->Top_List()->width(), pixels(k));
    const long long f = h - this->GFT()->y() - 20;
    if (f < 10) return;
    this->GFT()->ResizeMe(f);
}

template <class Record>
void GeneticsPage<Record>::paintEvent(QPaintEvent*) {
    atBoundary([&] {
        QPainter g(this);
        Parameter_Module::PaintBackground(g, this->width(), this->height());
        g.setPen(QColor::fromRgb(MorpherCont_P::kCaption));
        QFont font("Helvetical");
        font.setPixelSize(11);
        g.setFont(font);
        const std::array<std::pair<QWidget*, const char*>, 4> headings{{{this->Prg_M(), "Mommy"},
                                                                        {this->Prg_D(), "Daddy"},
                                                                        {this->List_Kids(), "The Kids"},
                                                                        {this->Top_List(), "Top Offspring"}}};
        // Each heading is drawn 8 pixels in from its list's left edge and 5 pixels above its top.
        for (const auto& [list, text] : headings) g.drawText(QPointF(list->x() + 8, list->y() - 5), text);
        g.drawText(QPointF(this->AutoA()->x() + 23, this->AutoA()->y() + 12), "Auto Audition");
    });
}

// Names not listed here, such as "GFT", are ignored by the genetics page.
template <class Record>
void GeneticsPage<Record>::changed(const std::string& name, long long index) {
    if (name == "BUT_M")
        genetics_->Select(GenList::Mom, index);
    else if (name == "BUT_D")
        genetics_->Select(GenList::Dad, index);
    else if (name == "ButGen")
        genetics_->Breed(index);
    else if (name == "AButton")
        genetics_->KeepOffspring();
    else if (name == "BUT_CT")
        genetics_->ClearTop();
}

template class GeneticsPage<T4_Program>;
template class GeneticsPage<T4_Combo>;

template <class Record>
MorpherPage<Record>::MorpherPage(QWidget* parent)
    : GenPage<Record>(kLayout, kWidth, kHeight, parent, [] {
          // The filter panel's opening leaves the busy flag clear.
          Declarations::GONOT = true;
          Declarations::GONOT = false;
      }) {
    // The morpher page takes focus only by clicking.
    this->setFocusPolicy(Qt::ClickFocus);
    // The graph is drawn into the screen's picture before the page is ever
    // painted, so the screen takes its place and picture now.
    this->Morph_Screen()->setBounds(kScreen.left(), kScreen.top(), kScreen.width(), kScreen.height());
    // The constructor has already sized the page, so the buffer gets its real size here.
    renewBuffer();
    graph_.setTarget(&this->Morph_Screen()->PPP);

    typename MorpherControl<Record>::View view;
    view.generator = [this] { return this->GFT() ? this->GFT()->model().GEN_OBJ.get() : nullptr; };
    view.value = [this] { return this->SCR()->Value; };
    // setValue only stores the number, while SetPosition goes through the slider's own SetPosition
    // with its second argument true.
    view.setValue = [this](std::int64_t v) { this->SCR()->Value = v; };
    view.SetPosition = [this](std::int64_t v) { this->SCR()->SetPosition(v, true); };
    view.resetA = [this] { return this->led("ResetMBut")->Value(); };
    view.resetB = [this] { return this->led("ResetDBut")->Value(); };
    // Turns both reset switches on.
    view.resetsOn = [this] {
        this->led("ResetMBut")->Value(true);
        this->led("ResetDBut")->Value(true);
    };
    view.labels = [this](const std::string& top, const std::string& middle, const std::string& bottom) {
        const std::array<std::pair<const char*, const std::string*>, 3> lines{
            {{"mLabelT", &top}, {"mLabelM", &middle}, {"mLabelB", &bottom}}};
        // Names are one byte a character.
        for (const auto& [name, text] : lines)
            setFittedText(static_cast<QLabel*>(this->control(name)), NameBytes::shown(*text));
    };
    view.canvas = [this] { return &graph_; };
    view.repaintScreen = [this] { this->Morph_Screen()->update(); };
    view.padPreset = [this](std::int64_t preset) { this->PadC()->model().Set_Preset(preset); };
    // The morpher uses only the two source lists.
    morpher_ = std::make_unique<MorpherControl<Record>>(this->Prg_M()->core(), this->Prg_D()->core(), std::move(view));

    // The slider's caption is worked out from its current value each time it is asked for.
    this->SCR()->GetCaption = [this] {
        return QString::fromStdString(MorpherControl<Record>::SCR_GetCaption(this->SCR()->Value));
    };
    this->hooks.Changed = [this](const std::string& name, long long index) { changed(name, index); };
    this->hooks.ACTION = [this](const std::string& list, long long, long long) {
        // Every list other than Prg_M counts as source B; bank and number are not passed on.
        morpher_->Chosen(list == "Prg_M" ? GenList::Mom : GenList::Dad);
    };
}

template <class Record>
MorpherPage<Record>::~MorpherPage() = default;

template <class Record>
void MorpherPage<Record>::ConstructMe() {
    // The controller sets itself up before combo pages switch the filter panel.
    morpher_->ConstructMe();
    if constexpr (std::is_same_v<Record, T4_Combo>) this->GFT()->SetAsComboType();
}

template <class Record>
void MorpherPage<Record>::changed(const std::string& name, long long index) {
    if (name == "SCR")
        morpher_->SCR_Changed();
    else if (name == "GFT")
        morpher_->GFT_Changed();
    else if (name == "BUT_A")
        morpher_->Select(GenList::Mom, index);
    else if (name == "BUT_B")
        morpher_->Select(GenList::Dad, index);
}

template <class Record>
void MorpherPage<Record>::renewBuffer() {
    // The image is reallocated only when the page size changes or the image is null. A page with
    // zero width or height gets a null image, which PaintBUFF and paintEvent then skip.
    if (BUFF_.size() == this->size() && !BUFF_.isNull()) return;
    BUFF_ = this->width() > 0 && this->height() > 0 ? QImage(this->size(), QImage::Format_RGB32) : QImage();
}

template <class Record>
void MorpherPage<Record>::PaintBUFF() {
    if (BUFF_.isNull()) return;
    QPainter g(&BUFF_);
    Parameter_Module::PaintBackground(g, this->width(), this->height());
    g.setPen(QColor::fromRgb(kFrame));
    // A 1-pixel outline covers one pixel more than its size each way.
    g.drawRect(QRect(30, 6, 614, 137));
    g.drawRect(QRect(32, 8, 610, 133));
    g.setPen(QColor::fromRgb(kCaption));
    QFont font("Helvetical");
    font.setPixelSize(11);
    g.setFont(font);
    // "Reset" is drawn 26 pixels right of each reset switch; a missing switch is skipped.
    for (const char* name : {"ResetMBut", "ResetDBut"})
        if (const QWidget* reset = this->control(name)) g.drawText(QPointF(reset->x() + 26, reset->y() + 10), "Reset");
}

template <class Record>
void MorpherPage<Record>::paintEvent(QPaintEvent*) {
    atBoundary([&] {
        // Every paint checks the buffer size, repaints the whole buffer, then copies it to the
        // page.
        renewBuffer();
        PaintBUFF();
        if (BUFF_.isNull()) return;
        QPainter g(this);
        g.drawImage(QPointF(0, 0), BUFF_);
    });
}

template <class Record>
void MorpherPage<Record>::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the buffer matched to every size the page is given.
    renewBuffer();
}

template <class Record>
void MorpherPage<Record>::ResizeMe(long long w, long long h) {
    // Unlike the genetics page, a height under 10 leaves the page wholly untouched.
    if (h < 10) return;
    const auto pixels = [](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, QWIDGETSIZE_MAX)); };
    this->move(0, 0);
    this->resize(pixels(w), pixels(h));
    // A hidden page hears of its new size only when shown.
    renewBuffer();
    // Both source lists fill down to 10 pixels above the bottom. For example, h 620 with Prg_M at
    // y 246 gives 364. The filter panel is given the full height h.
    const long long k = h - this->Prg_M()->y() - 10;
    if (k < 10) return;
    this->Prg_M()->resize(this->Prg_M()->width(), pixels(k));
    this->Prg_D()->resize(this->Prg_D()->width(), pixels(k));
    this->GFT()->ResizeMe(h);
}

template <class Record>
void MorpherPage<Record>::HideMe() {
    this->setVisible(false);
    this->resize(100, 100);
    // The buffer follows the 100 by 100 hidden size.
    renewBuffer();
    this->move(-200, this->y());
}

template class MorpherPage<T4_Program>;
template class MorpherPage<T4_Combo>;

}  // namespace vx
