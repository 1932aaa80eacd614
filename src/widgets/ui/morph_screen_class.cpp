/*
 * Shows a picture the host draws into PPP, with the control placed and sized by setBounds;
 * painting copies PPP to the origin, or does nothing while PPP is null.
 */
#include "widgets/ui/morph_screen_class.h"

#include <QPainter>
#include <algorithm>

namespace vx {
namespace {

// Clamps to Qt's widget size limit before the int cast.
int toPixels(long long v) { return static_cast<int>(std::clamp<long long>(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)); }

}  // namespace

MorphScreenClass::MorphScreenClass(QWidget* parent) : QWidget(parent) {}

void MorphScreenClass::setBounds(long long left, long long top, long long width, long long height) {
    const int w = toPixels(width), h = toPixels(height);
    move(toPixels(left), toPixels(top));
    resize(std::max(w, 0), std::max(h, 0));
    // The old picture is dropped first, so a size with no area leaves PPP null.
    PPP = QImage();
    if (w <= 0 || h <= 0) return;
    PPP = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    if (!PPP.isNull()) PPP.fill(Qt::transparent);
}

void MorphScreenClass::paintEvent(QPaintEvent*) {
    if (PPP.isNull()) return;
    QPainter g(this);
    g.drawImage(QPointF(0, 0), PPP);
}

}  // namespace vx
