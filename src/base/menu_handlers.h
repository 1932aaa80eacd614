#pragma once
// Menu items reach their handlers by the item's name: the front window's
// handler first, the application's after it. A handler answers true when it
// has handled the item; the application's answer ends the search either way.
#include <functional>
#include <string>

namespace vx::MenuHandlers {

using Handler = std::function<bool()>;
// A family's handler: its items share one name and it receives the chosen
// member's index.
using FamilyHandler = std::function<bool(long long index)>;

// The application's handler for an item name (a later one replaces it).
void AddApplicationHandler(const std::string& name, Handler handler);
bool HasApplicationHandler(const std::string& name);

// A window's own handler for an item name; the window is only a key.
void AddWindowHandler(const void* window, const std::string& name, Handler handler);
void AddWindowFamilyHandler(const void* window, const std::string& name, FamilyHandler handler);
bool HasWindowHandler(const void* window, const std::string& name);
// Forgets every handler of a window (it is going away).
void RemoveWindowHandlers(const void* window);

// Offers the item to the front window's handler (none when front is null),
// then to the application's. Answers the result of the handler that ended the
// search; false when no handler has the name, and then nothing happens. A
// family member passes its index to the window's handler.
bool Dispatch(const std::string& name, const void* front, long long index = 0);

void reset();

}  // namespace vx::MenuHandlers
