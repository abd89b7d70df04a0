/*
 * Steps the random stream and turns each new value into an integer in a range or a yes or no,
 * noting the draw when a trace is installed.
 */
#include "engine/core/random.h"

#include "engine/core/failure.h"
#include "engine/core/numeric.h"

namespace qz7 {

void RandomGenerator::set_state(int32_t value, int64_t steps) {
    // A value of 0 would stay 0 at every step, since each step only multiplies.
    if (value < 1 || value >= kModulus || steps < 0)
        throw RuntimeFailure("Not a state of the random stream: " + std::to_string(value) + " after " +
                             std::to_string(steps) + " draws");
    value_ = value;
    steps_ = steps;
}

int32_t RandomGenerator::random_integer(int32_t low, int32_t high) {
    forth();
    const float r = real_item();
    // Subtracted as unsigned, because a wide range could overflow a signed difference.
    const int32_t difference = static_cast<int32_t>(static_cast<uint32_t>(high) - static_cast<uint32_t>(low));
    const float d = static_cast<float>(difference);
    const float l = static_cast<float>(low);
    const float t = d * r;
    const float v = t + l;
    // For 1 to 6 and r = 0.25, v is 5 * 0.25 + 1 = 2.25, which gives 2.
    const int32_t result = round_half_away(v);
    if (trace_) trace_->push_back({'i', low, high, result});
    return result;
}

bool RandomGenerator::random_boolean(int32_t percent) {
    forth();
    const float t = 100.0f * real_item();
    const bool result = percent != 0 && static_cast<float>(percent) >= t;
    if (trace_) trace_->push_back({'b', percent, 0, result ? 1 : 0});
    return result;
}

int32_t RandomGenerator::seed_from_time_of_day(int32_t hour, int32_t minute, int32_t second) {
    const int32_t packed = hour * 65536 + minute * 256 + second;
    // Midnight packs to 0, which would hold the stream at 0.
    return packed > 0 ? packed : 1;
}

}  // namespace qz7
