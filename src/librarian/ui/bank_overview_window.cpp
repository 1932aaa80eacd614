#include "librarian/ui/bank_overview_window.h"

#include <QPointer>

#include "librarian/new_library_module.h"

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
    // Open for the run: hiding keeps the flag, only destruction at quit clears it.
    NewLibrary_Module::win_PRX = true;
}

BankOverviewWindow::~BankOverviewWindow() { NewLibrary_Module::win_PRX = false; }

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
