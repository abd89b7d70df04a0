// The shipped campaign "Europe 1914": it compiles, validates and carries a game, with the capitals,
// sides and forces of August 1914 where they belong.
#include <gtest/gtest.h>

#include <string>

#include "engine/records/campaign_validator.h"
#include "tests/engine/game/game_fixture.h"
#include "tools/campaign/compiler.h"

namespace qz7::testing {
namespace {

class Europe1914 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        source_ = new Ref<Campaign>(campaign::compile_campaign_file(QZ7_DATA_DIR "/campaigns/europe1914/main.toml"));
    }
    static void TearDownTestSuite() {
        delete source_;
        source_ = nullptr;
    }
    void SetUp() override { game = make_game(*source_); }

    const Campaign& campaign() const { return *game->campaign; }
    const Tile& tile(const MapPosition& p) const { return *campaign().tile_map->item(p); }
    MapPosition capital(int32_t country) const { return campaign().country_array->item(country)->capitals_list->first(); }

    static Ref<Campaign>* source_;
    Ref<Game> game;
};

Ref<Campaign>* Europe1914::source_ = nullptr;

TEST_F(Europe1914, ValidatesAndStartsAGame) {
    EXPECT_EQ(validate_campaign(*game->campaign), std::vector<std::string>{});
    EXPECT_EQ(game->map_width, 120);
    EXPECT_EQ(game->map_height, 60);
    EXPECT_EQ(campaign().name, "Europe 1914");
    EXPECT_EQ(campaign().start_date, Date::make(1914, 8, 1));
    EXPECT_EQ(campaign().season, 2);  // summer
    EXPECT_TRUE(campaign().axis_turn);
    const Economy& e = *campaign().economy;
    EXPECT_TRUE(e.seasonal);
    EXPECT_EQ(e.summer_length, 14);
    EXPECT_EQ(e.winter_length, 28);
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{});
}

TEST_F(Europe1914, CapitalsOfTheMajorsAndWhoHoldsThem) {
    struct Case {
        int32_t country;
        std::string name;
        int32_t control;  // the neutral majors' tiles are held by neutral control
    };
    for (const Case& k : {Case{1, "London", 1}, Case{2, "Paris", 2}, Case{3, "Rome", 9}, Case{4, "Petrograd", 4},
                          Case{5, "Washington", 9}, Case{6, "Berlin", 6}, Case{7, "Vienna", 7},
                          Case{8, "Constantinople", 9}, Case{15, "Brussels", 2}, Case{51, "Belgrade", 4},
                          Case{53, "Stockholm", 9}}) {
        SCOPED_TRACE(k.name);
        const MapPosition at = capital(k.country);
        const Ref<Resource> r = campaign().resource_map->item(at);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->id, 5);
        EXPECT_EQ(r->name, k.name);
        EXPECT_EQ(tile(at).country_id, k.country);
        EXPECT_EQ(tile(at).control_id, k.control);
    }
    // Luxembourg is occupied from the first turn.
    const MapPosition luxembourg = capital(37);
    EXPECT_EQ(tile(luxembourg).country_id, 37);
    EXPECT_EQ(tile(luxembourg).control_id, 6);
}

TEST_F(Europe1914, ForcesStandWithTheirSides) {
    game->calculate_axis_military_strength();
    game->calculate_allied_military_strength();
    struct Case {
        int32_t major, armies, hqs, naval;
    };
    // At least the armies, headquarters and fleets of August 1914 (Serbia and Montenegro count for
    // Russia, Belgium for France).
    for (const Case& k : {Case{6, 8, 2, 5}, Case{7, 6, 2, 3}, Case{2, 6, 2, 3}, Case{4, 12, 3, 4},
                          Case{1, 0, 1, 8}}) {
        SCOPED_TRACE(k.major);
        const MilitaryStrengthStruct& s = *game->military_strength_info_array->item(k.major);
        EXPECT_GE(s.num_army, k.armies);
        EXPECT_GE(s.num_hq, k.hqs);
        EXPECT_GE(s.num_naval, k.naval);
    }
    // The neutral majors' forces wait in their initial units until they join.
    for (int32_t neutral : {3, 5, 8}) {
        SCOPED_TRACE(neutral);
        EXPECT_EQ(campaign().country_array->item(neutral)->alignment, 0);
        EXPECT_GE(campaign().country_array->item(neutral)->initial_units_list->count(), 4);
        EXPECT_EQ(game->calculate_number_of_land_units(neutral, false), 0);
    }
    // Every unit on the map stands on its own surface, and a minor at war serves its major.
    for (int32_t x = 0; x < game->map_width; ++x) {
        for (int32_t y = 0; y < game->map_height; ++y) {
            const Ref<Unit> u = campaign().unit_map->item(x, y);
            if (!u) continue;
            const int32_t surface = tile({x, y}).type_id;
            EXPECT_TRUE(u->type_id == 2 ? surface == 2 : surface != 2) << u->name;
            if (u->country_id == 51) {
                EXPECT_EQ(u->control_id, 4) << u->name;
            }
        }
    }
}

TEST_F(Europe1914, ResourcesOfBothSides) {
    game->calculate_number_of_axis_resources();
    game->calculate_number_of_allied_resources();
    const ResourceData& germany = *game->resource_info_array->item(6);
    const ResourceData& russia = *game->resource_info_array->item(4);
    EXPECT_EQ(germany.num_capital, 2);  // Berlin, and occupied Luxembourg
    EXPECT_GE(germany.num_mine, 4);     // the Ruhr, the Saar, Upper Silesia
    EXPECT_GE(russia.num_oil, 3);       // Baku, Grozny, Maikop
    EXPECT_GE(game->resource_info_array->item(1)->num_port, 10);
}

}  // namespace
}  // namespace qz7::testing
