// The enemies that one unit sees when it ends a move, arrives or flies over enemy ground: marked on the
// fog-of-war grids of the side to move, or recorded in the intelligence grid by a reconnaissance flight.
// The map is recomposed afterwards; nothing waits and nothing is recorded for a replay.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// A unit of the side to move, land or naval, stands beside the position.
bool own_unit_beside(Game& g, const MapPosition& p) {
    constexpr int32_t land = Game::land_type_id;
    constexpr int32_t naval = Game::naval_type_id;
    for (const auto& [mode, kind] : {std::pair{land, land}, {naval, naval}, {land, naval}, {naval, land}})
        if (g.adjacent_units(1, p, mode, kind, 0, false, false, false)) return true;
    return false;
}

// The step modes to look with from a tile: its own kind, or both for a coast.
std::vector<int32_t> watch_modes(Game& g, const MapPosition& p) {
    const int32_t kind = g.tile_at(p)->type_id;
    if (kind == Game::land_tile_type_id || kind == Game::water_tile_type_id) return {kind};
    return {Game::land_type_id, Game::naval_type_id};
}

}  // namespace

void MainWindow::animate_spotted_enemy_units(const MapPosition& position) try {
    Game& g = *game;
    IntLayer& fog = *g.campaign->fog_of_war_map;
    const Ref<PositionList> spotted = g.calculate_spotted_unit_list(position, true);
    for (const MapPosition& p : *spotted) {
        if (own_unit_beside(g, p))
            fog.put(Game::own_fog, p);
        else if (fog.item(p) != Game::own_fog)
            fog.put(Game::spotted_fog, p);
        g.movement_state_changed_at(p);
    }
    // The computer's moves played back unseen draw nothing: the next shown step brings the map up to date.
    if (spotted->is_empty() || !turn_steps_shown()) return;
    turn_ui().draw_map_layers_on_background();
    turn_ui().draw_map_to_screen();
}
QZ7_TURN_GUARD("animate_spotted_enemy_units")

void MainWindow::animate_spotted_enemy_resources(const MapPosition& position) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Ref<Unit> looking = g.unit_at(position);
    const Ref<PositionList> spotted = g.calculate_spotted_resource_list(position, true);
    for (const MapPosition& p : *spotted) {
        if (own_unit_beside(g, p)) {
            c.fog_of_war_map->put(Game::own_fog, p);
            g.movement_state_changed_at(p);
            c.resource_fog_of_war_map->put(Game::own_fog, p);
        } else if (looking && looking->id == Game::strategic_bombers_id) {
            // Only strategic bombers make out a resource from afar.
            c.resource_fog_of_war_map->put(Game::own_fog, p);
        }
    }
    // The computer's moves played back unseen draw nothing: the next shown step brings the map up to date.
    if (spotted->is_empty() || !turn_steps_shown()) return;
    turn_ui().draw_map_layers_on_background();
    turn_ui().draw_map_to_screen();
}
QZ7_TURN_GUARD("animate_spotted_enemy_resources")

void MainWindow::animate_recon_spotting(const Ref<Unit>& a_unit, const MapPosition& start_position,
                                        const MapPosition& end_position) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    const int32_t k = a_unit->country_id;
    const auto generic = g.calculate_generic_path_list(start_position, end_position);
    if (generic) {
        const Ref<PositionList> path = g.calculate_shortest_path(start_position, end_position, generic);
        for (const MapPosition& p : *path) {
            std::vector<MapPosition> watch;
            const Ref<Unit> here = g.unit_at(p);
            if (here && g.enemy_unit(here)) watch.push_back(p);
            for (const int32_t mode : watch_modes(g, p))
                for (const int32_t kind : {Game::land_type_id, Game::naval_type_id}) {
                    const Ref<PositionList> near =
                        g.adjacent_unit_position_list(p, mode, kind, k, true, true, false);
                    watch.insert(watch.end(), near->begin(), near->end());
                }
            for (const MapPosition& q : watch)
                if (c.fog_of_war_map->item(q) == Game::hidden_fog && !c.intelligence_map->item(q))
                    c.intelligence_map->put(g.unit_at(q), q);
        }
        // Resources come last: a tile holding both ends with its resource recorded.
        for (const MapPosition& p : *path) {
            std::vector<MapPosition> watch;
            const Ref<Resource> here = g.resource_at(p);
            if (here && g.enemy_resource(here, p)) watch.push_back(p);
            for (const int32_t mode : watch_modes(g, p)) {
                const Ref<PositionList> near = g.adjacent_resource_list(p, mode, true, false);
                watch.insert(watch.end(), near->begin(), near->end());
            }
            for (const MapPosition& q : watch) c.intelligence_map->put(g.resource_at(q), q);
        }
    }
    turn_ui().draw_map_layers_on_background();
    turn_ui().draw_map_to_screen();
}
QZ7_TURN_GUARD("animate_recon_spotting")

}  // namespace qz7
