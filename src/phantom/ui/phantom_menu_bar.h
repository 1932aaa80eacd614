#pragma once
// A phantom bank window's menu bar on the window: one call from its layout.
class QMenuBar;
class QWidget;

namespace vx {

// Registers the window's handlers and fills its (empty) bar with the program
// (combo false) or combo phantom bar; Close hides the window. The window's
// list switch then calls PhantomMenus::ShowView.
void renderPhantomBar(QMenuBar* bar, QWidget* window, bool combo);

}  // namespace vx
