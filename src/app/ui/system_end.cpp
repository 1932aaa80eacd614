#include "app/ui/system_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <iterator>

#include "app/ui/failure_boundary.h"

namespace vx {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int endPipe[2] = {-1, -1};
volatile std::sig_atomic_t endAskedBy = 0;
struct sigaction before[std::size(kSignals)];

// Only what is safe in a handler: the first signal is handed to the event
// loop; the same one again, the end being slow or stuck, takes the default
// action. Another kind is the same request: a session's end sends SIGTERM and
// SIGHUP together, and must not cut its own save short.
extern "C" void onEndSignal(int signal) {
    if (endAskedBy == signal) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    if (endAskedBy != 0) return;
    endAskedBy = signal;
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(endPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

SystemEndWatch::SystemEndWatch(std::function<void()> end) : end_(std::move(end)) {
    if (::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        endPipe[0] = endPipe[1] = -1;
        return;
    }
    endAskedBy = 0;
    notifier_ = new QSocketNotifier(endPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(endPipe[0], &byte, 1) > 0) {
        }
        notifier_->setEnabled(false);
        atBoundary(end_);
    });
    struct sigaction ours {};
    ours.sa_handler = onEndSignal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &ours, &before[i]);
        // A signal ignored from the start (nohup, a background job) stays ignored.
        if (before[i].sa_handler == SIG_IGN) ::sigaction(kSignals[i], &before[i], nullptr);
    }
}

SystemEndWatch::~SystemEndWatch() {
    if (!notifier_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before[i], nullptr);
    delete notifier_;
    ::close(endPipe[0]);
    ::close(endPipe[1]);
    endPipe[0] = endPipe[1] = -1;
}

}  // namespace vx
