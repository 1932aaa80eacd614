/*
 * Draws and drives the skinned scroll bar, whose position rules come from the lscroll helpers, and
 * adapts Qt item views to the tied-list interface that the bar scrolls. Mouse and wheel events
 * become Mouse_Down, Mouse_Drag and Mouse_Wheel, which move the bar through Increase or
 * SetPosition. SetPosition clamps the value, repaints, raises Changed and, when a list is tied,
 * refreshes Max from that list and scrolls it to Value. Painting puts the skin's end caps at both
 * ends and, between them, a track image built afresh from Value and Max on each paint.
 */
#include "widgets/ui/lscroll_class.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <climits>

#include "app/ui/skin_pictures.h"
#include "widgets/ui/system_font.h"
#include "widgets/ui/wheel_sign.h"

namespace vx {
namespace {

class ItemViewScrollList : public lscroll::ScrollList {
public:
    explicit ItemViewScrollList(QAbstractItemView* view) : view_(view) {
        // Per-item scrolling makes the vertical scroll bar's value a row number, which is what
        // setScrollPosition writes.
        if (view) view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    }
    int rowCount() const override { return view_ && view_->model() ? view_->model()->rowCount(view_->rootIndex()) : 0; }
    int height() const override { return view_ ? view_->height() : 0; }
    int defaultRowHeight() const override {
        if (!view_) return 0;
        // Other views that are neither a table nor a list with a valid grid fall back to row 0's
        // size hint.
        if (auto* table = qobject_cast<QTableView*>(view_.data())) return table->verticalHeader()->defaultSectionSize();
        if (auto* list = qobject_cast<QListView*>(view_.data()); list && list->gridSize().isValid())
            return list->gridSize().height();
        return view_->sizeHintForRow(0);
    }
    void setScrollPosition(std::int64_t firstRow) override {
        if (view_)
            view_->verticalScrollBar()->setValue(static_cast<int>(std::clamp<std::int64_t>(firstRow, 0, INT_MAX)));
    }

private:
    QPointer<QAbstractItemView> view_;
};

// Far outside any bar: pixel positions are held here before they become ints.
int pixel(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 24), 1 << 24)); }

}  // namespace

std::shared_ptr<lscroll::ScrollList> scrollListOf(QAbstractItemView* view) {
    return std::make_shared<ItemViewScrollList>(view);
}

LscrollClass::LscrollClass(QWidget* parent) : QWidget(parent) {}

void LscrollClass::SetPosition(std::int64_t value, bool redraw) {
    // The first check skips even the clamp when nothing moves; the second catches a value that
    // clamps back to the current one, such as a request of 150 with Max 100 and Value 100.
    if (value == Value) return;
    value = lscroll::clampPosition(value, Max);
    if (value == Value) return;
    Value = value;
    if (redraw) reDraw(false);
    emit Changed();
    if (LSB) {
        // The tied list's row count or height may have changed, so Max is refreshed before the
        // list is scrolled to Value.
        SetMax(redraw);
        LSB->setScrollPosition(Value);
    }
}

void LscrollClass::SetMax(bool redraw) {
    if (LSB) {
        const lscroll::TiedRange range = lscroll::tiedRange(LSB->rowCount(), LSB->height(), LSB->defaultRowHeight());
        setVisible(range.visible);
        Max = range.max;
        resize(width(), LSB->height());
    }
    if (redraw) reDraw(false);
}

// thumbOffset measures along the track, so adding kCap moves the result past the leading cap into
// the bar's own coordinates, which pressZone uses.
std::int64_t LscrollClass::CalculateTop() const { return lscroll::thumbOffset(Value, Max, length()) + lscroll::kCap; }

void LscrollClass::Increase(std::int64_t delta) {
    // stepped gives the new position, which is clamped here and then again in SetPosition.
    SetPosition(lscroll::clampPosition(lscroll::stepped(Value, delta), Max), true);
}

QImage LscrollClass::fScroll_Ver() const {
    const auto t = lscroll::verticalTrack(height());
    if (t <= 0) return {};  // a bar exactly as long as its caps has no track
    // The track is kCap pixels thick and as long as the bar less its caps; pixel() keeps that
    // length within int.
    QImage track(lscroll::kCap, pixel(t), QImage::Format_RGB32);
    if (track.isNull()) return track;
    track.fill(QColor::fromRgb(kTrackGrey));
    QPainter p(&track);
    p.drawImage(QPoint(0, pixel(lscroll::thumbOffset(Value, Max, height()))), _x_Thumb_Ver::Thumb_Ver());
    return track;
}

QImage LscrollClass::fScroll_Hor() const {
    const auto t = lscroll::horizontalTrack(width());
    // A track with no length makes a null image here, and that null image is returned.
    QImage track(pixel(t), lscroll::kCap, QImage::Format_RGB32);
    if (track.isNull()) return track;
    track.fill(QColor::fromRgb(kTrackGrey));
    QPainter p(&track);
    p.setPen(QColor::fromRgb(kTrackOutline));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, track.width() - 1, track.height() - 1);
    const int offset = pixel(lscroll::thumbOffset(Value, Max, width()));
    p.drawImage(QPoint(offset, 0), _x_Thumb_Hor::Thumb_Hor());
    const QString caption = GetCaption ? GetCaption() : QString();
    if (!caption.isEmpty()) {
        const QFont font = systemFontPixels(kCaptionPixels);
        const int textWidth = QFontMetrics(font).horizontalAdvance(caption);
        p.setFont(font);
        p.setPen(Qt::white);
        // The caption is centred on the thumb by its advance width, so a caption wider than kThumb
        // starts left of the thumb.
        p.drawText(QPoint(offset + (static_cast<int>(lscroll::kThumb) - textWidth) / 2, kCaptionBaseline), caption);
    }
    return track;
}

void LscrollClass::Paint_Me(QPainter& g) const {
    if (vertical())
        g.drawImage(QPoint(0, lscroll::kCap), fScroll_Ver());
    else
        g.drawImage(QPoint(lscroll::kCap, 0), fScroll_Hor());
}

bool LscrollClass::Mouse_Down(int x, int y) {
    // Max is refreshed from the tied list before the press is judged, so the zone matches the
    // list's current rows.
    if (LSB) SetMax(true);
    const auto zone = lscroll::pressZone(vertical() ? y : x, length(), thickness(), CalculateTop());
    // A press on the thumb moves nothing; its true answer makes mousePressEvent start a drag.
    if (zone == lscroll::PressZone::Thumb) return true;
    Increase(lscroll::pressStep(zone, vertical(), LargeChange));
    return false;
}

void LscrollClass::Mouse_Drag(int x, int y) {
    // When dragPosition gives no value, the bar stays where it is.
    if (const auto value = lscroll::dragPosition(vertical() ? y : x, length(), Max)) SetPosition(*value, true);
}

bool LscrollClass::Mouse_Wheel(std::int64_t, std::int64_t deltaY) {
    // A negative deltaY steps Value up by one, a positive one steps it down by one, and zero
    // leaves it.
    if (deltaY < 0)
        Increase(1);
    else if (deltaY > 0)
        Increase(-1);
    return false;
}

// The erase flag is not used; update() only schedules a repaint.
void LscrollClass::reDraw(bool) { update(); }

void LscrollClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (vertical()) {
        p.drawImage(QPoint(0, 0), _x_Top_Ver::Top_Ver());
        p.drawImage(QPoint(0, height() - lscroll::kCap), _x_Bottom_Ver::Bottom_Ver());
    } else {
        p.drawImage(QPoint(0, 0), _x_Left_Hor::Left_Hor());
        p.drawImage(QPoint(width() - lscroll::kCap, 0), _x_right_Hor::right_Hor());
    }
    // The caps are drawn first, and Paint_Me then draws the track and thumb between them.
    Paint_Me(p);
}

void LscrollClass::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only a press on the thumb sets dragging_, so moves that follow a page click do nothing.
    dragging_ = Mouse_Down(at.x(), at.y());
    event->accept();
}

void LscrollClass::mouseMoveEvent(QMouseEvent* event) {
    // Moves with no button held do not drag, even when dragging_ is still set.
    if (!dragging_ || event->buttons() == Qt::NoButton) return;
    const QPoint at = event->position().toPoint();
    Mouse_Drag(at.x(), at.y());
}

void LscrollClass::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void LscrollClass::wheelEvent(QWheelEvent* event) {
    if (Mouse_Wheel(0, wheelDy(*event)))
        event->accept();
    else
        event->ignore();
}

}  // namespace vx
