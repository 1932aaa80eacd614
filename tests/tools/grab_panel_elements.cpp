// Developer tool: saves one picture of the layer panel's windowless elements
// (panel buttons up, down and hovered, one with a picture, status labels,
// sync LEDs, the stack/split selector in each mode, the split-key strip and
// the full and compact displays), drawn at the editor's
// scale 1.0 on the left and the sequencer's 0.4 on the right, for review by eye.
//   QT_QPA_PLATFORM=offscreen grab_panel_elements FOLDER RESOURCES
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "editor/panel_elements.h"
#include "editor/ui/panel_painter.h"

namespace {

void paintSheet(vx::PanelGraphics& g, float s) {
    using vx::ButtonClass_V;
    ButtonClass_V up, down, hover, arrow;
    up.Constructor(10, 10, 90, 18, "Osc", 11, 0x000000, 0xFFFFFF, 96, 96, 96, 1, true);
    down.Constructor(110, 10, 90, 18, "Filter", 11, 0x000000, 0xFFFFFF, 96, 96, 96, 2, true);
    down.SetValue(true, nullptr, s);
    hover.Constructor(210, 10, 90, 18, "Env", 11, 0x000000, 0xFFFFFF, 96, 96, 96, 3, true);
    arrow.Constructor(310, 10, 18, 18, "", 11, 0x000000, 0, 0, 0, 0, 4, true);
    arrow.Set_Picture(vx::panelPicture(vx::_x_ButArrBlueRt::ButArrBlueRt()));
    up.Paint(&g, s);
    down.Paint(&g, s);
    hover.E_MouseEnter(&g, s);
    arrow.Paint(&g, s);

    vx::LabelClass_V plain, filled;
    plain.Constructor(10, 40, 150, 13, "Voice 1: Init Program", 11, 0xFFFFFF, 0, false, false, true);
    filled.Constructor(170, 40, 150, 13, "Sync A/B", 11, 0xFFFFFF, 0x2E3335, true, true, true);
    plain.Paint(&g, s);
    filled.Paint(&g, s);

    for (int i = 0; i < 4; ++i) {
        vx::LedClass_V led;
        led.Constructor(10 + 30 * i, 65, 20, 11, true);
        led.SetValue(i % 2 == 1, nullptr, s);
        led.Paint(&g, s);
    }
    for (int mode = 0; mode < 3; ++mode) {
        vx::ParaLedClass_V selector;
        selector.Constructor(10 + 110 * mode, 90, 100, 36, true);
        selector.SetValue(mode, nullptr, s);
        selector.Paint(&g, s);
    }

    vx::ZoneKeyClass_V strip;
    strip.Constructor(10, 140, 269, 28, true);
    strip.Set_KeyVal(36, 71);
    strip.Paint(&g, s);
    vx::LCDClass_V full, compact;
    full.Constructor(10, 170, 188, 41, vx::LCDClass_V::kFull, true);
    full.Set_Names("A:001", "Init Program \xE9", "Lead", nullptr, s);
    full.Paint(&g, s);
    compact.Constructor(210, 182, 188, 19, vx::LCDClass_V::kCompact, true);
    compact.Set_Prg("Voice 2", nullptr, s);
    compact.Paint(&g, s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_panel_elements FOLDER RESOURCES\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::setResourcesFolder(argv[2]);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    QImage picture(530, 220, QImage::Format_RGB32);
    picture.fill(QColor(0x38, 0x38, 0x3D));
    {
        QPainter p(&picture);
        vx::PanelPainter g(p);
        paintSheet(g, 1.0f);
        p.translate(350, 0);
        paintSheet(g, 0.4f);
    }
    const bool saved = picture.save(folder.filePath("panel_elements.png"));
    if (!saved) std::fprintf(stderr, "grab_panel_elements: could not write to %s\n", argv[1]);
    return saved ? 0 : 1;
}
