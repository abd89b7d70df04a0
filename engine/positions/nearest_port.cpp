// Which port lies nearest to a position, for the side to move or for its enemy, on whichever naval
// connection map is current. Any resource of the wanted side under the position itself answers: a
// ship already lying in a harbour of its side stays there.
#include <optional>

#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/positions/nearest_place_search.h"

namespace qz7 {

namespace {

constexpr int32_t kPortNavalStep = 2;

// `excluded` never answers; with a minimum strength, weaker ports neither, but for the position itself.
std::optional<MapPosition> nearest_port(Game& g, const MapPosition& position, bool connected, bool enemy,
                                        bool mobilized_only, const std::optional<MapPosition>& excluded,
                                        int32_t minimum_strength) {
    const auto wanted_side = [&](const MapPosition& p) {
        const Ref<Resource> r = g.resource_at(p);
        return enemy ? g.enemy_resource(r, p) : g.friendly_resource(r, p);
    };
    const auto fits = [&](const MapPosition& p) {
        return p != excluded && (!mobilized_only || nearest_place::owner_mobilized(g, p));
    };
    const IntegerMap& seas = *g.naval_connection_map;
    const int32_t sea = seas.item(position);
    return nearest_place::search(
        g, position,
        [&] { return position != excluded && g.has_resource(position) && wanted_side(position); },
        {nearest_place::port_kind, kPortNavalStep, minimum_strength, enemy}, fits,
        [&] { return enemy ? g.enemy_port_position_list() : g.friendly_port_position_list(); },
        [&](const MapPosition& c) {
            return fits(c) && (minimum_strength <= 0 || g.resource_at(c)->strength >= minimum_strength) &&
                   (!connected || seas.item(c) == sea);
        });
}

}  // namespace

std::optional<MapPosition> Game::calculate_nearest_port_position(const MapPosition& position, bool connected,
                                                                 bool enemy, bool full_mobilization) try {
    return nearest_port(*this, position, connected, enemy, full_mobilization, std::nullopt, 0);
}
QZ7_ENGINE_GUARD("calculate_nearest_port_position")

std::optional<MapPosition> Game::calculate_nearest_port_position_with_exclusion(
    const MapPosition& position, const MapPosition& excluded_position, int32_t minimum_strength,
    bool connected, bool enemy, bool full_mobilization) try {
    return nearest_port(*this, position, connected, enemy, full_mobilization, excluded_position,
                        minimum_strength);
}
QZ7_ENGINE_GUARD("calculate_nearest_port_position_with_exclusion")

}  // namespace qz7
