/*
 * Holds the installed source as a raw pointer it does not own; randomSource falls back to a lazily
 * built system-seeded generator.
 */
#include "base/random_source.h"

namespace vx {

namespace {

RandomSource* installed = nullptr;

}  // namespace

SeededRandomSource::SeededRandomSource() : engine_(std::random_device{}()) {}

std::int64_t SeededRandomSource::between(std::int64_t lo, std::int64_t hi) {
    // Also covers lo above hi, which uniform_int_distribution does not allow.
    if (lo >= hi) return lo;
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
}

RandomSource& randomSource() {
    static SeededRandomSource fallback;
    return installed ? *installed : fallback;
}

RandomSource* setRandomSource(RandomSource* source) {
    RandomSource* before = installed;
    installed = source;
    return before;
}

}  // namespace vx
