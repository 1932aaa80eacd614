/*
 * Builds and runs the sequencer panel's container widget. The constructor makes only the layer
 * panel and the core SeqAE::Panel, and points the core's template list (SeqAE::LBGrid) at a
 * PendingTemplateGrid that records what the core does to it. The setters for captions, visibility,
 * enabling, menus, LEDs and the pen cursor go through whenBuilt, which applies a change at once
 * after the build or keeps it under a key in pending_. built() creates the controls on the first
 * show or the first control lookup and replays what was kept, in order. Qt signals, paints and
 * mouse events reach the panel through handle or atBoundary, and painting goes through
 * SurfacePainter onto the skin painters.
 */
#include "sequencer/ui/seq_ae_widget.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/ui/failure_boundary.h"
#include "app/ui/skin_pictures.h"
#include "editor/ui/panel_painter.h"
#include "editor/ui/skin_painters.h"
#include "editor/ui/voice_panel_widget.h"
#include "params/seq_module.h"
#include "sequencer/ui/combo_win_window.h"
#include "sequencer/ui/seq_class.h"
#include "sequencer/ui/seq_edit_window.h"
#include "widgets/parameter_control/ui/parameter_host.h"
#include "widgets/parameter_control/ui/zvk_con_painter.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/skinned_buttons.h"
#include "widgets/ui/system_font.h"
#include "widgets/ui/wheel_sign.h"

namespace vx {
namespace {

// Per-track places indexed by track 0 to kMembers-1: the top edges of each row grid and of its
// Reset, Functions and Edit buttons, then the left edges of the layer tabs and sync LEDs.
constexpr std::array<int, SeqAE::kMembers> kGridTops{5, 171, 337, 503};
constexpr std::array<int, SeqAE::kMembers> kResetTops{80, 248, 416, 578};
constexpr std::array<int, SeqAE::kMembers> kFunctionsTops{102, 270, 438, 600};
constexpr std::array<int, SeqAE::kMembers> kEditTops{124, 292, 460, 622};
constexpr std::array<int, SeqAE::kMembers> kTabLefts{831, 896, 961, 1026};
constexpr std::array<int, SeqAE::kMembers> kLedLefts{871, 936, 1001, 1066};
constexpr int kTrackButtonLeft = 38, kTrackButtonWidth = 70, kButtonHeight = 18;
constexpr QRgb kButtonText = 0xE8BC39;

// The event's whole pixel, the way the core counts panel points.
int pixel(double v) {
    constexpr double kFar = 1e9;
    // A non-finite coordinate becomes 0, and the clamp to plus or minus 1e9 keeps the int cast in
    // range; floor rather than truncation sends fractions left or up, so 12.7 gives 12 and -0.5
    // gives -1, not 0.
    return std::isfinite(v) ? static_cast<int>(std::floor(std::clamp(v, -kFar, kFar))) : 0;
}

// The panel's own surface as the core paints it.
class SurfacePainter : public SeqAE::Surface {
public:
    // The PanelPainter wraps the same QPainter and is used only for the status label.
    SurfacePainter(QPainter& g, LabelClass_V& statAE) : g_(g), painter_(g), statAE_(statAE) {}
    void circles(int width, int height, float scale) override { Par_Module::MakeCircles(g_, width, height, scale); }
    void frame(const std::string& caption, int left, int top, int width, int height, float scale) override {
        Par_Module::f_Punch_Skin(g_, caption, left, top, width, height, scale);
    }
    void control(ZvkCon& control, float scale) override { ImageG(control, g_, scale); }
    void statusLabel(float scale) override { statAE_.Paint(&painter_, scale); }

private:
    QPainter& g_;
    PanelPainter painter_;
    LabelClass_V& statAE_;
};

// For example memberName("SeqC", 2) gives "SeqC(2)", the object name of an array member.
QString memberName(const char* array, int index) { return QString("%1(%2)").arg(array).arg(index); }

// A single-line, centred label whose text colour is set through the WindowText palette role.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const char* text, const QFont& font,
                  QRgb colour) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    label->setPalette(p);
    return label;
}

// The size is set in pixels, not points.
QFont namedFontPixels(const char* family, int pixels) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    return font;
}

// The template list: its own look, not the skinned one, and a header. It is
// the templates' view while it exists.
class TemplateList : public List_BoxClass, public SeqAE::TemplateGridView {
public:
    static constexpr int kRowHeight = 15;
    static constexpr int kTextPixels = 11;
    static constexpr QRgb kCellBack = 0x282828, kText = 0x00FFFF, kSelectedText = 0x000000;

    explicit TemplateList(QWidget* parent) : List_BoxClass(parent) { style(); }
    // Clears the global SeqAE::LBGrid only while it still points at this list, so the core is left
    // with no list rather than a deleted one; any other value is left alone.
    ~TemplateList() override {
        if (SeqAE::LBGrid == this) SeqAE::LBGrid = nullptr;
    }
    // The TemplateGridView overrides use rows_ without a check, so it must be set before the core
    // reaches the list; CreateControls sets it right after making the list.
    void setRows(ListBoxRows* rows) { rows_ = rows; }

    // SeqAE::TemplateGridView
    void DeleteAllRows() override { rows_->clearRows(); }
    // The first cell is filled by addRow and the other two on the newly last row: with 3 rows
    // already there, rowCount() becomes 4 and cells 1 and 2 of row 3 are set.
    void AddRow(const std::string& number, const std::string& name, const std::string& apply) override {
        rows_->addRow(number);
        const long long row = rows_->rowCount() - 1;
        rows_->setCell(row, 1, name);
        rows_->setCell(row, 2, apply);
    }
    void setHeight(int pixels) override { resize(width(), pixels); }
    void setVisible(bool visible) override { QWidget::setVisible(visible); }
    void selectRow(int row) override { rows_->selectRow(row); }

    // Rows keep a fixed height of kRowHeight: the minimum section size of 1 lets the default of 15
    // hold, and Fixed stops resizing.
    void style() {
        horizontalHeader()->show();
        horizontalHeader()->setSectionsClickable(true);
        horizontalHeader()->setSectionsMovable(false);
        setShowGrid(true);
        setGridStyle(Qt::DotLine);
        setFrameShape(QFrame::Box);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragEnabled(false);
        setDragDropMode(QAbstractItemView::NoDragDrop);
        setSortingEnabled(false);
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultSectionSize(kRowHeight);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setFont(namedFontPixels("Helvetica", kTextPixels));
        // When the model does not have exactly three columns the column widths are left alone;
        // CreateControls calls style() again once ListBoxRows is made on this list. Column 0 then
        // keeps 30 px, column 2 keeps 40 px, and column 1 takes the rest.
        if (model() && model()->columnCount() == 3) {
            horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
            horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
            horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
            setColumnWidth(0, 30);
            setColumnWidth(2, 40);
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        List_BoxClass::showEvent(event);
        style();  // the skinned list's own style on its first show is not this list's
    }
    // Dark cells, cyan text, black text on the selected row's highlight.
    bool paintCellBack(QPainter& g, const QRect& cell, const QModelIndex&, bool selected, QColor& text) const override {
        // Each cell is filled with the dark colour and the text colour is passed back through
        // `text`.
        g.fillRect(cell, QColor::fromRgb(kCellBack));
        text = QColor::fromRgb(selected ? kSelectedText : kText);
        return true;
    }

private:
    ListBoxRows* rows_ = nullptr;
};

// For example keyOf("shown", "ButE", 2) gives "shown:ButE:2", and index -1 gives
// "shown:LBGrid:-1"; one key names one setting of one control in whenBuilt.
std::string keyOf(const char* what, const std::string& control, int index) {
    return std::string(what) + ":" + control + ":" + std::to_string(index);
}

}  // namespace

// Keeps what the core does to the template list until the list exists: rows
// since the last clearing, in order, and the last height, visibility and
// selection.
class SeqAEWidget::PendingTemplateGrid : public SeqAE::TemplateGridView {
public:
    explicit PendingTemplateGrid(SeqAEWidget& owner) : owner_(owner) {}
    void DeleteAllRows() override {
        // Drops every kept entry under the "grid:rows:" prefix (added rows, an earlier clear and a
        // kept selection), then keeps one clear. Height and visibility keys lie outside the prefix
        // and survive.
        std::erase_if(owner_.pending_, [](const auto& kept) { return kept.first.starts_with(kRows); });
        owner_.whenBuilt(std::string(kRows) + "clear", [this] { list().DeleteAllRows(); });
    }
    void AddRow(const std::string& number, const std::string& name, const std::string& apply) override {
        // Each row takes a fresh key from added_, so rows never replace one another and replay in
        // the order added: two calls keep "grid:rows:1" and "grid:rows:2". The strings are
        // captured by copy.
        owner_.whenBuilt(std::string(kRows) + std::to_string(++added_),
                         [=, this] { list().AddRow(number, name, apply); });
    }
    void setHeight(int pixels) override {
        owner_.whenBuilt("grid:height", [=, this] { list().setHeight(pixels); });
    }
    void setVisible(bool visible) override {
        owner_.whenBuilt("grid:visible", [=, this] { list().setVisible(visible); });
    }
    void selectRow(int row) override {
        // Under the rows prefix, so a later clear also drops a kept selection. Because whenBuilt
        // moves a replaced key to the end, a repeated selection replays after the rows added
        // before it.
        owner_.whenBuilt(std::string(kRows) + "select", [=, this] { list().selectRow(row); });
    }

private:
    static constexpr const char* kRows = "grid:rows:";
    // Called only from kept settings, which built() runs after CreateControls has set LBGrid_ to a
    // TemplateList, a TemplateGridView.
    SeqAE::TemplateGridView& list() { return *dynamic_cast<SeqAE::TemplateGridView*>(owner_.LBGrid_); }
    SeqAEWidget& owner_;
    long long added_ = 0;
};

SeqAEWidget::SeqAEWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("SQQ");
    setFocusPolicy(Qt::NoFocus);
    setGeometry(97, -126, 173, 88);
    // Without it no move arrives between presses, and the wheel would turn by a stale position.
    setMouseTracking(true);
    // The small layer panel goes with the panel's model; the other controls wait.
    EAsm_ = new VoicePanelWidget(this);
    EAsm_->setObjectName("EAsm");
    EAsm_->setGeometry(653, 165, 459, 268);
    EAsm_->setFocusPolicy(Qt::NoFocus);
    pendingGrid_ = std::make_unique<PendingTemplateGrid>(*this);
    // Until CreateControls, the core's template list calls land in the recorder.
    SeqAE::LBGrid = pendingGrid_.get();
    // Made after EAsm_, whose panel() it takes, and after LBGrid points at the recorder, so the
    // panel's template calls from here on are kept.
    panel_ = std::make_unique<SeqAE::Panel>(*this, EAsm_->panel(), StatAE_);
    // The windows the panel opens.
    SeqAE::hooks.ShowSE = [](int base, int track) { SeqEdit::ShowSE(base, track); };
    // The pop-up window is created on its first use by instance(); the int arguments are widened
    // to long long.
    SeqAE::hooks.ShowComboWin = [](const std::string& kind, int step, int x, int y, int base) {
        ComboWin::instance()->ShowMe(kind, step, x, y, base);
    };
    // Starts hidden; no controls are built here.
    QWidget::setVisible(false);
}

SeqAEWidget::~SeqAEWidget() {
    // Clears the global only while it still points at the recorder; after the build it points at
    // the TemplateList, which clears it in its own destructor.
    if (SeqAE::LBGrid == pendingGrid_.get()) SeqAE::LBGrid = nullptr;
}

// Const so the getters can call it; the build itself needs a const_cast.
const SeqAEWidget& SeqAEWidget::built() const {
    if (controlsBuilt_) return *this;
    auto& self = const_cast<SeqAEWidget&>(*this);
    // Set before building and replaying, so control() lookups inside kept settings return at once
    // and whenBuilt applies new settings directly instead of keeping them again.
    self.controlsBuilt_ = true;
    self.CreateControls();
    // pending_ is moved out and emptied first, so the loop walks its own list even if a replayed
    // setting reaches pending_.
    for (auto& [key, set] : std::exchange(self.pending_, {})) set();
    return *this;
}

void SeqAEWidget::whenBuilt(std::string key, std::function<void()> set) {
    if (controlsBuilt_) return set();
    // Erases an entry with the same key and appends the new one, so each key keeps one entry at
    // its latest place. For example shown:ButE:1 true, then a caption, then shown:ButE:1 false
    // keeps the caption first, then shown false.
    std::erase_if(pending_, [&](const auto& kept) { return kept.first == key; });
    pending_.emplace_back(std::move(key), std::move(set));
}

void SeqAEWidget::setVisible(bool visible) {
    // Only showing builds, so hiding a panel never shown builds nothing; the build comes before
    // the Qt show, so children and kept settings are in place for the first paint.
    if (visible) built();
    QWidget::setVisible(visible);
}

void SeqAEWidget::handle(const std::function<void(SeqAE::Panel&)>& handler) {
    atBoundary([&] {
        // Without a panel model the handler is skipped.
        if (panel_) handler(*panel_);
    });
}

ButtonClass* SeqAEWidget::makeButton(const char* name, int index, const QRect& place, const char* caption) {
    auto* b = new ButtonClass(this);
    // A negative index keeps the plain name ("TBarS"); otherwise an array name like "ButR(1)".
    b->setObjectName(index < 0 ? QString(name) : memberName(name, index));
    b->setGeometry(place);
    b->Caption(QString::fromUtf8(caption));
    b->ButtonType = 0;
    b->Bold = false;
    b->TextSize = 11;
    // Both text colours start the same; callers change the look afterwards where needed (tabs,
    // Edit, Functions, ButG).
    b->TextColor = QColor::fromRgb(kButtonText);
    b->altTextColor = QColor::fromRgb(kButtonText);
    b->RC = b->GC = b->BC = 96;
    b->FUNCT = 0;
    b->CapLeft = 0;
    b->NotCentered = false;
    b->Offset = 0;
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* SeqAEWidget::makeBevel(const char* name, const QRect& place, const char* caption) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setText(QString::fromUtf8(caption));
    b->setFont(systemFontPixels(12));
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(p);
    b->setFocusPolicy(Qt::NoFocus);
    // Each bevel starts hidden; showControl shows it.
    b->QWidget::setVisible(false);
    return b;
}

void SeqAEWidget::CreateControls() {
    auto* list = new TemplateList(this);
    LBGrid_ = list;
    LBGrid_->setObjectName("LBGrid");
    LBGrid_->setGeometry(653, 480, 218, 183);
    LBGrid_->setFocusPolicy(Qt::NoFocus);  // the editor's keys stay with its content area
    // The three column headings; the list is handed its rows and restyled now that this model
    // exists.
    LBGridRows_ = new ListBoxRows(LBGrid_, {"No.", "4 x Sequence", "Send"});
    list->setRows(LBGridRows_);
    list->style();
    // From here the core reaches the list directly; the recorder matters only to the kept settings
    // that built() replays next.
    SeqAE::LBGrid = list;
    LBGrid_->QWidget::setVisible(false);
    connect(LBGrid_->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { handle([column](SeqAE::Panel& p) { p.LBGrid_HeaderPressed(column); }); });
    connect(LBGrid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& cell) {
        handle([cell](SeqAE::Panel& p) { p.LBGrid_CellClick(cell.row(), cell.column()); });
    });

    LabPro_ = makeLabel(this, "LabPro", QRect(653, 439, 218, 16), "Sequence Templates", systemFontPixels(14, true),
                        0xEBEBEB);
    LabPro_->QWidget::setVisible(false);

    BevelB_ = makeBevel("BevelB", QRect(696, 458, 133, 18), "Load From...");
    BevelB_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BevelB_);
    BevelB_->setMenu(menu);
    // Each menu item's data is its index, set by setMenuItems, so the third item sends 2.
    connect(menu, &QMenu::triggered, this, [this](QAction* item) {
        const int value = item->data().toInt();
        handle([value](SeqAE::Panel& p) { p.BevelB_Action(value); });
    });
    menu->setObjectName("BevelBMenu");
    BevelButton2_ = makeBevel("BevelButton2", QRect(831, 458, 40, 18), "Save");
    connect(BevelButton2_, &QToolButton::clicked, this,
            [this] { handle([](SeqAE::Panel& p) { p.BevelButton2_Action(); }); });
    BevelButton3_ = makeBevel("BevelButton3", QRect(653, 458, 40, 18), "Add");
    connect(BevelButton3_, &QToolButton::clicked, this,
            [this] { handle([](SeqAE::Panel& p) { p.BevelButton3_Action(); }); });

    // Each grid knows its track index, and its Label_Click and ValueChanged callbacks forward to
    // the panel with that track t, captured by copy.
    for (int t = 0; t < SeqAE::kMembers; ++t) {
        auto* grid = new SeqClass(this);
        grid->setObjectName(memberName("SeqC", t));
        grid->setGeometry(137, kGridTops[static_cast<std::size_t>(t)], 458, 150);
        grid->setFocusPolicy(Qt::NoFocus);
        grid->Row.SeqIndex = t;
        grid->Row.Assoc = 0;
        grid->Row.Label_Click = [this, t](int step, int x, int y) {
            handle([=](SeqAE::Panel& p) { p.SeqC_Label_Click(t, step, x, y); });
        };
        grid->Row.ValueChanged = [this, t](int index, int value) {
            handle([=](SeqAE::Panel& p) { p.SeqC_ValueChanged(t, index, value); });
        };
        SeqC_[static_cast<std::size_t>(t)] = grid;
    }

    for (int t = 0; t < SeqAE::kMembers; ++t) {
        const auto i = static_cast<std::size_t>(t);
        ButR_[i] = makeButton("ButR", t, QRect(kTrackButtonLeft, kResetTops[i], kTrackButtonWidth, kButtonHeight),
                              "Reset");
        connect(ButR_[i], &ButtonClass::Click, this, [this, t] { handle([t](SeqAE::Panel& p) { p.ButR_Click(t); }); });
        ButF_[i] = makeButton("ButF", t, QRect(kTrackButtonLeft, kFunctionsTops[i], kTrackButtonWidth, kButtonHeight),
                              "Functions");
        ButF_[i]->Offset = 4;
        ButF_[i]->QWidget::setVisible(false);
        connect(ButF_[i], &ButtonClass::Click, this, [this, t] { handle([t](SeqAE::Panel& p) { p.ButF_Click(t); }); });
    }

    TBarS_ = makeButton("TBarS", -1, QRect(831, 112, 125, 18), "Program Parameters");
    connect(TBarS_, &ButtonClass::Click, this, [this] { handle([](SeqAE::Panel& p) { p.TBarS_Click(); }); });

    // Tab 0 is captioned "Layer B" and tabs 1 to 3 start empty; the selected text colour is black.
    auto makeTab = [this](int t, const char* caption) {
        auto* tab = makeButton("TBarL", t, QRect(kTabLefts[static_cast<std::size_t>(t)], 69, 60, kButtonHeight),
                               caption);
        tab->altTextColor = Qt::black;
        connect(tab, &ButtonClass::Click, this, [this, t] { handle([t](SeqAE::Panel& p) { p.TBarL_Click(t); }); });
        TBarL_[static_cast<std::size_t>(t)] = tab;
    };
    makeTab(0, "Layer B");
    // LayT is created between tab 0 and tabs 1-3 to keep the panel's creation order.
    LayT_ = makeLabel(this, "LayT", QRect(835, 29, 53, 29), "A", systemFontPixels(30, true), 0xDCBA45);
    for (int t = 1; t < SeqAE::kMembers; ++t) makeTab(t, "");

    for (int t = 0; t < SeqAE::kMembers; ++t) {
        // Each LED starts off; its ChangeValue forwards the new state with the LED's index.
        auto* led = new LedClass(this);
        led->setObjectName(memberName("SLed", t));
        led->setGeometry(kLedLefts[static_cast<std::size_t>(t)], 93, 20, 11);
        led->setToolTip("Voice 1 Sync. Adjust");
        led->mValue(false);
        connect(led, &LedClass::ChangeValue, this,
                [this, t](bool lit) { handle([=](SeqAE::Panel& p) { p.SLed_Click(t, lit); }); });
        SLed_[static_cast<std::size_t>(t)] = led;
    }
    SyncA_ = makeLabel(this, "SyncA", QRect(814, 93, 52, 13), "Sync Adj.", namedFontPixels("Arial", 10), 0xFFFFFF);

    // ButG starts with no caption; the core sets it through setCaption.
    ButG_ = makeButton("ButG", -1, QRect(615, 6, 60, 18), "");
    ButG_->TextSize = 10;
    ButG_->Offset = 2;
    connect(ButG_, &ButtonClass::Click, this, [this] { handle([](SeqAE::Panel& p) { p.ButG_Click(); }); });

    for (int t = 0; t < SeqAE::kMembers; ++t) {
        const auto i = static_cast<std::size_t>(t);
        ButE_[i] = makeButton("ButE", t, QRect(kTrackButtonLeft, kEditTops[i], kTrackButtonWidth, kButtonHeight),
                              "Edit");
        ButE_[i]->NotCentered = true;
        ButE_[i]->Offset = 20;
        ButE_[i]->QWidget::setVisible(false);
        connect(ButE_[i], &ButtonClass::Click, this, [this, t] { handle([t](SeqAE::Panel& p) { p.ButE_Click(t); }); });
    }
    // The small layer panel, made first, takes its place in the creation order
    // and in the tab order.
    EAsm_->stackUnder(TBarL_[0]);
    setTabOrder(TBarS_, EAsm_);
}

QWidget* SeqAEWidget::control(const std::string& name, int index) const {
    // A lookup builds the controls. During replay this returns at once, since controlsBuilt_ is
    // already set.
    built();
    // An index below 0 names a single control; an array name with -1 gives null, and so does
    // ("LBGrid", 0).
    if (index < 0) {
        if (name == "LBGrid") return LBGrid_;
        if (name == "LabPro") return LabPro_;
        if (name == "BevelB") return BevelB_;
        if (name == "BevelButton2") return BevelButton2_;
        if (name == "BevelButton3") return BevelButton3_;
        if (name == "TBarS") return TBarS_;
        if (name == "EAsm") return EAsm_;
        if (name == "LayT") return LayT_;
        if (name == "SyncA") return SyncA_;
        if (name == "ButG") return ButG_;
        return nullptr;
    }
    // The getters return null outside 0 to kMembers-1, so ("SeqC", 4) gives null.
    if (name == "SeqC") return SeqC(index);
    if (name == "ButR") return ButR(index);
    if (name == "ButF") return ButF(index);
    if (name == "TBarL") return TBarL(index);
    if (name == "SLed") return SLed(index);
    if (name == "ButE") return ButE(index);
    return nullptr;
}

void SeqAEWidget::setCaption(const std::string& name, int index, const std::string& text) {
    // The text and names are captured by copy, since the setting may run later, at the build.
    whenBuilt(keyOf("caption", name, index), [=, this] {
        QWidget* w = control(name, index);
        const QString caption = QString::fromStdString(text);
        // Only buttons, labels and bevels take a caption; other controls and unknown names are
        // ignored. A ButtonClass is repainted explicitly after its caption changes.
        if (auto* button = qobject_cast<ButtonClass*>(w)) {
            button->Caption(caption);
            button->update();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(caption);
        } else if (auto* bevel = qobject_cast<QToolButton*>(w)) {
            bevel->setText(caption);
        }
    });
}

std::string SeqAEWidget::caption(const std::string& name, int index) const {
    // Builds the controls if needed; unknown names and other widget types give an empty string.
    QWidget* w = control(name, index);
    if (auto* button = qobject_cast<ButtonClass*>(w)) return button->Caption().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* bevel = qobject_cast<QToolButton*>(w)) return bevel->text().toStdString();
    return "";
}

seq_grid::Rect SeqAEWidget::bounds(const std::string& name, int index) const {
    const QWidget* w = control(name, index);
    // An empty Rect when no such control exists.
    return w ? seq_grid::Rect{w->x(), w->y(), w->width(), w->height()} : seq_grid::Rect{};
}

void SeqAEWidget::setPenCursor(bool pen) {
    whenBuilt("pen", [=, this] {
        // Without the pen the cursor is unset, so each grid falls back to its parent's cursor; one
        // key "pen" holds only the latest choice.
        for (SeqClass* grid : SeqC_) {
            if (pen)
                grid->setCursor(_x_MousePointer_Cross::MousePointer_Cross());
            else
                grid->unsetCursor();
        }
    });
}

void SeqAEWidget::showControl(const std::string& name, int index, bool visible) {
    whenBuilt(keyOf("shown", name, index), [=, this] {
        // Uses the QWidget version explicitly; an unknown name does nothing.
        if (QWidget* w = control(name, index)) w->QWidget::setVisible(visible);
    });
}

void SeqAEWidget::enableControl(const std::string& name, int index, bool enabled) {
    whenBuilt(keyOf("enabled", name, index), [=, this] {
        if (QWidget* w = control(name, index)) w->setEnabled(enabled);
    });
}

void SeqAEWidget::setMenuItems(const std::string& name, const std::vector<std::string>& items) {
    whenBuilt(keyOf("menu", name, -1), [=, this] {
        // Only a QToolButton with a menu (BevelB) takes items; anything else is left unchanged.
        auto* button = qobject_cast<QToolButton*>(control(name, -1));
        QMenu* menu = button ? button->menu() : nullptr;
        if (!menu) return;
        menu->clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            QAction* item = menu->addAction(QString::fromStdString(items[i]));
            item->setData(static_cast<int>(i));
            // NoRole keeps Qt from moving an item into the application menu on macOS.
            item->setMenuRole(QAction::NoRole);
        }
    });
}

void SeqAEWidget::repaintNow() {
    // Paints at once instead of queueing an update, then returns the panel to its parent's cursor.
    repaint();
    unsetCursor();
}

void SeqAEWidget::setLed(int index, bool on) {
    whenBuilt(keyOf("led", "SLed", index), [=, this] {
        // An index outside 0 to kMembers-1 gives no LED and nothing changes.
        if (LedClass* led = SLed(index)) led->SetValue(on);
    });
}

void SeqAEWidget::paintEvent(QPaintEvent*) {
    // Nothing is painted before the panel model exists.
    if (!panel_) return;
    QPainter g(this);
    SurfacePainter surface(g, StatAE_);
    atBoundary([&] { panel_->PaintBUFF(surface); });
}

void SeqAEWidget::mousePressEvent(QMouseEvent* event) {
    // A press while another button is held is accepted and dropped, so the panel sees one press at
    // a time.
    if (held_ != Qt::NoButton) return event->accept();
    const int x = pixel(event->position().x()), y = pixel(event->position().y());
    const bool contextual = ParameterHost::isContextual(*event);
    bool taken = false;
    handle([&](SeqAE::Panel& p) { taken = p.Event_MouseDown(x, y, contextual); });
    // A press the panel took records its button so that later drags go only to it.
    if (taken) held_ = event->button();
    // A press no control took is not the panel's: no drag follows it.
    event->setAccepted(taken);
}

void SeqAEWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const int x = pixel(event->position().x()), y = pixel(event->position().y());
    // Mouse tracking sends moves with no button as hovers; with buttons down, a move is a drag
    // only while the held button is still down, and any other move is dropped.
    if (event->buttons() == Qt::NoButton) {
        handle([&](SeqAE::Panel& p) { p.Event_MouseMove(x, y); });
    } else if (held_ != Qt::NoButton && (event->buttons() & held_)) {
        handle([&](SeqAE::Panel& p) { p.Event_MouseDrag(x, y); });
    }
}

void SeqAEWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Only the release of the held button ends the drag.
    if (event->button() == held_) held_ = Qt::NoButton;
}

void SeqAEWidget::wheelEvent(QWheelEvent* event) {
    const int x = pixel(event->position().x()), y = pixel(event->position().y());
    // The horizontal delta is sign-flipped; the vertical one comes from wheelDy.
    const int dx = -event->angleDelta().x();
    const int dy = static_cast<int>(wheelDy(*event));
    bool used = false;
    handle([&](SeqAE::Panel& p) { used = p.Event_MouseWheel(x, y, dx, dy); });
    // A wheel turn the panel did not use goes on to the parent.
    event->setAccepted(used);
}

seq_grid::SeqRow* SeqAEWidget::SeqCRow(int track) {
    // Builds the controls through SeqC; a track outside 0 to kMembers-1 gives null.
    SeqClass* grid = SeqC(track);
    return grid ? &grid->Row : nullptr;
}

}  // namespace vx
