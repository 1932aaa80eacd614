/*
 * Runs one top-level window, made on demand by DozarEzado() and tracked through a guarded pointer
 * that clears itself when the window is deleted after closing. The window holds two child panels,
 * the assembly panel and the filter panel. Only one is laid over the whole window at a time; the
 * other is parked off-screen, and each panel's callback asks the window to switch to the other.
 * While the window exists Generator_Module::DozarEzado_ON is set, and closing clears it and resets
 * the module. Each activation runs SetMe to fit the width and switch strips to Layer_ID, and
 * window notices from listenForShow route hide, close and show requests here.
 */
#include "generators/ui/dozar_ezado_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "app/ui/failure_boundary.h"
#include "base/windows.h"
#include "generators/generator_module.h"
#include "generators/ui/dozar_ezado_cont.h"
#include "generators/ui/group_prg_class.h"
#include "generators/ui/pm_filters_cont.h"
#include "params/program_module.h"
#include "params/view_registry.h"
#include "performance/ui/typed_key.h"
#include "sysex/map_module.h"

namespace vx {
namespace {

// A panel is put away by moving it far to the upper left, not by hiding it. HidePMC and HidePMF
// both park their panel here.
const QRect kPutAway(-1000, -1000, 200, 200);

using MapModule::isComboBase;
using MapModule::isProgramBase;

}  // namespace

// QPointer nulls itself when the window is deleted. Because WA_DeleteOnClose is set, the next
// DozarEzado() after a close builds a fresh window.
QPointer<DozarEzadoWindow> DozarEzadoWindow::instance_;

DozarEzadoWindow::DozarEzadoWindow() : QWidget(nullptr, Qt::Window) {
    setWindowTitle(QString::fromStdString(Windows::title(Windows::Id::DozarEzado)));
    setObjectName(QStringLiteral("DozarEzado"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowFullscreenButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kWidth, kHeight);

    PMC_ = new DozarEzado_Cont(this);
    PMC_->setObjectName(QStringLiteral("PMC"));
    PMC_->setGeometry(0, 0, kWidth, kHeight);
    PMF_ = new PM_Filters_cont(this);
    PMF_->setObjectName(QStringLiteral("PMF"));
    // The filter panel starts hidden and left of the window. ShowPMF later gives it the full
    // window rectangle.
    PMF_->setGeometry(-115, 180, 93, 121);
    PMF_->hide();
    PMF_->raise();  // above the assembly panel
    // Each panel asks for the other through the window rather than directly, so the window's
    // visible flags follow every switch.
    PMC_->model().ShowFilters = [this] { ShowPMF(); };
    PMF_->events.HideMe = [this] { ShowPMC(); };
    // Both panels are open before the open flag is set and before the first ShowPMC lays the
    // assembly panel over the window.
    PMC_->Event_Open();
    PMF_->Event_Open();

    Generator_Module::DozarEzado_ON = true;
    ShowPMC();
}

// forget runs from closeEvent as well, so a normal close clears the flag and resets the module
// before the deletion repeats it.
DozarEzadoWindow::~DozarEzadoWindow() { forget(); }

// The flag drops before the strips go, so no refresh reaches one in teardown;
// the masks go with the ticks that show them.
void DozarEzadoWindow::forget() {
    Generator_Module::DozarEzado_ON = false;
    Generator_Module::reset();
}

DozarEzadoWindow* DozarEzadoWindow::DozarEzado() {
    if (!instance_) instance_ = new DozarEzadoWindow();
    return instance_;
}

DozarEzadoWindow* DozarEzadoWindow::current() { return instance_; }

std::unique_ptr<NoticeSubscription> DozarEzadoWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        // Notices with another topic or another window id are ignored. A text matching none of the
        // branches does nothing.
        if (n.topic != Windows::kTopic || n.index != static_cast<int>(Windows::Id::DozarEzado)) return;
        if (n.text == Windows::kHide) {
            if (instance_) instance_->hide();
        } else if (n.text == Windows::kClose) {
            if (instance_) instance_->close();
        } else if (n.text == Windows::kShow || n.text == Windows::kShowCentred) {
            // Only a show request creates the window; hide and close act only on a window that
            // already exists.
            DozarEzado()->ShowMe();
        }
    });
}

void DozarEzadoWindow::ShowMe() {
    show();
    raise();
    activateWindow();
}

void DozarEzadoWindow::SetMe() {
    // For a program layer there are two strips, and the window ends at strip 2's left edge. For a
    // combo there are four strips, and the width runs 10 pixels past GroupPrgD(0)'s right edge.
    // Any other id returns with width and strips untouched.
    const long long id = Program_Module::Layer_ID;
    int strips = 0;
    int width = 0;
    if (isProgramBase(id)) {
        strips = 2;
        width = PMC_->STL(2)->x();
    } else if (isComboBase(id)) {
        strips = 4;
        const QWidget* last = PMC_->GroupPrgD(0);
        width = last->x() + last->width() + 10;
    } else {
        return;
    }
    for (int k = 0; k < strips; ++k) {
        DozarEzado::SwitchStrip* strip = PMC_->model().strip(k);
        strip->RePaintMe();
        strip->DisplayPar();
    }
    // Only the width changes; the height stays kHeight from the constructor.
    setFixedWidth(width);
}

void DozarEzadoWindow::ShowPMC() {
    if (pmfVisible_) HidePMF();
    // Uses the current width, which SetMe may have narrowed from kWidth.
    PMC_->setGeometry(0, 0, width(), height());
    PMC_->show();
    pmcVisible_ = true;
}

void DozarEzadoWindow::HidePMC() { PMC_->setGeometry(kPutAway); }

void DozarEzadoWindow::ShowPMF() {
    HidePMC();
    PMF_->setGeometry(0, 0, width(), height());
    PMF_->show();
    pmfVisible_ = true;
}

void DozarEzadoWindow::HidePMF() {
    PMF_->setGeometry(kPutAway);
    pmfVisible_ = false;
}

void DozarEzadoWindow::Event_Activate() {
    SetMe();
    PMC_->ActivateMe();
    // SetMe may just have changed the width, so showing filters are laid over the new window
    // rectangle again.
    if (pmfVisible_) ShowPMF();
    setFocus();
}

bool DozarEzadoWindow::event(QEvent* event) {
    // The activation work runs inside atBoundary, and the event still goes on to QWidget's own
    // handling.
    if (event->type() == QEvent::WindowActivate) atBoundary([&] { Event_Activate(); });
    return QWidget::event(event);
}

void DozarEzadoWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Qt::black);
}

void DozarEzadoWindow::keyPressEvent(QKeyEvent* event) {
    // A key that yields no typed key, or that playTypedKey does not take, goes to the default
    // handling.
    if (!typedKey(*event).empty() && playTypedKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void DozarEzadoWindow::closeEvent(QCloseEvent* event) {
    // The window is deleted after this accept because WA_DeleteOnClose is set.
    forget();
    event->accept();
}

}  // namespace vx
