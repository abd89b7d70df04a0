/*
 * Exercises the engine's containers and references: lists that carry their own cursor, sorted
 * lists, bounded arrays, grids, deep copies, casts and the registry that makes objects from class
 * names. List positions count from 1; a search answers 0 for an absent element, and a cursor past
 * the end stands at count + 1. The list tests change a small list or move its cursor, then check
 * both the contents and where the cursor stands. Access out of bounds or through a void reference
 * must raise RuntimeFailure.
 */
#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/class_registry.h"
#include "engine/core/deep.h"
#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/records/small_records.h"

namespace qz7 {
namespace {

List<int32_t> list_of(std::initializer_list<int32_t> values) {
    List<int32_t> l;
    for (int32_t v : values) l.extend(v);
    return l;
}

std::vector<int32_t> contents(const List<int32_t>& l) { return {l.begin(), l.end()}; }

TEST(List, CursorWalksFromOneToAfter) {
    auto l = list_of({10, 20, 30});
    // A list just filled has its cursor before the first element, so start() has to come before
    // the first item().
    EXPECT_TRUE(l.before());
    EXPECT_TRUE(l.off());
    std::vector<int32_t> seen;
    for (l.start(); !l.after(); l.forth()) seen.push_back(l.item());
    EXPECT_EQ(seen, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(l.index(), 4);
    EXPECT_THROW(l.item(), RuntimeFailure);
    l.forth();  // stays after
    EXPECT_EQ(l.index(), 4);
}

TEST(List, EmptyListStartsAfter) {
    List<int32_t> l;
    l.start();
    EXPECT_TRUE(l.after());
    EXPECT_THROW(l.remove(), RuntimeFailure);
}

TEST(List, RemoveLeavesCursorOnTheNextElement) {
    auto l = list_of({1, 2, 3, 4});
    // Remove the even numbers while walking, the way the turn phases drop fired events.
    l.start();
    // Only the branch that keeps an element steps forward. Once 2 is removed the cursor already
    // stands on 3, and a forth() there would skip it.
    while (!l.after()) {
        if (l.item() % 2 == 0) {
            l.remove();
        } else {
            l.forth();
        }
    }
    EXPECT_EQ(contents(l), (std::vector<int32_t>{1, 3}));
    l.go_i_th(2);
    l.remove();
    EXPECT_TRUE(l.after());
}

TEST(List, InsertionsAndPruneKeepTheCursorOnItsElement) {
    auto l = list_of({5, 6, 7});
    l.go_i_th(2);
    // The cursor follows its element, not its position: 6 moves from place 2 to 3 here and back to
    // 2 when 4 is pruned.
    l.put_front(4);
    EXPECT_EQ(l.item(), 6);
    l.prune(4);
    EXPECT_EQ(l.item(), 6);
    l.prune(6);  // the cursor's own element goes: the cursor stands on the next one
    EXPECT_EQ(l.item(), 7);
    EXPECT_EQ(l.index_of(5), 1);
    EXPECT_EQ(l.index_of(42), 0);
}

TEST(List, CopyIsShallowWithItsOwnCursor) {
    List<Ref<HqStruct>> a;
    a.extend(HqStruct::make("Joffre", 3));
    a.extend(HqStruct::make("Foch", 5));
    a.start();
    // The copy takes over the cursor position, 1, and moves on its own from then on; the elements
    // remain shared objects.
    List<Ref<HqStruct>> b = a;
    b.forth();
    EXPECT_EQ(a.index(), 1);
    EXPECT_EQ(b.index(), 2);
    EXPECT_TRUE(a.i_th(2) == b.i_th(2));  // same object
    b.item()->set_name("Petain");
    EXPECT_EQ(a.i_th(2)->name, "Petain");
    b.extend(HqStruct::make("Haig", 4));
    EXPECT_EQ(a.count(), 2);
    int n = 0;
    for (const auto& h : b) n += h->rating;  // range-for leaves the cursor alone
    EXPECT_EQ(n, 12);
    EXPECT_EQ(b.index(), 2);
}

TEST(List, ReferenceAndObjectComparison) {
    List<Ref<HqStruct>> l;
    l.extend(HqStruct::make("Moltke", 4));
    auto twin = HqStruct::make("Moltke", 4);
    EXPECT_FALSE(l.has(twin));
    // Until this call has() compares references, so an equal twin is not found; afterwards has()
    // and index_of() compare contents.
    l.compare_objects();
    EXPECT_TRUE(l.has(twin));
    EXPECT_EQ(l.index_of(HqStruct::make("Moltke", 5)), 0);
}

TEST(SortedList, NewestOfEqualsComesFirst) {
    SortedList<Ref<HqStruct>> l;  // highest rating first
    auto a = HqStruct::make("a", 3);
    auto b = HqStruct::make("b", 5);
    auto c = HqStruct::make("c", 3);
    auto d = HqStruct::make("d", 9);
    // The order grows as a, then b a, then b c a, since c goes ahead of the equally rated a, and
    // finally d b c a.
    for (const auto& h : {a, b, c, d}) l.extend(h);
    std::string order;
    for (const auto& h : l) order += h->name;
    EXPECT_EQ(order, "dbca");
}

TEST(SortedList, IntegersAscending) {
    SortedList<int32_t> l;
    for (int32_t v : {4, 1, 3, 1, 2}) l.extend(v);
    EXPECT_EQ((std::vector<int32_t>{l.begin(), l.end()}), (std::vector<int32_t>{1, 1, 2, 3, 4}));
}

TEST(Array, OwnBoundsChecked) {
    // Both bounds are inclusive, so 1 to 65 holds 65 items; an upper bound one below the lower
    // makes an empty array.
    Array<int32_t> a(1, 65);
    EXPECT_EQ(a.count(), 65);
    a.put(7, 65);
    EXPECT_EQ(a[65], 7);
    EXPECT_THROW(a.item(0), RuntimeFailure);
    EXPECT_THROW(a.put(1, 66), RuntimeFailure);
    Array<int32_t> zero_based(0, 19);
    EXPECT_NO_THROW(zero_based.item(0));
    EXPECT_THROW(zero_based.item(20), RuntimeFailure);
    Array<int32_t> empty(1, 0);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_THROW(empty.item(1), RuntimeFailure);
}

TEST(Map, RowMajorAndBoundsChecked) {
    Map<int32_t> m(3, 2);
    m.put(9, 2, 1);
    // Cell (2, 1) lies at index 1 * 3 + 2 = 5, the last of six.
    EXPECT_EQ(m.cells().back(), 9);  // (w-1, h-1) is the last cell
    m.put(4, 1, 0);
    EXPECT_EQ(m.cells()[1], 4);
    struct Case {
        int32_t x, y;
    };
    // Each coordinate needs its own check: (3, 0) would compute to index 3, which is inside the
    // storage but belongs to (0, 1).
    for (Case c : {Case{-1, 0}, Case{3, 0}, Case{0, 2}, Case{0, -1}}) {
        EXPECT_THROW(m.item(c.x, c.y), RuntimeFailure) << c.x << "," << c.y;
    }
    Map<int32_t> one(1, 1);
    EXPECT_EQ(one.item(0, 0), 0);
    Map<Ref<Unit>> refs(2, 2);
    EXPECT_TRUE(refs.item(1, 1).is_void());
}

TEST(DeepCopy, KeepsSharingAndCompareEqual) {
    auto list = make_ref<List<Ref<HqStruct>>>();
    auto shared = HqStruct::make("Hindenburg", 7);
    list->extend(shared);
    // The same object is put in twice so that the copy can be checked for holding one new object
    // in both places, not two.
    list->extend(shared);
    list->extend(HqStruct::make("Ludendorff", 6));
    auto copy = deep_copy(list);
    ASSERT_FALSE(copy == list);
    EXPECT_TRUE(copy->i_th(1) == copy->i_th(2));
    EXPECT_FALSE(copy->i_th(1) == shared);
    EXPECT_TRUE(deep_equal(*list, *copy));
    copy->i_th(3)->rating = 1;
    EXPECT_FALSE(deep_equal(*list, *copy));
}

TEST(Ref, VoidCallAndCasts) {
    Ref<GameObject> none;
    try {
        none->set_index(1);
        FAIL() << "no failure";
    } catch (const RuntimeFailure& f) {
        EXPECT_NE(std::string(f.what()).find("void"), std::string::npos);
    }
    Ref<GameObject> unit = make_ref<Unit>();
    EXPECT_FALSE(unit.as<Unit>().is_void());
    // On an object of another class as() answers void while cast() throws; a void reference passes
    // through cast() as void.
    EXPECT_TRUE(Ref<GameObject>(make_ref<GameObject>()).as<Unit>().is_void());
    EXPECT_THROW(Ref<GameObject>(make_ref<GameObject>()).cast<Unit>(), RuntimeFailure);
    EXPECT_TRUE(none.cast<Unit>().is_void());
}

TEST(ClassRegistry, MakesOnlyRegisteredClassesUnderTheirOwnNames) {
    const auto& registry = ClassRegistry::instance();
    for (const auto& name : registry.names()) {
        auto blank = registry.make(name);
        ASSERT_TRUE(blank) << name;
        // Comparing the made object's own name with the registered one catches an entry filed
        // under the wrong name.
        EXPECT_EQ(blank->class_name(), name);
    }
    EXPECT_TRUE(registry.has("LIST[MAP_POSITION]"));
    EXPECT_FALSE(registry.make("NO_SUCH_CLASS"));
}

}  // namespace
}  // namespace qz7
