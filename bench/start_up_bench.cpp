// The editor's start-up against a bare Qt window, offscreen. Each start is a
// child process of this one binary, so both pay the same loading and linking:
// timed from the launch to the end of the main window's first paint. The
// editor starts with fresh settings and no library; the bare window is a
// QMainWindow of the editor's size with a menu bar. Pairs alternate which
// goes first; the ratio is the median of the pairs' ratios.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ui/application.h"
#include "app/ui/first_paint_note.h"
#include "editor/ui/main_window.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

constexpr int kPairs = 20;
constexpr double kMostRatio = 2.0;
constexpr const char* kPainted = "main window painted";
constexpr const char* kQuitAfterMs = "300";

int bareWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    for (const char* title : {"File", "Edit", "Help"}) window.menuBar()->addMenu(title)->addAction("Item");
    window.setCentralWidget(new QWidget);
    window.resize(vx::MainWindow::kContentWidth,
                  vx::MainWindow::kContentHeight + window.menuBar()->sizeHint().height());
    vx::FirstPaintNote note(&window, std::string("bare window: ") + kPainted);
    window.show();
    QTimer::singleShot(std::atoi(kQuitAfterMs), &app, &QCoreApplication::quit);
    return app.exec();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds from the launch to the painted main window; negative when it never came.
double timeStart(const std::string& self, bool editor) {
    if (!editor) return static_cast<double>(vx::test::runCommand("'" + self + "' --bare", kPainted).seenAfterMs);
    vx::test::TempFolder home;
    const auto run = vx::test::runCommand("XDG_CONFIG_HOME='" + home.path().string() +
                                              "' VEXALOOM_QUIT_AFTER_MS=" + kQuitAfterMs + " '" + self + "' --editor",
                                          kPainted);
    if (run.status != 0) std::fprintf(stderr, "%s", run.output.c_str());
    return static_cast<double>(run.seenAfterMs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--editor") == 0) return vx::runApplication(argc, argv, VX_RESOURCES_DIR);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return bareWindow(argc, argv);

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string self = argv[0];
    // One pair first, untimed, to warm the file cache.
    timeStart(self, true);
    timeStart(self, false);
    std::vector<double> editor, bare, ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        const bool editorFirst = pair % 2 == 0;
        const double first = timeStart(self, editorFirst);
        const double second = timeStart(self, !editorFirst);
        const double e = editorFirst ? first : second, b = editorFirst ? second : first;
        if (e <= 0 || b <= 0) {
            std::fprintf(stderr, "start_up_bench: a start never painted its main window\n");
            return 1;
        }
        editor.push_back(e);
        bare.push_back(b);
        ratios.push_back(e / b);
    }
    const double ratio = median(ratios);
    std::printf("Start-up to the first painted main window, offscreen, median of %d pairs:\n", kPairs);
    std::printf("  editor %.0f ms, bare Qt window %.0f ms, ratio %.2f (the aim: at most %.1f)\n", median(editor),
                median(bare), ratio, kMostRatio);
    return 0;
}
