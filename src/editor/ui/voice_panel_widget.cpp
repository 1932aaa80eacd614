/*
 * Turns Qt events on the layer panel's widget into calls on its Voice_Class, with positions
 * floored to whole pixels. A press starts a gesture that only its own button can end;
 * E_MouseDown's answer decides whether drags and the release reach the panel. Every move stores
 * the position in the panel first, because the wheel is routed by that stored position. The static
 * lastPressed_ is shared by all panel widgets and picks which panel gets the window's arrow keys.
 * The core calls for painting, pressing, dragging, releasing, the wheel, the arrow keys and
 * entering run inside atBoundary.
 */
#include "editor/ui/voice_panel_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/ui/failure_boundary.h"
#include "app/ui/skin_pictures.h"
#include "editor/ui/panel_painter.h"
#include "widgets/parameter_control/ui/parameter_host.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/ui/wheel_sign.h"

namespace vx {
namespace {

// The event's whole pixel, the way the core counts canvas points.
std::int64_t pixel(double v) {
    // Clamping before floor keeps the cast in range, and NaN or an infinity gives 0; floor, not
    // truncation, so -0.5 becomes -1, not 0.
    constexpr double kFar = 1e12;
    return std::isfinite(v) ? static_cast<std::int64_t>(std::floor(std::clamp(v, -kFar, kFar))) : 0;
}

}  // namespace

VoicePanelWidget::VoicePanelWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    // Without it no move arrives between presses, and the wheel would turn by a stale position.
    setMouseTracking(true);
}

void VoicePanelWidget::paintEvent(QPaintEvent*) {
    // Set while an arrangement or view switch is moving things, or after the canvas was hidden
    // through setVisible(false).
    if (panel_.BlockMe || panel_.Block_Me || !shown_) return;
    QPainter g(this);
    PanelPainter painter(g);
    atBoundary([&] { panel_.draw_Voice(&painter); });
}

void VoicePanelWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // The gesture's button is still down: the extra press is swallowed without reaching the core.
    if (held_ != Qt::NoButton) return;
    held_ = event->button();
    taken_ = false;
    // A QPointer, so it reads as null once this widget is destroyed and arrowToPressedControl then
    // does nothing.
    lastPressed_ = this;
    const auto x = pixel(event->position().x()), y = pixel(event->position().y());
    const bool contextual = ParameterHost::isContextual(*event);
    atBoundary([&] { taken_ = panel_.E_MouseDown(x, y, contextual); });
}

void VoicePanelWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const auto x = pixel(event->position().x()), y = pixel(event->position().y());
    panel_.E_MouseMove(x, y);
    // Drags go only to a taken press, and only while its button is still in the held mask.
    if (held_ != Qt::NoButton && taken_ && (event->buttons() & held_)) atBoundary([&] { panel_.E_MouseDrag(x, y); });
}

void VoicePanelWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // held_ is cleared before the taken_ test, so a refused gesture ends here too and the next
    // press is accepted.
    if (event->button() != held_) return;
    held_ = Qt::NoButton;
    if (!taken_) return;
    taken_ = false;
    const auto x = pixel(event->position().x()), y = pixel(event->position().y());
    atBoundary([&] { panel_.E_MouseUp(x, y); });
}

void VoicePanelWidget::wheelEvent(QWheelEvent* event) {
    bool used = false;
    // The horizontal turn's sign is flipped here; the vertical one comes from wheelDy.
    const std::int64_t dx = -static_cast<std::int64_t>(event->angleDelta().x());
    const std::int64_t dy = wheelDy(*event);
    atBoundary([&] { used = panel_.E_MouseWheel(panel_.msX, panel_.msY, dx, dy); });
    event->setAccepted(used);
}

bool VoicePanelWidget::arrowToPressedControl(const QKeyEvent& event) {
    char code = 0;
    switch (event.key()) {
        case Qt::Key_Left:
            code = ZvkCon::kKeyLeft;
            break;
        case Qt::Key_Right:
            code = ZvkCon::kKeyRight;
            break;
        case Qt::Key_Up:
            code = ZvkCon::kKeyUp;
            break;
        case Qt::Key_Down:
            code = ZvkCon::kKeyDown;
            break;
        default:
            return false;
    }
    VoicePanelWidget* pressed = lastPressed_;
    if (!pressed || !pressed->isVisible()) return false;
    bool used = false;
    // Each arrow key reaches the core as a one-character string holding its ZvkCon code.
    atBoundary([&] { used = pressed->panel_.E_KeyDown(std::string(1, code)); });
    return used;
}

void VoicePanelWidget::enterEvent(QEnterEvent*) {
    atBoundary([&] { panel_.E_MouseEnter(); });
}

// The skin table's index is cast to Skin, so its order must match the enum; a missing file or a
// null image both give null.
std::shared_ptr<const PanelPicture> VoicePanelWidget::picture(const std::string& file) {
    for (std::size_t i = 0; i < kSkinPictures.size(); ++i) {
        if (file != kSkinPictures[i].file) continue;
        const QImage& image = SkinPictures::get(static_cast<Skin>(i));
        return image.isNull() ? nullptr : panelPicture(image);
    }
    return nullptr;
}

}  // namespace vx
