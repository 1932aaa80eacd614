#pragma once
// Windows open whole on a screen. A window taller than the available area of
// the screen it lands on is made shorter by the least that fits it, never
// below the height a user could give it (a window whose lists take its
// resizes shortens its lists). A window placed by its own coordinates (a
// design position, a point beside a control, the centre of a screen) is
// moved, when it must be, by the least amount that brings it, frame and all
// (a title bar still to come counted below its top), inside that area.
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vx {

// Where a frame's top-left goes so that the frame lies inside area, moved as
// little as possible on each axis; a frame larger than the area keeps its
// top-left corner in it (the title bar stays in reach).
QPoint fittedTopLeft(const QRect& frame, const QRect& area);

// A window manager frames a window after it is shown, so a window's frame is
// not known when it opens: a title bar this tall is counted above a window
// that has one until its frame reports a taller one.
inline constexpr int kTitleBarAllowance = 30;

// The height of a window's frame once framed: the frame the window system
// reports, its top at least kTitleBarAllowance for a window with a title bar.
int expectedFrameHeight(const QWidget* window);

// The height a window takes so that its frame, frame high, fits an area
// area high: shortened by what the frame exceeds the area, never below least,
// and never lengthened.
int fittedHeight(int height, int frame, int least, int area);

// Fits a shown or about-to-be-shown window to the available area of the
// screen under its centre, else of the primary screen, and moves it inside.
void keepOnScreen(QWidget* window);

// A window about to be shown while another window of the application stays
// on top (the X-Y pad, the keyboard) stays on top as well, or it would open
// under that window, out of sight; a modal one, which would hold the
// application, also while the status window is up. A window lifted so and
// shown again with none on top is an ordinary one again.
void keepAboveWindowsOnTop(QWidget* window);

// Applies keepAboveWindowsOnTop to every window of the application as it is shown,
// keepOnScreen too, and that once more after the window's own show code has
// run (which may still size or place it). Installed on the application while
// it lives.
class OnScreenWatch : public QObject {
public:
    OnScreenWatch();
    ~OnScreenWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vx
