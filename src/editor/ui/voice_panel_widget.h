#pragma once
// The layer panel's widget: a plain child of its window's content, placed by
// hand (no layout), never taking the keyboard focus. The core panel reaches it
// only as its canvas; the widget hands it the mouse in whole canvas pixels
// and its paint events.
#include <QPointer>
#include <QWidget>

#include "editor/voice_panel.h"

class QKeyEvent;

namespace vx {

class VoicePanelWidget : public QWidget, public PanelCanvas {
public:
    explicit VoicePanelWidget(QWidget* parent);

    Voice_Class& panel() { return panel_; }

    int left() const override { return x(); }
    int top() const override { return y(); }
    void place(int left, int top, int width, int height) override { setGeometry(left, top, width, height); }
    void setLeft(int left) override { move(left, y()); }
    // Both QWidget's and the canvas's: the panel's own shown state, which a
    // window never shown still has.
    void setVisible(bool visible) override {
        shown_ = visible;
        QWidget::setVisible(visible);
    }
    void invalidate(bool) override { update(); }
    void invalidateRect(int left, int top, int width, int height, bool) override { update(left, top, width, height); }
    bool isShown() const override { return shown_; }
    std::shared_ptr<const PanelPicture> picture(const std::string& file) override;

    // The window's arrow keys: the control pressed last, on a panel still
    // shown, has the keyboard focus and takes them. True when it did.
    static bool arrowToPressedControl(const QKeyEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Every press is accepted, so none reaches the parent; the drags and the
    // release of a refused press are dropped, and a second button during a
    // gesture is ignored.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Accepted only when a control used the turn.
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool shown_ = true;
    Qt::MouseButton held_ = Qt::NoButton;  // the button of the gesture under way
    bool taken_ = false;                   // whether its press was taken
    Voice_Class panel_{*this};
    static inline QPointer<VoicePanelWidget> lastPressed_;
};

}  // namespace vx
