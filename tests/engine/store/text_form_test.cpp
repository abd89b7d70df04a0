#include <gtest/gtest.h>

#include <filesystem>

#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/reader.h"
#include "engine/store/text_form.h"
#include "store_support.h"

namespace qz7 {
namespace {

TEST(GraphText, ListsObjectsInStoredOrderWithSharedTargetsNamedOnce) {
    auto unit = make_ref<Unit>();
    unit->type_id = 2;
    GameList<Ref<ReplayStruct>> list;
    list.extend(ReplayStruct::make(MapPosition{1, 2}, std::nullopt, 0, 0, 0, 0, 4, 1, nullptr, unit, false, true));
    auto hq_names = make_ref<HqStruct>();
    hq_names->name = "Say \"Foch\"\n";
    EXPECT_EQ(graph_text(list),
              "#1 GAME_LIST[REPLAY_STRUCT]\n"
              "  object_comparison: false\n"
              "  count: 1\n"
              "  item: #2\n"
              "#2 REPLAY_STRUCT\n"
              "  start_position: (1, 2)\n"
              "  end_position: none\n"
              "  list: void\n"
              "  unit: #3\n"
              "  attacker_suppression: false\n"
              "  defender_suppression: true\n"
              "  value_1: 0\n"
              "  value_2: 0\n"
              "  value_3: 0\n"
              "  value_4: 0\n"
              "  type: 4\n"
              "  country_id: 1\n"
              "#3 UNIT\n"
              "  type_id: 2\n"
              "  index: 0\n");
    EXPECT_EQ(graph_text(*hq_names), "#1 HQ_STRUCT\n  name: \"Say \\\"Foch\\\"\\x0a\"\n  rating: 0\n");
}

// Inputs that once broke the reader stay in the fixtures; each must be refused or read, never crash.
TEST(StoredGraph, FormerCrashInputsAreHandled) {
    const std::filesystem::path folder = std::filesystem::path(QZ7_FIXTURES) / "store" / "crashes";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        auto bytes = test::file_bytes(entry.path().string());
        SCOPED_TRACE(entry.path().filename().string());
        if (bytes.empty()) continue;
        // The fuzz target's first byte: 0 for a body to frame, else a whole file.
        const std::span<const uint8_t> rest(bytes.data() + 1, bytes.size() - 1);
        try {
            (void)read_stored_graph(bytes[0] == 0 ? frame_store_body(rest) : std::vector<uint8_t>(rest.begin(), rest.end()));
        } catch (const std::exception&) {
        }
    }
}

}  // namespace
}  // namespace qz7
