// Damaged and crafted files give nothing, never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/grid.h"
#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "store_support.h"

namespace qz7 {
namespace {

using K = StoredKind;

// The smallest class that can refer to its own kind, so the tests can build a cycle or a chain of
// any length with it. node_registry() adds it to the engine's classes so that the reader can make
// it.
class TestNode : public Object {
    QZ7_OBJECT(TestNode, "TEST_NODE")
public:
    Ref<TestNode> next;
    int32_t value = 0;
    void visit_fields(FieldVisitor& v) override {
        visit_value(v, "next", next);
        visit_value(v, "value", value);
    }
};
QZ7_OBJECT_DEFINE(TestNode)

const ClassRegistry& node_registry() {
    // Built on the first call and kept until the program ends, so the pointer that refused() puts
    // in its options stays valid through each read.
    static const ClassRegistry r = [] {
        ClassRegistry r;
        register_engine_classes(r);
        r.add<TestNode>();
        return r;
    }();
    return r;
}

// Counts a null result and a thrown std::exception alike as refusal, so it does not tell which
// check refused the file. The bytes are made before the call, outside the try: an exception from
// the writer fails the test instead of passing as a refusal by the reader.
bool refused(const std::vector<uint8_t>& file, const StoreLimits& limits = {}) {
    ReadOptions options;
    options.registry = &node_registry();
    options.limits = limits;
    try {
        return read_stored_graph(file, options) == nullptr;
    } catch (const std::exception&) {
        return true;
    }
}

// A small campaign-like graph: recorded actions sharing a unit and a path, a grid and a sprite list.
std::vector<uint8_t> small_file() {
    auto unit = make_ref<Unit>();
    unit->type_id = 1;
    auto path = make_ref<List<MapPosition>>();
    path->extend(MapPosition{1, 1});
    path->extend(MapPosition{2, 1});
    GameList<Ref<ReplayStruct>> replays;
    replays.extend(ReplayStruct::make(MapPosition{1, 1}, MapPosition{2, 1}, 10, 0, 0, 0, 3, 1, path, unit, false, false));
    // This replay has no start position while the first has both, so the bytes to be damaged hold
    // an optional position in its empty and its filled form. Both replays refer to the same path
    // and unit.
    replays.extend(ReplayStruct::make(std::nullopt, MapPosition{2, 2}, 0, 5, 0, 0, 13, 2, path, unit, true, false));
    return write_stored_graph(replays);
}

// The baseline for the damage tests below: were the whole file refused too, their refusals would
// prove nothing.
TEST(HostileFile, TheSmallFileItselfIsAccepted) { EXPECT_FALSE(refused(small_file())); }

TEST(HostileFile, EveryTruncationGivesNothing) {
    const auto file = small_file();
    // Runs from the empty file to the file short of its last byte; the whole file is left out
    // because it is valid.
    for (size_t n = 0; n < file.size(); ++n) {
        EXPECT_TRUE(refused(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<ptrdiff_t>(n)))) << n;
    }
}

TEST(HostileFile, EverySingleBitFlipGivesNothing) {
    const auto file = small_file();
    for (size_t byte = 0; byte < file.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            // Each flip starts from a fresh copy, so exactly one bit differs from the valid file.
            // The loop also reaches the bytes of the checksum itself.
            auto damaged = file;
            // For bit 3 the mask is 1 << 3 = 0x08, and the exclusive or turns over that bit alone.
            damaged[byte] ^= static_cast<uint8_t>(1 << bit);
            EXPECT_TRUE(refused(damaged)) << byte << ":" << bit;
        }
    }
}

TEST(HostileFile, ExtraBytesAfterTheChecksumGiveNothing) {
    auto file = small_file();
    file.push_back(0);
    EXPECT_TRUE(refused(file));
}

TEST(HostileFile, CyclesAreRefused) {
    auto a = make_ref<TestNode>();
    // One node without a successor is accepted, so the refusals that follow come from the cycle
    // and not from the class.
    EXPECT_FALSE(refused(write_stored_graph(*a)));
    // The shortest cycle, one node that is its own successor; the two-node cycle below closes only
    // through a second object.
    a->next = a;
    EXPECT_TRUE(refused(write_stored_graph(*a)));
    auto b = make_ref<TestNode>();
    a->next = b;
    b->next = a;
    EXPECT_TRUE(refused(write_stored_graph(*a)));
    a->next.reset();  // break the cycle so both can be freed
}

TEST(HostileFile, ChainsLongerThanTheLimitAreRefused) {
    // 65 nodes: 64 references from the root to the last one.
    auto chain = [](int nodes) {
        auto head = make_ref<TestNode>();
        auto node = head;
        // Starts at 1 because the head already counts as a node, so chain(65) makes 64 links.
        for (int i = 1; i < nodes; ++i) {
            node->next = make_ref<TestNode>();
            node = node->next;
        }
        return write_stored_graph(*head);
    };
    // The two sides of the default limit: 64 references in a row are accepted, and 65, from 66
    // nodes, are refused.
    EXPECT_FALSE(refused(chain(65)));
    EXPECT_TRUE(refused(chain(66)));
}

TEST(HostileFile, TheMemoryBudgetHoldsBeforeObjectsAreMade) {
    // Objects stored with no fields at all cost one byte each in the file.
    GameList<Ref<GameObject>> list;
    for (int i = 0; i < 5000; ++i) list.extend(make_ref<GameObject>());
    const auto file = write_stored_graph(list);
    StoreLimits small;
    // 65536 bytes for 5000 objects leave about 13 bytes for each, while the file itself needs far
    // less. The same file passes under the default limits just below, so only the budget can
    // refuse it.
    small.memory_budget = 64 * 1024;
    EXPECT_FALSE(refused(file));
    EXPECT_TRUE(refused(file, small));
    StoreLimits few;
    // The graph has 5001 objects, the list and its 5000 elements, so it is well over this limit.
    few.max_objects = 1000;
    EXPECT_TRUE(refused(file, few));
}

TEST(HostileFile, TheWholeFileIsCapped) {
    StoreLimits tiny;
    // One byte below the real size, so a file that is otherwise valid is refused for its length
    // alone.
    tiny.max_file_bytes = small_file().size() - 1;
    EXPECT_TRUE(refused(small_file(), tiny));
}

// One malformed body and the text printed when it is accepted. The body is built only when the
// loop at the end of the test calls build.
struct Crafted {
    const char* what;
    std::function<test::BodyBuilder()> build;
};

// With kHqRating, the stored layout that the crafted headquarters files declare. A payload for it
// is a text followed by a 32-bit integer, in that order.
const LayoutEntry kHqName{"name", K::text, {}};
const LayoutEntry kHqRating{"rating", K::integer, {}};

// Declares one class and one object of it, then lets the payload append the field values. The
// payload gets the builder itself, so it can also alter bytes already written.
test::BodyBuilder hq_body(const std::function<void(test::BodyBuilder&)>& payload) {
    test::BodyBuilder b;
    b.classes(1).klass("HQ_STRUCT", {kHqName, kHqRating}).objects({0});
    payload(b);
    return b;
}

// The declared count and the number of elements written are separate, so that a count can lie:
// position_list(5, 2) announces five positions and holds the bytes of two.
test::BodyBuilder position_list(uint32_t count, int elements) {
    test::BodyBuilder b;
    b.classes(1).klass(node_registry(), "LIST[MAP_POSITION]").objects({0});
    // The byte is the list's object_comparison flag, which stands before the count.
    b.u8(0).varuint(count);
    for (int i = 0; i < elements; ++i) b.i32(i).i32(i);
    return b;
}

// Writes 16 cells whatever the sides say, so only sides whose product is 16, such as 4 by 4, agree
// with the payload.
test::BodyBuilder grid(uint32_t width, uint32_t height) {
    test::BodyBuilder b;
    b.classes(1).klass(node_registry(), "MAP[INTEGER]").objects({0});
    b.varuint(width).varuint(height);
    for (int i = 0; i < 16; ++i) b.i32(0);
    return b;
}

TEST(HostileFile, CraftedFilesGiveNothing) {
    // Sound bodies from the same helpers must be accepted first. Otherwise a mistake in a helper
    // would make the cases below pass for the wrong reason.
    ASSERT_FALSE(refused(hq_body([](auto& b) { b.text("Foch").i32(5); }).file()));
    ASSERT_FALSE(refused(position_list(2, 2).file()));
    ASSERT_FALSE(refused(grid(4, 4).file()));
    {
        test::BodyBuilder engineers;
        engineers.classes(1).klass("ENGINEERS", {{"fortification_start_date", K::optional_date, {}}}).objects({0});
        // An optional date is a presence byte, a 32-bit year, a month byte and a day byte: here 1,
        // 1915, 3, 1 for 1 March 1915.
        engineers.u8(1).i32(1915).u8(3).u8(1);
        ASSERT_FALSE(refused(engineers.file()));
    }

    const std::vector<Crafted> cases = {
        {"unknown class",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass("NO_SUCH_CLASS", {}).objects({0});
             return b;
         }},
        {"class named twice",
         [] {
             test::BodyBuilder b;
             // Both entries have the right layout and the one object uses the first, so the
             // repeated name is the only defect.
             b.classes(2).klass("HQ_STRUCT", {kHqName, kHqRating}).klass("HQ_STRUCT", {kHqName, kHqRating});
             b.objects({0}).text("").i32(0);
             return b;
         }},
        {"reference to an object of the wrong class",
         [] {
             test::BodyBuilder b;
             b.classes(2).klass(node_registry(), "DATA_MAP_ENTRY").klass("HQ_STRUCT", {kHqName, kHqRating});
             // References number the objects from 1, so 2 means the second object, an HQ_STRUCT,
             // which is not of the class this field holds.
             b.objects({0, 1}).varuint(2).i32(0).i32(0);  // object := the headquarters name
             b.text("Foch").i32(5);
             return b;
         }},
        {"reference to a missing object",
         [] {
             test::BodyBuilder b;
             // The file has one object, so reference 2 points past the end of the object table.
             b.classes(1).klass(node_registry(), "TEST_NODE").objects({0}).varuint(2).i32(0);
             return b;
         }},
        {"count of 2^32 - 1", [] { return position_list(0xFFFFFFFFu, 2); }},
        {"count larger than the bytes left", [] { return position_list(5, 2); }},
        {"count over the element limit", [] { return position_list((1u << 22) + 1, 0); }},
        {"grid side over the limit", [] { return grid(4097, 1); }},
        {"grid larger than the file", [] { return grid(2048, 2048); }},
        {"number longer than 32 bits",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass(node_registry(), "LIST[MAP_POSITION]").objects({0}).u8(0);
             // Each byte of such a number carries seven bits and a continuation bit. Five bytes of
             // 0xFF already give 35 bits and still ask for more.
             for (int i = 0; i < 5; ++i) b.u8(0xFF);
             b.u8(0x01);
             return b;
         }},
        {"number not in its shortest form",
         [] {
             test::BodyBuilder b;
             // 0x80 0x00 is zero spread over two bytes where a single 0x00 would do. The leading
             // u8(0) is the comparison flag, not part of the number.
             b.classes(1).klass(node_registry(), "LIST[MAP_POSITION]").objects({0}).u8(0).u8(0x80).u8(0x00);
             return b;
         }},
        {"container elements of another kind",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass("LIST[MAP_POSITION]", {{"object_comparison", K::boolean, {}},
                                                       {"count", K::length, {}},
                                                       {"item", K::integer, {}}});
             // The element 7 agrees with the layout the file declares, so what is refused is the
             // declared kind, which is not the one the class has.
             b.objects({0}).u8(0).varuint(1).i32(7);
             return b;
         }},
        {"count in a record",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass("HQ_STRUCT", {{"rating", K::length, {}}, kHqName});
             b.objects({0}).varuint(0).text("");
             return b;
         }},
        {"boolean byte of 2",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass(node_registry(), "LIST[MAP_POSITION]").objects({0}).u8(2).varuint(0);
             return b;
         }},
        {"unknown field kind",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass("HQ_STRUCT", {kHqName});
             // Has to come before objects(), which appends more bytes and would move back() off
             // the kind.
             b.bytes.back() = 42;  // the kind byte of the last field
             b.objects({0}).text("");
             return b;
         }},
        {"field named twice", [] {
             test::BodyBuilder b;
             b.classes(1).klass("HQ_STRUCT", {kHqName, kHqName}).objects({0}).text("").text("");
             return b;
         }},
        {"invalid date",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass("PRODUCTION_STRUCT", {{"date", K::date, {}}}).objects({0});
             // 30 February 1914: each part is in a plausible range, but the day does not exist in
             // that month.
             b.i32(1914).u8(2).u8(30);
             return b;
         }},
        {"optional date that does not exist",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass("ENGINEERS", {{"fortification_start_date", K::optional_date, {}}}).objects({0});
             b.u8(1).i32(1915).u8(13).u8(1);
             return b;
         }},
        {"optional date with a presence byte of 2",
         [] {
             test::BodyBuilder b;
             b.classes(1).klass("ENGINEERS", {{"fortification_start_date", K::optional_date, {}}}).objects({0});
             // The date behind the presence byte is valid, so the 2 alone is wrong; only 0 and 1
             // can stand there.
             b.u8(2).i32(1915).u8(3).u8(1);
             return b;
         }},
        {"object count larger than the file",
         [] {
             test::BodyBuilder b;
             // Writes the start of the object table by hand, since objects() would list as many
             // objects as it announces. Two million objects are claimed and almost no bytes
             // follow.
             b.classes(1).klass(node_registry(), "GAME_OBJECT").varuint(2'000'000).varuint(0);
             return b;
         }},
        {"root out of range",
         [] { return hq_body([](auto& b) { b.bytes.back() = 2; b.text("").i32(0); }); }},
        {"object the root does not reach",
         [] {
             test::BodyBuilder b;
             // Both objects are complete, but an HQ_STRUCT holds no references, so no path leads
             // from one to the other.
             b.classes(1).klass("HQ_STRUCT", {kHqName, kHqRating}).objects({0, 0});
             b.text("a").i32(1).text("b").i32(2);
             return b;
         }},
        {"bytes after the last object", [] { return hq_body([](auto& b) { b.text("").i32(0).u8(0); }); }},
        {"text over the limit", [] { return hq_body([](auto& b) { b.varuint((1u << 20) + 1); }); }},
    };
    for (const auto& c : cases) {
        // file() wraps the body as it did for the sound ones above, so a refusal here comes from
        // the body's content and not from its wrapping.
        EXPECT_TRUE(refused(c.build().file())) << c.what;
    }
}

TEST(HostileFile, ChecksRegisteredForTheRootClassRefuseTheGraph) {
    GraphChecks checks;
    // A check returns its complaints and an empty list means the graph passes: rating 3 is read,
    // rating 0 makes the reader throw StoreFormatError.
    checks.add("HQ_STRUCT", [](Object& root) {
        return dynamic_cast<HqStruct&>(root).rating >= 1 ? std::vector<std::string>{}
                                                          : std::vector<std::string>{"an HQ rates from 1"};
    });
    ReadOptions options;
    options.checks = &checks;
    EXPECT_TRUE(read_stored_graph(write_stored_graph(*HqStruct::make("Haig", 3)), options));
    EXPECT_THROW(read_stored_graph(write_stored_graph(*HqStruct::make("Haig", 0)), options), StoreFormatError);
    // Other roots are not checked, even when they hold the checked class.
    GameList<Ref<GameObject>> other;
    EXPECT_TRUE(read_stored_graph(write_stored_graph(other), options));
}

}  // namespace
}  // namespace qz7
