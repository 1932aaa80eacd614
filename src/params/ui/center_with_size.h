#pragma once
// Shows a window centred in the main screen's available area.
class QWidget;

namespace vx::Declaration_Module {

void CenterWithSize(QWidget* window);

}  // namespace vx::Declaration_Module
