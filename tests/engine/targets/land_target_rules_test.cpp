// The rules by which a land unit picks its target: which candidate each rule takes, which rule took
// it (combat_mode), and the draws made on the way, which fix every later outcome of a game.
#include <functional>

#include "tests/engine/targets/target_fixture.h"

namespace qz7::testing {
namespace {

// Each row stages a small board through the TargetGame helpers, with the attacker on kAttacker and
// its candidates beside it. The test then asks the game for a target and compares the tile, the
// combat_mode and the draws. The two helpers added here serve the few rows that need a river on
// the enemy's tile or a plan that holds the attacker itself.
class LandTargetRules : public TargetGame {
  public:
    void river_at(P at) { river(at, 0xff); }
    // Puts the plan on the attacker's own tile, so it bears on the choice by holding the unit
    // there. Its goal is kFar, which no row offers as a candidate, so it can never turn an enemy
    // into a plan goal by accident.
    void attacker_plan(int32_t kind) {
        auto p = make_ref<PlanEvent>();
        p->id = kind;
        p->country_id = 1;
        p->goal_position_list = positions({kFar});
        game->campaign->plan_map->put(p, kAttacker);
    }
};

// One board and the whole answer expected for it. The tile alone would not do, since several rules
// can pick the same enemy: combat_mode tells which one did, and draws tells how many candidates
// were weighed on the way.
struct RuleCase {
    const char* name;
    // Takes the fixture as an argument because the table is built before any test object exists,
    // so a row cannot capture one.
    std::function<void(LandTargetRules&)> setup;
    std::vector<P> candidates;
    // Empty when no rule finds a target, and combat_mode is then 0 in every row.
    std::optional<P> chosen;
    int32_t combat_mode;
    // The draws in order, parted by spaces. An empty string means that the candidate was dropped
    // before any draw was made for it.
    const char* draws;
};

// The figures given to enemy() are loss, cost and, in some rows, strength. They yield v = loss -
// cost, margin = 10 - cost and r = strength - loss. So 10, 2, 8 gives v = 8, margin = 8 and r =
// -2, a kill. The modes here are 9 for the goals of an offensive, 10 for those of a landing, 11
// for a sure kill, 12 for a follow-up and 13 for the weakest enemy.
const RuleCase kRuleCases[] = {
    // Goals of an offensive: across a river only with the strict floor, and never with a margin of 3.
    {"plan goal across a river",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kNorth});
         t.enemy(TargetGame::kNorth, 3, 2);
         t.river_at(TargetGame::kNorth);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 9, "i0,1"},
    {"plan goal across a river with a margin of 3",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kNorth});
         // Here v = 9 - 7 = 2 is better than the 1 of the row above, so it is the margin of 10 - 7
         // = 3 that rules the goal out. The three further draws come from later rules, which
         // refuse it as well.
         t.enemy(TargetGame::kNorth, 9, 7);
         t.river_at(TargetGame::kNorth);
     },
     {TargetGame::kNorth}, std::nullopt, 0, "i0,1 i2,3 i2,3 i2,3"},
    {"not a goal: left to the weakest-enemy rule",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kFar});
         t.enemy(TargetGame::kNorth, 4, 2);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3 i2,3"},
    {"not a goal but a kill",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kFar});
         // With r = 8 - 10 = -2 the enemy is destroyed, and mode 9 takes it although the only plan
         // aims at kFar.
         t.enemy(TargetGame::kNorth, 10, 2, 8);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 9, "i2,3"},
    {"two kills: the first ends the walk",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kFar});
         t.enemy(TargetGame::kNorth, 10, 2, 8);
         // The second kill is cheaper, v = 9 against 8, and still loses: the single draw shows
         // that the walk never weighed it.
         t.enemy(TargetGame::kNorthEast, 10, 1, 8);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast}, TargetGame::kNorth, 9, "i2,3"},
    {"two goals of equal value: the earlier",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kNorth});
         t.plan(8, {TargetGame::kNorthEast});
         t.enemy(TargetGame::kNorth, 4, 2);
         // Both goals have v = 2. Only a strictly higher value replaces the one held, so the
         // second neither wins nor costs a draw; the next row raises it to v = 3 and gets both.
         t.enemy(TargetGame::kNorthEast, 4, 2);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast}, TargetGame::kNorth, 9, "i2,3"},
    {"a later goal of higher value",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kNorth});
         t.plan(8, {TargetGame::kNorthEast});
         t.enemy(TargetGame::kNorth, 4, 2);
         t.enemy(TargetGame::kNorthEast, 5, 2);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast}, TargetGame::kNorthEast, 9, "i2,3 i2,3"},
    // A plan is found by its first goal, whatever follows in its goal list.
    {"the goal first in a plan's list",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kNorth, TargetGame::kFar});
         t.enemy(TargetGame::kNorth, 4, 2);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 9, "i2,3"},
    {"the goal second in a plan's list",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kFar, TargetGame::kNorth});
         t.enemy(TargetGame::kNorth, 4, 2);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3 i2,3"},
    {"another country's plan",
     [](LandTargetRules& t) {
         // The third argument is the country that owns the plan. The attacker belongs to country
         // 1, so this goal counts for nothing and the enemy falls to mode 13.
         t.plan(8, {TargetGame::kNorth}, 3);
         t.enemy(TargetGame::kNorth, 4, 2);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3 i2,3"},
    // A fortress facing the attacker: an offensive takes it only as a kill, a landing freely.
    {"fortress goal of an offensive",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kNorth});
         t.resource(7, TargetGame::kNorth);
         // v = 2 and margin = 5, with the enemy left standing. The landing row below uses the same
         // figures and the same fortress, so only the kind of plan decides between no target and
         // mode 10.
         t.enemy(TargetGame::kNorth, 7, 5);
     },
     {TargetGame::kNorth}, std::nullopt, 0, "i2,3 i2,3"},
    {"fortress goal of an offensive, as a kill",
     [](LandTargetRules& t) {
         t.plan(8, {TargetGame::kNorth});
         t.resource(7, TargetGame::kNorth);
         t.enemy(TargetGame::kNorth, 10, 5, 8);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 9, "i2,3"},
    {"fortress goal of a landing",
     [](LandTargetRules& t) {
         t.plan(10, {TargetGame::kNorth});
         t.resource(7, TargetGame::kNorth);
         t.enemy(TargetGame::kNorth, 7, 5);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 10, "i2,3"},
    {"goal of a minor landing",
     [](LandTargetRules& t) {
         // Kind 12 is reported under the same mode as kind 10, so combat_mode does not tell the
         // two landings apart.
         t.plan(12, {TargetGame::kNorth});
         t.enemy(TargetGame::kNorth, 7, 5);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 10, "i2,3"},
    // Ships: in a port or on a coast tile within a land unit's reach, at sea not.
    {"a ship in port",
     [](LandTargetRules& t) {
         // The last argument is the tile type, and the three ship rows differ by it: type 1 needs
         // the port added below, type 2 is out of reach, and type 3 is within reach without a
         // port.
         t.enemy_ship(TargetGame::kNorth, 2, 1);
         t.resource(0, TargetGame::kNorth);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3 i2,3"},
    {"a ship at sea",
     [](LandTargetRules& t) { t.enemy_ship(TargetGame::kNorth, 2, 2); },
     {TargetGame::kNorth}, std::nullopt, 0, ""},
    {"a ship on a land-and-water tile",
     [](LandTargetRules& t) { t.enemy_ship(TargetGame::kNorth, 2, 3); },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3 i2,3"},
    // Follow-up of this turn's attacks: the margin over 5 first, over 7 for a unit its plan holds.
    {"attacked before, no plan of its own",
     [](LandTargetRules& t) {
         t.game->combat_map->put(1, TargetGame::kNorth);
         t.enemy(TargetGame::kNorth, 5, 4);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 12, "i2,3 i1,2"},
    {"attacked before, a garrison with a margin of 6",
     [](LandTargetRules& t) {
         t.game->combat_map->put(1, TargetGame::kNorth);
         // A cost of 4 leaves a margin of 6. That passes the floor of 5 for a free unit, but in
         // the next row the same figures fail the floor of 7 for a garrison.
         t.enemy(TargetGame::kNorth, 5, 4);
         t.attacker_plan(0);
     },
     {TargetGame::kNorth}, std::nullopt, 0, "i2,3 i1,2 i0,1 i1,2"},
    {"attacked before, a garrison with a margin of 8",
     [](LandTargetRules& t) {
         t.game->combat_map->put(1, TargetGame::kNorth);
         t.enemy(TargetGame::kNorth, 4, 2);
         t.attacker_plan(0);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 12, "i2,3 i1,2 i0,1"},
    {"the tile attacked most often",
     [](LandTargetRules& t) {
         t.game->combat_map->put(1, TargetGame::kNorth);
         // The two enemies are alike in loss and cost, so only the count of earlier attacks, 2
         // against 1, can favour the later tile.
         t.game->combat_map->put(2, TargetGame::kNorthEast);
         t.enemy(TargetGame::kNorth, 4, 2);
         t.enemy(TargetGame::kNorthEast, 4, 2);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast}, TargetGame::kNorthEast, 12, "i2,3 i2,3 i1,2 i1,2"},
    // The weakest enemy: the lowest remaining strength, the earlier of equals.
    {"the weaker of two",
     [](LandTargetRules& t) {
         t.enemy(TargetGame::kNorth, 4, 2);
         // The larger loss leaves the lower strength: 6 taken instead of 4, from enemies that
         // start equal.
         t.enemy(TargetGame::kNorthEast, 6, 2);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast}, TargetGame::kNorthEast, 13, "i2,3 i2,3 i2,3 i2,3"},
    {"two equally weak",
     [](LandTargetRules& t) {
         t.enemy(TargetGame::kNorth, 4, 2);
         t.enemy(TargetGame::kNorthEast, 4, 2);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast}, TargetGame::kNorth, 13, "i2,3 i2,3 i2,3"},
    {"a sure kill",
     [](LandTargetRules& t) {
         t.enemy(TargetGame::kNorth, 4, 2);
         t.enemy(TargetGame::kNorthEast, 10, 2, 8);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast}, TargetGame::kNorthEast, 11, "i2,3 i2,3"},
    {"an enemy out of sight",
     [](LandTargetRules& t) {
         t.enemy(TargetGame::kNorth, 4, 2);
         // Both settings are needed for the row: the option turns the fog on, and the map entry
         // hides the tile. The hidden enemy is dropped before any draw.
         t.game->options->fog_of_war = true;
         t.game->campaign->fog_of_war_map->put(1, TargetGame::kNorth);
     },
     {TargetGame::kNorth}, std::nullopt, 0, ""},
    {"a friendly unit",
     [](LandTargetRules& t) { t.place<LandUnit>(3, 1, TargetGame::kNorth); },
     {TargetGame::kNorth}, std::nullopt, 0, ""},
    // A unit holding a town risks an attack only with the whole balance in its favour, or for a kill.
    {"from a city: fair exchange, margin 8",
     [](LandTargetRules& t) {
         t.resource(4, TargetGame::kAttacker);
         // v = 1 here and in the next row, so the step from margin 8 to margin 7 alone separates
         // an attack from none.
         t.enemy(TargetGame::kNorth, 3, 2);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3"},
    {"from a city: fair exchange, margin 7",
     [](LandTargetRules& t) {
         t.resource(4, TargetGame::kAttacker);
         t.enemy(TargetGame::kNorth, 4, 3);
     },
     {TargetGame::kNorth}, std::nullopt, 0, "i2,3"},
    {"from a city: a kill with margin 3 under fire",
     [](LandTargetRules& t) {
         t.resource(4, TargetGame::kAttacker);
         // r = 8 - 10 = -2 makes it a kill, which lowers the margin asked of a town's holder: 3 is
         // enough here, while the 2 of the next row is not.
         t.counter_fire(t.enemy(TargetGame::kNorth, 10, 7, 8), 10.0f, 0.0f);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3"},
    {"from a city: a kill with margin 2 under fire",
     [](LandTargetRules& t) {
         t.resource(4, TargetGame::kAttacker);
         t.counter_fire(t.enemy(TargetGame::kNorth, 10, 8, 8), 10.0f, 0.0f);
     },
     {TargetGame::kNorth}, std::nullopt, 0, "i2,3"},
    {"from a city: a slight loss",
     [](LandTargetRules& t) {
         t.resource(4, TargetGame::kAttacker);
         // v = 1 - 2 = -1. The holder of a city refuses such an exchange, while in the next row
         // the holder of a mine accepts the same one.
         t.counter_fire(t.enemy(TargetGame::kNorth, 1, 2), 0.0f, 3.0f);
     },
     {TargetGame::kNorth}, std::nullopt, 0, "i2,3"},
    {"from a mine: a slight loss",
     [](LandTargetRules& t) {
         t.resource(2, TargetGame::kAttacker);
         t.counter_fire(t.enemy(TargetGame::kNorth, 1, 2), 0.0f, 3.0f);
     },
     {TargetGame::kNorth}, TargetGame::kNorth, 13, "i2,3 i2,3"},
    {"no candidates", [](LandTargetRules& t) { t.game->combat_mode = 7; }, {}, std::nullopt, 0, ""},
};

// No row undoes its plans, units or attack counts, so each depends on SetUp giving it a new game.
// The trace names the row when a check fails.
TEST_F(LandTargetRules, EachRuleTakesItsCandidateWithItsDrawsAndNoOthers) {
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(*this);
        expect_choice(c.candidates, c.chosen, c.combat_mode, c.draws);
    }
}

// The moved switch reaches the estimates: a unit attacking from where it stood gets the stationary
// bonus, which turns a near miss into a kill.
TEST_F(LandTargetRules, AnAttackFromTheStartingTileCountsTheStationaryBonus) {
    entry(18, 50.0f);
    // Without the bonus the enemy keeps 8 - 6 = 2 strength. The tile chosen is the same both
    // times, so only the change from mode 13 to mode 11 shows that the switch had its effect.
    enemy(kNorth, 6, 2, 8);
    EXPECT_EQ(text(choose({kNorth}, true)), "4,3");
    EXPECT_EQ(game->combat_mode, 13);
    EXPECT_EQ(text(choose({kNorth}, false)), "4,3");
    EXPECT_EQ(game->combat_mode, 11);
}

TEST_F(LandTargetRules, APositionWithoutAUnitIsAFailure) {
    // A leftover mode shows that the search resets it to 0 before it fails, so a caller that
    // catches the Failure does not read an old rule number.
    game->combat_mode = 4;
    EXPECT_THROW(game->calculate_weakest_attackable_enemy_position(kFar, positions({kNorth}), false), Failure);
    EXPECT_EQ(game->combat_mode, 0);
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_weakest_attackable_enemy_position"});
}

}  // namespace
}  // namespace qz7::testing
