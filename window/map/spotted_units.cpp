// What intelligence has reported shows through the fog of war: reports the player can now see for
// himself are dropped, the others uncover their tiles, and the unit layer is painted again over them.
#include "app/failure_handling.h"
#include "window/map/map_layer.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_intelligence_spotted_units_on_map_surface() try {
    Game& g = *game;
    if (!g.options->fog_of_war) return;
    Campaign& c = *g.campaign;
    const VisibleTiles v = visible_tiles(*this);
    // A friendly unit of one kind, or failing that of the other, next to the position by a step of
    // the mode given.
    auto friend_next_to = [&](const MapPosition& p, int32_t step_mode, int32_t first_kind, int32_t second_kind) {
        return g.adjacent_units(1, p, step_mode, first_kind, 0, false, false, false) ||
               g.adjacent_units(1, p, step_mode, second_kind, 0, false, false, false);
    };
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x) {
            if (!v.painted(x, y)) continue;
            const MapPosition p{x, y};
            const Ref<GameObject>& report = c.intelligence_map->item(x, y);
            if (!report) continue;
            const Tile& tile = *c.tile_map->item(x, y);
            const Ref<Unit>& here = c.unit_map->item(x, y);
            const Ref<Unit> spotted_unit = report.as<Unit>();
            const Ref<Resource> spotted_resource = report.as<Resource>();
            if (spotted_unit && g.enemy_unit(spotted_unit)) {
                const int32_t kind = spotted_unit->type_id;
                const bool needless = (here && g.friendly_unit(here)) || c.fog_of_war_map->item(x, y) == 3 ||
                                      (kind == 1 && friend_next_to(p, 1, 1, 2)) ||
                                      (kind == 2 && friend_next_to(p, 2, 2, 1));
                if (needless)
                    c.intelligence_map->put(Ref<GameObject>(), x, y);
                else
                    c.fog_of_war_map->put(2, x, y);
                g.movement_state_changed_at(p);
            } else if (spotted_resource) {
                const int32_t type = tile.type_id;
                const bool needless = !g.enemy_resource(spotted_resource, p) ||
                                      c.resource_fog_of_war_map->item(x, y) == 3 ||
                                      ((type == 1 || type == 3) && friend_next_to(p, 1, 1, 2)) ||
                                      ((type == 2 || type == 3) && friend_next_to(p, 2, 2, 1));
                if (needless) {
                    c.intelligence_map->put(Ref<GameObject>(), x, y);
                } else {
                    c.resource_fog_of_war_map->put(3, x, y);
                    if (here && g.enemy_unit(here)) c.fog_of_war_map->put(2, x, y);
                    g.movement_state_changed_at(p);
                }
            }
        }
    draw_map_layer_on_map_surface(c.unit_map, *unit_sprite_array, unit_surface);
}
QZ7_WINDOW_GUARD("draw_intelligence_spotted_units_on_map_surface")

}  // namespace qz7
