/*
 * Gives the one process-wide Services, built on first use with every pointer null.
 */
#include "base/services.h"

namespace vx {

Services& services() {
    static Services s;
    return s;
}

}  // namespace vx
