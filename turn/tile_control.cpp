// Tile control, fortifications and occupiers set right at the end of a turn, before the scripts run.
// "Friendly" is the side that is ending its turn. Every scan runs x outer, y inner.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/land_takers.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

template <class F>
void each_position(const MainWindow& w, F&& f) {
    for (int32_t x = 0; x < w.map_width; ++x)
        for (int32_t y = 0; y < w.map_height; ++y) f(MapPosition{x, y});
}

}  // namespace

void MainWindow::handle_control_update_of_ports_from_adjacent_friendly_units() try {
    Game& g = *game;
    each_position(*this, [&](const MapPosition& p) {
        const Ref<Unit> u = g.unit_at(p);
        if (u.as<LandUnit>().is_void() || !g.friendly_unit(u)) return;
        if (!g.adjacent_resource_type(p, 1, Game::port_id, 0, true)) return;
        const std::optional<MapPosition> q = g.adjacent_resource_type_position(p, 1, Game::port_id, 0, true);
        if (!q || !g.at_full_belligerence(g.tile_at(*q)->country_id, u->country_id)) return;
        // A fully mobilized enemy land unit beside the port guards it.
        if (g.has_unit(*q) || g.adjacent_units(1, *q, 2, Game::land_type_id, u->country_id, true, true, true))
            return;
        // A unit whose commander has left the war takes the port for its own country, or not at all.
        const std::optional<int32_t> taker = land_taker(g, u->control_id, u->country_id);
        if (taker && g.enemy_tile(g.tile_at(*q))) {
            g.set_new_tile_control(*q, *taker);
            g.set_auxilary_control_id(*q, g.campaign->control_map->item(p));
            turn_ui().draw_update_mini_map_dc(*q);
        }
        if (g.has_resource(*q)) g.resource_at(*q)->set_level(0);
    });
} QZ7_TURN_GUARD("handle_control_update_of_ports_from_adjacent_friendly_units")

void MainWindow::handle_control_update_of_empty_tiles_around_resources() try {
    Game& g = *game;
    each_position(*this, [&](const MapPosition& p) {
        const Ref<Resource> r = g.resource_at(p);
        if (r.is_void()) return;
        const Ref<Tile> tile = g.tile_at(p);
        const int32_t controller = tile->control_id;
        const int32_t owner = tile->country_id;
        const int32_t auxiliary = g.campaign->control_map->item(p);
        // A controller out of the war (after an armistice, or fallen) takes nothing back.
        const bool controller_fights = g.in_the_war(controller);
        const auto hand_back = [&](const MapPosition& q) {
            if (!controller_fights) return;
            g.set_new_tile_control(q, controller);
            g.set_auxilary_control_id(q, auxiliary);
            turn_ui().draw_update_mini_map_dc(q);
        };
        // Empty tiles of the resource's country that the moving side holds beside an enemy-held
        // resource go back to the resource's controller: land tiles, then the coast.
        if (r->id != Game::fortification_id && g.enemy_resource(r, p)) {
            for (const int32_t kind : {Game::land_type_id, Game::naval_type_id}) {
                if (!g.adjacent_empty_tile(p, 1, kind, false)) continue;
                const Ref<PositionList> empty = g.adjacent_empty_tile_list(p, 1, kind, false);
                for (const MapPosition& q : *empty) {
                    const Ref<Tile> t = g.tile_at(q);
                    if (!g.friendly_tile(t) || t->country_id != owner || g.has_resource(q)) continue;
                    if (kind == Game::naval_type_id && t->country_id == 0) continue;
                    hand_back(q);
                }
            }
        }
        // So does a friendly port beside it that no fully mobilized friendly land unit covers.
        if (!g.adjacent_resource_type(p, 1, Game::port_id, 0, false)) return;
        const std::optional<MapPosition> q = g.adjacent_resource_type_position(p, 1, Game::port_id, 0, false);
        if (!g.enemy_resource(r, p) || !q || g.has_unit(*q) ||
            g.adjacent_units(1, *q, 2, Game::land_type_id, 0, false, false, true))
            return;
        const Ref<Tile> t = g.tile_at(*q);
        if (g.friendly_tile(t) && t->country_id == owner) hand_back(*q);
        g.resource_at(*q)->set_level(0);
    });
} QZ7_TURN_GUARD("handle_control_update_of_empty_tiles_around_resources")

void MainWindow::handle_control_update_of_abandoned_tiles() try {
    game->calculate_and_clean_map_control();
    turn_ui().draw_map_on_mini_map_dc();
    turn_ui().draw_mini_map_to_screen();
} QZ7_TURN_GUARD("handle_control_update_of_abandoned_tiles")

void MainWindow::handle_removal_of_empty_fortifications() try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    each_position(*this, [&](const MapPosition& p) {
        const Ref<GameObject> trench = c.trench_map->item(p);
        const Ref<Fortification> f =
            trench.is_void() ? c.resource_map->item(p).as<Fortification>() : trench.as<Fortification>();
        if (f.is_void() || f->id != Game::fortification_id || !f->destroy_on_overrun || g.has_unit(p)) return;
        if (!trench.is_void()) g.put_trench(Ref<GameObject>(), p);
        else g.put_resource(Ref<Resource>(), p);
    });
} QZ7_TURN_GUARD("handle_removal_of_empty_fortifications")

void MainWindow::handle_surrender_status_update() try {
    Game& g = *game;
    each_position(*this, [&](const MapPosition& p) {
        const Ref<Resource> r = g.resource_at(p);
        if (r.is_void() || r->id != Game::capital_id) return;
        const Ref<Tile> tile = g.tile_at(p);
        const Ref<Country> k = g.country(tile->country_id);
        if (k->surrendered && k->occupier_id != tile->control_id) k->set_occupier_id(tile->control_id);
    });
} QZ7_TURN_GUARD("handle_surrender_status_update")

}  // namespace qz7
