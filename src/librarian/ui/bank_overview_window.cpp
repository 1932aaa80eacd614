#include "librarian/ui/bank_overview_window.h"

#include <QPointer>

namespace vx {
namespace {

QPointer<BankOverviewWindow>& instance() {
    static QPointer<BankOverviewWindow> window;
    return window;
}

}  // namespace

BankOverviewWindow::BankOverviewWindow() {
    setWindowTitle("Vexaloom");
    setMinimumSize(64, 64);
    setCentralWidget(new QWidget(this));
    resize(kWidth, kHeight);
}

BankOverviewWindow* BankOverviewWindow::TMAIN() {
    if (!instance()) instance() = new BankOverviewWindow;
    return instance();
}

BankOverviewWindow* BankOverviewWindow::current() { return instance(); }

void BankOverviewWindow::destroy() { delete instance().data(); }

void BankOverviewWindow::ShowMe() {
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    show();
}

}  // namespace vx
