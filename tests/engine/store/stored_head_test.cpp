// The head of a stored file: the first objects' values read from the start of the file alone.
#include <gtest/gtest.h>

#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/stored_files.h"
#include "engine/store/stored_head.h"
#include "engine/store/writer.h"
#include "store_support.h"

namespace qz7 {
namespace {

// A list of two replay steps: the list is object 1, its steps 2 and 3, their unit 4.
std::vector<uint8_t> replay_file() {
    auto list = make_ref<GameList<Ref<ReplayStruct>>>();
    auto unit = make_ref<Unit>();
    list->extend(ReplayStruct::make(MapPosition{1, 2}, MapPosition{2, 2}, 5, 0, 0, 0, 3, 1, nullptr, unit, false, false));
    list->extend(ReplayStruct::make(std::nullopt, MapPosition{4, 4}, 0, 0, 0, 0, 13, 2, nullptr, unit, true, true));
    return write_stored_graph(*list);
}

TEST(StoredHead, GivesTheFirstObjectsValuesAsStored) {
    const std::vector<uint8_t> file = replay_file();
    const auto read = read_stored_head(file, file.size(), 4);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->fault, HeadFault::none) << read->why;
    const StoredHead& head = *read->head;
    EXPECT_EQ(head.root, 1u);
    EXPECT_EQ(head.object_count, 4u);
    // The root and what it refers to directly, not the unit its steps refer to.
    ASSERT_EQ(head.objects.size(), 3u);
    EXPECT_EQ(head.objects[0].get<int32_t>("count"), 2);
    const HeadObject& second = *head.object(3);
    EXPECT_EQ(second.class_name, ReplayStruct::static_class_name());
    const auto start = second.get<std::optional<MapPosition>>("start_position");
    ASSERT_TRUE(start) << "an empty position is a value of the field";
    EXPECT_FALSE(*start);
    EXPECT_EQ(second.get<std::optional<MapPosition>>("end_position"), std::optional<MapPosition>(MapPosition{4, 4}));
    EXPECT_EQ(second.get<StoredObjectNumber>("unit"), StoredObjectNumber{4});
    EXPECT_EQ(second.get<int32_t>("country_id"), 2);
    // A field of another kind, or none of that name, gives nothing.
    EXPECT_FALSE(second.get<std::string>("country_id"));
    EXPECT_FALSE(second.get<int32_t>("no such field"));
    EXPECT_EQ(head.object(4), nullptr);
}

TEST(StoredHead, EveryPrefixGivesNothingYetOrTheWholeHead) {
    const std::vector<uint8_t> file = replay_file();
    const auto whole = read_stored_head(file, file.size(), 2);
    ASSERT_TRUE(whole && whole->head);
    size_t first_enough = file.size();
    for (size_t n = 0; n < file.size(); ++n) {
        const auto read = read_stored_head(std::span(file).first(n), file.size(), 2);
        if (!read) continue;
        first_enough = std::min(first_enough, n);
        ASSERT_EQ(read->fault, HeadFault::none) << "a prefix of " << n << " bytes: " << read->why;
        ASSERT_EQ(read->head->objects.size(), 2u);
        EXPECT_EQ(read->head->objects[1].fields, whole->head->objects[1].fields) << n;
    }
    EXPECT_LT(first_enough, file.size() - 20) << "the head is read before the end of the file";
}

TEST(StoredHead, SaysWhatIsWrongWithAFileThatHasNone) {
    const std::vector<uint8_t> good = replay_file();
    std::vector<uint8_t> noise(3000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7 + 3);
    std::vector<uint8_t> bad_class_count = good;
    bad_class_count[kStoreHeaderSize] = 0;  // no class at all
    std::vector<uint8_t> newer_format = good;
    newer_format[8] = 2;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        uint64_t size;  // the file's size as its folder gives it
        HeadFault fault;
    } cases[] = {
        {"noise", noise, noise.size(), HeadFault::not_stored},
        {"a few bytes", {'Q', 'Z'}, 2, HeadFault::not_stored},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 10), good.size() - 10, HeadFault::incomplete},
        {"grown", good, good.size() + 1, HeadFault::incomplete},
        {"a tag alone", std::vector<uint8_t>(good.begin(), good.begin() + 8), 8, HeadFault::incomplete},
        {"no class", bad_class_count, good.size(), HeadFault::malformed},
        {"another stored-file version", newer_format, good.size(), HeadFault::malformed},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        bytes.resize(c.size, 0);
        const auto read = read_stored_head(bytes, c.size, 4);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->fault, c.fault) << c.what;
        EXPECT_FALSE(read->head) << c.what;
    }
}

TEST(StoredHead, AFileIsReadOnlyAsFarAsItsHead) {
    test::ScratchFolder folder;
    const std::string path = folder.file("replays.sav");
    const std::vector<uint8_t> file = replay_file();
    replace_file(path, file);
    const StoredHeadRead read = read_stored_head(path, file.size(), 1);
    ASSERT_EQ(read.fault, HeadFault::none) << read.why;
    EXPECT_EQ(read.head->objects.size(), 1u);
    EXPECT_EQ(read_stored_head(folder.file("missing.sav"), 100, 1).fault, HeadFault::not_stored);
    // A file shorter than its folder said: it changed while it was read.
    EXPECT_EQ(read_stored_head(path, file.size() + 100, 1).fault, HeadFault::incomplete);
}

// Heads larger than the first read: a table of the objects' classes past it (many objects), and a root
// whose own payload passes the room the object count leaves for it (a long text). Each is read from the
// file as from memory, without the rest of the file.
TEST(StoredHead, AHeadLargerThanTheFirstReadIsReadWholeAndNoFurther) {
    test::ScratchFolder folder;
    auto many = make_ref<GameList<Ref<ReplayStruct>>>();
    auto unit = make_ref<Unit>();
    for (int32_t i = 0; i < 30000; ++i)
        many->extend(ReplayStruct::make(MapPosition{i % 50, 2}, MapPosition{2, 2}, 5, 0, 0, 0, 3, 1, nullptr,
                                        unit, false, false));
    auto long_text = make_ref<List<std::string>>();
    long_text->extend(std::string(200000, 'x'));
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        bool small_head;  // far smaller than the file
    } cases[] = {{"many objects", write_stored_graph(*many), true},
                 {"a long text", write_stored_graph(*long_text), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("head.sav");
        replace_file(path, c.file);
        const auto in_memory = read_stored_head(c.file, c.file.size(), 4);
        ASSERT_TRUE(in_memory && in_memory->head);
        const StoredHeadRead read = read_stored_head(path, c.file.size(), 4);
        ASSERT_EQ(read.fault, HeadFault::none) << read.why;
        EXPECT_GT(read.bytes_read, kFirstHeadRead);
        ASSERT_EQ(read.head->objects.size(), in_memory->head->objects.size());
        for (size_t i = 0; i < read.head->objects.size(); ++i)
            EXPECT_EQ(read.head->objects[i].fields, in_memory->head->objects[i].fields) << i;
        if (c.small_head) EXPECT_LT(read.bytes_read, c.file.size() / 4) << "of " << c.file.size();
    }
}

}  // namespace
}  // namespace qz7
