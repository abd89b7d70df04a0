// The computer's loaded transports with no waypoint left sail for the port by their plan's goal and put
// their troops ashore; the landed unit takes a town in reach, moves to strike or attacks from the beach,
// and leaves the plan.
#include <cstdio>

#include "ai/defence/landing_tile.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "ai/opportunity/land_unit_actions.h"
#include "ai/regrouping/move_kernel.h"
#include "ai/sea_transport/ship_aside.h"
#include "ai/sea_transport/transport_scan.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

// Range codes the playback retraces.
constexpr int32_t kPortReach = 3;
constexpr int32_t kGeneralRange = 0;

bool gun_or_staff(const Game& g, int32_t id) {
    return id == Game::hq_id || (id >= Game::anti_air_id && id <= Game::airships_id) ||
           (id == Game::cavalry_id && g.campaign->tuvo);
}

bool follow_up_attacker(Game& g, const Unit& u) {
    return g.country(u.country_id)->mobilization == Game::full_mobilization && !gun_or_staff(g, u.id);
}

// Whether an enemy of any fighting kind could reach the landing tile this turn.
bool landing_threatened(Game& g, const MapPosition& l, const Unit& u) {
    for (int32_t k = Game::hq_id; k <= Game::partisans_id; ++k) {
        if (k == Game::airships_id && !g.campaign->tuvo) continue;
        if (k > Game::tank_group_id && k != Game::partisans_id) continue;
        if (g.enemy_units_within_range_of_position(1, l, u.country_id, k, 1.0f, true, false)) return true;
    }
    return false;
}

std::string weight_text(float weight) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(weight));
    return buffer;
}

class SeaLanding {
  public:
    explicit SeaLanding(MainWindow& w)
        : w_(w), g_(*w.game), progress_(w, transport_stage_text(w, "#UNLOAD=")) {}

    void run() {
        for_each_unmoved_transport(w_, Game::transport_id,
                                   {Game::transport_plan_id, Game::transport_minor_plan_id},
                                   [&](const MapPosition& p, const Ref<Transport>& t,
                                       const Ref<PlanEvent>& plan) { serve(p, t, plan); });
    }

  private:
    void serve(const MapPosition& p, const Ref<Transport>& t, const Ref<PlanEvent>& plan) {
        Campaign& c = *g_.campaign;
        const Ref<PositionList> waypoints = c.waypoint_map->item(p);
        if (waypoints && waypoints->count() > 1) return;
        progress_.unit_taken_up();
        const MapPosition goal = plan->goal();
        Ref<PositionList> candidates = make_ref<PositionList>();
        w_.unit_movement_list =
            g_.calculate_unit_movement_range_list_for_ai_naval_units(t, p, false, true, false);
        int32_t code = kPortReach;
        std::optional<MapPosition> d =
            g_.calculate_best_transport_disembark_position(p, goal, w_.unit_movement_list);
        if (!d) {
            candidates = make_ref<PositionList>();
            w_.unit_movement_list = g_.calculate_unit_movement_range_list(t, p, candidates);
            code = kGeneralRange;
            d = g_.calculate_best_transport_disembark_position(p, goal, w_.unit_movement_list);
        }
        if (!d) return;
        clear_disembark_position(*d, candidates);
        if (*d == p) {
            land(t, p);
            return;
        }
        if (const std::optional<MapPosition> end = sail(p, *d, t, *plan, code)) land(t, *end);
    }

    // Whoever stands there with action points and somewhere to go, of any owner, but a transport.
    void clear_disembark_position(const MapPosition& d, const Ref<PositionList>& candidates) {
        Campaign& c = *g_.campaign;
        const Ref<Unit> b = g_.unit_at(d);
        if (!b || b->action_points == 0 || Game::is_transport_id(b->id) ||
            !g_.edge_list_has_map_position(w_.unit_movement_list, d))
            return;
        if (!g_.calculate_nearest_unit_bump_position(d,
                                                     g_.calculate_unit_movement_range_list(b, d, candidates)))
            return;
        const Ref<List<Ref<MapEdge>>> range = g_.calculate_unit_movement_range_list(b, d, candidates);
        const MapPosition aside = *g_.calculate_nearest_unit_bump_position(d, range);
        const MapPosition end = move_unit_aside_at_sea(w_, d, aside, range);
        if (g_.has_unit(end)) c.plan_map->put(c.plan_map->item(d), end);
        if (c.plan_map->item(d)) g_.remove_entry_from_plan(d);
    }

    // Answers where the transport ended, none when it was sunk.
    std::optional<MapPosition> sail(const MapPosition& p, const MapPosition& d, const Ref<Transport>& t,
                                    const PlanEvent& plan, int32_t code) {
        Campaign& c = *g_.campaign;
        const bool fog = g_.options->fog_of_war;
        if (!(fog && c.ai_fog_of_war_map->item(p) == 1 && c.ai_fog_of_war_map->item(d) == 1)) {
            std::string text = w_.localized_text("#TRANSPORT=") + "(5): ";
            if (fog) {
                text += w_.unit_type_names()[t->id] + " -> ";
            } else {
                text += (t->name.empty() ? w_.unit_type_names()[t->id] : t->name) + " -> ";
                if (const Ref<Resource> r = g_.resource_at(plan.goal()))
                    text += r->name.empty() ? w_.resource_type_names()[r->id] : r->name;
            }
            w_.turn_ui().draw_working_text_to_screen(text);
        }
        const Ref<PositionList> way =
            g_.calculate_shortest_unit_movement_path(t, p, d, w_.unit_movement_list, fog, w_.ai_turn);
        const MapPosition end = way->is_empty() ? p : way->last();
        std::optional<MapPosition> contact;
        if (fog && g_.adjacent_hidden_unit(end, t->type_id, 1))
            contact = g_.adjacent_hidden_unit_position(end, t->type_id, 1);
        w_.replay_list->extend(ReplayStruct::make(p, end, code, 0, 0, 0, replay_type::move, 0,
                                                  Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
        play_naval_records(w_);
        if (contact) {
            show_naval_contact(w_, *contact);
            naval_ambush(w_, *contact, end, false);
        }
        if (!g_.has_unit(end)) {
            // Sunk on its way: the plan is one transport smaller from now on.
            g_.remove_entry_from_plan(p);
            return std::nullopt;
        }
        c.plan_map->put(c.plan_map->item(p), end);
        if (end != p) c.plan_map->put(Ref<PlanEvent>(), p);
        return end;
    }

    void land(const Ref<Transport>& t, const MapPosition& p) {
        Campaign& c = *g_.campaign;
        if (!g_.adjacent_empty_tile(p, Game::naval_type_id, Game::land_type_id, false))
            free_ai_landing_tile(w_, p, LandingTileRules::sea_landing());
        const std::optional<MapPosition> landing = g_.calculate_best_transport_unload_position(p);
        if (!landing) return;
        const MapPosition l = *landing;
        const bool fog = g_.options->fog_of_war;
        if (!(fog && c.ai_fog_of_war_map->item(p) == 1 && c.ai_fog_of_war_map->item(l) == 1))
            w_.turn_ui().draw_working_text_to_screen(
                w_.localized_text("#UNLOAD=") + ": " +
                (fog || t->name.empty() ? w_.unit_type_names()[t->id] : t->name));
        w_.replay_list->extend(ReplayStruct::make(p, l, 0, 0, 0, 0, replay_type::unloading, 0,
                                                  Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
        w_.animate_replay_list();
        w_.replay_list->wipe_out();
        const Ref<PlanEvent> plan = c.plan_map->item(p);
        c.plan_map->put(plan, l);
        c.plan_map->put(Ref<PlanEvent>(), p);

        const Ref<LandUnit> u = g_.unit_at(l).as<LandUnit>();
        const Ref<Resource> r = g_.resource_at(l);
        if (u && u->action_points >= 1 && (!r || r->id <= Game::mine_id || !landing_threatened(g_, l, *u)))
            advance(u, l, plan);
        else if (u)
            attack_from_beach(*u, l,
                              g_.calculate_weakest_attackable_enemy_position(
                                  l, g_.calculate_unit_strike_range_list(l), false),
                              std::to_string(g_.combat_mode));

        const Ref<PlanEvent> mark = c.plan_map->item(l);
        if (!mark) return;
        if (u && (mark->id == Game::transport_minor_plan_id || !gun_or_staff(g_, u->id)))
            mark->initial_size -= 1;
        g_.remove_entry_from_plan(l);
    }

    // A town to take first, then the best tile to land on, then the best place to attack from.
    void advance(const Ref<LandUnit>& u, const MapPosition& l, const Ref<PlanEvent>& plan) {
        const Ref<List<Ref<MapEdge>>> range =
            g_.calculate_unit_movement_range_list(u, l, make_ref<PositionList>());
        w_.unit_movement_list = range;
        std::optional<MapPosition> to = g_.calculate_capturable_city_position(range);
        Ref<MapEdge> attack;
        if (!to) to = g_.calculate_best_unload_position(l, range);
        if (!to && plan) {
            attack = g_.calculate_best_attack_position(l, plan->goal(), range);
            if (attack) to = attack->node1;
        }
        if (!to) return;
        const std::string score = attack ? weight_text(attack->weight) : std::to_string(g_.combat_mode);
        if (*to == l) {
            attack_from_beach(*u, l,
                              attack ? std::optional<MapPosition>(attack->node2)
                                     : g_.calculate_weakest_attackable_enemy_position(
                                           l, g_.calculate_unit_strike_range_list(l), false),
                              score);
            return;
        }
        w_.unit_movement_list = g_.calculate_unit_movement_range_list(u, l, make_ref<PositionList>());
        const LandUnitMove move = move_land_unit_with_surprise_contact(
            w_, l, *to, w_.unit_movement_list, ContactRule{std::nullopt, false, std::nullopt});
        const MapPosition end = move.destination;
        std::optional<MapPosition> target;
        std::string shown = std::to_string(g_.combat_mode);
        if (move.contact) {
            if (!move.ambushed && g_.has_unit(end) &&
                g_.country(u->country_id)->mobilization == Game::full_mobilization)
                target = g_.calculate_weakest_attackable_enemy_position(
                    end, g_.calculate_unit_strike_range_list(end), true);
        } else if (follow_up_attacker(g_, *u)) {
            if (attack) {
                target = attack->node2;
                shown = score;
            } else {
                target = g_.calculate_weakest_attackable_enemy_position(
                    end, g_.calculate_unit_strike_range_list(end), true);
            }
        }
        if (!target) return;
        w_.turn_ui().draw_working_text_to_screen(land_attack_text(w_, u->id, shown));
        w_.animate_unit_combat_and_tile_control_update(end, *target, false, true, false, false, false, false,
                                                       false);
        w_.animate_replay_list();
        w_.replay_list->wipe_out();
        w_.turn_ui().draw_working_text_to_screen("");
    }

    // The one attack from where the unit stands; it is spent after it.
    void attack_from_beach(Unit& u, const MapPosition& l, const std::optional<MapPosition>& target,
                           const std::string& score) {
        if (!target) return;
        w_.turn_ui().draw_working_text_to_screen(land_attack_text(w_, u.id, score));
        w_.animate_unit_combat_and_tile_control_update(l, *target, false, false, false, false, false, false,
                                                       false);
        w_.animate_replay_list();
        w_.replay_list->wipe_out();
        w_.turn_ui().draw_working_text_to_screen("");
        u.set_action_points(0);
        u.set_strikes(0);
    }

    MainWindow& w_;
    Game& g_;
    PhaseProgress progress_;
};

}  // namespace

void MainWindow::animate_sea_transport_move_and_unload() try { SeaLanding(*this).run(); }
QZ7_TURN_GUARD("animate_sea_transport_move_and_unload")

}  // namespace qz7
