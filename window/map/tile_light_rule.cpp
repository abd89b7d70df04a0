// Whether the unit action in hand lights a tile: the tiles a unit may be operated, unloaded or placed
// onto, and the tiles of a move.
#include "window/map/tile_light_rule.h"

namespace qz7 {

bool lit_by_unit_action(MainWindow& w, const MapPosition& p, const IntLayer& fog, LightRule rule) {
    if (w.playing_replay) return false;
    const bool full = rule == LightRule::full;
    if (full && ((w.operating_unit && w.unit_operate_list->has(p)) || (w.unloading_unit && w.unit_unload_list->has(p))))
        return true;
    if (w.placing_new_unit && w.unit_purchase_placement_list->has(p)) return true;
    Game& g = *w.game;
    if (w.unit_movement_list->is_empty() || !g.edge_list_has_map_position(w.unit_movement_list, p)) return false;
    if (!w.unit_controlled_movement_list->is_empty() && w.unit_controlled_movement_list->has(p)) return false;
    if (p == w.last_unit_position_selected || p == w.unit_moved_to_position) return true;
    Campaign& c = *g.campaign;
    const bool occupied = static_cast<bool>(c.unit_map->item(p));
    if (!occupied) {
        const Ref<Resource>& r = c.resource_map->item(p);
        if (!r || g.friendly_resource(r, p)) return true;
        if (full && g.enemy_resource(r, p) && r->id != 0) return true;
    }
    // A reachable tile with an unseen unit is lit like an empty one.
    return g.options->fog_of_war && occupied && fog.item(p.x, p.y) == 1;
}

}  // namespace qz7
