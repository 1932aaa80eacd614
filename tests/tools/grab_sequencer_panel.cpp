// Developer tool: saves a picture of the opened sequencer panel showing a
// program's layer A, for review by eye, with the start-up control table and
// the skin of the resources folder: sequencer_panel.png (1148 x 694).
//   QT_QPA_PLATFORM=offscreen grab_sequencer_panel FOLDER RESOURCES
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "app/ui/start_pictures.h"
#include "base/paths.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "params/view_registry.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "widgets/prefer_module.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_sequencer_panel FOLDER RESOURCES\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::setResourcesFolder(argv[2]);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    vx::Prefer_Module::IntColors();
    vx::Declarations::LoadLabels();
    vx::T4_Module::InitializeParameters();
    vx::App::InitPic();
    for (auto& buffer : vx::Declaration_Module::T4_PRGE) buffer.INITIALIZE();
    // Layer A: track 1 a rising line of pitches, then a rest and a reset;
    // track 2 amounts; tracks 3 and 4 patterns.
    auto& layer = *vx::Declaration_Module::T4_PRGE[0].Data;
    for (int s = 0; s < 16; ++s) {
        layer[120 + s] = static_cast<std::uint8_t>(48 + 4 * s);
        layer[136 + s] = static_cast<std::uint8_t>(10 + 7 * s);
        layer[152 + s] = static_cast<std::uint8_t>(s % 2 ? 20 : 110);
        layer[168 + s] = static_cast<std::uint8_t>(100 - 6 * s);
    }
    layer[134] = 127;
    layer[135] = 126;
    layer[101] = 120;  // tempo
    layer[106] = 1;    // sequencer on
    layer[107] = 1;    // track 1 plays oscillator 1's pitch

    QWidget window;
    window.resize(1148, 717);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(0x2E, 0x33, 0x35));
    window.setPalette(p);
    auto* sqq = new vx::SeqAEWidget(&window);
    vx::SeqAE::Panel& panel = sqq->panel();
    panel.Event_Open();
    vx::EditX::panels.SQQ = &panel;
    vx::Program_Module::Layer_ID = 0;
    panel.InitializeMe();
    for (int offset : vx::SeqAE::kControls) panel.Display_Voice(offset, layer[static_cast<std::size_t>(offset)], 0);
    panel.StatAE_Caption("Tempo:   120");
    panel.RestoreMe();
    window.show();
    app.processEvents();

    const QImage picture = sqq->grab().toImage();
    const bool ok = picture.save(folder.filePath("sequencer_panel.png"));
    if (!ok) std::fprintf(stderr, "grab_sequencer_panel: could not write sequencer_panel.png\n");
    return ok ? 0 : 1;
}
