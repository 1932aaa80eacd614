#pragma once
// Dialogs whose buttons alone answer: Escape presses none of them, where a
// QDialog would reject.
#include <QKeyEvent>

namespace vx {

// Takes Escape, so that it reaches no button; false for any other key.
inline bool swallowEscape(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return false;
    event->accept();
    return true;
}

}  // namespace vx
