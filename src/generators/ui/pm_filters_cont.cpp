/*
 * Builds the exclusion filter panel and wires it to its core model. The constructor makes the four
 * grids first, hands them to the model, then builds each column's bar, quick boxes and caption,
 * and the Reset and CLOSE buttons. Clicks and box actions go to the model's handlers inside the
 * failure boundary. The model talks back through its hooks, which forward its events to the
 * panel's listeners, tie each bar to its grid's scroll list and set a quick box's value. The
 * destructor empties the hooks and events before the model goes.
 */
#include "generators/ui/pm_filters_cont.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <cstddef>

#include "app/ui/failure_boundary.h"
#include "generators/ui/patch_maker_controls.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/placed_label.h"
#include "widgets/ui/system_font.h"
#include "widgets/ui/window_background.h"

namespace vx {
namespace {

constexpr std::array<const char*, 4> kColumnCaptions{"Layer A / Voice 1", "Layer B / Voice 2", "Voice 3", "Voice 4"};
constexpr std::array<const char*, 4> kCaptionNames{"LayLab", "LayLab1", "LayLab2", "LayLab3"};
constexpr std::array<const char*, 4> kBoxNames{"EXCLa", "EXCLb", "EXCLc", "EXCLd"};
constexpr int kGridWidth = 194;
constexpr int kGridHeight = 288;

// Columns sit 282 pixels apart from x 6: column 0 at 6, column 3 at 852. Each column spans 214
// pixels: the grid's 194, a 4-pixel gap and the 16-pixel bar, with Reset's right edge at the same
// place.
constexpr int columnLeft(int c) { return 6 + 282 * c; }

using patch_maker::at;

// The filter panel's buttons are grey.
AppButtonClass* button(QWidget* parent, const char* name, const char* text, const QRect& place) {
    // Sets RC, GC and BC each to 96 on top of the shared panel button.
    AppButtonClass* b = patch_maker::button(parent, name, text, place);
    b->RC = b->GC = b->BC = 96;
    return b;
}

// The placed label's 12-pixel white left-aligned caption, with only the family switched to Arial
// so size and weight stay as placedLabel set them.
QLabel* arialLabel(QWidget* parent, const char* name, const char* text, const QRect& place) {
    QLabel* label = placedLabel(parent, name, QString::fromLatin1(text), place, 12, false, Qt::white,
                                Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = label->font();
    font.setFamily(QStringLiteral("Arial"));
    label->setFont(font);
    label->setWordWrap(false);
    return label;
}

}  // namespace

PM_Filters_cont::PM_Filters_cont(QWidget* parent) : QWidget(parent) {
    resize(kDesignWidth, kDesignHeight);
    setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < Model::kColumns; ++c) {
        auto* grid = new OwnerDrawnListView(this);
        grid->setObjectName(QStringLiteral("PPGrid"));
        grid->setGeometry(columnLeft(c), Model::kGridTop, kGridWidth, kGridHeight);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setDragEnabled(false);
        grid->setFrameShape(QFrame::Box);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setFont(systemFontPixels(12));
        grid->setFocusPolicy(Qt::ClickFocus);
        PPGrid_[static_cast<std::size_t>(c)] = grid;
    }
    // The model takes the four grids, so it can only be made once the loop above has filled
    // PPGrid_.
    model_ = std::make_unique<Model>(
        std::array<OwnerDrawnList*, Model::kColumns>{PPGrid_[0], PPGrid_[1], PPGrid_[2], PPGrid_[3]});
    // Each column connects to its grid's vertical scroll bar, so the grids must exist first.
    for (int c = 0; c < Model::kColumns; ++c) createColumn(c);
    // Placed for the design size; ResizeMe moves it to the panel's corner.
    PushBH_ = button(this, "PushBH", "CLOSE", {570, 519, 78, 20});
    connect(PushBH_, &AppButtonClass::Click, this, [this] { atBoundary([&] { model_->PushBH_Click(); }); });
    for (int c = 0; c < Model::kColumns; ++c) {
        auto* reset = button(this, "PushRR", "Reset", {columnLeft(c) + 154, 45, 60, 20});
        // c is captured by value, so each Reset reports its own column to the model.
        connect(reset, &AppButtonClass::Click, this, [this, c] { atBoundary([&] { model_->PushRR_Click(c); }); });
        PushRR_[static_cast<std::size_t>(c)] = reset;
    }

    // Each forwarding hook checks its listener, so an event nobody set is dropped without a call.
    auto& hooks = model_->hooks;
    hooks.OpenMe = [this] {
        if (events.OpenMe) events.OpenMe();
    };
    hooks.Changed = [this] {
        if (events.Changed) events.Changed();
    };
    hooks.HideMe = [this] {
        if (events.HideMe) events.HideMe();
    };
    // Points column c's bar at its grid's scroll list and then calls SetMax(true) on it; the model
    // decides when this runs.
    hooks.tieBar = [this](int c) {
        LscrollClass* bar = LS_[static_cast<std::size_t>(c)];
        bar->LSB = scrollListOf(PPGrid_[static_cast<std::size_t>(c)]);
        bar->SetMax(true);
    };
    hooks.showBox = [this](int column, int k, bool on) { showBox(column, k, on); };
}

// The hooks capture this, and model_ outlives this body, so emptying them first keeps the model
// from calling back into a panel being torn down.
PM_Filters_cont::~PM_Filters_cont() {
    model_->hooks = {};
    events = {};
}

void PM_Filters_cont::createColumn(int c) {
    const int x = columnLeft(c);
    auto* bar = new LscrollClass(this);
    bar->setObjectName(QStringLiteral("LS"));
    // The height of 100 stands only until ResizeMe gives the bar the grid's height.
    bar->setGeometry(x + 198, Model::kGridTop, 16, 100);
    bar->Orient = 0;
    bar->Value = 0;
    bar->Max = 100;
    bar->LargeChange = 10;
    bar->setFocusPolicy(Qt::NoFocus);
    LS_[static_cast<std::size_t>(c)] = bar;
    // The grid scrolls itself on the wheel (its own bar is off); the bar
    // follows its first visible row. A position the bar set comes back equal
    // and stops there.
    connect(PPGrid_[static_cast<std::size_t>(c)]->verticalScrollBar(), &QScrollBar::valueChanged, bar,
            [bar](int first) { atBoundary([&] { bar->SetPosition(first, true); }); });

    // Box k sits 20 pixels below the one before from y 45, so the third (k 2) is at y 85.
    for (int k = 0; k < Model::kQuickBoxes; ++k) {
        auto* box = new CheckBoxClass(this);
        // Every box of a column gets the same object name.
        box->setObjectName(QString::fromLatin1(kBoxNames[static_cast<std::size_t>(c)]));
        box->setGeometry(x, 45 + 20 * k, 120, CheckBoxClass::kHeight);
        box->Caption(QString::fromLatin1(Model::kQuickCaptions[static_cast<std::size_t>(k)]));
        box->ForeColor = Qt::white;
        box->TextSize = 11;
        box->Value(false);
        box->setFocusPolicy(Qt::NoFocus);
        // The box's value is read when the action fires, so the model gets the state just set.
        connect(box, &CheckBoxClass::Action, this,
                [this, box, c, k] { atBoundary([&] { model_->EXCL_Action(c, k, box->Value()); }); });
        EXCL_[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = box;
    }
    // Only the first column makes the panel's heading.
    if (c == 0) StaticText1_ = arialLabel(this, "StaticText1", "Exclude Parameters:", {20, 8, 147, 15});
    LayLab_[static_cast<std::size_t>(c)] = arialLabel(this, kCaptionNames[static_cast<std::size_t>(c)],
                                                      kColumnCaptions[static_cast<std::size_t>(c)], {x, 24, 120, 15});
}

// Each accessor passes the index to at, which answers null outside the array.
OwnerDrawnListView* PM_Filters_cont::PPGrid(long long index) const { return at(PPGrid_, index); }
LscrollClass* PM_Filters_cont::LS(long long index) const { return at(LS_, index); }
AppButtonClass* PM_Filters_cont::PushRR(long long index) const { return at(PushRR_, index); }

// at checks only the inner index, so the column is checked here.
CheckBoxClass* PM_Filters_cont::box(long long column, long long index) const {
    if (column < 0 || column >= Model::kColumns) return nullptr;
    return at(EXCL_[static_cast<std::size_t>(column)], index);
}

// A column or box out of range is ignored; reDraw follows Value so the new state shows.
void PM_Filters_cont::showBox(int column, int k, bool on) {
    if (CheckBoxClass* b = box(column, k)) {
        b->Value(on);
        b->reDraw();
    }
}

// Widths stay as built; only heights follow the panel.
void PM_Filters_cont::ResizeMe() {
    const int h = Model::gridHeight(height());
    for (int c = 0; c < Model::kColumns; ++c) {
        OwnerDrawnListView* grid = PPGrid_[static_cast<std::size_t>(c)];
        grid->resize(grid->width(), h);
        LscrollClass* bar = LS_[static_cast<std::size_t>(c)];
        bar->resize(bar->width(), h);
    }
    // CLOSE keeps 15 pixels from the right and bottom edges: at 1192 by 555 the 78 by 20 button
    // lands at 1099, 520.
    PushBH_->move(width() - PushBH_->width() - 15, height() - PushBH_->height() - 15);
}

void PM_Filters_cont::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base handler runs first, then the layout, inside the failure boundary.
    atBoundary([&] { ResizeMe(); });
}

void PM_Filters_cont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Prefer_Module::DrawWinBackGround(g, 0, 0, width(), height());
}

}  // namespace vx
