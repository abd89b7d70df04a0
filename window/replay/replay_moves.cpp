// Replayed moves along a path, and the way onto and off the sea. A path move is worked out again from
// the unit's range now (or from the route the record laid out) and walked slide by slide; an
// unloading puts the carried unit ashore and takes its transport off the map; a boarding makes a new
// transport from the prepared units of the boarding unit's row and puts it to sea.
#include "app/vorn_timer.h"
#include "engine/core/deep.h"
#include "engine/movement/range_codes.h"
#include "window/map_painting.h"
#include "window/replay/replay_steps.h"

namespace qz7 {

namespace {

// Motorized kinds travel on their vehicles when the way is longer than one step.
bool motorized_move(MainWindow& w, const Unit& u, int32_t positions) {
    // The count passed in is that of the recorded route or of the range, not of the path walked. A
    // corps with level_3 at 1 counts as motorized with 3 positions, but not with 2.
    if (!w.three_d_units || positions <= 2) return false;
    const bool tuvo = w.game->campaign->tuvo;
    const bool carried = u.id == Game::corps_id || u.id == Game::commando_id || u.id == Game::engineers_id ||
                         u.id == Game::artillery_id || (u.id == Game::cavalry_id && tuvo);
    return (carried && u.level_3 > 0) || (u.id == Game::anti_air_id && u.level_2 > 0);
}

}  // namespace

// Everything that depends on the unit standing at the start, such as its range, is worked out
// before the movement is animated; action points, entrenchment and fog follow after it.
void MainWindow::replay_path_move(const ReplayStruct& r) {
    Game& g = *game;
    const Options& o = *g.options;
    const IntLayer& watch = *g.campaign->ai_fog_of_war_map;
    const MapPosition s = *r.start_position;
    const MapPosition e = *r.end_position;
    const Ref<Unit> u = g.unit_at(s);
    if (!u) raise_void_call();
    const bool shown = replay_step_shown();

    // A 1 in this layer means out of sight. With both ends in sight, or fog not applying, the view
    // goes to the end and the start is highlighted; the branches below handle one visible end, and
    // with none the view stays put.
    if ((o.ai && debug_ai) || !o.fog_of_war || (watch.item(s) != 1 && watch.item(e) != 1)) {
        center_if_near_edge(e);
        highlight_replay_position(s);
    } else if (replay_position_visible(s)) {
        center_if_near_edge(s);
        highlight_replay_position(s);
    } else if (replay_position_visible(e)) {
        center_if_near_edge(e);
    }
    // Moving makes engineers give up the fortification they had begun: both the edge and the start
    // date are cleared.
    if (const Ref<Engineers> engineers = u.as<Engineers>()) {
        engineers->set_fortification_edge_id(0);
        engineers->set_fortification_start_date(std::nullopt);
    }
    const bool controlled = r.list && !r.list->is_empty();
    Ref<List<Ref<MapEdge>>> range;
    int32_t positions = 0;
    if (controlled) {
        positions = r.list->count();
    } else {
        // Without a recorded route, value_1 is the code from which the range is rebuilt.
        range = movement_range_of_code(g, u, s, r.value_1);
        positions = range->count();
    }
    // Called twice, for the walk and for the tile control after it. The path is worked out afresh
    // each time, but from the range or route fixed before the move.
    const auto path = [&] {
        return controlled ? g.calculate_shortest_unit_controlled_movement_path(u, s, e, r.list, false, false)
                          : g.calculate_shortest_unit_movement_path(u, s, e, range, false, ai_turn);
    };
    // A move that starts in view is heard from the movement itself.
    if (sound_effects && o.fog_of_war && watch.item(s) == 1 && watch.item(e) != 1 && shown)
        if (Sound* snd = replay_sound(*this))
            snd->play_movement_sound(u, motorized_move(*this, *u, positions));
    animate_unit_movement(path());
    if (shown && !quick_animation) {
        draw_map_layers_on_background();
        draw_map_to_screen();
    }
    const bool land = u->type_id == Game::land_type_id;
    if (land) {
        animate_tile_control_update_after_land_unit_move(path());
        if (shown && !quick_animation) {
            draw_map_layers_on_background();
            draw_map_to_screen();
        }
    }
    // An amphibious transport keeps 1 action point wherever it ends, an ordinary transport only on
    // a tile with a resource; other units are left with 0.
    const bool resting =
        u->id == Game::amphibious_transport_id || (u->id == Game::transport_id && g.has_resource(e));
    u->set_action_points(resting ? 1 : 0);
    if (const Ref<LandUnit> l = u.as<LandUnit>()) l->set_entrenchment(0);
    if (const Ref<Transport> t = u.as<Transport>()) t->set_moved(true);
    // Comes before the spotting and the last pause, which are to go by what is visible with the
    // unit in its new place.
    g.calculate_ai_fog_of_war(true);
    if (g.has_unit(e)) {
        animate_spotted_enemy_units(e);
        animate_spotted_enemy_resources(e);
    }
    redraw_replay_map();
    if (replay_position_unfogged(e) && shown) replay_short_pause();
}

void MainWindow::replay_unloading(const ReplayStruct& r) {
    Game& g = *game;
    const MapPosition s = *r.start_position;
    const MapPosition e = *r.end_position;
    const Ref<Transport> transport = g.unit_at(s).as<Transport>();
    if (!transport) raise_void_call();
    // The landing unit is the object carried inside the transport, not a new one, so whatever is
    // not set below stays as it was when it boarded.
    const Ref<Unit> u = transport->unit;
    const Ref<LandUnit> landing = u.as<LandUnit>();
    if (!landing) raise_void_call();
    const bool shown = replay_step_shown();

    if (replay_position_visible(s)) {
        center_if_near_edge(s);
        highlight_replay_position(s);
    }
    u->set_strength(transport->strength);
    u->set_supply(transport->supply + 1);
    u->set_morale(transport->morale);
    // The calculation is given the unit itself, so strength, supply and the transport's morale are
    // put in first.
    u->set_morale(g.calculate_individual_unit_morale(u));
    u->set_action_points(1);
    u->set_strikes(1);
    landing->set_unloaded(true);
    // With this option supply and morale get a floor: a transport with supply 4 gives 5, which is
    // raised to 7. Morale is then calculated again from the raised values.
    if (g.options->ai) {
        if (u->supply < 7) u->set_supply(7);
        if (u->morale < 5.0f) u->set_morale(5.0f);
        u->set_morale(g.calculate_individual_unit_morale(u));
    }
    // Up to two companion records hold the strength after landing losses, and the last one that is
    // not 0 counts: 8 and then 6 leaves 6. They must be taken out here, since they have no
    // positions and would otherwise be played as unloadings of their own.
    for (int i = 0; i < 2; ++i)
        if (const std::optional<int32_t> landed = take_replay_companion(replay_type::unloading);
            landed && *landed != 0)
            u->set_strength(*landed);
    if (replay_position_visible(e)) {
        // The transport still has its strength from before the landing, so a difference shows that
        // a companion record changed the unit's.
        if (u->strength != transport->strength && shown && replay_messages_shown()) {
            const std::string text =
                unit_type_names().item(u->id) + " " + localized_text("#SUFFERS_LANDING_CASUALTIES=");
            if (quick_animation) {
                replay_popup(300, text, u->country_id);
                draw_map_to_screen();
            } else {
                if (Sound* snd = replay_sound(*this)) snd->play_landing_casualty();
                replay_popup(1500, text, u->country_id);
                draw_map_to_screen();
                VornDelay::wait_milliseconds(300);
            }
        }
        if (shown)
            if (Sound* snd = replay_sound(*this)) snd->play_movement_sound(u, false);
    }
    // The unit appears ashore before the transport goes, with a pause between, so for a moment
    // both are on the map.
    add_unit_and_update_fog_of_war_map(u, e);
    redraw_replay_map();
    if (replay_position_unfogged(e) && shown) replay_short_pause();
    remove_unit_and_update_fog_of_war_map(s);
    redraw_replay_map();
    // No path was calculated for the landing, so the tile control update gets a way of just the
    // two positions.
    auto way = make_ref<PositionList>();
    way->extend(s);
    way->extend(e);
    animate_tile_control_update_after_land_unit_move(way);
    if (shown && !quick_animation) {
        draw_map_layers_on_background();
        draw_map_to_screen();
    }
    animate_spotted_enemy_units(e);
    animate_spotted_enemy_resources(e);
    if (replay_position_unfogged(e) && shown) replay_short_pause();
}

void MainWindow::replay_boarding(const ReplayStruct& r) {
    Game& g = *game;
    const MapPosition s = *r.start_position;
    const MapPosition e = *r.end_position;
    const Ref<Unit> u = g.unit_at(s);
    if (!u) raise_void_call();
    const bool shown = replay_step_shown();
    const bool sea = r.type == replay_type::boarding;

    if (replay_position_visible(s)) {
        center_if_near_edge_when_shown(s);
        highlight_replay_position(s);
    }
    const int32_t row = replay_picture_row(*this, *u);
    // The prepared units lie in rows of 53, with the two transports near the end of each: for row
    // 2 that is entry 102 for the sea transport and 103 for the amphibious one.
    const Ref<Transport> prepared = g.unit_sprite_data_list.read()->i_th(row * 53 - (sea ? 4 : 3)).as<Transport>();
    if (!prepared) raise_void_call();
    // The prepared unit serves as a pattern for later boardings too, so the fields below are set
    // on a copy.
    const Ref<Transport> t = deep_copy(prepared);
    if (const Ref<LandUnit> l = u.as<LandUnit>()) l->set_entrenchment(0);
    if (const Ref<Artillery> a = u.as<Artillery>(); a && u->id == Game::artillery_id)
        a->set_reserve_shells(u->strikes);
    // The boarding unit lives on inside the transport. Strength and morale are copied outwards
    // here, and replay_unloading copies them back when the unit lands.
    t->set_unit(u);
    t->set_country_id(u->country_id);
    t->set_control_id(u->control_id);
    t->set_strength(u->strength);
    t->set_experience(u->experience);
    t->set_morale(u->morale);
    const std::string kind = unit_type_names().item(u->id);
    t->set_name(u->name.empty() ? kind : u->name + " " + kind);
    const Ref<CombatTargetStruct> info =
        deep_copy(g.country(u->country_id)
                      ->combat_target_info->item(sea ? Game::transport_id : Game::amphibious_transport_id));
    t->set_combat_target_info(info);
    if (sea) {
        const std::optional<MapPosition> port =
            g.adjacent_resource_type_position(s, 1, Game::port_id, 5, false);
        if (!port) raise_void_call();
        t->set_supply(g.resource_at(*port)->strength);
        const int32_t ap = info->ap;
        // With ap at 5, supply 8 gives 5 points, supply 3 gives 4 and supply 0 gives 2. An ap of 1
        // is kept whatever the supply, as either reduction would bring it to 0.
        t->set_action_points(t->supply > 5 || ap == 1 ? ap : t->supply > 0 ? ap - 1 : ap / 2);
    } else {
        // An amphibious transport needs no port: its supply is fixed, and morale is calculated
        // after it is set. It cannot act again at once, having no action points.
        t->set_supply(10);
        t->set_morale(g.calculate_individual_unit_morale(t));
        t->set_action_points(0);
    }
    add_unit_and_update_fog_of_war_map(t, e);
    if (shown) {
        draw_map_layers_on_background();
        draw_map_to_screen();
    }
    if (replay_position_unfogged(e) && shown) replay_short_pause();
    // This only clears the tile; the transport's reference keeps the unit itself in being.
    remove_unit_and_update_fog_of_war_map(s);
    redraw_replay_map();
    animate_spotted_enemy_units(e);
    animate_spotted_enemy_resources(e);
    if (replay_position_unfogged(e) && shown) replay_short_pause();
}

}  // namespace qz7
