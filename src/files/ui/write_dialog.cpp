/*
 * Implements the write-program and write-combo dialogs as one template over the phantom collection
 * type. DialogKind maps each type to its core namespace, object name and captions. A guarded
 * static pointer per type holds the single dialog: ShowMe creates or re-shows it, and a show
 * notice with index 0 or 1 calls ShowMe for the program or the combo kind. Every activation runs
 * Event_Activate, which picks the page from the core's phantom flag, binds the collection to the
 * phantom page's lists and refills both pages from the edit buffer. OK hands both pages' write
 * actions to the core, whose result decides whether the dialog closes; closing releases the
 * collection from the lists again.
 */
#include "files/ui/write_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <type_traits>

#include "app/ui/failure_boundary.h"
#include "app/ui/notice_subscription.h"
#include "files/write_dialogs.h"
#include "performance/key_play_module.h"
#include "performance/ui/typed_key.h"

namespace vx {
namespace {

// Only these two specialisations exist, matching the two explicit instantiations at the end of the
// file.
template <class Collection>
struct DialogKind;
template <>
struct DialogKind<Phantom_P_Class> {
    static constexpr WriteKind kKind = WriteKind::Program;
    static constexpr const char* kName = "write_p";
    static constexpr const char* kTitle = write_p::kTitle;
    static constexpr const char* kPhantomTitle = write_p::kPhantomTitle;
    static constexpr const char* kBanks = write_p::kBanksCaption;
    static bool phantomShown() { return write_p::phantomShown(); }
    static void set_Type(bool phantom) { write_p::set_Type(phantom); }
    // The core receives both writers, the instrument page's and the phantom page's, and chooses
    // between them; its result says whether the dialog closes.
    static bool oks(const std::function<bool()>& write, const std::function<bool()>& store) {
        return write_p::oks_Action(write, store);
    }
};
template <>
struct DialogKind<Phantom_C_Class> {
    static constexpr WriteKind kKind = WriteKind::Combo;
    static constexpr const char* kName = "write_c";
    static constexpr const char* kTitle = write_c::kTitle;
    static constexpr const char* kPhantomTitle = write_c::kPhantomTitle;
    static constexpr const char* kBanks = write_c::kBanksCaption;
    static bool phantomShown() { return write_c::phantomShown(); }
    static void set_Type(bool phantom) { write_c::set_Type(phantom); }
    static bool oks(const std::function<bool()>& write, const std::function<bool()>& store) {
        return write_c::oks_Action(write, store);
    }
};

constexpr int kButtonPixels = 12;

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption, const QRect& place) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kButtonPixels);
    b->setFont(f);
    b->setGeometry(place);
    // With autoDefault off, a button does not become the default when it has focus, so Return
    // always reaches OK, which is set as default.
    b->setAutoDefault(false);
    return b;
}

template <class Collection>
QPointer<WriteDialog<Collection>>& instance() {
    static QPointer<WriteDialog<Collection>> dialog;
    return dialog;
}

}  // namespace

template <class Collection>
WriteDialog<Collection>* WriteDialog<Collection>::ShowMe() {
    QPointer<WriteDialog>& dialog = instance<Collection>();
    // A dialog closed but not yet deleted is gone for its callers.
    if (dialog && !dialog->isVisible() && dialog->opened_) dialog = nullptr;
    // Records whether a dialog was already there; a new one is filled by the activation its own
    // first show brings.
    const bool existed = !dialog.isNull();
    if (!dialog) dialog = new WriteDialog();
    // Modal without a nested event loop: the opener returns at once.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Already in front, it is not activated again: it fills itself anew.
    if (existed && dialog->isActiveWindow()) dialog->Event_Activate();
    return dialog;
}

template <class Collection>
WriteDialog<Collection>* WriteDialog<Collection>::current() {
    WriteDialog* dialog = instance<Collection>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

template <class Collection>
WriteDialog<Collection>::WriteDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      resizeTimer_(100, [this] { atBoundary([this] { ResizeMe(); }); }) {
    using K = DialogKind<Collection>;
    setObjectName(K::kName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString::fromLatin1(K::kTitle));
    setMinimumSize(kWidth, kMinHeight);
    setMaximumSize(kWidth, kMaxHeight);
    resize(kWidth, kHeight);
    // Centred on the primary screen's available area; with no primary screen, the dialog stays
    // where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    oks_ = pushButton(this, "oks", "OK", {395, 65, 86, 22});
    oks_->setDefault(true);
    scl_ = pushButton(this, "scl", "Cancel", {395, 31, 85, 22});
    banks_ = pushButton(this, "But_BANKS", K::kBanks, {20, 4, 86, 22});
    phantom_ = pushButton(this, "But_PHANTOM", "PHANTOM", {112, 4, 86, 22});
    phan_ = new WritePhantomPage<Collection>(this);
    phan_->setObjectName("WritePhan");
    // Both pages start hidden. The first set_Type moves each page to kPageTop, either at x 0 or
    // off to the left at kHiddenLeft, so these starting tops are replaced.
    phan_->setGeometry(-26, 30, 409, 488);
    phan_->hide();
    prog_ = new WriteInstrumentPage(K::kKind, this);
    prog_->setObjectName("WriteProg");
    prog_->setGeometry(-49, 79, 409, 488);
    prog_->hide();

    connect(oks_, &QPushButton::clicked, this, [this] { atBoundary([this] { oks_Action(); }); });
    // Cancel only closes; the close reaches reject, which releases the collection.
    connect(scl_, &QPushButton::clicked, this, [this] { close(); });
    connect(banks_, &QPushButton::clicked, this, [this] { atBoundary([this] { set_Type(false); }); });
    connect(phantom_, &QPushButton::clicked, this, [this] { atBoundary([this] { set_Type(true); }); });
}

template <class Collection>
WriteDialog<Collection>::~WriteDialog() {
    // The timer is stopped first, so ResizeMe cannot fire while the pages are being torn down.
    resizeTimer_.off();
    // The collection goes back to the lists bound before, before these go.
    phan_->release();
}

template <class Collection>
void WriteDialog<Collection>::set_Type(bool phantom) {
    using K = DialogKind<Collection>;
    // Stores the choice in the core, which phantomShown reports back on the next activation; the
    // hidden page is also moved to x −2000.
    K::set_Type(phantom);
    setWindowTitle(QString::fromLatin1(phantom ? K::kPhantomTitle : K::kTitle));
    prog_->move(phantom ? kHiddenLeft : 0, kPageTop);
    phan_->move(phantom ? 0 : kHiddenLeft, kPageTop);
    phan_->setVisible(phantom);
    prog_->setVisible(!phantom);
}

template <class Collection>
void WriteDialog<Collection>::Event_Activate() {
    set_Type(DialogKind<Collection>::phantomShown());
    // bind comes before loadFromEditBuffer, so the phantom page's rows exist by the time its bank
    // and slot are reselected.
    phan_->bind();
    prog_->loadFromEditBuffer();
    phan_->loadFromEditBuffer();
}

template <class Collection>
void WriteDialog<Collection>::ResizeMe() {
    // Pages reach from the instrument page's top to the bottom of the dialog; for example, a
    // height of 554 with pages at y 30 gives 524, and max keeps the result at 0 or more.
    const int height = std::max(0, this->height() - prog_->y());
    prog_->resize(prog_->width(), height);
    phan_->resize(phan_->width(), height);
    prog_->resizeMe();
    phan_->resizeMe();
}

template <class Collection>
void WriteDialog<Collection>::oks_Action() {
    const bool closes = DialogKind<Collection>::oks([this] { return prog_->Action(); },
                                                    [this] { return phan_->action(); });
    if (closes) close();
}

template <class Collection>
void WriteDialog<Collection>::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange also fires when the dialog loses focus; only gaining focus refills the
    // pages.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) atBoundary([this] { Event_Activate(); });
}

template <class Collection>
void WriteDialog<Collection>::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    atBoundary([this] { ResizeMe(); });
}

template <class Collection>
void WriteDialog<Collection>::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows do not re-arm the timer; opened_ also tells ShowMe that this dialog has been on
    // screen.
    if (opened_) return;
    opened_ = true;
    resizeTimer_.single();
}

template <class Collection>
void WriteDialog<Collection>::reject() {
    QDialog::reject();
    // Closed is gone: the collection shows itself in the lists bound before.
    if (!isVisible()) phan_->release();
}

template <class Collection>
void WriteDialog<Collection>::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole dialog is painted near-black, and the base paint is not called.
    p.fillRect(rect(), QColor(0x0A, 0x0A, 0x0A));
}

template <class Collection>
void WriteDialog<Collection>::keyPressEvent(QKeyEvent* event) {
    // Return presses OK; every other key, Escape too, goes to the note player.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog's handler presses the default button, OK.
        QDialog::keyPressEvent(event);
        return;
    }
    // The key counts as accepted only when playTypedKey reports that it used it.
    event->setAccepted(playTypedKey(*event));
}

// These explicit instantiations match the extern declarations, so the template bodies are compiled
// only in this file.
template class WriteDialog<Phantom_P_Class>;
template class WriteDialog<Phantom_C_Class>;

std::unique_ptr<NoticeSubscription> WriteDialogs::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        // Notices on other topics, or with indexes other than 0 and 1, are ignored.
        if (n.topic != kShowTopic) return;
        if (n.index == 0) WriteDialog<Phantom_P_Class>::ShowMe();
        if (n.index == 1) WriteDialog<Phantom_C_Class>::ShowMe();
    });
}

}  // namespace vx
