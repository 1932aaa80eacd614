/*
 * Builds a frameless modal window over one WriteSpooler model. It holds fixed-position labels and
 * More, Cancel and OK, plus a log area of interval slider, value button, list and DONE that the
 * model shows or hides through isMore. Every control action and background press goes to the model
 * inside atBoundary. Any spooler notice re-reads the whole window through refresh, or ends the
 * dialog once the model is no longer Open, after which the window deletes itself. listenForShow
 * creates the window when the runner's current spooler announces "show".
 */
#include "transfer/ui/write_spooler_window.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include "app/ui/failure_boundary.h"
#include "app/ui/qt_dialogs.h"
#include "params/ui/center_with_size.h"
#include "transfer/write_spooler.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

constexpr int kLabelPixels = 12;
constexpr int kButtonPixels = 11;

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                          int pixels = 0) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    b->setAutoDefault(false);
    // A pixel size of 0, the default, keeps the button's inherited font; ButTM is built that way.
    if (pixels > 0) {
        QFont f = b->font();
        f.setPixelSize(pixels);
        b->setFont(f);
    }
    return b;
}

}  // namespace

WriteSpoolerWindow::WriteSpoolerWindow(std::shared_ptr<WriteSpooler> model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), model_(std::move(model)) {
    setWindowTitle(QStringLiteral("Send"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
    Label_A_ = placedLabel(this, "Label_A", QStringLiteral("-"), {0, 5, 436, 17}, kLabelPixels, false, Qt::black,
                           centred);
    Label_B_ = placedLabel(this, "Label_B", QStringLiteral("-"), {0, 32, 436, 18}, kLabelPixels, false, Qt::black,
                           centred);
    PushMORE_ = placedButton(this, "PushMORE", QStringLiteral("&More"), {13, 62, 75, 20}, kButtonPixels);
    PushCAN_ = placedButton(this, "PushCAN", QStringLiteral("&Cancel"), {274, 62, 75, 20}, kButtonPixels);
    PushOK_ = placedButton(this, "PushOK", QStringLiteral("&OK"), {361, 62, 75, 20}, kButtonPixels);
    PushOK_->setDefault(true);
    intTM_ = placedLabel(this, "intTM", QStringLiteral("Interval "), {36, 116, 74, 18}, kLabelPixels, false, Qt::black,
                         centred);
    TM_ = new QSlider(Qt::Horizontal, this);
    TM_->setObjectName(QStringLiteral("TM"));
    TM_->setGeometry(122, 121, 100, 16);
    TM_->setRange(WriteSpooler::kIntervalMin, WriteSpooler::kIntervalMax);
    TM_->setSingleStep(1);
    TM_->setPageStep(WriteSpooler::kIntervalPageStep);
    ButTM_ = placedButton(this, "ButTM", {}, {234, 115, 80, 22});
    LB_ = new QListWidget(this);
    LB_->setObjectName(QStringLiteral("LB"));
    LB_->setGeometry(20, 149, 409, 189);
    LB_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButDone_ = placedButton(this, "ButDone", QStringLiteral("DONE"), {178, 350, 80, 22});

    connect(PushOK_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->PushOK_Action(); }); });
    connect(PushMORE_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->PushMORE_Action(); }); });
    connect(PushCAN_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->PushCAN_Action(); }); });
    connect(ButDone_, &QPushButton::clicked, this, [this] { atBoundary([&] { model_->ButDone_Action(); }); });
    connect(TM_, &QSlider::valueChanged, this, [this](int v) {
        // The flag set in refresh keeps refresh's own setValue from reaching the model as a user
        // move.
        if (!refreshing_) atBoundary([&] { model_->TM_ValueChanged(v); });
    });

    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        // Unlike the transmit window, no notice index is checked, so notices from both program and
        // combo spoolers reach this window.
        if (n.topic != WriteSpooler::kTopic) return;
        if (!model_->Open) {
            subscription_.reset();
            done(QDialog::Accepted);
            return;
        }
        refresh();
    });
    refresh();
    Declaration_Module::CenterWithSize(this);
}

WriteSpoolerWindow::~WriteSpoolerWindow() = default;

void WriteSpoolerWindow::refresh() {
    refreshing_ = true;
    // The height follows isMore, so toggling More resizes the fixed window while the log controls
    // below are shown or hidden with it.
    setFixedSize(WriteSpooler::kWidth, model_->height());
    Label_A_->setText(NameBytes::shown(model_->Label_A));
    Label_B_->setText(NameBytes::shown(model_->Label_B));
    TM_->setVisible(model_->isMore);
    ButTM_->setVisible(model_->isMore);
    LB_->setVisible(model_->isMore);
    TM_->setValue(model_->TM);
    ButTM_->setText(NameBytes::shown(model_->ButTM));
    ButDone_->setVisible(model_->doneVisible);
    // A restarted series begins a new log.
    const int shown = LB_->count();
    // The list keeps the rows it already shows and appends only new ones. It is cleared when the
    // model's log is shorter than the list, or when the last shown row differs from the model's
    // row at that index. With 3 rows shown and a model log of 5 whose third row matches, rows 3
    // and 4 are appended. After OK restarts a series the log holds 1 row; since 3 > 1, the list is
    // cleared and refilled.
    if (shown > static_cast<int>(model_->LB.size()) ||
        (shown > 0 &&
         LB_->item(shown - 1)->text() != NameBytes::shown(model_->LB[static_cast<std::size_t>(shown - 1)])))
        LB_->clear();
    // The loop starts from the list's count after any clear, so each model row is added once.
    for (auto i = static_cast<std::size_t>(LB_->count()); i < model_->LB.size(); ++i)
        LB_->addItem(NameBytes::shown(model_->LB[i]));
    refreshing_ = false;
}

void WriteSpoolerWindow::mousePressEvent(QMouseEvent* event) {
    // Presses that reach the window itself, rather than a child control that takes them, act as
    // Cancel through backgroundPress, which closes only while nothing is being sent.
    atBoundary([&] { model_->backgroundPress(); });
    event->accept();
}

void WriteSpoolerWindow::reject() {
    if (model_->Open) atBoundary([&] { model_->PushCAN_Action(); });
    // Closed, the model has closed the window too; one still sending stays shown.
    if (!model_->Open) QDialog::reject();
}

std::unique_ptr<NoticeSubscription> WriteSpoolerWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != WriteSpooler::kTopic || n.text != "show") return;
        // Only the runner's current spooler is shown; a notice about a spooler that is missing or
        // already closed opens nothing.
        auto model = WriteSpool::window;
        if (!model || !model->Open) return;
        auto* window = new WriteSpoolerWindow(model, dialogOwner());
        execOverOwner(*window);
    });
}

}  // namespace vx
