/*
 * Starts a small generated game, runs the facing pass over its units and reads back the two facing
 * bits kept in each unit's edge_id. A unit begins with a default taken from its country or from
 * the country owning its tile, and may then be turned by an enemy, a city or the units beside it.
 * start() has to come first, because it creates the game, switches 3D units on and sets the
 * connection maps. Campaign changes go in through its callback, while options and window flags are
 * changed between start() and the pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/game.h"
#include "tests/window/window_fixture.h"
#include "window/map/unit_facing.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Two separate bits, so the mask 8 | 32 = 40 reads or swaps the facing and leaves the rest of
// edge_id alone: 13 (1 + 4 + 8) & 40 = 8, right.
constexpr int32_t kRight = 8;
constexpr int32_t kLeft = 32;

// Units on a 12 x 10 map: Axis land west of column 6, Allied land east of it, sea around.
class UnitFacingTest : public WindowTest {
  protected:
    // Starts a game on the campaign the builder makes, changed by `adjust` before the game is made.
    void start(const CampaignBuilder& b, const std::function<void(Campaign&)>& adjust = {}) {
        // The callback edits the campaign before the game exists, so changed tile owners and
        // alignments are already in place when the connection maps are calculated below.
        const Ref<Campaign> c = b.build();
        if (adjust) adjust(*c);
        start_game(c, true);
        MainWindow& w = main();
        w.map_width = b.width();
        w.map_height = b.height();
        w.three_d_units = true;
        Game& g = *w.game;
        g.calculate_land_connection_map_without_neutral_tiles();
        g.calculate_naval_connection_map_with_blocking_tiles_and_ports();
        g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
        g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
    }
    Campaign& campaign() { return *main().game->campaign; }
    // Both bits set would give 40 and neither 0, so such a state matches neither constant and
    // cannot pass as a side.
    int32_t facing(MapPosition p) { return campaign().unit_map->item(p)->edge_id & (kRight | kLeft); }
    static void mirror(Campaign& c, int32_t country) { c.country_array->item(country)->mirrored_units = true; }
};

TEST_F(UnitFacingTest, AUnitWithoutTargetTakesItsCountryDefault) {
    struct Case {
        const char* name;
        std::function<void(Campaign&)> adjust;
        int32_t expected;
    };
    const Case cases[] = {
        {"plain country", {}, kRight},
        {"mirrored country", [](Campaign& c) { mirror(c, 1); }, kLeft},
        {"on a tile of an allied mirrored country",
         [](Campaign& c) {
             c.country_array->item(11)->alignment = 1;
             mirror(c, 11);
             c.tile_map->item(4, 4)->country_id = 11;
         },
         kLeft},
        {"on a tile of an enemy mirrored country",
         [](Campaign& c) {
             // Only the alignment differs from the case above: a mirrored country turns a unit on
             // its tile when both are on the same side, otherwise the unit keeps its own country's
             // default.
             c.country_array->item(11)->alignment = 2;
             mirror(c, 11);
             c.tile_map->item(4, 4)->country_id = 11;
         },
         kRight},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(CampaignBuilder(12, 10).unit<LandUnit>(2, 1, {4, 4}), k.adjust);
        main().verify_mirror_status_of_unit_map();
        EXPECT_EQ(facing({4, 4}), k.expected);
    }
}

TEST_F(UnitFacingTest, ALandUnitTurnsTowardItsTarget) {
    struct Case {
        const char* name;
        std::vector<MapPosition> enemies;
        std::function<void(Campaign&)> adjust;
        int32_t expected;
    };
    // Country 1 is mirrored only where a case says so, so elsewhere its unit starts facing right
    // and an expected left means the pass turned it. In the capital cases the enemy stands in the
    // unit's own column 4: with the capital put in column 8, right of the unit, the expected
    // facing is left.
    const Case cases[] = {
        // The only diagonal enemy lies left, where the weight lies.
        {"enemy north-west", {{3, 3}}, {}, kLeft},
        // Equal weight on both sides keeps the first one seen (west); the diagonal enemy lies east, so
        // there is no target and no wider search: the default stays.
        {"enemies west and north-east", {{2, 4}, {5, 3}}, [](Campaign& c) { mirror(c, 1); }, kLeft},
        // A target in the unit's column turns it only toward its capital.
        {"enemy north, capital behind", {{4, 3}}, {}, kRight},
        {"enemy north, capital ahead",
         {{4, 3}},
         [](Campaign& c) { c.country_array->item(1)->capitals_list->put_i_th({8, 1}, 1); },
         kLeft},
        {"enemy north, no capital",
         {{4, 3}},
         [](Campaign& c) { c.country_array->item(1)->capitals_list = make_ref<List<MapPosition>>(); },
         kRight},
        // Not adjacent: the nearest enemy land unit is the target.
        {"enemy two steps west", {{1, 4}}, {}, kLeft},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CampaignBuilder b(12, 10);
        b.unit<LandUnit>(2, 1, {4, 4});
        for (const MapPosition& e : k.enemies) b.unit<LandUnit>(2, 2, e);
        start(b, k.adjust);
        main().verify_mirror_status_of_unit_map();
        EXPECT_EQ(facing({4, 4}), k.expected);
    }
}

TEST_F(UnitFacingTest, ANavalUnitLooksStraightAheadBeforeDiagonally) {
    // Straight north lies in the unit's own column, which turns nothing without a capital; the
    // diagonal enemy north-east would turn the left-facing unit right.
    start(CampaignBuilder(12, 10).unit<Unit>(17, 1, {4, 4}).unit<Unit>(17, 2, {4, 3}).unit<Unit>(17, 2, {5, 3}),
          [](Campaign& c) {
              mirror(c, 1);
              // The list is emptied because a capital could turn the unit even for a target in its
              // own column, and the result would no longer tell which of the two enemies was taken
              // first.
              c.country_array->item(1)->capitals_list = make_ref<List<MapPosition>>();
          });
    main().verify_mirror_status_of_unit_map();
    EXPECT_EQ(facing({4, 4}), kLeft);
}

TEST_F(UnitFacingTest, AnUnseenEnemyIsNoTargetAndTheEnemyCityDecides) {
    for (const bool fog : {false, true}) {
        SCOPED_TRACE(fog ? "under fog" : "no fog");
        start(CampaignBuilder(12, 10).unit<LandUnit>(2, 1, {4, 4}).unit<LandUnit>(2, 2, {1, 4}).resource(4, {7, 4}));
        main().game->options->fog_of_war = fog;
        // put takes the value first, then column and row. The value is written in both rounds and
        // the option alone changes: without fog the enemy in column 1 wins over the city in column
        // 7, with fog it drops out.
        campaign().fog_of_war_map->put(1, 1, 4);
        main().verify_mirror_status_of_unit_map();
        EXPECT_EQ(facing({4, 4}), fog ? kRight : kLeft);
    }
}

TEST_F(UnitFacingTest, NeighboursTurnAUnitToTheirMajority) {
    // The middle unit stands on an allied mirrored country's tile, so it faces left at first; the
    // bottom one likewise in the second case.
    auto adjust = [](bool bottom_too) {
        // Captured by value, because the returned callback runs inside start(), when the parameter
        // of this call is gone.
        return [bottom_too](Campaign& c) {
            c.country_array->item(11)->alignment = 1;
            mirror(c, 11);
            if (bottom_too) {
                c.tile_map->item(4, 5)->country_id = 11;
            } else {
                c.tile_map->item(4, 4)->country_id = 11;
            }
        };
    };
    const auto column = CampaignBuilder(12, 10).unit<LandUnit>(2, 1, {4, 3}).unit<LandUnit>(2, 1, {4, 4}).unit<LandUnit>(
        2, 1, {4, 5});
    start(column, adjust(false));
    main().verify_mirror_status_of_unit_map();
    EXPECT_EQ(facing({4, 3}), kRight);
    EXPECT_EQ(facing({4, 4}), kRight) << "two neighbours face right";
    EXPECT_EQ(facing({4, 5}), kRight);

    start(column, adjust(true));
    main().verify_mirror_status_of_unit_map();
    EXPECT_EQ(facing({4, 4}), kRight) << "one neighbour each way keeps the facing";
    // Its one neighbour, (4, 4), faces right, but a single neighbour does not turn a unit.
    EXPECT_EQ(facing({4, 5}), kLeft);
}

TEST_F(UnitFacingTest, AUnitOfNeitherKindKeepsItsDefault) {
    // In the north-west case of the land unit test the same two positions turn the unit left. Here
    // type_id is overwritten after the unit is built, the enemy has no effect and the default
    // stays.
    start(CampaignBuilder(12, 10).unit<LandUnit>(2, 1, {4, 4}).unit<LandUnit>(2, 2, {3, 3}),
          [](Campaign& c) { c.unit_map->item(4, 4)->type_id = 3; });
    main().verify_mirror_status_of_unit_map();
    EXPECT_EQ(facing({4, 4}), kRight);
}

TEST_F(UnitFacingTest, FlatCountersOfTheEraAllFaceRightAndRaidersFollow) {
    for (const bool flat_era : {false, true}) {
        SCOPED_TRACE(flat_era ? "flat counters, era flag" : "3D units");
        start(CampaignBuilder(12, 10).unit<LandUnit>(2, 1, {4, 4}), [&](Campaign& c) {
            mirror(c, 1);
            c.tuvo = flat_era;
            // Bits 1 and 4 are there to be preserved: 13 becomes 1 + 4 + 32 = 37 in the 3D round,
            // and stays 13 in the flat round although the country is mirrored.
            c.unit_map->item(4, 4)->edge_id = 1 | 4 | kRight;
            c.raider_map->put(qz7::testing::make_unit<Unit>(17, 1), 4, 4);
            c.raider_map->put(qz7::testing::make_unit<Unit>(17, 1), 7, 7);
            c.raider_map->item(7, 7)->edge_id = kLeft | 2;
        });
        // start() switched 3D units on, so the flat round has to switch them off after it.
        main().three_d_units = !flat_era;
        main().verify_mirror_status_of_unit_map();
        const int32_t expected = flat_era ? kRight : kLeft;
        EXPECT_EQ(campaign().unit_map->item(4, 4)->edge_id, 1 | 4 | expected) << "other bits stay";
        EXPECT_EQ(campaign().raider_map->item(4, 4)->edge_id, 1 | 4 | expected);
        EXPECT_EQ(campaign().raider_map->item(7, 7)->edge_id, kLeft | 2) << "a raider alone is not reached";
    }
}

TEST_F(UnitFacingTest, SearchingOnlyWithinReachGivesTheFacingsOfTheWholeLists) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // The engine gives the same numbers for the same seed, so the traced seed is enough to
        // repeat a failing round.
        std::mt19937 random(seed);
        CampaignBuilder b(24, 16);
        for (int32_t i = 0; i < 70; ++i) {
            const MapPosition at{static_cast<int32_t>(random() % 24), static_cast<int32_t>(random() % 16)};
            const int32_t country = random() % 2 ? 1 : 2;
            if (random() % 3 == 0)
                b.unit<Unit>(17, country, at);
            else
                b.unit<LandUnit>(2, country, at);
        }
        for (int32_t i = 0; i < 12; ++i)
            b.resource(random() % 2 ? 0 : 4, {static_cast<int32_t>(random() % 24), static_cast<int32_t>(random() % 16)});
        start(b, [&](Campaign& c) {
            mirror(c, 2);
            c.country_array->item(1)->capitals_list->put_i_th({static_cast<int32_t>(random() % 24), 3}, 1);
            for (int32_t x = 0; x < 24; ++x)
                for (int32_t y = 0; y < 16; ++y) c.fog_of_war_map->put(random() % 4 == 0 ? 1 : 0, x, y);
        });
        main().game->options->fog_of_war = seed % 2 == 0;
        Map<Ref<Unit>>& units = *campaign().unit_map;
        compute_unit_facing(main(), true);
        std::vector<int32_t> whole;
        units.for_each_held([&](size_t, const Ref<Unit>& u) { whole.push_back(u->edge_id); });
        // XOR with 40 swaps the facings (8 ^ 40 = 32, 32 ^ 40 = 8) on about half the units, so the
        // second pass cannot match by leaving the first result in place.
        units.for_each_held([&](size_t, const Ref<Unit>& u) { u->edge_id ^= random() % 2 ? kRight | kLeft : 0; });
        compute_unit_facing(main(), false);
        std::vector<int32_t> within_reach;
        units.for_each_held([&](size_t, const Ref<Unit>& u) { within_reach.push_back(u->edge_id); });
        EXPECT_EQ(within_reach, whole);
        // Two equal lists prove little if all units face one way, so more than five must face each
        // side.
        EXPECT_GT(std::count(whole.begin(), whole.end(), kLeft), 5);
        EXPECT_GT(std::count(whole.begin(), whole.end(), kRight), 5);
    }
}

}  // namespace
}  // namespace qz7::test
