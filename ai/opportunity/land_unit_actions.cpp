// A computer land unit's move with surprise contact and its attack with defensive artillery fire.
#include "ai/opportunity/land_unit_actions.h"

#include "app/main_window.h"
#include "engine/combat/combat_values.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

namespace {

using Edges = List<Ref<MapEdge>>;

// The record, its playback on the map, and the list made ready for the next action.
void play_at_once(MainWindow& w) {
    w.animate_replay_list();
    w.replay_list->wipe_out();
}

// The last tile of the way, back from its end, that another unit does not hold; the start is the
// mover's own.
MapPosition last_free_position(Game& g, const PositionList& way, const MapPosition& from) {
    for (int32_t i = way.count(); i >= 1; --i) {
        const MapPosition& p = way.i_th(i);
        if (p == from || !g.has_unit(p)) return p;
    }
    return from;
}

// Kinds of ground troops that enemy artillery fires on before they attack.
bool drawn_fire_kind(int32_t id) {
    return (id >= Game::garrison_id && id <= Game::cavalry_id) || id == Game::artillery_id ||
           id == Game::tank_group_id || id == Game::partisans_id;
}

}  // namespace

LandUnitMove move_land_unit_with_surprise_contact(MainWindow& w, const MapPosition& from, const MapPosition& target,
                                                  const Ref<Edges>& range, int32_t contact_chance) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    const Ref<Unit> u = g.unit_at(from);
    if (!u) throw RuntimeFailure("no unit stands at the start of the move");
    const bool fog = g.options->fog_of_war;
    const int32_t kind = u->type_id;

    const Ref<PositionList> way = g.calculate_shortest_unit_movement_path(u, from, target, range, fog, w.ai_turn);
    MapPosition d = last_free_position(g, *way, from);
    bool surprise = fog && g.adjacent_hidden_unit(d, kind, 1);
    std::optional<MapPosition> hidden;
    if (surprise) hidden = g.adjacent_hidden_unit_position(d, kind, 1);
    if (surprise && d != target) {
        // Stopped short by a hidden enemy: back to where none is beside the way.
        const Ref<PositionList> back = g.calculate_shortest_unit_movement_path(u, from, d, range, fog, w.ai_turn);
        for (int32_t i = back->count(); i >= 1; --i) {
            const MapPosition p = back->i_th(i);
            if ((p == from || !g.has_unit(p)) && !g.adjacent_hidden_unit(p, kind, 1)) {
                d = p;
                surprise = false;
                break;
            }
        }
    }

    w.replay_list->extend(ReplayStruct::make(from, d, 0, 0, 0, 0, replay_type::move, 0, Ref<List<MapPosition>>(),
                                             Ref<Unit>(), false, false));
    play_at_once(w);
    if (u->id != Game::hq_id) g.update_hq_attached_unit_list_with_new_unit_position(from, d, u->country_id);

    LandUnitMove move;
    move.destination = d;
    if (!surprise) return move;
    if (!g.random_boolean(contact_chance)) {
        move.contact_passed = true;
        return move;
    }
    move.contact = hidden;
    const MapPosition h = *hidden;
    ui.draw_unit_selection_highlight_on_map_surface(h);
    ui.draw_map_to_screen();
    if (w.messages_ai_turn) {
        ui.splash_message(w.quick_animation ? 300 : 1000, w.localized_text("#SURPRISE_ENEMY_CONTACT="),
                          g.unit_at(h)->country_id, "", "");
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
    }
    if (g.combatable_units(h, d) && g.calculate_estimated_attacker_losses(h, d, true, false, false) <=
                                        g.calculate_estimated_defender_losses(h, d, true, false, false, false)) {
        w.animate_unit_combat_and_tile_control_update(h, d, true, false, false, false, false, false, false);
        play_at_once(w);
        move.ambushed = true;
    }
    return move;
}

std::optional<MapPosition> attack_with_defensive_artillery_fire(MainWindow& w, const MapPosition& attacker_position,
                                                                const MapPosition& target, bool moved,
                                                                std::optional<float> rule) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    const Ref<Unit> u = g.unit_at(attacker_position);
    if (!u) throw RuntimeFailure("no unit stands on the attacker's position");
    const int32_t s0 = u->strength;
    const int32_t holder = g.tile_at(target)->control_id;
    const Ref<Unit> defender = g.unit_at(target);

    std::optional<MapPosition> fired_from;
    Ref<Unit> artillery;
    int32_t s1 = 0;
    if (drawn_fire_kind(u->id)) {
        const bool covered = g.enemy_artillery_within_range_of_position(attacker_position, u->country_id, holder, true);
        const bool target_fires = defender && defender->id == Game::artillery_id && defender->strength >= 5 &&
                                  defender->action_points != 0 && defender->strikes != 0;
        if (covered)
            fired_from =
                g.enemy_artillery_position_within_range_of_position(attacker_position, u->country_id, holder, true);
        else if (target_fires)
            fired_from = target;
        if (covered && !fired_from) throw RuntimeFailure("no position for the artillery that covers the attacker");
    }
    if (fired_from) {
        artillery = g.unit_at(*fired_from);
        s1 = artillery->strength;
        w.animate_unit_combat_and_tile_control_update(*fired_from, attacker_position, false, false, true, false,
                                                      false, true, false);
        // The attack is worked out with what the fire leaves of both.
        const ReplayStruct& fire = *w.replay_list->last();
        u->set_strength(fire.value_2);
        artillery->set_strength(fire.value_1);
    }
    const std::string number = rule ? combat::number_text(*rule) : std::to_string(g.combat_mode);
    ui.draw_working_text_to_screen(land_attack_text(w, u->id, number));
    if (u->strength > 0)
        w.animate_unit_combat_and_tile_control_update(attacker_position, target, false, moved, false, false, false,
                                                      false, false);
    // The playback applies the recorded results in order, from the strengths before the action.
    u->set_strength(s0);
    if (artillery) artillery->set_strength(s1);
    play_at_once(w);
    ui.draw_working_text_to_screen("");
    if (artillery) {
        artillery->set_strikes(artillery->strikes > 0 ? artillery->strikes - 1 : 0);
        if (artillery->strikes == 0) artillery->set_action_points(0);
    }
    return fired_from;
}

std::string land_attack_text(MainWindow& w, int32_t unit_kind, const std::string& rule) {
    return w.localized_text("#COMBAT=") + "(" + rule + "): " + w.unit_type_names()[unit_kind] + " -> ";
}

}  // namespace qz7
