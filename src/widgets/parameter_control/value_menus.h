#pragma once
// The pop-up menus of the value fields, built fresh for each press: which
// form a caption code gets, and the three forms as plain trees.
#include <cstdint>

#include "base/dialog_service.h"

namespace vx::ValueMenus {

enum class Form { List, Destination, Assign, None };

// 40, 77-80 the destinations, 105 the assignable parameters, 111 none (the
// note is picked on a keyboard), any other code a list of its captions.
Form formOf(std::int64_t code);

// Every value 0-50 that has a caption under the code, as "v  caption".
MenuItem listMenu(std::int64_t code);
// The 48 modulation destinations, partly in sections; codes 78 and 80 end
// with their slew destination 48.
MenuItem destinationMenu(std::int64_t code);
// The assignable parameters 0-110 and 120-200 of a layer, in sections.
MenuItem assignMenu();

}  // namespace vx::ValueMenus
