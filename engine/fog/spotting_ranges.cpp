// The tiles a unit or resource watches, as the opponent of the side to move sees them: land tiles within
// its land range, and the sea tiles within its naval range next to it or where a submarine it could
// make out stands.
#include "engine/core/error_log.h"
#include "engine/fog/spotting_fill.h"
#include "engine/game.h"

namespace qz7 {

Ref<PositionList> Game::calculate_spotting_range_land_list(const MapPosition& start, bool friendly_view) try {
    const int32_t range = spotting_ranges(*this, start, {true, false, false, true}).land;
    const Ref<Unit> spotter = campaign->unit_map->item(start);
    auto list = make_ref<PositionList>();
    list->compare_objects();
    land_view(*this, start, spotter, range, friendly_view, [&](const MapPosition& p) {
        if (campaign->tile_map->item(p)->type_id != water_tile_type_id) list->extend(p);
    });
    return list;
}
QZ7_ENGINE_GUARD("calculate_spotting_range_land_list")

Ref<PositionList> Game::calculate_spotting_range_naval_list(const MapPosition& start,
                                                            bool friendly_view) try {
    const int32_t range = spotting_ranges(*this, start, {false, false, false, true}).naval;
    const Ref<Unit> spotter = campaign->unit_map->item(start);
    const bool destroyer = spotter && spotter->id == destroyer_id;
    auto list = make_ref<PositionList>();
    list->compare_objects();
    open_view(*this, start, range, friendly_view, [&](const MapPosition& p) {
        if (campaign->tile_map->item(p)->type_id == land_tile_type_id) return;
        if (calculate_distance_between_positions(start, p) > 1.0f) {
            const Ref<Unit>& u = campaign->unit_map->item(p);
            const auto* sub = dynamic_cast<const Sub*>(u.get());
            if (sub == nullptr) return;
            if (enemy_unit(u) && !(sub->mode != 0 && !destroyer)) return;
        }
        list->extend(p);
    });
    return list;
}
QZ7_ENGINE_GUARD("calculate_spotting_range_naval_list")

}  // namespace qz7
