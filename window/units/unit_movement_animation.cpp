// Moves of units shown on the map: along a path of neighbouring tiles slide by slide, or in one
// straight flight. These are the steps that really move the unit: the unit map and the fog of war are
// updated whether or not the move is shown. A path move of the computer's that is not shown draws and
// waits nothing; its pictures are set all the same.
#include "app/failure_handling.h"
#include "app/vorn_timer.h"
#include "sound/sound.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

// The row of a unit's pictures on the unit sheet: its major country's, or for a minor country the
// shared row of its side; 0 for a minor country of no side, which has no row.
int32_t picture_row(MainWindow& w, const Unit& u) {
    if (CountryIdConstants::is_major_country_id(u.country_id)) return u.country_id;
    const int32_t alignment = country_of(w, u.country_id).alignment;
    return alignment == 2 ? 9 : alignment == 1 ? 10 : 0;
}

// Motorized kinds travel shown on their transport: frame 51 of the row, or 52 for an army.
std::optional<int32_t> travelling_frame(MainWindow& w, const Unit& u) {
    const bool tuvo = campaign_of(w).tuvo;
    const int32_t row = picture_row(w, u);
    if (row == 0) return std::nullopt;
    if (((u.id == 2 || u.id == 4 || u.id == 5 || u.id == 9 || (u.id == 7 && tuvo)) && u.level_3 > 0) ||
        (u.id == 8 && u.level_2 > 0))
        return 53 * row - 2;
    if (u.id == 3 && u.level_3 > 0) return 53 * row - 1;
    return std::nullopt;
}

// The picture a motorized kind gets back on arrival: its kind's frame of the row, one or two further
// on for the first research levels of corps, armies and the later era's cavalry.
std::optional<int32_t> arrival_frame(MainWindow& w, const Unit& u) {
    const bool tuvo = campaign_of(w).tuvo;
    const bool arriving = ((u.id == 2 || u.id == 3 || u.id == 4 || u.id == 5 || u.id == 9 || (u.id == 7 && tuvo)) &&
                           u.level_3 > 0) ||
                          (u.id == 8 && u.level_2 > 0);
    const int32_t row = picture_row(w, u);
    if (!arriving || row == 0) return std::nullopt;
    int32_t back = 0;
    switch (u.id) {
        case 2: back = 50; break;
        case 3: back = 47; break;
        case 4: back = 44; break;
        case 5: back = 43; break;
        case 7: back = 41; break;
        case 8: back = 38; break;
        default: back = 37; break;
    }
    int32_t frame = 53 * row - back;
    if (u.level_1 != 0 && (u.id == 2 || u.id == 3 || (u.id == 7 && tuvo))) frame += std::min(u.level_1, 2);
    return frame;
}

// In the computer's turn a move shows only with show_moves; the player's own moves always show.
bool move_shown(const MainWindow& w) {
    return w.replay_step_shown();
}

// The movement sound is heard where the watching side can see, or wherever without fog of war.
bool move_heard_at(MainWindow& w, const MapPosition& p) {
    const Options& o = *w.game->options;
    return w.sound_effects &&
           (!o.fog_of_war || (!w.ai_turn && !w.playing_replay) || campaign_of(w).ai_fog_of_war_map->item(p) != 1);
}

void play_movement_sound(MainWindow& w, const Ref<Unit>& unit, bool motorized) {
    if (auto* s = dynamic_cast<Sound*>(w.sound.get())) s->play_movement_sound(unit, motorized);
}

}  // namespace

bool MainWindow::move_would_displace_unit(const Ref<Unit>& unit, const MapPosition& from, const MapPosition& to) {
    const Ref<Unit> there = campaign_of(*this).unit_map->item(to);
    if (!there || there == unit) return false;
    const std::string what = "the move from " + std::to_string(from.x) + "," + std::to_string(from.y) +
                             " would end on " + std::to_string(to.x) + "," + std::to_string(to.y) +
                             ", which another unit holds";
#ifndef NDEBUG
    throw RuntimeFailure(what);
#else
    append_window_log_line(*this, "animate_unit_movement: " + what + "; the unit stays");
    return true;
#endif
}

void MainWindow::animate_unit_movement(const Ref<List<MapPosition>>& path) try {
    List<MapPosition>& p = *path;
    const IntLayer& fog = fog_view_map(*this);
    const Ref<Unit> unit = campaign_of(*this).unit_map->item(p.first());
    if (!unit) raise_void_call();
    if (move_would_displace_unit(unit, p.first(), p.last())) return;
    const bool shown = move_shown(*this);
    bool motorized = false;
    int32_t step_delay = 0;
    if (three_d_units && p.count() > 2) {
        if (const auto frame = travelling_frame(*this, *unit)) {
            unit->set_index(*frame);
            step_delay = 10;
            if (shown) {
                draw_map_layers_on_background();
                draw_map_to_screen();
                if (!quick_animation) VornDelay::wait_milliseconds(250);
            }
            motorized = true;
        }
    }
    // The sound is placed where the path's cursor stands: after the end it is the destination.
    const MapPosition heard_at = p.after() ? p.last() : p.off() ? p.first() : p.item();
    if (move_heard_at(*this, heard_at) && shown) play_movement_sound(*this, unit, motorized);

    p.start();
    const MapPosition first = p.item();
    remove_unit_and_update_fog_of_war_map(first);
    // The map without the mover, under the slides; a hidden move draws nothing at all.
    if (shown) {
        draw_map_layers_on_background();
        draw_map_surface_to_buffer();
    }
    // A unit the mover passes over steps off its tile while the mover is there.
    Ref<Unit> displaced;
    for (int32_t i = 1; i < p.count(); ++i) {
        p.go_i_th(i);
        const MapPosition here = p.item();
        p.forth();
        const MapPosition next = p.item();
        game->remove_unit(here);
        if (displaced) {
            game->add_unit(displaced, here);
            displaced = Ref<Unit>();
        }
        if (game->has_unit(next)) {
            displaced = campaign_of(*this).unit_map->item(next);
            game->remove_unit(next);
        }
        if (shown) animate_slide(unit, here, next, step_delay);
        game->add_unit(unit, next);
    }
    p.go_i_th(p.count() + 1);
    const MapPosition last = p.last();
    add_unit_and_update_fog_of_war_map(unit, last);

    if (const auto frame = arrival_frame(*this, *unit)) {
        unit->set_index(*frame);
        if (!shown) return;
        if (!quick_animation) VornDelay::wait_milliseconds(200);
        draw_map_entry_to_buffer(last.x, last.y, 0, 0);
        if (!game->options->fog_of_war || fog.item(last) != 1)
            draw_moving_unit_to_buffer(MovingUnitForm::arrival, last, 0, 0);
        if (!quick_animation) VornDelay::wait_milliseconds(100);
        draw_map_to_screen_from_buffer();
    }
}
QZ7_WINDOW_GUARD("animate_unit_movement")

void MainWindow::animate_air_unit_movement(const MapPosition& from, const MapPosition& to) try {
    const Ref<Unit> unit = campaign_of(*this).unit_map->item(from);
    if (!unit) raise_void_call();
    const bool shown = move_shown(*this);
    if (three_d_units && unit->id == 6) {
        // Paratroops fly in their plane: frame 53 of their row.
        if (const int32_t row = picture_row(*this, *unit); row != 0) unit->set_index(53 * row);
        draw_map_layers_on_background();
        draw_map_entry_to_screen(from);
        if (shown && !quick_animation) VornDelay::wait_milliseconds(250);
    }
    const bool motorized = unit->id == 6;
    if (move_heard_at(*this, from) && shown) play_movement_sound(*this, unit, motorized);
    game->remove_unit(from);
    draw_map_layers_on_background();
    draw_map_surface_to_buffer();
    if (shown) animate_air_unit_slide(unit, from, to);
    add_unit_and_update_fog_of_war_map(unit, to);
    remove_unit_and_update_fog_of_war_map(from);
}
QZ7_WINDOW_GUARD("animate_air_unit_movement")

}  // namespace qz7
