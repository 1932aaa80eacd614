#pragma once
// The toolbar's menu buttons hand their clicks here: the button's command
// menu (editor/tool_bar_menus.h) pops up with its top-left at the button's
// bottom-left on the screen.
class QWidget;

namespace vx {

void MBar_Click(const QWidget& button, int index);

}  // namespace vx
