// The walk over the replay list: each record is handed to the branch of its type code, with the
// progress dots of a game between two people and the wait cursor after each record; and the steps
// the branches share (display and fog tests, centring near the edge, highlight, redraw, pauses,
// pop-ups, companion records).
#include "app/failure_handling.h"
#include "app/vorn_timer.h"
#include "engine/core/deep.h"
#include "window/map_painting.h"
#include "window/replay/replay_steps.h"

namespace qz7 {

void MainWindow::animate_replay_list() try {
    // The game stays alive to the end of the record even when the player leaves it from a pop-up.
    const Ref<Game> playing = game;
    const Ref<List<Ref<ReplayStruct>>> list = replay_list;
    animating_replay = true;
    std::string dots = ".";
    List<Ref<ReplayStruct>>& l = *list;
    if (replay_tap)
        for (const Ref<ReplayStruct>& r : l) replay_tap(deep_copy(r));
    l.start();
    while (!l.after()) {
        const Ref<ReplayStruct> r = l.item();
        try {
            replay_record(*r);
        } catch (const ReplayEnded&) {
            // The player left the game from a pop-up: the rest of the list is not played.
            animating_replay = false;
            return;
        }
        const Options& o = *playing->options;
        if (!o.ai && !o.network) {
            dots += ".";
            if (dots.size() > 6) dots = ".";
            draw_working_text_to_screen(dots);
        }
        change_cursot_to_wait();
        // The computer's actions play for seconds: a close request is answered between two of them.
        if (ai_turn_running) answer_close_request();
        l.forth();
    }
    animating_replay = false;
}
QZ7_WINDOW_GUARD("animate_replay_list")

void MainWindow::replay_record(const ReplayStruct& r) {
    switch (r.type) {
        case replay_type::relocation:
        case replay_type::move:
            if (r.type == replay_type::relocation || replayed_as_relocation(r))
                replay_relocation(r);
            else
                replay_path_move(r);
            return;
        case replay_type::unloading:
            return replay_unloading(r);
        case replay_type::boarding:
        case replay_type::amphibious_boarding:
            return replay_boarding(r);
        case replay_type::placement:
            return replay_placement(r);
        case replay_type::departure:
            return replay_departure(r);
        case replay_type::reinforcement:
            return replay_reinforcement(r);
        case replay_type::dive:
            return replay_dive(r);
        case replay_type::interception:
            return replay_interception(r);
        case replay_type::escort:
            return replay_escort(r);
        case replay_type::defensive_artillery:
        case replay_type::defensive_anti_air:
            return replay_defensive_fire(r);
        case replay_type::declaration_of_war:
            return replay_declaration_of_war(r);
        case replay_type::country_join:
            return replay_country_join(r);
        case replay_type::arrival:
            return replay_arrival(r);
        case replay_type::recon:
            return animate_recon_spotting(r.unit, *r.start_position, *r.end_position);
        case replay_type::annexation:
            return replay_annexation(r);
        case replay_type::territory_transfer:
            return replay_territory_transfer(r);
        case replay_type::unit_update:
            return add_unit_and_update_fog_of_war_map(r.unit, *r.start_position);
        case replay_type::combat:
            return replay_combat(r);
        default:
            return;  // 18 and codes no recorder writes
    }
}

bool MainWindow::turn_steps_shown() const {
    return !ai_turn || show_moves || !playing_replay;
}

bool MainWindow::replay_step_shown() const {
    // A window without its game surfaces (a game played headless) has no screen to show a step on.
    return primary_surface && turn_steps_shown();
}

bool MainWindow::replay_position_visible(const MapPosition& position) {
    const Options& o = *game->options;
    return !o.fog_of_war || (o.ai && debug_ai) || campaign_of(*this).ai_fog_of_war_map->item(position) != 1;
}

bool MainWindow::replay_position_unfogged(const MapPosition& position) {
    return !game->options->fog_of_war || campaign_of(*this).ai_fog_of_war_map->item(position) != 1;
}

bool MainWindow::position_near_map_edge(const MapPosition& position) {
    const MapPosition& p = position;
    return p.x <= map_offset_x + 1 || p.x >= map_offset_x + max_visible_horizontal_tiles() - 2 ||
           p.y <= map_offset_y + 1 || p.y >= map_offset_y + max_visible_vertical_tiles() - 2;
}

void MainWindow::center_if_near_edge_when_shown(const MapPosition& position) {
    if (!position_near_map_edge(position) || !replay_step_shown()) return;
    center_map_on_map_position(position, true);
    if (!quick_animation) VornDelay::wait_milliseconds(300);
}

void MainWindow::center_if_near_edge(const MapPosition& position) {
    if (!position_near_map_edge(position)) return;
    center_map_on_map_position(position, true);
    if (replay_step_shown() && !quick_animation) VornDelay::wait_milliseconds(300);
}

void MainWindow::highlight_replay_position(const MapPosition& position) {
    if (!replay_step_shown()) return;
    draw_unit_selection_highlight_on_map_surface(position);
    draw_map_to_screen();
    replay_short_pause();
}

void MainWindow::redraw_replay_map() {
    if (!replay_step_shown()) return;
    if (!quick_animation) verify_mirror_status_of_unit_map();
    draw_map_layers_on_background();
    draw_map_to_screen();
}

bool MainWindow::replay_messages_shown() const {
    return (!ai_turn && messages_popups) || (ai_turn && !quick_animation && messages_ai_turn);
}

void MainWindow::replay_short_pause() {
    VornDelay::wait_milliseconds(quick_animation ? 50 : 300);
}

void MainWindow::replay_popup(int32_t delay, const std::string& text, int32_t country_id) {
    turn_ui().splash_message(delay, text, country_id, "", "");
    if (user_terminated) throw ReplayEnded();
}

std::optional<int32_t> MainWindow::take_replay_companion(int32_t type) {
    List<Ref<ReplayStruct>>& l = *replay_list;
    std::optional<int32_t> value;
    l.forth();
    if (!l.after() && is_companion(*l.item(), type)) {
        value = l.item()->value_1;
        // The cursor goes to the record after the companion, so the step back lands on the main one.
        l.remove();
    }
    l.back();
    return value;
}

bool is_companion(const ReplayStruct& r, int32_t type) {
    return r.type == type && !r.start_position && !r.end_position;
}

const ReplayStruct* next_replay_record(MainWindow& w) {
    const List<Ref<ReplayStruct>>& l = *w.replay_list;
    return l.index() < l.count() ? l.i_th(l.index() + 1).get() : nullptr;
}

void note_unplayable_record(MainWindow& w, const ReplayStruct& r, std::string_view what) {
    append_window_log_line(
        w, "animate_replay_list: a record of type " + std::to_string(r.type) + " " + std::string(what));
}

bool spot_in_replay_view(MainWindow& w, ReplayView view, const MapPosition& p) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    IntLayer& fog = view == ReplayView::mover ? *c.fog_of_war_map : *c.ai_fog_of_war_map;
    if (!g.options->fog_of_war || fog.item(p) != Game::hidden_fog) return false;
    fog.put(Game::spotted_fog, p);
    if (view == ReplayView::mover) g.movement_state_changed_at(p);
    return true;
}

void reveal_in_replay_view(MainWindow& w, ReplayView view, const MapPosition& p) {
    if (!spot_in_replay_view(w, view, p) || !w.replay_step_shown()) return;
    w.draw_map_layers_on_background();
    w.draw_map_to_screen();
    w.replay_short_pause();
}

Sound* replay_sound(MainWindow& w) {
    return w.sound_effects ? dynamic_cast<Sound*>(w.sound.get()) : nullptr;
}

int32_t replay_picture_row(MainWindow& w, const Unit& u) {
    if (Game::is_major_country_id(u.country_id)) return u.country_id;
    const int32_t alignment = country_of(w, u.country_id).alignment;
    return alignment == Game::allied_alignment ? 9 : alignment == Game::axis_alignment ? 10 : 0;
}

}  // namespace qz7
