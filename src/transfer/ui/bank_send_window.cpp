/*
 * A Qt dialog that mirrors a BankSend model. It is built when a "show" notice arrives while the
 * model is open. refresh copies the model's texts, progress, slider and Start state into the
 * widgets. The slider, the Close and Start buttons and the close box are passed back to the model
 * inside atBoundary. Any notice on the model's topic refreshes the window; once the model has
 * closed, the next notice ends the dialog, which deletes itself on close.
 */
#include "transfer/ui/bank_send_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "app/ui/failure_boundary.h"
#include "app/ui/qt_dialogs.h"
#include "params/ui/center_with_size.h"
#include "transfer/m_tran.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

constexpr int kTextPixels = 12;

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Without auto-default, Enter triggers only the default button, Start.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

BankSendWindow::BankSendWindow(std::shared_ptr<BankSend> model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      model_(std::move(model)) {
    setWindowTitle(QStringLiteral("Transmit"));
    setFixedSize(BankSend::kWidth, BankSend::kHeight);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    SendCap_ = placedLabel(this, "SendCap", {}, {15, 0, 395, 22}, kTextPixels, true, Qt::black, Qt::AlignCenter);
    PBar_ = new QProgressBar(this);
    PBar_->setObjectName(QStringLiteral("PBar"));
    PBar_->setGeometry(15, 32, 395, 20);
    PBar_->setRange(0, BankSend::kRecords);
    PBar_->setTextVisible(false);
    Stat_ = placedLabel(this, "Stat", QStringLiteral(":"), {15, 52, 395, 17}, kTextPixels, false, Qt::black,
                        Qt::AlignLeft | Qt::AlignVCenter);
    DelTime_ = new QSlider(Qt::Horizontal, this);
    DelTime_->setObjectName(QStringLiteral("DelTime"));
    DelTime_->setGeometry(7, 81, 100, 16);
    DelTime_->setRange(BankSend::kDelayMin, BankSend::kDelayMax);
    DelTime_->setSingleStep(1);
    DelTime_->setPageStep(BankSend::kDelayPageStep);
    DelTime_->setTracking(true);
    DelTimeCap_ = placedLabel(this, "DelTimeCap", {}, {118, 81, 86, 13}, kTextPixels, false, Qt::black,
                              Qt::AlignLeft | Qt::AlignVCenter);
    PushButton1_ = placedButton(this, "PushButton1", QStringLiteral("Close"), {215, 82, 86, 20});
    StartCom_ = placedButton(this, "StartCom", QStringLiteral("Start"), {315, 82, 86, 20});
    StartCom_->setDefault(true);

    connect(DelTime_, &QSlider::valueChanged, this, [this](int v) {
        // Changes made by refresh itself are not passed back to the model as user changes.
        if (!refreshing_) atBoundary([&] { model_->DelTime_ValueChanged(v); });
    });
    connect(PushButton1_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->PushButton1_Action(); }); });
    connect(StartCom_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->StartCom_Click(); }); });

    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic != BankSend::kTopic) return;
        if (!model_->Open) {
            // The subscription is dropped first, so later notices no longer reach a dialog that is
            // ending.
            subscription_.reset();
            done(QDialog::Accepted);
            return;
        }
        refresh();
    });
    refresh();
    Declaration_Module::CenterWithSize(this);
}

BankSendWindow::~BankSendWindow() = default;

void BankSendWindow::refresh() {
    // The flag covers every setter, since setValue on the slider emits valueChanged.
    refreshing_ = true;
    SendCap_->setText(NameBytes::shown(model_->SendCap));
    PBar_->setValue(model_->PBar);
    Stat_->setText(NameBytes::shown(model_->Stat));
    DelTime_->setValue(model_->DelTime);
    DelTimeCap_->setText(NameBytes::shown(model_->DelTimeCap));
    DelTime_->setVisible(model_->sliderVisible);
    DelTimeCap_->setVisible(model_->sliderVisible);
    StartCom_->setEnabled(model_->StartEnabled);
    refreshing_ = false;
}

void BankSendWindow::reject() {
    // Escape or the close box closes the model first while it is open; a model that has already
    // closed only lets the dialog reject.
    if (model_->Open) atBoundary([&] { model_->closeBox(); });
    QDialog::reject();
}

std::unique_ptr<NoticeSubscription> BankSendWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != BankSend::kTopic || n.text != "show") return;
        auto model = M_TRAN::window;
        // A show notice is ignored when there is no model or it has already closed, for example
        // when starting ended the series.
        if (!model || !model->Open) return;
        auto* window = new BankSendWindow(model, dialogOwner());
        execOverOwner(*window);
    });
}

}  // namespace vx
