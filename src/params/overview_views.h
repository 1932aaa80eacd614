#pragma once
// The bank overview window's two displays as the core reaches them: the
// program panel's and the combo panel's label, name and category lines. The
// window registers its panels as it builds them; tests use recording fakes.
// An empty entry is a panel that does not exist (yet): the core never creates one.
#include <string>

namespace vx {

// The overview's program panel (PRX).
class ProgramOverviewView {
public:
    virtual ~ProgramOverviewView() = default;
    // The three lines of its display; "*" leaves a line as it is.
    virtual void LCD_P_Set_Names(const std::string& label, const std::string& name, const std::string& category) = 0;
    // Only the name line.
    virtual void LCD_P_Set_Prg(const std::string& name) = 0;
    // Only the category line.
    virtual void LCD_P_Set_Cat(const std::string& category) = 0;
};

// The overview's combo panel (CRX).
class ComboOverviewView {
public:
    virtual ~ComboOverviewView() = default;
    virtual void LCD_C_Set_Names(const std::string& label, const std::string& name, const std::string& category) = 0;
    virtual void LCD_C_Set_Prg(const std::string& name) = 0;
    virtual void LCD_C_Set_Cat(const std::string& category) = 0;
};

// The window itself, as the mode switch sets it.
class OverviewWindowView {
public:
    virtual ~OverviewWindowView() = default;
    // The mode buttons' values, the menu bar and the panels of mode 48, 49
    // or 100.
    virtual void ShowMode(int mode) = 0;
};

namespace TMAIN {

struct Panels {
    ProgramOverviewView* PRX = nullptr;
    ComboOverviewView* CRX = nullptr;
    OverviewWindowView* window = nullptr;
};
inline Panels panels;

inline ProgramOverviewView* PRX() { return panels.PRX; }
inline ComboOverviewView* CRX() { return panels.CRX; }

inline void resetPanels() { panels = Panels{}; }

}  // namespace TMAIN
}  // namespace vx
