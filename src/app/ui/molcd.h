#pragma once
// The LCD background picture "MoLCD.bmp" of the resources folder.
#include <QImage>

namespace vx::_x_MoLCD {

inline constexpr const char* kFileName = "MoLCD.bmp";

// Opened on the first call and kept; later calls return the kept picture. A
// missing or unreadable file gives a null picture, and the next call tries
// the file again.
const QImage& MoLCD();

// Forgets the kept picture, so that the next call opens the file again.
void reset();

}  // namespace vx::_x_MoLCD
