// Target rules of warships, submarines and amphibious transports. Goals of the side's plans come
// first, then sure kills, then enemies already attacked this turn and last the weakest enemy, ships
// before targets ashore. Battleships, cruisers and destroyers may shell resources on the coast;
// carriers strike anything in reach; submarines only hunt ships other than submarines.
#include "engine/targets/target_choice.h"

namespace qz7 {

namespace {
namespace naval_rules {

using Verdict = std::optional<int32_t>;

bool surface_warship(const TargetChoice& ch) {
    return ch.attacker->id >= Game::battleship_id && ch.attacker->id <= Game::destroyer_id;
}
bool carrier(const TargetChoice& ch) {
    return ch.attacker->id == Game::carrier_id;
}
bool submarine(const TargetChoice& ch) {
    return ch.attacker->id == Game::sub_id;
}
// Battleships to carriers: the ships that strike the shore.
bool shore_striker(const TargetChoice& ch) {
    return Game::is_warship_id(ch.attacker->id);
}
bool not_fortification(const TargetCandidate& c) {
    return c.resource && c.resource->id != Game::fortification_id;
}

// Whether the estimators weigh the resource on c rather than its unit.
bool resource_switch(const TargetChoice& ch, const TargetCandidate& c) {
    return surface_warship(ch) && not_fortification(c);
}

bool enemy_in_sight(const TargetChoice& ch, const TargetCandidate& c) {
    return c.defender && ch.game.enemy_unit_of_country(c.defender, ch.attacker->country_id) && ch.visible(c);
}

bool shore_bombardment(const TargetChoice& ch, const TargetCandidate& c) {
    return surface_warship(ch) && ch.bombardment_value() >= 30.0f && c.resource && c.resource->strength > 3 &&
           c.resource->id != Game::fortification_id;
}

bool naval_defender(const TargetChoice& ch, const TargetCandidate& c) {
    if (!c.defender || c.defender->type_id != Game::naval_type_id) return false;
    if (c.resource && !carrier(ch) && !shore_bombardment(ch, c)) return false;
    return !(submarine(ch) && c.defender->id == Game::sub_id);
}

bool land_defender(const TargetChoice& ch, const TargetCandidate& c) {
    if (!c.defender || c.defender->type_id != Game::land_type_id || submarine(ch)) return false;
    return !c.resource || c.resource->id == Game::fortification_id || carrier(ch) ||
           ch.attacker->id == Game::amphibious_transport_id || shore_bombardment(ch, c);
}

// An enemy resource ashore with no unit on it; one worth nothing counts only as a besieged port.
bool coastal_resource_target(const TargetChoice& ch, const TargetCandidate& c) {
    if (c.defender || !c.resource || !ch.game.enemy_tile_of_country(c.tile, ch.attacker->country_id))
        return false;
    if (!shore_striker(ch) || c.resource->strength <= 4 || c.resource->id == Game::fortification_id)
        return false;
    return ch.resource_kind_value(*c.resource) != 0 || ch.port_siege(c, 1);
}

bool resource_is_target(const TargetChoice& ch, const TargetCandidate& c) {
    if (c.defender) return not_fortification(c) && surface_warship(ch);
    return c.resource && shore_striker(ch);
}

bool qualifies_for_strike(const TargetChoice& ch, const TargetCandidate& c) {
    if (enemy_in_sight(ch, c)) return naval_defender(ch, c) || land_defender(ch, c);
    return coastal_resource_target(ch, c);
}

// r: what is left of the target (the resource when it is the target), the losses weighed with the
// resource switch.
int32_t remaining(const TargetChoice& ch, const TargetCandidate& c) {
    const int32_t strength = resource_is_target(ch, c) ? c.resource->strength : c.defender->strength;
    return strength - ch.game.calculate_estimated_defender_losses(ch.attacker_position, c.position, false,
                                                                  ch.attacker_moved, false,
                                                                  resource_switch(ch, c));
}

// Runs a rule walk whose acceptances report different rule numbers; the game keeps the number of
// the candidate finally chosen.
void run_numbered(TargetChoice& ch, TargetSelection selection,
                  const std::function<Verdict(const TargetCandidate&, TargetWalk&, int32_t&)>& body) {
    if (ch.chosen()) return;
    int32_t chosen_number = 0;
    ch.run(0, selection, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        int32_t number = 0;
        const Verdict key = body(c, walk, number);
        if (key) chosen_number = number;
        return key;
    });
    if (ch.chosen()) ch.game.combat_mode = chosen_number;
}

// Rules 14 to 16: the goals of the side's plans of the two kinds.
void plan_goal_rule(TargetChoice& ch, int32_t number, int32_t first_kind, int32_t second_kind) {
    ch.run(number, TargetSelection::best_value, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        const bool goal = ch.goal_of_plan(first_kind, c.position) || ch.goal_of_plan(second_kind, c.position);
        if (!goal || submarine(ch)) return std::nullopt;
        const bool unit_goal =
            enemy_in_sight(ch, c) && (carrier(ch) || (c.resource && c.resource->strength > 3 &&
                                                      (c.resource->id != Game::fortification_id ||
                                                       ch.attacker->id == Game::amphibious_transport_id)));
        const bool resource_goal =
            !c.defender && c.resource && ch.game.enemy_tile_of_country(c.tile, ch.attacker->country_id) &&
            shore_striker(ch) && c.resource->strength > 4 && c.resource->id != Game::fortification_id;
        if (!unit_goal && !resource_goal) return std::nullopt;
        const bool s = resource_switch(ch, c);
        const int32_t v = ch.value(c, s);
        const int32_t losses = ch.attacker_losses(c, s);
        if (!walk.beats(v) || !ch.value_floor(v, 1, 2) || !ch.margin_over(losses, 4)) return std::nullopt;
        return v;
    });
}

// Rules 17 and 18: the last enemy in the list the attack destroys; 17 when it is a resource.
void sure_kill_rule(TargetChoice& ch) {
    run_numbered(ch, TargetSelection::last_qualifying,
                 [&](const TargetCandidate& c, TargetWalk&, int32_t& number) -> Verdict {
                     if (!qualifies_for_strike(ch, c)) return std::nullopt;
                     const bool s = resource_switch(ch, c);
                     const int32_t r = remaining(ch, c);
                     const int32_t v = ch.value(c, s);
                     const int32_t f = ch.return_fire(c);
                     const int32_t losses = ch.attacker_losses(c, s);
                     const bool on_resource = resource_is_target(ch, c);
                     if (!ch.value_floor(v, 1, 2) || f < 0 || !ch.margin_over(losses, on_resource ? 7 : 2) ||
                         !TargetChoice::kill(r))
                         return std::nullopt;
                     number = on_resource ? 17 : 18;
                     return 0;
                 });
}

// Rules 19 and 20: the enemy attacked most often this turn; 19 when it is a resource.
void follow_up_rule(TargetChoice& ch) {
    const PagedIntegerMap& attacks = *ch.game.combat_map;
    run_numbered(ch, TargetSelection::most_attacked,
                 [&](const TargetCandidate& c, TargetWalk& walk, int32_t& number) -> Verdict {
                     if (!qualifies_for_strike(ch, c)) return std::nullopt;
                     const int32_t count = attacks.item(c.position);
                     if (count == 0) return std::nullopt;
                     const bool s = resource_switch(ch, c);
                     const int32_t v = ch.value(c, s);
                     const int32_t f = ch.return_fire(c);
                     const int32_t losses = ch.attacker_losses(c, s);
                     if (!walk.beats(count) || !ch.value_floor(v, 1, 2) || f < 0) return std::nullopt;
                     const bool on_resource = resource_is_target(ch, c);
                     if (!ch.margin_over(losses, on_resource ? 9 : 4)) return std::nullopt;
                     number = on_resource ? 19 : 20;
                     return count;
                 });
}

// Rules 21 to 24: the weakest enemy, ships first: a ship in sight after a land target was taken sets
// the comparison back, so that it can displace the land target.
void weakest_enemy_rule(TargetChoice& ch) {
    bool land_choice = false;
    const auto resource_acceptance = [&](int32_t v, int32_t f, int32_t losses, int32_t r) {
        return (ch.value_floor(v, 0, 1) && f >= 0 && ch.margin_over(losses, 9)) ||
               (TargetChoice::kill(r) && ch.margin_over(losses, 7));
    };
    run_numbered(ch, TargetSelection::weakest_remaining,
                 [&](const TargetCandidate& c, TargetWalk& walk, int32_t& number) -> Verdict {
                     const bool in_sight = enemy_in_sight(ch, c);
                     const bool ship = in_sight && naval_defender(ch, c);
                     const bool ashore = in_sight && !ship && land_defender(ch, c);
                     const bool coast = !in_sight && coastal_resource_target(ch, c);
                     if (!ship && !ashore && !coast) return std::nullopt;
                     if (ship && land_choice) {
                         walk.best = 1000;
                         land_choice = false;
                     }
                     const bool s = resource_switch(ch, c);
                     const int32_t r = remaining(ch, c);
                     const int32_t v = ch.value(c, s);
                     const int32_t f = ch.return_fire(c);
                     const int32_t losses = ch.attacker_losses(c, s);
                     if (!walk.beats(r)) return std::nullopt;
                     const bool kill = TargetChoice::kill(r);
                     if (ashore) {
                         if (!((v >= 0 && f >= 0) || kill) || !ch.margin_over(losses, 4)) return std::nullopt;
                         land_choice = true;
                         number = 23;
                         return r;
                     }
                     if (coast || resource_is_target(ch, c)) {
                         if (!resource_acceptance(v, f, losses, r)) return std::nullopt;
                         number = coast ? 24 : 21;
                         return r;
                     }
                     if (!(ch.value_floor(v, 0, 1) && f >= 0 && ch.margin_over(losses, 4)) &&
                         !(kill && ch.margin_over(losses, 2)))
                         return std::nullopt;
                     number = 22;
                     return r;
                 });
}

}  // namespace naval_rules
}  // namespace

void choose_target_by_naval_rules(TargetChoice& ch) {
    if (ch.side_has_plan_kind(Game::build_up_amphibious_plan_id) ||
        ch.side_has_plan_kind(Game::build_up_amphibious_minor_plan_id))
        naval_rules::plan_goal_rule(ch, 14, Game::build_up_amphibious_plan_id,
                                    Game::build_up_amphibious_minor_plan_id);
    if (ch.side_has_plan_kind(Game::amphibious_plan_id) ||
        ch.side_has_plan_kind(Game::amphibious_minor_plan_id))
        naval_rules::plan_goal_rule(ch, 15, Game::amphibious_plan_id, Game::amphibious_minor_plan_id);
    if (ch.side_has_plan_kind(Game::build_up_offensive_plan_id) ||
        ch.side_has_plan_kind(Game::offensive_plan_id))
        naval_rules::plan_goal_rule(ch, 16, Game::build_up_offensive_plan_id, Game::offensive_plan_id);
    naval_rules::sure_kill_rule(ch);
    naval_rules::follow_up_rule(ch);
    naval_rules::weakest_enemy_rule(ch);
}

}  // namespace qz7
