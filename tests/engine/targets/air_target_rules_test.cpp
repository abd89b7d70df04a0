// The rules by which flyers and ranged units pick their target: which candidate each rule takes,
// which rule took it (combat_mode), and the draws made on the way.
#include <functional>

#include "tests/engine/targets/target_fixture.h"

namespace qz7::testing {
namespace {

class AirTargetRules : public TargetGame {
  public:
    void SetUp() override {
        TargetGame::SetUp();
        game->tactical_air_defence_map = PagedRealMap::make(game->map_width, game->map_height);
        game->tactical_air_threat_map = PagedRealMap::make(game->map_width, game->map_height);
    }
    // The attacker becomes a flyer or gun of the kind, with the corps' numbers.
    void striker(int32_t kind) {
        Ref<LandUnit> u = kind == Game::air_fleet_id ? Ref<LandUnit>(place<AirFleet>(kind, 1, kAttacker))
                                                     : place<LandUnit>(kind, 1, kAttacker);
        u->strength = 10;
        u->morale = 10.0f;
        u->combat_target_info->srk = 1;
        u->combat_target_info->sr = 1.0f;
        own(u).sa = base(u).sa = 10.0f;
        a = u;
    }
    // An enemy army that a flyer of the corps' numbers strikes for `loss` at the price of `cost`:
    //   v = loss - cost, L = cost, margin = 10 - cost, r = strength - loss.
    void flyer_target(P at, int32_t loss, int32_t cost, int32_t strength = 10) {
        enemy(at, loss + 2, cost, strength);
    }
    void air_cover() { game->tactical_air_defence_map->put(1.0f, kAttacker); }
    // Strategic bombers heavy enough for a town, and an enemy city north of them that nobody holds.
    void bombers_over_empty_city() {
        striker(Game::strategic_bombers_id);
        own(a).ra = base(a).ra = 10.0f;
        country(1).research->initial_bombardment = 50;
        enemy_tile(kNorth);
        city_under(kNorth);
    }
    // A town of the kind beside the attacker, with anti-aircraft guns of the level.
    void enemy_town(P at, int32_t kind, int32_t guns) {
        enemy_tile(at);
        city_under(at);
        game->resource_at(at)->id = kind;
        game->resource_at(at)->level = guns;
    }
    // Strategic bombers whose bombs do the town on `at` no harm, while its guns cost them 5 (v = -5,
    // L = 5 against the town), over an army they destroy at a margin of 5: too dear for every rule
    // before the last, which takes a kill at a margin over 2.
    void bombers_over_a_lost_army(P at, int32_t town) {
        striker(Game::strategic_bombers_id);
        own(a).ra = base(a).ra = 0.0f;
        a->combat_target_info->sr = 2.0f;
        country(1).research->initial_bombardment = 50;
        flyer_target(at, 8, 5, 3);
        city_under(at);
        game->resource_at(at)->id = town;
        game->resource_at(at)->level = 10;
    }
    // Tactical bombers two tiles from an enemy ship at sea at `kOffshore`.
    static constexpr P kOffshore{4, 2};
    void bombers_off(int32_t attack) {
        striker(Game::tactical_bombers_id);
        a->combat_target_info->sr = 2.0f;
        own(a).sa = base(a).sa = static_cast<float>(attack);
    }
    void submarine_offshore() {
        enemy_tile(kOffshore);
        tile(kOffshore).type_id = Game::water_tile_type_id;
        auto u = place<Sub>(Game::sub_id, 2, kOffshore);
        u->strength = 15;
        u->morale = 5.0f;
        own(u).sd = 1.0f;
    }
    // A destroyer the bombers sink at a margin of 4 and a value of -3, too dear for all but the last
    // rule.
    void destroyer_sunk_dearly() {
        bombers_off(4);
        enemy_ship(kOffshore, 16, Game::water_tile_type_id)->strength = 2;
    }
    void own_ship_beside_it() {
        tile({4, 1}).type_id = Game::water_tile_type_id;
        place<Unit>(Game::destroyer_id, 1, {4, 1});
    }
    // A city worth bombing under the enemy at `at`.
    void city_under(P at) {
        auto r = make_ref<Resource>();
        r->id = Game::city_id;
        r->strength = 5;
        game->campaign->resource_map->put(r, at);
    }
};

struct AirRuleCase {
    const char* name;
    std::function<void(AirTargetRules&)> setup;
    std::vector<P> candidates;
    std::optional<P> chosen;
    int32_t combat_mode;
    const char* draws;
};

using T = AirTargetRules;

const AirRuleCase kAirRuleCases[] = {
    // The plan rules ask an air fleet for a margin over 7 and the others for one over 4.
    {"air fleet, plan goal, margin exactly 7",
     [](T& t) {
         t.striker(Game::air_fleet_id);
         t.plan(Game::build_up_amphibious_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 4, 3);
     },
     {T::kNorth},
     std::nullopt,
     0,
     ""},
    {"air fleet, plan goal, margin 8",
     [](T& t) {
         t.striker(Game::air_fleet_id);
         t.plan(Game::build_up_amphibious_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 4, 2);
     },
     {T::kNorth},
     T::kNorth,
     1,
     "i0,1"},
    {"tactical bombers, landing goal, margin exactly 4",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.plan(Game::amphibious_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 8, 6);
     },
     {T::kNorth},
     std::nullopt,
     0,
     ""},
    {"tactical bombers, landing goal, margin 5",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.plan(Game::amphibious_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 8, 5);
     },
     {T::kNorth},
     T::kNorth,
     2,
     "i0,1"},
    // A sure kill: the last one in the list.
    {"tactical bombers, two kills",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.flyer_target(T::kNorth, 8, 1, 3);
         t.flyer_target(T::kNorthEast, 8, 1, 3);
     },
     {T::kNorth, T::kNorthEast},
     T::kNorthEast,
     4,
     "i1,2 i1,2"},
    // Strategic bombers leave a unit on open ground alone, even one they would destroy.
    {"strategic bombers, a kill on open ground",
     [](T& t) {
         t.striker(Game::strategic_bombers_id);
         t.flyer_target(T::kNorth, 8, 1, 3);
     },
     {T::kNorth},
     std::nullopt,
     0,
     ""},
    // Below the value floor, air cover carries bombers but never an air fleet.
    {"tactical bombers below the floor",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.plan(Game::build_up_amphibious_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 0, 4);
     },
     {T::kNorth},
     std::nullopt,
     0,
     "i0,1"},
    {"tactical bombers below the floor under air cover",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.plan(Game::build_up_amphibious_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 0, 4);
         t.air_cover();
     },
     {T::kNorth},
     T::kNorth,
     1,
     "i0,1"},
    {"air fleet below the floor under air cover",
     [](T& t) {
         t.striker(Game::air_fleet_id);
         t.plan(Game::build_up_amphibious_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 0, 2);
         t.air_cover();
     },
     {T::kNorth},
     std::nullopt,
     0,
     "i0,1 i0,1 i0,1"},
    // An offensive's goal wants two friends beside it, the striker being one.
    {"tactical bombers, offensive goal, the striker alone beside it",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.plan(Game::offensive_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 4, 1);
     },
     {T::kNorth},
     T::kNorth,
     7,
     "i0,1 i0,1"},
    {"tactical bombers, offensive goal, a corps beside it too",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.plan(Game::offensive_plan_id, {T::kNorth});
         t.flyer_target(T::kNorth, 4, 1);
         t.place<LandUnit>(Game::corps_id, 1, {4, 2});
     },
     {T::kNorth},
     T::kNorth,
     3,
     "i0,1"},
    // Follow-up: the enemy struck most often this turn, though another would be left weaker.
    {"tactical bombers, the enemy struck twice before",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.flyer_target(T::kNorth, 4, 1);
         t.flyer_target(T::kNorthEast, 6, 1);
         t.game->combat_map->put(2, T::kNorth);
         t.game->combat_map->put(1, T::kNorthEast);
     },
     {T::kNorthEast, T::kNorth},
     T::kNorth,
     6,
     "i0,1 i0,1"},
    // Rules 7 and 8: the weakest left, first among those with friends beside them (the striker is one).
    {"tactical bombers, the weaker of two beside the striker",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.flyer_target(T::kNorthWest, 4, 1);
         t.flyer_target(T::kNorthEast, 6, 1);
     },
     {T::kNorthWest, T::kNorthEast},
     T::kNorthEast,
     7,
     "i0,1 i0,1 i0,1 i0,1"},
    {"tactical bombers, an enemy with no friend beside it",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.a->combat_target_info->sr = 2.0f;
         t.flyer_target({4, 2}, 4, 1);
     },
     {{4, 2}},
     P{4, 2},
     8,
     "i0,1"},
    {"tactical bombers, the same enemy with a friendly corps beside it",
     [](T& t) {
         t.striker(Game::tactical_bombers_id);
         t.a->combat_target_info->sr = 2.0f;
         t.flyer_target({4, 2}, 4, 1);
         t.place<LandUnit>(Game::corps_id, 1, {4, 1});
     },
     {{4, 2}},
     P{4, 2},
     7,
     "i0,1 i0,1"},
    // Strategic damage: an enemy town on its own, worth what its kind is worth, and nothing when that is 0.
    {"strategic bombers, an empty enemy city",
     [](T& t) { t.bombers_over_empty_city(); },
     {T::kNorth},
     T::kNorth,
     5,
     ""},
    {"strategic bombers, an empty enemy city worth nothing",
     [](T& t) {
         t.bombers_over_empty_city();
         t.game->campaign->resource_list->i_th(Game::city_id + 1)->value = 0;
     },
     {T::kNorth},
     std::nullopt,
     0,
     ""},
    // Rule 5's second walk: the fewest losses among the largest damage, so neither the city behind more
    // guns nor the village, which costs nothing but is worth less.
    {"strategic bombers, two cities alike but for their guns, and a village",
     [](T& t) {
         t.bombers_over_empty_city();
         t.game->resource_at(T::kNorth)->level = 2;
         t.enemy_town(T::kNorthEast, Game::city_id, 4);
         t.enemy_town(T::kNorthWest, Game::village_id, 0);
     },
     {T::kNorth, T::kNorthEast, T::kNorthWest},
     T::kNorth,
     5,
     ""},
    {"strategic bombers, the same cities the other way round",
     [](T& t) {
         t.bombers_over_empty_city();
         t.game->resource_at(T::kNorth)->level = 4;
         t.enemy_town(T::kNorthEast, Game::city_id, 2);
     },
     {T::kNorth, T::kNorthEast},
     T::kNorthEast,
     5,
     ""},
    // A fortress is no target of the sure-kill rule for strategic bombers, but of the damage rule.
    {"strategic bombers, a kill in a fortress",
     [](T& t) {
         t.bombers_over_empty_city();
         t.flyer_target(T::kNorth, 8, 1, 3);
         t.fortification(T::kNorth, 0, Game::fortress_id);
     },
     {T::kNorth},
     T::kNorth,
     5,
     ""},
    {"strategic bombers, the same kill in a city",
     [](T& t) {
         t.bombers_over_empty_city();
         t.flyer_target(T::kNorth, 8, 1, 3);
     },
     {T::kNorth},
     T::kNorth,
     4,
     "i1,2"},
    // Rule 8 strikes ships only as submarines or beside a ship of the striker's side.
    {"tactical bombers, a submarine alone",
     [](T& t) {
         t.bombers_off(10);
         t.submarine_offshore();
     },
     {T::kOffshore},
     T::kOffshore,
     8,
     "i0,1"},
    {"tactical bombers, a destroyer sunk dearly with no ship of theirs beside it",
     [](T& t) { t.destroyer_sunk_dearly(); },
     {T::kOffshore},
     std::nullopt,
     0,
     "i1,2"},
    {"tactical bombers, the same destroyer beside a ship of theirs",
     [](T& t) {
         t.destroyer_sunk_dearly();
         t.own_ship_beside_it();
     },
     {T::kOffshore},
     T::kOffshore,
     8,
     "i1,2"},
    // Rule 8 lets strategic bombers spare an army on a port, oil field or mine that friends stand by
    // (the bombers themselves beside it).
    {"strategic bombers, a lost army on a port beside them",
     [](T& t) { t.bombers_over_a_lost_army(T::kNorth, Game::port_id); },
     {T::kNorth},
     std::nullopt,
     0,
     "i1,2"},
    {"strategic bombers, a lost army on a city beside them",
     [](T& t) { t.bombers_over_a_lost_army(T::kNorth, Game::city_id); },
     {T::kNorth},
     T::kNorth,
     8,
     "i1,2"},
    {"strategic bombers, a lost army on a port with no friend beside it",
     [](T& t) { t.bombers_over_a_lost_army(T::kOffshore, Game::port_id); },
     {T::kOffshore},
     T::kOffshore,
     8,
     "i1,2"},
};

TEST_F(AirTargetRules, EachRuleTakesItsCandidateWithItsDrawsAndNoOthers) {
    for (const AirRuleCase& c : kAirRuleCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(*this);
        expect_choice(c.candidates, c.chosen, c.combat_mode, c.draws);
    }
}

}  // namespace
}  // namespace qz7::testing
