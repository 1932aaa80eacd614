/*
 * Builds a program genetics page from a layout table. Each row becomes one control, placed at the
 * row's rectangle, named from its name and index, and stored in creation order. The lists get
 * their answer panes and are opened only once every control exists. Button and arrow events reach
 * the page's hooks through atBoundary, and a list's chosen row reaches them directly. Every
 * accessor looks up the stored entries by name and index, so it returns null where the table has
 * no such row.
 */
#include "generators/ui/genetics_page.h"

#include <QCheckBox>
#include <array>

#include "app/ui/failure_boundary.h"
#include "generators/ui/gen_filters_cont.h"
#include "performance/pad_control.h"
#include "performance/ui/pad_control_widget.h"
#include "widgets/ui/arrow_button.h"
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
    GenPageControl{"BUT_CT", -1, K::Button, 405, 266, 49, 16},
    GenPageControl{"AButton", -1, K::Arrow, 228, 284, 36, 84},
    GenPageControl{"BUT_M", 12, K::Button, 138, 49, 87, 18},
    GenPageControl{"BUT_D", 12, K::Button, 399, 49, 86, 18},
    GenPageControl{"PadC", -1, K::Pad, 872, 75, 184, 364},
    GenPageControl{"Prg_M", -1, K::List, 7, 89, 218, 170, R::Source},
    GenPageControl{"Prg_D", -1, K::List, 268, 89, 218, 170, R::Source},
    GenPageControl{"List_Kids", -1, K::List, 7, 284, 218, 240, R::Offspring},
    GenPageControl{"Top_List", -1, K::List, 268, 284, 218, 240, R::Top},
};

}  // namespace

// The program page's layout views the table above, so that table's row order is the page's
// creation and tab order.
const std::span<const GenPageControl> SndMutCont_P::kLayout{kProgramGenetics};

template <class Record>
GeneticsPage<Record>::GeneticsPage(std::span<const GenPageControl> table, int width, int height, QWidget* parent)
    : QWidget(parent) {
    resize(width, height);
    // The page paints no ground of its own: its background is translucent and not auto-filled.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    for (const GenPageControl& row : table) {
        QWidget* w = make(row);
        w->setGeometry(row.left, row.top, row.width, row.height);
        // For example, a row with index -1 is named "AutoA", and the BUT_M row with index 10
        // becomes "BUT_M(10)".
        w->setObjectName(row.index < 0 ? row.name : QString("%1(%2)").arg(row.name).arg(row.index));
        entries_.push_back({row, w});
        controls_.push_back(w);
    }
    // The lists open once every control exists.
    for (const Entry& e : entries_)
        if (e.row.kind == GenControlKind::List) static_cast<ListView*>(e.widget)->core().Event_Open();
}

template <class Record>
GeneticsPage<Record>::~GeneticsPage() {
    // The controls go before the list answers and the pad model they use.
    for (QWidget* w : controls_) delete w;
}

template <class Record>
QWidget* GeneticsPage<Record>::make(const GenPageControl& row) {
    // These are copied from the row so the lambdas below can capture them by value, and each
    // control then reports its own name and index.
    const std::string name = row.name;
    const long long index = row.index;
    switch (row.kind) {
        case GenControlKind::CheckBox: {
            auto* box = new QCheckBox(this);
            // Checkboxes start checked and take focus from both tab and click.
            box->setChecked(true);
            box->setFocusPolicy(Qt::StrongFocus);
            return box;
        }
        case GenControlKind::Filters: {
            auto* filters = new GenFilters_cont(this);
            filters->setFocusPolicy(Qt::NoFocus);
            return filters;
        }
        case GenControlKind::Button: {
            auto* button = new ZvkBut(this);
            // Every button starts with the caption "BANKS"; only BUT_CT gets a tooltip. With its
            // hook unset, a button's release or opening does nothing.
            button->Caption("BANKS");
            button->ButtonType = 0;
            button->Bold = false;
            button->setFocusPolicy(Qt::NoFocus);
            if (name == "BUT_CT") button->setToolTip("Clear Top Offspring");
            QObject::connect(button, &ZvkBut::Changed, this, [this, name, index] {
                atBoundary([&] {
                    if (hooks.Changed) hooks.Changed(name, index);
                });
            });
            QObject::connect(button, &ZvkBut::OpenMe, this, [this, name, index] {
                atBoundary([&] {
                    if (hooks.OpenMe) hooks.OpenMe(name, index);
                });
            });
            return button;
        }
        case GenControlKind::Arrow: {
            auto* arrow = new ArrowButton(this);
            arrow->Facing = 1;
            // The arrow starts hidden and reports its Action under its name with index -1, through
            // the same Changed hook as the buttons.
            arrow->setVisible(false);
            arrow->setFocusPolicy(Qt::NoFocus);
            QObject::connect(arrow, &ArrowButton::Action, this, [this, name] {
                atBoundary([&] {
                    if (hooks.Changed) hooks.Changed(name, -1);
                });
            });
            return arrow;
        }
        case GenControlKind::Pad: {
            // The pad model is held in pad_ and opened before the widget that shows it is built
            // over it. The destructor deletes the widgets first, so the model outlives the widget.
            pad_ = std::make_unique<PadControl>();
            atBoundary([&] { pad_->Open(); });
            auto* pad = new PadControlWidget(*pad_, this);
            pad->setFocusPolicy(Qt::NoFocus);
            pad->setFixedSize(row.width, row.height);  // the page's room, a little over the pad's own
            return pad;
        }
        // Lists leave the switch and are built after it.
        case GenControlKind::List:
            break;
    }
    auto* view = new ListView(this);
    view->setFrameShape(QFrame::Box);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setDropIndicatorShown(false);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setFont(systemFontPixels(12));
    // The pane is built over the view's core with the row's role (Source, Offspring or Top). It
    // sets the view's row height and is kept in panes_ under the list's name for pane().
    auto pane = std::make_unique<GenListPane<Record>>(view->core(), row.role);
    // A chosen row reports the list's name with the bank and number the core gives.
    view->core().events.ACTION = [this, name](long long bank, long long number) {
        if (hooks.ACTION) hooks.ACTION(name, bank, number);
    };
    view->setRowHeight(pane->rowHeight());
    panes_.emplace_back(name, std::move(pane));
    return view;
}

template <class Record>
QWidget* GeneticsPage<Record>::control(const std::string& name, long long index) const {
    // Both the name and the index must match. For example, control("BUT_M") with the default index
    // -1 finds nothing, because every BUT_M row has an index of 0 or more.
    for (const Entry& e : entries_)
        if (name == e.row.name && e.row.index == index) return e.widget;
    return nullptr;
}

template <class Record>
QCheckBox* GeneticsPage<Record>::AutoA() const {
    // The static cast holds only because the table gives AutoA the CheckBox kind; the same applies
    // to the casts in the accessors below.
    return static_cast<QCheckBox*>(control("AutoA"));
}

template <class Record>
GenFilters_cont* GeneticsPage<Record>::GFT() const {
    return static_cast<GenFilters_cont*>(control("GFT"));
}

template <class Record>
ArrowButton* GeneticsPage<Record>::AButton() const {
    return static_cast<ArrowButton*>(control("AButton"));
}

template <class Record>
PadControlWidget* GeneticsPage<Record>::PadC() const {
    return static_cast<PadControlWidget*>(control("PadC"));
}

template <class Record>
ZvkBut* GeneticsPage<Record>::button(const char* name, long long index) const {
    return static_cast<ZvkBut*>(control(name, index));
}

template <class Record>
typename GeneticsPage<Record>::ListView* GeneticsPage<Record>::list(const char* name) const {
    return static_cast<ListView*>(control(name));
}

template <class Record>
GenListPane<Record>* GeneticsPage<Record>::pane(const std::string& list) const {
    // The first pane stored under the name is returned, and an unknown name gives null.
    for (const auto& [name, pane] : panes_)
        if (name == list) return pane.get();
    return nullptr;
}

// Only the program record kind is instantiated in this file.
template class GeneticsPage<T4_Program>;

}  // namespace vx
