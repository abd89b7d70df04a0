// Replayed records that put one unit on the map, take it off, or change it where it stands: the
// attack on a submarine that dives, a unit leaving the map, a bought unit placed, a reinforcement, a
// unit arriving (bought by the computer, sent by a script, or the dived submarine in its new waters).
#include "app/vorn_timer.h"
#include "window/map_painting.h"
#include "window/replay/replay_steps.h"

namespace qz7 {

void MainWindow::replay_dive(const ReplayStruct& r) {
    Game& g = *game;
    const MapPosition s = *r.start_position, e = *r.end_position;
    const Ref<Unit> sub = g.unit_at(e);
    const Ref<Sub> diver = sub.as<Sub>();
    if (!diver) raise_void_call();
    diver->set_mode(1);
    const Ref<Unit> attacker = g.unit_at(s);
    if (!attacker) return;
    const bool shown = replay_step_shown();
    const MapPosition selected = last_unit_position_selected;
    preview_replay_attack(*this, s, e);
    if (shown && !quick_animation) {
        if (Sound* snd = replay_sound(*this))
            snd->play_attack_sound(attacker->id, sub->id, attacker);
        else
            VornDelay::wait_milliseconds(200);
    }
    last_unit_position_selected = selected;
    if (shown) {
        draw_map_layers_on_background();
        draw_map_to_screen();
        replay_short_pause();
    }
    highlight_replay_position(e);
    if (!shown || !replay_messages_shown()) return;
    const std::string text = localized_text("#SUBMARINE_DIVES=");
    if (quick_animation) {
        replay_popup(300, text, sub->country_id);
        draw_map_to_screen();
        draw_map_layers_on_background();
        draw_map_to_screen();
        return;
    }
    if (Sound* snd = replay_sound(*this)) snd->play_sub_dives();
    replay_popup(1500, text, sub->country_id);
    draw_map_to_screen();
    draw_map_layers_on_background();
    VornDelay::wait_milliseconds(300);
    draw_map_to_screen();
    VornDelay::wait_milliseconds(300);
}

void MainWindow::replay_departure(const ReplayStruct& r) {
    const MapPosition s = *r.start_position;
    // A unit the watching side never saw leaves unseen; it leaves all the same, or a dived submarine
    // would stand on its old tile and its new one.
    if (!replay_position_unfogged(s)) return remove_unit_and_update_fog_of_war_map(s);
    center_if_near_edge_when_shown(s);
    highlight_replay_position(s);
    remove_unit_and_update_fog_of_war_map(s);
    redraw_replay_map();
    if (replay_position_unfogged(s) && replay_step_shown()) replay_short_pause();
}

void MainWindow::replay_placement(const ReplayStruct& r) {
    const MapPosition e = *r.end_position;
    if (!r.unit) raise_void_call();
    const Ref<Tile> tile = game->tile_at(e);
    if (replay_position_visible(e)) center_if_near_edge(e);
    add_unit_and_update_fog_of_war_map(r.unit, e);
    if (tile->type_id == Game::land_and_water_tile_type_id) animate_spotted_enemy_units(e);
    redraw_replay_map();
}

void MainWindow::replay_reinforcement(const ReplayStruct& r) {
    Game& g = *game;
    const Options& o = *g.options;
    const MapPosition s = *r.start_position;
    const Ref<Unit> u = g.unit_at(s);
    if (!u) raise_void_call();
    // Only a tile the watching side sees shows the reinforcement, not one where it merely spotted a unit.
    if (!o.fog_of_war || (o.ai && debug_ai) || g.campaign->ai_fog_of_war_map->item(s) == 3) {
        center_if_near_edge_when_shown(s);
        highlight_replay_position(s);
    }
    if (r.defender_suppression) {
        const Ref<Carrier> c = u.as<Carrier>();
        if (!c) raise_void_call();
        c->set_carrier_strength(c->carrier_strength + r.value_1);
    } else {
        u->set_strength(u->strength + r.value_1);
    }
    if (!replay_step_shown()) return;
    draw_map_layers_on_background();
    draw_map_to_screen();
    if (replay_position_unfogged(s)) replay_short_pause();
}

void MainWindow::replay_arrival(const ReplayStruct& r) {
    Game& g = *game;
    const MapPosition p = *r.start_position;
    if (!r.unit) raise_void_call();
    const bool shown = replay_step_shown();
    if (replay_position_visible(p)) {
        center_if_near_edge_when_shown(p);
        const int32_t w = max_visible_horizontal_tiles(), h = max_visible_vertical_tiles();
        const bool on_screen = p.x >= map_offset_x && p.x <= map_offset_x + w - 1 && p.y >= map_offset_y &&
                               p.y <= map_offset_y + h - 1 && !(p.x % 2 != 0 && p.y == map_offset_y + h - 1);
        if (on_screen && shown) {
            if (const SpriteFrame* mark = sheet_frame(selection_sprite_array, 1))
                draw_sprite_on_map_surface(selection_surface, *mark, p.x, p.y);
            draw_map_entry_to_screen(p);
            if (!quick_animation) VornDelay::wait_milliseconds(100);
        }
    }
    add_unit_and_update_fog_of_war_map(r.unit, p);
    g.calculate_fog_of_war(false);
    g.calculate_ai_fog_of_war(true);
    if (shown) {
        verify_mirror_status_of_unit_map();
        draw_map_layers_on_background();
        draw_map_to_screen();
    }
    if (replay_position_visible(p) && shown) {
        highlight_replay_position(p);
        draw_map_layers_on_background();
        draw_map_to_screen();
        replay_short_pause();
    }
}

}  // namespace qz7
