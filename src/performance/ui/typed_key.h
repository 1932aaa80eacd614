#pragma once
// Keys typed in a window play notes: the note player reads each key's text
// one byte per character.
#include <string>

class QKeyEvent;

namespace vx {

std::string typedKey(const QKeyEvent& event);
// Gives the typed key to the note player, inside the failure boundary: true
// when the player used it.
bool playTypedKey(const QKeyEvent& event);

}  // namespace vx
