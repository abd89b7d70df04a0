// The rules by which warships, submarines and carriers pick their target: which candidate each rule
// takes, which rule took it (combat_mode), and the draws made on the way.
#include <functional>

#include "tests/engine/targets/target_fixture.h"

namespace qz7::testing {
namespace {

class NavalTargetRules : public TargetGame {
  public:
    // The attacker becomes a ship of the kind on a sea tile, with the corps' numbers.
    void sailor(int32_t kind) {
        water(kAttacker);
        Ref<Unit> u = kind == Game::carrier_id ? Ref<Unit>(place<Carrier>(kind, 1, kAttacker))
                      : kind == Game::sub_id   ? Ref<Unit>(place<Sub>(kind, 1, kAttacker))
                                               : place<Unit>(kind, 1, kAttacker);
        u->strength = 10;
        u->morale = 10.0f;
        u->combat_target_info->srk = 1;
        u->combat_target_info->sr = 1.0f;
        own(u).sa = base(u).sa = 10.0f;
        own(u).na = base(u).na = 10.0f;
        ship = u;
    }
    Ref<Unit> ship;
};

TEST_F(NavalTargetRules, Probe) {
    sailor(Game::destroyer_id);
    enemy(kNorth, 4, 2);
    const auto est = [&](P at, bool res) {
        return std::to_string(game->calcluate_defender_minus_attacker_attack_value(kAttacker, at, false, true, res)) + " L" +
               std::to_string(game->calculate_estimated_attacker_losses(kAttacker, at, false, true, res)) + " d" +
               std::to_string(game->calculate_estimated_defender_losses(kAttacker, at, false, true, false, res)) + " f" +
               std::to_string(game->calcluate_return_fire_value(kAttacker, at, false, true));
    };
    ADD_FAILURE() << "army " << est(kNorth, false);
    enemy_ship(kNorthEast, 2, 2);
    ADD_FAILURE() << "ship " << est(kNorthEast, false);
}

}  // namespace
}  // namespace qz7::testing
