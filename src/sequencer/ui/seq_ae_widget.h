#pragma once
// The sequencer panel's container in the main editor window: hidden until the
// panel switch restores it. Its children are placed to the pixel and created
// in the panel's order, which is also their tab order; each carries its name
// as its object name (members of an array as "SeqC(2)"). No child is anchored,
// and neither the panel nor its buttons and grids take the keyboard focus.
// Below the children it paints its own surface and hands the mouse to the
// panel, which forwards it to the parameter controls painted there.
//
// The main window starts with the panel hidden, so its controls are built only
// when it is first shown or a control is first asked for; until then what the
// core sets on them (captions, visibility, menus, LEDs, template rows) is kept
// and laid on them at the build.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/panel_elements.h"
#include "sequencer/seq_ae_panel.h"

class QLabel;
class QToolButton;

namespace vx {

class ButtonClass;
class LedClass;
class ListBoxRows;
class List_BoxClass;
class SeqClass;
class VoicePanelWidget;

class SeqAEWidget : public QWidget, public SeqAE::Container {
    Q_OBJECT
public:
    explicit SeqAEWidget(QWidget* parent);
    ~SeqAEWidget() override;

    SeqAE::Panel& panel() { return *panel_; }
    const LabelClass_V& StatAE() const { return StatAE_; }

    // The controls by name; members of an array by index 0-3 (null outside).
    List_BoxClass* LBGrid() const { return built().LBGrid_; }
    ListBoxRows* LBGridRows() const { return built().LBGridRows_; }
    QLabel* LabPro() const { return built().LabPro_; }
    QToolButton* BevelB() const { return built().BevelB_; }
    QToolButton* BevelButton2() const { return built().BevelButton2_; }
    QToolButton* BevelButton3() const { return built().BevelButton3_; }
    SeqClass* SeqC(int index) const { return member(built().SeqC_, index); }
    ButtonClass* ButR(int index) const { return member(built().ButR_, index); }
    ButtonClass* ButF(int index) const { return member(built().ButF_, index); }
    ButtonClass* TBarS() const { return built().TBarS_; }
    VoicePanelWidget* EAsm() const { return EAsm_; }
    ButtonClass* TBarL(int index) const { return member(built().TBarL_, index); }
    QLabel* LayT() const { return built().LayT_; }
    LedClass* SLed(int index) const { return member(built().SLed_, index); }
    QLabel* SyncA() const { return built().SyncA_; }
    ButtonClass* ButG() const { return built().ButG_; }
    ButtonClass* ButE(int index) const { return member(built().ButE_, index); }
    // Whether the controls have been built yet.
    bool controlsBuilt() const { return controlsBuilt_; }
    // Any control by name and index (-1 for a single control); null if none.
    QWidget* control(const std::string& name, int index) const;

    // SeqAE::Container
    void place(int left, int top, int width, int height) override { setGeometry(left, top, width, height); }
    void setLeft(int left) override { move(left, y()); }
    // Builds the controls before the panel first shows.
    void setVisible(bool visible) override;
    // In the window, below the menu bar that Linux keeps inside it: the
    // window's place is that of its client area.
    int Left() const override { return mapTo(window(), QPoint(0, 0)).x(); }
    int Top() const override { return mapTo(window(), QPoint(0, 0)).y(); }
    int Width() const override { return width(); }
    int Height() const override { return height(); }
    void setCaption(const std::string& control, int index, const std::string& text) override;
    std::string caption(const std::string& control, int index) const override;
    seq_grid::Rect bounds(const std::string& control, int index) const override;
    void setPenCursor(bool pen) override;
    void showControl(const std::string& control, int index, bool visible) override;
    void enableControl(const std::string& control, int index, bool enabled) override;
    void setMenuItems(const std::string& control, const std::vector<std::string>& items) override;
    void repaintNow() override;
    void setLed(int index, bool on) override;
    void repaintRect(int left, int top, int width, int height) override { update(left, top, width, height); }
    seq_grid::SeqRow* SeqCRow(int track) override;
    seq_grid::SeqRow* builtSeqCRow(int track) override { return controlsBuilt_ ? SeqCRow(track) : nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    template <class W>
    static W* member(const std::array<W*, SeqAE::kMembers>& array, int index) {
        return index >= 0 && index < SeqAE::kMembers ? array[static_cast<std::size_t>(index)] : nullptr;
    }
    // Builds the controls at the first call and lays what was kept on them.
    const SeqAEWidget& built() const;
    void CreateControls();
    // Runs `set` on the built controls, or keeps it for the build under `key`
    // (a later setting of the same key replaces it).
    void whenBuilt(std::string key, std::function<void()> set);
    class PendingTemplateGrid;
    ButtonClass* makeButton(const char* name, int index, const QRect& place, const char* caption);
    QToolButton* makeBevel(const char* name, const QRect& place, const char* caption);
    // Runs a panel handler where Qt calls in.
    void handle(const std::function<void(SeqAE::Panel&)>& handler);

    List_BoxClass* LBGrid_ = nullptr;
    ListBoxRows* LBGridRows_ = nullptr;
    QLabel* LabPro_ = nullptr;
    QToolButton* BevelB_ = nullptr;
    QToolButton* BevelButton2_ = nullptr;
    QToolButton* BevelButton3_ = nullptr;
    std::array<SeqClass*, SeqAE::kMembers> SeqC_{};
    std::array<ButtonClass*, SeqAE::kMembers> ButR_{};
    std::array<ButtonClass*, SeqAE::kMembers> ButF_{};
    ButtonClass* TBarS_ = nullptr;
    VoicePanelWidget* EAsm_ = nullptr;
    std::array<ButtonClass*, SeqAE::kMembers> TBarL_{};
    QLabel* LayT_ = nullptr;
    std::array<LedClass*, SeqAE::kMembers> SLed_{};
    QLabel* SyncA_ = nullptr;
    ButtonClass* ButG_ = nullptr;
    std::array<ButtonClass*, SeqAE::kMembers> ButE_{};
    LabelClass_V StatAE_;
    std::unique_ptr<SeqAE::Panel> panel_;
    // The button of the press the panel took; drags follow only that press.
    Qt::MouseButton held_ = Qt::NoButton;
    bool controlsBuilt_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> pending_;
    // The template list as the core reaches it until the list is built.
    std::unique_ptr<PendingTemplateGrid> pendingGrid_;
};

}  // namespace vx
