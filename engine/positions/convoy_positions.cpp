// Convoys seen by the computer's hunters: the nearest port an enemy convoy sails from or to, the enemy
// raider nearest to a hunter that lies next to an own route, and whether a tile lies on an enemy route.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/shortcuts.h"
#include "engine/core/values.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

// A convoy sails for the side of the country it delivers to, and of its sender unless that one has
// surrendered.
bool convoy_of_side(Game& game, const ConvoyEvent& convoy, int32_t side) {
    const Ref<Country> sender = game.country(convoy.country_id);
    return game.alignment_of(convoy.transfer_id) == side && (sender->alignment == side || sender->surrendered);
}

int32_t side_to_move(const Game& game) {
    return game.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
}

bool own_convoy(Game& game, const ConvoyEvent& convoy) { return convoy_of_side(game, convoy, side_to_move(game)); }

bool enemy_convoy_of(Game& game, const ConvoyEvent& convoy, const Unit& a_unit) {
    const int32_t other_side = side_to_move(game) == Game::axis_alignment ? Game::allied_alignment
                                                                          : Game::axis_alignment;
    return convoy_of_side(game, convoy, other_side) &&
           game.alignment_of(convoy.transfer_id) != game.alignment_of(a_unit.country_id);
}

// The frame a route may touch but a raider is never looked for from: the side columns, the bottom
// row and the top row of the even columns.
bool on_map_frame(const Game& game, const MapPosition& p) {
    return p.x == 0 || p.x == game.map_width - 1 || p.y == game.map_height - 1 || (p.y == 0 && p.x % 2 == 0);
}

// The unit a raider tile stands for: the raiding one, else the one on the map.
Ref<Unit> raider_unit_at(const Game& game, const MapPosition& p) {
    if (const Ref<Unit> raider = game.campaign->raider_map->item(p)) return raider;
    return game.campaign->unit_map->item(p);
}

// Every tile that holds a raider or a unit, column by column and down each column, as a walk over
// the map meets them.
std::vector<MapPosition> walked_tiles_with_units_or_raiders(Game& game) {
    const auto& raider_map = *game.campaign->raider_map;
    const auto& unit_map = *game.campaign->unit_map;
    std::vector<MapPosition> held;
    for (int32_t x = 0; x < game.map_width; ++x)
        for (int32_t y = 0; y < game.map_height; ++y)
            if (raider_map.item(x, y) || unit_map.item(x, y)) held.push_back(MapPosition{x, y});
    return held;
}

std::vector<MapPosition> tiles_with_units_or_raiders(Game& game) {
    if (!shortcuts_on()) return walked_tiles_with_units_or_raiders(game);
    const auto& raider_map = *game.campaign->raider_map;
    // The tiles of the unit index, with the few that hold a raider merged in; the raider map is walked
    // over the pages it ever wrote.
    std::vector<MapPosition> raiders;
    const auto width = static_cast<size_t>(raider_map.width());
    raider_map.for_each_held([&](size_t i, const Ref<Unit>&) {
        raiders.push_back(MapPosition{static_cast<int32_t>(i % width), static_cast<int32_t>(i / width)});
    });
    std::sort(raiders.begin(), raiders.end(), before_in_scan);
    const std::vector<MapPosition>& units = game.prepared_unit_index().units(game);
    std::vector<MapPosition> held;
    held.reserve(units.size() + raiders.size());
    std::set_union(units.begin(), units.end(), raiders.begin(), raiders.end(), std::back_inserter(held),
                   before_in_scan);
#ifndef NDEBUG
    if (held != walked_tiles_with_units_or_raiders(game))
        throw RuntimeFailure("the tiles with a unit or raider differ from a walk over the map");
#endif
    return held;
}

}  // namespace

std::optional<MapPosition> Game::calculate_nearest_convoy_port_position(const MapPosition& position,
                                                                        const Ref<Unit>& a_unit) try {
    const IntegerMap& areas = *naval_connection_map;
    const int32_t area = areas.item(position);
    float best = 1000.0f;
    std::optional<MapPosition> result;
    for (const Ref<ConvoyEvent>& convoy : *active_convoy_event_list) {
        if (!enemy_convoy_of(*this, *convoy, *a_unit)) continue;
        for (const MapPosition& port : {convoy->source_position, convoy->destination_position}) {
            if (areas.item(port) != area) continue;
            const float d = calculate_distance_between_positions(position, port);
            if (d < best) {
                best = d;
                result = port;
            }
        }
    }
    return result;
} QZ7_ENGINE_GUARD("calculate_nearest_convoy_port_position")

Ref<RaiderEdge> Game::calculate_nearest_convoy_raider_position(const MapPosition& position) try {
    const Ref<Unit> hunter = unit_at(position);
    if (!hunter) throw RuntimeFailure("no hunting unit stands on the position");

    PositionList raiders;
    const auto& raider_map = *campaign->raider_map;
    const auto& unit_map = *campaign->unit_map;
    // This runs for every hunter, and most tiles hold neither a raider nor a unit: only those that do
    // are looked at, in the order of a walk over the map.
    for (const MapPosition& p : tiles_with_units_or_raiders(*this)) {
        const Ref<Unit>& raiding = raider_map.item(p);
        const Ref<Unit>& on_map = unit_map.item(p);
        if (!raiding && !on_map) continue;
        const bool looked_at = raiding || !options->fog_of_war || campaign->fog_of_war_map->item(p) != hidden_fog;
        if (!looked_at) continue;
        const Ref<Unit>& candidate = raiding ? raiding : on_map;
        const Ref<Sub> submarine = raiding.as<Sub>();
        const bool joins = candidate->id >= battleship_id && candidate->id <= sub_id &&
                           candidate->combat_target_info->rm != 0 && (submarine || candidate->raider) &&
                           enemy_unit_of_country(candidate, hunter->country_id) &&
                           (!submarine || submarine->mode == 0);
        if (joins) raiders.extend(p);
    }

    const IntegerMap& areas = *naval_connection_map;
    float best = 1000.0f;
    Ref<RaiderEdge> result;
    const List<Ref<ConvoyEvent>>& convoys = *active_convoy_event_list;
    for (int32_t i = 1; i <= convoys.count() && best != 0.0f; ++i) {
        const ConvoyEvent& convoy = *convoys.i_th(i);
        if (!own_convoy(*this, convoy)) continue;
        const int32_t receiver_side = alignment_of(convoy.transfer_id);
        const PositionList& route = *active_convoy_event_path_list->i_th(i);
        for (int32_t j = 1; j <= route.count() && best != 0.0f; ++j) {
            const MapPosition& p = route.i_th(j);
            if (on_map_frame(*this, p) || areas.item(position) != areas.item(p)) continue;
            for (const MapPosition& r : raiders) {
                if (alignment_of(raider_unit_at(*this, r)->country_id) == receiver_side) continue;
                if (!position_within_range_of_other_position(r, p, 1, 2)) continue;
                const float d = calculate_distance_between_positions(position, p);
                if (d < best) {
                    best = d;
                    result = RaiderEdge::make(r, convoy.source_position, convoy.destination_position);
                }
                break;
            }
        }
    }
    return result;
} QZ7_ENGINE_GUARD("calculate_nearest_convoy_raider_position")

bool Game::is_enemy_convoy_path_position(const MapPosition& position, const Ref<Unit>& a_unit) try {
    const List<Ref<ConvoyEvent>>& convoys = *active_convoy_event_list;
    for (int32_t i = 1; i <= convoys.count(); ++i) {
        if (!enemy_convoy_of(*this, *convoys.i_th(i), *a_unit)) continue;
        for (const MapPosition& p : *active_convoy_event_path_list->i_th(i)) {
            if (position_within_range_of_other_position(position, p, 1, 2)) return true;
        }
    }
    return false;
} QZ7_ENGINE_GUARD("is_enemy_convoy_path_position")

}  // namespace qz7
