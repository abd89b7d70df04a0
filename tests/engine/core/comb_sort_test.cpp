/*
 * Checks the comb sort of GameList and the order some record types define for it. Probe notes each
 * comparison while a log is attached, which lets the tests work out gaps and passes from outside
 * the sort. The remaining tests look at the sorted result or call operator< directly.
 */
#include <gtest/gtest.h>

#include "engine/records/game_list.h"
#include "engine/records/small_records.h"

namespace qz7 {
namespace {

// An element that notes every comparison, so a test can read the gaps the sort used.
struct Probe : Object {
    QZ7_OBJECT(Probe, "PROBE")
    int32_t key = 0;
    int32_t id = 0;
    // The log is shared by all probes and points to a vector local to a test, so each test sets it
    // back to null before that vector is gone.
    static inline std::vector<std::pair<int32_t, int32_t>>* log = nullptr;
    bool operator<(const Probe& o) const {
        if (log) log->emplace_back(id, o.id);
        return key < o.key;
    }
    void visit_fields(FieldVisitor& v) override { v.field("key", key); }
};
QZ7_OBJECT_DEFINE(Probe)

GameList<Ref<Probe>> probes(std::initializer_list<int32_t> keys) {
    GameList<Ref<Probe>> l;
    // The id records the original position, so moves remain visible between equal keys.
    int32_t id = 0;
    for (int32_t k : keys) {
        auto p = make_ref<Probe>();
        p->key = k;
        p->id = id++;
        l.extend(p);
    }
    return l;
}

TEST(CombSort, GapsOfTenElements) {
    auto l = probes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});  // already sorted: one clean pass per gap
    std::vector<std::pair<int32_t, int32_t>> compared;
    Probe::log = &compared;
    l.sort();
    Probe::log = nullptr;
    // Passes compare (rear, front) pairs; the first pair of each pass shows the gap.
    std::vector<int32_t> gaps;
    // The list is sorted already, so ids equal positions and a pair with front 0 opens a pass.
    for (size_t i = 0; i < compared.size(); ++i) {
        if (compared[i].second == 0) gaps.push_back(compared[i].first);
    }
    // Each gap is the previous one divided by 1.3 with the fraction dropped: 10 gives 7, 7 gives
    // 5, then 3, 2 and 1. A pass with gap g makes 10 - g comparisons, hence 3 + 5 + 7 + 8 + 9.
    EXPECT_EQ(gaps, (std::vector<int32_t>{7, 5, 3, 2, 1}));
    EXPECT_EQ(compared.size(), 3u + 5u + 7u + 8u + 9u);
}

TEST(CombSort, TwoDescendingSwapOnceThenOneCleanPass) {
    auto l = probes({2, 1});
    std::vector<std::pair<int32_t, int32_t>> compared;
    Probe::log = &compared;
    l.sort();
    Probe::log = nullptr;
    // Two elements start at gap 1. The first pass swaps, so a second one has to confirm that
    // nothing is left to exchange.
    EXPECT_EQ(compared.size(), 2u);
    EXPECT_EQ(l.i_th(1)->key, 1);
}

TEST(CombSort, EmptyAndSingleDoNothing) {
    auto one = probes({4});
    std::vector<std::pair<int32_t, int32_t>> compared;
    Probe::log = &compared;
    one.sort();
    probes({}).sort();
    Probe::log = nullptr;
    EXPECT_TRUE(compared.empty());
}

TEST(CombSort, EqualItemsNeverExchanged) {
    auto l = probes({3, 1, 3, 1, 3, 2, 3});
    l.sort();
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const auto& p : l) got.emplace_back(p->key, p->id);
    // Comb sort is not stable in general; equal items only move when swapped past a smaller one.
    for (size_t i = 1; i < got.size(); ++i) EXPECT_LE(got[i - 1].first, got[i].first);
    auto same = probes({5, 5, 5, 5});
    same.sort();
    // The comparison is strict, so equal keys never trigger a swap and the ids keep their order.
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(same.i_th(i)->id, i - 1);
}

TEST(CombSort, RecordOrders) {
    GameList<Ref<HqStruct>> hq;
    for (int32_t r : {3, 9, 5}) hq.extend(HqStruct::make("", r));
    hq.sort();
    // A higher rating counts as smaller, so sorting puts the best first.
    EXPECT_EQ(hq.i_th(1)->rating, 9);
    EXPECT_EQ(hq.i_th(2)->rating, 5);
    EXPECT_EQ(hq.i_th(3)->rating, 3);

    auto near = MapPathPosition::make(0, 0, 2.0f);
    auto far = MapPathPosition::make(0, 0, 5.0f);
    // The larger value sorts first here too. Equal values are not less than each other, even when
    // the positions differ.
    EXPECT_TRUE(*far < *near);
    EXPECT_FALSE(*near < *MapPathPosition::make(1, 1, 2.0f));

    auto early = ProductionStruct::make({}, Date::make(1915, 3, 1), false, {});
    auto late = ProductionStruct::make({}, Date::make(1915, 3, 15), false, {});
    EXPECT_TRUE(*early < *late);
    // With equal dates the differing flag does not decide the order.
    EXPECT_FALSE(*early < *ProductionStruct::make({}, Date::make(1915, 3, 1), true, {}));
}

}  // namespace
}  // namespace qz7
