#include "app/ui/system_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "app/ui/failure_boundary.h"
#include "base/quit_request.h"

namespace vx {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int endPipe[2] = {-1, -1};
// Lock-free atomics are safe in a handler, and a delivery may land on any
// thread, two at once.
std::atomic<int> endAskedBy{0};  // the signal that asked first, kWatchEnded, or 0
constexpr int kWatchEnded = -1;
std::atomic<std::int64_t> firstAskedAtNs{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free);
struct sigaction before[std::size(kSignals)];

// A repeat this soon is the same request delivered again: a supervisor such
// as timeout signals the editor and then its process group.
constexpr std::int64_t kRepeatIsNewNs = 1'000'000'000;

std::int64_t nowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);  // safe in a handler
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Only what is safe in a handler: the first signal is handed to the event
// loop. The same one again a second or more later, the end being slow or
// stuck, takes the default action. Another kind is the same request: a
// session's end sends SIGTERM and SIGHUP together, and must not cut its own
// save short.
extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    const std::int64_t now = nowNs();
    int first = 0;
    if (endAskedBy.compare_exchange_strong(first, signal)) {
        firstAskedAtNs.store(now);
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t n = ::write(endPipe[1], &byte, 1);
    } else if (first == signal) {
        // Unstamped yet: the first is being handled on another thread right now.
        const std::int64_t firstAt = firstAskedAtNs.load();
        if (firstAt != 0 && now - firstAt >= kRepeatIsNewNs) {
            ::signal(signal, SIG_DFL);
            ::raise(signal);
        }
    }
    errno = saved;
}

}  // namespace

// What its boxes would tell (a save that failed, a version kept aside) goes
// to the terminal. Every event loop ends, a box's or a modal window's too, so
// none holds the end.
void endUnasked() {
    for (const auto& line : App::endAsked()) std::fprintf(stderr, "vexaloom: %s\n", line.c_str());
    QCoreApplication::exit(0);
}

SystemEndWatch::SystemEndWatch(std::function<void()> end) : end_(std::move(end)) {
    if (::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        endPipe[0] = endPipe[1] = -1;
        return;
    }
    endAskedBy.store(0);
    firstAskedAtNs.store(0);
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
    // Once an end was asked the handler stays till the process exits: a
    // delivery during the teardown is that same request, not a kill. Else the
    // watch claims the request itself, so that no delivery claims it (nor
    // writes to the pipe) while the actions from before are put back.
    int none = 0;
    if (endAskedBy.compare_exchange_strong(none, kWatchEnded))
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before[i], nullptr);
    delete notifier_;
    ::close(endPipe[0]);
    ::close(endPipe[1]);
    endPipe[0] = endPipe[1] = -1;
}

}  // namespace vx
