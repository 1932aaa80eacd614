#pragma once
// The bank overview window "Vexaloom", one instance for the run. So far an
// empty window of its size; the splash's hand-over shows it.
#include <QMainWindow>

namespace vx {

class BankOverviewWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 1119;
    static constexpr int kHeight = 502;

    // The one window, created hidden on first use.
    static BankOverviewWindow* TMAIN();
    // The window, or null when none was created (or it was destroyed).
    static BankOverviewWindow* current();
    static void destroy();
    ~BankOverviewWindow() override;

    // Shows the window with full screen switched off.
    void ShowMe();

private:
    BankOverviewWindow();
};

}  // namespace vx
