/*
 * A Qt dialog for the receive state in M_REC, with one instance at a time held in a QPointer.
 * showWindow creates it on the first show notice, centres it on the first screen and reuses it
 * while it lives. refresh copies M_REC's title, progress and status, and runs on each title,
 * progress or status notice. A closed notice closes the window. The Close button, the close box
 * and Escape all reach closeEvent or reject, where closing_ lets M_REC::Close run once before the
 * window goes. Window activation is forwarded to M_REC::Event_Activate.
 */
#include "transfer/ui/m_rec_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include "app/ui/failure_boundary.h"
#include "transfer/m_rec.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

constexpr int kTextPixels = 12;

// The pointer becomes null once WA_DeleteOnClose deletes the window, so the next show builds a new
// one.
QPointer<MRecWindow> openWindow;

QLabel* label(QWidget* parent, const char* name, QRect place, bool bold, Qt::Alignment align) {
    auto* l = new QLabel(M_REC::kInitialText, parent);
    l->setObjectName(name);
    l->setFont(systemFontPixels(kTextPixels, bold));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setGeometry(place);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(systemFontPixels(kTextPixels));
    b->setGeometry(place);
    return b;
}

}  // namespace

MRecWindow::MRecWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle("Receive");
    setFixedSize(kWidth, kHeight);

    SType_ = label(this, "SType", {8, 2, 405, 20}, true, Qt::AlignHCenter);
    PBar_ = new QProgressBar(this);
    PBar_->setObjectName("PBar");
    PBar_->setGeometry(13, 28, 395, 20);
    PBar_->setRange(0, M_REC::kProgressMax);
    PBar_->setTextVisible(false);
    Stat_ = label(this, "Stat", {16, 46, 390, 20}, false, Qt::AlignLeft);

    auto* closeButton = button(this, "PushButton1", "Close", {217, 75, 86, 20});
    closeButton->setAutoDefault(false);
    // Routed through QWidget::close so the button ends the receive in closeEvent, like the close
    // box.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* start = button(this, "StartCom", "Start", {315, 75, 86, 20});
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, [] { atBoundary(M_REC::StartCom_Action); });

    // Out of sight, as laid out: the interval stays at its default.
    HScroll1_ = new QSlider(Qt::Horizontal, this);
    HScroll1_->setObjectName("HScroll1");
    HScroll1_->setGeometry(511, -38, 100, 16);
    HScroll1_->setRange(1, 100);
    HScroll1_->setSingleStep(1);
    HScroll1_->setPageStep(1);
    HScroll1_->setTracking(true);
    connect(HScroll1_, &QSlider::valueChanged, this, [this](int v) {
        atBoundary([v] { M_REC::HScroll1_ValueChanged(v); });
        SSPanel1_->setText(QString::fromStdString(M_REC::SSPanel1));
    });
    SSPanel1_ = label(this, "SSPanel1", {616, -38, 86, 13}, false, Qt::AlignLeft);

    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic == M_REC::kClosedTopic) {
            // When closing_ is set, the close began here and M_REC::Close is already running, so
            // the notice is ignored.
            if (!closing_) this->close();
            return;
        }
        if (n.topic == M_REC::kTitleTopic || n.topic == M_REC::kProgressTopic || n.topic == M_REC::kStatusTopic)
            refresh();
    });
    refresh();
}

MRecWindow::~MRecWindow() = default;

MRecWindow* MRecWindow::current() { return openWindow.data(); }

MRecWindow* MRecWindow::showWindow() {
    if (!openWindow) {
        openWindow = new MRecWindow;
        const auto screens = QGuiApplication::screens();
        if (!screens.isEmpty()) {
            const QRect area = screens.front()->availableGeometry();
            // Centres the window in the first screen's available area; with no screens, Qt's
            // default place is kept.
            openWindow->move(area.center() - QPoint(kWidth / 2, kHeight / 2));
        }
    }
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    // An existing window is not moved, only shown and brought to the front.
    return openWindow;
}

std::unique_ptr<NoticeSubscription> MRecWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic == M_REC::kShowTopic) showWindow();
    });
}

void MRecWindow::refresh() {
    // The texts carry the received names' bytes.
    SType_->setText(NameBytes::shown(M_REC::SType));
    PBar_->setValue(M_REC::PBar);
    Stat_->setText(NameBytes::shown(M_REC::Stat));
}

bool MRecWindow::event(QEvent* e) {
    // Passed to the core before QDialog handles the event as usual.
    if (e->type() == QEvent::WindowActivate) atBoundary(M_REC::Event_Activate);
    return QDialog::event(e);
}

// The core ends the series first; its closing notice then finds the window closing.
void MRecWindow::closeEvent(QCloseEvent* e) {
    // Whichever of closeEvent and reject comes first calls M_REC::Close; the other finds closing_
    // set.
    if (!closing_) {
        closing_ = true;
        atBoundary(M_REC::Close);
    }
    QDialog::closeEvent(e);
}

void MRecWindow::reject() {
    if (!closing_) {
        closing_ = true;
        atBoundary(M_REC::Close);
    }
    QDialog::reject();
}

}  // namespace vx
