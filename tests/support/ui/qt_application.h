#pragma once
// The one QApplication of the UI tests, made on first use: tests that paint
// text or open windows call this first.
#include <QApplication>

namespace vx::test {

inline void ensureQtApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "vx_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // kept until exit
    (void)app;
}

}  // namespace vx::test
