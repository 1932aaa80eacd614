/*
 * Builds the filter panel's widgets around a GenFilters model that holds the state and logic. The
 * panel has a single-selection grid, an LED switch per parameter group, include boxes, and three
 * command buttons. Clicks go to the model inside atBoundary. The model answers through hooks:
 * showSwitches mirrors its switch states, OpenMe places the group switches beside the grid, and
 * Changed and OpenMe are forwarded to the Events the owner passed in. model_->Event_Open() is the
 * last step of construction, so every widget and hook exists when it fires.
 */
#include "generators/ui/gen_filters_cont.h"

#include <QFont>
#include <QPainter>

#include "app/ui/failure_boundary.h"
#include "generators/ui/add_to_win_dialog.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "params/parameter_module.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {

namespace {

// The grid's top edge is the reference for placing the group switches, the name switch and "Reset
// All" when the model opens.
constexpr QRect kGrid(148, 106, 212, 288);
constexpr int kButtonWidth = 140;
constexpr int kButtonHeight = 13;
// Two include boxes stand in each column. Only the first two are visible until SetAsComboType
// shows the others.
constexpr std::array<QPoint, GenFilters::kIncludes> kIncludeAt{QPoint(2, 30), QPoint(2, 50), QPoint(148, 30),
                                                               QPoint(148, 50)};

QFont panelFont(bool bold) {
    QFont font("Helvetical");
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

ZvkBut* commandButton(QWidget* parent, const QRect& place, const char* caption, std::function<void()> action) {
    auto* button = new ZvkBut(parent);
    button->setGeometry(place);
    button->TextColor = Qt::white;
    button->TextSize = 11;
    button->RC = button->GC = button->BC = 96;
    // The caption is applied when the button opens, through SetNewGen.
    QObject::connect(button, &ZvkBut::OpenMe, button, [button, caption] { button->SetNewGen(caption, 0, 0); });
    // The action is moved into the slot and runs inside atBoundary on each change.
    QObject::connect(button, &ZvkBut::Changed, button, [action = std::move(action)] { atBoundary(action); });
    return button;
}

}  // namespace

GenFilters_cont::GenFilters_cont(QWidget* parent, Events events) : QWidget(parent), events_(std::move(events)) {
    resize(kWidth, kHeight);
    PPGrid_ = new OwnerDrawnListView(this);
    PPGrid_->setGeometry(kGrid);
    PPGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    PPGrid_->setDragEnabled(false);
    PPGrid_->setFrameShape(QFrame::Box);
    PPGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PPGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The model is built on the grid, so the grid must exist first.
    model_ = std::make_unique<GenFilters>(*PPGrid_);

    ResetBut_ = commandButton(this, QRect(25, 106, 80, 18), "Reset All", [this] { model_->ResetBut_Changed(); });
    for (long long j = 0; j <= GenFilters::kLastButtonIndex; ++j) {
        // Indices past kRegularButtons, other than kNameButton, get no switch and stay null in
        // EXCLF_. This is why every later loop goes through EXCLF() and tests for null.
        if (j > GenFilters::kRegularButtons && j != GenFilters::kNameButton) continue;
        auto* led = new LedCheckClass(this);
        led->resize(kButtonWidth, kButtonHeight);
        connect(led, &LedCheckClass::Clicked, this,
                [this, led, j] { atBoundary([&] { model_->EXCLF_Clicked(j, led->Value()); }); });
        EXCLF_[static_cast<std::size_t>(j)] = led;
    }
    BUT_ADD_ = commandButton(this, QRect(148, 4, 92, 18), "Add to Lib", [this] {
        // The OpenedFrom object lives only for this call, naming this panel as the origin while
        // the model handles the add.
        const AddToWinDialog::OpenedFrom from(this);
        model_->BUT_ADD_Changed();
    });
    BUT_WRITE_ = commandButton(this, QRect(250, 4, 92, 18), "Write", [this] { model_->BUT_WRITE_Changed(); });
    for (long long k = 0; k < GenFilters::kIncludes; ++k) {
        auto* box = new LedCheckClass(this);
        box->setGeometry(QRect(kIncludeAt[static_cast<std::size_t>(k)], QSize(136, 13)));
        // Boxes 3 and 4 start hidden.
        box->setVisible(k < 2);
        connect(box, &LedCheckClass::Clicked, this,
                [this, box, k] { atBoundary([&] { model_->INCLAY_Clicked(k, box->Value()); }); });
        INCLAY_[static_cast<std::size_t>(k)] = box;
    }

    model_->hooks.showSwitches = [this](bool now) { showSwitches(now); };
    model_->hooks.Changed = [this] {
        if (events_.Changed) events_.Changed();
    };
    model_->hooks.OpenMe = [this] {
        // The group buttons stand beside the grid, from its top down.
        const int top = PPGrid_->y();
        // Switches are spaced 20 pixels apart; with the grid top at 106, switch 3 lands at y 166.
        // The name switch sits 444 pixels below the grid top and "Reset All" 470 pixels below.
        for (long long j = 0; j <= GenFilters::kRegularButtons; ++j)
            EXCLF_[static_cast<std::size_t>(j)]->move(2, top + 20 * static_cast<int>(j));
        EXCLF_[GenFilters::kNameButton]->move(2, top + 444);
        ResetBut_->move(ResetBut_->x(), top + 470);
        for (long long j = 0; j <= GenFilters::kLastButtonIndex; ++j)
            if (LedCheckClass* led = EXCLF(j)) led->GroupType = j;
        if (events_.OpenMe) events_.OpenMe();
    };
    model_->Event_Open();
}

GenFilters_cont::~GenFilters_cont() = default;

LedCheckClass* GenFilters_cont::EXCLF(long long index) const {
    if (index < 0 || index > GenFilters::kLastButtonIndex) return nullptr;
    return EXCLF_[static_cast<std::size_t>(index)];
}

LedCheckClass* GenFilters_cont::INCLAY(long long index) const {
    if (index < 0 || index >= GenFilters::kIncludes) return nullptr;
    return INCLAY_[static_cast<std::size_t>(index)];
}

void GenFilters_cont::showSwitches(bool now) {
    for (long long j = 0; j <= GenFilters::kLastButtonIndex; ++j)
        if (LedCheckClass* led = EXCLF(j)) now ? led->SetValue(model_->buttonLit(j)) : led->Value(model_->buttonLit(j));
    for (long long k = 0; k < GenFilters::kIncludes; ++k)
        now ? INCLAY_[static_cast<std::size_t>(k)]->SetValue(model_->includeOn(k))
            : INCLAY_[static_cast<std::size_t>(k)]->Value(model_->includeOn(k));
    if (!now) update();
}

void GenFilters_cont::SetAsComboType() {
    // Once the model is in combo mode, later calls return at once.
    if (model_->ComboType) return;
    model_->SetAsComboType();
    INCLAY_[2]->show();
    INCLAY_[3]->show();
    update();
}

void GenFilters_cont::ResizeMe(long long height) {
    // Heights under 10 are ignored, and larger ones are capped at QWIDGETSIZE_MAX before the int
    // cast.
    if (height < 10) return;
    const int h = static_cast<int>(std::min<long long>(height, QWIDGETSIZE_MAX));
    resize(width(), h);
    // The grid fills down to 10 pixels above the panel's bottom. For example, height 555 with grid
    // top 106 gives 439. A result under 10 leaves the grid as it was.
    const long long grid = static_cast<long long>(h) - PPGrid_->y() - 10;
    if (grid >= 10) PPGrid_->resize(PPGrid_->width(), static_cast<int>(grid));
}

void GenFilters_cont::paintTexts(QPainter& g) const {
    g.setPen(QColor::fromRgb(kTextColour));
    const QRect grid = PPGrid_->geometry();
    g.setFont(panelFont(true));
    g.drawText(QPointF(6, grid.top() - 22), "Exclude Program Parameters:");
    g.setFont(panelFont(false));
    g.drawText(QPointF(grid.left() + 8, grid.top() - 5), "No.");
    g.drawText(QPointF(grid.left() + 40, grid.top() - 5), "E");
    g.drawText(QPointF(grid.left() + 70, grid.top() - 5), "Parameters");
    static const char* const kLayers[] = {"Include Layer A", "Include Layer B"};
    static const char* const kVoices[] = {"Include Voice 1", "Include Voice 2", "Include Voice 3", "Include Voice 4"};
    // Combo mode captions four voice boxes; program mode captions two layer boxes.
    const long long boxes = model_->ComboType ? 4 : 2;
    for (long long k = 0; k < boxes; ++k) {
        const QRect box = INCLAY_[static_cast<std::size_t>(k)]->geometry();
        g.drawText(QPointF(box.left() + 23, box.top() + 11), model_->ComboType ? kVoices[k] : kLayers[k]);
    }
    // Every caption lines up with button 1's left edge.
    const int left = EXCLF_[1]->x() + 23;
    for (long long j = 0; j <= GenFilters::kLastButtonIndex; ++j) {
        const LedCheckClass* led = EXCLF(j);
        if (!led) continue;
        QString caption;
        if (j == GenFilters::kNameButton) {
            caption = "PROGRAM NAME";
        } else if (led->GroupType >= 0 && led->GroupType < static_cast<long long>(Parameter_Module::Grp_Name.size())) {
            caption = QString::fromStdString(Parameter_Module::Grp_Name[static_cast<std::size_t>(led->GroupType)]);
        }
        g.drawText(QPointF(left, led->y() + 12), caption);
    }
}

void GenFilters_cont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // Drawing runs inside atBoundary, so a failure while painting texts stays within this event.
    atBoundary([&] { paintTexts(g); });
}

}  // namespace vx
