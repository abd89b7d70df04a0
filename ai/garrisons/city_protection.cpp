// The computer covers its threatened towns that no land unit holds: its capitals first, each with the
// unit that marches there this turn, else one sent by rail, else a corps bought on the spot; then its
// villages and cities the same way, first with units of the town's own country (its occupier's, when
// occupied), then with any unit of the side.
#include <optional>
#include <string>

#include "ai/garrisons/protection_rules.h"
#include "ai/garrisons/protective_move.h"
#include "ai/garrisons/protective_purchase.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

struct Town {
    MapPosition target;
    Ref<Tile> tile;
    Ref<Resource> resource;
};

// Which garrison units a search may take away from their garrison.
enum class GarrisonUnits { stay, stay_when_holding, go };

struct CoverSearch {
    int32_t last_kind = Game::paratroops_id;  // the kinds 12, 1 .. last
    GarrisonUnits garrisons = GarrisonUnits::stay;
    std::optional<int32_t> country;  // only units of this country
    bool until_taken = false;        // no further kind once a unit stands on the town
};

constexpr int32_t kLastFirstSearchKind = Game::paratroops_id;

CoverSearch first_search(std::optional<int32_t> country) {
    return {kLastFirstSearchKind, GarrisonUnits::stay, country, false};
}
CoverSearch second_search(GarrisonUnits garrisons, std::optional<int32_t> country) {
    return {Game::airships_id, garrisons, country, false};
}

bool garrison_may_go(Game& g, const CoverSearch& s, const MapPosition& q) {
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(q);
    if (!plan || plan->id != Game::garrison_plan_id) return true;
    switch (s.garrisons) {
        case GarrisonUnits::stay:
            return false;
        case GarrisonUnits::stay_when_holding:
            return !plan->hold;
        case GarrisonUnits::go:
            break;
    }
    return true;
}

bool of_searched_country(const CoverSearch& s, const Unit& u) {
    return !s.country || u.country_id == *s.country;
}

// The kind first in the search's order with a unit that marches onto the town this turn, and the
// readiest of it.
std::optional<MapPosition> marching_cover(MainWindow& w, const Town& town, const CoverSearch& s) {
    Game& g = *w.game;
    const MapPosition& target = town.target;
    for (int32_t kind = Game::tank_group_id; kind <= Game::tank_group_id;
         kind = next_town_kind(g, kind, s.last_kind)) {
        if (s.until_taken && g.has_unit(target)) return std::nullopt;
        ReadiestUnit pick;
        for_each_marcher(w, target, kind, [&](const MapPosition& q, const Ref<LandUnit>& u) {
            if (!garrison_may_go(g, s, q) || !g.edge_list_has_map_position(w.unit_movement_list, target))
                return;
            if (busy_where_it_stands(*u) || !of_searched_country(s, *u) || !leaves_place_for_town(g, *u, q))
                return;
            pick.offer(g, q, u);
        });
        if (pick.chosen()) return pick.chosen();
    }
    return std::nullopt;
}

// The kind first in the search's order with a unit that may go by rail onto the town; of it the first
// in map order.
std::optional<MapPosition> railed_cover(MainWindow& w, const Town& town, const CoverSearch& s) {
    Game& g = *w.game;
    for (int32_t kind = Game::tank_group_id; kind <= Game::tank_group_id;
         kind = next_town_kind(g, kind, s.last_kind)) {
        const Ref<PositionList> units = g.unit_position_list();
        for (int32_t i = 1; i <= units->count(); ++i) {
            const MapPosition q = units->i_th(i);
            w.unit_operate_list = make_ref<PositionList>();
            const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
            if (!u || u->action_points == 0 || u->unloaded || busy_where_it_stands(*u)) continue;
            if (!g.friendly_unit(u) || u->id != kind || !of_searched_country(s, *u)) continue;
            if (!garrison_may_go(g, s, q) || !leaves_place_for_town(g, *u, q)) continue;
            if (!may_operate_by_land(w, *u, q)) continue;
            w.unit_operate_list = g.calculate_unit_operate_list(q);
            if (w.unit_operate_list->has(town.target) && g.calculate_unit_readiness(u, q) > 0.0f) return q;
        }
    }
    return std::nullopt;
}

ProtectiveStep town_step(const std::string& label) {
    ProtectiveStep step;
    step.key = "#PROTECT_CITIES=";
    step.label = label;
    step.booking = GarrisonBooking::out_of_plan;
    return step;
}

void march_in(MainWindow& w, const Town& town, const MapPosition& from, const std::string& label) {
    Game& g = *w.game;
    w.unit_movement_list =
        g.calculate_unit_movement_range_list(g.unit_at(from), from, make_ref<PositionList>());
    make_protective_move(w, town_step(label), from, town.target, town.target);
}

void rail_in(MainWindow& w, const Town& town, const MapPosition& from, const std::string& label) {
    // No march: the move goes over the operate range.
    prepare_rail_lists(w, from);
    make_protective_move(w, town_step(label), from, town.target, town.target);
}

// The two marching searches, then the move; a dot after each.
std::optional<MapPosition> cover_by_march(MainWindow& w, const Town& town, PhaseProgress& progress,
                                          CoverSearch first, CoverSearch second, const std::string& label) {
    std::optional<MapPosition> chosen = marching_cover(w, town, first);
    progress.unit_taken_up();
    if (!chosen) chosen = marching_cover(w, town, second);
    progress.unit_taken_up();
    if (chosen) march_in(w, town, *chosen, label);
    progress.unit_taken_up();
    return chosen;
}

std::optional<MapPosition> cover_by_rail(MainWindow& w, const Town& town, const CoverSearch& first,
                                         const CoverSearch& second, const std::string& label) {
    std::optional<MapPosition> chosen = railed_cover(w, town, first);
    if (!chosen) chosen = railed_cover(w, town, second);
    if (chosen) rail_in(w, town, *chosen, label);
    return chosen;
}

bool may_buy(Game& g) {
    return g.campaign->purchases && !g.options->production_delay;
}

// Any enemy ground unit that can reach the town threatens it; cavalry only before the era of trenches.
bool threatened(Game& g, const Town& town) {
    for (int32_t kind = Game::hq_id; kind <= Game::tank_group_id; ++kind) {
        if (!g.enemy_units_within_range_of_position(1, town.target, town.tile->control_id, kind, 1.0f, true,
                                                    false))
            continue;
        if (kind != Game::cavalry_id || !g.campaign->tuvo) return true;
    }
    return g.enemy_units_within_range_of_position(1, town.target, town.tile->control_id, Game::partisans_id,
                                                  1.0f, true, false);
}

void cover_capital(MainWindow& w, const Town& town, PhaseProgress& progress) {
    std::optional<MapPosition> chosen =
        cover_by_march(w, town, progress, first_search(std::nullopt),
                       second_search(GarrisonUnits::go, std::nullopt), "(A): ");
    if (!chosen)
        chosen = cover_by_rail(w, town, first_search(std::nullopt),
                               second_search(GarrisonUnits::go, std::nullopt), "(B): ");
    progress.unit_taken_up();
    if (!chosen && may_buy(*w.game))
        purchase_protective_corps(w, town.target, {"#PROTECT_CITIES=", "(E): ", false});
}

// The town's own country, or its occupier's when it is occupied.
int32_t town_owner(Game& g, const Town& town) {
    const int32_t owner = town.tile->country_id;
    return g.occupied_tile(town.tile) ? g.country(owner)->occupier_id : owner;
}

void cover_town(MainWindow& w, const Town& town, PhaseProgress& progress) {
    Game& g = *w.game;
    const int32_t owner = town_owner(g, town);
    const CoverSearch own_first = first_search(owner);
    const CoverSearch own_second = second_search(GarrisonUnits::stay_when_holding, owner);
    std::optional<MapPosition> chosen = cover_by_march(w, town, progress, own_first, own_second, "(A1): ");
    if (!chosen) cover_by_rail(w, town, own_first, own_second, "(B1): ");
    progress.unit_taken_up();

    // Whoever the first units were, the town still empty gets any unit of the side.
    CoverSearch any_first = first_search(std::nullopt);
    CoverSearch any_second = second_search(GarrisonUnits::stay_when_holding, std::nullopt);
    any_first.until_taken = any_second.until_taken = true;
    chosen = cover_by_march(w, town, progress, any_first, any_second, "(A1): ");
    if (!chosen && !g.has_unit(town.target)) chosen = cover_by_rail(w, town, any_first, any_second, "(B1): ");
    if (!chosen && !g.has_unit(town.target) && may_buy(g))
        purchase_protective_corps(w, town.target, {"#PROTECT_CITIES=", "(E1): ", false});
}

template <typename Serve>
void scan_towns(MainWindow& w, bool capitals, Serve&& serve) {
    Game& g = *w.game;
    walk_resource_tiles(g, [&](const MapPosition& p) {
        // The walk went over the window's map.
        if (p.x >= w.map_width || p.y >= w.map_height) return false;
        const Town town{p, g.tile_at(p), g.resource_at(p)};
        if (!town.resource || !g.friendly_resource(town.resource, p) || g.unit_at(p).as<LandUnit>())
            return false;
        const int32_t kind = town.resource->id;
        const bool wanted =
            capitals ? kind == Game::capital_id : kind == Game::village_id || kind == Game::city_id;
        if (!wanted || !threatened(g, town)) return false;
        serve(town);
        return true;
    });
}

}  // namespace

void MainWindow::animate_protection_of_cities() try {
    const QuickLogicOff quick_logic_off(*this);
    const std::string base = localized_text("#THINKING=") + " " + localized_text("#PROTECT_CITIES=");
    std::optional<PhaseProgress> progress(std::in_place, *this, base);
    scan_towns(*this, true, [&](const Town& town) {
        progress->unit_taken_up();
        cover_capital(*this, town, *progress);
    });
    progress.emplace(*this, base);
    scan_towns(*this, false, [&](const Town& town) {
        progress->unit_taken_up();
        cover_town(*this, town, *progress);
    });
}
QZ7_TURN_GUARD("animate_protection_of_cities")

}  // namespace qz7
