// A computer land unit's move with surprise contact, and its attack when the enemy it met lets it.
#include "ai/opportunity/land_unit_actions.h"

#include "ai/common/shared_rules.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

namespace {

using Edges = List<Ref<MapEdge>>;

}  // namespace

LandUnitMove move_land_unit_with_surprise_contact(MainWindow& w, const MapPosition& from,
                                                  const MapPosition& target, const Ref<Edges>& range,
                                                  const ContactRule& rule) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(from);
    if (!u) throw RuntimeFailure("no unit stands at the start of the move");
    const bool fog = g.options->fog_of_war;
    const int32_t kind = u->type_id;

    const Ref<PositionList> way =
        g.calculate_shortest_unit_movement_path(u, from, target, range, fog, w.ai_turn);
    MapPosition d = move_end_of_way(g, *way, from);
    bool surprise = fog && g.adjacent_hidden_unit(d, kind, 1);
    std::optional<MapPosition> hidden;
    // Filled whenever surprise is true. Later steps may clear surprise but must not set it, since
    // the meeting dereferences this position.
    if (surprise) hidden = g.adjacent_hidden_unit_position(d, kind, 1);
    // The draw stands last, so a random number is used only when a step back is really in
    // question.
    if (surprise && rule.step_back && d != target &&
        (!rule.step_back_chance || g.random_boolean(*rule.step_back_chance))) {
        // Stopped short by a hidden enemy: back to where none is beside the way.
        const Ref<PositionList> back =
            g.calculate_shortest_unit_movement_path(u, from, d, range, fog, w.ai_turn);
        // Searching from the far end finds the tile that gives up the least ground: if tiles 4 and
        // 5 of a way have a hidden enemy beside them, the unit ends on tile 3. If no tile
        // qualifies, d and surprise keep their values and the meeting takes place where the unit
        // stopped.
        for (int32_t i = back->count(); i >= 1; --i) {
            const MapPosition p = back->i_th(i);
            if (move_may_end_on(g, p, from) && !g.adjacent_hidden_unit(p, kind, 1)) {
                d = p;
                surprise = false;
                break;
            }
        }
    }

    w.replay_list->extend(ReplayStruct::make(from, d, 0, 0, 0, 0, replay_type::move, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    play_and_clear(w);
    // Runs after the replay has been played, with the final tile d; a headquarters itself is left
    // out.
    if (u->id != Game::hq_id) g.update_hq_attached_unit_list_with_new_unit_position(from, d, u->country_id);

    LandUnitMove move;
    move.destination = d;
    if (!surprise) return move;
    // contact stays empty here, so a caller has to test contact_passed first or it would take this
    // for a move without any meeting.
    if (rule.chance && !g.random_boolean(*rule.chance)) {
        move.contact_passed = true;
        return move;
    }
    move.contact = hidden;
    move.ambushed = meet_hidden_enemy(w, *hidden, d);
    return move;
}

bool meet_hidden_enemy(MainWindow& w, const MapPosition& hidden, const MapPosition& at) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    ui.draw_unit_selection_highlight_on_map_surface(hidden);
    ui.draw_map_to_screen();
    if (w.messages_ai_turn) {
        ui.splash_message(w.quick_animation ? 300 : 1000, w.localized_text("#SURPRISE_ENEMY_CONTACT="),
                          g.unit_at(hidden)->country_id, "", "");
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
    }
    // Here the hidden enemy is the attacker. With estimated losses of 3 against 3 it strikes, with
    // 4 against 3 it does not. False also covers a pair that cannot fight, and leaves the next
    // step to the caller.
    if (!g.combatable_units(hidden, at) ||
        g.calculate_estimated_attacker_losses(hidden, at, true, false, false) >
            g.calculate_estimated_defender_losses(hidden, at, true, false, false, false))
        return false;
    w.animate_unit_combat_and_tile_control_update(hidden, at, true, false, false, false, false, false, false);
    play_and_clear(w);
    return true;
}

LandUnitMove move_land_unit_with_surprise_contact(MainWindow& w, const MapPosition& from,
                                                  const MapPosition& target, const Ref<Edges>& range,
                                                  int32_t contact_chance) {
    // The empty last member means that the step back is taken without a draw.
    return move_land_unit_with_surprise_contact(w, from, target, range,
                                                ContactRule{contact_chance, true, {}});
}

std::optional<MapPosition> attack_once_after_contact(MainWindow& w, const MapPosition& position) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    const std::optional<MapPosition> target = g.calculate_weakest_attackable_enemy_position(
        position, g.calculate_unit_strike_range_list(position), true);
    if (!target) return std::nullopt;
    // The attacker's kind is read before the fight, which it may not survive; a unit must stand on
    // the position when this is called.
    ui.draw_working_text_to_screen(
        land_attack_text(w, g.unit_at(position)->id, std::to_string(g.combat_mode)));
    w.animate_unit_combat_and_tile_control_update(position, *target, false, true, false, false, false, false,
                                                  false);
    play_and_clear(w);
    ui.draw_working_text_to_screen("");
    // Tells only that an attack was made and where, not how it ended.
    return target;
}

std::string land_attack_text(MainWindow& w, int32_t unit_kind, const std::string& rule) {
    // The kind indexes the name table directly, so it has to be a valid unit id. The text ends
    // after the arrow, without a target.
    return w.localized_text("#COMBAT=") + "(" + rule + "): " + w.unit_type_names()[unit_kind] + " -> ";
}

}  // namespace qz7
