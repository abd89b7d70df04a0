/*
 * Forwards clock calls to whichever backend is active at that moment and keeps no state.
 */
#include "platform/clock.h"

#include "platform/backend.h"

namespace plat {

uint32_t tick_count() {
    return backend().tick_count();
}

LocalTime local_time() {
    return backend().local_time();
}

void busy_wait_until(uint32_t tick) {
    backend().busy_wait_until(tick);
}

}  // namespace plat
