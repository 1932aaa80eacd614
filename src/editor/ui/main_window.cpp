/*
 * Builds the main editor window and ties it to the EditX core. The constructor lays the panels,
 * the sequencer strip, the toolbar and the splash on one hand-placed content area, fills
 * EditX::hooks with callbacks that check through QPointer whether their target still lives, and
 * installs the menus. Event_Open then publishes the panels in EditX::panels and opens the core;
 * the destructor takes back the entries that still point here and stops the splash. Activation,
 * close and key events are handed on to the core, the quit check and the editor key handler.
 */
#include "editor/ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <string>

#include "app/app_menu_handlers.h"
#include "app/ui/failure_boundary.h"
#include "app/ui/intro_con.h"
#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "base/version.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "editor/ui/editor_keys.h"
#include "editor/ui/menu_bar_view.h"
#include "editor/ui/tool_bar_strip.h"
#include "editor/ui/voice_panel_widget.h"
#include "midi/midi_indicator.h"
#include "midi/ui/midi_indicator_widget.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "widgets/ui/on_line_class.h"
#include "widgets/ui/split_w.h"

namespace vx {
namespace {

// The content area: every control is placed on it by hand, and it paints the
// fill wherever no control paints.
class EditorContent : public QWidget {
public:
    explicit EditorContent(QWidget* parent) : QWidget(parent) {
        setObjectName("EditX");
        setMinimumSize(MainWindow::kSmallest, MainWindow::kSmallest);
        setMaximumSize(MainWindow::kLargest, MainWindow::kLargest);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), QColor::fromRgb(MainWindow::kFill));
    }
};

// Small panels all have this 54 x 63 size, moved into place; most places lie partly outside the
// content area, e.g. CEA 0 at (-59, 110).
constexpr QRect kPlaceholder(0, 0, 54, 63);

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // Set before any child is built, so current() already finds this window while the constructor
    // runs.
    current_ = this;
    setWindowTitle("Zezu4");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    auto* content = new EditorContent(this);
    setCentralWidget(content);

    // Creation order is stacking order: later controls lie on top.
    pea_[0] = makePanel(content, "PEA", 0, QRect(0, 23, 928, 614));
    cea_[1] = makePanel(content, "CEA", 1, kPlaceholder.translated(-59, 179));
    cea_[0] = makePanel(content, "CEA", 0, kPlaceholder.translated(-59, 110));
    pea_[1] = makePanel(content, "PEA", 1, kPlaceholder.translated(-66, 35));
    sqq_ = new SeqAEWidget(content);
    toolBar_ = new ToolBarStrip(content);
    cea_[2] = makePanel(content, "CEA", 2, kPlaceholder.translated(-59, 254));
    cea_[3] = makePanel(content, "CEA", 3, kPlaceholder.translated(-59, 322));
    for (int i = 0; i < 4; ++i)
        mea_[static_cast<std::size_t>(i)] = makePanel(content, "MEA", i, kPlaceholder.translated(428 + 66 * i, -101));
    intro_ = new IntroCon(content);
    // Only the first program panel starts visible; the qualified call uses QWidget's own
    // setVisible rather than any VoicePanelWidget version.
    pea_[0]->QWidget::setVisible(true);

    // Each hook holds a QPointer, so a call after its widget is gone does nothing, or for Bounds
    // returns an empty Place.
    EditX::hooks.STAT_OnLine_Status = [lamp = QPointer<OnLineClass>(toolBar_->STAT_OnLine())] {
        if (lamp) lamp->Status();
    };
    EditX::hooks.Bounds = [window = QPointer<MainWindow>(this)] { return window ? window->place() : EditX::Place{}; };
    EditX::hooks.Show = [window = QPointer<MainWindow>(this)] {
        if (!window) return;
        window->show();
        window->raise();
        window->activateWindow();
    };
    EditX::hooks.ShowIntro = [window = QPointer<MainWindow>(this)] {
        if (window) window->TimerIntr_Action();
    };

    installMenu_Edit_X(menuBar(), this);

    // The window around a content area of exactly 1148 x 710: the menu bar
    // (inside the window on Linux) above it, the status bar below.
    statusBar();
    int bars = statusBar()->sizeHint().height();
    if (!menuBar()->isNativeMenuBar()) bars += menuBar()->sizeHint().height();
    resize(kContentWidth, kContentHeight + bars);
}

// The splash timer and its hook go first, so neither can reach this window during teardown.
MainWindow::~MainWindow() {
    if (current_ == this) current_ = nullptr;
    EditX::TimerIntr.off();
    EditX::hooks.ShowIntro = nullptr;
    // The core must never reach a freed panel.
    auto forget = [](auto& registry, const auto& ours) {
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (ours[i] && registry[i] == &ours[i]->panel()) registry[i] = nullptr;
    };
    forget(EditX::panels.PEA, pea_);
    forget(EditX::panels.CEA, cea_);
    forget(EditX::panels.MEA, mea_);
    if (EditX::panels.SQQ == &sqq_->panel()) EditX::panels.SQQ = nullptr;
    MenuHandlers::RemoveWindowHandlers(this);
}

// Each panel starts hidden, named by its group and tagged with its position in the Index property.
VoicePanelWidget* MainWindow::makePanel(QWidget* content, const char* name, int index, QRect place) {
    auto* w = new VoicePanelWidget(content);
    w->setObjectName(name);
    w->setProperty("Index", index);
    w->setGeometry(place);
    w->QWidget::setVisible(false);
    return w;
}

namespace {
// Null for an index outside 0 to N-1, otherwise the core panel of that widget. Example: for cea_,
// index 4 gives null and index 3 the fourth panel.
template <std::size_t N>
Voice_Class* member(const std::array<VoicePanelWidget*, N>& panels, int index) {
    return index >= 0 && index < static_cast<int>(N) ? &panels[static_cast<std::size_t>(index)]->panel() : nullptr;
}
}  // namespace

Voice_Class* MainWindow::PEA(int index) const { return member(pea_, index); }
VoicePanelWidget* MainWindow::panelWidget(const char* name, int index) const {
    auto pick = [index](const auto& panels) -> VoicePanelWidget* {
        return index >= 0 && index < static_cast<int>(panels.size()) ? panels[static_cast<std::size_t>(index)]
                                                                     : nullptr;
    };
    // Compared as text, so any name other than the three gives null.
    const std::string which(name);
    if (which == "PEA") return pick(pea_);
    if (which == "CEA") return pick(cea_);
    if (which == "MEA") return pick(mea_);
    return nullptr;
}
Voice_Class* MainWindow::CEA(int index) const { return member(cea_, index); }
Voice_Class* MainWindow::MEA(int index) const { return member(mea_, index); }

MIDIIndicatorWidget* MainWindow::M_INDI() const { return toolBar_->M_INDI(); }

// The sequencer panel opens before any panel is registered, and the registry is complete before
// EditX::Event_Open runs.
void MainWindow::Event_Open() {
    atBoundary([&] {
        sqq_->panel().Event_Open();
        for (std::size_t i = 0; i < pea_.size(); ++i) EditX::panels.PEA[i] = &pea_[i]->panel();
        for (std::size_t i = 0; i < cea_.size(); ++i) EditX::panels.CEA[i] = &cea_[i]->panel();
        for (std::size_t i = 0; i < mea_.size(); ++i) EditX::panels.MEA[i] = &mea_[i]->panel();
        EditX::panels.SQQ = &sqq_->panel();
        EditX::Event_Open();
    });
    // Shown even when a step of the open failed: the editor stays usable.
    if (!isVisible()) show();
}

// The left, top and width of geometry(); no height is passed on.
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
        // The content area takes the keys; no control of it can.
        centralWidget()->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QMainWindow::event(event);
}

// The splash is sized to the content area and raised above every control.
void MainWindow::TimerIntr_Action() {
    intro_->ShowIntro(centralWidget()->width(), centralWidget()->height());
    intro_->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A resize hides a splash that is showing, since it was sized for the old area.
    if (intro_->isVisible()) intro_->HideMe();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A true answer from QuitApp keeps the window open; otherwise the close is accepted and the
    // application is asked to quit.
    if (Additions_Module::QuitApp()) {
        event->ignore();
        return;
    }
    event->accept();
    App::requestQuit();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // An arrow for a pressed control is tried first; the base handler sees the key only when
    // neither takes it.
    if (VoicePanelWidget::arrowToPressedControl(*event) || editorKeyPressed(*event))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

}  // namespace vx
