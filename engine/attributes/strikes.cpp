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

}  // namespace

void Game::calculate_unit_strikes() try {
    const int32_t side = campaign->axis_turn ? axis_alignment : allied_alignment;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit> u = unit_at({x, y});
            if (!u) continue;
            if (!fires_shells(u->id)) {
                refill(u);
            } else if (alignment_of(u->control_id) == side) {
                add_shells(*this, u);
            }
            if (campaign->game_over) u->set_strikes(0);
        }
    }
} QZ7_ENGINE_GUARD("calculate_unit_strikes")

void Game::calculate_initial_unit_strikes() try {
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit> u = unit_at({x, y});
            if (!u) continue;
            if (!fires_shells(u->id)) {
                refill(u);
            } else {
                add_shells(*this, u);
            }
            if (campaign->game_over) u->set_strikes(0);
        }
    }
} QZ7_ENGINE_GUARD("calculate_initial_unit_strikes")

}  // namespace qz7
