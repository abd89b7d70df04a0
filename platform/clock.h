#pragma once
// The millisecond tick counter, local time and the plain wait. All three go through the active
// backend, so tests run on a fake clock that only moves when asked.
#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start; wraps at 2^32, so compare with a signed difference.
uint32_t tick_count();

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};
LocalTime local_time();

// Blocks until `tick` without dispatching any message. The real backend presents once, moves OS
// events into the queue (they are handled afterwards) and sleeps; the fake clock simply jumps.
void busy_wait_until(uint32_t tick);

// True when `tick` has been reached, robust to the counter wrapping.
inline bool tick_reached(uint32_t now, uint32_t tick) {
    return static_cast<int32_t>(now - tick) >= 0;
}

}  // namespace plat
