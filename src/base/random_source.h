#pragma once
// The one source of random choices (breeding, random values). Everything that
// draws asks randomSource(); tests install a seeded or scripted source.
#include <cstdint>
#include <random>

namespace vx {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from lo to hi, both included, all equally likely; lo
    // when lo is above hi.
    virtual std::int64_t between(std::int64_t lo, std::int64_t hi) = 0;
};

// Uniform draws from a Mersenne twister; seeded from the system unless told.
class SeededRandomSource : public RandomSource {
public:
    SeededRandomSource();
    explicit SeededRandomSource(std::uint64_t seed) : engine_(seed) {}
    std::int64_t between(std::int64_t lo, std::int64_t hi) override;

private:
    std::mt19937_64 engine_;
};

// The installed source; a system-seeded one until something is installed.
RandomSource& randomSource();
// Installs a source that outlives its use and answers the one installed
// before; null brings the default back.
RandomSource* setRandomSource(RandomSource* source);

}  // namespace vx
