#pragma once
// The toolbar: the strip along the top of the main editor window. Its
// buttons hand their clicks to the toolbar's core (editor/tool_bar.h). The quick
// and menu buttons lie above the strip, out of reach, with their handlers.
// The mode buttons, the arrow and the scroll bar follow and drive the
// toolbar's state.
#include <QWidget>
#include <array>
#include <memory>

#include "app/ui/notice_subscription.h"
#include "app/ui/skin_pictures.h"
#include "editor/panel_elements.h"

class QScrollBar;

namespace vx {

class ButtonClass;
class MIDIIndicatorWidget;
class OnLineClass;

class ToolBarStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1148, kHeight = 23;
    static constexpr int kArrowCode = 150;

    explicit ToolBarStrip(QWidget* parent);

    ButtonClass* ButtM(int index) const;  // 0-2; null outside
    // The quick buttons 0, 1, 3, 4, 7 and 8 and the menu buttons 0-6, above
    // the strip; null for any other index.
    ButtonClass* TBar(int index) const;
    ButtonClass* MBar(int index) const;
    ButtonClass* MBarB() const { return banks_; }
    MIDIIndicatorWidget* M_INDI() const { return lamps_; }
    OnLineClass* STAT_OnLine() const { return onLine_; }
    QScrollBar* SeeMore() const { return seeMore_; }
    // Windowless, painted by the strip.
    ButtonClass_V& TBarArr() { return arrow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Takes the mode buttons' values, the scroll bar's visibility and value and
    // the arrow's picture from the core.
    void follow();

    std::array<ButtonClass*, 3> modes_{};
    std::array<ButtonClass*, 9> quick_{};
    std::array<ButtonClass*, 7> menus_{};
    ButtonClass* banks_ = nullptr;
    MIDIIndicatorWidget* lamps_ = nullptr;
    OnLineClass* onLine_ = nullptr;
    QScrollBar* seeMore_ = nullptr;
    ButtonClass_V arrow_;
    Skin arrowPicture_ = Skin::ButArrBlueDn;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx
