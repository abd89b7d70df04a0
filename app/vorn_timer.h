#pragma once
// A polled millisecond timer on the system tick count, and the waits built on it.
#include <cstdint>
#include <optional>

namespace qz7 {

class VornTimer {
  public:
    VornTimer() = default;
    static VornTimer make(int32_t d) {
        VornTimer t;
        t.delay = d;
        return t;
    }

    void start();
    void stop() { started = false; }
    bool stopped() const { return !started; }
    void set_delay(int32_t d) { delay = d; }
    // True once delay milliseconds have passed since start_time, which then restarts from now. Missed
    // periods are not caught up. Compared as a signed difference, so the tick counter's wrap after
    // 49.7 days does not stop a running timer.
    bool has_expired();

    bool started = false;
    int32_t delay = 0;
    int32_t start_time = 0;
};

// Window messages that count as the player's input during a wait.
bool is_user_input(uint32_t message);

class VornDelay {
  public:
    // Returns after at least milliseconds have passed; handles no window message meanwhile.
    static void wait_milliseconds(int32_t milliseconds);
    // Handles every message that arrives while it waits; true when it returned because of input (the
    // input message itself is dispatched too).
    static bool wait_milliseconds_or_input(int32_t milliseconds);
};

}  // namespace qz7
