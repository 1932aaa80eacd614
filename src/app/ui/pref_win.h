#pragma once
// The preferences window "Preferences": how parameter controls follow the
// mouse wheel and knob drags, and the sequencer control. One instance at a
// time, modeless; a choice is stored at once and closing writes the file.
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vx {

class PrefWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 492;
    static constexpr int kHeight = 311;

    // Shows the one window, made when none exists, and brings it to the front.
    static PrefWin* ShowMe();
    // The window, or null when none is open.
    static PrefWin* current();

    QComboBox* ECcom(int i) const { return boxes_.at(static_cast<std::size_t>(i)); }
    QPushButton* PushButton1() const { return ok_; }

    // Every box shows the table's value.
    void Event_Activate();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    PrefWin();

    QTabWidget* tabs_ = nullptr;
    std::array<QComboBox*, 3> boxes_{};
    QPushButton* ok_ = nullptr;
};

}  // namespace vx
