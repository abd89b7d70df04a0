// The walk and the terms that every target rule shares.
#include "engine/core/error_log.h"
#include "engine/targets/target_choice.h"

namespace qz7 {

namespace {

// The comparison in beats() is strict, so a rule that asks it takes a value of -99 first and
// refuses -100 or less.
constexpr int32_t best_value_start = -100;
constexpr int32_t weakest_start = 1000;

// The default of 0 matters to most_attacked, where a tile must have at least one attack to win;
// first_kill and last_qualifying never compare against it.
int32_t start_of(TargetSelection selection) {
    switch (selection) {
        case TargetSelection::best_value: return best_value_start;
        case TargetSelection::weakest_remaining: return weakest_start;
        default: return 0;
    }
}

}  // namespace

// The start comes from the parameter because best is declared before selection_ and is therefore
// initialised while selection_ is still unset.
TargetWalk::TargetWalk(TargetSelection selection) : best(start_of(selection)), selection_(selection) {}

bool TargetWalk::beats(int32_t key) const {
    switch (selection_) {
        case TargetSelection::best_value:
        case TargetSelection::most_attacked: return key > best;
        // With best at 5, a key of 5 is refused and 4 passes; a key below 1 stands for a destroyed
        // target and passes whatever best holds.
        case TargetSelection::weakest_remaining: return key < best || key < 1;
        default: return true;
    }
}

// Makes no comparison of its own: run() passes in every key a body returns, so a rule that wants
// the better candidate must ask beats() before it answers.
void TargetWalk::accept(int32_t key) {
    switch (selection_) {
        case TargetSelection::best_value:
            best = key;
            ended_ = best == kill_key;
            break;
        case TargetSelection::most_attacked: best = key; break;
        case TargetSelection::weakest_remaining:
            // Overkill is stored as 0: a target of strength 3 with estimated losses of 5 gives the
            // key -2, best becomes 0 and the walk ends.
            best = key > 0 ? key : 0;
            ended_ = best < 1;
            break;
        case TargetSelection::first_kill: ended_ = true; break;
        case TargetSelection::last_qualifying: break;
    }
}

// The later methods read attacker without testing it, so the constructor throws when the position
// is empty. The resource and the plan may be null, and rules must test them.
TargetChoice::TargetChoice(Game& a_game, const MapPosition& position, const Ref<PositionList>& list, bool moved)
    : game(a_game),
      attacker_position(position),
      attacker(a_game.unit_at(position)),
      attacker_resource(a_game.resource_at(position)),
      attacker_plan(a_game.campaign->plan_map->item(position)),
      candidates(list),
      attacker_moved(moved) {
    if (!attacker) throw RuntimeFailure("no unit stands on the attacker's position");
}

void TargetChoice::filter_by_weather() {
    if (!game.options->weather) return;
    const int32_t k = attacker->id;
    const bool weather_bound = k == Game::air_fleet_id || k == Game::tactical_bombers_id ||
                               k == Game::strategic_bombers_id || (k == Game::airships_id && !game.campaign->tuvo) ||
                               k == Game::carrier_id;
    if (!weather_bound) return;
    PositionList& list = *candidates;
    list.start();
    // The cursor is advanced only when nothing was removed; the loop relies on remove() leaving it
    // on the following item, and a further forth() would skip that one.
    while (!list.after()) {
        if (game.sky_grounds_aircraft_at(list.item()))
            list.remove();
        else
            list.forth();
    }
}

void TargetChoice::run(int32_t number, TargetSelection selection, const Body& body) {
    run(number, selection, *candidates, body);
}

// An earlier rule's choice makes this return at once, which is what gives rules their priority by
// call order. Within one walk each acceptance overwrites result, so the last accepted candidate
// stands. If none is accepted, result and combat_mode stay as they were.
void TargetChoice::run(int32_t number, TargetSelection selection, PositionList& list, const Body& body) {
    if (chosen()) return;
    TargetWalk walk(selection);
    // The cursor belongs to the list itself, so a body must not walk or change the same list.
    for (list.start(); !list.after(); list.forth()) {
        const TargetCandidate c = candidate_at(list.item());
        const std::optional<int32_t> key = body(c, walk);
        if (!key) continue;
        result = c.position;
        game.combat_mode = number;
        walk.accept(*key);
        if (walk.ended()) break;
    }
}

TargetCandidate TargetChoice::candidate_at(const MapPosition& position) const {
    return {position, game.unit_at(position), game.resource_at(position), game.tile_at(position)};
}

// A land unit that has moved passes true, while a tactical bomber passes false whether it moved or
// not.
bool TargetChoice::estimator_moved() const { return !air_or_ranged_kind(attacker->id) && attacker_moved; }

int32_t TargetChoice::value(const TargetCandidate& c, bool resource_target) const {
    return game.calcluate_defender_minus_attacker_attack_value(attacker_position, c.position, false,
                                                              estimator_moved(), resource_target);
}

int32_t TargetChoice::attacker_losses(const TargetCandidate& c, bool resource_target) const {
    if (strategic_kind(attacker->id))
        return game.calcluate_total_attacker_losses(attacker_position, c.position, false, estimator_moved(),
                                                    resource_target);
    return game.calculate_estimated_attacker_losses(attacker_position, c.position, false, estimator_moved(),
                                                    resource_target);
}

// The caller must know that the chosen target exists, as neither pointer is tested here. The
// result is not held at 0: strength 8 with estimated losses of 10 gives -2, which kill() accepts.
int32_t TargetChoice::remaining(const TargetCandidate& c, bool resource_target) const {
    const int32_t strength = resource_target ? c.resource->strength : c.defender->strength;
    return strength - game.calculate_estimated_defender_losses(attacker_position, c.position, false,
                                                               estimator_moved(), false, resource_target);
}

int32_t TargetChoice::return_fire(const TargetCandidate& c) const {
    return game.calcluate_return_fire_value(attacker_position, c.position, false, estimator_moved());
}

// A draw of 2 lets v = -2 pass and refuses -3. Where a rule places this call matters, since a test
// cut short by && makes no draw.
bool TargetChoice::value_floor(int32_t v, int32_t low, int32_t high) const {
    return v >= -game.random_integer(low, high);
}

// With the fog option off the fog map is not read; with it on, any state except hidden_fog counts
// as visible.
bool TargetChoice::visible(const TargetCandidate& c) const {
    return !game.options->fog_of_war || game.campaign->fog_of_war_map->item(c.position) != Game::hidden_fog;
}

bool TargetChoice::side_has_plan_kind(int32_t kind) const {
    // Kinds outside 0 to 63 have no bit in the mask, and shifting by 64 or more is undefined, so
    // the game is asked directly.
    if (kind < 0 || kind >= 64) return game.has_plan_type(kind, attacker->country_id);
    if (!plan_kinds_) {
        // Plans of kinds 2 and 5 give the mask 4 + 32 = 36. The one being shifted must be 64 bits
        // wide, or kinds above 31 would not fit.
        uint64_t kinds = 0;
        for (const Ref<PlanEvent>& plan : *game.campaign->plan_event_list)
            if (plan->country_id == attacker->country_id && plan->id >= 0 && plan->id < 64)
                kinds |= uint64_t{1} << plan->id;
        plan_kinds_ = kinds;
    }
    // The shift binds before the &: for kind 5 a mask of 36 becomes 1, and for kind 3 it becomes
    // 4, whose lowest bit is 0.
    const bool has = (*plan_kinds_ >> kind & 1) != 0;
#ifndef NDEBUG
    // Builds without NDEBUG check the stored mask on each call, which catches a plan list changed
    // after the first question.
    if (has != game.has_plan_type(kind, attacker->country_id))
        throw RuntimeFailure("the plan kinds read for a target choice disagree with the plan list");
#endif
    return has;
}

// The probe of a one-goal plan: plans are the same plan when country, kind and first goal agree, so
// every plan of that country and kind whose goal list starts with c answers.
bool TargetChoice::goal_of_plan(int32_t kind, const MapPosition& c) const {
    for (const Ref<PlanEvent>& plan : *game.campaign->plan_event_list) {
        if (plan->country_id == attacker->country_id && plan->id == kind && plan->goal() == c) return true;
    }
    return false;
}

float TargetChoice::air_defence_balance() const {
    return game.tactical_air_defence_map->item(attacker_position) -
           game.tactical_air_threat_map->item(attacker_position);
}

// With an initial 20, level_1 at 2 and an increment of 5 the result is 30, just enough for the
// naval rules' shore bombardment test.
float TargetChoice::bombardment_value() const {
    const Research& research = *game.country(attacker->country_id)->research;
    return static_cast<float>(research.initial_bombardment) +
           static_cast<float>(attacker->level_1) * research.increment_array->item(3);
}

// i_th() counts from 1 and resource ids from 0, so id 0 reads the first entry; the list must stay
// in id order.
int32_t TargetChoice::resource_kind_value(const Resource& r) const {
    return game.campaign->resource_list->i_th(r.id + 1)->value;
}

// The port test comes first, so the neighbouring units are counted only for a candidate that has a
// port.
bool TargetChoice::port_siege(const TargetCandidate& c, int32_t minimum) const {
    return c.resource && c.resource->id == Game::port_id &&
           game.adjacent_units(minimum, c.position, 2, Game::land_type_id, attacker->country_id, true, true, true);
}

bool TargetChoice::friendly_support(const TargetCandidate& c, int32_t minimum, int32_t step_mode,
                                    int32_t unit_class) const {
    return game.adjacent_units(minimum, c.position, step_mode, unit_class, attacker->country_id, false, false, true);
}

}  // namespace qz7
