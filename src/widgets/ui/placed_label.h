#pragma once
// A label of the small windows: placed to the pixel, plain text (never
// markup), font size in pixels, its own text colour.
#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vx {

QLabel* placedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, int fontPixels,
                    bool bold, const QColor& colour, Qt::Alignment alignment);

}  // namespace vx
