/*
 * Builds the two rename windows and wires them to their models. install sets the renwin and renEV
 * show hooks, which make the window on demand, fill it from its model and show it. Each window is
 * held in a QPointer, so once a close deletes it the pointer turns null and the next show builds a
 * new one. OK reads the typed name back as bytes and hands it to the model's OK action before
 * closing as accepted, while cancelling goes through the model's cancel action. A press on either
 * category label opens the category menu and then shows the category the model holds.
 */
#include "librarian/ui/rename_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "app/ui/failure_boundary.h"
#include "app/ui/qt_dialogs.h"
#include "librarian/pop_menus.h"
#include "librarian/ren_ev.h"
#include "librarian/renwin.h"
#include "widgets/ui/dialog_keys.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_button.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

// Pixel sizes for the button font and for the label and field text.
constexpr int kButtonPixels = 11;
constexpr int kTextPixels = 12;

// Guarded pointers: WA_DeleteOnClose deletes a window when it closes, and these then read as null.
QPointer<RenameDialog> renwinWindow;
QPointer<EditRenameDialog> renEVWindow;
// The blocking opener that install sets; it stays empty until then, and the show hook checks for
// that.
RenameDialog::ModalShow modalShow;

using NameBytes::shown;
using NameBytes::typed;

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place, bool bold = false) {
    return placedLabel(parent, name, text, place, kTextPixels, bold, parent->palette().color(QPalette::WindowText),
                       Qt::AlignLeft | Qt::AlignVCenter);
}

QLineEdit* nameField(QWidget* parent, const QRect& place) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("EText"));
    field->setGeometry(place);
    field->setFrame(true);
    QFont f = field->font();
    f.setPixelSize(kTextPixels);
    field->setFont(f);
    return field;
}

}  // namespace

// Must run before either model's show hook is used; with the default exec, a blocking renwin show
// returns only after the dialog closes.
void RenameDialog::install(ModalShow modal) {
    modalShow = std::move(modal);
    renwin::show = [] {
        RenameDialog* d = renwin();
        d->load();
        // Both paths make the window application modal, but only the non-blocking one calls show;
        // the blocking one leaves showing to modalShow.
        if (renwin::Blocking) {
            // FOCUSME: the field takes the focus, all selected; the caller waits.
            d->setWindowModality(Qt::ApplicationModal);
            d->focusField();
            if (modalShow) modalShow(*d);
        } else {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            d->focusField();
        }
    };
    renEV::show = [] {
        EditRenameDialog* d = EditRenameDialog::renEV();
        d->load();
        d->show();
    };
}

// Reuses the open window, or makes a new one parented to dialogOwner.
RenameDialog* RenameDialog::renwin() {
    if (!renwinWindow) renwinWindow = new RenameDialog();
    return renwinWindow;
}

RenameDialog* RenameDialog::existing() { return renwinWindow; }

RenameDialog::RenameDialog()
    : QDialog(dialogOwner(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rename "));
    setFixedSize(291, 101);

    Canvas1_ = new QWidget(this);
    Canvas1_->setObjectName(QStringLiteral("Canvas1"));
    Canvas1_->setGeometry(0, 0, 494, 100);
    PushButton1_ = placedButton(Canvas1_, "PushButton1", QStringLiteral("Cancel"), {71, 68, 69, 20}, kButtonPixels);
    PushButton2_ = placedButton(Canvas1_, "PushButton2", QStringLiteral("OK"), {152, 68, 69, 20}, kButtonPixels);
    PushButton2_->setDefault(true);
    SText_ = label(Canvas1_, "SText", {}, {42, 3, 209, 20});
    EText_ = nameField(Canvas1_, {42, 14, 209, 23});
    // Categ holds the fresh-category text only until load replaces it from the model.
    Categ_ = label(Canvas1_, "Categ", shown(renwin::kFreshCategory), {132, 40, 108, 20}, true);
    Categ1_ = label(Canvas1_, "Categ1", QStringLiteral("Category:"), {59, 40, 61, 20});
    // Both category labels are watched so that a press on either is caught in eventFilter.
    Categ_->installEventFilter(this);
    Categ1_->installEventFilter(this);
    setTabOrder(PushButton1_, PushButton2_);
    setTabOrder(PushButton2_, SText_);
    setTabOrder(SText_, EText_);
    setTabOrder(EText_, Categ_);
    setTabOrder(Categ_, Categ1_);

    connect(PushButton1_, &QPushButton::clicked, this, [this] { reject(); });
    connect(PushButton2_, &QPushButton::clicked, this, [this] {
        // The name is read before the action runs, and done(Accepted) does not pass through
        // reject, so the cancel action is not called as well.
        const std::string name = typed(EText_);
        atBoundary([&] { renwin::PushButton2_Action(name); });
        done(QDialog::Accepted);
    });
}

void RenameDialog::load() {
    EText_->setText(shown(renwin::NameField));
    Categ_->setText(shown(renwin::Categ));
    // The category and its caption follow separate model flags, so either can be hidden alone.
    Categ_->setVisible(renwin::CategShown);
    Categ1_->setVisible(renwin::Categ1Shown);
}

void RenameDialog::focusField() {
    activateWindow();
    EText_->setFocus();
    // Selecting the whole name lets typing replace it.
    EText_->selectAll();
}

void RenameDialog::reject() {
    // The Cancel button and the window's close both come here, so the model hears the cancel
    // before the window closes.
    atBoundary([] { renwin::PushButton1_Action(); });
    QDialog::reject();
}

void RenameDialog::keyPressEvent(QKeyEvent* event) {
    if (!swallowEscape(event)) QDialog::keyPressEvent(event);
}

bool RenameDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Categ_ || watched == Categ1_) && event->type() == QEvent::MouseButtonPress) {
        atBoundary([] { Program_Module::CategoryPop("RN", 0, 0); });
        Categ_->setText(shown(renwin::Categ));
        // The press is consumed; the label reads the model's category again because the menu may
        // have changed it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The same one-window pattern as renwin, held in its own guarded pointer.
EditRenameDialog* EditRenameDialog::renEV() {
    if (!renEVWindow) renEVWindow = new EditRenameDialog();
    return renEVWindow;
}

EditRenameDialog* EditRenameDialog::existing() { return renEVWindow; }

// Unlike RenameDialog, this one can be resized, has min and max buttons, places its controls
// directly on the dialog and has no category row.
EditRenameDialog::EditRenameDialog()
    : QDialog(dialogOwner(), Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rename"));
    resize(306, 86);

    PushButton1_ = placedButton(this, "PushButton1", QStringLiteral("Cancel"), {77, 57, 69, 20}, kButtonPixels);
    PushButton2_ = placedButton(this, "PushButton2", QStringLiteral("OK"), {158, 57, 69, 20}, kButtonPixels);
    PushButton2_->setDefault(true);
    SText_ = label(this, "SText", {}, {47, 8, 209, 20});
    EText_ = nameField(this, {47, 25, 209, 23});
    setTabOrder(PushButton1_, PushButton2_);
    setTabOrder(PushButton2_, SText_);
    setTabOrder(SText_, EText_);

    connect(PushButton1_, &QPushButton::clicked, this, [this] { reject(); });
    connect(PushButton2_, &QPushButton::clicked, this, [this] {
        const std::string name = typed(EText_);
        atBoundary([&] { renEV::PushButton2_Action(name); });
        done(QDialog::Accepted);
    });
}

// Only the name is loaded, since this dialog has no category.
void EditRenameDialog::load() { EText_->setText(shown(renEV::NameField)); }

void EditRenameDialog::reject() {
    atBoundary([] { renEV::PushButton1_Action(); });
    QDialog::reject();
}

void EditRenameDialog::keyPressEvent(QKeyEvent* event) {
    if (!swallowEscape(event)) QDialog::keyPressEvent(event);
}

}  // namespace vx
