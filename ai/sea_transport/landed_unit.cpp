// The computer's troops just put ashore.
#include "ai/sea_transport/landed_unit.h"

#include <cstdio>

#include "ai/opportunity/land_unit_actions.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {
namespace {

// True for the headquarters, for every id from anti_air_id through airships_id, and for cavalry
// when the campaign's tuvo flag is set. The middle test is a span of numbers, so a unit id added
// or moved inside it changes the answer. Both the strike after a move and the plan's count in
// landed_unit_acts depend on it.
bool gun_or_staff(const Game& g, int32_t id) {
    return id == Game::hq_id || (id >= Game::anti_air_id && id <= Game::airships_id) ||
           (id == Game::cavalry_id && g.campaign->tuvo);
}

// Gate for the strike after a move that met nobody: the owner must be fully mobilized and the unit
// must not be one that gun_or_staff names.
bool follow_up_attacker(Game& g, const Unit& u) {
    return g.country(u.country_id)->mobilization == Game::full_mobilization && !gun_or_staff(g, u.id);
}

// Whether an enemy of any fighting kind could reach the landing tile this turn.
bool landing_threatened(Game& g, const MapPosition& l, const Unit& u) {
    // The loop runs over unit ids up to partisans_id, but ids above tank_group_id are passed over
    // except partisans themselves, and airships count only with tuvo set. The first kind found in
    // range ends the search, so a quiet tile costs the most queries.
    for (int32_t k = Game::hq_id; k <= Game::partisans_id; ++k) {
        if (k == Game::airships_id && !g.campaign->tuvo) continue;
        if (k > Game::tank_group_id && k != Game::partisans_id) continue;
        if (g.enemy_units_within_range_of_position(1, l, u.country_id, k, 1.0f, true, false)) return true;
    }
    return false;
}

// The %g format drops trailing zeros and keeps at most six significant digits, so 2.5 gives "2.5"
// and 3.0 gives "3". The longest such text fits well within the buffer.
std::string weight_text(float weight) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(weight));
    return buffer;
}

class LandedUnit {
  public:
    LandedUnit(MainWindow& w, const MapPosition& l) : w_(w), g_(*w.game), l_(l) {}

    // A town to take first, then the best tile to land on, then the best place to attack from.
    void advance(const Ref<LandUnit>& u, const Ref<PlanEvent>& plan) {
        const Ref<List<Ref<MapEdge>>> range =
            g_.calculate_unit_movement_range_list(u, l_, make_ref<PositionList>());
        w_.unit_movement_list = range;
        // Three searches in falling order of preference, each tried only if the one before found
        // nothing. The last needs a plan, since it aims at the plan's goal. `attack` is set only
        // by that third search, so further down a non-null `attack` means the tile was chosen for
        // a strike on attack->node2 from attack->node1.
        std::optional<MapPosition> to = g_.calculate_capturable_city_position(range);
        Ref<MapEdge> attack;
        if (!to) to = g_.calculate_best_unload_position(l_, range);
        if (!to && plan) {
            attack = g_.calculate_best_attack_position(l_, plan->goal(), range);
            if (attack) to = attack->node1;
        }
        // With no tile from any of the searches the unit neither moves nor strikes, and its action
        // points stay as they are.
        if (!to) return;
        // The best tile is the beach itself, so no move is made and the strike is of the kind made
        // in place. Both helpers spend the unit only if they have a target.
        if (*to == l_) {
            if (attack)
                attack_from_beach(*u, attack->node2, weight_text(attack->weight));
            else
                attack_weakest_from_beach(*u);
            return;
        }
        w_.unit_movement_list = g_.calculate_unit_movement_range_list(u, l_, make_ref<PositionList>());
        const LandUnitMove move = move_land_unit_with_surprise_contact(
            w_, l_, *to, w_.unit_movement_list, ContactRule{std::nullopt, false, std::nullopt});
        // From here on everything is reckoned from where the move really ended, not from the tile
        // that was asked for.
        const MapPosition end = move.destination;
        std::optional<MapPosition> target;
        std::string shown;
        // Sets the target and the text shown for it together, so the working line cannot name the
        // rule of some other search.
        const auto weakest_from_end = [&] {
            target = g_.calculate_weakest_attackable_enemy_position(end, g_.calculate_unit_strike_range_list(end),
                                                                    true);
            // The rule of the search that chose the target, read once it has chosen.
            shown = std::to_string(g_.combat_mode);
        };
        // After a contact the planned attack is dropped and the weakest enemy around the end tile
        // is sought instead. It needs a unit still standing there that was not ambushed. Only
        // mobilization is asked here; gun_or_staff is not consulted as it is in the branch without
        // contact.
        if (move.contact) {
            if (!move.ambushed && g_.has_unit(end) &&
                g_.country(u->country_id)->mobilization == Game::full_mobilization)
                weakest_from_end();
        } else if (follow_up_attacker(g_, *u)) {
            // The planned attack keeps its own target and shows its weight; a move to a town or a
            // landing tile has no target yet and must search for one.
            if (attack) {
                target = attack->node2;
                shown = weight_text(attack->weight);
            } else {
                weakest_from_end();
            }
        }
        // Covers both cases: no strike was allowed, or the search found no enemy.
        if (!target) return;
        w_.turn_ui().draw_working_text_to_screen(land_attack_text(w_, u->id, shown));
        // The fourth argument marks the attack as made after a move; attack_from_beach passes
        // false there.
        w_.animate_unit_combat_and_tile_control_update(end, *target, false, true, false, false, false, false,
                                                       false);
        w_.animate_replay_list();
        w_.replay_list->wipe_out();
        w_.turn_ui().draw_working_text_to_screen("");
    }

    // The weakest enemy in reach of the beach, attacked under the number of the rule that chose it.
    void attack_weakest_from_beach(Unit& u) {
        // The search runs as its own statement before the call below, because combat_mode is read
        // for the text and must already hold the rule of this search.
        const std::optional<MapPosition> target = g_.calculate_weakest_attackable_enemy_position(
            l_, g_.calculate_unit_strike_range_list(l_), false);
        attack_from_beach(u, target, std::to_string(g_.combat_mode));
    }

    // The one attack from where the unit stands; it is spent after it.
    void attack_from_beach(Unit& u, const std::optional<MapPosition>& target, const std::string& score) {
        // Without a target the unit is not spent: the return comes before its action points and
        // strikes are cleared.
        if (!target) return;
        w_.turn_ui().draw_working_text_to_screen(land_attack_text(w_, u.id, score));
        w_.animate_unit_combat_and_tile_control_update(l_, *target, false, false, false, false, false, false,
                                                       false);
        w_.animate_replay_list();
        w_.replay_list->wipe_out();
        w_.turn_ui().draw_working_text_to_screen("");
        // Both are cleared whatever was left, so a unit with two strikes still attacks once only.
        u.set_action_points(0);
        u.set_strikes(0);
    }

  private:
    MainWindow& w_;
    Game& g_;
    MapPosition l_;
};

}  // namespace

void unload_transport(MainWindow& w, const Transport& t, const MapPosition& p, const MapPosition& landing) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    const bool fog = g.options->fog_of_war;
    if (!(fog && c.ai_fog_of_war_map->item(p) == 1 && c.ai_fog_of_war_map->item(landing) == 1))
        w.turn_ui().draw_working_text_to_screen(w.localized_text("#UNLOAD=") + ": " +
                                                (fog || t.name.empty() ? w.unit_type_names()[t.id] : t.name));
    w.replay_list->extend(ReplayStruct::make(p, landing, 0, 0, 0, 0, replay_type::unloading, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    w.animate_replay_list();
    w.replay_list->wipe_out();
    // The mark is copied before the old tile is cleared; the other way round the plan would be
    // lost. The two tiles must differ, or the second line would wipe what the first one wrote. A
    // transport without a plan leaves an empty mark on the landing tile.
    c.plan_map->put(c.plan_map->item(p), landing);
    c.plan_map->put(Ref<PlanEvent>(), p);
}

// Call it after unload_transport, which brings the plan's mark to the beach. The unit is looked up
// on the map, not passed in, so a landing that left nobody there is handled too.
void landed_unit_acts(MainWindow& w, const MapPosition& beach, const LandingPlanRules& rules) {
    Game& g = *w.game;
    Map<Ref<PlanEvent>>& marks = *g.campaign->plan_map;
    const Ref<PlanEvent> plan = marks.item(beach);
    const Ref<LandUnit> u = g.unit_at(beach).as<LandUnit>();
    const Ref<Resource> r = g.resource_at(beach);
    LandedUnit landed(w, beach);
    if (u) {
        // Can hold only when the caller's rules ask for it; the sea landing passes false, so its
        // units may advance even from the goal.
        const bool on_goal = rules.holds_goal && plan && beach == plan->goal();
        // A unit advances if it has an action point, is not held on the goal, and stands where
        // nothing needs guarding: no resource, one with an id up to mine_id, or no threat. The
        // threat scan comes last, so it runs only for resources above mine_id. In the other cases
        // the unit attacks from the beach.
        if (u->action_points >= 1 && !on_goal &&
            (!r || r->id <= Game::mine_id || !landing_threatened(g, beach, *u)))
            landed.advance(u, plan);
        else
            landed.attack_weakest_from_beach(*u);
    }
    // Read afresh, since the unit's moves and fights may have changed the marks since `plan` was
    // taken.
    const Ref<PlanEvent> mark = marks.item(beach);
    if (!mark) return;
    // Under the minor plan each landed unit lowers the number wanted; under another plan only
    // units outside gun_or_staff do. A headquarters landed under the larger plan therefore leaves
    // it without lowering the number, and a unit lost on the way lowers it under neither.
    if (u && (mark->id == rules.minor_plan_id || !gun_or_staff(g, u->id))) mark->want_one_fewer();
    g.remove_entry_from_plan(beach);
}

}  // namespace qz7
