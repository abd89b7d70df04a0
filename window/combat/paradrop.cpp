// Paratroops dropped onto a tile that a hidden enemy holds: they land among the enemy, lose what the
// enemy's fire would cost them, and either fall back to the first free neighbour or are shattered. The
// enemy keeps its tile either way.
#include "app/vorn_timer.h"
#include "engine/core/deep.h"
#include "turn/turn_guard.h"
#include "window/combat/combat_steps.h"

namespace qz7 {

namespace {

constexpr int32_t kLandingRecord = 4;

}  // namespace

void MainWindow::drop_onto_hidden_enemy(const Ref<Unit>& paratroops, const Ref<Unit>& enemy,
                                        const MapPosition& start) try {
    Game& g = *game;
    const MapPosition d = unit_moved_to_position;
    Unit& p = *paratroops;
    draw_unit_selection_highlight_on_map_surface(d);
    draw_map_to_screen();
    if (messages_popups) {
        turn_ui().splash_message(2000, localized_text("#SURPRISE_ENEMY_CONTACT="), enemy->country_id, "", "");
        draw_map_to_screen();
    }
    VornDelay::wait_milliseconds(500);
    // The landing loss is what the enemy's fire would cost the paratroops still in the air.
    g.add_unit(enemy, d);
    g.add_unit(paratroops, start);
    const int32_t s = p.strength - g.calculate_estimated_defender_losses(d, start, true, false, true, false);
    if (g.options->records_player_actions())
        replay_list->extend(ReplayStruct::make(std::nullopt, std::nullopt, s, 0, 0, 0, kLandingRecord, 0,
                                               Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    g.add_unit(paratroops, d);
    g.remove_unit(start);
    draw_unit_selection_highlight_on_map_surface(d);
    draw_map_to_screen();
    if (s > 0 && g.adjacent_empty_tile(d, 1, 1, false)) {
        p.set_strength(s);
        animate_explosion(d);
        draw_map_layers_on_background();
        draw_map_to_screen();
        VornDelay::wait_milliseconds(500);
        g.add_unit(enemy, d);
        unit_moved_to_position = *g.adjacent_empty_tile_position(d, 1, 1, false);
        add_unit_and_update_fog_of_war_map(paratroops, unit_moved_to_position);
        return;
    }
    VornDelay::wait_milliseconds(500);
    const std::string kind = unit_type_names().item(p.id);
    const std::string name = p.name.empty() ? kind : p.name;
    const std::string shattered = localized_text("#SHATTERED=");
    // Shown whatever the messages setting says: the unit is gone.
    turn_ui().splash_message(2000, name + " " + shattered, p.country_id, "", "");
    activity_summary_list.push_back({name + " " + shattered, p.country_id});
    enemy->battle_honours->extend((p.name.empty() ? kind : p.name + " " + kind) + "\t'" + honour_year(g));
    draw_map_to_screen();
    VornDelay::wait_milliseconds(500);
    g.remove_unit(d);
    draw_map_layers_on_background();
    animate_explosion(d, paratroops);
    draw_map_layers_on_background();
    draw_map_to_screen();
    VornDelay::wait_milliseconds(500);
    g.add_unit(enemy, d);
    g.campaign->fog_of_war_map->put(Game::spotted_fog, d);
    g.movement_state_changed_at(d);
}
QZ7_TURN_GUARD("drop_onto_hidden_enemy")

}  // namespace qz7
