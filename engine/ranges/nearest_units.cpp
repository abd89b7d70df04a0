// The nearest unit of a kind among the caller's candidates, by hex steps or by the walk or sail there.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// A candidate must pass every test set here. same_area and other_side work both ways: false asks
// for a unit of another area or of the same side, not for either. mobilized_only and at_war add a
// test only when true.
struct NearestFilter {
    int32_t kind;
    int32_t country_id;
    bool same_area;
    bool other_side;
    bool mobilized_only;
    bool at_war;
    bool hex_distance;
    int32_t limit;
};

// path_distance(from, q) measures along the ground or the sea; it is asked only for units whose hex
// distance is within the limit already. The walk stops once a unit next to from has been measured.
template <class PathDistance>
std::optional<MapPosition> nearest_unit(Game& game, const Ref<IntegerMap>& areas, const MapPosition& from,
                                        const Ref<PositionList>& positions, const NearestFilter& f,
                                        PathDistance&& path_distance) {
    std::optional<MapPosition> result;
    if (positions->is_empty()) return result;
    const float limit = static_cast<float>(f.limit);
    // Also a ceiling: a unit 10000 or further away is never chosen, even under a larger limit.
    float best = 10000.0f;
    float latest = 10000.0f;
    // The walk moves the list's own cursor, so a caller that is itself walking this list loses its
    // place.
    for (positions->start(); !positions->after() && latest > 1.0f; positions->forth()) {
        const MapPosition q = positions->item();
        // Each candidate position must hold a unit, as u is read without a test.
        const Ref<Unit> u = game.unit_at(q);
        if (u->type_id != f.kind) continue;
        const bool differ = game.alignment_of(f.country_id) != game.alignment_of(u->country_id);
        if (differ != f.other_side) continue;
        if (f.mobilized_only && game.country(u->country_id)->mobilization != 100) continue;
        if (f.at_war && !game.enemy_unit_of_country(u, f.country_id)) continue;
        const bool one_area = areas->item(from) == areas->item(q);
        if (one_area != f.same_area) continue;
        float d = game.calculate_distance_between_positions(from, q);
        // Units of another area are measured in hex steps even when hex_distance is false.
        if (f.same_area && !f.hex_distance) {
            // Skipping here leaves latest alone. With limit 5, a unit 6 hexes off is passed over,
            // while one 4 hexes off with a path of 7 is measured and then refused below.
            if (d > limit) continue;
            d = path_distance(from, q);
        }
        latest = d;
        // Strictly nearer, so of equal distances the first in the list wins: 4, 3, 3 gives the
        // second unit.
        if (d <= limit && d < best) {
            best = d;
            result = q;
        }
    }
    return result;
}

}  // namespace

std::optional<MapPosition> Game::calculate_nearest_land_unit_position(const MapPosition& from, int32_t country_id,
                                                                      const Ref<PositionList>& positions,
                                                                      bool same_area, bool other_side,
                                                                      bool mobilized_only, bool at_war,
                                                                      bool hex_distance, bool path_flag,
                                                                      int32_t path_value, int32_t limit) try {
    // The values follow the field order of NearestFilter. Five bools stand side by side, so a
    // swapped pair would still compile and silently change the tests.
    const NearestFilter f{land_type_id, country_id, same_area, other_side, mobilized_only, at_war, hex_distance, limit};
    return nearest_unit(*this, land_connection_map, from, positions, f, [&](const MapPosition& a, const MapPosition& b) {
        // path_value serves as a flag here: any value but 0 counts as true.
        return calculate_distance_between_land_positions(a, b, path_flag, path_value != 0);
    });
} QZ7_ENGINE_GUARD("calculate_nearest_land_unit_position")

std::optional<MapPosition> Game::calculate_nearest_naval_unit_position(const MapPosition& from, int32_t country_id,
                                                                       const Ref<PositionList>& positions,
                                                                       bool same_area, bool other_side,
                                                                       bool mobilized_only, bool at_war,
                                                                       bool hex_distance, int32_t limit) try {
    const NearestFilter f{naval_type_id, country_id, same_area, other_side, mobilized_only, at_war, hex_distance, limit};
    return nearest_unit(*this, naval_connection_map, from, positions, f, [&](const MapPosition& a, const MapPosition& b) {
        return calculate_distance_between_naval_positions(a, b);
    });
} QZ7_ENGINE_GUARD("calculate_nearest_naval_unit_position")

}  // namespace qz7
