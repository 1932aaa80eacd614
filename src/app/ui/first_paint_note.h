#pragma once
// Says once on standard error, for start-up timings, when a window has been
// painted whole for the first time.
#include <QObject>
#include <string>

class QWidget;

namespace vx {

// Watches the whole application for the window's first paint and says `line`
// once the paint pass it belongs to is over: a pass paints every control of the
// window before the event loop turns again.
class FirstPaintNote : public QObject {
public:
    FirstPaintNote(QWidget* window, std::string line);
    ~FirstPaintNote() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::string line_;
    bool noted_ = false;
};

}  // namespace vx
