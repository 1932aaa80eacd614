#pragma once
// A random source for one test's scope: it answers from a script (the low
// bound once the script runs out) and logs every request. Installed on
// construction; the source before it comes back at the end of the scope.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "base/random_source.h"

namespace vx::test {

class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() : before_(setRandomSource(this)) {}
    ~ScriptedRandom() override { setRandomSource(before_); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    std::int64_t between(std::int64_t lo, std::int64_t hi) override {
        asked.emplace_back(lo, hi);
        if (answers.empty()) return lo;
        const std::int64_t next = answers.front();
        answers.pop_front();
        return next;
    }

    std::deque<std::int64_t> answers;
    std::vector<std::pair<std::int64_t, std::int64_t>> asked;

private:
    RandomSource* before_;
};

}  // namespace vx::test
