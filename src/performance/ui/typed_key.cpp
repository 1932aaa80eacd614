/*
 * Turns a key event's text into Latin-1 bytes and offers them to the note player.
 */
#include "performance/ui/typed_key.h"

#include <QKeyEvent>

#include "app/ui/failure_boundary.h"
#include "performance/key_play_module.h"

namespace vx {

std::string typedKey(const QKeyEvent& event) { return event.text().toLatin1().toStdString(); }

bool playTypedKey(const QKeyEvent& event) {
    const std::string key = typedKey(event);
    // Stays false when the boundary stops the call.
    bool used = false;
    atBoundary([&] { used = Key_Play_Module::PlayNoteON(key); });
    return used;
}

}  // namespace vx
