#pragma once
// The engine's one rounding rule and its one float-to-integer conversion. Reals are 32-bit floats.
#include <cstdint>

namespace qz7 {

// x converted to a 32-bit integer; NaN, infinities and values outside the range are a RuntimeFailure.
int32_t checked_to_int(double x);

// sign(x) * floor(|x| + 0.5) with |x| + 0.5 rounded to a float first: halves go away from zero.
float round_half_away_real(float x);
int32_t round_half_away(float x);
// The same rule for the few sums the rules work out in double precision.
int32_t round_half_away(double x);

}  // namespace qz7
