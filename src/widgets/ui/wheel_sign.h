#pragma once
// Mouse-wheel turns in the controls' own sign: dy > 0 scrolls down (towards
// the user) and dx > 0 scrolls right. Qt's angleDelta() counts the other way
// round on both axes; every control converts here, and only here.
#include <QPoint>
#include <QWheelEvent>

namespace vx {

inline QPoint wheelDelta(const QWheelEvent& event) { return -event.angleDelta(); }

}  // namespace vx
