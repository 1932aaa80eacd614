/*
 * Turns a Qt key press into the byte string the main editor's key handler reads, then hands it on.
 * Home, End, Page Up and Page Down get fixed bytes before any text is looked at; other keys send
 * their typed text.
 */
#include "editor/ui/editor_keys.h"

#include <QKeyEvent>

#include "app/ui/failure_boundary.h"
#include "editor/tool_bar.h"
#include "performance/ui/typed_key.h"

namespace vx {

std::string editorKeyText(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Home:
            return std::string(1, '\x01');
        case Qt::Key_End:
            return std::string(1, '\x04');
        case Qt::Key_PageUp:
            return std::string(1, '\x0B');
        case Qt::Key_PageDown:
            return std::string(1, '\x0C');
        default:
            break;
    }
    std::string text = typedKey(event);
    // A control byte typed with Ctrl would read as one of the keys above.
    if (!text.empty() && (text[0] == '\x01' || text[0] == '\x04' || text[0] == '\x0B' || text[0] == '\x0C'))
        text.clear();
    return text;
}

bool editorKeyPressed(const QKeyEvent& event) {
    const std::string key = editorKeyText(event);
    bool used = false;
    // used stays false unless the handler's call sets it, so the caller then passes the key on.
    atBoundary([&] { used = ToolBarClass::Event_KeyDown(key, event.isAutoRepeat()); });
    return used;
}

}  // namespace vx
