/*
 * One Services object for the whole run, made on the first call and replaced by assignment.
 */
#include "app/services.h"

namespace vx {

Services& services() {
    static Services s;
    return s;
}

}  // namespace vx
