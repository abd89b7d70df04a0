// Target rules of land units, artillery among them. Goals of the side's offensive plans come first,
// then goals of its landings, sure kills, enemies already attacked this turn and last the weakest
// enemy in reach; how much risk a unit takes depends on rivers, fortified sides, its own plan and the
// place it stands on. No draw is made for a candidate before the rule has reached its value floor.
#include "engine/targets/target_choice.h"

namespace qz7 {

namespace {

using Verdict = std::optional<int32_t>;

// What a land unit can reach: a land unit, a ship lying in a port, anything on a land-and-water tile,
// in sight and at war with the attacker.
bool land_target(const TargetChoice& ch, const TargetCandidate& c) {
    if (!c.defender || !ch.game.combatable_units(ch.attacker_position, c.position)) return false;
    const bool reachable = c.defender->type_id == Game::land_type_id ||
                           (c.defender->type_id == Game::naval_type_id && c.resource) ||
                           c.tile->type_id == Game::land_and_water_tile_type_id;
    return reachable && ch.visible(c);
}

bool fortress_edge(const TargetChoice& ch, const TargetCandidate& c) {
    return c.resource && c.resource->id == Game::fortress_id &&
           ch.game.is_attack_against_fortress_edge(ch.attacker_position, c.position, c.resource);
}

bool across_river(const TargetChoice& ch, const TargetCandidate& c) {
    return ch.game.is_attack_across_a_river(ch.attacker_position, c.position, ch.attacker);
}

// A unit whose own plan holds it in place (a garrison or a defence) risks less.
bool plan_open(const TargetChoice& ch) {
    return !ch.attacker_plan || (ch.attacker_plan->id != Game::garrison_plan_id &&
                                 ch.attacker_plan->id != Game::defensive_plan_id);
}

bool plan_holds(const TargetChoice& ch) { return ch.attacker_plan && !plan_open(ch); }

// Across a river a plan goal needs the stricter floor; a loose floor then takes only a kill.
bool river_acceptance(const TargetChoice& ch, const TargetCandidate& c, int32_t v, int32_t losses,
                      int32_t remaining_strength) {
    if (!across_river(ch, c)) return ch.value_floor(v, 2, 3) && ch.margin_over(losses, 3);
    if (ch.value_floor(v, 0, 1) && ch.margin_over(losses, 3)) return true;
    return ch.value_floor(v, 2, 3) && ch.margin_over(losses, 3) && TargetChoice::kill(remaining_strength);
}

// Rules 9 and 10: the goals of the side's plans of the kinds, other enemies only as kills; a kill
// ends the walk.
void plan_goal_rule(TargetChoice& ch, int32_t number, std::initializer_list<int32_t> kinds,
                    bool fortress_edge_only_as_kill) {
    ch.run(number, TargetSelection::best_value, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        if (!c.defender) return std::nullopt;
        bool goal = false;
        for (int32_t kind : kinds) goal = ch.goal_of_plan(kind, c.position) || goal;
        const int32_t v = ch.value(c, false);
        const int32_t losses = ch.attacker_losses(c, false);
        const int32_t r = ch.remaining(c, false);
        const bool kill = TargetChoice::kill(r);
        if (fortress_edge_only_as_kill && !kill && fortress_edge(ch, c)) return std::nullopt;
        if (!goal && !kill) return std::nullopt;
        if (!land_target(ch, c)) return std::nullopt;
        if (!walk.beats(v) && !kill) return std::nullopt;
        if (!river_acceptance(ch, c, v, losses, r)) return std::nullopt;
        return kill ? TargetWalk::kill_key : v;
    });
}

// Rule 11: the first enemy the attack destroys at a fair price.
void sure_kill_rule(TargetChoice& ch) {
    ch.run(11, TargetSelection::first_kill, [&](const TargetCandidate& c, TargetWalk&) -> Verdict {
        if (!land_target(ch, c)) return std::nullopt;
        const int32_t r = ch.remaining(c, false);
        const int32_t v = ch.value(c, false);
        const int32_t f = ch.return_fire(c);
        const int32_t losses = ch.attacker_losses(c, false);
        if (ch.value_floor(v, 2, 3) && f >= 0 && ch.margin_over(losses, 2) && TargetChoice::kill(r)) return 0;
        return std::nullopt;
    });
}

// Rule 12: the enemy attacked most often this turn, a held unit with the larger margin only.
void follow_up_rule(TargetChoice& ch) {
    const PagedIntegerMap& attacks = *ch.game.combat_map;
    ch.run(12, TargetSelection::most_attacked, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        if (!c.defender || !ch.game.combatable_units(ch.attacker_position, c.position)) return std::nullopt;
        const bool reachable = (c.defender->type_id == Game::land_type_id && !fortress_edge(ch, c)) ||
                               (c.defender->type_id == Game::naval_type_id && c.resource) ||
                               c.tile->type_id == Game::land_and_water_tile_type_id;
        if (!reachable || !ch.visible(c)) return std::nullopt;
        const int32_t count = attacks.item(c.position);
        if (count == 0) return std::nullopt;
        const int32_t v = ch.value(c, false);
        const int32_t f = ch.return_fire(c);
        const int32_t losses = ch.attacker_losses(c, false);
        if (!walk.beats(count)) return std::nullopt;
        if (ch.value_floor(v, 1, 2) && f >= 0 && plan_open(ch) && ch.margin_over(losses, 5)) return count;
        if (ch.value_floor(v, 0, 1) && f >= 0 && (!ch.attacker_plan || plan_holds(ch)) && ch.margin_over(losses, 7))
            return count;
        return std::nullopt;
    });
}

// Rule 13: the weakest enemy in reach; a unit holding a town, a resource or a plan position asks more.
void weakest_enemy_rule(TargetChoice& ch) {
    ch.run(13, TargetSelection::weakest_remaining, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        if (!land_target(ch, c)) return std::nullopt;
        const int32_t r = ch.remaining(c, false);
        const int32_t v = ch.value(c, false);
        const int32_t f = ch.return_fire(c);
        const int32_t losses = ch.attacker_losses(c, false);
        if (!walk.beats(r)) return std::nullopt;
        const bool kill = TargetChoice::kill(r);
        const bool river = across_river(ch, c);
        const auto sure_kill = [&] { return kill && ch.margin_over(losses, 2); };
        bool accept = false;
        if (!ch.attacker_resource) {
            const bool open_stance = plan_open(ch) && ((ch.value_floor(v, 2, 3) && f >= 0) || kill) &&
                                     ch.margin_over(losses, 5);
            accept = open_stance ||
                     (plan_holds(ch) &&
                      ((ch.value_floor(v, river ? 0 : 1, river ? 1 : 2) && f >= 0 && ch.margin_over(losses, 7)) ||
                       sure_kill()));
        } else {
            const int32_t held = ch.attacker_resource->id;
            if (held <= Game::mine_id || held == Game::fortification_id)
                accept = (ch.value_floor(v, river ? 0 : 2, river ? 1 : 3) && f >= 0 && ch.margin_over(losses, 7)) ||
                         sure_kill();
            if (!accept) accept = (v >= 0 && f >= 0 && ch.margin_over(losses, 7)) || sure_kill();
        }
        if (!accept) return std::nullopt;
        return r;
    });
}

}  // namespace

void choose_target_by_land_rules(TargetChoice& ch) {
    if (ch.side_has_plan_kind(Game::offensive_plan_id)) plan_goal_rule(ch, 9, {Game::offensive_plan_id}, true);
    if (!ch.chosen() &&
        (ch.side_has_plan_kind(Game::amphibious_plan_id) || ch.side_has_plan_kind(Game::amphibious_minor_plan_id)))
        plan_goal_rule(ch, 10, {Game::amphibious_plan_id, Game::amphibious_minor_plan_id}, false);
    sure_kill_rule(ch);
    follow_up_rule(ch);
    weakest_enemy_rule(ch);
}

}  // namespace qz7
