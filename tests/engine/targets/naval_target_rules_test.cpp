// The rules by which warships, submarines and carriers pick their target: which candidate each rule
// takes, which rule took it (combat_mode), and the draws made on the way.
#include <functional>

#include "tests/engine/targets/target_fixture.h"

namespace qz7::testing {
namespace {

// Each row first calls sailor() to make the attacker, then adds enemies, plans and resources
// around it. One set of strike figures serves all three kinds of ship, so rows that differ only in
// the kind show what the rules themselves make of it.
class NavalTargetRules : public TargetGame {
  public:
    // The attacker becomes a ship of the kind on a sea tile, with the corps' numbers.
    void sailor(int32_t kind) {
        // The tile is turned to water before the ship is placed on it.
        water(kAttacker);
        // Carriers and submarines are built as their own classes, not just given the id, because
        // code that asks for the class, as the next line does, would not find it on a plain Unit.
        Ref<Unit> u = kind == Game::carrier_id ? Ref<Unit>(place<Carrier>(kind, 1, kAttacker))
                      : kind == Game::sub_id   ? Ref<Unit>(place<Sub>(kind, 1, kAttacker))
                                               : place<Unit>(kind, 1, kAttacker);
        if (const Ref<Carrier> c = u.as<Carrier>()) c->mode = 1;  // its planes strike what lies below
        // Strength, morale and attack are fixed at 10 for every kind, so the loss and cost given
        // to enemy() hold for whichever ship strikes.
        u->strength = 10;
        u->morale = 10.0f;
        u->combat_target_info->srk = 1;
        // A reach of 1 is enough, since every row puts its candidates on tiles next to the ship.
        u->combat_target_info->sr = 1.0f;
        own(u).sa = base(u).sa = 10.0f;
        own(u).na = base(u).na = 10.0f;
        ship = u;
    }
    Ref<Unit> ship;
};

// Here too an empty chosen goes with mode 0, and empty draws mean that the candidate was refused
// before it was weighed. Modes 15 and 16 are the goals of a landing and of an offensive, and 18 is
// the sure kill.
struct NavalRuleCase {
    const char* name;
    std::function<void(NavalTargetRules&)> setup;
    std::vector<P> candidates;
    std::optional<P> chosen;
    int32_t combat_mode;
    const char* draws;
};

// An army made by enemy() stands for a ship's strike as for the corps': v = loss - cost, L = cost,
// r = strength - loss; a ship made by enemy_ship() loses 10 and costs nothing.
const NavalRuleCase kNavalRuleCases[] = {
    {"a destroyer's sure kill of an army ashore",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.enemy(TargetGame::kNorth, 10, 2, 8);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     18,
     "i1,2"},
    {"a submarine never attacks a land unit",
     [](NavalTargetRules& t) {
         t.sailor(Game::sub_id);
         // The same figures as in the row above, a certain kill at v = 8, so the refusal comes
         // from the attacker's kind and not from the odds.
         t.enemy(TargetGame::kNorth, 10, 2, 8);
     },
     {TargetGame::kNorth},
     std::nullopt,
     0,
     ""},
    {"a submarine never attacks a submarine",
     [](NavalTargetRules& t) {
         t.sailor(Game::sub_id);
         // Only the id is changed after placing. The next row leaves it as it was and gets an
         // attack in mode 22, so the id alone makes the difference.
         t.enemy_ship(TargetGame::kNorth, 2, 2)->id = Game::sub_id;
     },
     {TargetGame::kNorth},
     std::nullopt,
     0,
     ""},
    {"a submarine attacks a destroyer",
     [](NavalTargetRules& t) {
         t.sailor(Game::sub_id);
         t.enemy_ship(TargetGame::kNorth, 2, 2);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     22,
     "i1,2 i0,1"},
    {"a destroyer without bombardment spares an army in a city",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.enemy(TargetGame::kNorth, 10, 2, 8);
         // The city shields an army that the first row destroys. The next two rows lift the
         // refusal one change at a time: a carrier in place of the destroyer, then a fortification
         // in place of the city.
         t.resource(Game::city_id, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     std::nullopt,
     0,
     ""},
    {"a carrier strikes an army in a city",
     [](NavalTargetRules& t) {
         t.sailor(Game::carrier_id);
         t.enemy(TargetGame::kNorth, 10, 2, 8);
         t.resource(Game::city_id, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     18,
     "i1,2"},
    {"a destroyer shells an army in a fortification",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.enemy(TargetGame::kNorth, 10, 2, 8);
         t.resource(Game::fortification_id, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     18,
     "i1,2"},
    {"two sure kills: the later",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.enemy(TargetGame::kNorth, 10, 2, 8);
         // Both kills cost a draw, so this walk goes on after the first one, unlike the land walk
         // of mode 9, which stops there.
         t.enemy(TargetGame::kNorthEast, 10, 1, 8);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast},
     TargetGame::kNorthEast,
     18,
     "i1,2 i1,2"},
    {"a ship after a land target sets the least back and displaces it",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         // The army must come first in the candidate list: it is then already held as the best
         // when the ship is reached, which is the state this row is about.
         t.enemy(TargetGame::kNorth, 8, 2);
         t.enemy_ship(TargetGame::kNorthEast, 2, 2);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast},
     TargetGame::kNorthEast,
     22,
     "i1,2 i1,2 i0,1"},
    {"a landing's goal: an army in a city, whatever the bombardment",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.plan(Game::amphibious_plan_id, {TargetGame::kNorth});
         // A loss of 4 kills nobody, so the sure-kill rule cannot claim the army and mode 15 is
         // put down to the plan.
         t.enemy(TargetGame::kNorth, 4, 2);
         t.resource(Game::city_id, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     15,
     "i1,2"},
    {"a submarine takes no landing's goal",
     [](NavalTargetRules& t) {
         t.sailor(Game::sub_id);
         // The result and the draws equal those of the submarine row without a plan, so the goal
         // is passed over without a draw of its own.
         t.plan(Game::amphibious_plan_id, {TargetGame::kNorth});
         t.enemy_ship(TargetGame::kNorth, 2, 2);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     22,
     "i1,2 i0,1"},
    {"an offensive's goal: an army in a city, whatever the bombardment",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.plan(Game::offensive_plan_id, {TargetGame::kNorth});
         t.enemy(TargetGame::kNorth, 4, 2);
         t.resource(Game::city_id, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     16,
     "i1,2"},
    {"the army attacked most often this turn, neither killed",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.enemy(TargetGame::kNorth, 6, 2);
         // Both armies give v = 4, so the counts 1 and 2 put on the map below are all that
         // separates them.
         t.enemy(TargetGame::kNorthEast, 6, 2);
         t.game->combat_map->put(1, TargetGame::kNorth);
         t.game->combat_map->put(2, TargetGame::kNorthEast);
     },
     {TargetGame::kNorth, TargetGame::kNorthEast},
     TargetGame::kNorthEast,
     20,
     "i1,2 i1,2 i1,2 i1,2"},
    {"the port of a ship attacked before, under a shelling destroyer",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         // The research figure gives the destroyer its bombardment. It is set for country 1, the
         // side sailor() places the ship on.
         t.game->country(1)->research->initial_bombardment = 30;
         t.enemy_ship(TargetGame::kNorth, 0, 3);
         t.resource(Game::port_id, TargetGame::kNorth);
         t.game->combat_map->put(1, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     19,
     "i1,2 i1,2"},
    {"a ship in port under a shelling destroyer: the port is the target",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.game->country(1)->research->initial_bombardment = 30;
         t.enemy_ship(TargetGame::kNorth, 0, 3);
         // The same board as the row above but without an earlier attack on the tile: mode 19
         // becomes 21, and the second draw changes with it.
         t.resource(Game::port_id, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     21,
     "i1,2 i0,1"},
    {"an enemy port of some worth on the coast is shelled",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         // The tile is made enemy land with no unit on it, so the port itself is the only thing to
         // strike.
         t.enemy_tile(TargetGame::kNorth);
         t.resource(Game::port_id, TargetGame::kNorth);
     },
     {TargetGame::kNorth},
     TargetGame::kNorth,
     24,
     "i1,2 i0,1"},
    {"an enemy port worth nothing with nobody about it is no target",
     [](NavalTargetRules& t) {
         t.sailor(Game::destroyer_id);
         t.enemy_tile(TargetGame::kNorth);
         t.resource(Game::port_id, TargetGame::kNorth);
         // The entry of a resource kind is read at its id + 1. With the value at 0 the port of the
         // row above is refused before any draw.
         t.game->campaign->resource_list->i_th(Game::port_id + 1)->value = 0;
     },
     {TargetGame::kNorth},
     std::nullopt,
     0,
     ""},
};

// The framework has already run SetUp once before the body, so every pass starts with TearDown to
// close the game that is open. The last game is left for the framework's own TearDown, which keeps
// the calls in pairs.
TEST_F(NavalTargetRules, EachRuleTakesItsCandidateWithItsDraws) {
    for (const NavalRuleCase& c : kNavalRuleCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        expect_choice(c.candidates, c.chosen, c.combat_mode, c.draws);
    }
}

}  // namespace
}  // namespace qz7::testing
