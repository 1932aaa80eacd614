#pragma once
// The end the system asks for: SIGTERM (a shutdown, a logout, a service
// manager, kill), SIGINT (Ctrl+C in the starting terminal) and SIGHUP (that
// terminal closing). The handler only writes to a pipe; the event loop reads
// it and runs the given end, so the quit never runs inside a signal handler.
// Deliveries within a second of the first, of one kind or several, are that
// one request, also while the editor tears down after it; the same signal
// again a second or more later ends the editor at once.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace vx {

// The quit as confirmed, with nobody there to answer: what its boxes would
// tell goes to the terminal, and every event loop ends.
void endUnasked();

class SystemEndWatch : public QObject {
public:
    explicit SystemEndWatch(std::function<void()> end);
    ~SystemEndWatch() override;
    SystemEndWatch(const SystemEndWatch&) = delete;
    SystemEndWatch& operator=(const SystemEndWatch&) = delete;

private:
    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vx
