// Loop entries and resources next to a position, reachable in one step. These examine every
// neighbour on the map.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

namespace {

// Finds loop entries and resources around a position by handing a test to a shared neighbour
// search and collecting the hits. Each of the three helpers holds one such test, and the public
// methods only reduce its hits to a yes or no, a single position or a list. The different forms of
// a question therefore cannot disagree, and a change to a rule belongs in the helper. Every test
// also requires a valid step from the position to the neighbour.
NeighbourHits loop_neighbours(Game& game, const MapPosition& position, int32_t country_id,
                              bool without_unit) {
    return qualifying_neighbours(position, game.map_width, game.map_height, Bounds::map,
                                 [&](const MapPosition& n) {
                                     if (!game.is_loop_position(n, country_id)) return false;
                                     // An occupied entry is dropped only on request; without the
                                     // flag it counts like a free one.
                                     if (without_unit && game.has_unit(n)) return false;
                                     return game.valid_adjacent_tile(position, n, 2, 2);
                                 });
}

// The side of a resource is the side of whoever holds its tile; a resource's own surface is the kind of
// the step onto it.
NeighbourHits resource_neighbours(Game& game, const MapPosition& position, int32_t step_mode, bool enemy,
                                  bool neutral_included) {
    return qualifying_neighbours(
        position, game.map_width, game.map_height, Bounds::map, [&](const MapPosition& n) {
            const Ref<Resource> resource = game.resource_at(n);
            // Most cells may hold no resource, and the tests below read its fields, so the void
            // check has to come first.
            if (resource.is_void()) return false;
            const bool side = enemy ? game.enemy_resource(resource, n) : game.friendly_resource(resource, n);
            // Neutral-held tiles are let in beside the requested side, whichever side that is.
            // They still have to pass the step test.
            if (!side && !(neutral_included && game.tile_at(n)->control_id == Game::neutral_country_id))
                return false;
            return game.valid_adjacent_tile(position, n, step_mode, resource->type_id);
        });
}

// The cheap tests of the resource itself come before the side and the step test.
NeighbourHits resource_type_neighbours(Game& game, const MapPosition& position, int32_t step_mode,
                                       int32_t resource_type, int32_t minimum_strength, bool enemy) {
    return qualifying_neighbours(
        position, game.map_width, game.map_height, Bounds::map, [&](const MapPosition& n) {
            const Ref<Resource> resource = game.resource_at(n);
            // The minimum is inclusive: with a minimum of 5, strength 5 passes and strength 4 does
            // not. The void check must stay in front, because the other two conditions read the
            // resource.
            if (resource.is_void() || resource->id != resource_type || resource->strength < minimum_strength)
                return false;
            // There is no neutral exception here, unlike in resource_neighbours: the resource must
            // belong to the requested side.
            if (!(enemy ? game.enemy_resource(resource, n) : game.friendly_resource(resource, n)))
                return false;
            return game.valid_adjacent_tile(position, n, step_mode, resource->type_id);
        });
}

}  // namespace

bool Game::is_loop_position(const MapPosition& position, int32_t country_id) try {
    for (const Ref<LoopEvent>& event : *campaign->loop_event_list) {
        // Every event's list is walked, so a loop without its list fails whichever country it serves.
        const Ref<PositionList> entries = event->list.cast<PositionList>();
        for (const MapPosition& entry : *entries) {
            // Country and position must match in the same event, so another country's loop entry
            // on this very tile does not count. With no events, or only empty lists, the answer is
            // no.
            if (event->country_id == country_id && entry == position) return true;
        }
    }
    return false;
}
// This supplies the handler for the function try block opened in the signature, so it must
// directly follow the closing brace. The string names the method it guards.
QZ7_ENGINE_GUARD("is_loop_position")

bool Game::adjacent_loop(const MapPosition& position, int32_t country_id, bool without_unit) try {
    return loop_neighbours(*this, position, country_id, without_unit).any();
}
QZ7_ENGINE_GUARD("adjacent_loop")

std::optional<MapPosition> Game::adjacent_loop_position(const MapPosition& position, int32_t country_id,
                                                        bool without_unit) try {
    // Several entries may qualify; the last hit of the search is the one handed back, and the
    // optional is empty when there is none.
    return loop_neighbours(*this, position, country_id, without_unit).last();
}
QZ7_ENGINE_GUARD("adjacent_loop_position")

bool Game::adjacent_resource(const MapPosition& position, int32_t step_mode, bool enemy,
                             bool neutral_included) try {
    return resource_neighbours(*this, position, step_mode, enemy, neutral_included).any();
}
QZ7_ENGINE_GUARD("adjacent_resource")

Ref<PositionList> Game::adjacent_resource_list(const MapPosition& position, int32_t step_mode, bool enemy,
                                               bool neutral_included) try {
    // Keeps every hit, for callers that must choose among several resources rather than accept
    // one.
    return position_list(resource_neighbours(*this, position, step_mode, enemy, neutral_included));
}
QZ7_ENGINE_GUARD("adjacent_resource_list")

bool Game::adjacent_resource_type(const MapPosition& position, int32_t step_mode, int32_t resource_type,
                                  int32_t minimum_strength, bool enemy) try {
    return resource_type_neighbours(*this, position, step_mode, resource_type, minimum_strength, enemy).any();
}
QZ7_ENGINE_GUARD("adjacent_resource_type")

std::optional<MapPosition> Game::adjacent_resource_type_position(const MapPosition& position,
                                                                 int32_t step_mode, int32_t resource_type,
                                                                 int32_t minimum_strength, bool enemy) try {
    // Picks the last hit, not the strongest: the strength serves only as a threshold and does not
    // rank the candidates.
    return resource_type_neighbours(*this, position, step_mode, resource_type, minimum_strength, enemy)
        .last();
}
QZ7_ENGINE_GUARD("adjacent_resource_type_position")

Ref<PositionList> Game::adjacent_resource_type_position_list(const MapPosition& position, int32_t step_mode,
                                                             int32_t resource_type, int32_t minimum_strength,
                                                             bool enemy) try {
    // Applies the same threshold and side as the yes-or-no form, so this list is empty exactly
    // when that one answers no.
    return position_list(
        resource_type_neighbours(*this, position, step_mode, resource_type, minimum_strength, enemy));
}
QZ7_ENGINE_GUARD("adjacent_resource_type_position_list")

}  // namespace qz7
