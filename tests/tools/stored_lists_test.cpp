// The stored sprite lists read back through the game's reader with the frame of every item.
#include <gtest/gtest.h>

#include "engine/records/game_list.h"
#include <set>
#include <tuple>

#include "engine/records/unit.h"
#include "engine/store/reader.h"
#include "tools/assetgen/generate.h"

namespace qz7::assetgen {
namespace {

using SpriteList = GameList<Ref<GameObject>>;

std::shared_ptr<SpriteList> read_back(const char* entry) {
    const Bytes bytes = stored_sprite_list_file(entry, QZ7_DATA_DIR);
    auto root = read_stored_graph(bytes);
    return std::dynamic_pointer_cast<SpriteList>(root);
}

TEST(StoredLists, EveryListReadsBackWithItemsNumberedByFrame) {
    // Item i draws frame i + offset; road and rail pieces start at edge pattern 1, whose frame is 2.
    const std::tuple<const char*, int, int> lists[] = {
        {"Snf\\road.snf", 255, 1}, {"Snf\\rail.snf", 255, 1},  {"Snf\\river.snf", 56, 0}, {"Snf\\terrain.snf", 208, 0},
        {"Snf\\tile.snf", 80, 0},  {"Snf\\symbol.snf", 16, 0}, {"Snf\\unit.snf", 530, 0},
    };
    for (const auto& [entry, count, offset] : lists) {
        SCOPED_TRACE(entry);
        const auto list = read_back(entry);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), count);
        for (int32_t i = 1; i <= count; ++i) { ASSERT_EQ(list->i_th(i)->index, i + offset); }
    }
    EXPECT_THROW(stored_sprite_list_file("Snf\\other.snf", QZ7_DATA_DIR), std::runtime_error);
}

// The fortify dialog and the trench pass look fortifications up by kind and edge pattern.
TEST(StoredLists, ResourceTemplatesHoldAFortificationOfEachKindPerEdgePattern) {
    const auto list = read_back("Snf\\resource.snf");
    ASSERT_TRUE(list);
    std::set<std::pair<int32_t, int32_t>> fortifications;
    for (const auto& item : *list) {
        auto r = item.as<Resource>();
        ASSERT_TRUE(r);
        EXPECT_GE(r->index, 1);
        EXPECT_LE(r->index, 100) << "frames past 100 are the climate variants";
        if (auto f = item.as<Fortification>()) fortifications.emplace(f->id, f->edge_id);
    }
    for (int32_t kind : {6, 7})
        for (int32_t mask : {0x1F, 0xF1, 0xFF}) EXPECT_TRUE(fortifications.count({kind, mask})) << kind << " " << mask;
    // An engineers' job may fortify any set of edges, and completes into the fortress of that set.
    for (int32_t mask = 1; mask <= 255; ++mask) EXPECT_TRUE(fortifications.count({7, mask})) << mask;
}

TEST(StoredLists, UnitPrototypesAreUnitsOfTheirKindAndTheSpareSlotsAreFillers) {
    const auto list = read_back("Snf\\unit.snf");
    ASSERT_TRUE(list);
    struct Slot {
        int block, slot;
        bool unit;
        int type_id;
    };
    const Slot slots[] = {{1, 1, true, 1}, {1, 42, true, 1}, {1, 43, true, 2}, {10, 50, true, 2},
                          {3, 51, false, 0}, {10, 53, false, 0}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.block * 100 + s.slot);
        const Ref<GameObject>& item = list->i_th(53 * (s.block - 1) + s.slot);
        auto unit = item.as<Unit>();
        ASSERT_TRUE(unit);
        // A spare slot holds a unit of no kind.
        EXPECT_EQ(unit->id >= 0, s.unit);
        EXPECT_EQ(item->type_id, s.type_id);
    }
    EXPECT_STREQ(list->i_th(53 * 5 + 1 + 15)->class_name(), "ARTILLERY");
    EXPECT_STREQ(list->i_th(53 * 9 + 1 + 45)->class_name(), "CARRIER");
}

}  // namespace
}  // namespace qz7::assetgen
