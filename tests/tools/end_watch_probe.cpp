// The editor's end the system asks for, and nothing else: the signal watch
// and the unasked quit, whose steps are held up for a time and then save a
// file as the quit saves its data files; then, the watch gone, a teardown
// that takes TEARDOWN_MS, as the editor's windows and ports take a while to
// go. It says when it watches, when its end has begun and when it tears
// down, so a test can time its signals against each.
//   end_watch_probe FILE HOLD_MS [TEARDOWN_MS]
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/ui/system_end.h"
#include "base/atomic_file.h"
#include "base/quit_request.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: end_watch_probe FILE HOLD_MS [TEARDOWN_MS]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::string file = argv[1];
    const int holdMs = std::atoi(argv[2]);
    const int teardownMs = argc == 4 ? std::atoi(argv[3]) : 0;
    int rc = 0;
    {
        vx::SystemEndWatch watch(vx::endUnasked);
        vx::Additions_Module::QuitSteps = {
            {"hold",
             [holdMs] {
                 std::fprintf(stderr, "probe: end begun\n");
                 // A slow save: the thread is busy, not waiting on the loop.
                 std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
             }},
            {"save",
             [file] {
                 std::string why;
                 if (!vx::saveFileAtomically(file, std::string("saved by the end\n"), &why))
                     throw std::runtime_error(why);
             }},
        };
        QTimer::singleShot(0, [] { std::fprintf(stderr, "probe: watching\n"); });
        rc = app.exec();
    }
    if (teardownMs > 0) {
        std::fprintf(stderr, "probe: tearing down\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(teardownMs));
    }
    return rc;
}
