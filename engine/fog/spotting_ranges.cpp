// The tiles a unit or resource watches, as the opponent of the side to move sees them: land tiles within
// its land range, and the sea tiles within its naval range next to it or where a submarine it could
// make out stands.
#include "engine/core/error_log.h"
#include "engine/fog/spotting_fill.h"
#include "engine/game.h"

namespace qz7 {

void watched_land(Game& game, const MapPosition& start, bool friendly_view, std::vector<MapPosition>& out) {
    const int32_t range = spotting_ranges(game, start, {true, false, false, true}).land;
    const Ref<Unit>& spotter = game.campaign->unit_map->item(start);
    land_view(game, start, spotter, range, friendly_view, [&](const MapPosition& p) {
        if (game.campaign->tile_map->item(p)->type_id != Game::water_tile_type_id) out.push_back(p);
    });
}

void watched_sea(Game& game, const MapPosition& start, bool friendly_view, std::vector<MapPosition>& out) {
    const int32_t range = spotting_ranges(game, start, {false, false, false, true}).naval;
    const Ref<Unit>& spotter = game.campaign->unit_map->item(start);
    const bool destroyer = spotter && spotter->id == Game::destroyer_id;
    open_view(game, start, range, friendly_view, [&](const MapPosition& p) {
        if (game.campaign->tile_map->item(p)->type_id == Game::land_tile_type_id) return;
        if (game.calculate_distance_between_positions(start, p) > 1.0f) {
            const Ref<Unit>& u = game.campaign->unit_map->item(p);
            const auto* sub = dynamic_cast<const Sub*>(u.get());
            if (sub == nullptr) return;
            if (game.enemy_unit(u) && !(sub->mode != 0 && !destroyer)) return;
        }
        out.push_back(p);
    });
}

Ref<PositionList> Game::calculate_spotting_range_land_list(const MapPosition& start, bool friendly_view) try {
    std::vector<MapPosition> found;
    watched_land(*this, start, friendly_view, found);
    return position_list(found);
}
QZ7_ENGINE_GUARD("calculate_spotting_range_land_list")

Ref<PositionList> Game::calculate_spotting_range_naval_list(const MapPosition& start,
                                                            bool friendly_view) try {
    std::vector<MapPosition> found;
    watched_sea(*this, start, friendly_view, found);
    return position_list(found);
}
QZ7_ENGINE_GUARD("calculate_spotting_range_naval_list")

}  // namespace qz7
