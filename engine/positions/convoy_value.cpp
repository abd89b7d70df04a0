/*
 * Works out what one convoy delivers from its sender's production, the convoy's percentage and the
 * season's factor, in whole numbers.
 */
#include "engine/positions/convoy_value.h"

#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

int32_t convoy_value(Game& game, const ConvoyEvent& convoy, const ReceivedProduction& received) {
    const int32_t sender = convoy.country_id;
    const Country& from = *game.country(sender);
    const int32_t factor = convoy.season_decrease_array->item(game.campaign->season);
    int32_t base = 0;
    if (Game::is_major_country_id(sender)) {
        base =
            received.at(size_t(sender)) + round_half_away(game.calculate_military_production_points(sender));
    } else {
        int32_t controller =
            from.mobilization != Game::full_mobilization ? Game::neutral_country_id : from.parent_id;
        // Comes after the mobilization choice so that occupation overrides it.
        if (from.surrendered) controller = from.occupier_id;
        base = round_half_away(game.calculate_military_production_points_from_country(sender, controller));
    }
    // Each division drops its remainder: 35 percent of 50 gives 1750 / 100 = 17, and a factor of
    // 80 then gives 1360 / 100 = 13.
    return (factor * ((convoy.percentage * base) / 100)) / 100;
}

}  // namespace qz7
