// The computer's warships regroup once a turn: to their plan's goal, damaged or short of supply to a
// safe port, submarines onto enemy convoy routes, destroyers after the raiders of the side's own
// convoys, every other ship to the nearest port; then each strikes what it can reach from where it
// ended, unless a hidden enemy ambushed it on arrival.
#include <optional>
#include <string>

#include "ai/common/shared_rules.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "ai/naval_moves/fleet_voyages.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/movement/range_codes.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The comparison relies on the build-up plan ids forming one unbroken range between these two
// constants.
bool build_up_kind(int32_t id) {
    return id >= Game::build_up_offensive_plan_id && id <= Game::build_up_transport_minor_plan_id;
}

// No enemy capital ship, air fleet or bomber can get at the position this turn.
bool out_of_enemy_reach(Game& g, const Unit& u, const MapPosition& p) {
    for (const int32_t kind : {Game::battleship_id, Game::cruiser_id, Game::destroyer_id, Game::carrier_id}) {
        if (g.enemy_units_within_range_of_position(1, p, u.country_id, kind, 1.0f, false, true)) return false;
    }
    return !g.enemy_air_fleet_within_range_of_position(p, u.country_id, true, false, false, false, false) &&
           !g.enemy_bomber_within_range_of_position(p, u.country_id, true, false, false);
}

// Empty only when neither search finds a port, so a threatened port is still preferred to none.
std::optional<MapPosition> safe_port_else_any(Game& g, const MapPosition& p, bool m) {
    if (auto port = g.calculate_nearest_non_threatened_port_position(p, true, m)) return port;
    return g.calculate_nearest_port_position(p, true, false, m);
}

const MoveVariant& naval_regrouping_line() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.action_key = "#REORGANIZATION=";
        m.step_label = "(3): ";
        return m;
    }();
    return v;
}

// Handles one ship for one move. The steps pass their results on through the fields: the
// destination methods set d_, kept_, raider_ and convoy_flag_, the range methods set code_ and the
// window's lists, and the later steps read them. The order in run is therefore fixed.
class ShipRegrouping {
  public:
    ShipRegrouping(MainWindow& w, const MapPosition& p, const Ref<Unit>& u)
        : w_(w), g_(*w.game), p_(p), u_(u), m_(owner_fully_mobilized(g_, *u)) {}

    void run() {
        // A plan that yields no destination leaves the ship where it is; the fallback to the
        // nearest port is for ships without a plan.
        if (const Ref<PlanEvent> plan = g_.campaign->plan_map->item(p_)) {
            if (!g_.has_plan(plan)) throw RuntimeFailure("a ship is marked with a plan the plan list lacks");
            d_ = destination_with_plan(*plan);
        } else {
            destination_without_plan();
            if (!d_) {
                d_ = g_.calculate_nearest_port_position(p_, true, false, m_);
                convoy_flag_ = true;
            }
        }
        // Returning here or just below leaves the ship's mode, action points and strikes as they
        // were, because only a completed move spends them.
        if (!d_ || *d_ == p_) return;
        // The ship is already beside an occupied destination and could get no nearer.
        if (g_.position_within_range_of_other_position(p_, *d_, 1, Game::naval_type_id) && g_.has_unit(*d_))
            return;
        // Has to run before end_position: besides choosing the code it fills the window's movement
        // lists that the search reads.
        const int32_t first_code = range_code();
        const std::optional<MapPosition> q = end_position(first_code);
        if (!q) return;
        // The mode depends on the end tile, so it can be set only now.
        set_submarine_mode(*q);
        draw_action_line(w_, naval_regrouping_line(), *u_, p_, *q, *d_);
        move_and_strike(*q);
    }

  private:
    std::optional<MapPosition> destination_with_plan(const PlanEvent& plan) {
        // Read whatever the plan's kind, so the goal list is expected to hold at least one entry.
        const MapPosition goal = plan.goal_position_list->i_th(1);
        const bool strong = u_->strength > 5;
        const bool supplied = u_->supply > 5;
        if (plan.id == Game::offensive_plan_id)
            return strong && supplied ? goal : safe_port_else_any(g_, p_, m_);
        if (plan.id == Game::defensive_plan_id) {
            // A major country's ship with strength and supply of 6 or more gets no destination and
            // stays put; a weaker one, or one of a minor country, heads for the goal.
            if (Game::is_minor_country_id(u_->country_id) || !strong || !supplied) return goal;
            return std::nullopt;
        }
        // A goal already within strike range needs no move, so the ship stays.
        if (build_up_kind(plan.id) && strong && !g_.calculate_unit_strike_range_list(p_)->has(goal))
            return goal;
        return std::nullopt;
    }

    void destination_without_plan() {
        const bool fit = u_->strength > 5 && u_->supply > 5 && m_;
        if (u_->id == Game::sub_id && fit && g_.is_enemy_convoy_path_position(p_, u_) &&
            out_of_enemy_reach(g_, *u_, p_)) {
            // Naming its own tile as destination makes run return at once, so the submarine holds
            // its station with its points and strikes unspent.
            d_ = p_;
            kept_ = p_;
            return;
        }
        if (u_->id == Game::sub_id && fit) {
            g_.calculate_raider_helper_data(false);
            d_ = g_.calculate_nearest_convoy_path_position(p_, u_);
            convoy_flag_ = true;
            // A type value of 6 gives a reach of 12. In summer a route farther off than that is
            // dropped, unless the submarine's tile is on the list of those to be moved: it then
            // stays if it already lies on an enemy route, and otherwise gets no destination, which
            // run turns into the nearest port.
            const float reach = 2.0f * static_cast<float>(u_->combat_target_info->ap);
            if (d_ && g_.campaign->season == Campaign::kSummer &&
                reach < g_.calculate_distance_between_naval_positions(p_, *d_)) {
                if (!(g_.sub_to_be_moved_list->has(p_) && *d_ != p_))
                    d_ = g_.is_enemy_convoy_path_position(p_, u_) ? std::optional<MapPosition>(p_)
                                                                  : std::nullopt;
            }
            if (d_) kept_ = d_;
            return;
        }
        if (u_->id == Game::destroyer_id && u_->strength > 5 && u_->supply > 3 && m_) {
            raider_ = g_.calculate_nearest_convoy_raider_position(p_);
            if (!raider_) return;
            const float reach = 3.0f * static_cast<float>(u_->combat_target_info->ap);
            // One node within reach is enough, and the destination is node1 whichever node that
            // was. With a type value of 5 the limit is 15. If none is in reach, d_ stays empty and
            // run picks a port.
            for (const MapPosition& at : {raider_->node1, raider_->node2, raider_->node3}) {
                if (reach >= g_.calculate_distance_between_naval_positions(p_, at)) {
                    d_ = raider_->node1;
                    convoy_flag_ = false;
                    return;
                }
            }
            return;
        }
        // On a tile with a resource d_ stays empty, and run then searches for the nearest port
        // without asking whether it is threatened.
        if (!g_.has_resource(p_)) d_ = g_.calculate_nearest_non_threatened_port_position(p_, true, m_);
        convoy_flag_ = true;
    }

    // The movement range the ship plans over, by the first case that applies; draws only where needed.
    int32_t range_code() {
        const bool fog = g_.options->fog_of_war;
        int32_t code = 0;
        // The order of the tests decides which draws are made: a submarine draws nothing, nor does
        // a ship without a raider when there is no fog. Under fog, such a ship other than a
        // carrier gets code 1 in 50 of 100 cases, code 4 in 37.5, and codes 2 and 0 in 6.25 each.
        // A carrier gets 1 or 4, a destroyer with a raider 2 or 0.
        if (u_->id == Game::sub_id || (!raider_ && (!fog || g_.random_boolean(50))))
            code = 1;
        else if (u_->id == Game::carrier_id || (!raider_ && g_.random_boolean(75)))
            code = 4;
        else if (g_.random_boolean(50))
            code = 2;
        plan_over(code);
        return code;
    }

    void plan_over(int32_t code) {
        w_.unit_movement_list = movement_range_of_code(g_, u_, p_, code);
        w_.unit_operate_list = make_ref<PositionList>();
        // sail_ship is given this code later, so it must match the range the end tile was chosen
        // from.
        code_ = code;
    }

    std::optional<MapPosition> nearest(bool flag) {
        return g_.calculate_position_nearest_desired_destination_position(
            p_, *d_, w_.unit_movement_list, w_.unit_operate_list, 0, 0, 0, flag, false, true);
    }

    std::optional<MapPosition> end_position(int32_t) {
        // Tries the chosen range with the convoy flag and then without it, and repeats both over
        // range 0 before giving up. The second plan_over replaces the lists and code_ together.
        std::optional<MapPosition> q = nearest(convoy_flag_);
        if (!q) q = nearest(false);
        if (q) return q;
        plan_over(0);
        q = nearest(convoy_flag_);
        if (!q) q = nearest(false);
        return q;
    }

    void set_submarine_mode(const MapPosition& q) {
        const Ref<Sub> sub = u_.as<Sub>();
        if (!sub) return;
        // The convoy tests look at the tile where the submarine will end, the fog test at the one
        // it leaves.
        if ((kept_ && q == *kept_) || g_.is_enemy_convoy_path_position(q, u_) ||
            fog_hides_surfaced_submarine(g_, p_))
            surface_submarine(*sub);
        else
            dive_submarine(*sub);
    }

    void move_and_strike(const MapPosition& q) {
        const NavalSail s = sail_ship(w_, p_, q, code_);
        if (s.contact) {
            show_naval_contact(w_, *s.contact);
            // The ambush is resolved first, whatever the mobilization; m_ decides only whether the
            // ship may answer when the enemy did not strike.
            if (!naval_ambush(w_, *s.contact, s.end, true) && m_) naval_counter_strike(w_, s.end);
        } else if (m_) {
            strike_loop(s.end);
        }
        spend_and_carry_plan(s.end);
    }

    void strike_loop(const MapPosition& e) {
        std::optional<MapPosition> t =
            g_.calculate_weakest_attackable_enemy_position(e, g_.calculate_unit_strike_range_list(e), true);
        while (u_->strikes != 0 && t) {
            w_.turn_ui().draw_working_text_to_screen(
                naval_strike_text(w_, *u_, std::to_string(g_.combat_mode)));
            w_.animate_unit_combat_and_tile_control_update(e, *t, false, true, false, false, false, false,
                                                           false);
            play_and_clear(w_);
            w_.turn_ui().draw_working_text_to_screen("");
            // Counts down and stops at 0. A ship lost in the fight has its strikes cleared, which
            // ends the loop; a new target is sought only once the old one is gone.
            u_->set_strikes(u_->strikes > 1 ? u_->strikes - 1 : 0);
            if (!g_.has_unit(e))
                u_->set_strikes(0);
            else if (!g_.has_unit(*t))
                t = g_.calculate_weakest_attackable_enemy_position(e, g_.calculate_unit_strike_range_list(e),
                                                                   true);
        }
    }

    void spend_and_carry_plan(const MapPosition& e) {
        u_->set_action_points(0);
        // Must come before the strikes are cleared: a carrier with 2 strikes left keeps 2
        // intercepts.
        if (u_->id == Game::carrier_id) u_->set_intercepts(u_->strikes);
        u_->set_strikes(0);
        Campaign& c = *g_.campaign;
        const Ref<PlanEvent> plan = c.plan_map->item(p_);
        if (!plan) return;
        if (g_.unit_at(e) != u_) {
            // Sunk on its way: its plan is one ship smaller now, not at the next recount.
            g_.remove_entry_from_plan(p_);
            return;
        }
        c.plan_map->put(plan, e);
        // Without this test, a ship that ended on its starting tile would lose the mark just put
        // there.
        if (e != p_) c.plan_map->put(Ref<PlanEvent>(), p_);
    }

    MainWindow& w_;
    Game& g_;
    const MapPosition p_;
    const Ref<Unit> u_;
    // Initialized from g_, so it has to stay declared after it.
    const bool m_;
    std::optional<MapPosition> d_;
    std::optional<MapPosition> kept_;
    Ref<RaiderEdge> raider_;
    bool convoy_flag_ = false;
    int32_t code_ = 0;
};

}  // namespace

void MainWindow::handle_naval_unit_reorganization() try {
    Game& g = *game;
    PhaseProgress progress(
        *this, localized_text("#THINKING=") + " (" + localized_text("#NAVAL_REORGANIZATION=") + ")");
    g.calculate_raider_helper_data(true);
    const Ref<PositionList> ships = g.sorted_offensive_naval_unit_list;
    for (int32_t i = 1; i <= ships->count(); ++i) {
        const MapPosition p = ships->i_th(i);
        turn_ui().process_pending_message();
        // The list holds positions, so the unit is looked up afresh: a ship sunk earlier in the
        // pass is gone, and one that has already moved is skipped for its 0 action points.
        const Ref<Unit> u = g.unit_at(p);
        if (!u || u->action_points == 0 || u->id == Game::transport_id ||
            u->id == Game::amphibious_transport_id)
            continue;
        progress.unit_taken_up();
        if (const Ref<Carrier> carrier = u.as<Carrier>()) {
            carrier->set_mode(0);
            if (carrier->strength > 5 && carrier->carrier_strength > 5) {
                carrier->set_cap_mode(0);
                turn_ui().draw_map_layers_on_background();
                turn_ui().draw_map_entry_to_screen(p);
            }
        }
        // A new object for each ship, so no destination, raider or flag carries over to the next.
        ShipRegrouping(*this, p, u).run();
    }
}
// The function body is a try block, and the language requires a handler after it, which this macro
// supplies.
QZ7_TURN_GUARD("handle_naval_unit_reorganization")

}  // namespace qz7
