/*
 * Paints one category tile and routes its pointer and drag events to the window's handlers. Each
 * paint redraws the whole tile into BackG_ from fresh handler answers, then copies BackG_ to the
 * screen, so the tile keeps no library data of its own. Every handler call runs inside atBoundary,
 * and ask turns a missing or failing handler into a default value. Drags are taken only when they
 * carry an item of the tile's kind whose id the DragRegistry still reports as live.
 */
#include "librarian/ui/cat_box_class.h"

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "app/ui/failure_boundary.h"
#include "librarian/ui/drag_mime.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

// A handler's answer, or the empty value when it is not handled or fails.
template <class R, class Fn>
R ask(const Fn& fn, CatBox_Class& tile) {
    // If fn is empty or its call does not complete, the answer stays value-initialized: an empty
    // string, or 0 for a count, index or colour.
    R answer{};
    if (fn) atBoundary([&] { answer = fn(tile); });
    return answer;
}

}  // namespace

CatBox_Class::CatBox_Class(int index, DragKind kind, QWidget* parent) : QWidget(parent), index_(index), kind_(kind) {}

void CatBox_Class::showEvent(QShowEvent* event) {
    // opened_ stays set, so Event_Open runs only on the first show.
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    QWidget::showEvent(event);
}

void CatBox_Class::Event_Open() {
    setAcceptDrops(true);
    resize(kWidth, height());
    // A tile with no height yet gets a 20-pixel-high image.
    BackG_ = QImage(kWidth, height() > 0 ? height() : 20, QImage::Format_ARGB32);
    BackG_.fill(Qt::black);
}

void CatBox_Class::DrawLab() {
    if (BackG_.isNull()) BackG_ = QImage(kWidth, height() > 0 ? height() : 20, QImage::Format_ARGB32);
    const int h = BackG_.height();
    QPainter g(&BackG_);
    // Only the tile whose index equals the current category is highlighted. For example, a current
    // category of 5 fills tile 5 blue and draws its outline in black.
    const bool current = ask<long long>(handlers.getCurCat, *this) == index_;
    g.fillRect(0, 0, kNameWidth, h, QColor::fromRgb(current ? kCurrentFill : 0));
    g.setPen(QColor::fromRgb(current ? 0 : kOutline));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, kNameWidth - 1, h - 1);
    // The number area, x 170 to 209, takes the window's back colour.
    g.fillRect(kNameWidth, 0, kNumberWidth, h, QColor::fromRgb(ask<QRgb>(handlers.getBackColor, *this)));

    const QFont font = systemFontPixels(kTextPixels);
    g.setFont(font);
    g.setPen(QColor::fromRgb(textcolor_));
    g.drawText(QPoint(kLabelX, kBaseline), NameBytes::shown(ask<std::string>(handlers.GetCaption, *this)));
    const QString count = NameBytes::shown(ask<std::string>(handlers.getNumOfItems, *this));
    const int w = QFontMetrics(font).horizontalAdvance(count);
    g.setPen(Qt::white);
    // The count is centred in the number area. For example, a count 14 pixels wide starts at 170 +
    // (40 - 14) / 2 = 183.
    g.drawText(QPoint(kNameWidth + (kNumberWidth - w) / 2, kBaseline), count);
}

void CatBox_Class::paintEvent(QPaintEvent*) {
    DrawLab();
    QPainter p(this);
    p.drawImage(0, 0, BackG_);
}

void CatBox_Class::notify(const std::string& message) {
    if (handlers.Notify) atBoundary([&] { handlers.Notify(*this, message); });
}

void CatBox_Class::enterEvent(QEnterEvent* event) {
    if (handlers.MouseEnterCnt) atBoundary([this] { handlers.MouseEnterCnt(*this); });
    textcolor_ = kPeach;
    // Only the label colour changes, so only the name area is repainted.
    update(0, 0, kNameWidth, height());
    QWidget::enterEvent(event);
}

void CatBox_Class::leaveEvent(QEvent* event) {
    textcolor_ = kWhite;
    update(0, 0, kNameWidth, height());
    notify("");
    QWidget::leaveEvent(event);
}

void CatBox_Class::mousePressEvent(QMouseEvent* event) {
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    // A press in the name area fires both the name and the number handlers. At x = 180 only the
    // number handler runs.
    const bool name = x < kNameWidth;
    atBoundary([&] {
        if (event->button() == Qt::RightButton) {
            if (name && handlers.PopUp_Name) handlers.PopUp_Name(*this, x, y);
            if (handlers.PopUp_Num) handlers.PopUp_Num(*this, x, y);
        } else {
            if (name && handlers.MouseDown_Name) handlers.MouseDown_Name(*this);
            if (handlers.MouseDown_NUM) handlers.MouseDown_NUM(*this);
        }
    });
    // The press is always accepted, so it does not go on to the window.
    event->accept();
}

std::optional<DragItem> CatBox_Class::ownDrag(const QDropEvent& event) const {
    auto item = ownDragItem(event.mimeData());
    if (!item || item->kind != kind_ || !DragRegistry::isLive(item->id)) return std::nullopt;
    return item;
}

void CatBox_Class::dragEnterEvent(QDragEnterEvent* event) {
    if (!ownDrag(*event)) {
        event->ignore();
        return;
    }
    notify(kDragTo);
    event->acceptProposedAction();
}

void CatBox_Class::dragLeaveEvent(QDragLeaveEvent* event) {
    notify("");
    event->accept();
}

void CatBox_Class::dropEvent(QDropEvent* event) {
    const auto drag = ownDrag(*event);
    if (!drag) {
        event->ignore();
        return;
    }
    // The drag is checked again on drop rather than taken from the enter.
    if (handlers.Drop) atBoundary([&] { handlers.Drop(*this, *drag); });
    event->acceptProposedAction();
}

}  // namespace vx
