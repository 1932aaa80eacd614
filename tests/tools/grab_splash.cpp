// Developer tool: saves a picture of the main editor with the splash showing,
// drawn from the shipped picture pack, for review by eye.
//   QT_QPA_PLATFORM=offscreen grab_splash RESOURCES_FOLDER OUT.png
#include <QApplication>
#include <cstdio>

#include "base/paths.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "editor/ui/main_window.h"
#include "librarian/ui/bank_overview_window.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_splash RESOURCES_FOLDER OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::setResourcesFolder(argv[1]);
    vx::VirtualScheduler clock;
    vx::services().scheduler = &clock;
    bool saved = false;
    {
        vx::MainWindow window;
        window.show();
        clock.advance(vx::MainWindow::kIntroDelayMs);
        saved = window.grab().save(QString::fromLocal8Bit(argv[2]));
    }
    vx::BankOverviewWindow::destroy();
    vx::services() = vx::Services{};
    if (!saved) std::fprintf(stderr, "grab_splash: could not write %s\n", argv[2]);
    return saved ? 0 : 1;
}
