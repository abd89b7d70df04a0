// A friendly unit beside a transport steps aside so that the cargo can land.
#include "ai/defence/landing_tile.h"

#include "ai/common/shared_rules.h"
#include "ai/defence/ship_moves.h"
#include "ai/garrisons/protective_move.h"
#include "ai/land_combat/attack_sequences.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "ai/opportunity/land_unit_actions.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

namespace {

// Fully mobilized fighting units: no headquarters, guns, anti-air or airships, and no horsemen in the
// era of trenches.
bool attacks_from_bump_tile(Game& g, const Unit& u) {
    // The owner's mobilization is asked before the kind, so no unit of a country short of full
    // mobilization attacks from its new tile.
    if (!owner_fully_mobilized(g, u) || u.id == Game::hq_id) return false;
    if (u.id >= Game::anti_air_id && u.id <= Game::airships_id) return false;
    return u.id != Game::cavalry_id || !g.campaign->tuvo;
}

// The test above does not exclude these ids, so the branch without a contact asks both.
bool flies_no_follow_up(int32_t id) {
    return id >= Game::air_fleet_id && id <= Game::strategic_bombers_id;
}

// True means that the enemy has struck and the unit that stepped aside makes no attack of its own;
// false leaves the initiative to that unit.
bool hidden_enemy_strikes_first(MainWindow& w, const LandingTileRules& rules, const MapPosition& hidden,
                                const MapPosition& end) {
    Game& g = *w.game;
    const Ref<Unit> x = g.unit_at(hidden);
    if (rules.carrier_without_aircraft_holds_fire && x && x->id == Game::carrier_id && x->strength == 0)
        return false;
    // The enemy strikes when its estimated losses are no greater than the defender's, so equal
    // losses still mean a strike.
    if (!g.combatable_units(hidden, end) ||
        g.calculate_estimated_attacker_losses(hidden, end, true, false, false) >
            g.calculate_estimated_defender_losses(hidden, end, true, false, false, false))
        return false;
    w.animate_unit_combat_and_tile_control_update(hidden, end, true, false, false, false, false, false,
                                                  false);
    w.animate_replay_list();
    // The list is emptied once it has been played, so the next animation does not show the same
    // combat again.
    w.replay_list->wipe_out();
    return true;
}

// The window's movement list must already hold this unit's range from its old tile, since the path
// is worked out over it.
void move_aside_for_landing(MainWindow& w, const LandingTileRules& rules, const Ref<Unit>& v,
                            const MapPosition& from, const MapPosition& target) {
    Game& g = *w.game;
    const bool fog = g.options->fog_of_war;
    const Ref<PositionList> way =
        g.calculate_shortest_unit_movement_path(v, from, target, w.unit_movement_list, fog, w.ai_turn);
    // The unit may stop short of the target, so everything after this goes by the end of the way
    // and not by the tile that was chosen.
    const MapPosition end = move_end_of_way(g, *way, from);
    std::optional<MapPosition> hidden;
    // Only under fog can a hidden unit be met, and it is looked for beside the end tile before the
    // move is played.
    if (fog && g.adjacent_hidden_unit(end, v->type_id, 1))
        hidden = g.adjacent_hidden_unit_position(end, v->type_id, 1);
    w.replay_list->extend(ReplayStruct::make(from, end, 0, 0, 0, 0, replay_type::move, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    w.animate_replay_list();
    w.replay_list->wipe_out();

    // Flyers neither meet what hides beside them nor fight.
    if (!is_air_kind(g, *v) && g.unit_at(end) == v) {
        if (hidden) {
            show_naval_contact(w, *hidden);
            // The unit's presence is asked again after the enemy's decision, and only a unit still
            // on its tile may answer, with a single attack.
            if (!hidden_enemy_strikes_first(w, rules, *hidden, end) && g.unit_at(end) == v) {
                const bool attacks = rules.any_mobilized_kind_but_hq_attacks_after_contact
                                         ? owner_fully_mobilized(g, *v) && v->id != Game::hq_id
                                         : attacks_from_bump_tile(g, *v);
                if (attacks) attack_once_after_contact(w, end);
            }
        } else if (attacks_from_bump_tile(g, *v) && !flies_no_follow_up(v->id)) {
            // Without a contact the unit looks for the weakest enemy in its strike range from the
            // new tile and may go on attacking while its strikes last.
            const std::optional<MapPosition> first = g.calculate_weakest_attackable_enemy_position(
                end, g.calculate_unit_strike_range_list(end), true);
            attack_after_move(w, end, first, Ref<MapEdge>(), AttackRepeat::while_strikes_last);
        }
    }

    Map<Ref<PlanEvent>>& marks = *g.campaign->plan_map;
    if (rules.spend_unit) {
        if (marks.item(from)) g.remove_entry_from_plan(from);
        v->set_action_points(0);
        // Artillery and rail guns keep their strikes although their action points are gone.
        if (v->id != Game::artillery_id && v->id != Game::rail_gun_id) v->set_strikes(0);
        return;
    }
    // The mark is copied before the entry at the old tile is removed, because it is read from that
    // tile. If nothing stands on the end tile, no mark is set there.
    if (g.has_unit(end)) marks.put(marks.item(from), end);
    if (marks.item(from)) g.remove_entry_from_plan(from);
}

}  // namespace

std::optional<MapPosition> free_ai_landing_tile(MainWindow& w, const MapPosition& transport_position,
                                                const LandingTileRules& rules) {
    Game& g = *w.game;
    // With no unit on a neighbouring land tile there is nobody to move, and the list is not built.
    if (!g.adjacent_units(1, transport_position, 2, 1, 0, false, false, true)) return std::nullopt;
    const Ref<PositionList> beside =
        g.adjacent_unit_position_list(transport_position, 2, 1, 0, false, false, true);
    // One list for every range asked here, as the reach of each candidate is worked out over it.
    const Ref<PositionList> scratch = make_ref<PositionList>();
    for (int32_t i = 1; i <= beside->count(); ++i) {
        const MapPosition c = beside->i_th(i);
        const Ref<Unit> v = g.unit_at(c);
        if (!v || !g.friendly_unit(v) || v->action_points == 0) continue;
        // This trial leaves the window's movement list alone; the list is replaced only once a
        // candidate has passed every test.
        if (!g.calculate_nearest_unit_bump_position(c, g.calculate_unit_movement_range_list(v, c, scratch)))
            continue;
        if (is_air_kind(g, *v) && air_unit_grounded(g, c)) continue;
        w.unit_movement_list = g.calculate_unit_movement_range_list(v, c, scratch);
        const std::optional<MapPosition> target =
            g.calculate_nearest_unit_bump_position(c, w.unit_movement_list);
        // Finding no tile here ends the whole search; later neighbours are not tried.
        if (!target) return std::nullopt;
        move_aside_for_landing(w, rules, v, c, *target);
        // The answer is the tile that was vacated, not the one the unit went to, and one unit at
        // most is moved per call.
        return c;
    }
    return std::nullopt;
}

// Unlike the search above, this asks neither the unit's side nor its action points nor whether a
// flyer is grounded; a caller that cares must test first.
bool move_unit_off_landing_tile(MainWindow& w, const MapPosition& tile, const Ref<PositionList>& scratch,
                                const LandingTileRules& rules) {
    Game& g = *w.game;
    const Ref<Unit> v = g.unit_at(tile);
    if (!v) return false;
    // The window's movement list is replaced even when no bump tile is found and the answer is
    // false.
    w.unit_movement_list = g.calculate_unit_movement_range_list(v, tile, scratch);
    const std::optional<MapPosition> target =
        g.calculate_nearest_unit_bump_position(tile, w.unit_movement_list);
    if (!target) return false;
    move_aside_for_landing(w, rules, v, tile, *target);
    return true;
}

}  // namespace qz7
