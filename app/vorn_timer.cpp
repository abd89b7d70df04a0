/*
 * Measures delays by polling the platform's tick count, and builds two waits on that: one that
 * only waits and one that also dispatches messages and ends early on input. A timer must be
 * started before has_expired means anything, since that call measures from start_time and does not
 * look at the started flag.
 */
#include "app/vorn_timer.h"

#include "app/platform_bridge.h"

namespace qz7 {
namespace {

constexpr uint32_t WM_KEYDOWN = 0x100;
constexpr uint32_t WM_LBUTTONDOWN = 0x201;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x203;
constexpr uint32_t WM_RBUTTONDOWN = 0x204;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x206;

int32_t now() {
    return static_cast<int32_t>(platform().tick_count());
}

}  // namespace

void VornTimer::start() {
    started = true;
    start_time = now();
}

bool VornTimer::has_expired() {
    const int32_t tick = now();
    // Subtracted unsigned because signed overflow is undefined: from 0x7FFFFFF0 to 0x80000010
    // gives 32 across the sign change.
    if (static_cast<int32_t>(static_cast<uint32_t>(tick) - static_cast<uint32_t>(start_time)) < delay)
        return false;
    start_time = tick;
    return true;
}

bool is_user_input(uint32_t message) {
    return message == WM_KEYDOWN || message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
           message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
}

void VornDelay::wait_milliseconds(int32_t milliseconds) {
    VornTimer timer = VornTimer::make(milliseconds);
    // A delay of zero or less expires at the first check.
    timer.start();
    while (!timer.has_expired())
        platform().busy_wait_until(static_cast<uint32_t>(timer.start_time) +
                                   static_cast<uint32_t>(timer.delay));
}

bool VornDelay::wait_milliseconds_or_input(int32_t milliseconds) {
    VornTimer timer = VornTimer::make(milliseconds);
    timer.start();
    bool input = false;
    while (!input && !timer.has_expired()) {
        // One message per pass, so the deadline is checked between messages.
        const std::optional<uint32_t> message = platform().dispatch_pending_message();
        if (message) {
            input = is_user_input(*message);
        } else {
            // Sleeping to the deadline would leave new messages unseen.
            platform().busy_wait_until(platform().tick_count() + 1);
        }
    }
    return input;
}

}  // namespace qz7
