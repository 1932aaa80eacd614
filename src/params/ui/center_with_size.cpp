/*
 * Shows a window and moves it to the centre computed from the first screen's available area and
 * the window's own size.
 */
#include "params/ui/center_with_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "params/edit_state.h"

namespace vx::Declaration_Module {

void CenterWithSize(QWidget* window) {
    if (!window) return;
    const auto screens = QGuiApplication::screens();
    // With no screen the area is empty, and the placement is computed from zero width and height.
    const QRect area = screens.isEmpty() ? QRect() : screens.front()->availableGeometry();
    const Placement p = CenterPlacement(area.width(), area.height(), window->width(), window->height());
    // Shown first, then placed: top, then left.
    window->show();
    window->move(window->x(), p.top);
    window->move(p.left, p.top);
}

}  // namespace vx::Declaration_Module
