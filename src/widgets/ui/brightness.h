#pragma once
// Absolute brightness change of a picture: the same amount added to the red,
// green and blue of every pixel.
#include <QImage>

namespace vx {

// A copy of `picture` in its own format with `amount` added to R, G and B of
// each pixel, clamped to 0..255; alpha is kept. Premultiplied pictures are
// shifted unpremultiplied, so a fully transparent pixel stays transparent.
QImage brightnessShifted(const QImage& picture, int amount);

}  // namespace vx
