#pragma once
// The looks of the panel's windowless elements, drawn into the host's
// QPainter at the host's scale: every panel position and size times the
// scale, the skin pictures from the skin's getters. A failing paint step ends
// that element's paint; nothing it raises leaves these calls.
#include <QImage>
#include <memory>

#include "editor/panel_elements.h"

class QPainter;

namespace vx {

// A picture for ButtonClass_V::Set_Picture.
class QtPanelPicture : public PanelPicture {
public:
    explicit QtPanelPicture(QImage image) : image_(std::move(image)) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

std::shared_ptr<const PanelPicture> panelPicture(const QImage& image);

class PanelPainter : public PanelGraphics {
public:
    // g must be active for as long as the painter is used.
    explicit PanelPainter(QPainter& g) : g_(g) {}

    void button(const ButtonClass_V& button, ButtonLook look, float scale) override;
    void label(const LabelClass_V& label, float scale) override;
    void led(const LedClass_V& led, float scale) override;
    void selectorCaptions(const ParaLedClass_V& selector, float scale) override;
    void selectorLeds(const ParaLedClass_V& selector, float scale) override;
    void zoneStrip(const ZoneKeyClass_V& strip, float scale) override;
    void lcd(const LCDClass_V& display, float scale) override;
    void envelope(const EnvClassV& graph, float scale) override;
    void control(ZvkCon& control, float scale) override;
    void background(bool horizontal, float scale) override;
    void logo() override;

private:
    QPainter& g_;
};

// The button's off-screen picture, width x Height at scale 1: the skin of the
// look, then the set picture centred, or in the hover look the caption.
// False when a skin picture is missing: the look then stops.
bool paintButtonPicture(QPainter& into, const ButtonClass_V& button, PanelGraphics::ButtonLook look);

// The strip's picture, 269 x 18, composed afresh from the dark keyboard and
// the lit one over the lit columns; null when either picture is missing.
QImage MakeZones(const ZoneKeyClass_V& strip);

}  // namespace vx
