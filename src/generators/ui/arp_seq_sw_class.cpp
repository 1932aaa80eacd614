/*
 * Builds the two-switch strip over a core SwitchStrip and keeps the two in step: the core's reDraw
 * hook pulls its base and switch values into the widget, and an edit-shown notice is passed on to
 * the core's WholeShown.
 */
#include "generators/ui/arp_seq_sw_class.h"

#include <QPainter>

#include "params/edit_notices.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/painter_state.h"

namespace vx {

const std::vector<MixerClass::Row>& ArpSeqSwClass::switchTable() {
    static const std::vector<Row> rows{
        {DozarEzado::kArpSwitch, "Arp Off/On", 1, 0, 1, 101, 120, 2, 102, 2, 90, 16},
        {DozarEzado::kSeqSwitch, "Seq Off/On", 1, 0, 1, 102, 110, 14, 6, 2, 90, 16},
    };
    return rows;
}

ArpSeqSwClass::ArpSeqSwClass(DozarEzado::SwitchStrip& model, QWidget* parent)
    : MixerClass(static_cast<int>(model.VoiceNo), switchTable(), parent), strip(model), shown_([this](const Notice& n) {
          if (n.topic == kEditShownTopic) strip.WholeShown(n.index);
      }) {
    resize(kWidth, kHeight);
    // The hook captures this, so the destructor clears it before the widget goes.
    strip.reDraw = [this] { follow(); };
    follow();
}

ArpSeqSwClass::~ArpSeqSwClass() { strip.reDraw = nullptr; }

void ArpSeqSwClass::follow() {
    L_ID = static_cast<int>(strip.L_ID);
    host.base = L_ID;
    control(DozarEzado::kArpSwitch)->SetValue(strip.Arp);
    control(DozarEzado::kSeqSwitch)->SetValue(strip.Seq);
    PaintBUFF();
    update();
}

void ArpSeqSwClass::paintBackground(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing, false);
    g.fillRect(rect(), Qt::black);
    g.setPen(QColor(0xEEEEEE));
    g.setBrush(skinColour(Prefer_Module::AppColorSkin));
    // The outline is drawn one pixel in so its right and bottom edges stay inside the widget.
    g.drawRoundedRect(QRectF(rect().adjusted(0, 0, -1, -1)), 2.5, 2.5);
}

}  // namespace vx
