/*
 * Shows a splash panel over the editor. ShowIntro loads the splash picture, covers the given area
 * and centres an inner canvas that paints the picture with the version and notice text. The first
 * tick of a repeating start timer does the hand-over: it shows the bank overview window, raises
 * the editor, stops itself and arms a one-shot close timer that hides the panel. Without a picture
 * the hand-over runs straight away.
 */
#include "app/ui/intro_con.h"

#include <QFont>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

#include "app/ui/start_pictures.h"
#include "base/version.h"
#include "librarian/ui/bank_overview_window.h"

namespace vx {
namespace {

// The picture with the text lines over it; presses go on to the panel.
class SplashCanvas : public QWidget {
public:
    SplashCanvas(const IntroCon& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (owner_.IntroPic().isNull()) return;
        QPainter g(this);
        g.drawImage(0, 0, owner_.IntroPic());
        IntroCon::drawIntro(g);
    }

private:
    const IntroCon& owner_;
};

// The splash picture with its mask laid over it; null when the pack lacks it.
QImage splashPicture() { return maskedPicture(appMode_Module::get_dovspl(), appMode_Module::get_dovsplmask()); }

}  // namespace

IntroCon::IntroCon(QWidget* parent)
    : QWidget(parent),
      timerStart_(kStartPeriodMs, [this] { TimerStart_Action(); }),
      timerClose_(kClosePeriodMs, [this] { TimerClose_Action(); }) {
    setObjectName("IntroPanel");
    splImg_ = new SplashCanvas(*this, this);
    splImg_->setObjectName("SplImg");
    splImg_->setGeometry(137, 130, 100, 100);
    hide();
    setGeometry(-59, -58, 33, 52);
}

IntroCon::~IntroCon() {
    // Both timers are stopped first, since their callbacks capture this.
    timerStart_.off();
    timerClose_.off();
}

// Example: area 800 and picture 500 give 150; area 300 and picture 500 give -100, so the picture
// overhangs both edges.
int IntroCon::centred(int area, int picture) { return static_cast<int>((static_cast<double>(area) - picture) / 2.0); }

void IntroCon::ShowIntro(int width, int height) {
    if (!InitSplash()) {
        // Without a picture the splash is skipped, but the working windows still come up.
        TimerStart_Action();
        return;
    }
    picLeft_ = centred(width, introPic_.width());
    picTop_ = centred(height, introPic_.height());
    setGeometry(0, 0, width, height);
    timerStart_.repeating();
    raise();
    show();
    // The canvas is placed once the picture size is known; its origin is the picture's corner, so
    // drawIntro's coordinates are relative to the picture.
    splImg_->setGeometry(picLeft_, picTop_, introPic_.width(), introPic_.height());
}

void IntroCon::HideMe() {
    hide();
    setGeometry(-100, -1000, 10, 10);
}

bool IntroCon::InitSplash() {
    introPic_ = splashPicture();
    return !introPic_.isNull();
}

void IntroCon::drawIntro(QPainter& g) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    font.setBold(false);
    g.setFont(font);
    g.setPen(QColor(255, 255, 255));
    g.drawText(260, 96, QString("Version. ") + App::kShortVersion);
    g.drawText(20, 240, kNotice);
}

void IntroCon::TimerStart_Action() {
    BankOverviewWindow::TMAIN()->ShowMe();
    timerStart_.off();
    timerClose_.single();
    // window() is the top-level widget that holds the panel, the main editor when the panel sits
    // in its content area.
    QWidget* editor = window();
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void IntroCon::TimerClose_Action() { hide(); }

// Accepted so that a press on the panel or its canvas stops here rather than reaching the editor
// beneath.
void IntroCon::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace vx
