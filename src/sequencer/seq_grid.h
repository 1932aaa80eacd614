#pragma once
// One row of the step grid: a track of 16 steps, each a value box with a reset
// button above it and a caption below it. The row shows the values of the
// shared step table and never changes one itself: mouse input becomes
// ValueChanged requests, and the routing's call-back (SetSlider) repaints the
// step. The window that paints the row lives in ui/.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vx::seq_grid {

inline constexpr int kSteps = 16;
inline constexpr int kResetTop = 0, kResetHeight = 13;
inline constexpr int kValueTop = 14, kValueHeight = 125;
inline constexpr int kCaptionTop = 140, kCaptionHeight = 15;
inline constexpr int kBoxInset = 5;  // a step's cells start this far right of its column
inline constexpr int kResetBaseline = kResetTop + 10;
inline constexpr int kCaptionBaseline = kCaptionTop + 8;
inline constexpr int kTextPixels = 10;

inline constexpr int kReset = 126;  // the step restarts the track
inline constexpr int kRest = 127;   // the step is silent
inline constexpr int kLargestDrawn = 125;

inline constexpr std::uint32_t kBackground = 0x221E20;
inline constexpr std::uint32_t kResetMarkDim = 0x009F9F;
inline constexpr std::uint32_t kResetMarkLit = 0x00FFFF;
inline constexpr std::uint32_t kBar = 0x0080C0, kBarMarked = 0x8080FF;
inline constexpr std::uint32_t kCaption = 0xFFFFFF, kCaptionMarked = 0x00FFFF, kRestMarked = 0xFF0000;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// What the last press hit.
enum class Hit { Nothing = 0, Reset = 10, Caption = 11, ValueBox = 12 };

// How one step paints: the background of its value box, the reset picture's
// corner, the mark on the reset button, the bar and the caption. Texts are
// centred on the column by centredX with the width of the font in use.
struct StepLook {
    int left = 0, width = 0;  // the value box's column
    Rect box;
    std::string resetText;  // empty: none
    std::uint32_t resetColour = 0;
    bool bar = false;
    Rect barRect;
    std::uint32_t barColour = 0;
    std::string caption;  // empty: none
    std::uint32_t captionColour = 0;
};

// Left end of a text of textWidth centred on a column: truncated toward
// zero, so a text wider than the column starts left of it.
int centredX(int left, int width, double textWidth);

class SeqRow {
public:
    // Raised to the host.
    std::function<void(int index, int value)> ValueChanged;   // index 0-63
    std::function<void(int step, int x, int y)> Label_Click;  // corner in the parent's coordinates
    std::function<void()> Hide_Combo;                         // at every press
    std::function<void(const Rect& area)> reDrawRect;         // repaint that area, no erase

    // Set by the host's layout.
    long long SeqIndex = 0;  // track 0-3
    long long Assoc = 0;     // 1: the values are pitches, captioned as note names
    // The row's size and its place in the parent, kept by the window.
    int Width = 0, Height = 0, Left = 0, Top = 0;

    // Remembered value of each step: the last 0-125 it was shown with.
    std::array<long long, kSteps> mValue{};
    long long Cur_Slid = 0;
    Hit CurCnt = Hit::Nothing;
    bool Drag_ON = false;
    bool Initialized = false;
    long long StepWidth = 0;

    // Builds the cells for the current size; clears the selection.
    void Initialize();

    // Column, or -1, for a press on a value box (y 15-147), a caption (y
    // 141-154) or a reset button (y 1-12); FindIndex ignores y.
    int FindSlider(int x, int y);
    int FindLabel(int x, int y);
    int FindReset(int x, int y);
    int FindIndex(int x) const;

    // True claims the press: the row then gets its drags and its release.
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);

    // The value step s shows from the shared table; -1 for a row outside the table.
    int valueOf(int step) const;
    bool selected(int step) const { return inRange(step) && marks_[static_cast<std::size_t>(step)]; }

    // Refreshes one step (remembers its value, repaints its column); steps
    // outside 0-15 are ignored.
    void SetSlider(long long step);
    void SetAllSliders();
    // Marks from..to (from > to marks none) after clearing every mark.
    void SelectSliders(long long from, long long to, bool on);
    // The column of step s, as high as the row.
    Rect columnOf(int step) const;

    // How step s paints now; remembers a drawn value as painting it does.
    StepLook drawSliderCap(int step);

private:
    static bool inRange(long long step) { return step >= 0 && step < kSteps; }
    int stepIndex(long long step) const;
    int find(int x, int y, int top, int height, Hit hit);
    void request(int step, int value);

    std::array<bool, kSteps> marks_{};
};

}  // namespace vx::seq_grid
