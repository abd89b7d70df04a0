/*
 * Both integer roundings finish in checked_to_int, so an unrepresentable result throws instead of
 * wrapping.
 */
#include "engine/core/numeric.h"

#include <cmath>
#include <string>

#include "engine/core/failure.h"

namespace qz7 {

int32_t checked_to_int(double x) {
    // Tested before the cast, which is undefined out of range; 2147483647.5 passes and truncates
    // to 2147483647.
    if (!std::isfinite(x) || x < -2147483648.0 || x >= 2147483648.0) {
        throw RuntimeFailure("Real value out of integer range: " + std::to_string(x));
    }
    return static_cast<int32_t>(x);
}

float round_half_away_real(float x) {
    // 0.49999997f sums to 1.0f here and rounds to 1; the double overload gives 0.
    const float shifted = std::fabs(x) + 0.5f;  // rounded to float before the floor
    const float magnitude = std::floor(shifted);
    if (x > 0.0f) return magnitude;
    if (x < 0.0f) return -magnitude;
    // Zeros of either sign and NaN end here.
    return 0.0f;
}

int32_t round_half_away(float x) { return checked_to_int(round_half_away_real(x)); }

int32_t round_half_away(double x) {
    const double magnitude = std::floor(std::fabs(x) + 0.5);
    return checked_to_int(x < 0.0 ? -magnitude : magnitude);
}

}  // namespace qz7
