/*
 * Builds the modal window for one transmission series of a TransmitProgress model, copies the
 * model's fields into its controls and routes every button, slider move and close back to the
 * model inside atBoundary. A notice subscription keyed to the model's topic and kind re-reads the
 * controls on "changed" and ends the dialog once the model is no longer Open. listenForShow opens
 * such a window for the program or combo series when that series' "show" notice arrives.
 */
#include "transfer/ui/transmit_progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "app/ui/failure_boundary.h"
#include "app/ui/qt_dialogs.h"
#include "params/ui/center_with_size.h"
#include "transfer/transmit_progress.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

constexpr int kTitlePixels = 12;
constexpr int kStatusPixels = 12;
const QRect kSType(15, 4, 395, 25);
const QRect kPBar(15, 32, 395, 20);
const QRect kStat(15, 52, 395, 17);
const QRect kTM(12, 82, 100, 16);
const QRect kButTM(124, 76, 60, 22);
const QRect kPushClose(216, 78, 86, 20);
const QRect kStartCom(313, 78, 86, 20);

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Without auto-default the focused button does not take over Enter, so Enter stays with the
    // Start button that is made default below.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TransmitProgressWindow::TransmitProgressWindow(std::shared_ptr<TransmitProgress> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setWindowTitle(QStringLiteral("Transmit"));
    setFixedSize(TransmitProgress::kWidth, TransmitProgress::kHeight);
    setModal(true);
    // Qt deletes the window once it has closed, so showModal keeps no pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    SType_ = placedLabel(this, "SType", QStringLiteral(":"), kSType, kTitlePixels, true, Qt::black, Qt::AlignCenter);
    PBar_ = new QProgressBar(this);
    PBar_->setObjectName(QStringLiteral("PBar"));
    PBar_->setGeometry(kPBar);
    PBar_->setRange(0, TransmitProgress::kProgressMax);
    PBar_->setTextVisible(false);
    Stat_ = placedLabel(this, "Stat", QStringLiteral(":"), kStat, kStatusPixels, false, Qt::black,
                        Qt::AlignLeft | Qt::AlignVCenter);

    TM_ = new QSlider(Qt::Horizontal, this);
    TM_->setObjectName(QStringLiteral("TM"));
    TM_->setGeometry(kTM);
    TM_->setRange(TransmitProgress::kIntervalMin, TransmitProgress::kIntervalMax);
    TM_->setSingleStep(1);
    TM_->setPageStep(TransmitProgress::kIntervalPageStep);
    TM_->setToolTip(QStringLiteral("Interval Time"));
    ButTM_ = placedButton(this, "ButTM", {}, kButTM);
    PushClose_ = placedButton(this, "PushClose", QStringLiteral("Close"), kPushClose);
    StartCom_ = placedButton(this, "StartCom", QStringLiteral("Start"), kStartCom);
    StartCom_->setDefault(true);

    connect(TM_, &QSlider::valueChanged, this, [this](int v) {
        // refresh sets the slider from the model; the flag keeps that programmatic move from being
        // reported back to the model as a user change.
        if (!refreshing_) atBoundary([&] { model_->TM_ValueChanged(v); });
    });
    connect(PushClose_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->PushClose_Action(); }); });
    connect(StartCom_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->StartCom_Action(); }); });

    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        // Program series use notice index 0 and every other kind uses 1, the same mapping
        // listenForShow uses to pick its model, so a window ignores the other series' notices.
        const int kind = model_->kind == TransmitProgress::Kind::Program ? 0 : 1;
        if (n.topic == TransmitProgress::kTopic && n.index == kind) onNotice(n.text);
    });
    refresh();
    Declaration_Module::CenterWithSize(this);
}

TransmitProgressWindow::~TransmitProgressWindow() = default;

// Every notice is checked for the closed state first, whatever its text; while Open, only
// "changed" re-reads the controls and other texts are ignored.
void TransmitProgressWindow::onNotice(const std::string& what) {
    if (!model_->Open) {
        // The series has ended: the window goes with it.
        subscription_.reset();
        // done ends the exec loop that showModal started; the subscription is dropped first so
        // that no further notice reaches the closing window.
        done(QDialog::Accepted);
        return;
    }
    if (what == "changed") refresh();
}

void TransmitProgressWindow::refresh() {
    refreshing_ = true;
    SType_->setText(NameBytes::shown(model_->SType));
    PBar_->setValue(model_->PBar);
    Stat_->setText(NameBytes::shown(model_->Stat));
    TM_->setValue(model_->TM);
    ButTM_->setText(NameBytes::shown(model_->ButTM));
    StartCom_->setEnabled(model_->StartEnabled);
    refreshing_ = false;
}

void TransmitProgressWindow::reject() {
    // Closes at once, whatever runs.
    if (model_->Open) atBoundary([&] { model_->closeBox(); });
    // The dialog closes in either case; closeBox is skipped once the model is no longer Open, so a
    // window left over after its series has ended does not call into it.
    QDialog::reject();
}

void TransmitProgressWindow::showModal(std::shared_ptr<TransmitProgress> model) {
    auto* window = new TransmitProgressWindow(std::move(model), dialogOwner());
    execOverOwner(*window);
}

std::unique_ptr<NoticeSubscription> TransmitProgressWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != TransmitProgress::kTopic || n.text != "show") return;
        // Index 0 selects the program series' model and any other index the combo one; a model
        // that is missing or already closed opens nothing.
        auto model = n.index == 0 ? M_pTRAN::window : M_cTRAN::window;
        if (model && model->Open) showModal(model);
    });
}

}  // namespace vx
