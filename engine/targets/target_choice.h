#pragma once
// The computer's choice of whom one unit attacks. The numbered target rules of every attacker group
// share one walk over the candidates (TargetChoice::run, with the five ways a rule keeps its best
// candidate) and one set of terms (the estimated losses and the tests built on them), so that a rule
// is only its qualifying test and its acceptance. A group's rules live in their own file and are
// tried in order until one accepts.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/game.h"

namespace qz7 {

// How a rule keeps its choice while it walks the candidates. Every comparison is strict, so among
// equal keys the earlier candidate stays.
enum class TargetSelection {
    best_value,         // the highest key (from -100); a key of 1000 ends the walk
    most_attacked,      // the highest key (from 0): the attacks made on the tile this turn
    weakest_remaining,  // the lowest key (from 1000) or any key below 1; a key below 1 ends the walk
    first_kill,         // the first acceptance ends the walk
    last_qualifying,    // every acceptance replaces the one before
};

// One candidate position and what stands on it.
struct TargetCandidate {
    MapPosition position;
    Ref<Unit> defender;
    Ref<Resource> resource;
    Ref<Tile> tile;
};

// The best-so-far of one rule's walk.
class TargetWalk {
public:
    static constexpr int32_t kill_key = 1000;

    explicit TargetWalk(TargetSelection selection);
    // Whether a candidate with this key would beat the choice so far; a rule asks it at the point of
    // its acceptance where the comparison stands, so that no draw is made for a candidate that cannot win.
    bool beats(int32_t key) const;
    void accept(int32_t key);
    bool ended() const { return ended_; }
    // The best or least so far; a rule may set it back (a naval target displacing a land one).
    int32_t best;

private:
    TargetSelection selection_;
    bool ended_ = false;
};

class TargetChoice {
public:
    // A rule's verdict on one candidate: the key it is kept by, or nothing when it is refused.
    using Body = std::function<std::optional<int32_t>(const TargetCandidate&, TargetWalk&)>;

    // The unit standing on attacker_position attacks; a position without one is a failure.
    TargetChoice(Game& game, const MapPosition& attacker_position, const Ref<PositionList>& candidates,
                 bool attacker_moved);

    // Drops the candidates that the weather keeps a flying attacker from, out of the caller's list.
    void filter_by_weather();

    // Runs rule `number` over `list` (the candidates unless given) while there is no choice yet: each
    // acceptance makes its candidate the choice and the rule's number the game's combat_mode.
    void run(int32_t number, TargetSelection selection, const Body& body);
    void run(int32_t number, TargetSelection selection, PositionList& list, const Body& body);
    bool chosen() const { return result.has_value(); }

    TargetCandidate candidate_at(const MapPosition& position) const;

    // Rail guns, airships and strategic bombers, which strike resources and meet anti-air and interceptors.
    static bool strategic_kind(int32_t id) {
        return id == Game::rail_gun_id || id == Game::airships_id || id == Game::strategic_bombers_id;
    }
    // The attackers of the air and ranged rules: the strategic kinds, air fleets and tactical bombers.
    static bool air_or_ranged_kind(int32_t id) {
        return strategic_kind(id) || id == Game::air_fleet_id || id == Game::tactical_bombers_id;
    }

    // ---- Shared terms, for the attacker and one candidate. The estimators get the first switch False,
    //      the moved switch of the rule group and the resource-target switch given.
    // v: the defender's estimated losses minus the attacker's, support fire included.
    int32_t value(const TargetCandidate& c, bool resource_target) const;
    // L: the attacker's estimated losses; strategic attackers count the fire of anti-air and interceptors.
    int32_t attacker_losses(const TargetCandidate& c, bool resource_target) const;
    // Whether the attacker's strength less the losses L stays above n.
    bool margin_over(int32_t losses, int32_t n) const { return attacker->strength - losses > n; }
    // r: the target's strength (the resource's with resource_target) less its estimated losses.
    int32_t remaining(const TargetCandidate& c, bool resource_target) const;
    // f: the balance of the attack and the defender's counter-strike.
    int32_t return_fire(const TargetCandidate& c) const;
    static bool kill(int32_t remaining_strength) { return remaining_strength < 1; }
    // v >= -random_integer(low, high), with a draw of its own each time it is asked.
    bool value_floor(int32_t v, int32_t low, int32_t high) const;
    bool visible(const TargetCandidate& c) const;
    // Whether the attacker's country has a plan of that kind; the kinds are read from the plan list
    // once per choice, which no rule changes.
    bool side_has_plan_kind(int32_t kind) const;
    // Whether a plan of the attacker's country and that kind has c as its goal.
    bool goal_of_plan(int32_t kind, const MapPosition& c) const;
    // The air defence less the air threat at the attacker's tile; above 0 is air cover.
    float air_defence_balance() const;
    bool air_cover() const { return air_defence_balance() > 0.0f; }
    float bombardment_value() const;
    int32_t resource_kind_value(const Resource& r) const;
    // A port on c with at least `minimum` mobilized enemy land units of the attacker's foes next to it.
    bool port_siege(const TargetCandidate& c, int32_t minimum) const;
    // At least `minimum` units of the side to move, of fully mobilized countries, next to c.
    bool friendly_support(const TargetCandidate& c, int32_t minimum, int32_t step_mode, int32_t unit_class) const;

    Game& game;
    const MapPosition attacker_position;
    const Ref<Unit> attacker;
    const Ref<Resource> attacker_resource;
    const Ref<PlanEvent> attacker_plan;
    const Ref<PositionList> candidates;
    const bool attacker_moved;
    std::optional<MapPosition> result;

private:
    // The moved switch the estimators get: the rule groups of flyers and ranged units always say False.
    bool estimator_moved() const;

    // Bit k: the attacker's country has a plan of kind k (kinds 0 to 63), once asked.
    mutable std::optional<uint64_t> plan_kinds_;
};

// The rule groups by attacker: air and ranged units, land units, naval units.
void choose_target_by_air_and_ranged_rules(TargetChoice& choice);
void choose_target_by_land_rules(TargetChoice& choice);
void choose_target_by_naval_rules(TargetChoice& choice);

}  // namespace qz7
