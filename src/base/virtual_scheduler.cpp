#include "base/virtual_scheduler.h"

#include <algorithm>

namespace vx {

TimerId VirtualScheduler::add(int ms, int period, std::function<void()> fn) {
    TimerId id = next_++;
    timers_[id] = Timer{now_ + std::max(ms, 0), period, std::move(fn)};
    return id;
}

TimerId VirtualScheduler::singleShot(int ms, std::function<void()> fn) { return add(ms, 0, std::move(fn)); }

TimerId VirtualScheduler::repeating(int ms, std::function<void()> fn) {
    // A period of 0 would spin forever on virtual time.
    int period = std::max(ms, 1);
    return add(period, period, std::move(fn));
}

void VirtualScheduler::cancel(TimerId id) { timers_.erase(id); }

bool VirtualScheduler::isActive(TimerId id) const { return timers_.count(id) != 0; }

void VirtualScheduler::pause(int ms) {
    if (ms <= 0) return;
    now_ += ms;
    paused_ += ms;
    ++pauses_;
}

void VirtualScheduler::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

// In the order posted, one at a time: a yield inside posted work runs due
// timers but no other posted work, which waits its turn in the outer loop,
// so nothing posted later overtakes what was posted before it (packets of
// one input reach the intake in the order they came) and a flood of packets
// never nests. The editor's own loop runs nothing at a yield.
void VirtualScheduler::drainPosted() {
    if (draining_) return;
    draining_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{draining_};
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(postedMutex_);
            if (posted_.empty()) return;
            fn = std::move(posted_.front());
            posted_.pop_front();
        }
        fn();
    }
}

// Earliest due timer at or before limit; ties go to the lower id, i.e. the
// one scheduled first.
bool VirtualScheduler::runNextDue(std::int64_t limit) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due > limit) continue;
        if (best == timers_.end() || it->second.due < best->second.due) best = it;
    }
    if (best == timers_.end()) return false;
    TimerId id = best->first;
    if (best->second.due > now_) now_ = best->second.due;
    std::function<void()> fn;
    if (best->second.period > 0) {
        best->second.due += best->second.period;
        fn = best->second.fn;  // copy: the callback may cancel its own timer
    } else {
        fn = std::move(best->second.fn);
        timers_.erase(best);
    }
    (void)id;
    fn();
    return true;
}

void VirtualScheduler::yield() {
    drainPosted();
    while (runNextDue(now_)) drainPosted();
}

void VirtualScheduler::runDue() { yield(); }

void VirtualScheduler::advance(std::int64_t ms) {
    std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    drainPosted();
    while (runNextDue(target)) drainPosted();
    // A pause inside a timer may have carried the clock past the target.
    if (now_ < target) now_ = target;
}

}  // namespace vx
