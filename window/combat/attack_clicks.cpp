// The click that attacks: the selected unit strikes the unit or the town under the target cursor, or
// flies a reconnaissance over the tile, after the enemy's reactions; then it strikes again from where it
// moved, is selected again for its second move, or its turn is over.
#include "engine/core/deep.h"
#include "platform/ui/input.h"
#include "sound/sound.h"
#include "turn/turn_guard.h"
#include "window/combat/attack_steps.h"
#include "window/sound_effects.h"

namespace qz7 {

namespace {

// Turns one click on a target tile into a whole attack. attack_click first sorts the click into
// one of the Attack kinds, charges the attacker, lets react_to_attack run the enemy's answers, and
// only then carries out the strike or the reconnaissance if attacker and target still allow it.
// The helpers above it cover the charging, recording, sounds and messages, and work on the
// window's game state. Whether the unit had moved before the click decides how it is charged and
// how the click ends.
constexpr int32_t kMovementCostOfAStrike = 16;
constexpr int32_t kReconRecord = 21;

// The last test is a range over ids, so it relies on the aircraft ids lying side by side from
// air_fleet_id to strategic_bombers_id. An id put between them would join this group as well.
bool struck_from_afar(int32_t id) {
    return id == Game::anti_air_id || id == Game::artillery_id || id == Game::rail_gun_id ||
           id == Game::airships_id || (id >= Game::air_fleet_id && id <= Game::strategic_bombers_id);
}

// An attack from where the unit stands spends its actions before the strike.
void spend_for_strike(Game& g, Unit& a, Attack k) {
    // Three ways to pay: a striker from afar loses all its action points, an amphibious transport
    // attacking a unit is left with exactly 1 and marked as moved, and any other unit pays the
    // strike's movement cost, held at 0. With a cost of 5, a unit with 8 points keeps 3 and one
    // with 3 points keeps 0.
    const int32_t id = a.id;
    if (!struck_from_afar(id) && !(k == Attack::s_unit && id == Game::amphibious_transport_id)) {
        const int32_t c = g.campaign->movement_cost_list->i_th(kMovementCostOfAStrike);
        a.set_action_points(std::max(a.action_points - c, 0));
    }
    if (k == Attack::s_unit && id == Game::amphibious_transport_id) {
        a.set_action_points(1);
        if (Transport* t = dynamic_cast<Transport*>(&a)) t->set_moved(true);
    }
    if (struck_from_afar(id)) a.set_action_points(0);
    // Each kind of unit gives up one strike, and the count stops at 0: 3 becomes 2, while 1 and 0
    // both end at 0.
    a.set_strikes(a.strikes > 1 ? a.strikes - 1 : 0);
}

void record_recon(MainWindow& w, const MapPosition& ap, const MapPosition& t, const Ref<Unit>& a) {
    // The replay entry is written only when the options ask for player actions to be recorded; the
    // flight itself does not depend on it.
    if (w.game->options->records_player_actions())
        w.replay_list->extend(ReplayStruct::make(ap, t, 0, 0, 0, 0, kReconRecord, 0, Ref<List<MapPosition>>(), a,
                                                 false, false));
}

void attacker_destroyed_message(MainWindow& w, const Unit& a) {
    if (!w.messages_popups) return;
    w.turn_ui().splash_message(2000, w.localized_text("#ATTACKER_DESTROYED="), a.country_id, "", "");
    w.draw_map_to_screen();
}

void target_cursor_without_source(MainWindow& w, const MapPosition& t) {
    // At zoom 0 the cursor goes onto the map surface itself; at other zooms the surface is first
    // copied to the buffer and the cursor drawn on top, so swapping the two buffer steps would
    // paint over it.
    if (w.zoom == 0) {
        w.draw_target_cursor_on_map_surface(std::nullopt, t, false);
        w.draw_map_to_screen();
    } else {
        w.draw_map_surface_to_buffer();
        w.draw_target_cursor_to_buffer(std::nullopt, t, false);
        w.draw_map_to_screen_from_buffer();
    }
}

// The moved land unit's path changes hands before it strikes from its new tile.
void tile_control_of_the_move(MainWindow& w, const Ref<Unit>& a) {
    Game& g = *w.game;
    // Units other than land units change no tiles by moving, so they leave before any of the
    // headquarters or path work.
    if (a->type_id != Game::land_type_id) return;
    // The attached units of a headquarters are looked up by position, so the list gets both the
    // old and the new tile. The headquarters itself and units of minor countries skip this step.
    if (a->id != Game::hq_id && CountryIdConstants::is_major_country_id(a->country_id))
        g.update_hq_attached_unit_list_with_new_unit_position(w.last_unit_position_selected, w.unit_moved_to_position,
                                                              a->country_id);
    w.animate_tile_control_update_after_land_unit_move(w.path_of_open_move(a));
    // During a replay with moves hidden the repaint is skipped; in live play it happens whatever
    // show_moves says.
    if (w.show_moves || !w.playing_replay) {
        w.draw_map_layers_on_background();
        target_cursor_without_source(w, w.unit_moved_to_position);
    }
}

void play_strike_sound(MainWindow& w, const Ref<Unit>& a) {
    Sound* s = effects(w);
    if (!s) return;
    // Units not listed here make no sound at this point.
    switch (a->id) {
        case Game::carrier_id: s->play_carrier_attack(a); break;
        case Game::airships_id: s->play_airship_attack1(); break;
        case Game::air_fleet_id: s->play_air_fleet_attack(a); break;
        case Game::tactical_bombers_id: s->play_tactical_bomber_attack1(a); break;
        case Game::strategic_bombers_id: s->play_bomber_attack(a); break;
        default: break;
    }
}

// After the strike the info bar tells its outcome and the box below the map shows the defender as it
// now stands, whatever the selection drew there meanwhile.
void show_fight_outcome(MainWindow& w) {
    // attack_click empties the text at its start, so an empty text here means this click produced
    // no outcome to report.
    if (w.fight_outcome_text.empty()) return;
    w.draw_message_text_to_screen(w.fight_outcome_text);
    const MapPosition& p = w.fight_outcome_defender;
    Game& g = *w.game;
    // With fog of war on, a defender on a hidden tile is left out of the box, so the text cannot
    // give away a unit the player does not see.
    const bool seen = !g.options->fog_of_war || g.campaign->fog_of_war_map->item(p) != Game::hidden_fog;
    if (g.has_unit(p) && seen) w.draw_defender_text_to_screen(p.x, p.y);
}

}  // namespace

// Returns false when the click is no attack, and does so before it has changed any state; once a
// kind is chosen it returns true, even if the attacker is destroyed before striking.
bool MainWindow::attack_click(int keys, int, int, const MapPosition& t) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    // Read once, so that the kind chosen below and the two endings further down agree even if a
    // call in between changes the flag.
    const bool moved = unit_moved;
    if (!moved && !unit_position_selected) return false;
    // This is a copy, because last_unit_position_selected is assigned again near the end while the
    // attacker's tile is still needed.
    const MapPosition ap = moved ? unit_moved_to_position : last_unit_position_selected;
    const Ref<Unit> tu = g.unit_at(t);
    const bool recon_cursor = recon_target_cursor_set && !c.tuvo;
    Attack k;
    // The order of the tests sets the priority: a unit on a resource tile is attacked before the
    // resource. With an active reconnaissance cursor the unit test fails, and the resource test
    // fails too while a unit stands on the attacker's tile, so the click becomes a reconnaissance.
    if (tu && !recon_cursor && target_cursor_set)
        k = moved ? Attack::m_unit : Attack::s_unit;
    else if (g.has_resource(t) && target_cursor_set && (c.tuvo || !(g.has_unit(ap) && recon_target_cursor_set)))
        k = moved ? Attack::m_resource : Attack::s_resource;
    else if (recon_cursor)
        k = moved ? Attack::m_recon : Attack::s_recon;
    else
        return false;

    const Ref<Unit> a = g.unit_at(ap);
    fight_outcome_text.clear();
    // Comparing the unit as well as the tile matters, since a reaction may remove the attacker and
    // a filled tile alone would not prove that it is still the same unit.
    const auto still_there = [&] { return g.has_unit(ap) && g.unit_at(ap) == a; };
    IntLayer& fog = *c.fog_of_war_map;
    // A reconnaissance is paid for here whether or not the unit has moved. For strikes only an
    // unmoved unit pays now; a moved one settles its strikes at the end of the click.
    if (recon_attack(k)) {
        a->set_action_points(0);
        a->set_strikes(a->strikes > 1 ? a->strikes - 1 : 0);
    } else {
        change_cursor_to_default();
        if (!moved) spend_for_strike(g, *a, k);
        // A hidden defender becomes spotted before the reactions start, so it is on the map during
        // them. The repaint wipes the target cursor, which is why it is drawn again.
        if (unit_attack(k) && fog.item(t) == Game::hidden_fog) {
            fog.put(Game::spotted_fog, t);
            draw_map_layers_on_background();
            draw_map_surface_to_buffer();
            draw_target_cursor_to_buffer(ap, t, false);
            draw_map_to_screen_from_buffer();
        }
    }

    // The reactions must run between payment and strike: they can destroy the attacker or make the
    // target leave, so both are looked up afresh below.
    const ReactionResult reactions = react_to_attack(*this, k, ap, t, tu);
    // A carrier worn down to strength 0 counts as unable to strike even while it is still on the
    // map.
    const bool able = still_there() && !(a->id == Game::carrier_id && a->strength == 0);
    // True when a unit stood on the target tile at the click and the tile is empty after the
    // reactions.
    const bool dived = tu && !g.has_unit(t);
    if (recon_attack(k)) {
        if (still_there()) {
            Sound* s = effects(*this);
            if (s && !reactions.intercepted) {
                if (a->id == Game::carrier_id)
                    s->play_air_fleet_movement(a);
                else if (k == Attack::s_recon && a->id == Game::tactical_bombers_id)
                    s->play_tactical_bomber_movement1(a);
            }
            // A carrier spots from either position, tactical bombers only when they have not
            // moved.
            if (a->id == Game::carrier_id || (k == Attack::s_recon && a->id == Game::tactical_bombers_id)) {
                animate_recon_spotting(a, ap, t);
                record_recon(*this, ap, t, a);
            }
            const Ref<Carrier> carrier = a.as<Carrier>();
            const bool attacks = (carrier && carrier->mode == 1) ||
                                 (k == Attack::s_recon && a->id == Game::tactical_bombers_id);
            // The tile is looked at again after the spotting. A strike follows only if a unit is
            // there and the flyer is a carrier in mode 1 or an unmoved group of tactical bombers.
            if (g.has_unit(t) && attacks)
                animate_unit_combat_and_tile_control_update(ap, t, false, k == Attack::m_recon, false);
        } else {
            attacker_destroyed_message(*this, *a);
        }
    } else if (moved) {
        // An able attacker whose target dived falls through both branches: no strike and no
        // message.
        if (able && !(k == Attack::m_unit && dived)) {
            if (a->id == Game::carrier_id && !reactions.intercepted)
                if (Sound* s = effects(*this)) s->play_carrier_attack(a);
            // The path has to change hands before the combat is animated, because the strike comes
            // from the new tile.
            if (k == Attack::m_unit) tile_control_of_the_move(*this, a);
            animate_unit_combat_and_tile_control_update(ap, t, false, true, false);
        } else if (!able) {
            attacker_destroyed_message(*this, *a);
        }
    } else {
        if (able && (!tu || g.has_unit(t))) {
            if (!reactions.intercepted) play_strike_sound(*this, a);
            animate_unit_combat_and_tile_control_update(ap, t, false, false, false);
            // Tactical bombers and carriers also spot around the target after their strike, and
            // that spotting is recorded as a reconnaissance of its own.
            if ((a->id == Game::tactical_bombers_id || a->id == Game::carrier_id) && !c.tuvo) {
                animate_recon_spotting(a, ap, t);
                record_recon(*this, ap, t, a);
            }
        } else if (!able) {
            attacker_destroyed_message(*this, *a);
        }
    }
    target_cursor_set = false;
    recon_target_cursor_set = false;

    if (moved) {
        // The strike just made is still in the count, hence the test against 1: a unit arriving
        // here with 3 strikes goes on with 2, and one arriving with 1 is finished.
        if (still_there() && a->strikes > 1) {
            // Strikes left: the unit may fire again from where it stands.
            fog.put(0, last_unit_position_selected);
            // The points are cleared before the movement range is calculated below, so the new
            // range is that of a unit with none left.
            a->set_action_points(0);
            a->set_strikes(a->strikes - 1);
            unit_movement_list->wipe_out();
            unit_controlled_movement_list->wipe_out();
            unit_movement_list = g.calculate_unit_movement_range_list(a, unit_moved_to_position, make_ref<PositionList>());
            // From here on the tile moved to is the selected one. The fog line above needs the old
            // value, so it has to come first.
            last_unit_position_selected = unit_moved_to_position;
            unit_strike_range_list = g.calculate_unit_strike_range_list(unit_moved_to_position);
            if (Sound* s = effects(*this)) s->play_click();
            redraw_after_selection(unit_moved_to_position);
            last_map_position = MapPosition{0, 0};
        } else {
            // While unit_moved is still set, this call leaves the movement lists alone, so it
            // comes before the move is committed.
            reset_lists_and_flags();
            if (a->id == Game::amphibious_transport_id) a->set_strikes(a->strikes - 1);
            commit_last_unit_moved();
            draw_unit_box_to_screen();
            draw_date_area_to_buffer_dc();
            draw_buffered_date_area_to_screen();
            draw_mpp_text_to_screen();
            draw_logo_to_screen();
            start_delay_timer();
        }
    } else {
        // The old selection is dropped before the unit is either selected anew or left, so no flag
        // or list of the finished attack carries over.
        reset_lists_and_flags();
        verify_mirror_status_of_unit_map();
        // Either points or strikes are enough to go on, so 0 points with 1 strike selects the unit
        // again. The transport is excluded by name because spend_for_strike left it 1 point, which
        // would otherwise pass this test.
        const bool again = still_there() && (a->action_points != 0 || a->strikes != 0) &&
                           !(k == Attack::s_unit && a->id == Game::amphibious_transport_id);
        if (again) {
            // Selected again for a second move, the view following it only when it stands at the edge.
            const MapPosition p = ap;
            // These are the last visible column and row. With an offset of 10 and 20 visible
            // columns, right is 29: a unit at column 10 or 29 recentres the map, one at 11 to 28
            // leaves the view in place.
            const int32_t right = map_offset_x + max_visible_horizontal_tiles() - 1;
            const int32_t bottom = map_offset_y + max_visible_vertical_tiles() - 1;
            if (p.x <= map_offset_x || p.x >= right || p.y <= map_offset_y || p.y >= bottom)
                center_map_on_map_position(p, true);
            selected_unit_on_second_move = true;
            dialog_popped_up = false;
            last_unit_position_selected = p;
            // The unit is selected by passing the centre of its tile to the ordinary left button
            // handler. The centre is taken after any recentring, because its place on the screen
            // depends on the view; without a centre nothing is selected.
            if (const std::optional<plat::gfx::Point> centre = mouse_map_position(p))
                on_left_button_down(keys, centre->x, centre->y);
            last_map_position = MapPosition{0, 0};
        } else {
            draw_map_layers_on_background();
            draw_map_to_screen();
            draw_unit_box_to_screen();
            draw_date_area_to_buffer_dc();
            draw_buffered_date_area_to_screen();
            draw_mpp_text_to_screen();
            draw_logo_to_screen();
            start_delay_timer();
        }
    }
    refresh_cursor();
    // Comes last, since the redraws and the new selection above may paint over the same areas.
    show_fight_outcome(*this);
    return true;
}
QZ7_TURN_GUARD("attack_click")

}  // namespace qz7
