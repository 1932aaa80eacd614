// A bare Qt window started the way the editor starts, as a yardstick for the
// editor's start-up time: shows, says so, and quits.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1148, 710);
    window.show();
    QTimer::singleShot(0, &app, [] { std::fprintf(stderr, "bare window: main window shown\n"); });
    QTimer::singleShot(100, &app, &QCoreApplication::quit);
    return app.exec();
}
