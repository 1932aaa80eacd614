/*
 * Builds and runs the bank overview's single main window: a program panel and a combo panel on a
 * coloured content widget, mode buttons in two holders, and a menu bar that swaps between the
 * program and combo menus. instance() holds the one window; TMAIN() creates it on first use, and
 * TMAIN::panels.window points back at it until destruction. Button clicks and menu items reach the
 * TMAIN routines, the clicks inside atBoundary. ShowMode applies the layout TMAIN gives for a
 * mode, and each resize of the content refits both panels through ReSizeMe.
 */
#include "librarian/ui/bank_overview_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <string_view>

#include "app/ui/failure_boundary.h"
#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "editor/overview_menus.h"
#include "editor/ui/menu_bar_view.h"
#include "librarian/bank_overview.h"
#include "librarian/new_library_module.h"
#include "librarian/ui/bank_panels.h"
#include "midi/status_lines.h"
#include "performance/key_play_module.h"
#include "performance/ui/typed_key.h"
#include "transfer/list_module.h"
#include "widgets/ui/label_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

QPointer<BankOverviewWindow>& instance() {
    // A QPointer becomes null when the window is deleted, so TMAIN() builds a new window
    // afterwards instead of returning a dangling one.
    static QPointer<BankOverviewWindow> window;
    return window;
}

const QColor kButtonText(0xE8, 0xBC, 0x39);

// A transparent holder of buttons; the table's places are the window's, so a
// child sits at its window place less the holder's.
QWidget* holder(QWidget* parent, const char* name, QRect place) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    // The holder paints no background of its own, so the content's colour shows through around the
    // buttons.
    w->setAttribute(Qt::WA_NoSystemBackground);
    return w;
}

ButtonClass* button(QWidget* canvas, const char* name, const QString& caption, QPoint windowPlace, int offset) {
    auto* b = new ButtonClass(canvas);
    b->setObjectName(QString::fromLatin1(name));
    // Example: Canvas1 sits at (-17, -78), so ButtM0's window place (5, 4) becomes (22, 82) inside
    // it; every button is 86 by 18.
    b->setGeometry(QRect(windowPlace - canvas->pos(), QSize(86, 18)));
    b->Caption(caption);
    b->Bold = true;
    b->TextSize = 11;
    b->TextColor = kButtonText;
    b->RC = b->GC = b->BC = 96;
    b->ButtonType = 0;
    b->Offset = offset;
    return b;
}

LabelClass* statusLabel(PRXCon* panel, const char* name, QRect windowPlace, const char* topic) {
    auto* label = new LabelClass(panel);
    label->setObjectName(QString::fromLatin1(name));
    // Same translation as the buttons: StatP's window place (737, 5) lands at (732, 5) inside PRX,
    // which sits at x 5.
    label->setGeometry(windowPlace.translated(-panel->pos()));
    // Drawn in the window's own colour, as the window has always done.
    label->ForeColor = QColor::fromRgb(BankOverviewWindow::kBackground);
    label->BackColor = QColor::fromRgb(BankOverviewWindow::kBackground);
    label->showNotices(topic);
    return label;
}

}  // namespace

BankOverviewWindow::BankOverviewWindow() {
    setWindowTitle("Vexaloom");
    setMinimumSize(64, 64);
    setFocusPolicy(Qt::StrongFocus);
    auto* content = new QWidget(this);
    content->setObjectName("content");
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    content->setPalette(palette);
    // The filter lets eventFilter catch the content's resizes and refit the panels.
    content->installEventFilter(this);
    setCentralWidget(content);

    PRX_ = new PRXCon(content);
    PRX_->setObjectName("PRX");
    // PRX starts at x 5 and CRX at x 1018, hidden; ShowMode later moves and shows them per mode.
    PRX_->setGeometry(5, 0, 1000, 510);
    StatP_ = statusLabel(PRX_, "StatP", {737, 5, 125, 16}, TMAIN::kStatPTopic);
    StatR_ = statusLabel(PRX_, "StatR", {867, 5, 126, 16}, TMAIN::kStatRTopic);
    CRX_ = new CRXCon(content);
    CRX_->setObjectName("CRX");
    CRX_->setGeometry(1018, 0, 1000, 510);
    CRX_->hide();

    Canvas1_ = holder(content, "Canvas1", {-17, -78, 293, 100});
    ButtM_[0] = button(Canvas1_, "ButtM0", QStringLiteral("PROGRAM"), {5, 4}, 16);
    ButtM_[1] = button(Canvas1_, "ButtM1", QStringLiteral("COMBO"), {95, 4}, 20);
    ButtM_[2] = button(Canvas1_, "ButtM2", QStringLiteral("MULTI"), {185, 4}, 20);
    ButtM_[2]->hide();  // nothing shows it
    Canvas2_ = holder(content, "Canvas2", {519, -77, 196, 100});
    ButtLIB_ = button(Canvas2_, "ButtLIB", QStringLiteral("LIBRARIAN"), {526, 4}, 20);
    ButtPH_ = button(Canvas2_, "ButtPH", QStringLiteral("PHANTOM"), {615, 4}, 20);
    ButtPH_->setToolTip(QStringLiteral("Phantom Banks"));
    for (int i = 0; i < 3; ++i)
        connect(ButtM_[static_cast<std::size_t>(i)], &ButtonClass::Click, this,
                [i] { atBoundary([i] { TMAIN::ButtM_Click(i); }); });
    connect(ButtLIB_, &ButtonClass::Click, this, [] { atBoundary([] { TMAIN::ButtLIB_Click(); }); });
    connect(ButtPH_, &ButtonClass::Click, this, [] { atBoundary([] { TMAIN::ButtPH_Click(); }); });

    AddMenuHandlers();
    installBar(TMAIN::kMenuCombo);

    // The given size is the content's; the bar sits above it inside the window.
    resize(kWidth, kHeight + menuBar()->sizeHint().height());
    layout()->activate();  // the content takes its size while the window is hidden
    // The window registers itself and raises the library flag before the first DisplayAll; the
    // destructor undoes both.
    TMAIN::panels.window = this;
    NewLibrary_Module::win_PRX = true;
    atBoundary([] { List_Module::DisplayAll(); });
    // Fits both panels to the content's settled size without waiting for a resize event.
    ReSizeMe();
}

BankOverviewWindow::~BankOverviewWindow() {
    MenuHandlers::RemoveWindowHandlers(this);
    // The registration is cleared only while it still names this window.
    if (TMAIN::panels.window == this) TMAIN::panels.window = nullptr;
    NewLibrary_Module::win_PRX = false;
}

BankOverviewWindow* BankOverviewWindow::TMAIN() {
    if (!instance()) instance() = new BankOverviewWindow;
    return instance();
}

BankOverviewWindow* BankOverviewWindow::current() { return instance(); }

// Deleting through the QPointer leaves it null; when no window exists, the null delete does
// nothing.
void BankOverviewWindow::destroy() { delete instance().data(); }

void BankOverviewWindow::ShowMe() {
    // Drops only the full-screen flag and keeps the other window-state flags.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    show();
    raise();
    activateWindow();
}

void BankOverviewWindow::AddMenuHandlers() {
    // Each handler returns its action's result; the destructor removes all of this window's
    // handlers again.
    MenuHandlers::AddWindowHandler(this, "FileClose", [this] { return _FileClose_Action(); });
    MenuHandlers::AddWindowHandler(this, "ViewExpanded", [this] { return _ViewExpanded_Action(); });
    MenuHandlers::AddWindowHandler(this, "ViewNameOnly", [this] { return _ViewNameOnly_Action(); });
    MenuHandlers::AddWindowHandler(this, "ViewNamesandCategories", [this] { return _ViewNamesandCategories_Action(); });
}

void BankOverviewWindow::installBar(const char* name) {
    // Any bar name other than the program bar's gets the combo menus.
    const bool program = std::string_view(name) == TMAIN::kMenuProg;
    QList<QMenu*>& menus = program ? progMenus_ : comboMenus_;
    // Each bar's menus are made once; a switch only trades them on the one bar.
    if (menus.isEmpty()) menus = renderMenus(program ? MenuProg::MenuProg() : MenuCombo::MenuCombo(), menuBar(), this);
    showMenus(menuBar(), menus, this);
    // The object name records which bar is installed; ShowMode compares it with the layout's bar
    // to decide whether to swap.
    menuBar()->setObjectName(QString::fromLatin1(name));
}

void BankOverviewWindow::ReSizeMe() {
    // Both panels take the height below PRX's top: with PRX at y 0 and content 510 high, each
    // becomes 510.
    const int h = centralWidget()->height() - PRX_->y();
    const int w = centralWidget()->width();
    for (QWidget* panel : {static_cast<QWidget*>(PRX_), static_cast<QWidget*>(CRX_)}) panel->resize(w, h);
    // Grids are positioned after the resize, so they use the new panel size.
    PRX_->PositionAllGrids();
    CRX_->PositionAllGrids();
}

bool BankOverviewWindow::_FileClose_Action() {
    close();
    return true;
}

bool BankOverviewWindow::_ViewExpanded_Action() { return viewChange(TMAIN::kViewExpanded); }
bool BankOverviewWindow::_ViewNameOnly_Action() { return viewChange(TMAIN::kViewNameOnly); }
bool BankOverviewWindow::_ViewNamesandCategories_Action() { return viewChange(TMAIN::kViewNamesAndCategories); }

bool BankOverviewWindow::viewChange(long long mode) {
    // TMAIN gets the current visibility of both panels along with the mode.
    return TMAIN::ViewChange(mode, PRX_->isVisible(), CRX_->isVisible());
}

void BankOverviewWindow::ShowMode(int mode) {
    TMAIN::ModeLayout layout{};
    // A mode that layoutOf does not know leaves the window unchanged.
    if (!TMAIN::layoutOf(mode, layout)) return;
    for (int i = 0; i < 3; ++i) ButtM_[static_cast<std::size_t>(i)]->SetValue(layout.buttM[i]);
    if (menuBar()->objectName() != QLatin1String(layout.bar)) {
        const int content = centralWidget()->height();
        installBar(layout.bar);
        this->layout()->activate();
        // The content keeps its size whatever the new bar's height turns out to be.
        resize(width(), height() + content - centralWidget()->height());
        this->layout()->activate();
    }
    // Only the left edges change; both panels keep their y.
    PRX_->move(layout.prxLeft, PRX_->y());
    PRX_->setVisible(layout.prxVisible);
    CRX_->move(layout.crxLeft, CRX_->y());
    CRX_->setVisible(layout.crxVisible);
}

void BankOverviewWindow::closeEvent(QCloseEvent* event) {
    if (!Additions_Module::QUITED) {
        // A close while the editor runs only hides: panels, selections and bar stay.
        event->ignore();
        hide();
        return;
    }
    event->accept();
    // The flag drops before deleteLater; the destructor clears it again along with the handlers
    // and the panel registration.
    NewLibrary_Module::win_PRX = false;
    deleteLater();
}

void BankOverviewWindow::keyPressEvent(QKeyEvent* event) {
    // Only keys with a typed form are tried as notes; any key that playTypedKey does not take gets
    // QMainWindow's default handling.
    if (!typedKey(*event).empty() && playTypedKey(*event))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void BankOverviewWindow::changeEvent(QEvent* event) {
    // The window itself takes the keyboard, so no control of it keeps it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setFocus();
    QMainWindow::changeEvent(event);
}

bool BankOverviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the resize still reaches the content after the panels are
    // refitted.
    if (watched == centralWidget() && event->type() == QEvent::Resize) ReSizeMe();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vx
