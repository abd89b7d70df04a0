// Whether enough units of a side or of one country stand within some steps of a position, measured
// by the range fill's step test rather than by plain hex distance.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/ranges/range_steps.h"

namespace qz7 {

namespace {

// The whole range is filled before the count is compared: every unit within range is looked at.
template <class Matches>
int32_t count_units_within_range(Game& game, const MapPosition& position, int32_t mode, int32_t range,
                                 Matches&& matches) {
    int32_t found = 0;
    const auto tiles = unit_step_tiles(game, position, range, mode);
    for (const MapPosition& p : *tiles) {
        if (game.has_unit(p) && matches(game.unit_cell_at(p))) ++found;
    }
    return found;
}

}  // namespace

bool Game::any_axis_units_within_range_of_position(int32_t count, const MapPosition& position, int32_t mode,
                                                   int32_t range) try {
    return count_units_within_range(*this, position, mode, range,
                                    [this](const Ref<Unit>& u) { return axis_unit(u); }) >= count;
} QZ7_ENGINE_GUARD("any_axis_units_within_range_of_position")

bool Game::any_allied_units_within_range_of_position(int32_t count, const MapPosition& position, int32_t mode,
                                                     int32_t range) try {
    return count_units_within_range(*this, position, mode, range,
                                    [this](const Ref<Unit>& u) { return allied_unit(u); }) >= count;
} QZ7_ENGINE_GUARD("any_allied_units_within_range_of_position")

bool Game::any_country_units_within_range_of_position(int32_t count, const MapPosition& position, int32_t mode,
                                                      int32_t range, int32_t country_id) try {
    return count_units_within_range(*this, position, mode, range,
                                    [country_id](const Ref<Unit>& u) { return u->country_id == country_id; }) >=
           count;
} QZ7_ENGINE_GUARD("any_country_units_within_range_of_position")

}  // namespace qz7
