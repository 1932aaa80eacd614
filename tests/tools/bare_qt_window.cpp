// A bare Qt main window started the way the editor starts, as a yardstick for
// the editor's start-up time: shows, says when it is shown and first painted,
// and quits.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {

// Says once when the window's content is first painted.
class Content : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (painted_) return;
        painted_ = true;
        std::fprintf(stderr, "bare window: main window painted\n");
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new Content);
    window.resize(1148, 710);
    window.show();
    QTimer::singleShot(0, &app, [] { std::fprintf(stderr, "bare window: main window shown\n"); });
    QTimer::singleShot(100, &app, &QCoreApplication::quit);
    return app.exec();
}
