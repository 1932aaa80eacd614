#pragma once
// The application's menu handlers: one per item name, each making its fixed
// call and answering its fixed result. They are registered once at start-up,
// before the open event, and reached through MenuHandlers::Dispatch.
#include <string>
#include <vector>

#include "base/menu_callees.h"

namespace vx::App {

// The core's routines and stand-ins for every callee; installLinks
// (app/links.h) sets menuCallees to them at start-up.
MenuCallees defaultMenuCallees();

// The item names of the handler table, in the table's order.
std::vector<std::string> menuHandlerNames();

// Registers every handler of the table with the application's registry.
void _ApplicationAddMenuHandlers();

inline void resetMenuCallees() { menuCallees = defaultMenuCallees(); }

}  // namespace vx::App
