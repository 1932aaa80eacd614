// Developer tool: saves a picture of the opened sequencer panel for review by
// eye, with the start-up control table and the skin of the resources folder:
// sequencer_panel.png (1148 x 694).
//   QT_QPA_PLATFORM=offscreen grab_sequencer_panel FOLDER RESOURCES
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "app/ui/start_pictures.h"
#include "base/paths.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/t4_module.h"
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

    QWidget window;
    window.resize(1148, 717);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(0x2E, 0x33, 0x35));
    window.setPalette(p);
    auto* sqq = new vx::SeqAEWidget(&window);
    sqq->panel().Event_Open();
    sqq->panel().RestoreMe();
    window.show();
    app.processEvents();

    const QImage picture = sqq->grab().toImage();
    const bool ok = picture.save(folder.filePath("sequencer_panel.png"));
    if (!ok) std::fprintf(stderr, "grab_sequencer_panel: could not write sequencer_panel.png\n");
    return ok ? 0 : 1;
}
