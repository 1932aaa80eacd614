#pragma once
#include <QMainWindow>

namespace vx {

class MIDIIndicatorWidget;

// The main editor window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    void showStatus(const QString& text);

    // The toolbar's MIDI lamp strip.
    MIDIIndicatorWidget* M_INDI() const { return lamps_; }

private:
    MIDIIndicatorWidget* lamps_ = nullptr;
};

}  // namespace vx
