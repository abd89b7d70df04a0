// The rules the unit commands and the context menu's availability share: where a land unit can go
// aboard a transport, which commanders a headquarters can still be given, and what each costs.
#include "window/units/unit_command_rules.h"

#include <algorithm>

#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/records/unit_kinds.h"

namespace qz7 {

namespace {

constexpr int32_t kMinimumPortStrength = 5;

// A land-and-water tile of another country takes the unit only when both countries are fully mobilized.
bool admissible(Game& g, const MapPosition& p, const Unit& unit) {
    const Ref<Tile> t = g.tile_at(p);
    if (t->type_id != 3 || t->country_id == unit.country_id) return true;
    return g.country(t->country_id)->mobilization == Game::full_mobilization &&
           g.country(unit.country_id)->mobilization == Game::full_mobilization;
}

}  // namespace

bool iced(Game& g, const MapPosition& p) {
    if (!g.options->weather) return false;
    const int32_t zone = g.campaign->weather_map->item(p);
    return zone != 0 && g.campaign->weather_zone_list->i_th(zone)->sea == 2;
}

std::optional<int32_t> transport_template_set(Game& g, const Unit& unit) {
    if (Game::is_major_country_id(unit.country_id)) return unit.country_id;
    const int32_t alignment = g.country(unit.country_id)->alignment;
    if (alignment == Game::allied_alignment) return 9;
    if (alignment == Game::axis_alignment) return 10;
    return std::nullopt;
}

std::optional<MapPosition> embarkation_position(Game& g, const MapPosition& from, const Unit& unit, bool amphibious,
                                                bool skip_iced) {
    if (amphibious && unit.id == Game::commando_id &&
        !g.adjacent_resource_type(from, 1, Game::port_id, kMinimumPortStrength, false)) {
        // The lists are held while they are walked: the queries hand out fresh ones.
        const Ref<PositionList> water = g.adjacent_empty_water_tile_list(from);
        for (const MapPosition& x : *water)
            if (!g.has_resource(x) && admissible(g, x, unit)) return x;
        return std::nullopt;
    }
    const Ref<PositionList> ports =
        g.adjacent_resource_type_position_list(from, 1, Game::port_id, kMinimumPortStrength, false);
    for (const MapPosition& port : *ports) {
        if (skip_iced && iced(g, port)) continue;
        const Ref<PositionList> candidates = g.adjacent_empty_tile_list(port, 2, 2, true);
        if (!g.has_unit(port) && admissible(g, port, unit)) return port;
        for (const MapPosition& x : *candidates)
            if (admissible(g, x, unit)) return x;
    }
    return std::nullopt;
}

std::vector<Ref<HqStruct>> sack_candidates(Game& g, const Unit& hq) {
    std::vector<Ref<HqStruct>> kept;
    for (const Ref<HqStruct>& e : *g.country(hq.country_id)->unit_build_info->hq_list)
        if (!g.has_unit_name(hq.country_id, Game::hq_id, e->name)) kept.push_back(e);
    return kept;
}

int32_t commander_price(Game& g, const Unit& hq, const HqStruct& commander) {
    const int32_t base = g.country(hq.country_id)->unit_build_info->cost_array->item(hq.id);
    return round_half_away(base * 0.05 * commander.rating);
}

int32_t full_action_points(const Unit& unit) {
    const int32_t ap = unit.combat_target_info->ap;
    if (unit.supply > 5 || ap == 1) return ap;
    return unit.supply > 0 ? ap - 1 : ap / 2;
}

int32_t disband_refund(const Unit& unit) {
    const double share = unit.type_id == 2 ? 0.05 : 0.2;
    return round_half_away(unit.cost / 10.0 * std::min(unit.strength, unit.supply) * share);
}

}  // namespace qz7
