#pragma once
// The editor's own question box: the question above three buttons, from left
// to right "&Cancel" (answer 0), "&NO" (2) and "&OK" (1). It can only be left
// by a button: Escape and the window manager's close do nothing, Return
// answers OK. A box closes and is destroyed after its answer, so every
// question gets a fresh one.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace vx {

class MesQ : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 327;
    static constexpr int kHeight = 88;
    static constexpr const char* kTitle = "Vexaloom";

    // A box as designed, text "-", not shown.
    explicit MesQ(QWidget* parent = nullptr);

    // The box being answered now, or null.
    static MesQ* current();

    // Asks the question, shown as plain text, in a fresh box and waits, while
    // the event loop runs on, for a button. Returns the pressed button's
    // answer, or -1 when the box went without one (destroyed while open, as
    // when the application quits).
    static int ask(const QString& question);

    // The button that answers `answer` (0, 1 or 2); null for any other.
    QPushButton* cmdOK(int answer) const;
    QLabel* Label() const { return Label_; }

    // Escape and the window manager's close come here: the box stays.
    void reject() override {}

signals:
    void answered(int answer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Action(int answer);

    std::array<QPushButton*, 3> cmdOK_{};  // by answer
    QLabel* Label_ = nullptr;
};

}  // namespace vx
