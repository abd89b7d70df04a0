// Target rules of rail guns, airships, air fleets and bombers. Goals of the side's plans come first,
// then sure kills, then damage to enemy resources, then enemies already struck this turn and last the
// weakest enemy next to friendly troops. Strategic attackers (rail guns, airships, strategic bombers)
// only strike units that stand on a resource worth bombing; bombers under air cover take more risk.
#include "engine/targets/target_choice.h"

namespace qz7 {

namespace {
namespace air_rules {

using Verdict = std::optional<int32_t>;

bool air_fleet(const TargetChoice& ch) {
    return ch.attacker->id == Game::air_fleet_id;
}

bool tactical_flyer(const TargetChoice& ch) {
    return ch.attacker->id == Game::air_fleet_id || ch.attacker->id == Game::tactical_bombers_id;
}

bool strategic(const TargetChoice& ch) {
    return TargetChoice::strategic_kind(ch.attacker->id);
}

bool bomber(const TargetChoice& ch) {
    return ch.attacker->id == Game::tactical_bombers_id || ch.attacker->id == Game::strategic_bombers_id;
}

// Whether the estimators count the resource on c as the target rather than its unit.
bool resource_switch(const TargetChoice& ch, const TargetCandidate& c) {
    return strategic(ch) && c.resource;
}

bool attackable_unit(const TargetChoice& ch, const TargetCandidate& c) {
    return c.defender && ch.game.combatable_units(ch.attacker_position, c.position) && ch.visible(c);
}

// A resource a strategic attacker finds worth the flight, unless its kind is excluded.
bool strategic_resource(const TargetChoice& ch, const TargetCandidate& c,
                        std::initializer_list<int32_t> excluded) {
    if (!c.resource || c.resource->strength <= 2 || ch.bombardment_value() < 50.0f) return false;
    if (!ch.port_siege(c, 2) && ch.resource_kind_value(*c.resource) == 0) return false;
    for (int32_t kind : excluded)
        if (c.resource->id == kind) return false;
    return true;
}

bool plan_unit_target(const TargetChoice& ch, const TargetCandidate& c) {
    if (!attackable_unit(ch, c)) return false;
    return tactical_flyer(ch) || (strategic(ch) && c.resource && c.resource->strength > 2);
}

bool plan_resource_target(const TargetChoice& ch, const TargetCandidate& c) {
    return !c.defender && c.resource && ch.game.enemy_tile_of_country(c.tile, ch.attacker->country_id) &&
           strategic(ch) && c.resource->strength > 2;
}

// The unit target of the strike rules; a fortress is only struck from the air by the sure-kill rule.
bool strike_unit_target(const TargetChoice& ch, const TargetCandidate& c, bool any_resource,
                        std::initializer_list<int32_t> excluded) {
    if (!attackable_unit(ch, c)) return false;
    if (tactical_flyer(ch)) return any_resource || !c.resource || c.resource->id != Game::fortress_id;
    return strategic(ch) && strategic_resource(ch, c, excluded);
}

// The floor is drawn only once the margin holds; an air fleet has no second chance from air cover.
bool acceptance(const TargetChoice& ch, int32_t v, int32_t losses, int32_t other_margin) {
    if (air_fleet(ch)) return ch.margin_over(losses, 7) && ch.value_floor(v, 0, 1);
    if (!ch.margin_over(losses, other_margin)) return false;
    return ch.value_floor(v, 0, 1) || (bomber(ch) && ch.air_cover());
}

bool plan_acceptance(const TargetChoice& ch, int32_t v, int32_t losses) {
    return acceptance(ch, v, losses, 4);
}
bool strike_acceptance(const TargetChoice& ch, int32_t v, int32_t losses) {
    return acceptance(ch, v, losses, 6);
}

// Rules 1 to 3: the goals of the side's plans of the kinds; rule 3 asks friendly troops next to them.
void plan_goal_rule(TargetChoice& ch, int32_t number, std::initializer_list<int32_t> kinds, bool supported) {
    ch.run(number, TargetSelection::best_value, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        bool goal = false;
        for (int32_t kind : kinds) goal = ch.goal_of_plan(kind, c.position) || goal;
        if (!goal || !(plan_unit_target(ch, c) || plan_resource_target(ch, c))) return std::nullopt;
        if (supported && !ch.friendly_support(c, 2, c.tile->type_id, c.tile->type_id)) return std::nullopt;
        const bool s = resource_switch(ch, c);
        const int32_t v = ch.value(c, s);
        const int32_t losses = ch.attacker_losses(c, s);
        if (!walk.beats(v) || !plan_acceptance(ch, v, losses)) return std::nullopt;
        return v;
    });
}

// Rule 4: the last enemy in the list the strike destroys.
void sure_kill_rule(TargetChoice& ch) {
    ch.run(4, TargetSelection::last_qualifying, [&](const TargetCandidate& c, TargetWalk&) -> Verdict {
        if (!strike_unit_target(ch, c, true, {Game::fortification_id, Game::fortress_id}))
            return std::nullopt;
        const int32_t r = ch.remaining(c, false);
        const bool s = resource_switch(ch, c);
        const int32_t v = ch.value(c, s);
        const int32_t losses = ch.attacker_losses(c, s);
        if (!ch.margin_over(losses, 2) || !TargetChoice::kill(r)) return std::nullopt;
        if (!ch.value_floor(v, 1, 2) && !(bomber(ch) && ch.air_cover())) return std::nullopt;
        return 0;
    });
}

// Rule 5: the enemy resource whose damage, weighed by its kind, is largest, at the fewest losses.
void strategic_damage_rule(TargetChoice& ch) {
    struct Damage {
        int32_t v, losses, damage;
    };
    const auto assess = [&](const TargetCandidate& c) -> std::optional<Damage> {
        if (!c.resource || !ch.game.enemy_tile_of_country(c.tile, ch.attacker->country_id))
            return std::nullopt;
        if (c.resource->strength <= 2 || c.resource->id == Game::fortification_id) return std::nullopt;
        const int32_t kind_value = ch.resource_kind_value(*c.resource);
        if (kind_value == 0) return std::nullopt;
        const int32_t estimated = ch.game.calculate_estimated_defender_losses(
            ch.attacker_position, c.position, false, false, false, true);
        return Damage{ch.value(c, true), ch.attacker_losses(c, true), kind_value * estimated};
    };
    if (ch.chosen()) return;
    int32_t largest = 0;
    PositionList& list = *ch.candidates;
    for (list.start(); !list.after(); list.forth()) {
        const std::optional<Damage> d = assess(ch.candidate_at(list.item()));
        if (!d || d->damage <= largest || !ch.margin_over(d->losses, 6)) continue;
        if (d->v >= 0 || (ch.attacker->id == Game::strategic_bombers_id && ch.air_cover()))
            largest = d->damage;
    }
    if (largest == 0) return;
    int32_t least = 1000;
    ch.run(5, TargetSelection::last_qualifying, [&](const TargetCandidate& c, TargetWalk&) -> Verdict {
        const std::optional<Damage> d = assess(c);
        if (!d || d->damage < largest || d->v < 0 || d->losses >= least) return std::nullopt;
        least = d->losses;
        return 0;
    });
}

// Rule 6: the enemy struck most often this turn.
void follow_up_rule(TargetChoice& ch) {
    const PagedIntegerMap& strikes = *ch.game.combat_map;
    ch.run(6, TargetSelection::most_attacked, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        if (!strike_unit_target(ch, c, false, {Game::fortification_id, Game::fortress_id}))
            return std::nullopt;
        const int32_t count = strikes.item(c.position);
        if (count == 0) return std::nullopt;
        const bool s = resource_switch(ch, c);
        const int32_t v = ch.value(c, s);
        const int32_t losses = ch.attacker_losses(c, s);
        if (!walk.beats(count) || !strike_acceptance(ch, v, losses)) return std::nullopt;
        return count;
    });
}

// The second walk of rules 7 and 8: the enemy left weakest, a kill at a small margin taken too.
Verdict weakest_verdict(const TargetChoice& ch, const TargetCandidate& c, const TargetWalk& walk) {
    const int32_t r = ch.remaining(c, false);
    const bool s = resource_switch(ch, c);
    const int32_t v = ch.value(c, s);
    const int32_t losses = ch.attacker_losses(c, s);
    if (!walk.beats(r)) return std::nullopt;
    if (strike_acceptance(ch, v, losses) || (TargetChoice::kill(r) && ch.margin_over(losses, 2))) return r;
    return std::nullopt;
}

// Rule 7: the weakest enemy with friendly troops next to it, land ones first.
void weakest_supported_rule(TargetChoice& ch) {
    if (ch.chosen()) return;
    const auto working = make_ref<PositionList>();
    PositionList& list = *ch.candidates;
    for (list.start(); !list.after(); list.forth()) {
        const TargetCandidate c = ch.candidate_at(list.item());
        if (!ch.game.has_unit(c.position) || !strike_unit_target(ch, c, false, {Game::fortification_id}))
            continue;
        if (!ch.friendly_support(c, 1, 1, Game::land_type_id) &&
            !ch.friendly_support(c, 1, 2, Game::naval_type_id))
            continue;
        if (strike_acceptance(ch, ch.value(c, false), ch.attacker_losses(c, false)))
            working->extend(c.position);
    }
    ch.run(7, TargetSelection::weakest_remaining, *working,
           [&](const TargetCandidate& c, TargetWalk& walk) { return weakest_verdict(ch, c, walk); });
}

// Rule 8: the weakest enemy; ships only as submarines or next to friendly ships, and strategic bombers
// and airships leave a land unit on a port, oil field or mine alone when friendly troops stand by.
void weakest_enemy_rule(TargetChoice& ch) {
    ch.run(8, TargetSelection::weakest_remaining, [&](const TargetCandidate& c, TargetWalk& walk) -> Verdict {
        if (!strike_unit_target(ch, c, false, {Game::fortification_id})) return std::nullopt;
        if (c.defender->type_id == Game::naval_type_id) {
            if (c.defender->id != Game::sub_id && !ch.friendly_support(c, 1, 2, Game::naval_type_id))
                return std::nullopt;
        } else if (c.defender->type_id == Game::land_type_id) {
            const bool spares =
                ch.attacker->id == Game::strategic_bombers_id || ch.attacker->id == Game::airships_id;
            if (spares && c.resource && c.resource->id < Game::village_id &&
                ch.friendly_support(c, 1, 1, Game::land_type_id))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        return weakest_verdict(ch, c, walk);
    });
}

}  // namespace air_rules
}  // namespace

void choose_target_by_air_and_ranged_rules(TargetChoice& ch) {
    using namespace air_rules;
    if (ch.side_has_plan_kind(Game::build_up_amphibious_plan_id) ||
        ch.side_has_plan_kind(Game::build_up_amphibious_minor_plan_id))
        plan_goal_rule(ch, 1, {Game::build_up_amphibious_plan_id, Game::build_up_amphibious_minor_plan_id},
                       false);
    if (ch.side_has_plan_kind(Game::amphibious_plan_id) ||
        ch.side_has_plan_kind(Game::amphibious_minor_plan_id))
        plan_goal_rule(ch, 2, {Game::amphibious_plan_id, Game::amphibious_minor_plan_id}, false);
    if (ch.side_has_plan_kind(Game::offensive_plan_id))
        plan_goal_rule(ch, 3, {Game::offensive_plan_id}, true);
    sure_kill_rule(ch);
    if (strategic(ch)) strategic_damage_rule(ch);
    follow_up_rule(ch);
    weakest_supported_rule(ch);
    weakest_enemy_rule(ch);
}

}  // namespace qz7
