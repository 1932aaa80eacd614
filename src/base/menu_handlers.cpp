/*
 * Keeps menu handlers in two function-local static maps, one keyed by item name for the
 * application and one keyed by window pointer and name for windows. Plain window handlers are
 * wrapped as family handlers that ignore the index, so Dispatch looks up only one kind per window.
 * Dispatch tries the front window's entry first and falls through to the application's only when
 * that entry is absent, empty or answers false.
 */
#include "base/menu_handlers.h"

#include <map>
#include <utility>

namespace vx::MenuHandlers {
namespace {

std::map<std::string, Handler>& application() {
    static std::map<std::string, Handler> handlers;
    return handlers;
}

std::map<std::pair<const void*, std::string>, FamilyHandler>& windows() {
    static std::map<std::pair<const void*, std::string>, FamilyHandler> handlers;
    return handlers;
}

}  // namespace

void AddApplicationHandler(const std::string& name, Handler handler) { application()[name] = std::move(handler); }

bool HasApplicationHandler(const std::string& name) { return application().count(name) > 0; }

void AddWindowHandler(const void* window, const std::string& name, Handler handler) {
    FamilyHandler h;
    // An empty handler stays empty, so the entry exists and HasWindowHandler answers true, but
    // Dispatch skips it and goes on to the application's.
    if (handler) h = [handler = std::move(handler)](long long) { return handler(); };
    windows()[{window, name}] = std::move(h);
}

void AddWindowFamilyHandler(const void* window, const std::string& name, FamilyHandler handler) {
    windows()[{window, name}] = std::move(handler);
}

bool HasWindowHandler(const void* window, const std::string& name) { return windows().count({window, name}) > 0; }

void RemoveWindowHandlers(const void* window) {
    auto& all = windows();
    // Erase returns the next iterator, so the loop advances by itself only when it keeps an entry.
    for (auto it = all.begin(); it != all.end();) it = it->first.first == window ? all.erase(it) : std::next(it);
}

bool Dispatch(const std::string& name, const void* front, long long index) {
    if (front) {
        // A copy: the handler may close its window and so remove itself.
        if (auto it = windows().find({front, name}); it != windows().end() && it->second) {
            FamilyHandler own = it->second;
            if (own(index)) return true;
        }
    }
    auto it = application().find(name);
    if (it == application().end() || !it->second) return false;
    // A copy, so a handler that replaces or removes its own entry while it runs still runs to the
    // end.
    Handler app = it->second;
    return app();
}

// Clears both maps.
void reset() {
    application().clear();
    windows().clear();
}

}  // namespace vx::MenuHandlers
