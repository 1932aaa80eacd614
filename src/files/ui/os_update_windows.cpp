/*
 * Builds the two modal dialogs of the operating-system update and ties them to the core state held
 * in ADOSUP and M_UP. listenForShow returns one subscription that reacts to a "show" notice on
 * either topic, but only while that side's Open flag is set. It makes a fresh dialog under
 * dialogOwner(), records it in a guarded static slot and runs it modally. current() reads that
 * slot, which empties itself once the dialog is deleted on close. Each dialog also subscribes to
 * notices on its own topic: "closed" ends it, and for the update window any other notice refreshes
 * the status text, buttons and progress bar from M_UP. Button clicks and close attempts reach the
 * core's action functions through atBoundary.
 */
#include "files/ui/os_update_windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "app/ui/failure_boundary.h"
#include "app/ui/qt_dialogs.h"
#include "files/os_update.h"
#include "params/ui/center_with_size.h"
#include "widgets/ui/placed_button.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

// Passed to every control placed on the chooser; kUpdatePixels does the same for the update
// window.
constexpr int kChooserPixels = 11;
constexpr int kUpdatePixels = 12;

// A QPointer clears itself when the dialog it holds is deleted, so after WA_DeleteOnClose has run,
// current() returns null and no dangling pointer remains.
QPointer<OsUpdateChooser>& chooserSlot() {
    static QPointer<OsUpdateChooser> window;
    return window;
}
QPointer<OsUpdateWindow>& updateSlot() {
    static QPointer<OsUpdateWindow> window;
    return window;
}

// The slot is filled before execOverOwner starts the modal run, so current() finds the window for
// as long as that run lasts.
template <class Window>
void runModal(QPointer<Window>& slot) {
    auto* window = new Window(dialogOwner());
    slot = window;
    execOverOwner(*window);
}

}  // namespace

OsUpdateChooser::OsUpdateChooser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Doviz OS Update"));
    setFixedSize(ADOSUP::kWidth, ADOSUP::kHeight);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    PushBut_ = placedButton(this, "PushBut", QStringLiteral("OS Update From File..."), {32, 39, 211, 20},
                            kChooserPixels);
    PushButton1_ = placedButton(this, "PushButton1", QStringLiteral("Cancel"), {275, 39, 80, 20}, kChooserPixels);
    // Neither lambda captures this, so the clicks act on core state only; the chooser's button
    // passes kFromFileMember as its member.
    connect(PushBut_, &QPushButton::clicked, this,
            [] { atBoundary([] { ADOSUP::PushBut_Action(ADOSUP::kFromFileMember); }); });
    connect(PushButton1_, &QPushButton::clicked, this, [] { atBoundary([] { ADOSUP::PushButton1_Action(); }); });
    // Only the chooser's own topic with the text "closed" ends it, as Rejected; every other notice
    // is ignored.
    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic == ADOSUP::kTopic && n.text == "closed") done(QDialog::Rejected);
    });
    Declaration_Module::CenterWithSize(this);
}

OsUpdateChooser::~OsUpdateChooser() = default;

OsUpdateChooser* OsUpdateChooser::current() { return chooserSlot(); }

// Escape lands here. While the core counts the chooser as open, only the Cancel action runs and
// the dialog stays up until a "closed" notice ends it; otherwise it rejects itself.
void OsUpdateChooser::reject() {
    if (ADOSUP::Open)
        atBoundary([] { ADOSUP::PushButton1_Action(); });
    else
        QDialog::reject();
}

// Unlike reject, the close always goes ahead; the Cancel action runs first only while the core
// still counts the chooser as open.
void OsUpdateChooser::closeEvent(QCloseEvent* event) {
    if (ADOSUP::Open) atBoundary([] { ADOSUP::PushButton1_Action(); });
    QDialog::closeEvent(event);
}

std::unique_ptr<NoticeSubscription> OsUpdateChooser::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.text != "show") return;
        // Both checks run for every "show" notice, so each topic opens only its own window, and
        // only while that topic's Open flag is set.
        if (n.topic == ADOSUP::kTopic && ADOSUP::Open) runModal(chooserSlot());
        if (n.topic == M_UP::kTopic && M_UP::Open) runModal(updateSlot());
    });
}

OsUpdateWindow::OsUpdateWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("Zezu4 OS Update"));
    setFixedSize(M_UP::kWidth, M_UP::kHeight);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    Stat_ = placedLabel(this, "Stat", QStringLiteral("-"), {31, 14, 430, 15}, kUpdatePixels, false, Qt::black,
                        Qt::AlignLeft | Qt::AlignVCenter);
    PushButton1_ = placedButton(this, "PushButton1", QStringLiteral("Cancel"), {277, 38, 75, 24}, kUpdatePixels);
    StartCom_ = placedButton(this, "StartCom", QStringLiteral("Start"), {364, 38, 75, 24}, kUpdatePixels);
    // As the default button, Start answers Return.
    StartCom_->setDefault(true);
    // Beside the status line, whose text stays as it is: the bytes sent of the file.
    Progress_ = new QProgressBar(this);
    Progress_->setObjectName(QStringLiteral("Progress"));
    Progress_->setGeometry(31, 80, 408, 16);
    Progress_->setTextVisible(false);
    connect(StartCom_, &QPushButton::clicked, this, [] { atBoundary([] { M_UP::StartCom_Action(); }); });
    connect(PushButton1_, &QPushButton::clicked, this, [] { atBoundary([] { M_UP::PushButton1_Action(); }); });
    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic != M_UP::kTopic) return;
        // A "closed" notice drops the subscription and ends the dialog as Accepted; any other
        // notice of this topic refreshes the window.
        if (n.text == std::string("closed")) {
            subscription_.reset();
            done(QDialog::Accepted);
            return;
        }
        refresh();
    });
    // Filled once before the dialog is shown, so it opens with the core's current status.
    refresh();
    Declaration_Module::CenterWithSize(this);
}

OsUpdateWindow::~OsUpdateWindow() = default;

OsUpdateWindow* OsUpdateWindow::current() { return updateSlot(); }

void OsUpdateWindow::refresh() {
    Stat_->setText(QString::fromStdString(M_UP::Stat));
    StartCom_->setEnabled(M_UP::StartEnabled);
    PushButton1_->setVisible(M_UP::CancelVisible);
    // The bar counts in kilobytes past what an int holds.
    const bool large = M_UP::Total > 0x7FFFFFFF;
    const auto scaled = [large](std::size_t v) { return static_cast<int>(large ? v / 1024 : v); };
    // Taking the max with 1 keeps the range non-empty when Total is zero; a 0..0 range would make
    // QProgressBar show a busy indicator instead of an empty bar.
    Progress_->setRange(0, std::max(1, scaled(M_UP::Total)));
    Progress_->setValue(scaled(M_UP::Sent));
}

// QDialog::reject is never called, so Escape alone never ends the window, and the result of
// closeBox is not used here.
void OsUpdateWindow::reject() {
    // Escape is the close box: ignored once the update runs.
    if (M_UP::Open) atBoundary([] { M_UP::closeBox(); });
}

void OsUpdateWindow::closeEvent(QCloseEvent* event) {
    if (M_UP::Open) {
        bool mayClose = true;
        // closeBox decides whether the window may close. mayClose starts true, so it stays true if
        // the lambda never assigns it.
        atBoundary([&] { mayClose = M_UP::closeBox(); });
        if (!mayClose) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

}  // namespace vx
