/*
 * Opens and runs the single About box. A guarded pointer holds the box, so it reads null once the
 * box has been deleted. openAbout reuses a visible box or builds a new one, loads the splash
 * picture, centres the box, then brings it forward. Once up, "OK" closes the box, a press on the
 * link opens the support page, and losing activation starts a one-shot timer that closes it.
 * Closing deletes the box, which clears the pointer for the next call.
 */
#include "editor/ui/about.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "app/ui/start_pictures.h"
#include "base/services.h"
#include "base/version.h"
#include "params/ui/center_with_size.h"
#include "widgets/ui/placed_label.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLinkColour(117, 188, 247);
const QString kNotice =
    QStringLiteral("Vexaloom %1, editor and librarian for the VUV Doviz").arg(QString::fromUtf8(App::kShortVersion));

// A function-local static; QPointer becomes null by itself when the box is destroyed.
QPointer<AboutBox>& instance() {
    static QPointer<AboutBox> box;
    return box;
}

// Draws the picture at its own size from the top left; the canvas's edges clip it.
class PictureCanvas : public QWidget {
public:
    // Holds a reference, not a copy, so a picture the box loads after the canvas is built is what
    // gets drawn. As a child of the box, the canvas is deleted with the image it refers to.
    PictureCanvas(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // With no picture, nothing is drawn and the box's fill shows through.
        if (picture_.isNull()) return;
        QPainter g(this);
        g.drawImage(QPoint(0, 0), picture_);
    }

private:
    const QImage& picture_;
};

}  // namespace

AboutBox* openAbout(bool modal) {
    QPointer<AboutBox>& box = instance();
    // A box closed but not yet deleted is gone for its callers.
    if (box && !box->isVisible()) box = nullptr;
    if (!box) {
        // The constructor is private; openAbout is its friend and the only place that builds a
        // box.
        box = new AboutBox();
        // Modality must be set before show() so that ShowModal's exec() runs application-modal.
        if (modal) box->setWindowModality(Qt::ApplicationModal);
        box->Event_Open();
        Declaration_Module::CenterWithSize(box);
    }
    box->show();
    box->raise();
    // Some window managers do not activate a frameless window of their own accord.
    box->activateWindow();
    return box;
}

AboutBox* About::About() { return openAbout(false); }

void About::ShowModal() {
    // Kept as a QPointer so that the check before exec() sees whether the box still exists.
    QPointer<AboutBox> box = openAbout(true);
    if (box) box->exec();
}

AboutBox* About::current() {
    // A box closed but not yet deleted counts as no box.
    AboutBox* box = instance();
    return box && box->isVisible() ? box : nullptr;
}

AboutBox::AboutBox()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), closer_(kCloseMs, [this] { Timer1_Action(); }) {
    // Closing deletes the box, so every close, whether from OK or the timer, ends this instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);

    canvas_ = new PictureCanvas(pic_, this);
    canvas_->setObjectName("Canvas1");
    canvas_->setGeometry(6, 4, 563, 278);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    notice_ = placedLabel(this, "Label5", kNotice, QRect(-7, 334, 296, 17), 9, true, kWhite, centred);
    notice_->setWordWrap(true);
    invitation_ = placedLabel(this, "StaticText1", QStringLiteral("For software help and updates visit:"),
                              QRect(297, 282, 257, 21), 12, false, kWhite, centred);
    link_ = placedLabel(this, "StaticText2", QString::fromUtf8(App::kSupportPage), QRect(276, 299, 299, 21), 14, true,
                        kLinkColour, centred);
    QFont underlined = link_->font();
    underlined.setUnderline(true);
    link_->setFont(underlined);
    link_->setCursor(Qt::PointingHandCursor);
    // Lets this box see the link's mouse presses first; see eventFilter.
    link_->installEventFilter(this);

    ok_ = new ButtonClass(this);
    ok_->setObjectName("Butt");
    ok_->setGeometry(408, 332, 60, 18);
    ok_->Caption(QStringLiteral("OK"));
    ok_->Bold = true;
    ok_->TextSize = 11;
    ok_->TextColor = kWhite;
    ok_->RC = ok_->GC = ok_->BC = 96;
    ok_->ButtonType = 0;
    ok_->FUNCT = 0;
    connect(ok_, &ButtonClass::Click, this, [this] { Butt_Click(); });
}

// Turns the closer off before the box's members go.
AboutBox::~AboutBox() { closer_.off(); }

void AboutBox::Event_Open() {
    // A pack without the splash or its mask leaves the box without the
    // picture or unmasked; nothing else depends on it.
    try {
        const QImage splash = appMode_Module::get_dovspl();
        // The mask is fetched only when a splash exists, and masking happens only when both
        // pictures are present. A splash alone is shown unmasked.
        const QImage mask = splash.isNull() ? QImage() : appMode_Module::get_dovsplmask();
        pic_ = mask.isNull() ? splash : maskedPicture(splash, mask);
    } catch (...) {
        // Any failure while loading leaves the box without a picture.
        pic_ = QImage();
    }
}

void AboutBox::StaticText2_MouseDown() {
    try {
        dialogs().openUrl(App::kSupportPage);
    } catch (...) {
        // No browser to be had: the box stays as it is.
    }
}

void AboutBox::Butt_Click() { close(); }

void AboutBox::Timer1_Action() { close(); }

void AboutBox::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // Fills the whole box with the dark colour; the canvas, labels and button paint over it.
    g.fillRect(rect(), QColor::fromRgb(kFill));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a press on the link is taken and consumed; everything else goes on to QDialog.
    if (watched == link_ && event->type() == QEvent::MouseButtonPress) {
        StaticText2_MouseDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activation again does not stop a started close.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) closer_.single();
}

}  // namespace vx
