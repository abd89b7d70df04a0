// A land unit on the offensive: the towns the units behind it take first, the goal its attack tile
// leans towards, the fortress it passes by, the price of an operational move, and its plan when it
// falls on the way.
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class AttackPosition : public LandWarTest {
  public:
    static constexpr MapPosition kStart{6, 4};

    Ref<LandUnit> corps(MapPosition at = kStart, int32_t strikes = 2) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, Game::corps_id, at);
        u->strikes = strikes;
        u->combat_target_info->sa = 10.0f;
        return u;
    }
    void handle(MapPosition at = kStart, bool first_walk = true) {
        window().select_land_unit_attack_position(at, first_walk);
    }
};

// The corps and the unit after it in the list can both take a village: the one after it goes first.
TEST_F(AttackPosition, TheUnitsBehindInTheListTakeTheirTownsFirst) {
    for (const MapPosition p : {MapPosition{8, 3}, MapPosition{8, 6}}) {
        french(p);
        place(Game::village_id, p);
    }
    corps();
    corps({6, 6});
    handle();
    EXPECT_EQ(moves(), (std::vector<std::string>{"4:6,6>8,6", "4:6,4>8,3"}));
    EXPECT_EQ(game().unit_at({8, 3})->country_id, kOpportunityGermany);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

// A French corps two steps east: the tile it is attacked from leans towards the goal, the unit's own
// tile when it has no plan.
TEST_F(AttackPosition, TheAttackTileLeansTowardsThePlansGoalOrTheUnitsOwnTile) {
    for (const bool planned : {false, true}) {
        SCOPED_TRACE(planned);
        TearDown();
        SetUp();
        enemy(Game::corps_id, {10, 4}, 4);
        if (planned) offensive(kStart, {16, 4});
        corps();
        handle();
        ASSERT_EQ(replays.entries.size() > 0 ? replays.entries.front().type : -1, 4);
        const MapPosition to = *replays.entries.front().end_position;
        EXPECT_EQ(game().calculate_distance_between_positions(to, {10, 4}), 1.0f);
        EXPECT_EQ(to.x > 10, planned) << to.x << "," << to.y;
        EXPECT_FALSE(fights().empty());
        // The plan's mark goes with the unit.
        EXPECT_EQ(static_cast<bool>(campaign().plan_map->item(to)), planned);
        EXPECT_FALSE(campaign().plan_map->item(kStart));
    }
}

// A weak French corps holds a fortress beside the German corps: attacked when it is the offensive's
// goal, or when the unit can get no nearer the goal; passed by otherwise.
TEST_F(AttackPosition, AFortressOffThePlansWayIsPassedBy) {
    struct Case {
        const char* name;
        MapPosition goal;
        int32_t action_points;
        bool attacked;
    };
    const MapPosition fortress{8, 4};
    for (const Case& c : {Case{"the goal", fortress, 4, true}, Case{"another goal", {16, 2}, 4, false},
                          Case{"another goal, nowhere to go", {16, 2}, 0, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        french(fortress);
        place(Game::fortress_id, fortress);
        enemy(Game::corps_id, fortress, 2);
        offensive(kStart, c.goal);
        corps()->action_points = c.action_points;
        handle();
        EXPECT_EQ(!fights().empty(), c.attacked);
        if (!c.attacked) {
            EXPECT_TRUE(moves().empty());
        }
    }
}

// Operating the corps by rail costs 20% of its 100 MPP less 5% per level of its two levels of
// infrastructure: 18, the player's price too. A country that cannot pay gets no operate list.
TEST_F(AttackPosition, TheOperationalMoveCostsThePlayersPrice) {
    for (const int32_t mpp : {17, 18}) {
        SCOPED_TRACE(mpp);
        TearDown();
        SetUp();
        campaign().movement_cost_list->put_i_th(20, Game::operational_move_cost_entry);
        campaign().operational_movement_land = true;
        Research& research = *country(kOpportunityGermany).research;
        research.level_array->put(2, Game::infrastructure);
        research.increment_array->put(5.0f, Game::infrastructure);
        country(kOpportunityGermany).set_mpp(mpp);
        place(Game::city_id, {4, 2}, "Stettin");
        const MapPosition fortress{8, 4};
        french(fortress);
        place(Game::fortress_id, fortress);
        enemy(Game::corps_id, fortress, 2);
        offensive(kStart, {16, 2});
        const Ref<LandUnit> u = corps();
        u->cost = 100;
        EXPECT_EQ(game().move_price(*u, Game::operational_move_cost_entry), 18);
        handle();
        EXPECT_EQ(window().unit_operate_list->is_empty(), mpp < 18);
    }
}

// A strong hidden army beside the attack tile falls on the weak corps that moves there: the corps is
// lost and its offensive is a unit smaller.
TEST_F(AttackPosition, AUnitLostOnItsWayLeavesItsPlan) {
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    enemy(Game::corps_id, {10, 4}, 4);
    const Ref<Unit> ambush = enemy(Game::army_id, {9, 3}, 12);
    ambush->combat_target_info->sa = 30.0f;
    campaign().fog_of_war_map->put(1, {9, 3});
    const Ref<PlanEvent> plan = offensive(kStart, {6, 4});
    const Ref<LandUnit> u = corps();
    u->strength = 6;
    handle();
    ASSERT_EQ(moves().size(), 1u);
    EXPECT_EQ(moves()[0], "4:6,4>8,4");
    EXPECT_FALSE(game().has_unit({8, 4})) << unit_map_text();
    EXPECT_EQ(plan->size, 1);
    for (int32_t x = 0; x < game().map_width; ++x)
        for (int32_t y = 0; y < game().map_height; ++y) EXPECT_FALSE(campaign().plan_map->item({x, y}));
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
