#include "base/timer.h"

#include "base/services.h"

namespace vx {
namespace {

Scheduler* installed() { return services().scheduler; }

}  // namespace

void Timer::single() {
    off();
    repeating_ = false;
    owner_ = installed();
    id_ = owner_->singleShot(period_, [this] {
        id_ = 0;
        if (action_) action_();
    });
}

void Timer::repeating() {
    if (running() && repeating_) return;
    off();
    repeating_ = true;
    owner_ = installed();
    id_ = owner_->repeating(period_, [this] {
        if (action_) action_();
    });
}

// An id held by another scheduler than the installed one is stale: dropped, never cancelled.
void Timer::off() {
    if (id_ != 0 && owner_ == installed() && owner_) owner_->cancel(id_);
    forget();
}

bool Timer::running() const { return id_ != 0 && owner_ == installed() && owner_ && owner_->isActive(id_); }

}  // namespace vx
