#pragma once
// The wheel's vertical turn as the controls count it: positive when scrolling
// down (towards the user). Qt's angleDelta().y() counts the other way round.
#include <QWheelEvent>
#include <cstdint>

namespace vx {

inline std::int64_t wheelDy(const QWheelEvent& event) { return -static_cast<std::int64_t>(event.angleDelta().y()); }

}  // namespace vx
