// Every storable class survives writing and reading with its values and its sharing, and the writer is
// deterministic.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/deep.h"
#include "engine/core/grid.h"
#include "engine/core/reference_visitor.h"
#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "store_support.h"

namespace qz7 {
namespace {

// References in a graph, and how many distinct objects they reach.
struct Reach final : ReferenceVisitor {
    std::vector<Object*> seen;
    size_t references = 0;
    void walk(Object& root) {
        seen.push_back(&root);
        for (size_t i = 0; i < seen.size(); ++i) seen[i]->visit_fields(*this);
    }
    void reference(RefField& v) override {
        auto t = v.get();
        if (!t) return;
        ++references;
        if (std::find(seen.begin(), seen.end(), t.get()) == seen.end()) seen.push_back(t.get());
    }
};

TEST(StoredGraph, EveryRegisteredClassRoundTrips) {
    const auto& registry = ClassRegistry::instance();
    // Random values break the invariants a campaign is checked for; the encoding is what is tested here.
    const GraphChecks no_checks;
    ReadOptions options;
    options.checks = &no_checks;
    size_t shared = 0;
    for (const auto& name : registry.names()) {
        for (int32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            test::GraphFiller filler(registry, seed * 7919);
            auto original = filler.make(name);
            const auto bytes = write_stored_graph(*original);
            std::shared_ptr<Object> copy;
            ASSERT_NO_THROW(copy = read_stored_graph(bytes, options));
            ASSERT_TRUE(copy);
            EXPECT_STREQ(copy->class_name(), name.c_str());
            EXPECT_TRUE(deep_equal(*original, *copy));
            EXPECT_EQ(write_stored_graph(*copy), bytes);
            Reach reach;
            reach.walk(*original);
            shared += reach.references + 1 - reach.seen.size();
        }
    }
    EXPECT_GT(shared, 0u) << "no graph had a shared target";
}

// The writer's quick walk (records with a fixed visit read from their fields' places, a container's
// items taken in runs) writes the bytes of the walk that visits every value as one field, for every
// registered class filled at random.
TEST(StoredGraph, TheQuickWalkWritesTheBytesOfTheWalkFieldByField) {
    const auto& registry = ClassRegistry::instance();
    for (const auto& name : registry.names()) {
        for (int32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            test::GraphFiller filler(registry, seed * 104729);
            auto original = filler.make(name);
            EXPECT_EQ(write_stored_graph(*original), write_stored_graph(*original, 0, StoreWalk::every_field_visited));
        }
    }
}

// A record that declares its visit fixed but visits a field only in some states, and one whose visit
// gives a value made for the visit, not a member of its own.
class FieldsByState : public Object {
    QZ7_OBJECT(FieldsByState, "TEST_FIELDS_BY_STATE")
    QZ7_FIXED_FIELDS
    bool extra = false;
    int32_t value = 0;
    void visit_fields(FieldVisitor& v) override {
        v.field("extra", extra);
        if (extra) v.field("value", value);
    }
};
QZ7_OBJECT_DEFINE(FieldsByState)

class FieldMadeForTheVisit : public Object {
    QZ7_OBJECT(FieldMadeForTheVisit, "TEST_FIELD_MADE_FOR_THE_VISIT")
    QZ7_FIXED_FIELDS
    int32_t half = 0;
    void visit_fields(FieldVisitor& v) override {
        int32_t whole = 2 * half;
        v.field("whole", whole);
        if (whole != 2 * half) half = whole / 2;
    }
};
QZ7_OBJECT_DEFINE(FieldMadeForTheVisit)

TEST(StoredGraph, AFixedVisitThatVariesIsCaughtAndOneOfValuesMadeForItIsVisited) {
#ifdef NDEBUG
    GTEST_SKIP() << "the writer holds fixed visits to their first object only where assertions are on";
#else
    auto varied = make_ref<List<Ref<FieldsByState>>>();
    varied->extend(make_ref<FieldsByState>());
    auto second = make_ref<FieldsByState>();
    second->extra = true;
    second->value = 7;
    varied->extend(second);
    EXPECT_THROW(write_stored_graph(*varied), std::logic_error);

    auto made = make_ref<List<Ref<FieldMadeForTheVisit>>>();
    for (int32_t i = 1; i <= 3; ++i) {
        auto o = make_ref<FieldMadeForTheVisit>();
        o->half = i;
        made->extend(o);
    }
    const std::vector<uint8_t> bytes = write_stored_graph(*made);
    EXPECT_EQ(bytes, write_stored_graph(*made, 0, StoreWalk::every_field_visited));
    // The three values 2, 4 and 6 as the visit gives them, the last payload of the file before its
    // checksum.
    const std::vector<uint8_t> last(bytes.end() - 4 - 12, bytes.end() - 4);
    EXPECT_EQ(last, (std::vector<uint8_t>{2, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0}));
#endif
}

TEST(StoredGraph, SharedTargetsStayShared) {
    // One unit in two grid cells and in a replay; one list of positions held twice.
    auto unit = make_ref<Unit>();
    unit->type_id = 7;
    auto path = make_ref<List<MapPosition>>();
    path->extend(MapPosition{3, 4});
    auto replays = make_ref<GameList<Ref<ReplayStruct>>>();
    replays->extend(ReplayStruct::make(MapPosition{1, 2}, std::nullopt, 1, 2, 3, 4, 13, 2, path, unit, true, false));
    replays->extend(ReplayStruct::make(std::nullopt, MapPosition{5, 6}, 0, 0, 0, 0, 1, 3, path, unit, false, true));
    replays->extend(replays->first());

    auto copy = Ref<Object>(read_stored_graph(write_stored_graph(*replays))).cast<GameList<Ref<ReplayStruct>>>();
    ASSERT_EQ(copy->count(), 3);
    EXPECT_EQ(copy->i_th(1), copy->i_th(3));
    EXPECT_NE(copy->i_th(1), copy->i_th(2));
    EXPECT_EQ(copy->i_th(1)->unit, copy->i_th(2)->unit);
    EXPECT_EQ(copy->i_th(1)->list, copy->i_th(2)->list);
    EXPECT_EQ(copy->i_th(2)->end_position, (MapPosition{5, 6}));
    EXPECT_FALSE(copy->i_th(2)->start_position.has_value());
    EXPECT_NE(copy->i_th(1)->unit, unit);
}

TEST(StoredGraph, PolymorphicElementsKeepTheirClass) {
    GameList<Ref<GameObject>> sprites;
    sprites.extend(make_ref<GameObject>());
    sprites.extend(make_ref<Unit>());
    sprites.compare_objects();
    auto copy = Ref<Object>(read_stored_graph(write_stored_graph(sprites))).cast<GameList<Ref<GameObject>>>();
    EXPECT_STREQ(copy->i_th(1)->class_name(), "GAME_OBJECT");
    EXPECT_STREQ(copy->i_th(2)->class_name(), "UNIT");
    EXPECT_TRUE(copy->object_comparison());
}

// A record whose class name is text it is given, so that one name can stand at several addresses.
class NamedNode final : public Object {
public:
    explicit NamedNode(const char* name = "NAMED_NODE") : name_(name) {}
    const char* class_name() const override { return name_; }
    std::shared_ptr<Object> new_blank() const override { return std::make_shared<NamedNode>(name_); }
    void visit_fields(FieldVisitor& v) override {
        v.field("value", value);
        visit_value(v, "next", next);
    }
    int32_t value = 0;
    Ref<NamedNode> next;

private:
    const char* name_;
};

TEST(StoredGraph, OneClassNameAtSeveralAddressesIsOneClass) {
    // A chain whose every node has its class name at an address of its own, and the same chain with
    // one name for all: the file has one class either way.
    std::deque<std::string> names;
    const auto chain = [&](bool own_names) {
        auto root = make_ref<NamedNode>();
        Ref<NamedNode> at = root;
        for (int32_t i = 1; i <= 4; ++i) {
            at->next = own_names ? make_ref<NamedNode>(names.emplace_back("NAMED_NODE").c_str())
                                 : make_ref<NamedNode>();
            at = at->next;
            at->value = i;
        }
        return root;
    };
    const auto own_names = chain(true);
    ASSERT_NE(own_names->class_name(), own_names->next->class_name());
    EXPECT_EQ(write_stored_graph(*own_names), write_stored_graph(*chain(false)));
}

TEST(StoredGraph, ObjectsOfOneTypeUnderNamesOfTheirOwnAreEachOfTheirNamedClass) {
    // A chain of nodes of one type, one after another in the walk, each under a name of its own: each
    // is of the class its name gives, not of the one the node before it had.
    const char* names[] = {"NODE_A", "NODE_B", "NODE_B", "NODE_A", "NODE_C"};
    const auto root = make_ref<NamedNode>("NODE_ROOT");
    Ref<NamedNode> at = root;
    for (const char* name : names) {
        at->next = make_ref<NamedNode>(name);
        at = at->next;
    }
    for (const StoreWalk walk : {StoreWalk::fixed_fields_read_in_place, StoreWalk::every_field_visited}) {
        const StoredGraphPieces pieces = walk_stored_graph(*root, 0, walk);
        EXPECT_EQ(pieces.class_count, 4u);
        EXPECT_EQ(pieces.object_classes, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    }
}

// Graphs that share objects, each numbering them in its own order, written at once on several threads:
// each file is the one its graph gives walked alone, however the walks fall together (the numbers the
// writer keeps in the objects are a walk's own), and walked again after the others.
TEST(StoredGraph, GraphsSharingObjectsWrittenAtOnceAreEachWrittenAsAlone) {
    auto units = make_ref<List<Ref<Unit>>>();
    for (int32_t i = 0; i < 20000; ++i) {
        auto unit = make_ref<Unit>();
        unit->type_id = i % 23;
        units->extend(unit);
    }
    auto reversed = make_ref<List<Ref<Unit>>>();
    reversed->extend(make_ref<Unit>());
    for (int32_t i = units->count(); i >= 1; --i) reversed->extend(units->i_th(i));
    // Each unit twice in each list: a walk meets every unit again after giving it its number.
    for (const auto& list : {units, reversed})
        for (int32_t i = 1, n = list->count(); i <= n; ++i) list->extend(list->i_th(i));
    const std::vector<Ref<List<Ref<Unit>>>> graphs{units, reversed};
    const std::vector<std::vector<uint8_t>> alone{write_stored_graph(*units), write_stored_graph(*reversed)};
    ASSERT_NE(alone[0], alone[1]);

    std::atomic<int32_t> wrong{0};
    std::vector<std::thread> writers;
    std::latch together(4);
    for (size_t t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            together.arrive_and_wait();
            for (int32_t round = 0; round < 8; ++round)
                if (write_stored_graph(*graphs[(t + round) % 2]) != alone[(t + round) % 2]) ++wrong;
        });
    for (std::thread& w : writers) w.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(write_stored_graph(*units), alone[0]);
    EXPECT_EQ(write_stored_graph(*reversed), alone[1]);
}

// Texts of every length among other values: those that fill the writer's buffer or go past it, and
// the values after them, come back whole and in their order.
TEST(StoredGraph, TextsOfEveryLengthComeBackWhole) {
    auto texts = make_ref<List<std::string>>();
    for (size_t n : {0, 1, 5, 127, 128, 2000, 2031, 2032, 2033, 2048, 4100, 3, 70000, 0, 9})
        texts->extend(std::string(n, static_cast<char>('a' + n % 26)));
    const std::vector<uint8_t> bytes = write_stored_graph(*texts);
    auto copy = Ref<Object>(read_stored_graph(bytes)).cast<List<std::string>>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(deep_equal(*texts, *copy));
    EXPECT_EQ(bytes, write_stored_graph(*texts, 0, StoreWalk::every_field_visited));
}

// A map's cells go to the writer in runs of references: long runs of empty cells, and numbers of one,
// two and three bytes, over many fills of the writer's buffer.
TEST(StoredGraph, LongRunsOfReferencesComeBackWhole) {
    Map<Ref<GameObject>> cells(240, 120);
    std::vector<Ref<GameObject>> made;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 240; ++x) {
            const int32_t i = y * 240 + x;
            if (i % 4 == 0 || (y > 40 && y < 48)) continue;  // empty, and a band of empty rows
            if (i % 9 == 0 && !made.empty()) {
                cells.put(made[made.size() / 2], x, y);  // one met before
                continue;
            }
            made.push_back(make_ref<GameObject>());
            made.back()->index = i;
            cells.put(made.back(), x, y);
        }
    ASSERT_GT(made.size(), size_t{1} << 14);
    const std::vector<uint8_t> bytes = write_stored_graph(cells);
    EXPECT_EQ(bytes, write_stored_graph(cells, 0, StoreWalk::every_field_visited));
    auto copy = Ref<Object>(read_stored_graph(bytes)).cast<Map<Ref<GameObject>>>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(deep_equal(cells, *copy));
    EXPECT_FALSE(copy->item(0, 0));
    EXPECT_EQ(copy->item(199, 119)->index, 119 * 240 + 199);
}

TEST(StoredGraph, GridsKeepTheirShapeAndCells) {
    Map<float> grid(120, 60);
    grid.put(2.5f, 119, 0);
    grid.put(-1.0f, 0, 59);
    auto copy = Ref<Object>(read_stored_graph(write_stored_graph(grid))).cast<Map<float>>();
    EXPECT_EQ(copy->width(), 120);
    EXPECT_EQ(copy->height(), 60);
    EXPECT_EQ(copy->item(119, 0), 2.5f);
    EXPECT_EQ(copy->item(0, 59), -1.0f);
    EXPECT_EQ(copy->item(5, 5), 0.0f);
}

}  // namespace
}  // namespace qz7
