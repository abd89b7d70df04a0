// The action points units start a turn with: by supply, kind and type, the corrections for silent
// submarines and units without base points, sea ice, the per-turn flags, the end of the game, and
// the reduced rule after the weather option was switched.
#include "tests/engine/movement/movement_fixture.h"

namespace qz7::testing {
namespace {

class ActionPoints : public MovementGame {
  public:
    // The 99 passed to place marks a unit as not yet calculated: a test that still finds 99
    // afterwards knows the call passed that unit by.
    template <class T = Unit>
    Ref<T> at(P p, int32_t type, int32_t base, int32_t supply, int32_t country_id = 1) {
        auto u = place<T>(type, country_id, p, 99);
        u->combat_target_info->ap = base;
        u->supply = supply;
        return u;
    }
};

struct SupplyCase {
    const char* name;
    int32_t type;
    int32_t base;
    int32_t supply;
    bool tuvo;
    int32_t expected;
};

// Ground units lose one point at supply 5 as at 1, and drop to 1 at zero or below. Ships and
// partisans keep more without supply: 5 gives 2 and 4 gives 2, which fits halving rounded down,
// with 1 kept from a base of 1. With no base points the unsupplied corps still gets 1, the ship 0.
const SupplyCase supply_cases[] = {
    {"full supply", 2, 4, 6, false, 4},
    {"supply 5", 2, 4, 5, false, 3},
    {"supply 1", 2, 4, 1, false, 3},
    {"no supply", 2, 4, 0, false, 1},
    {"negative supply", 2, 4, -2, false, 1},
    {"one base point is kept", 2, 1, 3, false, 1},
    {"naval, no supply", 17, 5, 0, false, 2},
    {"naval, one base point", 17, 1, 0, false, 1},
    {"partisans, no supply", 21, 4, 0, false, 2},
    {"partisans as ground units", 21, 4, 0, true, 1},
    {"no base points, some supply", 2, 0, 3, false, 0},
    {"no base points, no supply", 2, 0, 0, false, 1},
    {"naval, no base points, no supply", 17, 0, 0, false, 0},
};

TEST_F(ActionPoints, BySupplyKindAndType) {
    for (const SupplyCase& c : supply_cases) {
        // The two partisan rows differ in this switch alone: the same 4 base points without supply
        // give 2 with it off and 1 with it on.
        game->campaign->tuvo = c.tuvo;
        auto u = at({6, 6}, c.type, c.base, c.supply);
        game->calculate_unit_action_points(1);
        EXPECT_EQ(u->action_points, c.expected) << c.name;
    }
}

TEST_F(ActionPoints, SilentSubmarinesCreep) {
    // Each pair is base points and result: one point comes off, but the result stays at least 1,
    // so 4 gives 3 while 1 and 0 both give 1. Supply is 10, so the loss comes from mode 1 and not
    // from a shortage.
    for (const auto& [base, expected] : {std::pair{4, 3}, std::pair{1, 1}, std::pair{0, 1}, std::pair{6, 5}}) {
        auto sub = at<Sub>({6, 6}, 20, base, 10);
        sub->mode = 1;
        game->calculate_unit_action_points(1);
        EXPECT_EQ(sub->action_points, expected) << base;
    }
    auto hunter = at<Sub>({6, 6}, 20, 4, 10);
    game->calculate_unit_action_points(1);
    EXPECT_EQ(hunter->action_points, 4);
}

TEST_F(ActionPoints, ReadiedParatroopsWorkingEngineersAndAmphibiousTransports) {
    auto para = at<Paratroops>({6, 6}, 6, 3, 0);
    para->combat_target_info->opr = 7;
    // Supply is 0, which would leave an ordinary corps 1 point; a readied unit takes its opr of 7
    // instead.
    para->prepared = true;
    auto engineers = at<Engineers>({8, 6}, 5, 3, 10);
    engineers->fortification_start_date = Date{};
    auto amphibious = at<Transport>({10, 6}, 23, 3, 3);
    amphibious->cost = 40;
    country(1).research->level_array->put(2, 13);
    country(1).research->increment_array->put(1.4f, 13);
    game->calculate_unit_action_points(1);
    EXPECT_EQ(para->action_points, 7);
    EXPECT_EQ(engineers->action_points, 1);
    // Amphibious warfare adds its level times its rounded increment: 3 + 2 x 1 - 1. The unit's
    // research values are refreshed first, its cost with them.
    EXPECT_EQ(amphibious->action_points, 4);
    EXPECT_EQ(amphibious->cost, 0);
    // Without supply the total of 3 + 2 is halved down to 2 as for ships, not cut to the 1 of
    // ground units.
    amphibious->supply = 0;
    game->calculate_unit_action_points(1);
    EXPECT_EQ(amphibious->action_points, 2);
}

TEST_F(ActionPoints, SeaIceHoldsEveryUnitOfTheSide) {
    auto corps = at({6, 6}, 2, 4, 10);
    auto ship = at({8, 6}, 17, 5, 10);
    auto enemy = at({10, 6}, 2, 4, 10, 2);
    zone().sea = 2;
    game->calculate_axis_action_points();
    EXPECT_EQ(corps->action_points, 1);
    EXPECT_EQ(ship->action_points, 1);
    EXPECT_EQ(enemy->action_points, 99);  // not the Axis side's
    zone().sea = 1;
    game->calculate_allied_action_points();
    EXPECT_EQ(enemy->action_points, 4);
}

TEST_F(ActionPoints, PerTurnFlagsAreClearedForBothSides) {
    auto transport = at<Transport>({6, 6}, 22, 5, 10, 2);
    transport->moved = true;
    auto landed = at<LandUnit>({8, 6}, 2, 4, 10, 2);
    landed->unloaded = true;
    game->calculate_axis_action_points();
    EXPECT_FALSE(transport->moved);
    EXPECT_FALSE(landed->unloaded);
    // The points stay at 99 because the clearing of flags reaches the other side's units while the
    // calculation does not.
    EXPECT_EQ(landed->action_points, 99);
}

TEST_F(ActionPoints, NothingMovesOnceTheGameIsOver) {
    auto own = at({6, 6}, 2, 4, 10);
    auto other = at({8, 6}, 2, 4, 10, 2);
    game->campaign->game_over = true;
    game->calculate_unit_action_points(1);
    EXPECT_EQ(own->action_points, 0);
    // Country 2 is zeroed too, although the call names country 1.
    EXPECT_EQ(other->action_points, 0);
}

TEST_F(ActionPoints, AfterTheWeatherSwitchOnlyUnitsWithPointsLeft) {
    auto spent = at({6, 6}, 2, 4, 10);
    spent->action_points = 0;
    auto fresh = at({8, 6}, 2, 4, 5);
    auto landed = at<LandUnit>({10, 6}, 2, 4, 10);
    landed->action_points = 2;
    landed->unloaded = true;
    // Both unloaded units have points left, but the corps keeps its 2 while the paratroops are
    // raised from 1 to their opr of 6.
    auto para = at<Paratroops>({12, 6}, 6, 4, 10);
    para->combat_target_info->opr = 6;
    para->action_points = 1;
    para->unloaded = true;
    zone().sea = 2;
    game->calculate_axis_action_points_after_weather_flag_change();
    EXPECT_EQ(spent->action_points, 0);
    EXPECT_EQ(fresh->action_points, 3);  // no ice rule here
    EXPECT_EQ(landed->action_points, 2);
    EXPECT_TRUE(landed->unloaded);
    EXPECT_EQ(para->action_points, 6);
    game->calculate_allied_action_points_after_weather_flag_change();
    EXPECT_EQ(fresh->action_points, 3);
}

TEST_F(ActionPoints, FailuresKeepWhatWasDone) {
    auto first = at({6, 6}, 2, 4, 10);
    auto broken = at({8, 6}, 2, 4, 10);
    // Without its target info this unit makes the calculation throw. The first corps must come
    // earlier in the pass for its 4 to show that finished units are not rolled back.
    broken->combat_target_info = {};
    EXPECT_ANY_THROW(game->calculate_axis_action_points());
    EXPECT_EQ(first->action_points, 4);
    // Names are logged as the exception passes outward, so the inner routine comes first.
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_unit_action_points", "calculate_axis_action_points"}));
}

}  // namespace
}  // namespace qz7::testing
