// Developer tool: saves pictures of whole layer panels for review by eye, with
// the start-up control table and the skin of the resources folder:
// layer_a.png (the vertical layer-A panel at 1.0), stacked_program.png (layers
// A and B as horizontal strips), combo_voice2_strip.png and small_panel.png
// (the sequencer's 0.4 panel).
//   QT_QPA_PLATFORM=offscreen grab_voice_panels FOLDER RESOURCES
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/ui/start_pictures.h"
#include "base/paths.h"
#include "editor/ui/panel_painter.h"
#include "editor/ui/voice_panel_widget.h"
#include "params/declarations.h"
#include "params/t4_module.h"
#include "sysex/bytes.h"
#include "widgets/prefer_module.h"

namespace {

// A layer with every value somewhere in its range, so knobs and fields differ.
vx::Bytes sampleLayer() {
    vx::Bytes layer(184);
    for (std::size_t i = 0; i < layer.size(); ++i) layer[i] = static_cast<std::uint8_t>((i * 37) % 128);
    layer[99] = 36;
    layer[100] = 1;
    return layer;
}

void paintInto(QPainter& p, vx::VoicePanelWidget& panel) {
    vx::PanelPainter g(p);
    panel.panel().draw_Voice(&g);
}

bool save(const QImage& picture, const QDir& folder, const char* name) {
    const bool ok = picture.save(folder.filePath(name));
    if (!ok) std::fprintf(stderr, "grab_voice_panels: could not write %s\n", name);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_voice_panels FOLDER RESOURCES\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::setResourcesFolder(argv[2]);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    vx::Prefer_Module::IntColors();
    vx::Declarations::LoadLabels();
    vx::T4_Module::InitializeParameters();
    vx::App::InitPic();

    QWidget window;
    auto panelFor = [&](int row, float scale, int id, bool horizontal) {
        auto w = std::make_unique<vx::VoicePanelWidget>(&window);
        w->panel().ConstructorX(row, scale, id, 0, 0, scale == 1.0f ? 1148 : 459, scale == 1.0f ? 670 : 268);
        if (horizontal) w->panel().Change_VH(true);
        w->panel().LCD_M_Set_Names("A:001", "Review Sound", "Lead", false);
        w->panel().Disp_Param(99, 36, 0, false);
        w->panel().Disp_Voice(0, sampleLayer());
        return w;
    };
    bool ok = true;

    auto layerA = panelFor(0, 1.0f, 0, false);
    QImage vertical(1148, 670, QImage::Format_RGB32);
    {
        QPainter p(&vertical);
        paintInto(p, *layerA);
    }
    ok &= save(vertical, folder, "layer_a.png");

    // Each strip shares its row with the vertical panel, so build the stack afresh.
    layerA.reset();
    auto stripA = panelFor(0, 1.0f, 0, true);
    auto stripB = panelFor(1, 1.0f, 200, true);
    QImage stacked(4840, 344, QImage::Format_RGB32);
    {
        QPainter p(&stacked);
        paintInto(p, *stripA);
        p.translate(0, 172);
        paintInto(p, *stripB);
    }
    ok &= save(stacked, folder, "stacked_program.png");

    auto voice2 = panelFor(1, 1.0f, 768, true);
    QImage combo(4840, 172, QImage::Format_RGB32);
    {
        QPainter p(&combo);
        paintInto(p, *voice2);
    }
    ok &= save(combo, folder, "combo_voice2_strip.png");

    auto small = panelFor(2, 0.4f, 0, false);
    QImage reduced(459, 268, QImage::Format_RGB32);
    {
        QPainter p(&reduced);
        paintInto(p, *small);
    }
    ok &= save(reduced, folder, "small_panel.png");
    return ok ? 0 : 1;
}
