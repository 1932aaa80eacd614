#pragma once
// The application's default menu bar as a parentless QMenuBar (the bar macOS
// shows while no window is in front; elsewhere it stays unseen).
#include <functional>
#include <memory>
#include <string>

class QMenuBar;

namespace vx {

// Each chosen item calls handler with the item's name.
std::unique_ptr<QMenuBar> buildMenuBarApp(std::function<void(const std::string& name)> handler);

}  // namespace vx
