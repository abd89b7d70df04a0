// A computer land unit's attack with the defensive fire of enemy artillery before it, and the
// sequences that repeat it, choose the next target and charge strikes and action points.
#include "ai/land_combat/attack_sequences.h"
#include "ai/opportunity/land_unit_actions.h"
#include "app/main_window.h"
#include "engine/combat/combat_values.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// Kinds of ground troops that enemy artillery fires on before they attack.
bool draws_artillery_fire(int32_t id) {
    return (id >= Game::garrison_id && id <= Game::cavalry_id) || id == Game::artillery_id ||
           id == Game::tank_group_id || id == Game::partisans_id;
}

std::optional<MapPosition> weakest_target_in_reach(Game& g, const MapPosition& from, bool moved) {
    return g.calculate_weakest_attackable_enemy_position(from, g.calculate_unit_strike_range_list(from),
                                                         moved);
}

void spend_strike(Unit& u, AttackRepeat repeat) {
    u.set_strikes(repeat == AttackRepeat::once || u.strikes < 2 ? 0 : u.strikes - 1);
}

// Guns and anti-air (and cavalry where it supports) fire with all they have; the others pay the
// attack's movement cost.
void spend_action_points_on_attack(Game& g, Unit& u) {
    const bool whole_turn = u.id == Game::anti_air_id || u.id == Game::artillery_id ||
                            u.id == Game::rail_gun_id || (u.id == Game::cavalry_id && g.campaign->tuvo);
    const int32_t left =
        whole_turn ? 0 : u.action_points - g.campaign->movement_cost_list->i_th(Game::attack_cost_entry);
    u.set_action_points(left < 0 ? 0 : left);
}

// The next target once the last one has fallen. Asked twice, the second answer stands (and may be
// none); found tells whether the first ask found one.
std::optional<MapPosition> next_target(Game& g, const MapPosition& from, bool moved, NextTargetSearch search,
                                       bool& found) {
    std::optional<MapPosition> t = weakest_target_in_reach(g, from, moved);
    found = t.has_value();
    if (found && search == NextTargetSearch::asked_twice) t = weakest_target_in_reach(g, from, moved);
    return t;
}

}  // namespace

std::optional<MapPosition> MainWindow::animate_land_unit_attack(const MapPosition& attack_position,
                                                                const MapPosition& target,
                                                                const Ref<MapEdge>& edge, bool moved) {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const Ref<Unit> u = g.unit_at(attack_position);
    if (!u) throw RuntimeFailure("no unit stands on the attacker's position");
    const int32_t s0 = u->strength;
    const int32_t holder = g.tile_at(target)->control_id;
    const Ref<Unit> defender = g.unit_at(target);

    std::optional<MapPosition> fired_from;
    Ref<Unit> artillery;
    int32_t s1 = 0;
    if (draws_artillery_fire(u->id)) {
        const bool covered =
            g.enemy_artillery_within_range_of_position(attack_position, u->country_id, holder, true);
        const bool target_fires = defender && defender->id == Game::artillery_id && defender->strength > 4 &&
                                  defender->action_points != 0 && defender->strikes != 0;
        if (covered)
            fired_from = g.enemy_artillery_position_within_range_of_position(attack_position, u->country_id,
                                                                             holder, true);
        else if (target_fires)
            fired_from = target;
        if (covered && !fired_from)
            throw RuntimeFailure("no position for the artillery that covers the attacker");
    }
    if (fired_from) {
        artillery = g.unit_at(*fired_from);
        s1 = artillery->strength;
        animate_unit_combat_and_tile_control_update(*fired_from, attack_position, false, false, true, false,
                                                    false, true, false);
        // The attack is worked out with what the fire leaves of both.
        const ReplayStruct& fire = *replay_list->last();
        u->set_strength(fire.value_2);
        artillery->set_strength(fire.value_1);
    }
    const std::string number = edge ? combat::number_text(edge->weight) : std::to_string(g.combat_mode);
    ui.draw_working_text_to_screen(land_attack_text(*this, u->id, number));
    if (u->strength > 0)
        animate_unit_combat_and_tile_control_update(attack_position, target, false, moved, false, false,
                                                    false, false, false);
    // The playback applies the recorded results in order, from the strengths before the action.
    u->set_strength(s0);
    if (artillery) artillery->set_strength(s1);
    animate_replay_list();
    replay_list->wipe_out();
    ui.draw_working_text_to_screen("");
    if (artillery) {
        artillery->set_strikes(artillery->strikes > 0 ? artillery->strikes - 1 : 0);
        if (artillery->strikes == 0) artillery->set_action_points(0);
    }
    return fired_from;
}

namespace {

// The strikes of the unit on `position` until they or its targets run out: after a move every attack
// counts as made on the move; from its own tile each costs action points too, and a town it can take
// once a target is gone ends the sequence, for the advance to take it.
std::optional<MapPosition> attack_sequence(MainWindow& w, const MapPosition& position,
                                           const std::optional<MapPosition>& first_target,
                                           const Ref<MapEdge>& edge, AttackRepeat repeat, bool moved,
                                           NextTargetSearch search) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(position);
    if (!u) throw RuntimeFailure("no unit stands on the attacker's position");
    std::optional<MapPosition> target = first_target;
    std::optional<MapPosition> current;
    while (u->strikes != 0 && target) {
        w.animate_land_unit_attack(position, *target, edge, moved);
        current = target;
        spend_strike(*u, repeat);
        if (!moved) spend_action_points_on_attack(g, *u);
        if (repeat == AttackRepeat::once) break;
        if (g.unit_at(position) != u) {
            u->set_strikes(0);
            break;
        }
        if (g.has_unit(*target)) continue;
        if (!moved) {
            w.unit_movement_list =
                g.calculate_unit_movement_range_list(u, position, make_ref<PositionList>());
            if (g.calculate_capturable_city_position(w.unit_movement_list)) break;
        }
        bool found = false;
        target = next_target(g, position, moved, search, found);
        if (!found) break;
        current = target;
    }
    return current;
}

}  // namespace

std::optional<MapPosition> attack_after_move(MainWindow& w, const MapPosition& attack_position,
                                             const std::optional<MapPosition>& first_target,
                                             const Ref<MapEdge>& edge, AttackRepeat repeat,
                                             NextTargetSearch search) {
    return attack_sequence(w, attack_position, first_target, edge, repeat, true, search);
}

std::optional<MapPosition> attack_from_own_tile(MainWindow& w, const MapPosition& position,
                                                const std::optional<MapPosition>& first_target,
                                                const Ref<MapEdge>& edge, AttackRepeat repeat) {
    return attack_sequence(w, position, first_target, edge, repeat, false, NextTargetSearch::asked_twice);
}

std::optional<MapPosition> single_attack_after_advance(MainWindow& w, const MapPosition& position,
                                                       const std::optional<MapPosition>& current_target) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(position);
    if (!u) throw RuntimeFailure("no unit stands on the attacker's position");
    if (u->strikes == 0) return current_target;
    const std::optional<MapPosition> target = weakest_target_in_reach(g, position, true);
    if (!target) return std::nullopt;
    w.animate_land_unit_attack(position, *target, Ref<MapEdge>(), true);
    u->set_strikes(0);
    return target;
}

}  // namespace qz7
