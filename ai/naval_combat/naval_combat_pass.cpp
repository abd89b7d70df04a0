// The fighting ship's pass: best attack, the decision to sail, the sail with what hides at its end,
// the strikes, and after firing in place the way back to the patrol point or a port.
#include "ai/naval_combat/naval_combat_pass.h"

#include <cstdio>

#include "ai/common/shared_rules.h"
#include "ai/regrouping/move_kernel.h"
#include "ai/strikes/strike_fire.h"
#include "app/main_window.h"
#include "engine/core/error_log.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/movement/range_codes.h"
#include "engine/records/replay_types.h"

namespace qz7 {

namespace {
namespace naval_pass {

using Edges = List<Ref<MapEdge>>;

// Carries one ship through one pass. handle is the only entry; it fills the fields step by step,
// so the later methods rely on what the earlier ones left: take_up sets the attack and target that
// reason_to_sail, sail_and_fight and fire_in_place read, and arrive settles the maps at the end of
// a sail.
class ShipPass {
  public:
    ShipPass(MainWindow& w, const NavalPassRules& rules, PhaseProgress& progress, bool first)
        : w_(w), g_(*w.game), rules_(rules), progress_(progress), first_(first) {}

    // The list gives a tile, not a ship, so whoever stands there now is looked up first; an empty
    // tile, a ship the rules do not take or one that is not ready is passed over without counting
    // as progress.
    void handle(const MapPosition& p) {
        start_ = p;
        u_ = g_.unit_at(p);
        if (!u_ || !rules_.takes(*u_) || !ready()) return;
        const Ref<Carrier> carrier = rules_.carrier ? u_.as<Carrier>() : Ref<Carrier>();
        if (rules_.carrier && !carrier) return;
        if (carrier) {
            saved_mode_ = carrier->mode;
            choose_strike_mode(*carrier);
        }
        progress_.unit_taken_up();
        take_up();
        if (carrier) carrier->set_mode(saved_mode_);
    }

  private:
    // The first pass takes ships with more than one strike. The second takes a ship without action
    // points only if it has exactly one strike and its combat_target_info->ap is 0; with action
    // points left it asks nothing about strikes. A ship with 0 action points, ap 0 and one strike
    // is thus refused in the first pass and taken in the second.
    bool ready() const {
        const Unit& u = *u_;
        if (!owner_fully_mobilized(g_, u)) return false;
        const bool strikes_of_pass = first_ ? u.strikes > 1 : u.strikes == 1;
        if (u.action_points == 0 && !(u.combat_target_info->ap == 0 && strikes_of_pass)) return false;
        if (rules_.carrier) {
            // The thresholds differ by one: a carrier may fight at strength 5, if its
            // carrier_strength is 5 as well, while another ship needs more than 5.
            const Ref<Carrier> c = u_.as<Carrier>();
            if (!c || c->carrier_strength < 5 || u.strength < 5) return false;
        } else if (u.strength <= 5) {
            return false;
        }
        return !first_ || u.strikes > 1;
    }

    // Before the era of trenches every carrier strikes with its full weight; afterwards one in four
    // strikes with half of it, its air group turned to ground attack.
    void choose_strike_mode(Carrier& c) {
        if (!g_.campaign->tuvo) {
            c.set_mode(1);
        } else if (g_.random_boolean(75)) {
            c.set_mode(1);
        } else {
            c.set_mode(2);
            c.set_cap_mode(0);
        }
    }

    // Finds the best attack and chooses between sailing to it and firing from the present tile. A
    // ship whose best attack lies elsewhere but has no reason to sail does nothing in this pass;
    // it does not fall back to firing in place.
    void take_up() {
        Campaign& c = *g_.campaign;
        const Ref<PlanEvent> plan = c.plan_map->item(start_);
        if (plan && !g_.has_plan(plan))
            throw RuntimeFailure("a ship is marked with a plan the plan list lacks");
        waypoints_ = c.waypoint_map->item(start_);
        // Leaves the list's cursor one step past its start, which is the point waypoint_upkeep
        // later tests and may remove.
        if (waypoints_) {
            waypoints_->start();
            waypoints_->forth();
        }
        // Kept in the window rather than in a local because sail_ship plans its way over the same
        // list.
        w_.unit_movement_list = g_.calculate_unit_movement_range_list(u_, start_, make_ref<PositionList>());
        if (rules_.clear_operate_list) w_.unit_operate_list = make_ref<PositionList>();

        const Ref<MapEdge> best = g_.calculate_best_attack_position(start_, start_, w_.unit_movement_list);
        if (!best) return;
        // The edge runs from the tile to fire from (node1) to the tile to fire at (node2); its
        // weight is shown on the working line as the score.
        attack_ = best->node1;
        target_ = best->node2;
        score_ = best->weight;
        if (rules_.submarines_only) {
            // The best attack may be on a resource with no unit on it, hence the null test before
            // the id is read.
            const Ref<Unit> v = g_.unit_at(best->node2);
            if (!v || v->id != Game::sub_id) return;
        }
        // Has to follow the setting of attack_, since the distances to the amphibious goals are
        // measured from there.
        find_amphibious_goal();
        target_tile_ = g_.tile_at(best->node2);
        target_unit_ = g_.unit_at(best->node2);
        target_resource_ = g_.resource_at(best->node2);

        if (attack_ != start_) {
            if (reason_to_sail()) sail_and_fight();
            return;
        }
        fire_in_place();
    }

    // Keeps the nearest final goal among the amphibious plans of the ship's country or of the side
    // controlling it. Plans without goals are skipped, a tie keeps the earlier plan, and goals at
    // distance 1000 or more do not count, so amphibious_goal_ may stay empty.
    void find_amphibious_goal() {
        float least = 1000.0f;
        for (const Ref<PlanEvent>& p : *g_.campaign->plan_event_list) {
            if (p->id != Game::amphibious_plan_id && p->id != Game::amphibious_minor_plan_id) continue;
            if (p->country_id != u_->country_id && p->country_id != u_->control_id) continue;
            if (p->goal_position_list->is_empty()) continue;
            const MapPosition goal = p->goal_position_list->last();
            const float d = g_.calculate_distance_between_naval_positions(attack_, goal);
            if (d < least) {
                least = d;
                amphibious_goal_ = goal;
            }
        }
    }

    // Tries the stricter port search first, then the looser one. With no port at all it answers
    // the ship's own tile, which return_sail reads as nowhere to go and which makes the home tests
    // of reason_to_sail measure from where the ship lies.
    MapPosition home_port() {
        if (const auto p = g_.calculate_nearest_non_threatened_port_position(start_, true, true)) return *p;
        if (const auto p = g_.calculate_nearest_port_position(start_, true, false, true)) return *p;
        return start_;
    }

    // One reason is enough. The reasons are tried in the order of the return statement and the
    // first that holds ends the search, so the port and friendly ship searches in the lambdas run
    // only when the tests before them have failed.
    bool reason_to_sail() {
        const Unit& u = *u_;
        const MapPosition home = home_port();
        // A carrier measures every reach by half its action points, read afresh each time.
        const auto reach = [&](int32_t warship_reach) {
            // Whole-number division: a carrier with 9 action points reaches 4, whichever reach a
            // warship would be given.
            return rules_.carrier ? u.action_points / 2 : warship_reach;
        };
        const auto near = [&](const MapPosition& a, const MapPosition& b, int32_t range) {
            return g_.position_within_range_of_other_position(a, b, range, 2);
        };
        const bool sub = u.id == Game::sub_id;
        // -1 stands for a target tile without a unit, so that the comparisons with unit ids below
        // need no null test.
        const int32_t kind = target_unit_ ? target_unit_->id : -1;
        const auto close_enough = [&] {
            // Halved before the conversion, so a carrier with 7 action points gets a limit of 3.0,
            // the same as a warship.
            const float limit = rules_.carrier ? static_cast<float>(u.action_points / 2) : 3.0f;
            return g_.calculate_distance_between_naval_positions(start_, attack_) <= limit;
        };
        const auto friendly_warship_by_target = [&] {
            // Counts through the ids from battleship to submarine, and so depends on the warship
            // ids lying in one unbroken run.
            for (int32_t t = Game::battleship_id; t <= Game::sub_id; ++t)
                if (g_.friendly_units_within_range_of_position(1, target_, t, 1.0f, true, false)) return true;
            return false;
        };
        const auto friendly_ship_in_reach = [&] {
            // Half the action points for every kind of ship here, unlike reach, which halves them
            // for carriers only.
            const int32_t r = u.action_points / 2;
            const std::optional<MapPosition> m = g_.calculate_nearest_naval_unit_position(
                target_, u.country_id, g_.friendly_unit_position_list(), true, false, true, false, false, r);
            return m && near(target_, *m, r);
        };
        const auto nearest_port_in_reach = [&] {
            // Uses only the looser of home_port's two searches, so a port which the stricter
            // search passed over can still justify the sail.
            const std::optional<MapPosition> n =
                g_.calculate_nearest_port_position(start_, true, false, true);
            return n && near(attack_, *n, reach(3));
        };
        // The last two lines together make a transport worth the sail for every ship, but a
        // submarine only for a ship that is not one itself. Land units on the ship's own country's
        // soil are likewise no reason for a submarine.
        return close_enough() ||
               (amphibious_goal_ &&
                g_.calculate_distance_between_naval_positions(attack_, *amphibious_goal_) <= 8.0f) ||
               (kind == Game::garrison_id && near(attack_, home, reach(3))) ||
               (kind == Game::corps_id && near(attack_, home, reach(5))) ||
               (target_resource_ && near(attack_, home, reach(3))) || nearest_port_in_reach() ||
               friendly_warship_by_target() || friendly_ship_in_reach() ||
               (target_unit_ && target_unit_->type_id == Game::land_type_id && !sub &&
                target_tile_->country_id == u.country_id) ||
               (!sub && (kind == Game::sub_id || Game::is_transport_id(kind))) ||
               (sub && Game::is_transport_id(kind));
    }

    void redraw_before_strike() {
        if (!rules_.carrier) return;
        // Reads the mode again after choose_strike_mode has set it, so a carrier that gets as far
        // as striking ends handle in the mode chosen for this pass; one that does not strike gets
        // back the mode it came with.
        saved_mode_ = u_.as<Carrier>()->mode;
        w_.turn_ui().draw_map_layers_on_background();
        w_.turn_ui().draw_map_entry_to_screen(start_);
    }

    // A contact replaces the planned attack: either the hidden enemy fires first, or the ship
    // makes one counter strike on the weakest enemy in reach. Only a sail without contact goes on
    // to strike target_.
    void sail_and_fight() {
        redraw_before_strike();
        // The range measured for the best attack, from the same tile with nothing moved since, is
        // the range measured again.
        if (!shortcuts_on()) {
            w_.unit_movement_list = g_.calculate_unit_movement_range_list(u_, start_, make_ref<PositionList>());
        } else {
#ifndef NDEBUG
            // Measured into a local, so the check leaves the list kept in the window untouched.
            const Ref<Edges> fresh = g_.calculate_unit_movement_range_list(u_, start_, make_ref<PositionList>());
            if (!same_range(*fresh, *w_.unit_movement_list))
                throw RuntimeFailure("a ship's range measured again before its sail differs from the one kept");
#endif
        }
        // Code 0 is the plain range, the one unit_movement_list was measured with; the replay
        // entry has to name the same range.
        const NavalSail s = sail_ship(w_, start_, attack_, 0);
        if (s.contact) {
            show_naval_contact(w_, *s.contact);
            if (!naval_ambush(w_, *s.contact, s.end, rules_.submarine_ambush_rule) && owner_fully_mobilized(g_, *u_))
                naval_counter_strike(w_, s.end);
        } else if (owner_fully_mobilized(g_, *u_)) {
            std::optional<MapPosition> target = target_;
            strike(s.end, target, true);
        }
        // Needed on every branch, even after the ship is lost, because the plan mark and waypoint
        // list still lie on the start tile.
        arrive(s.end);
    }

    // `target` passes through both steps: strike leaves the last tile aimed at, and return_sail
    // may replace it with a contact or a new victim, or empty it.
    void fire_in_place() {
        redraw_before_strike();
        std::optional<MapPosition> target = target_;
        strike(start_, target, false);
        if (target) {
            if (g_.unit_at(start_) == u_) {
                return_sail(target);
            } else {
                // The ship was lost while firing, so its plan entry and patrol are cleared here;
                // return_sail, which would have done so through arrive, is not run.
                if (g_.campaign->plan_map->item(start_)) g_.remove_entry_from_plan(start_);
                g_.campaign->waypoint_map->put(Ref<PositionList>(), start_);
            }
        }
        // The target is empty only when the ship sailed back with strikes left and found no enemy
        // in reach; it then keeps its action points and strikes. In the other cases it is spent.
        if (target) {
            u_->set_action_points(0);
            u_->set_strikes(0);
        }
    }

    // The strikes on the target from `f`; the target the last strike was aimed at is left in `tg`.
    void strike(const MapPosition& f, std::optional<MapPosition>& tg, bool after_sail) {
        Unit& u = *u_;
        // The second pass makes a single strike and leaves none, whatever the count was.
        if (!first_) {
            if (!tg) return;
            const StrikeFire fire = strike_once(f, *tg, after_sail);
            u.set_strikes(0);
            fire.spend();
            return;
        }
        bool stopped = false;
        // Each round uses one strike, so a ship with 3 strikes fires at most 3 times. It ends
        // sooner when the ship is gone, a carrier has no strength left, or no further enemy can be
        // attacked from `f`.
        while (u.strikes != 0 && (!rules_.carrier || u.strength != 0) && tg && !stopped) {
            const StrikeFire fire = strike_once(f, *tg, after_sail);
            u.set_strikes(u.strikes > 1 ? u.strikes - 1 : 0);
            fire.spend();
            if (g_.unit_at(f) != u_) {
                u.set_strikes(0);
                break;
            }
            // A target unit still standing is struck again. Once the tile holds no unit, the
            // weakest enemy in strike range of `f` takes its place; a resource without a unit is
            // therefore struck once before the aim moves on.
            if (g_.has_unit(*tg)) continue;
            const std::optional<MapPosition> next = g_.calculate_weakest_attackable_enemy_position(
                f, g_.calculate_unit_strike_range_list(f), after_sail);
            if (next)
                tg = next;
            else
                stopped = true;
        }
    }

    // One strike with everything around it: the working line, the fire a carrier's planes meet,
    // the fight or the submarine's dive, and the playback. The StrikeFire is handed back so the
    // caller can spend it after setting the strikes.
    StrikeFire strike_once(const MapPosition& f, const MapPosition& t, bool after_sail) {
        Unit& u = *u_;
        TurnUi& ui = w_.turn_ui();
        char score[32];
        std::snprintf(score, sizeof score, "%g", static_cast<double>(score_));
        ui.draw_working_text_to_screen(naval_strike_text(w_, u, score));
        // Looked up before any firing, as the strike may empty the tile; the strength is read
        // early for the same reason.
        const Ref<Unit> struck = g_.unit_at(t);
        const int32_t strength_before = u.strength;
        StrikeFire fire;
        if (rules_.carrier) {
            // The carrier's planes meet what any flyer meets, save a target that would rise to meet
            // them; they bring their own escort only when not kept over the fleet.
            const StrikeFireSwitches switches{true, true, false, u_.as<Carrier>()->mode != 0};
            fire = fire_before_strike(w_, f, t, switches);
        }
        // A submarine may dive away instead of being fought, but not when its tile holds a
        // resource. The dive is recorded and animated in place of combat.
        if (!g_.has_resource(t) && struck && struck->id == Game::sub_id &&
            g_.submarine_dives_from_attack(u_, struck)) {
            w_.replay_list->extend(ReplayStruct::make(f, t, 0, 0, 0, 0, replay_type::dive, 0,
                                                      Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
            w_.animate_submarine_dive_and_move(f, t);
        } else if (u.strength != 0) {
            w_.animate_unit_combat_and_tile_control_update(f, t, false, after_sail, false, false, false,
                                                           false, false);
        }
        if (rules_.carrier) {
            // Undoes any change to the carrier's strength since the start of the strike: a carrier
            // of 8 brought down to 6 stands at 8 again before the playback.
            u.set_strength(strength_before);
            fire.put_back();
        }
        play_and_clear(w_);
        if (rules_.carrier && !g_.campaign->tuvo && u.strength != 0) w_.animate_recon_spotting(u_, f, t);
        ui.draw_working_text_to_screen("");
        // Only firing in place costs action points here. The result stops at zero: with 2 points
        // left and a cost of 3, the ship is left with 0.
        if (!after_sail) {
            const int32_t cost = g_.campaign->movement_cost_list->i_th(Game::attack_cost_entry);
            u.set_action_points(u.action_points - cost < 0 ? 0 : u.action_points - cost);
        }
        return fire;
    }

    // A ship of strength 4 or less gives up its patrol and makes for a port. Otherwise it heads
    // for the second waypoint, or for the only one when the list has just one.
    MapPosition return_destination() {
        std::optional<MapPosition> wp;
        if (waypoints_ && u_->strength > 4) {
            if (waypoints_->count() > 1)
                wp = waypoints_->i_th(2);
            else if (waypoints_->count() == 1)
                wp = waypoints_->i_th(1);
        }
        if (!wp) return home_port();
        const int32_t side = u_->control_id;
        // A waypoint already occupied on the side's sea loop is exchanged for a neighbouring loop
        // tile if one is found, and otherwise kept as it is.
        if (g_.has_unit(*wp) && g_.is_loop_position(*wp, side) && g_.adjacent_loop(*wp, side, true))
            if (const std::optional<MapPosition> free = g_.adjacent_loop_position(*wp, side, true))
                return *free;
        return *wp;
    }

    // The code names both the range to plan over and the one recorded for the replay. Without fog
    // nothing is drawn at random, so the random sequence does not advance.
    int32_t return_range_code() {
        const bool fog = g_.options->fog_of_war;
        switch (rules_.return_range) {
            case ReturnRange::carrier_draws:
                // Under fog a carrier gets 4 three times in four and the plain range 0 otherwise.
                return !fog || g_.random_boolean(75) ? 4 : 0;
            case ReturnRange::warship_draws:
                if (u_->id == Game::sub_id || u_->id == Game::destroyer_id) return 1;
                break;
            case ReturnRange::destroyer_draws:
                break;
        }
        // Under fog two even draws follow each other: half the time 1, a quarter 2 and a quarter
        // 0.
        if (!fog || g_.random_boolean(50)) return 1;
        return g_.random_boolean(50) ? 2 : 0;
    }

    // Sails towards the patrol point or port and, if strikes remain and nothing hidden was met,
    // strikes once from the new tile. A ship that cannot get nearer stays and only has its
    // waypoints looked after.
    void return_sail(std::optional<MapPosition>& target) {
        const MapPosition destination = return_destination();
        if (destination == start_) {
            waypoint_upkeep(start_);
            return;
        }
        int32_t code = return_range_code();
        w_.unit_movement_list = movement_range_of_code(g_, u_, start_, code);
        // Works on whatever range the window holds at the time of the call and starts a fresh
        // operate list, so the second try is not affected by the first.
        const auto search = [&] {
            w_.unit_operate_list = make_ref<PositionList>();
            return g_.calculate_position_nearest_desired_destination_position(
                start_, destination, w_.unit_movement_list, w_.unit_operate_list, 0, 0, 0, false, false,
                true);
        };
        std::optional<MapPosition> to = search();
        if (!to || *to == start_) {
            // The careful range may leave no way forward, so the plain one is tried. The code
            // changes with it, since sail_ship records the code and the two must agree.
            code = 0;
            w_.unit_movement_list = movement_range_of_code(g_, u_, start_, 0);
            to = search();
        }
        if (!to || *to == start_) {
            waypoint_upkeep(start_);
            return;
        }
        const NavalSail s = sail_ship(w_, start_, *to, code);
        if (s.contact) {
            show_naval_contact(w_, *s.contact);
            naval_ambush(w_, *s.contact, s.end, rules_.submarine_ambush_rule);
            // Set whether or not the enemy fired, so that fire_in_place spends the ship after any
            // contact.
            target = s.contact;
        } else if (u_->strikes != 0) {
            target = g_.calculate_weakest_attackable_enemy_position(
                s.end, g_.calculate_unit_strike_range_list(s.end), true);
            if (target) {
                w_.animate_unit_combat_and_tile_control_update(s.end, *target, false, true, false, false,
                                                               false, false, false);
                play_and_clear(w_);
                w_.turn_ui().draw_working_text_to_screen("");
                u_->set_strikes(0);
            }
        }
        arrive(s.end);
    }

    // The waypoint upkeep and the plan mark and waypoint list going with the ship to `end`.
    void arrive(const MapPosition& end) {
        Campaign& c = *g_.campaign;
        if (g_.unit_at(end) != u_) {
            // Sunk on its way: out of its plan, and its patrol is over.
            if (c.plan_map->item(start_)) g_.remove_entry_from_plan(start_);
            c.waypoint_map->put(Ref<PositionList>(), start_);
            return;
        }
        waypoint_upkeep(end);
        c.plan_map->put(c.plan_map->item(start_), end);
        c.waypoint_map->put(c.waypoint_map->item(start_), end);
        // A ship that did not move must stop here: the lines below would erase the mark and
        // waypoint list just put on the same tile.
        if (end == start_) return;
        c.plan_map->put(Ref<PlanEvent>(), start_);
        c.waypoint_map->put(Ref<PositionList>(), start_);
    }

    // A patrol point reached (within three sea steps, both on the side's sea loops) is dropped.
    void waypoint_upkeep(const MapPosition& x) {
        // The last waypoint is never dropped, so a patrol keeps at least one point for
        // return_destination.
        if (!waypoints_ || waypoints_->count() <= 1 || waypoints_->off()) return;
        const MapPosition current = waypoints_->item();
        const int32_t side = u_->control_id;
        if (current != x && g_.position_within_range_of_other_position(current, x, 3, 2) &&
            g_.is_loop_position(current, side) && g_.is_loop_position(x, side))
            waypoints_->remove();
    }

    MainWindow& w_;
    Game& g_;
    // Held by reference, as are the window, game and progress; all of them must outlive the pass.
    const NavalPassRules& rules_;
    PhaseProgress& progress_;
    const bool first_;

    // Where the ship was taken up. The plan and waypoint maps are read by this tile until arrive
    // moves their entries.
    MapPosition start_;
    // Keeps the ship reachable after it is sunk; comparing it with the unit found on a tile is how
    // the pass learns whether it survived.
    Ref<Unit> u_;
    Ref<PositionList> waypoints_;
    MapPosition attack_;
    MapPosition target_;
    float score_ = 0.0f;
    std::optional<MapPosition> amphibious_goal_;
    Ref<Tile> target_tile_;
    Ref<Unit> target_unit_;
    Ref<Resource> target_resource_;
    int32_t saved_mode_ = 0;
};

}  // namespace naval_pass
}  // namespace

// The opening bracket is written here but the closing one is not: `letter` has to bring it, as "
// J)" does.
std::string naval_phase_text(MainWindow& w, const char* letter) {
    return w.localized_text("#THINKING=") + " (" + w.localized_text("#COMBAT=") + letter;
}

// The first round serves ships with several strikes, the second those with one left. Each ship
// gets a new ShipPass, so no target, waypoint or score carries over from one to the next.
void run_naval_combat_passes(MainWindow& w, const NavalPassRules& rules) {
    PhaseProgress progress(w, naval_phase_text(w, rules.letter));
    for (const bool first : {true, false}) {
        if (!first) progress.unit_taken_up();
        const Ref<PositionList> ships = w.game->sorted_offensive_naval_unit_list;
        for (int32_t i = 1; i <= ships->count(); ++i) {
            w.turn_ui().process_pending_message();
            naval_pass::ShipPass(w, rules, progress, first).handle(ships->i_th(i));
        }
    }
}

// unit_movement_list must already hold this ship's range from `from`, and range_code must name
// that range. The sail may end short of `to`, so callers go on from the returned end, not from the
// tile they asked for.
NavalSail sail_ship(MainWindow& w, const MapPosition& from, const MapPosition& to, int32_t range_code) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(from);
    if (!u) throw RuntimeFailure("no ship stands at the start of the sail");
    const bool fog = g.options->fog_of_war;
    const Ref<PositionList> way =
        g.calculate_shortest_unit_movement_path(u, from, to, w.unit_movement_list, fog, w.ai_turn);
    NavalSail s;
    s.end = move_end_of_way(g, *way, from);
    // Looked for before the move is played and only under fog; without fog a sail never reports a
    // contact.
    if (fog && g.adjacent_hidden_unit(s.end, u->type_id, 1))
        s.contact = g.adjacent_hidden_unit_position(s.end, u->type_id, 1);
    // A way that ends where it began is played all the same: the playback spends the ship.
    w.replay_list->extend(ReplayStruct::make(from, s.end, range_code, 0, 0, 0, replay_type::move, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    play_and_clear(w);
    return s;
}

void show_naval_contact(MainWindow& w, const MapPosition& contact) {
    TurnUi& ui = w.turn_ui();
    ui.draw_unit_selection_highlight_on_map_surface(contact);
    ui.draw_map_to_screen();
    // The highlight above is drawn in any case; only the announcement depends on this setting.
    if (!w.messages_ai_turn) return;
    const Ref<Unit> x = w.game->unit_at(contact);
    ui.splash_message(w.quick_animation ? 300 : 1000, w.localized_text("#SURPRISE_ENEMY_CONTACT="),
                      x ? x->country_id : 0, "", "");
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
}

// The roles are turned round: the hidden enemy attacks from `contact` and the ship on `end`
// defends. False means that no shot was fired, which callers may take as leave for a counter
// strike.
bool naval_ambush(MainWindow& w, const MapPosition& contact, const MapPosition& end, bool submarine_rule,
                  bool carrier_rule) {
    Game& g = *w.game;
    const Ref<Unit> x = g.unit_at(contact);
    const Ref<Unit> u = g.unit_at(end);
    if (!x || !u || !g.enemy_unit_of_country(x, u->country_id)) return false;
    // The enemy fires only if it expects to lose no more than the ship does: estimates of 3 and 3
    // lead to a fight, 4 against 3 does not.
    if (g.calculate_estimated_attacker_losses(contact, end, true, false, false) >
        g.calculate_estimated_defender_losses(contact, end, true, false, false, false))
        return false;
    if (submarine_rule && x->id == Game::sub_id) {
        const Ref<Sub> sub = x.as<Sub>();
        if ((sub && sub->mode != 0) || u->id == Game::destroyer_id) return false;
    }
    if (carrier_rule && x->id == Game::carrier_id && x->strength == 0) return false;
    w.animate_unit_combat_and_tile_control_update(contact, end, true, false, false, false, false, false,
                                                  false);
    play_and_clear(w);
    return true;
}

// The ship has to stand on `end`, since its kind is read from there for the working line. With no
// enemy to attack from that tile nothing happens.
void naval_counter_strike(MainWindow& w, const MapPosition& end) {
    Game& g = *w.game;
    const std::optional<MapPosition> target =
        g.calculate_weakest_attackable_enemy_position(end, g.calculate_unit_strike_range_list(end), true);
    if (!target) return;
    w.turn_ui().draw_working_text_to_screen(
        naval_strike_text(w, *g.unit_at(end), std::to_string(g.combat_mode)));
    w.animate_unit_combat_and_tile_control_update(end, *target, false, true, false, false, false, false,
                                                  false);
    play_and_clear(w);
    w.turn_ui().draw_working_text_to_screen("");
}

// With "12" as the number and a cruiser, the text reads as the localized combat word followed by
// "(12): ", the cruiser's type name and " -> ".
std::string naval_strike_text(MainWindow& w, const Unit& u, const std::string& number) {
    return w.localized_text("#COMBAT=") + "(" + number + "): " + w.unit_type_names()[u.id] + " -> ";
}

}  // namespace qz7
