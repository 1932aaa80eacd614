#pragma once
// Random sources for one test's scope. ScriptedRandom answers from a script (the low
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

// The same draws on every run, varied as real ones: a seeded source installed
// for the scope, the one before it back at the end.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 1) : seeded_(seed), before_(setRandomSource(&seeded_)) {}
    ~SeededRandom() { setRandomSource(before_); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

private:
    SeededRandomSource seeded_;
    RandomSource* before_;
};

}  // namespace vx::test
