/*
 * Builds and runs the two add-to-library windows, one per record kind, each held in a guarded slot
 * so that an open reuses the live window or builds a new one after the old one has closed and
 * deleted itself. The window reaches its core form only through the callbacks that bindTo gathers
 * into a Form. load fills the controls from the form, OK files through it, Cancel and a
 * window-manager close cancel through it, and a press on either category label opens its pop-up.
 * Filing, cancelling and the pop-up each run inside atBoundary.
 */
#include "generators/ui/add_to_win_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/ui/appearance.h"
#include "app/ui/failure_boundary.h"
#include "generators/add_to_win.h"
#include "params/ui/center_with_size.h"
#include "widgets/ui/dialog_keys.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_button.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

using NameBytes::shown;
using NameBytes::typed;

constexpr int kTextPixels = 12;
constexpr int kButtonPixels = 11;
const QColor kBlack(0, 0, 0);

// Null until a window of that kind is built; QPointer turns it null again when the window deletes
// itself on close.
QPointer<AddToWinDialog> programDialog;
QPointer<AddToWinDialog> comboDialog;
// Set only while an OpenedFrom lives; its constructor saves the earlier value and its destructor
// restores it, so nested scopes unwind in order.
QPointer<QWidget> opener;

QPointer<AddToWinDialog>& slot(AddToWinDialog::Kind kind) {
    return kind == AddToWinDialog::Kind::Program ? programDialog : comboDialog;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place, bool bold,
              const QColor& colour) {
    return placedLabel(parent, name, text, place, kTextPixels, bold, colour, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

template <class CoreForm>
AddToWinDialog::Form AddToWinDialog::bindTo(CoreForm& f) {
    // Each callback captures the core form by reference, so the window reads the form's current
    // fields at each call rather than a copy taken here.
    return Form{
        .categoryCaption = CoreForm::kCategoryCaption,
        .categColour = CoreForm::kCategColour,
        .name = [&f] { return f.EText; },
        .heading = [&f] { return f.SText; },
        .category = [&f] { return f.Categ; },
        .categoryShown = [&f] { return f.CategShown; },
        .popUp = [&f] { return f.PopCatAP(); },
        .file = [&f](const std::string& n) { return f.PushButton2_Action(n); },
        .cancel = [&f] { f.PushButton1_Action(); },
    };
}

AddToWinDialog::Form AddToWinDialog::formOf(Kind kind) {
    return kind == Kind::Program ? bindTo(AddToWin::P) : bindTo(AddToWin::C);
}

void AddToWinDialog::install() {
    // The core forms' show hooks open or reuse the window and then refill it, so each showing
    // starts from the form's current name and category.
    AddToWin::P.show = [] { open(Kind::Program)->load(); };
    AddToWin::C.show = [] { open(Kind::Combo)->load(); };
}

AddToWinDialog::OpenedFrom::OpenedFrom(QWidget* window) : previous_(opener) { opener = window; }
AddToWinDialog::OpenedFrom::~OpenedFrom() { opener = previous_; }

AddToWinDialog* AddToWinDialog::open(Kind kind) {
    // Kept above the window it came from, as its transient child.
    QWidget* from = opener ? opener->window() : QApplication::activeWindow();
    // Never above a dialog of its own kind: that one ends on its close.
    if (auto* dialog = qobject_cast<AddToWinDialog*>(from)) from = dialog->parentWidget();
    // A live window of the kind is reused; one whose parent is not the wanted window is moved
    // under it, keeping its flags so it stays a tool window.
    QPointer<AddToWinDialog>& d = slot(kind);
    if (!d)
        d = new AddToWinDialog(kind, from);
    else if (d->parentWidget() != from)
        d->setParent(from, d->windowFlags());
    d->show();
    return d;
}

AddToWinDialog* AddToWinDialog::AddToWin_P() { return open(Kind::Program); }
AddToWinDialog* AddToWinDialog::AddToWin_C() { return open(Kind::Combo); }
AddToWinDialog* AddToWinDialog::existing(Kind kind) { return slot(kind); }

AddToWinDialog::AddToWinDialog(Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      kind_(kind),
      form_(formOf(kind)) {
    // With deletion on close the slot's QPointer empties, so the next open builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setObjectName(kind == Kind::Program ? QStringLiteral("AddToWin_P") : QStringLiteral("AddToWin_C"));
    setFixedSize(kWidth, kHeight);
    setModal(false);

    PushButton1_ = placedButton(this, "PushButton1", QStringLiteral("Cancel"), {71, 83, 69, 22});
    PushButton2_ = placedButton(this, "PushButton2", QStringLiteral("OK"), {152, 83, 69, 22});
    for (QPushButton* b : {PushButton1_, PushButton2_}) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(kButtonPixels);
        b->setFont(f);
    }
    // OK is the default button, so Return in the name field files.
    PushButton2_->setDefault(true);
    SText_ = label(this, "SText", QString::fromLatin1(AddToWin::kHeading), {42, 8, 209, 20}, false, kBlack);
    EText_ = new QLineEdit(this);
    EText_->setObjectName(QStringLiteral("EText"));
    EText_->setGeometry(42, 29, 209, 23);
    EText_->setFrame(true);
    QFont f = EText_->font();
    f.setPixelSize(kTextPixels);
    EText_->setFont(f);
    QPalette white = EText_->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    EText_->setPalette(white);
    Categ1_ = label(this, "Categ1", QString::fromLatin1(form_.categoryCaption), {40, 55, 111, 20}, false, kBlack);
    // The design colour, black in the dark appearance like the other labels.
    const QColor categColour = Appearance::isDark() ? kBlack : QColor::fromRgb(form_.categColour);
    Categ_ = label(this, "Categ", QStringLiteral("Category"), {163, 55, 108, 20}, true, categColour);
    // Presses on both category labels reach eventFilter, which opens the category pop-up.
    Categ_->installEventFilter(this);
    Categ1_->installEventFilter(this);
    // Tab cycles Cancel, OK, then the name field.
    setTabOrder(PushButton1_, PushButton2_);
    setTabOrder(PushButton2_, EText_);

    connect(PushButton1_, &QPushButton::clicked, this, [this] { reject(); });
    connect(PushButton2_, &QPushButton::clicked, this, [this] { fileIt(); });
}

void AddToWinDialog::load() {
    SText_->setText(QString::fromStdString(form_.heading()));
    EText_->setText(shown(form_.name()));
    Categ_->setText(shown(form_.category()));
    Categ_->setVisible(form_.categoryShown());
    Declaration_Module::CenterWithSize(this);
    // The name is typed at once: the keys must reach the field, not the
    // note player of the window behind.
    raise();
    activateWindow();
    EText_->setFocus(Qt::ActiveWindowFocusReason);
    // The whole name is selected so typing replaces it.
    EText_->selectAll();
}

void AddToWinDialog::fileIt() {
    const std::string name = typed(EText_);
    // Stays false when the form refuses the name or its call does not complete, leaving the window
    // open for another try.
    bool filed = false;
    atBoundary([&] { filed = form_.file(name); });
    if (filed) done(QDialog::Accepted);
}

void AddToWinDialog::reject() {
    // The form is told of the cancel before QDialog closes, and so deletes, the window.
    atBoundary([this] { form_.cancel(); });
    QDialog::reject();
}

void AddToWinDialog::keyPressEvent(QKeyEvent* event) {
    // Only the buttons answer: Escape would cancel the name being typed.
    if (!swallowEscape(event)) QDialog::keyPressEvent(event);
}

bool AddToWinDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Categ_ || watched == Categ1_) && event->type() == QEvent::MouseButtonPress) {
        atBoundary([this] { form_.popUp(); });
        // The label is refreshed from the form after the pop-up, whatever it returned, and the
        // press is consumed.
        Categ_->setText(shown(form_.category()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vx
