#pragma once
// Whether the system shows its dark appearance. Qt has no query for it here,
// so it is judged from the lightness of the palette's window colour; tests
// set the answer instead.
#include <optional>

namespace vx::Appearance {

bool isDark();
// Fixes the answer (a test's light or dark appearance); nullopt asks the palette again.
void setDarkForTest(std::optional<bool> dark);

}  // namespace vx::Appearance
