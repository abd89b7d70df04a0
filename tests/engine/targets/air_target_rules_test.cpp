// The rules by which flyers and ranged units pick their target: which candidate each rule takes,
// which rule took it (combat_mode), and the draws made on the way.
#include <functional>

#include "engine/targets/target_choice.h"
#include "tests/engine/targets/target_fixture.h"

namespace qz7::testing {
namespace {

class AirTargetRules : public TargetGame {
  public:
    void SetUp() override {
        TargetGame::SetUp();
        game->tactical_air_defence_map = RealMap::make(game->map_width, game->map_height);
        game->tactical_air_threat_map = RealMap::make(game->map_width, game->map_height);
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
    void air_cover() { game->tactical_air_defence_map->put(1.0f, kAttacker); }
    // A city worth bombing under the enemy at `at`.
    void city_under(P at) {
        auto r = make_ref<Resource>();
        r->id = Game::city_id;
        r->strength = 5;
        game->campaign->resource_map->put(r, at);
    }
};

TEST_F(AirTargetRules, Probe) {
    for (int kind : {13, 14, 15}) {
        SetUp();
        striker(kind);
        enemy(kNorth, 4, 2);
        const TargetCandidate c{kNorth, game->unit_at(kNorth), game->resource_at(kNorth), game->tile_at(kNorth)};
        TargetChoice ch(*game, kAttacker, positions({kNorth}), false);
        std::printf("kind %d v %d L %d r %d\n", kind, ch.value(c, false), ch.attacker_losses(c, false),
                    ch.remaining(c, false));
    }
}

}  // namespace
}  // namespace qz7::testing
