// The paged grid of numbers: it reads as a grid of the whole map would, cell for cell, while only a
// write of anything but zero makes a page.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/deep.h"
#include "engine/core/paged_grid.h"

namespace qz7 {
namespace {

// 70 x 3 is 210 cells: three whole pages of 64 and a last page of 18.
constexpr int32_t kNumbersWide = 70;
constexpr int32_t kNumbersHigh = 3;

template <class T>
std::vector<T> all_cells(const PagedMap<T>& m) {
    std::vector<T> out;
    for (int32_t y = 0; y < m.height(); ++y)
        for (int32_t x = 0; x < m.width(); ++x) out.push_back(m.item(x, y));
    return out;
}

TEST(PagedNumberGrid, ReadsAsAWholeGridWhileOnlyAWriteOfAValueMakesAPage) {
    PagedMap<float> paged(kNumbersWide, kNumbersHigh);
    Map<float> whole(kNumbersWide, kNumbersHigh);
    const auto both = [&](float v, int32_t x, int32_t y) {
        paged.put(v, x, y);
        whole.put(v, x, y);
    };
    for (int32_t x = 0; x < kNumbersWide; ++x) both(0.0f, x, 1);
    EXPECT_EQ(paged.pages_made(), 0u) << "zero written onto pages not made leaves them so";
    EXPECT_TRUE(paged.all_blank());

    both(2.5f, kNumbersWide - 1, kNumbersHigh - 1);  // the last cell, on the short last page
    both(-0.0f, 3, 0);                 // a negative zero is a value of its own
    both(1e-30f, 64, 0);
    EXPECT_EQ(paged.pages_made(), 3u);
    EXPECT_FALSE(paged.all_blank());
    EXPECT_TRUE(std::signbit(paged.item(3, 0)));
    EXPECT_EQ(all_cells(paged), std::vector<float>(whole.cells()));

    // Written back to zero, a page stays made and reads as zero again.
    both(0.0f, kNumbersWide - 1, kNumbersHigh - 1);
    both(0.0f, 3, 0);
    both(0.0f, 64, 0);
    EXPECT_TRUE(paged.all_blank());
    EXPECT_EQ(all_cells(paged), std::vector<float>(whole.cells()));

    struct Off {
        int32_t x, y;
    };
    for (Off c : {Off{-1, 0}, Off{kNumbersWide, 0}, Off{0, kNumbersHigh}, Off{0, -1}}) {
        EXPECT_THROW(paged.item(c.x, c.y), RuntimeFailure) << c.x << "," << c.y;
        EXPECT_THROW(paged.put(1.0f, c.x, c.y), RuntimeFailure) << c.x << "," << c.y;
    }
}

TEST(PagedNumberGrid, SameCellsComparesValuesWhetherOrNotAPageWasMade) {
    struct Case {
        const char* what;
        int32_t a_value, b_value;  // written at (5, 1) of a and b
        int32_t b_width;
        bool b_zeroed;  // b's value written back to zero
        bool same;
    };
    const Case cases[] = {
        {"both blank, one page made and zeroed", 0, 7, kNumbersWide, true, true},
        {"a value on one side", 7, 0, kNumbersWide, false, false},
        {"the same value on both", 7, 7, kNumbersWide, false, true},
        {"another size", 0, 0, kNumbersWide + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedMap<int32_t> a(kNumbersWide, kNumbersHigh);
        PagedMap<int32_t> b(c.b_width, kNumbersHigh);
        a.put(c.a_value, 5, 1);
        b.put(c.b_value, 5, 1);
        if (c.b_zeroed) b.put(0, 5, 1);
        EXPECT_EQ(a.same_cells(b), c.same);
        EXPECT_EQ(b.same_cells(a), c.same);
    }
}

TEST(PagedNumberGrid, FillAndDeepCopyKeepEveryCellAndNonePastTheGrid) {
    PagedMap<int32_t> m(kNumbersWide, kNumbersHigh);
    m.fill(4);
    EXPECT_EQ(all_cells(m), std::vector<int32_t>(kNumbersWide * kNumbersHigh, 4));
    // A grid written cell by cell holds the same as the filled one, the short last page included.
    PagedMap<int32_t> written(kNumbersWide, kNumbersHigh);
    for (int32_t y = 0; y < kNumbersHigh; ++y)
        for (int32_t x = 0; x < kNumbersWide; ++x) written.put(4, x, y);
    EXPECT_TRUE(m.same_cells(written));

    m.put(9, 1, 2);
    const Ref<PagedMap<int32_t>> original = make_ref<PagedMap<int32_t>>(m);
    const Ref<PagedMap<int32_t>> copy = deep_copy(original);
    ASSERT_NE(copy.get(), original.get());
    EXPECT_EQ(all_cells(*copy), all_cells(m));
    copy->put(1, 1, 2);
    EXPECT_EQ(original->item(1, 2), 9) << "the copy has pages of its own";

    m.fill(0);
    EXPECT_EQ(m.pages_made(), 0u);
    EXPECT_TRUE(m.all_blank());
}

}  // namespace
}  // namespace qz7
