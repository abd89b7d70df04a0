// The address table of the graph walks keeps every number through its growth and answers "none"
// for an address it was never given.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/pointer_numbers.h"

namespace qz7 {
namespace {

TEST(PointerNumbers, KeepsTheFirstNumberOfEachAddressThroughGrowth) {
    // Neighbouring addresses, as objects of one allocation run lie, and far more than the first room.
    std::vector<int> cells(20000);
    PointerNumbers numbers(4);
    for (size_t i = 0; i < cells.size(); i += 2) {
        const auto n = static_cast<uint32_t>(i / 2 + 1);
        EXPECT_EQ(numbers.insert(&cells[i], n), n);
    }
    EXPECT_EQ(numbers.size(), cells.size() / 2);
    for (size_t i = 0; i < cells.size(); ++i) {
        const uint32_t want = i % 2 == 0 ? static_cast<uint32_t>(i / 2 + 1) : 0;
        ASSERT_EQ(numbers.find(&cells[i]), want) << "cell " << i;
    }
    // A second number for an address already numbered is refused: the first one stays.
    EXPECT_EQ(numbers.insert(&cells[10], 999999), 6u);
    EXPECT_EQ(numbers.find(&cells[10]), 6u);
    EXPECT_EQ(numbers.size(), cells.size() / 2);
}

TEST(PointerNumbers, AnEmptyTableKnowsNoAddress) {
    int x = 0;
    const PointerNumbers numbers;
    EXPECT_EQ(numbers.find(&x), 0u);
    EXPECT_EQ(numbers.size(), 0u);
}

}  // namespace
}  // namespace qz7
