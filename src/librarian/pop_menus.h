#pragma once
// The shared context menus: a list of strings as a pop-up menu, and the
// category menu that applies the chosen category to a target.
#include <string>
#include <vector>

namespace vx::Program_Module {

// Shows items at screen position (x, y), the exact text "-" as a separator;
// returns the index of the chosen item, or -1 when nothing was chosen.
int PopMenu(const std::vector<std::string>& items, int x, int y);

// Shows categories 0-23 of the program library at the mouse pointer and
// applies the choice to the target: "RN" the rename dialog, "WRP"/"WRC" both
// pages of the write-program/write-combo dialog, "ED"/"CD" the program/combo
// edit buffer (routed as parameter 117/629), "BN" the stored program (bank,
// program), "CN" the stored combo number program (both written back to the
// instrument). A dismissed menu or another code changes nothing.
void CategoryPop(const std::string& target, long long bank, long long program);
// The category step of "BN" / "CN" alone: the stored entry takes the category
// and is written to the instrument and selected. Nothing for an entry
// outside the banks or without a block.
void SetEntryCategory(const std::string& target, long long bank, long long program, long long category);

}  // namespace vx::Program_Module
