#pragma once
// Until the library drag list exists: the one live drag, as far as a drop
// needs it to tell the drag that filled a library's drag list from a stale or
// foreign one. A drag gets an id when it starts and loses it when it ends.
#include <string>

namespace vx {

// What a drop carries: the drag's tag text and the id of the drag it came from.
struct DragItem {
    std::string text;
    long long dragId = 0;
};

namespace DragRegistry {

inline long long liveId = 0;  // 0: no drag under way
inline long long lastId = 0;

inline long long begin() { return liveId = ++lastId; }
inline void end(long long id) {
    if (id == liveId) liveId = 0;
}
inline bool isLive(long long id) { return id != 0 && id == liveId; }
inline void reset() { liveId = lastId = 0; }

}  // namespace DragRegistry
}  // namespace vx
