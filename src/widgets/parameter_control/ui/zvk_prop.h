#pragma once
// "Control Property": a small window listing a parameter control's set-up,
// label and value, for looking at a control. One at a time; closing it
// destroys it.
#include <QWidget>

class QTableWidget;

namespace vx {

class ZvkCon;

class ZVKprop : public QWidget {
public:
    // The open window, made (and shown) when there is none.
    static ZVKprop& instance();
    // Null while no window is open.
    static ZVKprop* existing();

    QTableWidget* LB() const { return lb_; }

private:
    ZVKprop();
    QTableWidget* lb_;
};

// Lists the control's set-up in the window and brings it to the front.
void PROPERT(const ZvkCon& control);

}  // namespace vx
