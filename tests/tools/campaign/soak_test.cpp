// Every campaign source, compiled, stored and read back round after round, carries the engine's
// whole-map routines (map control, tallies, connection maps, ranges, paths) without one failure.
// A few rounds keep it short in CI; QZ7_SOAK_ROUNDS asks for more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/deep.h"
#include "engine/records/campaign_validator.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "tests/engine/game/game_fixture.h"
#include "tools/campaign/compiler.h"

namespace qz7::campaign {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> campaign_sources() {
    std::vector<fs::path> mains;
    for (const fs::path& root : {fs::path(QZ7_FIXTURES) / "campaigns", fs::path(QZ7_DATA_DIR) / "campaigns"}) {
        if (!fs::is_directory(root)) continue;
        for (const auto& e : fs::directory_iterator(root)) {
            if (fs::is_regular_file(e.path() / "main.toml")) mains.push_back(e.path() / "main.toml");
        }
    }
    std::sort(mains.begin(), mains.end());
    return mains;
}

int rounds() {
    const char* asked = std::getenv("QZ7_SOAK_ROUNDS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 3;
}

Ref<Campaign> stored_and_read(Campaign& c) {
    return Ref<Object>(read_stored_graph(write_stored_graph(c))).cast<Campaign>();
}

// The routines of the engine that read the whole map, over every unit and capital of the campaign.
void run_map_routines(Game& game) {
    game.calculate_and_clean_map_control();
    game.calculate_axis_military_production_points();
    game.calculate_allied_military_production_points();
    game.calculate_axis_military_strength();
    game.calculate_allied_military_strength();
    game.calculate_number_of_axis_resources();
    game.calculate_number_of_allied_resources();
    game.calculate_axis_resource_strength();
    game.calculate_allied_resource_strength();
    EXPECT_GE(game.turns_remaining(), 0);
    game.calculate_land_connection_map_without_neutral_tiles();
    game.calculate_land_connection_map_with_neutral_tiles();
    game.calculate_land_connection_map_with_full_mobilization();
    game.calculate_land_connection_map_without_enemy_tiles();
    game.calculate_naval_connection_map_without_blocking_tiles_and_ports();
    game.calculate_naval_connection_map_with_blocking_tiles();
    game.calculate_naval_connection_map_with_blocking_tiles_and_ports();
    // The searches read the current maps, which the turn sequence picks; take the usual pair.
    game.set_land_connection_map(game.land_connection_map_without_neutral_tiles);
    game.set_naval_connection_map(game.naval_connection_map_with_blocking_tiles_and_ports);

    std::vector<MapPosition> capitals;
    for (int32_t id = 1; id <= 8; ++id) {
        if (!game.country(id)->capitals_list->is_empty()) capitals.push_back(game.country(id)->capitals_list->first());
    }
    const Ref<PositionList> units = game.unit_position_list();
    for (const MapPosition& p : *units) {
        const Ref<Unit> u = game.unit_at(p);
        game.calculate_range_list_from_position(p, 3, u->type_id, false, false);
        for (const MapPosition& goal : capitals) {
            if (u->type_id == 2) {
                game.calculate_naval_path_list(p, goal, u, true, true, true, true, false);
            } else {
                game.calculate_land_path_list(p, goal, u, true, true, true, true, false, false);
                game.calculate_land_distance(p, goal, true, false);
            }
        }
        if (u.as<AirFleet>()) game.calculate_air_fleet_range_list(p, false);
    }
}

TEST(CampaignSoak, EveryCampaignSurvivesRoundsOfStoringAndTheMapRoutines) {
    const auto sources = campaign_sources();
    ASSERT_FALSE(sources.empty()) << "the two-major fixture at least";
    for (const fs::path& main : sources) {
        SCOPED_TRACE(main.string());
        Ref<Campaign> c = compile_campaign_file(main);
        ASSERT_TRUE(validate_campaign(*c).empty());
        for (int round = 1; round <= rounds(); ++round) {
            SCOPED_TRACE(round);
            Ref<Campaign> back = stored_and_read(*c);
            ASSERT_TRUE(deep_equal(*c, *back));
            Ref<Game> game = testing::make_game(back);
            run_map_routines(*game);
            EXPECT_TRUE(testing::error_log_routines(*game).empty());
            // The next round stores the state these routines left, as a saved game would.
            EXPECT_TRUE(validate_campaign(*back, CampaignCheckLevel::Structure).empty());
            c = back;
        }
    }
}

}  // namespace
}  // namespace qz7::campaign
