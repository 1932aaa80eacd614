/*
 * Checks that a Notifier calls its listeners in the order they subscribed, and that a listener may
 * unsubscribe another while a notice is being delivered.
 */
#include "base/notifier.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Notifier, ListenersHearNoticesInSubscriptionOrderAndCanLeaveWhileBeingTold) {
    Notifier n;
    std::vector<std::string> heard;
    Notifier::Token second = 0;
    n.subscribe([&](const Notice& x) {
        heard.push_back("first:" + x.topic);
        // The first listener removes the second during the first notice, so the second hears
        // neither notice and one listener remains.
        n.unsubscribe(second);
    });
    second = n.subscribe([&](const Notice& x) { heard.push_back("second:" + x.topic); });
    n.notify("parameter", 5, 64);
    n.notify("bank");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:parameter", "first:bank"}));
    EXPECT_EQ(n.listenerCount(), 1u);
}

}  // namespace
}  // namespace vx
