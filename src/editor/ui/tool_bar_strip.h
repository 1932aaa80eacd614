#pragma once
// Until the toolbar exists: the strip along the top of the main editor window
// with its controls at their places, so that the toolbar completes it in
// place. The mode buttons, the arrow and the scroll bar follow and drive the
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
    MIDIIndicatorWidget* M_INDI() const { return lamps_; }
    OnLineClass* STAT_OnLine() const { return onLine_; }
    QScrollBar* SeeMore() const { return seeMore_; }
    // Windowless, painted by the strip.
    ButtonClass_V& TBarArr() { return arrow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on the arrow toggles the view.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Takes the mode buttons' values, the scroll bar's visibility and value and
    // the arrow's picture from the core.
    void follow();

    std::array<ButtonClass*, 3> modes_{};
    MIDIIndicatorWidget* lamps_ = nullptr;
    OnLineClass* onLine_ = nullptr;
    QScrollBar* seeMore_ = nullptr;
    ButtonClass_V arrow_;
    Skin arrowPicture_ = Skin::ButArrBlueDn;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx
