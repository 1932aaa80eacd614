#pragma once
// The phantom bank window's sizes and its panel's layout: the bank lists four
// rows high under "Banks:", the entry list under "Programs:" as many whole
// rows as fit, 6 pixels clear of the bottom.
namespace vx::PhantomLayout {

inline constexpr int kWidth = 465;        // the window's content width
inline constexpr int kHeight = 558;       // the window's content height when made
inline constexpr int kMinHeight = 64;     // the window's smallest content height
inline constexpr int kPanelHeight = 476;  // the panel until the window sizes it
inline constexpr int kSizeDelayMs = 50;   // the window sizes the panel this long after making it
inline constexpr int kStatusMs = 1000;    // a status message shows this long
inline constexpr int kLeft = 10;
inline constexpr int kHiddenLeft = -2000;  // where the bank list out of view waits
inline constexpr int kRowHeight = 22;
inline constexpr int kBanksLabelTop = 50;
inline constexpr int kBankHeight = 4 * kRowHeight + 2;
inline constexpr int kBottomMargin = 6;

}  // namespace vx::PhantomLayout
