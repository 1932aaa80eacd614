/*
 * Runs a callable and catches whatever it throws, writing the exception's text, or a generic line,
 * to stderr.
 */
#include "app/ui/failure_boundary.h"

#include <cstdio>
#include <exception>

namespace vx {

void atBoundary(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexaloom: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "vexaloom: unexpected failure\n");
    }
}

}  // namespace vx
