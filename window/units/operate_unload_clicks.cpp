// The click that finishes an operational move or an unloading. Both take effect at once, with no path
// shown and no way back: the operated unit arrives spent and a little demoralised, and a unit landed from
// an amphibious transport onto enemy ground may lose strength in the landing.
#include <cmath>

#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "sound/sound.h"
#include "window/units/unit_command_rules.h"

namespace qz7 {

namespace {

constexpr int32_t kOperationalRecord = 6;
constexpr int32_t kUnloadingRecord = 5;
// The entry of the campaign's combat list with the landing loss percentage.
constexpr int32_t kLandingLossEntry = 21;

void play_operational_sound(Sound& s, const Ref<Unit>& u) {
    switch (u->id) {
        case Game::airships_id: s.play_airship_movement(); break;
        case Game::air_fleet_id: s.play_air_fleet_movement(u); break;
        case Game::tactical_bombers_id: s.play_tactical_bomber_movement(u); break;
        case Game::strategic_bombers_id: s.play_bomber_movement(u); break;
        default: s.play_operational_movement(); break;
    }
}

// The fortification at the position that a unit arriving there would meet.
Ref<Fortification> fortification_at(Game& g, const MapPosition& p) {
    Campaign& c = *g.campaign;
    if (const Ref<GameObject> trench = c.trench_map->item(p)) return trench.as<Fortification>();
    const Ref<Resource> r = c.resource_map->item(p);
    if (!c.tuvo && r && r->id == Game::fortification_id) return r.as<Fortification>();
    return {};
}

// Tries one landing loss on the unit: true when it was taken.
bool landing_loss(Game& g, Unit& l) {
    const float percent = g.campaign->combat_list->i_th(kLandingLossEntry);
    const int32_t most = checked_to_int(std::ceil(static_cast<float>(l.strength) * percent / 100.0f));
    const int32_t left = l.strength - g.random_integer(0, most);
    // A loss that would leave nothing is not taken.
    if (left <= 0) return false;
    l.set_strength(left);
    return true;
}

}  // namespace

void MainWindow::operate_click(const MapPosition& position) {
    if (!unit_operate_list->has(position)) return;
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    const MapPosition s = last_unit_position_selected;
    const Ref<Unit> u = g.unit_at(s);
    if (!u) return;
    if (Sound* sound_object = effect_sound()) play_operational_sound(*sound_object, u);

    ui.change_cursot_to_wait();
    const Ref<Unit> l = deep_copy(u);
    add_unit_and_update_fog_of_war_map(l, position);
    if (g.tile_at(position)->type_id == 3) animate_spotted_enemy_units(position);
    // The unit arrives spent; guns keep their strikes.
    l->set_action_points(0);
    if (const Ref<LandUnit> land = l.as<LandUnit>()) land->set_entrenchment(0);
    if (l->id != Game::artillery_id && l->id != Game::rail_gun_id) l->set_strikes(0);
    if (const Ref<Engineers> e = l.as<Engineers>()) e->set_fortification_start_date(std::nullopt);
    if (const Ref<Paratroops> p = l.as<Paratroops>()) p->set_prepared(false);
    const int32_t r = g.random_integer(c.morale->operational_min_loss, c.morale->operational_max_loss);
    l->set_morale(l->morale - static_cast<float>(r) / 100.0f * l->morale);
    ui.verify_mirror_status_of_unit_map();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();

    // Works that give way under an armoured or mounted arrival are gone; foot soldiers leave them standing.
    const Ref<Fortification> f = fortification_at(g, position);
    if (f && f->destroy_on_overrun && (l->id < Game::corps_id || l->id > Game::cavalry_id)) {
        if (c.trench_map->item(position).get() == f.get())
            g.put_trench(Ref<GameObject>(), position);
        else
            g.put_resource(Ref<Resource>(), position);
    }

    g.clear_hq_attached_unit_list_of_old_unit_position(s, u->country_id);
    remove_unit_and_update_fog_of_war_map(s);
    ui.verify_mirror_status_of_unit_map();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();

    reset_lists_and_flags();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    draw_info_bar_text_to_screen(position.x, position.y);
    ui.draw_unit_box_to_screen();
    start_delay_timer();

    Country& payer = *g.country(l->control_id);
    payer.set_mpp(payer.mpp - g.move_price(*l, Game::operational_move_cost_entry));
    ui.draw_mpp_text_to_screen();
    ui.draw_logo_to_screen();
    ui.change_cursor_to_default();
    if (g.options->records_player_actions())
        replay_list->extend(ReplayStruct::make(s, position, 0, 0, 0, 0, kOperationalRecord, 0,
                                               Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
}

void MainWindow::unload_click(const MapPosition& position) {
    if (!unit_unload_list->has(position)) return;
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    const MapPosition s = last_unit_position_selected;
    const Ref<Transport> tr = g.unit_at(s).as<Transport>();
    if (!tr || !tr->unit) return;
    const Ref<Unit> l = tr->unit;
    const bool records = g.options->records_player_actions();
    if (records)
        replay_list->extend(ReplayStruct::make(s, position, 0, 0, 0, 0, kUnloadingRecord, 0,
                                               Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    ui.change_cursot_to_wait();
    const bool amphibious = tr->id == Game::amphibious_transport_id;
    l->set_supply(amphibious ? tr->supply + 1 : 5);
    l->set_strength(tr->strength);

    // Landing from the open sea on enemy ground: the worse supplied the troops, the likelier a loss, and
    // a second chance of one where the ground is built on or rough.
    bool hurt = false;
    if (amphibious && !g.has_resource(s) && g.enemy_tile(g.tile_at(position))) {
        const auto attempt = [&] {
            if (!landing_loss(g, *l)) return;
            hurt = true;
            if (records)
                replay_list->extend(ReplayStruct::make(std::nullopt, std::nullopt, l->strength, 0, 0, 0,
                                                       kUnloadingRecord, 0, Ref<List<MapPosition>>(), Ref<Unit>(),
                                                       false, false));
        };
        if (g.random_boolean(10 * (11 - l->supply))) attempt();
        if ((c.terrain_map->item(position) || g.has_resource(position)) && g.random_boolean(50)) attempt();
    }

    l->set_morale(tr->morale);
    l->set_morale(g.calculate_individual_unit_morale(l));
    l->set_action_points(1);
    l->set_strikes(1);
    if (const Ref<LandUnit> land = l.as<LandUnit>()) land->set_unloaded(true);

    add_unit_and_update_fog_of_war_map(l, position);
    reset_lists_and_flags();
    ui.verify_mirror_status_of_unit_map();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    remove_unit_and_update_fog_of_war_map(s);
    ui.verify_mirror_status_of_unit_map();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();

    Sound* sound_object = effect_sound();
    if (hurt) {
        ui.wait_milliseconds(50);
        if (sound_object) sound_object->play_landing_casualty();
        if (messages_popups) {
            ui.splash_message(2000, unit_type_names().item(l->id) + " " + localized_text("#SUFFERS_LANDING_CASUALTIES="),
                              l->country_id, "", "");
            ui.draw_map_to_screen();
        }
    } else if (sound_object) {
        sound_object->play_movement_sound(l, false);
    }
    animate_spotted_enemy_units(position);
    animate_spotted_enemy_resources(position);

    auto path = make_ref<List<MapPosition>>();
    path->extend(s);
    path->extend(position);
    animate_tile_control_update_after_land_unit_move(path);
    if (show_moves || !playing_replay) {
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
    }
    ui.draw_mini_map_to_screen();
    ui.draw_scroll_box_to_screen(map_offset_x, map_offset_y);
    draw_info_bar_text_to_screen(position.x, position.y);
    ui.draw_unit_box_to_screen();
    start_delay_timer();
    // Nothing is selected now: the boxes of an empty selection, as after an operational move.
    ui.draw_mpp_text_to_screen();
    ui.draw_logo_to_screen();
    ui.change_cursor_to_default();
}

}  // namespace qz7
