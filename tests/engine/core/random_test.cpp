/*
 * Pins the random generator to exact values, because a seed must give the same sequence of draws
 * each time. The tests follow the raw sequence, its scaling to integers and percentages, the
 * number of steps used and the seed taken from a time of day.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace qz7 {
namespace {

TEST(Random, MinimalStandardSequence) {
    RandomGenerator g(1);
    const int32_t expected[] = {16807, 282475249, 1622650073, 984943658, 1144108930, 470211272};
    for (int32_t x : expected) {
        g.forth();
        EXPECT_EQ(g.item(), x);
    }
    RandomGenerator h(1);
    for (int i = 0; i < 10000; ++i) h.forth();
    EXPECT_EQ(h.item(), 1043618065);  // the published check value of the minimal standard
    EXPECT_EQ(h.steps(), 10000);
}

TEST(Random, FirstDrawsOfAKnownSeed) {
    // Seed 1: x = 16807, 282475249, 1622650073, 984943658 give r*99 + 1 = 1.0008, 14.02, 75.81, 46.41.
    RandomGenerator g(1);
    EXPECT_EQ(g.random_integer(1, 100), 1);
    EXPECT_EQ(g.random_integer(1, 100), 14);
    EXPECT_EQ(g.random_integer(1, 100), 76);
    EXPECT_EQ(g.random_integer(1, 100), 46);
    EXPECT_EQ(g.steps(), 4);
}

TEST(Random, TopOfTheStreamIsExactlyOne) {
    RandomGenerator g(2147483646);
    // No step is taken first: 2147483646 / 2147483647 is so near one that it rounds to 1.0 as a
    // float.
    EXPECT_FLOAT_EQ(g.real_item(), 1.0f);
    RandomGenerator h(1);
    EXPECT_GT(h.real_item(), 0.0f);
}

TEST(Random, DegenerateRangesAndPercentages) {
    RandomGenerator g(12345);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(g.random_integer(5, 5), 5);
    struct Case {
        int32_t percent;
        bool always;
    };
    for (Case c : {Case{0, false}, Case{-5, false}, Case{100, true}, Case{250, true}}) {
        for (int i = 0; i < 500; ++i) EXPECT_EQ(g.random_boolean(c.percent), c.always) << c.percent;
    }
    // Draws with a settled outcome still take one step each, 200 + 2000 here; skipping them would
    // shift all later draws.
    EXPECT_EQ(g.steps(), 200 + 4 * 500);
}

TEST(Random, EndsComeHalfAsOften) {
    RandomGenerator g(777);
    int32_t counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        // Rounding r * 2 gives 0 below 0.25, 1 up to 0.75 and 2 above, hence a quarter, a half and
        // a quarter of the draws.
        const int32_t v = g.random_integer(0, 2);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        ++counts[v];
    }
    EXPECT_NEAR(counts[0], 7500, 400);
    EXPECT_NEAR(counts[1], 15000, 400);
    EXPECT_NEAR(counts[2], 7500, 400);
}

TEST(Random, SeedFromTimeOfDay) {
    // Midnight would give 0, a state that multiplication cannot leave, so 1 takes its place.
    EXPECT_EQ(RandomGenerator::seed_from_time_of_day(0, 0, 0), 1);
    EXPECT_EQ(RandomGenerator::seed_from_time_of_day(13, 5, 9), 13 * 65536 + 5 * 256 + 9);
}

}  // namespace
}  // namespace qz7
