#pragma once
// What a unit that enters the map for the side to move is given, whether it arrives with a country
// joining the war or from a scripted event.
#include "engine/game.h"

namespace qz7 {

// Strikes and intercepts of a unit that arrives: artillery tops its shells up by its researcher's shell
// production, never past its intercepts; every other unit takes its strikes afresh.
inline void refresh_strikes_and_intercepts(Game& g, Unit& u) {
    const CombatTargetStruct& cti = *u.combat_target_info;
    if (u.id == Game::artillery_id || u.id == Game::rail_gun_id) {
        const Country& own = *g.country(u.country_id);
        const bool parent_researches =
            Game::is_major_country_id(u.country_id) || own.research->upgradeable_minors;
        const int32_t researcher = parent_researches ? own.parent_id : u.country_id;
        const int32_t shells = g.country(researcher)->research->level_array->item(Game::shell_production);
        u.set_strikes(u.strikes < cti.srk ? cti.srk + shells : u.strikes + shells + 1);
        u.set_intercepts(cti.opr);
        if (u.strikes > u.intercepts) u.set_strikes(u.intercepts);
        return;
    }
    u.set_strikes(cti.srk);
    if (u.id == Game::air_fleet_id || u.id == Game::carrier_id) u.set_intercepts(cti.opr);
}

// Supply, action points, strikes and intercepts of a unit of the side to move, from its combat values
// and its research; a unit of the other side keeps what it carries.
inline void ready_arriving_unit(Game& g, const Ref<Unit>& a_unit) {
    if (!g.friendly_unit(a_unit)) return;
    Unit& u = *a_unit;
    const CombatTargetStruct& cti = *u.combat_target_info;
    u.set_supply(u.type_id == Game::naval_type_id ? 10 : 5);
    u.set_action_points(cti.ap == 1 ? 1 : cti.ap / 2);
    refresh_strikes_and_intercepts(g, u);
}

}  // namespace qz7
