#pragma once
// Maps for the movement rules: the range maps (20 x 16, every cell land of the Axis major at cost 1,
// the Axis side moving, weather and fog off), with helpers for the Allied enemy, weather zones, fog
// marks and the weights of a movement range.
#include <cstdint>
#include <string>

#include "engine/hex/hex_grid.h"
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {

class MovementGame : public RangeGame {
  public:
    // The Allied major at full war with the Axis major: its units are the enemy.
    void war() { at_war(1, 2); }
    void hide(P at) {
        game->campaign->fog_of_war_map->put(Game::hidden_fog, at);
        game->movement_state_changed_at(at);
    }
    void fog_on() { game->options->fog_of_war = true; }
    Weather& weather_zone(int32_t primary, int32_t secondary) {
        game->options->weather = true;
        zone().primary = primary;
        zone().secondary = secondary;
        return zone();
    }

    Ref<EdgeRecord> range(const Ref<Unit>& u, P at) {
        return game->calculate_unit_movement_range_list(u, at, make_ref<PositionList>());
    }
    Ref<EdgeRecord> estimate(const Ref<Unit>& u, P at) {
        return game->calculate_unit_movement_range_list_for_ai_enemy_units(u, at, make_ref<PositionList>());
    }
    // The weight of the first edge reaching p, or -1 when the range does not reach it.
    static float weight(const Ref<EdgeRecord>& record, P p) {
        const MapEdge* e = first_edge_of(record, p);
        return e == nullptr ? -1.0f : e->weight;
    }
    static bool reaches(const Ref<EdgeRecord>& record, P p) { return first_edge_of(record, p) != nullptr; }
};

}  // namespace qz7::testing
