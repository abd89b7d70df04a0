#pragma once
// The game's one random stream: the Park-Miller minimal standard generator (x' = 16807 x mod 2^31-1).
// Every draw takes exactly one step, so the order of draws fixes every outcome of a game.
#include <cstdint>
#include <vector>

namespace qz7 {

// One draw of the stream as a trace keeps it: 'i' random_integer (a, b the bounds), 'b' random_boolean
// (a the percent), and what it gave (a boolean as 0 or 1).
struct RandomDraw {
    char kind = 'i';
    int32_t a = 0;
    int32_t b = 0;
    int32_t result = 0;
    friend bool operator==(const RandomDraw&, const RandomDraw&) = default;
};

class RandomGenerator {
public:
    static constexpr int64_t kModulus = 2147483647;
    static constexpr int64_t kMultiplier = 16807;

    RandomGenerator() = default;
    explicit RandomGenerator(int32_t seed) : value_(seed), steps_(0) {}

    void forth() {
        value_ = static_cast<int32_t>((kMultiplier * value_) % kModulus);
        ++steps_;
    }
    int32_t item() const { return value_; }
    int64_t steps() const { return steps_; }
    // The stream where a saved game left it. Throws a RuntimeFailure for a value the stream never takes
    // (outside 1 .. 2^31-2) or a negative number of steps.
    void set_state(int32_t value, int64_t steps);
    // x converted to a float over the modulus as a float (2^31), so (0, 1].
    float real_item() const { return static_cast<float>(value_) / static_cast<float>(kModulus); }

    // One step, then a number in low .. high; the ends come up half as often as the values between.
    int32_t random_integer(int32_t low, int32_t high);
    // One step, then True with a chance of percent in 100.
    bool random_boolean(int32_t percent);

    // While a trace is installed every draw appends itself to it; none by default.
    void set_trace(std::vector<RandomDraw>* trace) { trace_ = trace; }

    // The seed a game takes from the local time of day: hour*65536 + minute*256 + second, or 1 at midnight.
    static int32_t seed_from_time_of_day(int32_t hour, int32_t minute, int32_t second);

private:
    int32_t value_ = 1;
    int64_t steps_ = 0;
    std::vector<RandomDraw>* trace_ = nullptr;
};

}  // namespace qz7
