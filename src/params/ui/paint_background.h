#pragma once
// Background of the generator panels.
class QPainter;

namespace vx::Parameter_Module {

// Fills (0, 0, width, height) with the panels' background grey 313131.
void PaintBackground(QPainter& g, int width, int height);

}  // namespace vx::Parameter_Module
