// Replayed moves without a path: operational moves and rebasing, flights of air units and paratroop
// drops. The unit is marked where it stands, heard, and set down on its destination; paratroops fly
// there under their parachute, may lose strength on landing, and when a hidden enemy held the landing
// tile they are shattered or thrown back onto the first free neighbour.
#include "app/vorn_timer.h"
#include "window/map_painting.h"
#include "window/replay/replay_steps.h"

namespace qz7 {

namespace {

// Plays back a recorded move that goes straight from its start tile to its end tile.
// replayed_as_relocation picks out air units and prepared paratroops by the unit on the start
// tile; replay_relocation then marks that tile, changes the map, settles a drop's landing and sets
// the points the unit has left. The unit's prepared flag steers the sound and the drop alike, so
// it is read before the drop clears it. A drop also takes companion records after its own, which
// carry its strength, and they must be taken in the order in which they stand.
bool air_kind(const Game& g, const Unit& u) {
    return (u.id == Game::airships_id && !g.campaign->tuvo) || u.id == Game::air_fleet_id ||
           u.id == Game::tactical_bombers_id || u.id == Game::strategic_bombers_id;
}

// Silent when the step is not shown or sound effects are off. Paratroops get the transport sound
// only while prepared is still set, so a call after the drop has cleared it would play the
// operational sound instead.
void relocation_sound(MainWindow& w, const Ref<Unit>& u) {
    Sound* s = w.replay_step_shown() ? replay_sound(w) : nullptr;
    if (!s) return;
    const Ref<Paratroops> para = u.as<Paratroops>();
    switch (u->id) {
        case Game::airships_id:
            return s->play_airship_movement();
        case Game::air_fleet_id:
            return s->play_air_fleet_movement(u);
        case Game::tactical_bombers_id:
            return s->play_tactical_bomber_movement(u);
        case Game::strategic_bombers_id:
            return s->play_bomber_movement(u);
        default:
            if (u->id == Game::paratroops_id && para && para->prepared) return s->play_paratroops_transport();
            return s->play_operational_movement();
    }
}

// The tile control update takes a list of positions. A relocation has no path to give it, so its
// one landing tile fills both entries.
Ref<PositionList> twice(const MapPosition& p) {
    auto l = make_ref<PositionList>();
    l->extend(p);
    l->extend(p);
    return l;
}

}  // namespace

// Needs a start position in the record, and must be asked before the move is played, while the
// unit still stands there. An empty start tile answers false.
bool MainWindow::replayed_as_relocation(const ReplayStruct& r) {
    const Ref<Unit> u = game->unit_at(*r.start_position);
    if (!u) return false;
    const Ref<Paratroops> para = u.as<Paratroops>();
    return air_kind(*game, *u) || (para && para->prepared);
}

// Needs both positions and a unit on the start tile, and raises when that unit is missing.
void MainWindow::replay_relocation(const ReplayStruct& r) {
    Game& g = *game;
    const Options& o = *g.options;
    const IntLayer& watch = *g.campaign->ai_fog_of_war_map;
    const MapPosition s = *r.start_position;
    const MapPosition e = *r.end_position;
    const Ref<Unit> u = g.unit_at(s);
    if (!u) raise_void_call();
    const Ref<Paratroops> para = u.as<Paratroops>();
    // Kept as a copy because the flag itself is cleared below, while the landing branches still
    // have to know that this was a drop.
    const bool drop = para && para->prepared;
    // Only a drop comes down on a unit: the hidden enemy it meets there.
    if (!drop && move_would_displace_unit(u, s, e)) return;
    const bool shown = replay_step_shown();
    const int32_t row = replay_picture_row(*this, *u);
    // Row 0 means a minor of no side, which has no row of pictures, so its index is left alone.
    const bool pictures = three_d_units && row != 0;

    if (replay_position_visible(s)) {
        center_if_near_edge_when_shown(s);
        highlight_replay_position(s);
        relocation_sound(*this, u);
    }
    if (replay_position_visible(e)) center_if_near_edge(e);
    // With fog on, this catches a move from a tile holding 1 in the watcher's map to a tile
    // holding another value: the sound is then heard with the view centred on the destination.
    if ((o.ai && debug_ai) || (o.fog_of_war && watch.item(s) == 1 && watch.item(e) != 1)) {
        center_if_near_edge(e);
        relocation_sound(*this, u);
    }
    Ref<Unit> contacted;
    if (drop) {
        // Taken before the paratroops are put on the same tile; this reference is what sets the
        // enemy back there later.
        if (g.has_unit(e)) contacted = g.unit_at(e);
        // During the slide the unit wears the first picture of its row, index 106 for row 2.
        // Afterwards it gets the one for its id, which in row 2 is the id plus 58.
        if (pictures) u->set_index(row * 53);
        para->set_prepared(false);
        para->set_unloaded(true);
        // Off the start tile before the background is redrawn, or the unit would be seen standing
        // there while its picture slides away.
        g.remove_unit(s);
        if (shown) {
            draw_map_layers_on_background();
            draw_map_surface_to_buffer();
        }
        if (replay_position_visible(e) && shown) animate_air_unit_slide(u, s, e);
        if (pictures) u->set_index(u->id + row * 53 - 48);
    }
    add_unit_and_update_fog_of_war_map(u, e);
    if (g.tile_at(e)->type_id == Game::land_and_water_tile_type_id) animate_spotted_enemy_units(e);
    // A unit that stays where it stood keeps its tile.
    if (s != e) remove_unit_and_update_fog_of_war_map(s);
    redraw_replay_map();

    const bool messages = shown && replay_messages_shown();
    const std::string casualties =
        unit_type_names().item(u->id) + " " + localized_text("#SUFFERS_LANDING_CASUALTIES=");
    if (drop && contacted) {
        if (shown) {
            highlight_replay_position(e);
            if (replay_messages_shown()) {
                replay_popup(quick_animation ? 300 : 1500, localized_text("#SURPRISE_ENEMY_CONTACT="),
                             contacted->country_id);
                draw_map_to_screen();
                VornDelay::wait_milliseconds(quick_animation ? 50 : 300);
            }
        }
        // The first companion gives the strength after the contact. A second one, looked at
        // further down, gives the strength after landing casualties.
        const std::optional<int32_t> landed = take_replay_companion(replay_type::move);
        if (!landed) note_unplayable_record(*this, r, "dropped onto an occupied tile has no landing record");
        const int32_t strength = landed.value_or(u->strength);
        const bool room = g.adjacent_empty_tile(e, 1, 1, false);
        // Either cause is enough: a landed strength of 0 with a free neighbour shatters the unit,
        // and so does a strength of 4 with no free neighbour. Without a landing record the unit
        // keeps the strength it had.
        if (landed && (strength <= 0 || !room)) {
            if (messages) {
                VornDelay::wait_milliseconds(300);
                const std::string name = u->name.empty() ? unit_type_names().item(u->id) : u->name;
                replay_popup(1500, name + " " + localized_text("#SHATTERED="), u->country_id);
                draw_map_to_screen();
                VornDelay::wait_milliseconds(300);
            }
            g.remove_unit(e);
            g.add_unit(contacted, e);
            if (shown) draw_map_layers_on_background();
        } else {
            u->set_strength(strength);
        }
        if (shown) {
            animate_explosion(e);
            draw_map_layers_on_background();
            draw_map_to_screen();
            if (!quick_animation) VornDelay::wait_milliseconds(300);
        }
        // Puts the enemy back on its tile in the thrown-back case, where the paratroops were set
        // down on it. After a shattering it is already there.
        g.add_unit(contacted, e);
        if (strength > 0 && room) {
            // Asked with the same arguments as the test for room, so the optional holds a position
            // here.
            unit_moved_to_position = *g.adjacent_empty_tile_position(e, 1, 1, false);
            const ReplayStruct* next = next_replay_record(*this);
            // Only looks at the record without taking it. A value of 0 means no casualties: the
            // strength stays and no message appears.
            if (next && is_companion(*next, replay_type::move) && next->value_1 != 0) {
                if (messages) {
                    replay_popup(1500, casualties, u->country_id);
                    draw_map_to_screen();
                    VornDelay::wait_milliseconds(300);
                }
                u->set_strength(next->value_1);
            }
            // Taken whatever its value, so that playback does not go on to a record without
            // positions as if it were a move of its own.
            take_replay_companion(replay_type::move);
            add_unit_and_update_fog_of_war_map(u, unit_moved_to_position);
            animate_spotted_enemy_units(e);
            animate_spotted_enemy_resources(e);
            animate_tile_control_update_after_land_unit_move(twice(unit_moved_to_position));
            if (shown && !quick_animation) {
                draw_map_layers_on_background();
                draw_map_to_screen();
            }
        }
    } else if (drop) {
        // The landing tile was empty, so the unit stays on it and at most one companion follows,
        // the one for landing casualties.
        if (replay_position_visible(e)) highlight_replay_position(e);
        const ReplayStruct* next = next_replay_record(*this);
        if (next && is_companion(*next, replay_type::move) && next->value_1 != 0) {
            if (replay_position_visible(e) && messages) {
                replay_popup(1500, casualties, u->country_id);
                draw_map_to_screen();
                VornDelay::wait_milliseconds(300);
            }
            u->set_strength(next->value_1);
        }
        take_replay_companion(replay_type::move);
        animate_spotted_enemy_units(e);
        animate_spotted_enemy_resources(e);
        animate_tile_control_update_after_land_unit_move(twice(e));
        if (shown && !quick_animation) {
            draw_map_layers_on_background();
            draw_map_to_screen();
        }
    }

    // Depends on the unloaded flag, which the drop set above.
    if (replay_position_visible(e) && para && para->unloaded && shown && sound_effects)
        if (Sound* snd = replay_sound(*this)) snd->play_paratroops_deployment();
    // Paratroops keep one action point and one strike after a move record, but not after a record
    // of another type. Other units lose their action points, and all but artillery and rail guns
    // their strikes.
    if (u->id == Game::paratroops_id && r.type == replay_type::move) {
        u->set_action_points(1);
        u->set_strikes(1);
    } else {
        u->set_action_points(0);
        if (u->id != Game::artillery_id && u->id != Game::rail_gun_id) u->set_strikes(0);
    }
    if (const Ref<LandUnit> land = u.as<LandUnit>()) land->set_entrenchment(0);
    // Drops have already shown what they spotted in their own branches; air units do it here, once
    // they stand on the new tile.
    if (r.type == replay_type::move && air_kind(g, *u)) {
        animate_spotted_enemy_units(e);
        animate_spotted_enemy_resources(e);
    }
    redraw_replay_map();
    if (replay_position_unfogged(e) && shown) replay_short_pause();
}

}  // namespace qz7
