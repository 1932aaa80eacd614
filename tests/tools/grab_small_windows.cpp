// Developer tool: saves pictures of the question box, the status window and
// the transparency pop-up as PNG files, for review by eye.
//   QT_QPA_PLATFORM=offscreen grab_small_windows FOLDER
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>
#include <cstdio>

#include "app/services.h"
#include "app/virtual_scheduler.h"
#include "widgets/ui/mes_q.h"
#include "widgets/ui/stat_win.h"
#include "widgets/ui/trans_win.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_small_windows FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::VirtualScheduler clock;
    vx::services().scheduler = &clock;
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    bool saved = true;
    {
        vx::MesQ box;
        box.Label()->setText("Would you like to save changes to the library?");
        saved &= box.grab().save(folder.filePath("mes_q.png"));
    }
    {
        vx::StatWin::showStatus("Note Velocity: 105");
        saved &= vx::StatWin::current()->grab().save(folder.filePath("stat_win.png"));
        delete vx::StatWin::current();
    }
    {
        QWidget target;
        target.show();
        vx::TransWin* pop = vx::TransWin::instance();
        pop->ShowMe(&target, 9);
        saved &= pop->grab().save(folder.filePath("trans_win.png"));
        delete pop;
    }
    vx::services() = vx::Services{};
    if (!saved) std::fprintf(stderr, "grab_small_windows: could not write to %s\n", argv[1]);
    return saved ? 0 : 1;
}
