/*
 * Keeps the caption and style in fields and paints them only in paintEvent; Caption reaches the
 * screen through update, which schedules a repaint rather than drawing at once.
 */
#include "widgets/ui/label_class.h"

#include <QPainter>

#include "app/ui/notice_subscription.h"

namespace vx {

LabelClass::LabelClass(QWidget* parent) : QWidget(parent) {}

LabelClass::~LabelClass() = default;

void LabelClass::Caption(const QString& text) {
    mCaption = text;
    reDraw(false);
}

void LabelClass::reDraw(bool) { update(); }

void LabelClass::showNotices(const std::string& topic) {
    // A second call replaces the earlier subscription, so only the latest topic sets the caption.
    notices_ = std::make_unique<NoticeSubscription>([this, topic](const Notice& n) {
        if (n.topic == topic) Caption(QString::fromStdString(n.text));
    });
}

void LabelClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BackColor);
    QFont font = p.font();
    if (FontSize > 0) font.setPixelSize(FontSize);
    p.setFont(font);
    p.setPen(ForeColor);
    p.drawText(QPoint(kTextLeft, kBaseline), mCaption);
}

}  // namespace vx
