/*
 * Builds the Qt widgets of the two bank panels and passes their events to the shared BankPanel
 * logic. The template constructor makes the heading label, the current-sound field, the LCD and
 * one owner-drawn list view per grid, then hands those lists to a new BankPanel. It then wires the
 * core's callbacks (grid placement, drop progress, drag pictures) back to the widget and calls
 * Open. PRXCon and CRXCon register themselves in TMAIN::panels when built and convert names
 * through NameBytes before the LCD shows them.
 */
#include "librarian/ui/bank_panels.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <type_traits>

#include "app/ui/failure_boundary.h"
#include "librarian/ui/qt_draw_surface.h"
#include "params/edit_state.h"
#include "widgets/ui/name_bytes.h"

namespace vx {
namespace {

// The size is set in pixels rather than points, so the heading and progress text keep the same
// pixel height on every screen.
QFont pixelFont(int pixels, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

template <class Kind>
BankPanelWidget<Kind>::BankPanelWidget(const QString& heading, int headingPixels, QSize size, QWidget* parent)
    : QWidget(parent) {
    resize(size);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);

    Prglab_ = new QLabel(heading, this);
    Prglab_->setGeometry(11, 28, 102, 20);
    Prglab_->setFont(pixelFont(headingPixels, false));
    Prglab_->setStyleSheet(QStringLiteral("color: #C7CECF; background: transparent;"));
    Prglab_->installEventFilter(this);

    CurSndTc_ = new QLineEdit(QStringLiteral("PROGRAM"), this);
    CurSndTc_->setGeometry(kCurSndLeft, kCurSndTop, 190, 22);
    CurSndTc_->setFont(pixelFont(14, true));
    CurSndTc_->setStyleSheet(QStringLiteral("color: #FFAEAE; background: #471F30; border: 1px solid #8F8F8F;"));
    CurSndTc_->installEventFilter(this);

    LCD_ = new LCD_Class(this);
    LCD_->move(kLcdLeft, kLcdTop);
    // These lambdas read core_ only when a click arrives, which is after the constructor has
    // created the core below. The release result of Mouse_Up is what the core receives as the LCD
    // click.
    LCD_->MouseDown = [this](int x, int y) { return LCD_->Mouse_Down(x, y); };
    LCD_->MouseUp = [this](int x, int y) { core_->LCD_Click(LCD_->Mouse_Up(x, y)); };

    // The same views seen as OwnerDrawnList go to the core, while grids_ keeps the concrete view
    // type for geometry and drag pictures.
    std::vector<OwnerDrawnList*> lists;
    for (int i = 0; i < Kind::kGrids; ++i) {
        auto* view = new OwnerDrawnListView(this);
        // The height 100 holds only until the first resize, when PositionAllGrids sets every
        // grid's height from the panel's height.
        view->setGeometry(i * Kind::kGridStride, Kind::kDesignTop, Kind::kGridWidth, 100);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setAttribute(Qt::WA_MacShowFocusRect, false);
        view->setFont(QFont(QStringLiteral("System")));
        grids_.push_back(view);
        lists.push_back(view);
    }
    core_ = std::make_unique<BankPanel<Kind>>(lists);
    for (int i = 0; i < Kind::kGrids; ++i) {
        OwnerDrawnListView* view = grids_[static_cast<std::size_t>(i)];
        // On the program panel, grid i shows bank i (grid 2 shows bank 2); the combo panel's
        // single grid always uses bank 0.
        const long long bank = std::is_same_v<Kind, ProgramPanelKind> ? i : 0;
        // The image of the row being dragged is drawn from that bank's record. An empty QImage is
        // returned when the row has no record.
        view->dragPicture = [view, bank](long long row) -> QImage {
            if constexpr (std::is_same_v<Kind, ProgramPanelKind>) {
                if (const auto* r = Declaration_Module::bankProgram(bank, row))
                    return Drag_Program(*r, bank, row, view->listWidth(), view->rowHeight());
            } else {
                if (const auto* r = Declaration_Module::bankCombo(row))
                    return Drag_Program(*r, bank, row, view->listWidth(), view->rowHeight());
            }
            return {};
        };
    }
    core_->PositionAllGrids = [this] { PositionAllGrids(); };
    progress_ = new QLabel(this);
    progress_->setGeometry(120, 30, 160, 16);
    progress_->setFont(pixelFont(11, false));
    progress_->setStyleSheet(QStringLiteral("color: #E8BC39; background: transparent;"));
    progress_->hide();
    // Text "X" shows "Writing X"; empty text hides the line. The repaint draws it at once instead
    // of waiting for the event loop.
    core_->ShowDropProgress = [this](const std::string& text) {
        progress_->setText(QStringLiteral("Writing ") + NameBytes::shown(text));
        progress_->setVisible(!text.empty());
        // Shown while the slots are written, between scheduler turns.
        progress_->repaint();
    };
    // The grids take the row height and their rows; the first resize places them.
    core_->Open();
}

template <class Kind>
BankPanelWidget<Kind>::~BankPanelWidget() {
    // The grids leave their lists before the lists go.
    core_.reset();
}

template <class Kind>
void BankPanelWidget<Kind>::PositionAllGrids() {
    if (grids_.empty()) return;
    // Every grid gets the same height, derived from the panel's height and the first grid's top.
    const int h = BankPanel<Kind>::getGridH(height(), grids_.front()->y());
    for (int i = 0; i < static_cast<int>(grids_.size()); ++i)
        grids_[static_cast<std::size_t>(i)]->setGeometry(BankPanel<Kind>::gridLeft(i), BankPanel<Kind>::kGridTop,
                                                         BankPanel<Kind>::gridWidth(), h);
}

template <class Kind>
bool BankPanelWidget<Kind>::eventFilter(QObject* watched, QEvent* event) {
    // Only presses are looked at. The event still goes on through QWidget::eventFilter, so the
    // label and the field handle it too.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Prglab_) atBoundary([this] { core_->Prglab_MouseDown(); });
        if (watched == CurSndTc_) {
            // The text is copied before the call because the lambda captures it by reference.
            const std::string text = CurSndTc_->text().toStdString();
            atBoundary([this, &text] { core_->CurSndTc_MouseDown(text); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

template <class Kind>
void BankPanelWidget<Kind>::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PositionAllGrids();
}

template <class Kind>
void BankPanelWidget<Kind>::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    // Keys with no text, such as arrows, give an empty string and never reach the core.
    const std::string key = event->text().toLatin1().toStdString();
    if (!key.empty()) atBoundary([&] { used = core_->KeyDown(key); });
    // Only a key the core used is accepted; any other key goes to QWidget, which lets the parent
    // see it.
    if (used)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

template <class Kind>
void BankPanelWidget<Kind>::changeEvent(QEvent* event) {
    // The window's activation gives the panel the keyboard.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) setFocus();
    QWidget::changeEvent(event);
}

// The template's members are defined in this file, so both panel kinds are instantiated here.
template class BankPanelWidget<ProgramPanelKind>;
template class BankPanelWidget<ComboPanelKind>;

// --- the program panel ---

PRXCon::PRXCon(QWidget* parent)
    : BankPanelWidget<ProgramPanelKind>(QStringLiteral("Program Banks:"), 12, QSize(1108, 518), parent) {
    // The core makes the program panel visible through this hook. The combo panel gets no such
    // hook here and starts hidden.
    core().ShowPanel = [this] { setVisible(true); };
    // Registration as the overview's program panel; a later panel replaces an earlier one.
    TMAIN::panels.PRX = this;
}

PRXCon::~PRXCon() {
    // The entry is cleared only if it still names this panel, so destroying an older panel leaves
    // a newer one registered.
    if (TMAIN::panels.PRX == this) TMAIN::panels.PRX = nullptr;
}

void PRXCon::LCD_P_Set_Names(const std::string& label, const std::string& name, const std::string& category) {
    // NameBytes::shown turns each byte string into the QString the LCD displays.
    LCD_P()->Set_Names(NameBytes::shown(label), NameBytes::shown(name), NameBytes::shown(category));
}
void PRXCon::LCD_P_Set_Prg(const std::string& name) { LCD_P()->Set_Prg(NameBytes::shown(name)); }
void PRXCon::LCD_P_Set_Cat(const std::string& category) { LCD_P()->Set_Cat(NameBytes::shown(category)); }

// --- the combo panel ---

CRXCon::CRXCon(QWidget* parent)
    : BankPanelWidget<ComboPanelKind>(QStringLiteral("Combo Bank:"), 13, QSize(1000, 518), parent) {
    hide();
    TMAIN::panels.CRX = this;
}

CRXCon::~CRXCon() {
    if (TMAIN::panels.CRX == this) TMAIN::panels.CRX = nullptr;
}

void CRXCon::LCD_C_Set_Names(const std::string& label, const std::string& name, const std::string& category) {
    LCD_C()->Set_Names(NameBytes::shown(label), NameBytes::shown(name), NameBytes::shown(category));
}
void CRXCon::LCD_C_Set_Prg(const std::string& name) { LCD_C()->Set_Prg(NameBytes::shown(name)); }
void CRXCon::LCD_C_Set_Cat(const std::string& category) { LCD_C()->Set_Cat(NameBytes::shown(category)); }

}  // namespace vx
