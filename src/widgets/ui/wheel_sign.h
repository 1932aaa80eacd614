#pragma once
// The controls count a wheel turn towards the user (scrolling down) as a
// positive dy; Qt's angleDelta().y() is positive for a turn away. Every
// control converts here, once.
#include <QWheelEvent>

namespace vx {

inline int wheelDeltaY(const QWheelEvent& event) { return -event.angleDelta().y(); }

}  // namespace vx
