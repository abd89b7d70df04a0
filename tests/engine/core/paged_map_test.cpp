// The paged grid of references: pages made only by a write of an object, every change counted, and the
// stored form the same as a row-major grid's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/deep.h"
#include "engine/core/grid.h"
#include "engine/records/unit.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"

namespace qz7 {
namespace {

// 70 x 3 is 210 cells: three whole pages of 64 and a last page of 18.
using UnitLayerOfTest = Map<Ref<Unit>>;
constexpr int32_t kWide = 70;
constexpr int32_t kHigh = 3;

size_t pages_made(const UnitLayerOfTest& m) {
    size_t n = 0;
    for (size_t k = 0; k < m.page_count(); ++k) n += m.page_made(k) ? 1 : 0;
    return n;
}

TEST(PagedMap, OnlyAWriteOfAnObjectMakesAPageAndOnlyAChangeCounts) {
    UnitLayerOfTest m(kWide, kHigh);
    ASSERT_EQ(m.page_count(), 4u);
    const uint64_t blank = m.writes();
    for (int32_t y = 0; y < kHigh; ++y)
        for (int32_t x = 0; x < kWide; ++x) m.put(Ref<Unit>(), x, y);
    EXPECT_EQ(pages_made(m), 0u);
    EXPECT_EQ(m.writes(), blank);

    const Ref<Unit> unit = make_ref<Unit>();
    m.put(unit, kWide - 1, kHigh - 1);  // the last cell, on the short last page
    EXPECT_EQ(pages_made(m), 1u);
    EXPECT_TRUE(m.page_made(3));
    EXPECT_EQ(m.item(kWide - 1, kHigh - 1), unit);
    EXPECT_TRUE(m.item(kWide - 2, kHigh - 1).is_void());
    EXPECT_TRUE(m.item(0, 0).is_void());
    EXPECT_EQ(m.writes(), blank + 1);
    EXPECT_EQ(m.page_written(3), m.writes());
    EXPECT_LT(m.page_written(0), m.writes());

    m.put(unit, kWide - 1, kHigh - 1);  // the same object again changes nothing
    EXPECT_EQ(m.writes(), blank + 1);
    m.put(Ref<Unit>(), kWide - 1, kHigh - 1);
    EXPECT_TRUE(m.item(kWide - 1, kHigh - 1).is_void());
    EXPECT_EQ(m.writes(), blank + 2);

    struct Case {
        int32_t x, y;
    };
    for (Case c : {Case{-1, 0}, Case{kWide, 0}, Case{0, kHigh}, Case{0, -1}}) {
        EXPECT_THROW(m.item(c.x, c.y), RuntimeFailure) << c.x << "," << c.y;
        EXPECT_THROW(m.put(unit, c.x, c.y), RuntimeFailure) << c.x << "," << c.y;
    }

    // Filled with an object, every cell of the grid holds it and none past it; filled void, no page
    // stays made.
    m.fill(unit);
    std::vector<size_t> held;
    m.for_each_held([&](size_t i, const Ref<Unit>& u) {
        EXPECT_EQ(u, unit);
        held.push_back(i);
    });
    EXPECT_EQ(held.size(), size_t(kWide * kHigh));
    EXPECT_EQ(held.back(), size_t(kWide * kHigh - 1));
    m.fill(Ref<Unit>());
    EXPECT_EQ(pages_made(m), 0u);
    EXPECT_TRUE(m.item(5, 1).is_void());
}

TEST(PagedMap, WalkOfTheHeldCellsSeesTheWritesOfItsVisits) {
    UnitLayerOfTest m(kWide, kHigh);
    const Ref<Unit> a = make_ref<Unit>();
    const Ref<Unit> b = make_ref<Unit>();
    m.put(a, 3, 0);      // cell 3
    m.put(a, 10, 2);     // cell 150
    m.put(a, 69, 2);     // cell 209
    std::vector<size_t> seen;
    m.for_each_held([&](size_t i, const Ref<Unit>&) {
        seen.push_back(i);
        if (i == 3) {
            m.put(Ref<Unit>(), 10, 2);  // taken away before the walk reaches it
            m.put(b, 5, 1);             // cell 75, on a page not made until now
        }
    });
    EXPECT_EQ(seen, (std::vector<size_t>{3, 75, 209}));
    // A copy holds the same objects on pages of its own.
    UnitLayerOfTest copy(m);
    copy.put(Ref<Unit>(), 3, 0);
    EXPECT_EQ(m.item(3, 0), a);
    EXPECT_EQ(copy.item(5, 1), b);
    // An assignment counts as a write of every page, later than any before it.
    const uint64_t before = m.writes();
    m = copy;
    EXPECT_GT(m.writes(), before);
    for (size_t k = 0; k < m.page_count(); ++k) EXPECT_EQ(m.page_written(k), m.writes());
    EXPECT_TRUE(m.item(3, 0).is_void());
}

// The fields a visitor meets, as names and whether a reference was void.
struct PagedMapFields final : FieldVisitor {
    std::vector<std::string> met;
    void field(const char* n, bool&) override { met.emplace_back(n); }
    void field(const char* n, int32_t&) override { met.emplace_back(n); }
    void field(const char* n, float&) override { met.emplace_back(n); }
    void field(const char* n, std::string&) override { met.emplace_back(n); }
    void field(const char* n, Date&) override { met.emplace_back(n); }
    void field(const char* n, std::optional<Date>&) override { met.emplace_back(n); }
    void field(const char* n, MapPosition&) override { met.emplace_back(n); }
    void field(const char* n, std::optional<MapPosition>&) override { met.emplace_back(n); }
    void field(const char* n, RefField& v) override { met.emplace_back(std::string(n) + (v.get() ? "+" : "")); }
    void length(const char* n, int32_t& v) override { met.emplace_back(std::string(n) + "=" + std::to_string(v)); }
};

TEST(PagedMap, StoredAsEveryCellInRowOrderAndReadBackOnItsOwnPages) {
    auto m = UnitLayerOfTest::make(kWide, kHigh);
    const Ref<Unit> unit = make_ref<Unit>();
    unit->type_id = 4;
    m->put(unit, 1, 0);    // cell 1, page 0
    m->put(unit, 68, 2);   // cell 208, page 3: one object in two cells
    PagedMapFields fields;
    m->visit_fields(fields);
    std::vector<std::string> expected{"width=70", "height=3"};
    for (int32_t i = 0; i < kWide * kHigh; ++i) expected.emplace_back(i == 1 || i == 208 ? "cell+" : "cell");
    EXPECT_EQ(fields.met, expected);

    const auto bytes = write_stored_graph(*m);
    auto read = Ref<Object>(read_stored_graph(bytes)).cast<UnitLayerOfTest>();
    ASSERT_TRUE(read);
    EXPECT_TRUE(deep_equal(*m, *read));
    EXPECT_EQ(write_stored_graph(*read), bytes);
    EXPECT_EQ(read->item(1, 0), read->item(68, 2));
    EXPECT_EQ(read->item(68, 2)->type_id, 4);
    EXPECT_EQ(pages_made(*read), 2u);
    EXPECT_TRUE(read->page_made(0) && read->page_made(3));
}

}  // namespace
}  // namespace qz7
