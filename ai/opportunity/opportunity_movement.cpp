// The opportunity pass: every free land unit of the side to move that can reach an empty enemy town,
// or an enemy oil field or mine beside it, goes there at once and, when its country is fully
// mobilized, strikes the weakest enemy in reach while it has strikes. An empty enemy capital in reach
// draws in a weak unit and one from a town under threat as well. Units handled earlier change the map
// the later ones see.
#include <algorithm>
#include <vector>

#include "ai/opportunity/land_unit_actions.h"
#include "app/main_window.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Ground troops whose kind lets them range; support units, headquarters, flyers and the builders or
// the prepared drop of a plan stay.
bool ranging_kind(const Campaign& c, const Unit& u) {
    switch (u.id) {
        case Game::corps_id:
        case Game::army_id:
        case Game::commando_id:
        case Game::tank_group_id:
            return true;
        case Game::cavalry_id:
            return !c.tuvo;
        case Game::engineers_id: {
            const auto* engineers = dynamic_cast<const Engineers*>(&u);
            return engineers == nullptr || !engineers->fortification_start_date;
        }
        case Game::paratroops_id: {
            const auto* paratroops = dynamic_cast<const Paratroops*>(&u);
            return paratroops == nullptr || !paratroops->prepared;
        }
        default:
            return false;
    }
}

// Whether an enemy ground unit of any kind could reach the tile this turn.
bool threatened(Game& g, const MapPosition& p, int32_t country_id) {
    for (int32_t kind = Game::hq_id; kind <= Game::partisans_id; ++kind) {
        const bool asked = kind <= Game::rail_gun_id || (kind == Game::airships_id && g.campaign->tuvo) ||
                           kind == Game::tank_group_id || kind == Game::partisans_id;
        if (asked && g.enemy_units_within_range_of_position(1, p, country_id, kind, 1.0f, true, false)) return true;
    }
    return false;
}

// A ground unit that can move, and that holds neither its capital nor the plan positions it garrisons
// or fortifies.
bool may_move_at_all(Game& g, const LandUnit& u, const MapPosition& p) {
    if (!ranging_kind(*g.campaign, u) || u.action_points == 0) return false;
    if (const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
        plan && (plan->id == Game::garrison_plan_id || plan->id == Game::fortify_plan_id))
        return false;
    const Ref<Resource> r = g.resource_at(p);
    return !r || r->id != Game::capital_id;
}

// A unit holds its capital, the plan positions it garrisons or fortifies, and a town or stronghold
// that an enemy could take once it left; a weak one stays.
bool free_to_range(Game& g, const LandUnit& u, const MapPosition& p) {
    if (u.strength <= 5 || !may_move_at_all(g, u, p)) return false;
    const Ref<Resource> r = g.resource_at(p);
    if (!r || r->id <= Game::mine_id) return true;
    return !threatened(g, p, u.country_id);
}

// The tiles of the map's capitals; a capital stays one for the whole pass.
std::vector<MapPosition> capital_tiles(Game& g) {
    std::vector<MapPosition> out;
    for (int32_t y = 0; y < g.map_height; ++y)
        for (int32_t x = 0; x < g.map_width; ++x) {
            const MapPosition p{x, y};
            if (g.has_resource(p) && g.resource_at(p)->id == Game::capital_id) out.push_back(p);
        }
    return out;
}

bool empty_enemy_capital(Game& g, const MapPosition& p) {
    return !g.has_unit(p) && g.enemy_resource(g.resource_at(p), p);
}

// An enemy capital standing empty is worth what the weak unit or the town left open would cost: any
// unit that may move at all and reaches one this turn walks in. The first such capital in range order.
std::optional<MapPosition> empty_enemy_capital_in_reach(Game& g, const Ref<LandUnit>& u, const MapPosition& p,
                                                        const std::vector<MapPosition>& capitals) {
    if (!may_move_at_all(g, *u, p)) return std::nullopt;
    if (std::none_of(capitals.begin(), capitals.end(), [&](const MapPosition& c) { return empty_enemy_capital(g, c); }))
        return std::nullopt;
    const Ref<List<Ref<MapEdge>>> range = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    for (const Ref<MapEdge>& edge : *range) {
        const MapPosition& t = edge->node2;
        if (g.has_resource(t) && g.resource_at(t)->id == Game::capital_id && empty_enemy_capital(g, t)) return t;
    }
    return std::nullopt;
}

std::string capture_text(MainWindow& w, const Unit& u, const Resource& r) {
    std::string text = w.localized_text("#OPPORTUNITY=") + "(1): ";
    text += u.name.empty() ? w.unit_type_names()[u.id] : u.name;
    text += " -> ";
    if (!w.game->options->fog_of_war) text += r.name.empty() ? w.resource_type_names()[r.id] : r.name;
    return text;
}

std::optional<MapPosition> weakest_target_from(Game& g, const MapPosition& p) {
    return g.calculate_weakest_attackable_enemy_position(p, g.calculate_unit_strike_range_list(p), true);
}

// After a quiet move: strikes while they last, the same target while it stands, a new one from the
// same tile when it falls.
void strike_from(MainWindow& w, const Ref<Unit>& u, const MapPosition& d) {
    Game& g = *w.game;
    std::optional<MapPosition> target = weakest_target_from(g, d);
    while (u->strikes != 0 && target) {
        w.animate_land_unit_attack(d, *target, Ref<MapEdge>(), true);
        u->set_strikes(u->strikes > 1 ? u->strikes - 1 : 0);
        if (!g.has_unit(d))
            u->set_strikes(0);
        else if (!g.has_unit(*target))
            target = weakest_target_from(g, d);
    }
}

// Takes the given target, or the first empty enemy town in reach, else an enemy oil field or mine
// beside the unit.
void take_opportunity(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& p,
                      std::optional<MapPosition> target = std::nullopt) {
    Game& g = *w.game;
    // One range serves the search for a target (when none is given) and the move.
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    if (!target) target = g.calculate_capturable_city_position(w.unit_movement_list);
    if (!target) target = g.calculate_capturable_resource_position(w.unit_movement_list);
    if (!target) return;
    const Ref<Resource> r = g.resource_at(*target);
    if (!computer_move_hidden(g, p, *target)) w.turn_ui().draw_working_text_to_screen(capture_text(w, *u, *r));

    const LandUnitMove move = move_land_unit_with_surprise_contact(w, p, *target, w.unit_movement_list, 50);
    if (move.contact_passed) return;
    if (g.country(u->country_id)->mobilization == Game::full_mobilization) {
        if (!move.contact)
            strike_from(w, u, move.destination);
        else if (!move.ambushed)
            attack_once_after_contact(w, move.destination);
    }
    if (g.campaign->plan_map->item(p)) g.remove_entry_from_plan(p);
    u->set_action_points(0);
    u->set_strikes(0);
}

}  // namespace

void MainWindow::animate_opportunity_movement(const std::optional<MapPosition>& stop_position) try {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const std::string base = localized_text("#THINKING=") + " (Opportunity)";
    ui.draw_working_text_to_screen(base + "...");
    std::string dots = ".";
    const Ref<PositionList> units = g.sorted_offensive_land_unit_list;
    const std::vector<MapPosition> capitals = capital_tiles(g);
    for (int32_t i = units->count(); i >= 1; --i) {
        const MapPosition p = units->i_th(i);
        if (stop_position && p == *stop_position) break;
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (!u) continue;
        std::optional<MapPosition> capital;
        if (!free_to_range(g, *u, p)) {
            capital = empty_enemy_capital_in_reach(g, u, p, capitals);
            if (!capital) continue;
        }
        ui.draw_working_text_to_screen(base + dots);
        dots = dots.size() >= 3 ? "." : dots + ".";
        ui.process_pending_message();
        take_opportunity(*this, u, p, capital);
    }
} QZ7_TURN_GUARD("animate_opportunity_movement")

}  // namespace qz7
