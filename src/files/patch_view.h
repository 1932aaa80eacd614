#pragma once
// What the Patch View window does: the name list of bank A or B, the two
// patch-name exports with their paths, and the cut rule for a long export
// text. The window shows what these answer; it keeps nothing of its own.
#include <optional>
#include <string>
#include <vector>

#include "widgets/menu_bar.h"

namespace vx::PatchView {

inline constexpr std::size_t kCutBytes = 32000;
inline constexpr const char* kCutMark = "--------------Cut--------------";
inline constexpr const char* kTitle = "Patch View";

// The window's bar: File > the two path commands, by item name.
inline constexpr const char* kSetCubaseItem = "FileSetCubaseScript";
inline constexpr const char* kSetCakeItem = "FileSetCakewalkINS";
MenuBar::Bar& Menu_PatchView();

// "Bank A" or "Bank B" for member 0 or 1.
std::string BankCaption(int member);
// "Patch View - " + the caption.
std::string BankTitle(int member);
// The caption, an empty line, then 128 lines such as "A005" + two blanks + the
// 16-byte name, each ending in the platform's line end.
std::string BnkM_Text(int member);

// An export text as the window shows it: over kCutBytes bytes, the first
// kCutBytes, a line end and kCutMark; otherwise the text whole.
std::string Cut(const std::string& text);

// Ask for a path with a save dialog and keep it (for this run and in the data
// folder). False when the dialog was cancelled.
bool SetCubasePath();
bool SetCakePath();

// "Create Cubase Script" / "Create Cakewalk INS": asks for the path first when
// none is set, then exports. The text to show (not yet cut), or nothing when
// no path was chosen.
std::optional<std::string> Command1_Action();
std::optional<std::string> Command2_Action();

}  // namespace vx::PatchView
