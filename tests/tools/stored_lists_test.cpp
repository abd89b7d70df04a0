// The stored sprite lists read back through the game's reader with the frame of every item.
#include <gtest/gtest.h>

#include "engine/records/game_list.h"
#include "engine/records/unit.h"
#include "engine/store/reader.h"
#include "tools/assetgen/generate.h"

namespace qz7::assetgen {
namespace {

using SpriteList = GameList<Ref<GameObject>>;

std::shared_ptr<SpriteList> read_back(const char* entry) {
    const Bytes bytes = stored_sprite_list_file(entry);
    auto root = read_stored_graph(bytes);
    return std::dynamic_pointer_cast<SpriteList>(root);
}

TEST(StoredLists, EveryListReadsBackWithItemsNumberedByFrame) {
    const std::pair<const char*, int> lists[] = {
        {"Snf\\road.snf", 256}, {"Snf\\rail.snf", 256},    {"Snf\\river.snf", 56},  {"Snf\\terrain.snf", 208},
        {"Snf\\tile.snf", 80},  {"Snf\\symbol.snf", 16},   {"Snf\\resource.snf", 50}, {"Snf\\unit.snf", 530},
    };
    for (const auto& [entry, count] : lists) {
        SCOPED_TRACE(entry);
        const auto list = read_back(entry);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), count);
        for (int32_t i = 1; i <= count; ++i) { ASSERT_EQ(list->i_th(i)->index, i); }
    }
    EXPECT_THROW(stored_sprite_list_file("Snf\\other.snf"), std::runtime_error);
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
        EXPECT_EQ(std::dynamic_pointer_cast<Unit>(item.shared()) != nullptr, s.unit);
        EXPECT_EQ(item->type_id, s.type_id);
    }
}

}  // namespace
}  // namespace qz7::assetgen
