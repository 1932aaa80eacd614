#include "widgets/ui/mes_q.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/ui/qt_dialogs.h"
#include "transfer/edit_send.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

struct ButtonPlace {
    int answer;
    const char* caption;
    int left;
};
// In creation and tab order, left to right.
constexpr ButtonPlace kButtons[] = {
    {0, ZZZZZ::kCancelButton, 43},
    {2, ZZZZZ::kNOButton, 130},
    {1, ZZZZZ::kOKButton, 217},
};
constexpr int kButtonTop = 59;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 20;
constexpr int kButtonFontPixels = 11;
constexpr int kLabelFontPixels = 12;
const QRect kLabelRect(7, 5, 316, 48);

}  // namespace

MesQ::MesQ(QWidget* parent) : QDialog(parent) {
    // A title and nothing to close it with.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kTitle);
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_DeleteOnClose);

    QPushButton* previous = nullptr;
    for (const ButtonPlace& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QStringLiteral("cmdOK%1").arg(b.answer));
        QFont f = button->font();
        f.setPixelSize(kButtonFontPixels);
        button->setFont(f);
        button->setGeometry(b.left, kButtonTop, kButtonWidth, kButtonHeight);
        // Buttons of a dialog press themselves on Return when focused: only
        // OK may answer Return.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, answer = b.answer] { cmdOK_Action(answer); });
        if (previous) setTabOrder(previous, button);
        previous = button;
        cmdOK_[static_cast<std::size_t>(b.answer)] = button;
    }
    cmdOK_[1]->setDefault(true);

    // From the top, so a long question loses its end, not its start.
    Label_ = placedLabel(this, "Label", QStringLiteral("-"), kLabelRect, kLabelFontPixels, false, Qt::black,
                         Qt::AlignHCenter | Qt::AlignTop);
    Label_->setWordWrap(true);
}

MesQ* MesQ::current() { return qobject_cast<MesQ*>(QApplication::activeModalWidget()); }

int MesQ::ask(const QString& question) {
    // A box of its own even when another question is still open: each
    // caller gets the answer to the text it asked.
    auto* box = new MesQ(dialogOwner());
    box->Label_->setText(question);
    int answer = -1;
    connect(box, &MesQ::answered, box, [&answer](int a) { answer = a; });
    // Deletes the box when it closes (or finds it already gone).
    execOverOwner(*box);
    return answer;
}

QPushButton* MesQ::cmdOK(int answer) const {
    if (answer < 0 || answer >= static_cast<int>(cmdOK_.size())) return nullptr;
    return cmdOK_[static_cast<std::size_t>(answer)];
}

void MesQ::showEvent(QShowEvent* event) {
    QApplication::beep();
    QDialog::showEvent(event);
}

void MesQ::cmdOK_Action(int answer) {
    emit answered(answer);
    done(answer);
}

}  // namespace vx
