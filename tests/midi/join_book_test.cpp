// What a port of the real back end reaches, decided from what the MIDI
// system shows and what the back end itself did: the same rules on JACK,
// whose server shows a change a cycle or more later, and on ALSA.
#include "midi/rtmidi/join_book.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vx {
namespace {

using Clock = JoinBook::Clock;
using Names = std::vector<std::string>;

// One moment: what the back end did then (a join, a parting, or nothing),
// what the system showed, the numbers of its last notices of a join and a
// parting and how many it gave, and what the port reaches.
struct Step {
    int atMs;
    enum { None, Join, Part } own;
    Names shown;
    JoinBook::Heard heard;
    Names reach;
};

struct Row {
    const char* name;
    std::vector<Step> steps;
};

class JoinBookRows : public ::testing::TestWithParam<Row> {};

TEST_P(JoinBookRows, ReachIsWhatTheSystemShowsWithOurChangesItDoesNotShowYet) {
    const Clock::time_point start = Clock::now();
    JoinBook book;
    for (const Step& s : GetParam().steps) {
        const Clock::time_point at = start + std::chrono::milliseconds(s.atMs);
        if (s.own != Step::None)
            book.noteOwn("synth", s.own == Step::Join, at,
                         JoinBook::Told{std::max(s.heard.joined, s.heard.parted), s.heard.count});
        const auto notices = [&s](const std::string& endpoint) {
            return endpoint == "synth" ? s.heard : JoinBook::Heard{};
        };
        EXPECT_EQ(book.reach(s.shown, at, notices), s.reach) << "at " << s.atMs << " ms";
    }
}

constexpr int kTrust = JoinBook::kTrustMs;

INSTANTIATE_TEST_SUITE_P(
    Changes, JoinBookRows,
    ::testing::Values(
        // Shown late, even very late: never taken for undone meanwhile.
        Row{"OurJoinShownLateCountsUntilItShows",
            {{0, Step::Join, {}, {}, {"synth"}},
             {kTrust - 1, Step::None, {}, {}, {"synth"}},
             {kTrust, Step::None, {"synth"}, {}, {"synth"}},
             {kTrust + 10, Step::None, {}, {}, {}}}},
        // Never shown nor told undone: parted once the trust is up.
        Row{"OurJoinNeverShownIsPartedOnceTheTrustIsUp",
            {{0, Step::Join, {}, {}, {"synth"}}, {kTrust, Step::None, {}, {}, {}}}},
        // Shown, then gone from the graph: another program undid it.
        Row{"OurJoinShownThenUnshownIsUndoneAtOnce",
            {{0, Step::Join, {}, {}, {"synth"}},
             {100, Step::None, {"synth"}, {}, {"synth"}},
             {200, Step::None, {}, {}, {}}}},
        // Told made, then told broken: undone, though the graph shows neither yet.
        Row{"OurJoinToldUndoneIsPartedBeforeTheGraphShowsIt",
            {{0, Step::Join, {}, {4, 3, 2}, {"synth"}},
             {10, Step::None, {}, {5, 3, 3}, {"synth"}},
             {20, Step::None, {"synth"}, {5, 6, 4}, {}},
             {30, Step::None, {}, {5, 6, 4}, {}},
             {40, Step::None, {"synth"}, {7, 6, 5}, {"synth"}}}},
        // A join broken when the endpoint went, told after ours was made
        // but before ours was told, undoes nothing.
        Row{"ABreakToldBeforeOurJoinWasToldUndoesNothing",
            {{0, Step::Join, {}, {2, 1, 2}, {"synth"}},
             {10, Step::None, {}, {2, 3, 3}, {"synth"}},
             {20, Step::None, {}, {4, 3, 4}, {"synth"}}}},
        // Parted by us while the graph still shows it: nothing reaches it;
        // once the graph drops it, another program's join again counts.
        Row{"OurPartingCountsUntilTheGraphDropsIt",
            {{0, Step::None, {"synth"}, {}, {"synth"}},
             {10, Step::Part, {"synth"}, {}, {}},
             {100, Step::None, {}, {}, {}},
             {200, Step::None, {"synth", "x"}, {}, {"synth", "x"}}}},
        // Told parted, then told joined again by another program: joined at once.
        Row{"OurPartingToldMadeAgainCountsAtOnce",
            {{0, Step::Part, {"synth"}, {1, 0, 1}, {}},
             {10, Step::None, {"synth"}, {1, 2, 2}, {}},
             {20, Step::None, {"synth"}, {3, 2, 3}, {"synth"}}}},
        // Another program's joins count as the system shows them.
        Row{"JoinsOfAnotherProgramAreTheSystems",
            {{0, Step::None, {"x", "b"}, {}, {"b", "x"}},
             {10, Step::Join, {"x", "b"}, {}, {"b", "synth", "x"}},
             {20, Step::None, {"synth", "b"}, {}, {"b", "synth"}}}},
        // The last change of ours stands: a join then a parting before either showed.
        Row{"OurLastChangeStands",
            {{0, Step::Join, {}, {}, {"synth"}}, {5, Step::Part, {}, {}, {}}, {kTrust, Step::None, {}, {}, {}}}},
        // A join, a parting and a join again (a join made anew), told one by
        // one and late: the notices of the first two are ours and undo
        // nothing, nor does the graph of a cycle between them; once all three
        // are told, another program's undoing counts at once.
        Row{"OurChangesInARowUndoNothingUntilAllAreTold",
            {{0, Step::Join, {}, {}, {"synth"}},
             {5, Step::Part, {}, {}, {}},
             {10, Step::Join, {}, {}, {"synth"}},
             {20, Step::None, {}, {1, 0, 1}, {"synth"}},
             {30, Step::None, {"synth"}, {1, 2, 2}, {"synth"}},
             {40, Step::None, {}, {1, 2, 2}, {"synth"}},
             {50, Step::None, {}, {3, 2, 3}, {"synth"}},
             {60, Step::None, {}, {3, 4, 4}, {}}}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(JoinBook, AnEndpointForgottenIsLeftToTheSystem) {
    const Clock::time_point now = Clock::now();
    JoinBook book;
    book.noteOwn("synth", true, now);
    book.forget("synth");
    EXPECT_EQ(book.reach({}, now), Names{});
}

}  // namespace
}  // namespace vx
