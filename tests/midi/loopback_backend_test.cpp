#include "midi/loopback_backend.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(LoopbackBackend, SentPacketsReachThePeerWholeAndInOrder) {
    LoopbackBackend lb;
    std::vector<Bytes> got;
    lb.addDestination("other");
    int dest = lb.addDestination("synth in", [&](const Bytes& b) { got.push_back(b); });
    lb.send({0xB0, 1, 2});  // nothing joined yet: silently dropped
    ASSERT_TRUE(lb.connectOutput(dest));
    Bytes dump(446, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    lb.send({0xF0, 0x01, 0x26});
    lb.send({0x06, 0xF7});
    lb.send(dump);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (Bytes{0xF0, 0x01, 0x26}));
    EXPECT_EQ(got[1], (Bytes{0x06, 0xF7}));
    EXPECT_EQ(got[2], dump);
    EXPECT_EQ(lb.sent(), got);
}

TEST(LoopbackBackend, InjectedPacketListsArriveAsSentOnTheJoinedPort) {
    LoopbackBackend lb;
    int synth = lb.addSource("synth out");
    int keys = lb.addSource("keys");
    std::vector<std::pair<InputPort, std::vector<Bytes>>> got;
    lb.setInputHandler([&](InputPort p, const std::vector<Bytes>& list) { got.push_back({p, list}); });

    EXPECT_FALSE(lb.inject(synth, Bytes{0xF8}));  // not joined
    ASSERT_TRUE(lb.connectInput(InputPort::Synth, synth));
    ASSERT_TRUE(lb.connectInput(InputPort::Keyboard, keys));
    std::vector<Bytes> pieces = {{0xF0, 0x01, 0x26}, {0x03, 0x00}, {0x7F, 0xF7}};
    EXPECT_TRUE(lb.inject(synth, pieces));
    EXPECT_TRUE(lb.inject(keys, Bytes{0x90, 60, 100}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, InputPort::Synth);
    EXPECT_EQ(got[0].second, pieces);
    EXPECT_EQ(got[1].first, InputPort::Keyboard);

    lb.disconnectInput(InputPort::Synth);
    EXPECT_FALSE(lb.inject(synth, Bytes{0xF8}));
    EXPECT_FALSE(lb.connectInput(InputPort::Synth, 7));
    EXPECT_EQ(lb.joinedInput(InputPort::Synth), -1);
}

}  // namespace
}  // namespace vx
