#pragma once
// The bank overview's program panel (banks A-D side by side) and combo
// panel (the combo bank): a heading, the current-sound field, the LCD of the
// current record and the grids, on a transparent panel the overview window
// embeds and sizes. Each registers itself as the overview's panel of its
// kind while it exists; the logic is the shared BankPanel.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <vector>

#include "librarian/bank_panel.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "params/overview_views.h"
#include "widgets/ui/lcd_class.h"

namespace vx {

template <class Kind>
class BankPanelWidget : public QWidget {
public:
    static constexpr int kLcdLeft = 290;
    static constexpr int kLcdTop = 4;
    // The current-sound field lies above the panel's top edge: never seen,
    // though it still takes a click sent to it.
    static constexpr int kCurSndLeft = 575;
    static constexpr int kCurSndTop = -65;

    BankPanelWidget(const QString& heading, int headingPixels, QSize size, QWidget* parent);
    ~BankPanelWidget() override;

    QLabel* Prglab() const { return Prglab_; }
    QLineEdit* CurSndTc() const { return CurSndTc_; }
    LCD_Class* LCD() const { return LCD_; }
    // The line that shows a drop's progress while it writes slots.
    QLabel* DropProgress() const { return progress_; }
    OwnerDrawnListView* grid(int i) const { return grids_[static_cast<std::size_t>(i)]; }
    BankPanel<Kind>& core() { return *core_; }

    // Places the grids for the panel's height: top 52, left and width by kind.
    void PositionAllGrids();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* Prglab_;
    QLineEdit* CurSndTc_;
    LCD_Class* LCD_;
    QLabel* progress_;
    std::vector<OwnerDrawnListView*> grids_;
    std::unique_ptr<BankPanel<Kind>> core_;
};

// The program banks panel, TMAIN::panels.PRX while it exists.
class PRXCon : public BankPanelWidget<ProgramPanelKind>, public ProgramOverviewView {
public:
    explicit PRXCon(QWidget* parent = nullptr);
    ~PRXCon() override;
    LCD_Class* LCD_P() const { return LCD(); }
    OwnerDrawnListView* PgGrid(int bank) const { return grid(bank); }

    void LCD_P_Set_Names(const std::string& label, const std::string& name, const std::string& category) override;
    void LCD_P_Set_Prg(const std::string& name) override;
    void LCD_P_Set_Cat(const std::string& category) override;
};

// The combo bank panel, created hidden; TMAIN::panels.CRX while it exists.
class CRXCon : public BankPanelWidget<ComboPanelKind>, public ComboOverviewView {
public:
    explicit CRXCon(QWidget* parent = nullptr);
    ~CRXCon() override;
    LCD_Class* LCD_C() const { return LCD(); }
    OwnerDrawnListView* CmbGrid() const { return grid(0); }

    void LCD_C_Set_Names(const std::string& label, const std::string& name, const std::string& category) override;
    void LCD_C_Set_Prg(const std::string& name) override;
    void LCD_C_Set_Cat(const std::string& category) override;
};

}  // namespace vx
