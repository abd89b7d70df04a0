// The enemy a unit of the side to move attacks and the tile of its movement range it attacks from:
// the target its attack leaves weakest (a goal, or a kill, counting as nothing left), tried from the
// unit's own tile and from every tile it could stand on, then the tile for that target nearest the
// goal. Ships keep their shore bombardment off the coasts their own landings need, and a land unit
// leaves its chosen tile to other attackers when it can strike from a free one they cannot reach.
#include <exception>
#include <optional>
#include <string>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"
#include "engine/ranges/range_steps.h"

namespace qz7 {

namespace {

using RangeEdges = List<Ref<MapEdge>>;

constexpr int32_t kNothingBeaten = 1000;
constexpr float kNoDistance = 1000.0f;

// The unit tried on another tile while it still stands on its own, its headquarters' record of it
// following it there; both back however the trial ends.
class TrialStand {
  public:
    TrialStand(Game& g, const Ref<Unit>& u, const MapPosition& home, const MapPosition& trial, bool follow_hq)
        : g_(g), map_(g), home_(home), trial_(trial), country_id_(u->country_id),
          uncaught_(std::uncaught_exceptions()) {
        map_.place(u, trial);
        if (follow_hq) {
            g_.update_hq_attached_unit_list_with_new_unit_position(home, trial, country_id_);
            hq_moved_ = true;
        }
    }
    ~TrialStand() noexcept(false) {
        if (!hq_moved_) return;
        try {
            g_.update_hq_attached_unit_list_with_new_unit_position(trial_, home_, country_id_);
        } catch (...) {
            if (std::uncaught_exceptions() <= uncaught_) throw;
        }
    }
    TrialStand(const TrialStand&) = delete;
    TrialStand& operator=(const TrialStand&) = delete;

  private:
    Game& g_;
    UnitMapGuard map_;  // the tile is emptied after the headquarters' record is back
    MapPosition home_;
    MapPosition trial_;
    int32_t country_id_;
    int uncaught_;
    bool hq_moved_ = false;
};

// Ground troops that take up an attack left to them.
bool attacking_kind(const Game& g, int32_t kind) { return kind != Game::cavalry_id || !g.campaign->tuvo; }
constexpr int32_t kAttackingKinds[] = {Game::garrison_id,   Game::corps_id,     Game::army_id,
                                       Game::commando_id,   Game::engineers_id, Game::paratroops_id,
                                       Game::cavalry_id,    Game::tank_group_id, Game::partisans_id};

bool attackers_can_reach(Game& g, const MapPosition& p) {
    for (const int32_t kind : kAttackingKinds)
        if (attacking_kind(g, kind) && g.offensive_friendly_units_within_range_of_position(1, p, kind, 1.0f, true, false))
            return true;
    return false;
}

class BestAttack {
  public:
    BestAttack(Game& g, const MapPosition& p, const MapPosition& goal, const Ref<RangeEdges>& range)
        : g_(g), p_(p), goal_(goal), range_(range), u_(g.unit_at(p)) {
        if (!u_) throw RuntimeFailure("no unit stands on the attacker's position");
        naval_ = u_->type_id == Game::naval_type_id;
        land_ = u_->type_id == Game::land_type_id;
        coasts_ = g.amphibious_plan_coastal_position_list(u_->country_id);
        if (u_->combat_target_info->sr > 1.0f) candidates_ = g.enemy_position_list_within_range(u_, p);
        excluded_ = make_ref<PositionList>();
        excluded_->compare_objects();
    }

    Ref<MapEdge> run() {
        from_own_tile();
        if (!(target_ && beaten_ == 0 && !g_.quick_logic)) over_the_range();
        if (target_ && beaten_ == 0) beaten_ = kNothingBeaten;
        if (target_) {
            own_tile_for_target();
            if (beaten_ != 0 && !start_tile_) tiles_for_target();
        }
        if (land_ && result_) leave_room();
        return result_;
    }

  private:
    // What the unit or, on an empty tile, the resource there holds out with.
    int32_t to_beat(const MapPosition& t) {
        if (const Ref<Unit> d = g_.unit_at(t)) return d->strength;
        return g_.resource_at(t)->strength;
    }
    int32_t remaining_after(const MapPosition& from, const MapPosition& t, int32_t strength, bool moved) {
        return strength - g_.calculate_estimated_defender_losses(from, t, false, moved, false, false);
    }
    int32_t goal_rule(const MapPosition& t, int32_t remaining) const {
        return t == goal_ || remaining < 1 ? 0 : remaining;
    }
    // A ship on a coast its own side's landings need, with amphibious transports in reach, does not
    // bombard the shore from there.
    bool coast_kept_clear(const MapPosition& f) {
        if (!g_.adjacent_tile_type(f, 2, 1, false)) return false;
        bool near_landing = false;
        for (const MapPosition& c : *coasts_) {
            if (g_.position_within_range_of_other_position(f, c, 1, 2)) {
                near_landing = true;
                break;
            }
        }
        return near_landing && g_.friendly_units_within_range_of_position(1, f, Game::amphibious_transport_id, 1.0f,
                                                                         true, false);
    }
    float goal_distance(const MapPosition& from) {
        if (g_.quick_logic) return g_.calculate_distance_between_positions(from, goal_);
        if (naval_) return g_.calculate_distance_between_naval_positions(from, goal_);
        return g_.calculate_distance_between_land_positions(from, goal_, true, false);
    }
    bool land_unit_beside(const MapPosition& t) {
        return g_.adjacent_units(1, t, 2, Game::land_type_id, u_->country_id, true, true, true);
    }
    Ref<PositionList> strike_range_from(const MapPosition& from, const Ref<PositionList>& excluded) {
        return g_.calculate_best_attack_unit_strike_range_list(from, excluded, candidates_);
    }
    // False when a ship put on the empty tile t would find nothing to strike there (or not the target):
    // the trial stand and the target search are then left out. Debug builds make the trial to check it.
    bool may_strike_from(const MapPosition& t, const Ref<PositionList>& excluded,
                         const std::optional<MapPosition>& target) {
        if (!shortcuts_on() || !naval_ || best_attack_strikes_possible(g_, u_, t, excluded, candidates_, target)) return true;
#ifndef NDEBUG
        TrialStand stand(g_, u_, p_, t, land_);
        const Ref<PositionList> strikes = strike_range_from(t, excluded);
        if (target ? strikes->has(*target) : !strikes->is_empty())
            throw RuntimeFailure("a ship on " + std::to_string(t.x) + "," + std::to_string(t.y) +
                                 " strikes where the test before its trial found nothing");
#endif
        return false;
    }
    // With nothing to strike, the target search finds nothing and leaves the rule number at none: on the
    // many trial tiles whose strike list is empty it is left out. Debug builds ask it all the same.
    std::optional<MapPosition> weakest_from(const MapPosition& from, const Ref<PositionList>& strikes, bool moved) {
        if (shortcuts_on() && strikes->is_empty()) {
#ifndef NDEBUG
            if (g_.calculate_weakest_attackable_enemy_position(from, make_ref<PositionList>(*strikes), moved) ||
                g_.combat_mode != 0)
                throw RuntimeFailure("the target search of an empty strike list found a target or a rule");
#endif
            g_.combat_mode = 0;
            return std::nullopt;
        }
        const Ref<PositionList> copy = make_ref<PositionList>(*strikes);
        return g_.calculate_weakest_attackable_enemy_position(from, copy, moved);
    }
    void exclude(const Ref<PositionList>& strikes) {
        if (naval_) excluded_->append(*strikes);
    }

    void from_own_tile() {
        const Ref<PositionList> strikes = strike_range_from(p_, excluded_);
        const std::optional<MapPosition> t = weakest_from(p_, strikes, false);
        if (!strikes->is_empty()) exclude(strikes);
        if (!t) return;
        const int32_t rule = g_.combat_mode;
        const Ref<Unit> d = g_.unit_at(*t);
        const bool resource = g_.has_resource(*t);
        if (naval_ && d && d->type_id == Game::naval_type_id) {
            naval_target_ = true;
            start_tile_ = true;
        } else if (naval_ && (d || resource)) {
            if (coast_kept_clear(p_)) {
                excluded_->prune(*t);
                return;
            }
            start_tile_ = true;
            if (d) shore_target_ = true;
        } else if (!(land_ && (d || resource))) {
            return;
        }
        beaten_ = goal_rule(*t, remaining_after(p_, *t, to_beat(*t), false));
        target_ = t;
        rule_ = rule;
        distance_ = goal_distance(p_);
        result_ = MapEdge::make(p_, *t, static_cast<float>(rule));
    }

    void over_the_range() {
        for (const Ref<MapEdge>& edge : *range_) {
            if (beaten_ == 0 || (g_.quick_logic && target_)) break;
            const MapPosition t = edge->node2;
            if (!g_.open_stop(t)) continue;
            if (land_ && !(g_.campaign->axis_turn ? g_.any_axis_units_within_range_of_position(1, t, u_->type_id, 2)
                                                  : g_.any_allied_units_within_range_of_position(1, t, u_->type_id, 2)))
                continue;
            if (!may_strike_from(t, excluded_, std::nullopt)) {
                g_.combat_mode = 0;  // as the target search of an empty list leaves it
                continue;
            }
            TrialStand stand(g_, u_, p_, t, land_);
            const Ref<PositionList> strikes = strike_range_from(t, excluded_);
            const std::optional<MapPosition> found = weakest_from(t, strikes, true);
            exclude(strikes);
            if (found) weigh_from(t, *found);
        }
    }

    void weigh_from(const MapPosition& t, const MapPosition& found) {
        const Ref<Unit> d = g_.unit_at(found);
        const Ref<Resource> r = g_.resource_at(found);
        const auto remaining_with = [&](int32_t strength) {
            const int32_t left = remaining_after(t, found, strength, true);
            return beaten_ != 0 ? goal_rule(found, left) : left;
        };
        bool accepted = false;
        int32_t remaining = 0;
        if (naval_ && d && d->type_id == Game::naval_type_id) {
            naval_target_ = true;
            if (shore_target_) {
                shore_target_ = false;
                beaten_ = kNothingBeaten;
            }
            remaining = remaining_with(d->strength);
            accepted = remaining == 0 || (remaining < beaten_ && (!g_.has_resource(t) || !land_unit_beside(t)));
        } else if (naval_ && d && d->type_id == Game::land_type_id && !naval_target_) {
            if (coast_kept_clear(t)) {
                excluded_->prune(found);
                return;
            }
            remaining = remaining_with(d->strength);
            accepted = remaining == 0 || remaining < beaten_;
            if (accepted) shore_target_ = true;
        } else if (naval_ && r) {
            if (coast_kept_clear(t)) {
                excluded_->prune(found);
                return;
            }
            remaining = remaining_with(r->strength);
            accepted = remaining == 0 || (remaining < beaten_ && (!g_.has_resource(t) || !land_unit_beside(t)));
        } else if (land_ && (d || r)) {
            remaining = remaining_with(to_beat(found));
            accepted = remaining == 0 || remaining < beaten_;
        }
        if (!accepted) return;
        if (naval_) start_tile_ = false;
        beaten_ = remaining;
        distance_ = kNoDistance;
        target_ = found;
        rule_ = g_.combat_mode;
    }

    // Distance and outcome of an attack on the chosen target from the tile; false when the tile does
    // not serve (a ship on a coast kept clear, or against a bare resource).
    bool attack_from(const MapPosition& from, float& d, int32_t& remaining) {
        const Ref<Unit> d_unit = g_.unit_at(*target_);
        d = land_ && d_unit && d_unit->type_id == Game::land_type_id && !g_.quick_logic
                ? g_.calculate_distance_between_land_positions(from, goal_, true, false)
                : g_.calculate_distance_between_positions(from, goal_);
        remaining = remaining_after(from, *target_, to_beat(*target_), true);
        if (remaining < 1) remaining = 0;
        if (!naval_) return true;
        if (!d_unit) return false;
        return d_unit->type_id == Game::naval_type_id || !coast_kept_clear(from);
    }

    void own_tile_for_target() {
        const MapPosition o = range_->first()->node2;
        if (!strike_range_from(o, Ref<PositionList>())->has(*target_)) return;
        float d = 0.0f;
        int32_t remaining = 0;
        if (!attack_from(o, d, remaining)) return;
        if (remaining != 0 && remaining >= beaten_) return;
        beaten_ = remaining;
        distance_ = d;
        result_ = MapEdge::make(o, *target_, static_cast<float>(rule_));
    }

    void tiles_for_target() {
        for (const Ref<MapEdge>& edge : *range_) {
            const MapPosition t = edge->node2;
            if (g_.has_unit(t)) continue;
            if (const Ref<Resource> r = g_.resource_at(t)) {
                const bool own = g_.friendly_resource(r, t) && (!naval_ || !land_unit_beside(t));
                if (!own && !(g_.enemy_resource(r, t) && r->id != Game::port_id)) continue;
            }
            if (!may_strike_from(t, Ref<PositionList>(), target_)) continue;
            TrialStand stand(g_, u_, p_, t, land_);
            if (!strike_range_from(t, Ref<PositionList>())->has(*target_)) continue;
            float d = 0.0f;
            int32_t remaining = 0;
            if (!attack_from(t, d, remaining)) continue;
            if (!((d < distance_ && remaining <= beaten_) || (beaten_ != 0 && (remaining == 0 || remaining < beaten_))))
                continue;
            beaten_ = remaining;
            distance_ = d;
            result_ = MapEdge::make(t, *target_, static_cast<float>(rule_));
        }
    }

    // The chosen tile is left to the others when they can reach it but no other free tile beside the
    // target, and the unit can attack from one of those.
    void leave_room() {
        UnitMapGuard aside(g_);
        aside.lift(p_);
        const MapPosition a = result_->node2;
        const int32_t type = g_.tile_at(a)->type_id;
        if (!g_.adjacent_empty_tile(a, type, type, false)) return;
        const Ref<PositionList> around = g_.adjacent_empty_tile_list(a, type, type, false);
        around->compare_objects();
        around->prune(result_->node1);
        for (const MapPosition& n : *around)
            if (attackers_can_reach(g_, n)) return;
        for (const MapPosition& n : *around) {
            if (!g_.edge_list_has_map_position(range_, n)) continue;
            if (attackers_can_reach(g_, result_->node1)) result_ = MapEdge::make(n, a, static_cast<float>(rule_));
            return;
        }
    }

    Game& g_;
    MapPosition p_;
    MapPosition goal_;
    Ref<RangeEdges> range_;
    Ref<Unit> u_;
    bool naval_ = false;
    bool land_ = false;
    Ref<PositionList> coasts_;
    Ref<PositionList> candidates_;  // void unless the unit strikes from afar
    Ref<PositionList> excluded_;
    int32_t beaten_ = kNothingBeaten;
    float distance_ = kNoDistance;
    std::optional<MapPosition> target_;
    int32_t rule_ = 0;
    bool start_tile_ = false;
    bool naval_target_ = false;
    bool shore_target_ = false;
    Ref<MapEdge> result_;
};

}  // namespace

// A search that fails leaves the game as it found it: the trial stands are undone on the way out, and
// the draws and the rule the target searches made are taken back.
Ref<MapEdge> Game::calculate_best_attack_position(const MapPosition& position, const MapPosition& goal_position,
                                                  const Ref<RangeEdges>& edge_list) try {
    QZ7_COUNT_QUERY("calculate_best_attack_position");
    const RandomGenerator stream = rnd;
    const int32_t rule = combat_mode;
    try {
        return BestAttack(*this, position, goal_position, edge_list).run();
    } catch (...) {
        rnd = stream;
        combat_mode = rule;
        throw;
    }
} QZ7_ENGINE_GUARD("calculate_best_attack_position")

}  // namespace qz7
