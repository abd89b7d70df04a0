#include <gtest/gtest.h>

#include <vector>

#include "dialogs/statistics/history_graph.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
namespace hg = history_graph;

List<int32_t> history_of(const std::vector<int32_t>& values) {
    List<int32_t> list;
    for (int32_t v : values) list.extend(v);
    return list;
}

TEST(HistoryGraph, TheStepNarrowsWithTheEntriesDownToNothing) {
    const struct {
        int32_t n, width;
    } cases[] = {{0, 700}, {1, 700}, {2, 350}, {3, 233}, {350, 2}, {351, 1}, {700, 1}, {701, 0}};
    for (const auto& c : cases) EXPECT_EQ(hg::step_width(c.n), c.width) << c.n;
}

TEST(HistoryGraph, ScalesRoundUpToTheNextHundred) {
    const List<int32_t> zeros = history_of({0, 0}), hundred = history_of({100}), mixed = history_of({99, 250}),
                        none;
    EXPECT_EQ(hg::scale_maximum({&zeros}), 100);
    EXPECT_EQ(hg::scale_maximum({&hundred}), 200);
    EXPECT_EQ(hg::scale_maximum({&zeros, &mixed}), 300);
    EXPECT_EQ(hg::scale_maximum({&none}), 0);
    // Morale reaches its hundred: 100 per cent is a scale of 100, 101 one of 200.
    EXPECT_EQ(hg::morale_scale_maximum(hundred), 100);
    EXPECT_EQ(hg::morale_scale_maximum(history_of({40, 101})), 200);
    EXPECT_EQ(hg::morale_scale_maximum(none), 0);
}

TEST(HistoryGraph, AtMostThreePositionsCarryADate) {
    const struct {
        int32_t n;
        std::vector<int32_t> dated;
    } cases[] = {{1, {}},        {2, {1}},       {3, {1, 2}},    {4, {1, 2, 3}},  {5, {2, 4}},
                 {6, {1, 3, 5}}, {7, {2, 4, 6}}, {8, {2, 4, 6}}, {9, {2, 5, 8}}, {10, {2, 5, 8}},
                 {12, {3, 6, 9}}};
    for (const auto& c : cases) EXPECT_EQ(hg::date_positions(c.n), c.dated) << c.n;
}

TEST(HistoryGraph, LinesTruncateOnceAStep) {
    const int x0 = 100, y0 = 500;
    // Three entries: the last vertex stops one pixel short of the axis's end.
    const List<int32_t> three = history_of({10, 20, 30});
    const std::vector<Point> plain = hg::line_points(three, 3, hg::step_width(3), 100, x0, y0, 2, hg::LineRule::plain);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain.front(), (Point{x0, y0 + 2}));
    EXPECT_EQ(plain.back(), (Point{x0 + 699, y0 + 2 - 120}));
    // Held on zero: up 333, level, level, then re-anchored through the truncated height to 201.
    const List<int32_t> income = history_of({500, 0, 0, 300});
    const std::vector<Point> held = hg::line_points(income, 4, 175, 600, x0, y0, 0, hg::LineRule::hold_on_zero);
    const std::vector<int> heights = [&] {
        std::vector<int> h;
        for (const Point& p : held) h.push_back(y0 - p.y);
        return h;
    }();
    EXPECT_EQ(heights, (std::vector<int>{0, 333, 333, 333, 201}));
    // Plain, the same entries fall to the axis and climb again.
    EXPECT_EQ(hg::line_points(income, 4, 175, 600, x0, y0, 0, hg::LineRule::plain)[2].y, y0);
    // One entry: a single step across the whole axis.
    const std::vector<Point> one = hg::line_points(history_of({50}), 1, hg::step_width(1), 100, x0, y0, 0,
                                                   hg::LineRule::plain);
    EXPECT_EQ(one.back(), (Point{x0 + 700, y0 - 200}));
    // Morale starts at 100 per cent with a level step; on a scale of 200 that is half the height.
    const std::vector<Point> morale = hg::line_points(history_of({100, 150}), 2, 350, 200, x0, y0, 0,
                                                      hg::LineRule::morale);
    EXPECT_EQ(morale, (std::vector<Point>{{x0, y0 - 200}, {x0 + 350, y0 - 200}, {x0 + 700, y0 - 300}}));
    // No scale or no entry: no line at all.
    EXPECT_TRUE(hg::line_points(three, 3, 233, 0, x0, y0, 0, hg::LineRule::plain).empty());
    EXPECT_TRUE(hg::line_points(List<int32_t>(), 0, 700, 100, x0, y0, 0, hg::LineRule::morale).empty());
}

TEST(HistoryGraph, DatesAndTotals) {
    Array<std::string> months(1, 12);
    for (int32_t m = 1; m <= 12; ++m) months.item(m) = "M" + std::to_string(m);
    EXPECT_EQ(hg::date_text(Date::make(1916, 3, 7), months), "7 M3 '16");
    EXPECT_EQ(hg::total(history_of({5, 6, 7}), 2), 11);
    EXPECT_EQ(hg::total(history_of({5}), 3), 5);
}

}  // namespace
}  // namespace qz7::test
