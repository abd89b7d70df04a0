/*
 * Holds a graph's readable text to its stored bytes. One literal text fixes the layout, then an
 * object of every registered class goes through graph_text and graph_from_text and must store to
 * the same bytes as before. Faulty texts must throw, with the line or cause in the message. The
 * last test leaves the text form and runs the binary reader over fixture files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/reader.h"
#include "engine/store/text_form.h"
#include "engine/store/writer.h"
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
    // An empty position prints as none, a null reference as void and an empty text as a pair of
    // quotes. The fields keep the class's own order, not that of make's arguments: the four zeros
    // passed third to sixth come out after the flags.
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
              "  kills: void\n"
              "  battle_honours: void\n"
              "  combat_target_info: void\n"
              "  name: \"\"\n"
              "  raider: false\n"
              "  asleep: false\n"
              "  type_id: 2\n"
              "  index: 0\n"
              "  id: 0\n"
              "  country_id: 0\n"
              "  control_id: 0\n"
              "  edge_id: 0\n"
              "  strength: 0\n"
              "  action_points: 0\n"
              "  strikes: 0\n"
              "  intercepts: 0\n"
              "  supply: 0\n"
              "  level_1: 0\n"
              "  level_2: 0\n"
              "  level_3: 0\n"
              "  exceeded_builds: 0\n"
              "  cost: 0\n"
              "  experience: 0\n"
              "  morale: 0\n");
    // The quotes and the newline are escaped, so a text value stays on one line and line numbers
    // in messages hold.
    EXPECT_EQ(graph_text(*hq_names), "#1 HQ_STRUCT\n  name: \"Say \\\"Foch\\\"\\x0a\"\n  rating: 0\n");
}

TEST(GraphText, BuildsTheSameBytesBackFromItsText) {
    const auto& registry = ClassRegistry::instance();
    for (const auto& name : registry.names()) {
        SCOPED_TRACE(name);
        // A new filler for each class keeps its values independent of the classes filled before
        // it.
        test::GraphFiller filler(registry, 4242);
        auto original = filler.make(name);
        const auto text = graph_text(*original);
        // Declared outside the assertion, because the macro runs its statement in a block of its
        // own.
        std::shared_ptr<Object> built;
        ASSERT_NO_THROW(built = graph_from_text(text)) << text;
        // Comparing bytes covers the whole graph, including which references share a target.
        EXPECT_EQ(write_stored_graph(*built), write_stored_graph(*original));
    }
}

TEST(GraphText, MistakesAreNamedByLine) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "line 1"},
        {"#1 NO_SUCH_CLASS\n", "line 1: unknown class"},
        {"#1 HQ_STRUCT\n  name: \"a\"\n", "missing field rating"},
        {"#1 HQ_STRUCT\n  name: \"a\"\n  rating: x\n", "line 3: expected an integer"},
        {"#1 HQ_STRUCT\n  name: a\n  rating: 1\n", "line 2: expected a quoted text"},
        {"#1 HQ_STRUCT\n  name: \"a\"\n  rating: 1\n  extra: 2\n", "line 4: field the class does not have"},
        {"#2 HQ_STRUCT\n", "line 1: objects out of order"},
        {"#1 LIST[MAP_POSITION]\n  object_comparison: false\n  count: 9\n  item: (1, 2)\n", "line 3: count larger"},
        {"#1 DATA_MAP_ENTRY\n  object: #2\n  x: 0\n  y: 0\n#2 HQ_STRUCT\n  name: \"\"\n  rating: 0\n",
         "line 2: object of the wrong class"},
        {"#1 PRODUCTION_STRUCT\n  unit: void\n  date: 1914-02-30\n  destination_position: none\n  max_research: true\n",
         "Invalid date"},
    };
    for (const auto& [text, message] : cases) {
        try {
            graph_from_text(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// Inputs that once broke the reader stay in the fixtures; each must be refused or read, never crash.
TEST(StoredGraph, FormerCrashInputsAreHandled) {
    // The iterator throws if the folder is missing, so the test can't pass for want of it.
    const std::filesystem::path folder = std::filesystem::path(QZ7_FIXTURES) / "store" / "crashes";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        auto bytes = test::file_bytes(entry.path().string());
        SCOPED_TRACE(entry.path().filename().string());
        // Without a first byte, size() - 1 below would wrap round to a huge length.
        if (bytes.empty()) continue;
        // The fuzz target's first byte: 0 for a body to frame, else a whole file.
        const std::span<const uint8_t> rest(bytes.data() + 1, bytes.size() - 1);
        // Bytes 0, 5, 6 are framed as the body 5, 6; bytes 1, 5, 6 are read as the whole file 5,
        // 6. A result and a std::exception are equally good here.
        try {
            (void)read_stored_graph(bytes[0] == 0 ? frame_store_body(rest) : std::vector<uint8_t>(rest.begin(), rest.end()));
        } catch (const std::exception&) {
        }
    }
}

}  // namespace
}  // namespace qz7
