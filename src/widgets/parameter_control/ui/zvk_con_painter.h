#pragma once
// Painting of the parameter control into its host's painter: the skin-coloured
// rectangle, the name, and by kind the value box, the LED or the knob film
// frame with the value text. Every coordinate and size is multiplied by the
// host's drawing scale.
#include <QFont>
#include <QImage>

class QPainter;
class QPaintDevice;

namespace vx {

class ZvkCon;

// The host's entry, after it has painted its own background. An invisible
// control paints nothing and keeps its ScaleP. Nothing a paint step raises
// leaves this call: a failing step ends the control's paint.
void ImageG(ZvkCon& control, QPainter& g, float scale);

// The sunken value-field box of a value field, ValueLabWidth x 18, built at
// its first use and kept; every field of one width shares it. Null for a
// width of 0 or less.
const QImage& LabP(const ZvkCon& control);
inline constexpr int kValueBoxHeight = 18;
// A new box of width x height, drawn as the fields show it.
QImage valueBox(int width, int height);

}  // namespace vx
