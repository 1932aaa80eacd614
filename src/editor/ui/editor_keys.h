#pragma once
// The main editor's keys as Qt reports them: Home, End, Page Up and Page Down
// come without text, so they are named by the bytes 1, 4, 11 and 12 the key
// handler expects; every other key passes its own text on. Navigation is
// never read from the text: Ctrl+D, Ctrl+K and Ctrl+L can type those bytes.
#include <string>

class QKeyEvent;

namespace vx {

std::string editorKeyText(const QKeyEvent& event);
// Hands the key to the main editor's key handler, with the repeat flag of a
// held key; true when the key counts as used.
bool editorKeyPressed(const QKeyEvent& event);

}  // namespace vx
