/*
 * Checks the upkeep routines that sweep over the whole campaign: supply of stranded ships, removal
 * of neutral units, production queues and land of defeated countries, morale, and the resource
 * strength map. Most tests place a few units or change a few countries on a small map, run one
 * routine, and check both what must change and the near misses that must not. Countries 1 and 2
 * stand for majors, and 20 to 22 for minors. The morale tests also fix the order of random draws.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class Housekeeping : public ::testing::Test {
protected:
    void SetUp() override { game = make_game(CampaignBuilder(10, 8).build()); }
    Ref<Unit> place(int32_t type, int32_t country, MapPosition at) {
        auto u = make_unit<Unit>(type, country);
        game->campaign->unit_map->put(u, at);
        return u;
    }
    Ref<Game> game;
};

// Both conditions must hold: a naval unit (type 17) and a supply of exactly 0, which becomes 5.
// The ship with supply 1 is not topped up, and the land unit stays at 0.
TEST_F(Housekeeping, StrandedShipsGetPartialSupply) {
    auto ship = place(17, 1, {1, 1});
    ship->supply = 0;
    auto supplied = place(17, 1, {1, 2});
    supplied->supply = 1;
    auto land = place(2, 1, {2, 2});
    land->supply = 0;
    game->set_unsupplied_naval_units_to_partial_supply();
    EXPECT_EQ(ship->supply, 5);
    EXPECT_EQ(supplied->supply, 1);
    EXPECT_EQ(land->supply, 0);
}

// Mobilization below 100 counts as neutral, hence the pair 99 and 100. Of the four units just the
// one at (2, 2) goes: its country is neutral and the cell is on a neutral minor's initial list.
TEST_F(Housekeeping, NeutralUnitsLeaveTheirInitialCells) {
    country_of(*game, 20).mobilization = 99;
    country_of(*game, 21).mobilization = 100;
    country_of(*game, 22).mobilization = 0;
    auto initial = [&](int32_t country, MapPosition at) {
        // The entry carries a void object, so the position alone has to be enough for the routine
        // to match the cell.
        country_of(*game, country)
            .initial_units_list->extend(DataMapEntry::make(Ref<GameObject>(), at.x, at.y));
    };
    place(2, 20, {2, 2});
    initial(20, {2, 2});
    place(2, 21, {3, 2});
    initial(21, {3, 2});
    place(2, 21, {4, 2});  // a mobilized minor's unit on a neutral minor's initial cell
    initial(22, {4, 2});
    place(2, 20, {5, 2});  // a neutral unit on a major's initial cell
    initial(1, {5, 2});
    game->remove_neutral_units_from_unit_map();
    EXPECT_FALSE(game->has_unit({2, 2}));
    EXPECT_TRUE(game->has_unit({3, 2}));
    EXPECT_TRUE(game->has_unit({4, 2}));
    EXPECT_TRUE(game->has_unit({5, 2}));
}

TEST_F(Housekeeping, DeadCountriesLoseTheirProductionQueues) {
    auto queue = [&](int32_t country) {
        country_of(*game, country)
            .production_list->extend(ProductionStruct::make(make_unit<Unit>(2, country),
                                                            Date::make(1915, 1, 1), false, std::nullopt));
    };
    // Each country starts with one queued unit. Either flag is enough to empty the queue, for
    // majors and minors alike, and country 20 has both; country 2 has neither and keeps its entry.
    for (int32_t id : {1, 2, 20, 21}) queue(id);
    country_of(*game, 1).surrendered = true;
    country_of(*game, 20).surrendered = true;
    country_of(*game, 20).annexed = true;
    country_of(*game, 21).annexed = true;
    game->wipe_out_production_lists_for_surrendered_or_annexed_countries();
    EXPECT_TRUE(country_of(*game, 1).production_list->is_empty());
    EXPECT_EQ(country_of(*game, 2).production_list->count(), 1);
    EXPECT_TRUE(country_of(*game, 20).production_list->is_empty());
    EXPECT_TRUE(country_of(*game, 21).production_list->is_empty());
}

TEST_F(Housekeeping, AnnexedMinorsLandGoesToTheOccupier) {
    auto& tiles = *game->campaign->tile_map;
    tiles.item(2, 2)->country_id = 20;
    tiles.item(3, 4)->country_id = 20;
    // This tile belongs to country 2 and is merely held by 20. It must keep its owner, both
    // because holding it does not make it the annexed minor's land and because its annexed owner
    // is a major.
    tiles.item(6, 4)->control_id = 20;
    country_of(*game, 20).annexed = true;
    country_of(*game, 20).occupier_id = 4;
    country_of(*game, 2).annexed = true;  // a major is never handed over
    country_of(*game, 2).occupier_id = 1;
    game->set_annexed_countries_to_proper_control();
    EXPECT_EQ(tiles.item(2, 2)->country_id, 4);
    EXPECT_EQ(tiles.item(3, 4)->country_id, 4);
    EXPECT_EQ(tiles.item(2, 2)->control_id, 1);  // control is not touched
    EXPECT_EQ(tiles.item(6, 4)->country_id, 2);
}

// Places units out of map order to show that the draws follow rows from the top and, within a row,
// columns from the left. Changing the scan order would hand the same random numbers to other units
// and alter the results of a given seed.
TEST_F(Housekeeping, MoraleChangesDrawRowByRow) {
    struct Placed {
        int32_t type;
        MapPosition at;
        float morale;
    };
    const std::vector<Placed> units = {
        {2, {5, 1}, 10.0f}, {17, {2, 1}, 10.0f}, {2, {1, 2}, 10.0f}, {2, {3, 3}, 4.0f}, {2, {4, 4}, 15.0f}};
    std::vector<Ref<Unit>> placed;
    for (const Placed& p : units) {
        placed.push_back(place(p.type, 1, p.at));
        placed.back()->morale = p.morale;
    }
    // Type 3 takes no draw, but the cap of 15 still applies to it, so 16 comes down to 15. The
    // unit of country 2 below is not even capped and keeps its 20.
    auto other_kind = place(2, 1, {6, 5});
    other_kind->type_id = 3;
    other_kind->morale = 16.0f;
    place(2, 2, {7, 5})->morale = 20.0f;  // another country

    RandomGenerator expected = game->rnd;
    // Draw order: row 1 from the left ((2, 1) naval, (5, 1) land), then (1, 2), (3, 3), (4, 4).
    const int32_t naval_draw = expected.random_integer(-20, -10);
    // Elements of a braced list are evaluated from left to right, so these four draws keep their
    // order; as arguments of a function call they would not have to.
    const int32_t land_draws[4] = {expected.random_integer(-50, 50), expected.random_integer(-50, 50),
                                   expected.random_integer(-50, 50), expected.random_integer(-50, 50)};
    game->update_country_unit_morale_status(1, -50, 50, -20, -10);
    // Equal states after the call show that the game drew five times, with no extra draw for the
    // type 3 unit or the other country.
    EXPECT_EQ(game->rnd.item(), expected.item());

    // Gains scale morale below 15. Otherwise morale above 5 moves by the same percentage, which
    // covers losses; at 5 or below a loss changes nothing. The float casts sit where they do
    // because rounding at another point could shift the last digits.
    auto changed = [](float m, int32_t r) {
        if (r >= 0 && m < 15.0f) return m * static_cast<float>(1.0 + r / 100.0);
        if (m > 5.0f) return m + static_cast<float>(r / 100.0 * m);
        return m;
    };
    auto capped = [](float m) { return m > 15.0f ? 15.0f : m; };
    // The indexes follow the order of placing, not of drawing: placed[1] is the ship at (2, 1),
    // drawn first, and placed[0] the land unit at (5, 1), drawn second.
    EXPECT_FLOAT_EQ(placed[1]->morale, capped(changed(10.0f, naval_draw)));
    EXPECT_FLOAT_EQ(placed[0]->morale, capped(changed(10.0f, land_draws[0])));
    EXPECT_FLOAT_EQ(placed[2]->morale, capped(changed(10.0f, land_draws[1])));
    EXPECT_FLOAT_EQ(placed[3]->morale, capped(changed(4.0f, land_draws[2])));
    EXPECT_FLOAT_EQ(placed[4]->morale, capped(changed(15.0f, land_draws[3])));
    EXPECT_FLOAT_EQ(other_kind->morale, 15.0f);
    EXPECT_FLOAT_EQ(game->campaign->unit_map->item(7, 5)->morale, 20.0f);
}

TEST_F(Housekeeping, MoraleRuleCases) {
    struct Case {
        float morale;
        int32_t draw;
        float result;
    };
    // Worked results: 15 raised by 30% is held at 15, 4 is too low to lose anything, 6 - 3 = 3, 10
    // * 1.2 = 12, and 14 * 1.5 = 21 is cut to 15.
    for (const Case& c : {Case{15.0f, 30, 15.0f}, Case{4.0f, -30, 4.0f}, Case{6.0f, -50, 3.0f},
                          Case{10.0f, 20, 12.0f}, Case{14.0f, 50, 15.0f}}) {
        SetUp();
        auto u = place(2, 1, {2, 2});
        u->morale = c.morale;
        // Equal bounds force the draw to the wanted value, and the naval range of 0 to 0 plays no
        // part for a land unit.
        game->update_country_unit_morale_status(1, c.draw, c.draw, 0, 0);
        EXPECT_FLOAT_EQ(u->morale, c.result) << c.morale << " " << c.draw;
    }
}

TEST_F(Housekeeping, ResourceStrengthMapIsReplaced) {
    // Holding the old map shows that the reset installs a new one instead of clearing it in place:
    // a reference taken earlier still reads 7 at (1, 1), so holders must fetch the map again after
    // a reset.
    const Ref<PagedIntegerMap> old = game->resource_strength_map;
    old->put(7, 1, 1);
    game->reset_resource_strength_map();
    EXPECT_FALSE(game->resource_strength_map == old);
    EXPECT_EQ(game->resource_strength_map->item(1, 1), 0);
    EXPECT_EQ(game->resource_strength_map->width(), 10);
    EXPECT_EQ(old->item(1, 1), 7);
    // Run here on a campaign with nothing set up for it; the check is that it finishes without a
    // line in the error log.
    game->remove_inapplicable_activated_decision_events();
    EXPECT_TRUE(error_log_routines(*game).empty());
}

}  // namespace
}  // namespace qz7::testing
