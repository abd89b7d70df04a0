// Strikes and intercepts are refilled for every unit at each turn start. Artillery and rail guns keep
// a stock of shells instead (in `strikes`, its ceiling in `intercepts`) that grows only when their own
// side begins its turn, faster with shell production research.
#include "engine/attributes/research_country.h"
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

bool fires_shells(int32_t id) { return id == Game::artillery_id || id == Game::rail_gun_id; }

void refill(const Ref<Unit>& a_unit) {
    Unit& u = *a_unit;
    const CombatTargetStruct& values = *u.combat_target_info;
    u.set_strikes(values.srk);
    if (u.id == Game::air_fleet_id || u.id == Game::carrier_id) u.set_intercepts(values.opr);
}

void add_shells(Game& g, const Ref<Unit>& a_unit) {
    const Ref<Artillery> gun = a_unit.cast<Artillery>();
    const CombatTargetStruct& values = *gun->combat_target_info;
    const int32_t level = attribute_research_of(g, gun->country_id)->level_array->item(Game::shell_production);
    if (gun->reserve_shells != 0) {
        gun->set_strikes(gun->reserve_shells);
        gun->set_reserve_shells(0);
    }
    if (gun->strikes < values.srk) {
        gun->set_strikes(values.srk + level);
    } else {
        gun->set_strikes(gun->strikes + level + 1);
    }
    gun->set_intercepts(values.opr);
    if (gun->intercepts < gun->strikes) gun->set_strikes(gun->intercepts);
}

// Every unit of the map is refilled; the guns only when every_gun is set or their side is to move.
void walk_strikes(Game& g, bool every_gun) {
    const int32_t side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    for (int32_t x = 0; x < g.map_width; ++x) {
        for (int32_t y = 0; y < g.map_height; ++y) {
            const Ref<Unit> u = g.unit_at({x, y});
            if (!u) continue;
            if (!fires_shells(u->id)) {
                refill(u);
            } else if (every_gun || g.alignment_of(u->control_id) == side) {
                add_shells(g, u);
            }
            if (g.campaign->game_over) u->set_strikes(0);
        }
    }
}

}  // namespace

void Game::calculate_unit_strikes() try {
    walk_strikes(*this, false);
} QZ7_ENGINE_GUARD("calculate_unit_strikes")

void Game::calculate_initial_unit_strikes() try {
    walk_strikes(*this, true);
} QZ7_ENGINE_GUARD("calculate_initial_unit_strikes")

}  // namespace qz7
