// Where a bought unit is set down near the place it is wanted: the placement tiles where an enemy
// could strike it at once go, the rest are taken nearest first, and of those the one with the
// strongest town (its own or the one beside it) wins, the unit going onto that town when it is free.
#include <algorithm>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

constexpr int32_t kLandStep = 1;
constexpr int32_t kSeaStep = 2;
constexpr int32_t kNoResourceScore = 5;

// Headquarters and flyers keep away from what an enemy could reach this turn.
bool exposure_guarded(const Campaign& c, int32_t kind) {
    return kind == Game::hq_id || kind == Game::air_fleet_id || (kind == Game::airships_id && !c.tuvo) ||
           kind == Game::tactical_bombers_id || kind == Game::strategic_bombers_id;
}

// Guns and the anti-air keep off the front line itself.
bool contact_guarded(const Campaign& c, int32_t kind) {
    return (kind == Game::cavalry_id && c.tuvo) || kind == Game::anti_air_id || kind == Game::artillery_id ||
           kind == Game::rail_gun_id;
}

bool exposed(Game& g, const Unit& u, const MapPosition& p) {
    static constexpr int32_t kinds[] = {Game::garrison_id, Game::corps_id,      Game::army_id,
                                        Game::commando_id, Game::engineers_id,  Game::paratroops_id,
                                        Game::cavalry_id,  Game::tank_group_id, Game::partisans_id};
    for (const int32_t kind : kinds) {
        if (kind == Game::cavalry_id && g.campaign->tuvo) continue;
        if (g.enemy_units_within_range_of_position(1, p, u.country_id, kind, 1.0f, true, true)) return true;
    }
    return g.enemy_air_fleet_within_range_of_position(p, u.country_id, false, false, false, false, true) &&
           !g.friendly_air_fleet_within_range_of_position(p, 0, u.control_id, true, false, false, false,
                                                          true);
}

bool in_contact(Game& g, const Unit& u, const MapPosition& p) {
    return g.adjacent_units(1, p, kLandStep, Game::land_type_id, u.country_id, true, true, true) ||
           g.adjacent_units(1, p, kLandStep, Game::naval_type_id, u.country_id, true, true, true);
}

bool threatened_port(Game& g, const MapPosition& p) {
    for (const Ref<PositionList>* list :
         {&g.sorted_threatened_port_by_air_list, &g.sorted_threatened_port_by_land_list,
          &g.sorted_threatened_port_by_naval_list})
        if ((*list)->has(p)) return true;
    return false;
}

bool safe_for(Game& g, const Unit& u, const MapPosition& p) {
    if (exposure_guarded(*g.campaign, u.id)) return !exposed(g, u, p);
    if (contact_guarded(*g.campaign, u.id)) return !in_contact(g, u, p);
    if (u.type_id == Game::naval_type_id) return !threatened_port(g, p);
    return true;
}

// The towns a unit of its class may stand beside, in the order they are tried, and the step to them.
struct Neighbours {
    std::vector<int32_t> kinds;
    int32_t step = kLandStep;
};

Neighbours neighbour_kinds(const Unit& u) {
    if (u.type_id == Game::land_type_id)
        return {{Game::village_id, Game::city_id, Game::capital_id}, kLandStep};
    return {{Game::port_id}, kSeaStep};
}

int32_t score_of(Game& g, const Neighbours& n, bool side, const MapPosition& p) {
    if (const Ref<Resource> r = g.resource_at(p)) return r->strength;
    for (const int32_t kind : n.kinds) {
        if (!g.adjacent_resource_type(p, n.step, kind, 0, side)) continue;
        const std::optional<MapPosition> beside = g.adjacent_resource_type_position(p, n.step, kind, 0, side);
        return g.resource_at(*beside)->strength;
    }
    return kNoResourceScore;
}

// The tile taken for a winning entry: a free town beside it when the entry has none of its own.
MapPosition chosen_tile(Game& g, const Neighbours& n, bool side, const MapPosition& p) {
    if (g.has_resource(p)) return p;
    for (const int32_t kind : n.kinds) {
        if (!g.adjacent_resource_type(p, n.step, kind, 0, side)) continue;
        const std::optional<MapPosition> beside = g.adjacent_resource_type_position(p, n.step, kind, 0, side);
        if (beside && !g.has_unit(*beside)) return *beside;
    }
    return p;
}

}  // namespace

std::optional<MapPosition> Game::calculate_placement_position_nearest_desired_purchase_position(
    const Ref<Unit>& a_unit, const MapPosition& desired_position,
    const Ref<PositionList>& placement_list) try {
    const Unit& u = *a_unit;
    PositionList& list = *placement_list;
    list.start();
    while (!list.after()) {
        if (safe_for(*this, u, list.item()))
            list.forth();
        else
            list.remove();
    }

    for (int32_t i = 1; i <= list.count(); ++i) {
        const MapPosition taken = list.i_th(i);
        const float d = calculate_distance_between_positions(desired_position, taken);
        int32_t j = i;
        while (j > 1 && d < calculate_distance_between_positions(desired_position, list.i_th(j - 1))) {
            list.put_i_th(list.i_th(j - 1), j);
            --j;
        }
        list.put_i_th(taken, j);
    }
    list.go_i_th(list.count() + 1);

    const Neighbours n = neighbour_kinds(u);
    const bool side = enemy_unit(a_unit);
    const auto walk = [&](bool same_region) {
        std::optional<MapPosition> choice;
        int32_t best = 0;
        const int32_t region = land_connection_map->item(desired_position.x, desired_position.y);
        for (const MapPosition& p : list) {
            if (same_region && land_connection_map->item(p.x, p.y) != region) continue;
            const int32_t score = score_of(*this, n, side, p);
            if (score <= best) continue;
            best = score;
            choice = chosen_tile(*this, n, side, p);
        }
        return choice;
    };
    if (u.type_id == land_type_id)
        if (const std::optional<MapPosition> in_region = walk(true)) return in_region;
    return walk(false);
}
QZ7_ENGINE_GUARD("calculate_placement_position_nearest_desired_purchase_position")

}  // namespace qz7
