#pragma once
// Until their windows exist: one titled, empty window per id of
// base/windows.h, made on its first show notice and kept until quit.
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
