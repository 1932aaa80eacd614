#pragma once
// The bank overview window "Vexaloom", one instance for the run: the program
// banks panel or the combo bank panel, whichever the mode shows, under the
// mode, LIBRARIAN and PHANTOM buttons. A close hides it; only the quit closes it.
#include <QList>
#include <QMainWindow>
#include <array>

#include "params/overview_views.h"

class QMenu;

namespace vx {

class ButtonClass;
class CRXCon;
class LabelClass;
class PRXCon;

class BankOverviewWindow : public QMainWindow, public OverviewWindowView {
    Q_OBJECT
public:
    static constexpr int kWidth = 1119;
    static constexpr int kHeight = 502;
    static constexpr QRgb kBackground = 0xFF2F3335;

    // The one window, created hidden on first use.
    static BankOverviewWindow* TMAIN();
    // The window, or null when none was created (or it was destroyed).
    static BankOverviewWindow* current();
    static void destroy();
    ~BankOverviewWindow() override;

    // Shows the window with full screen switched off, in front.
    void ShowMe();

    PRXCon* PRX() const { return PRX_; }
    CRXCon* CRX() const { return CRX_; }
    LabelClass* StatP() const { return StatP_; }
    LabelClass* StatR() const { return StatR_; }
    QWidget* Canvas1() const { return Canvas1_; }
    QWidget* Canvas2() const { return Canvas2_; }
    ButtonClass* ButtM(int i) const { return ButtM_[static_cast<std::size_t>(i)]; }
    ButtonClass* ButtLIB() const { return ButtLIB_; }
    ButtonClass* ButtPH() const { return ButtPH_; }

    // Fits both panels to the content area and lays their grids out again.
    void ReSizeMe();
    // The window's own menu items: File > Close and the three View items.
    void AddMenuHandlers();
    // Asks the window to close (so it hides unless quitting). Answers true.
    bool _FileClose_Action();
    // The list view mode of the visible panel. Answer true.
    bool _ViewExpanded_Action();
    bool _ViewNameOnly_Action();
    bool _ViewNamesandCategories_Action();

    void ShowMode(int mode) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BankOverviewWindow();
    // Puts the bar "MenuProg" or "MenuCombo" on the window.
    void installBar(const char* name);
    bool viewChange(long long mode);

    PRXCon* PRX_ = nullptr;
    CRXCon* CRX_ = nullptr;
    LabelClass* StatP_ = nullptr;
    LabelClass* StatR_ = nullptr;
    QWidget* Canvas1_ = nullptr;
    QWidget* Canvas2_ = nullptr;
    std::array<ButtonClass*, 3> ButtM_{};
    ButtonClass* ButtLIB_ = nullptr;
    ButtonClass* ButtPH_ = nullptr;
    QList<QMenu*> progMenus_;
    QList<QMenu*> comboMenus_;
};

}  // namespace vx
