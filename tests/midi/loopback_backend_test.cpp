/*
 * Exercises the loopback back end, an in-memory MIDI system in which sources and destinations are
 * addressed by index. The output and each InputPort join endpoints. send delivers to the joined
 * destinations' callbacks and records in sent(), and inject hands a packet list to the input
 * handler only when its source is joined. Removing an endpoint shifts later indexes and the joins
 * follow it. Joins can be made to fail, the client can be refused, and joins can be made or undone
 * as by another program, counting once read. Each operation is logged at the time of an optional
 * virtual clock.
 */
#include "midi/loopback_backend.h"

#include <gtest/gtest.h>

#include "base/virtual_scheduler.h"

namespace vx {
namespace {

TEST(LoopbackBackend, SentPacketsReachThePeerWholeAndInOrder) {
    LoopbackBackend lb;
    std::vector<Bytes> got;
    lb.addDestination("other");
    // The first destination exists only so that "synth in" sits at index 1 and joining goes by
    // index, not by position zero.
    int dest = lb.addDestination("synth in", [&](const Bytes& b) { got.push_back(b); });
    lb.send({0xB0, 1, 2});  // nothing joined yet: silently dropped
    ASSERT_TRUE(lb.connectOutput(dest));
    Bytes dump(446, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    // SysEx split over two sends arrives as two packets: the loopback joins nothing together, and
    // the 446-byte dump still arrives in one piece.
    lb.send({0xF0, 0x01, 0x26});
    lb.send({0x06, 0xF7});
    lb.send(dump);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (Bytes{0xF0, 0x01, 0x26}));
    EXPECT_EQ(got[1], (Bytes{0x06, 0xF7}));
    EXPECT_EQ(got[2], dump);
    // sent() holds only the three delivered packets, so the send made before the join leaves no
    // record.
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
    // The three pieces reach the handler in one call, as the same list, tagged with the port their
    // source is joined to.
    EXPECT_TRUE(lb.inject(synth, pieces));
    EXPECT_TRUE(lb.inject(keys, Bytes{0x90, 60, 100}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, InputPort::Synth);
    EXPECT_EQ(got[0].second, pieces);
    EXPECT_EQ(got[1].first, InputPort::Keyboard);

    lb.disconnectInput(InputPort::Synth);
    EXPECT_FALSE(lb.inject(synth, Bytes{0xF8}));
    // Index 7 names no source, so the join fails and the port stays parted at -1.
    EXPECT_FALSE(lb.connectInput(InputPort::Synth, 7));
    EXPECT_EQ(lb.joinedInput(InputPort::Synth), -1);
}

TEST(LoopbackBackend, JoinsFollowTheirEndpointWhileOthersComeAndGo) {
    LoopbackBackend lb;
    lb.addSource("a");
    int b = lb.addSource("b");
    lb.addSource("c");
    int out = lb.addDestination("x");
    lb.addDestination("y");
    ASSERT_TRUE(lb.connectInput(InputPort::Synth, b));
    // out + 1 is "y", so the output joins the second destination.
    ASSERT_TRUE(lb.connectOutput(out + 1));

    // Removing "a" moves "b" from index 1 to 0, and the Synth join follows it there; a rename
    // keeps the join.
    EXPECT_TRUE(lb.removeSource(0));
    EXPECT_EQ(lb.joinedInput(InputPort::Synth), 0);  // "b" moved up
    EXPECT_EQ(lb.sourceName(0), "b");
    EXPECT_TRUE(lb.renameSource(0, "b2"));
    EXPECT_EQ(lb.sourceName(0), "b2");
    EXPECT_EQ(lb.joinedInput(InputPort::Synth), 0);

    EXPECT_TRUE(lb.removeSource(0));  // unplugged while joined: the port is left parted
    EXPECT_EQ(lb.joinedInput(InputPort::Synth), -1);
    EXPECT_FALSE(lb.inject(0, Bytes{0xF8}));

    // Removing "x" moves the joined "y" from 1 to 0.
    EXPECT_TRUE(lb.removeDestination(0));
    EXPECT_EQ(lb.joinedOutput(), 0);
    EXPECT_TRUE(lb.renameDestination(0, "y2"));
    EXPECT_EQ(lb.destinationName(0), "y2");
    // Indexes past the end or below zero are refused, not clamped.
    EXPECT_FALSE(lb.removeSource(5));
    EXPECT_FALSE(lb.renameDestination(-1, "z"));
}

TEST(LoopbackBackend, LogsJoinsPartsAndSendsOnVirtualTime) {
    VirtualScheduler clock;
    LoopbackBackend lb;
    lb.setClock(&clock);
    int src = lb.addSource("in");
    int dst = lb.addDestination("out");
    using Op = LoopbackBackend::Op;
    lb.openClient("client");
    // The joins are logged at 5 and everything after the advance of 3 at 8; partings and client
    // calls carry endpoint -1, and the send carries its destination.
    clock.advance(5);
    lb.connectOutput(dst);
    lb.connectInput(InputPort::Keyboard, src);
    clock.advance(3);
    lb.send({0x90, 60, 1});
    lb.disconnectInput(InputPort::Keyboard);
    lb.disconnectOutput();
    lb.send({0x80, 60, 0});  // parted: not sent, not logged
    lb.closeClient();
    struct Want {
        std::int64_t t;
        Op op;
        int endpoint;
    };
    const Want want[] = {{0, Op::OpenClient, -1}, {5, Op::JoinOutput, dst}, {5, Op::JoinInput, src}, {8, Op::Send, dst},
                         {8, Op::PartInput, -1},  {8, Op::PartOutput, -1},  {8, Op::CloseClient, -1}};
    ASSERT_EQ(lb.log().size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(lb.log()[i].timeMs, want[i].t) << i;
        EXPECT_EQ(lb.log()[i].op, want[i].op) << i;
        EXPECT_EQ(lb.log()[i].endpoint, want[i].endpoint) << i;
    }
    EXPECT_EQ(lb.log()[0].name, "client");
    EXPECT_EQ(lb.log()[2].port, InputPort::Keyboard);
    EXPECT_EQ(lb.log()[3].bytes, (Bytes{0x90, 60, 1}));
}

TEST(LoopbackBackend, InjectedFailuresRefuseTheClientOrTheJoins) {
    LoopbackBackend lb;
    lb.addSource("in");
    int dst = lb.addDestination("out");
    // With joins failing, each attempt still goes into the log, marked not ok.
    lb.setJoinsFail(true);
    EXPECT_FALSE(lb.connectOutput(dst));
    EXPECT_FALSE(lb.connectInput(InputPort::Synth, 0));
    EXPECT_FALSE(lb.log().back().ok);
    lb.setJoinsFail(false);

    // A refused client reports no endpoints and no names, and refuses joins and sends. Once it
    // opens, the destination added earlier is counted again, so refusal hides endpoints rather
    // than removing them.
    lb.setRefuseClient(true);
    EXPECT_FALSE(lb.openClient("client"));
    EXPECT_TRUE(lb.clientRefused());
    EXPECT_EQ(lb.sourceCount(), 0);
    EXPECT_EQ(lb.destinationCount(), 0);
    EXPECT_EQ(lb.destinationName(0), "");
    EXPECT_FALSE(lb.connectOutput(dst));
    lb.send({0xF8});
    EXPECT_TRUE(lb.sent().empty());

    lb.setRefuseClient(false);
    EXPECT_TRUE(lb.openClient("client"));
    EXPECT_EQ(lb.destinationCount(), 1);
}

// Joins another program makes or undoes, as on a real system: a port
// reaches what its last reading or its own join returned, each endpoint it is
// joined to at once; its own parting leaves the other program's joins.
TEST(LoopbackBackend, JoinsAnotherProgramMakesCountOnceReadAndOwnPartingsLeaveThem) {
    LoopbackBackend lb;
    std::vector<std::string> got;
    const int a = lb.addDestination("a", [&](const Bytes&) { got.push_back("a"); });
    const int b = lb.addDestination("b", [&](const Bytes&) { got.push_back("b"); });
    const int keys = lb.addSource("keys");
    int heard = 0;
    lb.setInputHandler([&](InputPort, const std::vector<Bytes>&) { ++heard; });

    ASSERT_TRUE(lb.connectOutput(a));
    ASSERT_TRUE(lb.joinOutputFromOutside(b));
    ASSERT_TRUE(lb.joinInputFromOutside(InputPort::Synth, keys));
    // The outside joins are not read yet: this send reaches only the program's own join "a", and
    // the keyboard inject finds no joined port.
    lb.send({0xF8});
    EXPECT_FALSE(lb.inject(keys, Bytes{0xF8}));
    EXPECT_EQ(got, std::vector<std::string>{"a"}) << "not read yet";
    // Reading the joins through outputJoins and inputJoins is what makes the outside ones count
    // for the next send and inject.
    EXPECT_EQ(lb.outputJoins(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lb.inputJoins(InputPort::Synth), std::vector<std::string>{"keys"});
    lb.send({0xF8});
    EXPECT_TRUE(lb.inject(keys, Bytes{0xF8}));
    EXPECT_EQ(got, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(heard, 1);

    // The program's own parting removes only "a"; the outside join to "b" stays.
    lb.disconnectOutput();
    EXPECT_EQ(lb.outputJoins(), std::vector<std::string>{"b"});
    ASSERT_TRUE(lb.connectOutput(b));
    // Another program undoing the program's own join sets outputUndone. An outside join to the
    // same endpoint clears it again, and joinedOutput reports "b".
    ASSERT_TRUE(lb.undoOutputJoin());
    EXPECT_TRUE(lb.outputUndone());
    ASSERT_TRUE(lb.joinOutputFromOutside(b));
    EXPECT_FALSE(lb.outputUndone());
    EXPECT_EQ(lb.joinedOutput(), b);
    EXPECT_FALSE(lb.joinOutputFromOutside(7));
}

TEST(LoopbackBackend, AnAttachedPeerIsOneSourceAndOneDestination) {
    LoopbackBackend lb;
    lb.addSource("other");
    std::vector<Bytes> heard, answered;
    // peer is declared before attach so the callback, which holds it by reference, reads the
    // source index assigned once attach returns.
    LoopbackBackend::Attachment peer;
    peer = lb.attach("Synth", [&](const Bytes& b) {
        heard.push_back(b);
        // The answer is injected while send is still delivering, so it reaches the input handler
        // before send returns.
        lb.inject(peer.source, Bytes{0xF0, 0x01, 0x26, 0x0F, 0xF7});
    });
    EXPECT_EQ(lb.sourceName(peer.source), "Synth");
    EXPECT_EQ(lb.destinationName(peer.destination), "Synth");
    lb.setInputHandler(
        [&](InputPort, const std::vector<Bytes>& l) { answered.insert(answered.end(), l.begin(), l.end()); });
    lb.connectInput(InputPort::Synth, peer.source);
    lb.connectOutput(peer.destination);
    lb.send({0xF0, 0x01, 0x26, 0x0E, 0xF7});
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(answered, (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x0F, 0xF7}}));
    // injectInto goes by port: Synth is joined to the peer's source, while Keyboard has no join
    // and refuses.
    EXPECT_TRUE(lb.injectInto(InputPort::Synth, {{0xF8}}));
    EXPECT_FALSE(lb.injectInto(InputPort::Keyboard, {{0xF8}}));
}

}  // namespace
}  // namespace vx
