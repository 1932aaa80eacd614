/*
 * Creates, finds and removes the two phantom bank windows, one QPointer slot per kind. accessor
 * builds a window on demand when its collection exists, shows it and corrects its height for the
 * menu bar; window notices from the core show, hide or close a window through accessor and
 * existing. Each window raises its FileH open flag when made and lowers it on close or deletion,
 * and passes activation and content resizes on to its panel.
 */
#include "phantom/ui/phantom_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <array>

#include "app/ui/failure_boundary.h"
#include "base/menu_handlers.h"
#include "base/windows.h"
#include "files/file_h.h"
#include "performance/ui/typed_key.h"
#include "phantom/phantom_layout.h"
#include "phantom/ui/phantom_panel.h"
#include "phantom/ui/phantom_window_bar.h"

namespace vx {
namespace {

namespace L = PhantomLayout;

// A slot turns null by itself once its window is deleted, including through close with
// WA_DeleteOnClose.
std::array<QPointer<PhantomWindow>, 2> windows;

std::size_t slot(PhantomWindow::Kind kind) { return kind == PhantomWindow::Kind::Program ? 0 : 1; }

bool collectionExists(PhantomWindow::Kind kind) {
    return kind == PhantomWindow::Kind::Program ? FileH::Ph_P != nullptr : FileH::Ph_C != nullptr;
}

}  // namespace

// Timer1 fires once after construction; its firing marks the window sized and lays the panel out.
PhantomWindow::PhantomWindow(Kind kind)
    : QMainWindow(nullptr), kind_(kind), Timer1_(L::kSizeDelayMs, [this] {
          sized_ = true;
          ResizeMe();
      }) {
    const bool program = kind == Kind::Program;
    setObjectName(program ? "Phan_PRG" : "Phan_CMB");
    setWindowTitle(program ? "Phantom Program Banks" : "Phantom Combo Banks");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Closing deletes the window later, after which its slot reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    installPhantomBar(*this, !program);

    auto* area = new QWidget(this);
    area->setObjectName("content");
    area->setMinimumSize(L::kWidth, L::kMinHeight);
    area->setMaximumSize(32000, 32000);
    setCentralWidget(area);
    // The first size adds the bar's hint to the layout height; accessor corrects it once the real
    // bar height is known.
    resize(L::kWidth, L::kHeight + menuBar()->sizeHint().height());

    if (program)
        PCON_ = new Phantom_P_control(*FileH::Ph_P, area);
    else
        PCON_ = new Phantom_C_control(*FileH::Ph_C, area);
    PCON_->setGeometry(0, 0, L::kWidth, L::kPanelHeight);
    // Set before open, whose SwitchPhan raises it; it passes the collection's ACTIVE flag as it is
    // at each switch.
    PCON_->Switch_Panels = [this, combo = !program] { showPhantomItems(combo, PCON_->active()); };
    PCON_->open();

    area->installEventFilter(this);
    Timer1_.single();
    setOpen(true);
}

PhantomWindow::~PhantomWindow() {
    Timer1_.off();
    MenuHandlers::RemoveWindowHandlers(this);
    // The flag is lowered only while this window still holds its kind's slot, so a late deletion
    // leaves a successor's flag alone.
    if (existing(kind_) == this) setOpen(false);
}

PhantomWindow* PhantomWindow::Phan_PRG() { return accessor(Kind::Program); }
PhantomWindow* PhantomWindow::Phan_CMB() { return accessor(Kind::Combo); }

PhantomWindow* PhantomWindow::existing(Kind kind) { return windows[slot(kind)]; }

PhantomWindow* PhantomWindow::accessor(Kind kind) {
    QPointer<PhantomWindow>& w = windows[slot(kind)];
    // A window closed but not yet deleted is gone for the user.
    if (w && !w->closed_) return w;
    if (!collectionExists(kind)) return nullptr;
    w = new PhantomWindow(kind);
    w->show();
    // The bar's height is known once shown: the content area keeps its size.
    const int content = w->centralWidget()->height();
    // If L::kHeight were 400 and the content came out 380, the window would grow by 20 pixels.
    if (content != L::kHeight) w->resize(w->width(), w->height() + L::kHeight - content);
    return w;
}

std::unique_ptr<NoticeSubscription> PhantomWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        // Only window notices for the two phantom ids are handled.
        if (n.topic != Windows::kTopic) return;
        Kind kind;
        if (n.index == static_cast<int>(Windows::Id::Phan_PRG))
            kind = Kind::Program;
        else if (n.index == static_cast<int>(Windows::Id::Phan_CMB))
            kind = Kind::Combo;
        else
            return;
        if (n.text == Windows::kShow || n.text == Windows::kShowCentred) {
            // Show and show-centred create the window if needed; hide and close only act on an
            // existing window and never create one.
            if (PhantomWindow* w = accessor(kind)) w->bringBack();
        } else if (n.text == Windows::kHide) {
            if (PhantomWindow* w = existing(kind)) w->hide();
        } else if (n.text == Windows::kClose) {
            if (PhantomWindow* w = existing(kind)) w->closeSafely();
        }
    });
}

void PhantomWindow::destroyAll() {
    // Deletes at once rather than later; the slots then read null.
    for (auto& w : windows) delete w.data();
}

// Resizing the panel runs its resizeEvent, which lays out its lists.
void PhantomWindow::ResizeMe() { PCON_->resize(centralWidget()->size()); }

void PhantomWindow::bringBack() {
    show();
    raise();
    activateWindow();
}

void PhantomWindow::closeSafely() {
    // Deleted later: a question or menu of this window may be waiting in a
    // loop of its own, with its handler under it.
    close();
}

void PhantomWindow::setOpen(bool open) { (kind_ == Kind::Program ? FileH::PHAN_WIN_P : FileH::PHAN_WIN_C) = open; }

void PhantomWindow::closeEvent(QCloseEvent* event) {
    // closed_ makes accessor build a new window instead of returning this one and stops activation
    // from rebinding, until deletion.
    closed_ = true;
    setOpen(false);
    event->accept();
}

void PhantomWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A write dialog may have bound lists of its own in the meantime.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closed_)
        atBoundary([this] { PCON_->bindAgain(); });
}

void PhantomWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that map to a typed key and are played are taken; others, including printable keys the
    // list passed up, go to the base window.
    if (!typedKey(*event).empty() && playTypedKey(*event))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

bool PhantomWindow::eventFilter(QObject* watched, QEvent* event) {
    // The panel keeps its made size until Timer1 has sized it once.
    if (watched == centralWidget() && event->type() == QEvent::Resize && sized_) atBoundary([this] { ResizeMe(); });
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vx
