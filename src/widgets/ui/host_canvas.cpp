/*
 * Each event override calls the matching std::function handler only when one is set, so an empty
 * handler is skipped rather than called.
 */
#include "widgets/ui/host_canvas.h"

namespace vx {

HostCanvas::HostCanvas(int index, QWidget* parent) : SkinCanvas(parent), Index(index) {}

void HostCanvas::Event_Paint(QPainter& g) {
    if (Paint) Paint(g);
}

bool HostCanvas::Event_MouseDown(int x, int y) { return MouseDown && MouseDown(x, y); }

void HostCanvas::Event_MouseDrag(int x, int y) {
    if (MouseDrag) MouseDrag(x, y);
}

void HostCanvas::Event_MouseUp(int x, int y) {
    if (MouseUp) MouseUp(x, y);
}

}  // namespace vx
