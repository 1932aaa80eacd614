#include "editor/ui/main_window.h"

#include <QStatusBar>

namespace vx {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Zezu4");
    resize(1148, 710);
    setMinimumSize(64, 64);
}

void MainWindow::showStatus(const QString& text) { statusBar()->showMessage(text); }

}  // namespace vx
