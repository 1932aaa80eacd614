#pragma once
// A window's listening to the core's notices, ended when the window goes.
#include "base/notifier.h"
#include "base/services.h"

namespace vx {

class NoticeSubscription {
public:
    NoticeSubscription() = default;
    explicit NoticeSubscription(Notifier::Listener fn) {
        notifier_ = services().notifier;
        if (notifier_) token_ = notifier_->subscribe(std::move(fn));
    }
    ~NoticeSubscription() {
        if (notifier_) notifier_->unsubscribe(token_);
    }
    NoticeSubscription(const NoticeSubscription&) = delete;
    NoticeSubscription& operator=(const NoticeSubscription&) = delete;

private:
    Notifier* notifier_ = nullptr;
    Notifier::Token token_ = 0;
};

}  // namespace vx
