#pragma once
// The application's version data, as the platform and the splash show it.

namespace vx::App {

inline constexpr int kMajorVersion = 5;
inline constexpr int kMinorVersion = 0;
inline constexpr int kBugVersion = 0;
inline constexpr const char* kShortVersion = "5.0.0";
inline constexpr const char* kLongVersion = "Quennadrol Inc.";

// The project's support page, opened by the Help items.
inline constexpr const char* kSupportPage = "https://vexaloom.org/support";
// The host of the project's own web pages.
inline constexpr const char* kProjectHost = "vexaloom.org";

}  // namespace vx::App
