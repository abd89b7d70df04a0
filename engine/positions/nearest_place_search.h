#pragma once
// The one scheme of the computer's nearest-town and nearest-port searches: the position itself, then
// one neighbour per resource kind in a fixed kind order, then the nearest candidate of a list under
// 1000 steps, the first in list order on a tie. The searches differ only in their tests.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "engine/game.h"

namespace qz7::nearest_place {

// The neighbour step: for each kind, the last neighbour in walk order with a resource of that kind and
// of at least that strength on the wanted side. An empty kind list skips the step.
struct NeighbourStep {
    std::initializer_list<int32_t> kinds;
    int32_t step_mode = 0;
    int32_t minimum_strength = 0;
    bool enemy = false;
};

inline constexpr std::initializer_list<int32_t> town_kinds = {Game::village_id, Game::city_id,
                                                              Game::capital_id, Game::fortress_id};
inline constexpr std::initializer_list<int32_t> port_kind = {Game::port_id};

// own_fits() decides the position itself; neighbour_fits(n) a neighbour found for a kind, which when it
// fails sends the search on to the next kind, never to another neighbour of that kind; candidates()
// builds the scan's list (only when it is needed) and candidate_fits(c) decides each entry.
template <class OwnFits, class NeighbourFits, class Candidates, class CandidateFits>
std::optional<MapPosition> search(Game& game, const MapPosition& position, OwnFits&& own_fits,
                                  const NeighbourStep& neighbours, NeighbourFits&& neighbour_fits,
                                  Candidates&& candidates, CandidateFits&& candidate_fits) {
    if (own_fits()) return position;
    for (const int32_t kind : neighbours.kinds) {
        if (!game.adjacent_resource_type(position, neighbours.step_mode, kind, neighbours.minimum_strength,
                                         neighbours.enemy))
            continue;
        const std::optional<MapPosition> n = game.adjacent_resource_type_position(
            position, neighbours.step_mode, kind, neighbours.minimum_strength, neighbours.enemy);
        if (n && neighbour_fits(*n)) return n;
    }
    const Ref<PositionList> list = candidates();
    std::optional<MapPosition> result;
    float best = 1000.0f;
    for (const MapPosition& c : *list) {
        if (!candidate_fits(c)) continue;
        const float d = game.calculate_distance_between_positions(position, c);
        if (d < best) {
            best = d;
            result = c;
        }
    }
    return result;
}

// Whether the country owning the tile is fully mobilized.
inline bool owner_mobilized(Game& game, const MapPosition& p) {
    return game.country(game.tile_at(p)->country_id)->mobilization == Game::full_mobilization;
}

// The exclusion list the campaign keeps for the side to move.
inline const PositionList& side_exclusions(Game& game) {
    return game.campaign->axis_turn ? *game.campaign->axis_exclusion_position_list
                                    : *game.campaign->allied_exclusion_position_list;
}

}  // namespace qz7::nearest_place
