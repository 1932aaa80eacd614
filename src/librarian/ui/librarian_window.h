#pragma once
// The librarian windows: the bank pane on the left, the 24 category tiles in
// the middle, the library pane on the right. One window class for both
// kinds; a layout table per kind places the controls, created in the
// table's order (also their stacking and tab order). The window only
// forwards its controls' events to the shared logic.
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRect>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "librarian/librarian_window.h"
#include "librarian/ui/bank_grid_view.h"
#include "librarian/ui/cat_box_class.h"
#include "librarian/ui/category_tiles_panel.h"
#include "librarian/ui/library_grid_view.h"
#include "widgets/ui/arrow_button.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {

class NoticeSubscription;

// One control of a librarian window as created.
struct LibrarianControl {
    enum Type { Label, LibraryGrid, BankGrid, BankButton, Button, Switch, Arrow, Tile, TextField, PushButton };
    Type type;
    const char* name;
    int index;  // a bank button's or tile's number; an arrow's Facing
    QRect place;
    const char* caption = "";  // shown once open
    const char* toolTip = "";
};

struct LibrarianLayout {
    int width;
    int height;
    std::vector<LibrarianControl> controls;  // in creation order
};

template <class Kind>
class LibrarianWindow : public QMainWindow, private LibrarianView {
public:
    using Logic = LibrarianWindowLogic<Kind>;
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 200;
    static constexpr int kMaxSize = 32000;
    static constexpr QRgb kBackground = 0x0F0F0F;
    static constexpr const char* kCreatedCaption = "BANKS";

    static const LibrarianLayout& layout();

    LibrarianWindow();
    ~LibrarianWindow() override;

    Logic& logic() { return *logic_; }
    QWidget* content() const { return centralWidget(); }
    BankGridView<typename Kind::BankKind>* PrgGrid() const { return prgGrid_; }
    LibraryGridView<typename Kind::LibraryKind>* LibGrid() const { return libGrid_; }
    // The bank button of that index; null where the window has none.
    ZvkBut* ButB(int index) const {
        auto it = bankButtons_.find(index);
        return it == bankButtons_.end() ? nullptr : it->second;
    }
    CatBox_Class* CatBox(int index) const { return tiles_.at(static_cast<std::size_t>(index)); }
    // Any control by its name; a bank button or tile by its array's name and index.
    QWidget* control(const std::string& name, int index = 0) const;
    QLineEdit* CatText() const { return catText_; }
    QLabel* label(const std::string& name) const;
    ZvkBut* button(const std::string& name) const;
    LedCheckClassLb* ledSwitch(const std::string& name) const;
    ArrowButton* arrow(const std::string& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The pointer entering either grid ends a rename.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void create(const LibrarianControl& c, QWidget*& made);

    // LibrarianView
    void setMenuCaption(const std::string& item, const std::string& text) override;
    void setToolTip(const std::string& control, const std::string& text) override;
    CategoryTilesView& tilesView() override { return *panel_; }
    bool useLoadedData() const override;
    bool autoAudition() const override;
    long long windowLeft() const override;
    long long windowTop() const override;
    long long contentHeight() const override;
    void repaintLibraryGrid() override;
    void hideWindow() override { hide(); }
    Box place(const std::string& control, int index) const override;
    void moveControl(const std::string& control, int index, int left, int top) override;
    void setBackground(unsigned rgb) override;
    void focusWindow() override;
    void paintLegend(QPainter& g);

    BankGridView<typename Kind::BankKind>* prgGrid_ = nullptr;
    LibraryGridView<typename Kind::LibraryKind>* libGrid_ = nullptr;
    std::map<int, ZvkBut*> bankButtons_;
    std::vector<CatBox_Class*> tiles_;
    QLineEdit* catText_ = nullptr;
    std::map<std::string, QWidget*> named_;
    std::unique_ptr<CategoryTilesPanel<typename Kind::LibraryKind>> panel_;
    std::unique_ptr<Logic> logic_;
    bool opened_ = false;
};

using ProgramLibrarianWindow = LibrarianWindow<ProgramLibrarian>;
using ComboLibrarianWindow = LibrarianWindow<ComboLibrarian>;

template <>
const LibrarianLayout& LibrarianWindow<ProgramLibrarian>::layout();
template <>
const LibrarianLayout& LibrarianWindow<ComboLibrarian>::layout();
extern template class LibrarianWindow<ProgramLibrarian>;
extern template class LibrarianWindow<ComboLibrarian>;

namespace P_BANK {
// The window, made and shown on the first call; later calls bring it to the
// front. A failure while making it reaches the caller, and nothing is kept.
ProgramLibrarianWindow* window();
// The window if it has been made, else null; never makes one.
ProgramLibrarianWindow* existing();
}  // namespace P_BANK

namespace C_BANK {
ComboLibrarianWindow* window();
ComboLibrarianWindow* existing();
}  // namespace C_BANK

namespace LibrarianWindows {
// Window notices for the two librarian windows: "show" (the editor's and the
// overview's librarian commands) makes the window once and brings it to the
// front; "hide" (the mode switch) and "close" hide it, and a window never
// made stays unmade.
std::unique_ptr<NoticeSubscription> listenForShow();
}  // namespace LibrarianWindows

}  // namespace vx
