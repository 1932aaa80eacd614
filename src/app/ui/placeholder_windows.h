#pragma once
// Until their windows exist: one titled, empty window per id of
// app/windows.h, made on its first show notice and kept until quit. The
// virtual keyboard, the X-Y pad and the two sound-generator windows set their
// first-opening flag as they first open, as the real ones will.
#include <QWidget>
#include <memory>

#include "base/windows.h"

namespace vx {

class NoticeSubscription;

namespace PlaceholderWindows {

// Listens for the window notices while the subscription lives.
std::unique_ptr<NoticeSubscription> listenForShow();
// The placeholder of the id, or null while none was made.
QWidget* existing(Windows::Id id);
// Deletes every placeholder (the application quits).
void destroyAll();

}  // namespace PlaceholderWindows
}  // namespace vx
