/*
 * Fills the whole given rectangle from the origin with one fixed dark grey.
 */
#include "params/ui/paint_background.h"

#include <QColor>
#include <QPainter>

namespace vx::Parameter_Module {

void PaintBackground(QPainter& g, int width, int height) { g.fillRect(0, 0, width, height, QColor(0x31, 0x31, 0x31)); }

}  // namespace vx::Parameter_Module
