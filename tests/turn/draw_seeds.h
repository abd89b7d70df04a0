#pragma once
// Steering the game's random stream in a test: a seed whose next draws give what a case needs.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"

namespace qz7::testing {

// One draw a case needs: the bounds and a test of what it gives.
struct WantedDraw {
    int32_t low;
    int32_t high;
    std::function<bool(int32_t)> ok;
};

inline WantedDraw draw_equal(int32_t low, int32_t high, int32_t value) {
    return {low, high, [value](int32_t r) { return r == value; }};
}
inline WantedDraw draw_any(int32_t low, int32_t high) {
    return {low, high, [](int32_t) { return true; }};
}
inline WantedDraw draw_at_most(int32_t low, int32_t high, int32_t value) {
    return {low, high, [value](int32_t r) { return r <= value; }};
}

// The first seed whose draws, one after another, pass the tests.
inline int32_t seed_giving(const std::vector<WantedDraw>& wanted) {
    for (int32_t seed = 1; seed < 50'000'000; ++seed) {
        RandomGenerator g(seed);
        bool all = true;
        for (const WantedDraw& w : wanted)
            if (!w.ok(g.random_integer(w.low, w.high))) {
                all = false;
                break;
            }
        if (all) return seed;
    }
    throw std::runtime_error("no seed gives these draws");
}

// Puts the stream at the start of those draws, keeping its trace.
inline void steer(RandomGenerator& rnd, const std::vector<WantedDraw>& wanted, std::vector<RandomDraw>* trace) {
    rnd = RandomGenerator(seed_giving(wanted));
    rnd.set_trace(trace);
}

}  // namespace qz7::testing
