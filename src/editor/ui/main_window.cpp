#include "editor/ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include "app/app_menu_handlers.h"
#include "app/menu_handlers.h"
#include "app/quit_request.h"
#include "app/ui/intro_con.h"
#include "app/version.h"
#include "editor/editx.h"
#include "editor/ui/menu_bar_view.h"
#include "midi/midi_indicator.h"
#include "midi/ui/midi_indicator_widget.h"
#include "params/declaration_module.h"
#include "widgets/ui/on_line_class.h"
#include "widgets/ui/split_w.h"

namespace vx {
namespace {

// Until the toolbar exists: a bare strip across the top that holds the lamps
// where the toolbar places them.
constexpr int kToolBarHeight = 22;
constexpr QRect kLampStrip(174, 6, 38, 10);
constexpr QRect kOnLineLamp(218, 6, 46, 10);

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), timerIntr_(kIntroDelayMs, [this] { TimerIntr_Action(); }) {
    setWindowTitle("Zezu4");
    resize(1148, 710);
    setMinimumSize(64, 64);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* toolBar = new QWidget(central);
    toolBar->setObjectName("ToolBarC");
    toolBar->setGeometry(0, 0, 4096, kToolBarHeight);
    lamps_ = new MIDIIndicatorWidget(ToolBarClass::M_INDI, toolBar);
    lamps_->setObjectName("M_INDI");
    lamps_->setGeometry(kLampStrip);
    auto* onLine = new OnLineClass(toolBar);
    onLine->setObjectName("STAT_OnLine");
    onLine->setGeometry(kOnLineLamp);
    EditX::hooks.STAT_OnLine_Status = [lamp = QPointer<OnLineClass>(onLine)] {
        if (lamp) lamp->Status();
    };
    EditX::hooks.Bounds = [window = QPointer<MainWindow>(this)] { return window ? window->place() : EditX::Place{}; };
    EditX::hooks.Show = [window = QPointer<MainWindow>(this)] {
        if (!window) return;
        window->show();
        window->raise();
        window->activateWindow();
    };

    installMenu_Edit_X(menuBar(), this);

    // Made after every other control, so it lies in front of them once shown.
    intro_ = new IntroCon(central);
}

MainWindow::~MainWindow() {
    timerIntr_.off();
    MenuHandlers::RemoveWindowHandlers(this);
}

EditX::Place MainWindow::place() const {
    const QRect r = geometry();
    return {r.left(), r.top(), r.width()};
}

void MainWindow::showStatus(const QString& text) { statusBar()->showMessage(text); }

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // The picker goes first.
        if (Declaration_Module::Win_split == 1) SplitW::closeIfOpen();
        EditX::Event_Activate();
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (introStarted_) return;
    introStarted_ = true;
    timerIntr_.single();
}

void MainWindow::TimerIntr_Action() { intro_->ShowIntro(centralWidget()->width(), centralWidget()->height()); }

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (intro_->isVisible()) intro_->HideMe();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (Additions_Module::QuitApp()) {
        event->ignore();
        return;
    }
    event->accept();
    App::requestQuit();
}

}  // namespace vx
