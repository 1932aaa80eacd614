#pragma once
// How the preferences window's three boxes map to the preference table: box 0
// the wheel step (item 0 is 1, item 1 is -1), box 1 the knob drag and box 2
// the sequencer control (the item's index).
namespace vx::PrefChoices {

inline constexpr int kBoxes = 3;

// The item box shows for the table's value: box 0 item 0 only for a wheel
// step of 1; the others the stored index. -1 for a box outside 0-2.
int ItemFor(int box);

// Stores the chosen item of box. A negative item (nothing selected) and a box
// outside 0-2 change nothing.
void ECcom_Change(int box, int item);

}  // namespace vx::PrefChoices
