/*
 * Shows one frameless pop-up holding an editable combo box, created on first use and shared
 * through instance and current. ShowMe lets ComboWinModel choose the rows, the selected row and
 * the position, then fills the box with signals blocked and shows it with focus. A chosen row or
 * typed text then reaches the model's CombB_Change, and hiding the pop-up clears
 * Declaration_Module::ComboWinON.
 */
#include "sequencer/ui/combo_win_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/ui/failure_boundary.h"
#include "params/declaration_module.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

ComboWin* theWindow = nullptr;

}  // namespace

ComboWin* ComboWin::instance() {
    if (!theWindow) theWindow = new ComboWin();
    return theWindow;
}

// Unlike instance, this never creates the window and may return null.
ComboWin* ComboWin::current() { return theWindow; }

ComboWin::ComboWin() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName("ComboWin");
    // Closing only hides the window, so theWindow stays valid for the next ShowMe.
    setAttribute(Qt::WA_DeleteOnClose, false);
    CombB_ = new QComboBox(this);
    CombB_->setObjectName("CombB");
    CombB_->setEditable(true);
    // Enter must not add the typed text as a row.
    CombB_->setInsertPolicy(QComboBox::NoInsert);
    CombB_->setCompleter(nullptr);
    CombB_->setAttribute(Qt::WA_MacShowFocusRect, false);
    CombB_->setFont(systemFontPixels(12));
    CombB_->setGeometry(0, 0, ComboWinModel::kWidth, ComboWinModel::kHeight);
    setFixedSize(ComboWinModel::kWidth, ComboWinModel::kHeight);
    connect(CombB_, &QComboBox::currentIndexChanged, this, [this] { CombB_Change(); });
    // textEdited fires only for typing, not for the setEditText call in ShowMe.
    connect(CombB_->lineEdit(), &QLineEdit::textEdited, this, [this] { CombB_Change(); });
}

ComboWin::~ComboWin() {
    if (theWindow == this) theWindow = nullptr;
}

void ComboWin::ShowMe(const std::string& kind, long long index, long long x, long long y, long long base) {
    const ComboWinModel::Fill fill = model_.ShowMe(kind, index, x, y, base);
    {
        // Filling and preselecting write nothing.
        const QSignalBlocker quiet(CombB_);
        const QSignalBlocker quietText(CombB_->lineEdit());
        CombB_->clear();
        for (const std::string& row : fill.rows) CombB_->addItem(QString::fromStdString(row));
        CombB_->setCurrentIndex(fill.selected);
        // With no row chosen, the edit line is emptied so no earlier text remains.
        if (fill.selected < 0) CombB_->setEditText(QString());
    }
    move(fill.left, fill.top);
    show();
    raise();
    CombB_->setFocus();
}

void ComboWin::CombB_Change() {
    // A hidden pop-up writes nothing: its line edit still finishes editing
    // when the focus leaves it later, and that must not reach a step.
    if (!isVisible()) return;
    const int row = CombB_->currentIndex();
    const std::string text = CombB_->currentText().toStdString();
    atBoundary([&] { model_.CombB_Change(row, text); });
}

void ComboWin::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A Qt::Popup also hides when the user clicks outside it, so the flag drops however the pop-up
    // goes away.
    Declaration_Module::ComboWinON = 0;
}

}  // namespace vx
