/*
 * Keeps at most one status window, in a guarded pointer. showStatus builds it through instance()
 * when needed, sets the label text, restarts the single-shot Timer1 and brings the window to the
 * front. When Timer1 fires, the window closes and, with WA_DeleteOnClose, deletes itself. That
 * leaves openWindow null, so the next status builds and centres a new window. While the window has
 * focus, key presses are offered to Key_Play_Module::PlayNoteON.
 */
#include "widgets/ui/stat_win.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "params/ui/center_with_size.h"
#include "performance/key_play_module.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

// Null whenever no window exists, including right after the timer's close has deleted it.
QPointer<StatWin> openWindow;

const QColor kBackground(0x29, 0x29, 0x29);
const QColor kText(0xD7, 0xD7, 0xD7);
const QRect kStatRect(15, 1, 240, 20);
constexpr int kStatFontPixels = 12;

}  // namespace

StatWin::StatWin() : Timer1_(kShownMs, [this] { Timer1_Action(); }) {
    // Floating, above the document windows, with no title-bar buttons.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    // Activated, the window itself takes the focus, so keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    Stat_ = placedLabel(this, "Stat", QStringLiteral("Label:"), kStatRect, kStatFontPixels, true, kText,
                        Qt::AlignCenter);

    // The timer starts in the constructor, so even a window made by instance() alone closes after
    // kShownMs.
    Timer1_.single();
}

// Stops the timer so that Timer1_Action cannot run for a window that is being deleted.
StatWin::~StatWin() { Timer1_.off(); }

StatWin* StatWin::instance() {
    if (!openWindow) {
        openWindow = new StatWin;
        Declaration_Module::CenterWithSize(openWindow);
    }
    return openWindow;
}

StatWin* StatWin::current() { return openWindow.data(); }

void StatWin::showStatus(const QString& text) {
    StatWin* w = instance();
    w->Stat_->setText(text);
    // Stopping before starting again gives each new text the full kShownMs; without it, a run
    // already in progress would keep counting.
    w->Timer1_.off();
    w->Timer1_.single();
    w->show();
    w->raise();
}

std::unique_ptr<NoticeSubscription> StatWin::listenForStatus() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        // Notices on other topics are ignored; the text arrives as a std::string and is converted
        // for the label.
        if (n.topic == Key_Play_Module::kStatusTopic) showStatus(QString::fromStdString(n.text));
    });
}

void StatWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only the background is painted here; the label paints its own text on top.
    p.fillRect(rect(), kBackground);
}

void StatWin::keyPressEvent(QKeyEvent* e) {
    // An ignored key goes on to Qt's normal handling, so keys that the note player does not use
    // still reach the rest of the application.
    if (Key_Play_Module::PlayNoteON(e->text().toStdString()))
        e->accept();
    else
        e->ignore();
}

void StatWin::Timer1_Action() { close(); }

}  // namespace vx
