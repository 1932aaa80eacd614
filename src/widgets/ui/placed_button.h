#pragma once
// A push button of the small windows: placed to the pixel, never pressed by
// Return unless made the default button, its font size in pixels when given.
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace vx {

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                          int fontPixels = 0);

}  // namespace vx
