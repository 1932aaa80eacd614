#pragma once
// The menu bar of a phantom bank window and the items that only the phantom
// view shows. Items are QActions named after their menu items.
class QMainWindow;

namespace vx {

// Puts the kind's bar on the window, shown, and registers the window's
// handler of each item, families by their index: it runs the item on the
// kind's collection, and "Close" hides the window.
void installPhantomBar(QMainWindow& window, bool combo);
// Shows the phantom-only items of the kind's bar in the phantom view
// (active) and hides them in the factory view; no other item changes.
void showPhantomItems(bool combo, bool active);

}  // namespace vx
