// Showing the economy's actions through the turn's seam, and the names in their lines.
#include "ai/economy/economy_display.h"

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

// Puts the economy's actions before the player: a thinking line, display names with a fallback to
// the kind, and a highlighted map tile, all drawn through the window's TurnUi.
void show_economy_thinking(MainWindow& w) {
    w.turn_ui().draw_working_text_to_screen(w.localized_text("#THINKING=") + "...");
}

std::string economy_unit_name(MainWindow& w, const Unit& u) {
    // The id indexes the names directly, so the table needs an entry for each kind that can be
    // unnamed.
    return u.name.empty() ? w.unit_type_names()[u.id] : u.name;
}

std::string economy_resource_name(MainWindow& w, const Resource& r) {
    return r.name.empty() ? w.resource_type_names()[r.id] : r.name;
}

bool economy_listed(const Ref<List<MapPosition>>& list, const MapPosition& p) {
    // A missing list counts as an empty one.
    if (!list) return false;
    for (const MapPosition& q : *list)
        if (q.x == p.x && q.y == p.y) return true;
    return false;
}

void show_economy_action(MainWindow& w, const MapPosition& p, bool on_resource) {
    TurnUi& ui = w.turn_ui();
    if (w.quick_animation) return;
    // The band is two tiles deep on each side: with offset 10 and 20 tiles visible, columns 10,
    // 11, 28 and 29 recentre the map.
    const bool near_edge = p.x <= w.map_offset_x + 1 || p.x >= w.map_offset_x + ui.max_visible_horizontal_tiles() - 2 ||
                           p.y <= w.map_offset_y + 1 || p.y >= w.map_offset_y + ui.max_visible_vertical_tiles() - 2;
    if (near_edge) {
        ui.center_map_on_map_position(p, true);
        ui.wait_milliseconds(500);
    }
    if (on_resource)
        ui.draw_resource_selection_highlight_on_map_surface(p);
    else
        ui.draw_unit_selection_highlight_on_map_surface(p);
    ui.draw_map_to_screen();
    ui.wait_milliseconds(1000);
}

}  // namespace qz7
