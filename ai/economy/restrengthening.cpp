// The computer brings its damaged land units back to strength: in its capitals, in its towns and works
// under threat, down the list of its land units by defensive power (the badly damaged ones surely, the
// lightly damaged ones by chance), and once more in the tail of its turn wherever it can. A unit at
// full strength with experience to spare may get one elite point instead. The conditions of a unit
// are tested in a fixed order and a chance is drawn only where every earlier one held, so that the
// same game always draws the same numbers.
#include <vector>

#include "ai/economy/economy_display.h"
#include "ai/economy/restrengthening_step.h"
#include "app/main_window.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/records/history_steps.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kEliteChance = 10;

// Which tiles a map pass visits, and the test it adds after the points.
enum class LandTiles { any, capitals, towns };

bool tile_of_pass(const Ref<Resource>& r, LandTiles tiles) {
    switch (tiles) {
        case LandTiles::any:
            return true;
        case LandTiles::capitals:
            return r && r->id == Game::capital_id;
        case LandTiles::towns:
            return r && r->id > Game::mine_id && r->id != Game::capital_id;
    }
    return false;
}

// A land unit of the side to move that can still act and has not just come ashore.
Ref<LandUnit> ready_land_unit(Game& g, const MapPosition& p) {
    const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
    if (!u || !g.friendly_unit(u) || u->action_points == 0 || u->unloaded) return {};
    return u;
}

// A town the enemy threatens: listed by the assessment, or with an enemy land unit or ship beside it.
bool town_threatened(Game& g, const MapPosition& p, const Unit& u) {
    return economy_listed(g.sorted_threatened_city_by_land_list, p) ||
           economy_listed(g.sorted_threatened_city_by_air_list, p) ||
           economy_listed(g.sorted_threatened_city_by_naval_list, p) ||
           g.adjacent_units(1, p, Game::land_type_id, Game::land_type_id, u.country_id, true, true, true) ||
           g.adjacent_units(1, p, Game::land_type_id, Game::naval_type_id, u.country_id, true, true, true);
}

struct LandChains {
    Game& g;
    LandTiles tiles;
    bool elite_draw;

    bool further(const MapPosition& p, const Unit& u) const {
        return tiles != LandTiles::towns || town_threatened(g, p, u);
    }
    Ref<LandUnit> normal(const MapPosition& p) const {
        if (!g.campaign->reinforcement || !tile_of_pass(g.resource_at(p), tiles)) return {};
        const Ref<LandUnit> u = ready_land_unit(g, p);
        if (!u || g.calculate_max_reinforcement_points(p) == 0 || !further(p, *u)) return {};
        return u;
    }
    Ref<LandUnit> elite(const MapPosition& p) const {
        if (!g.campaign->elite_reinforcement || !tile_of_pass(g.resource_at(p), tiles)) return {};
        const Ref<LandUnit> u = ready_land_unit(g, p);
        if (!u || g.calculate_max_elite_reinforcement_points(p) == 0 ||
            g.calculate_max_elite_reinforcement_value(u) == 0 || !further(p, *u))
            return {};
        if (elite_draw && !g.random_boolean(kEliteChance)) return {};
        return u;
    }
};

// Pass (3) repairs a unit of 5 or less always; armour, aircraft and headquarters when a little more
// hurt than other units, by chance.
bool badly_damaged(Game& g, const Unit& u) {
    const int32_t s = u.strength;
    if (s <= 5) return true;
    const int32_t id = u.id;
    if ((id == Game::hq_id || id == Game::tank_group_id || id == Game::airships_id || id == Game::air_fleet_id ||
         id == Game::tactical_bombers_id || id == Game::strategic_bombers_id) &&
        s <= 10 - g.random_integer(2, 4))
        return true;
    return s <= 10 - g.random_integer(3, 5);
}

void restrengthen_on_the_map(MainWindow& w, LandTiles tiles, std::string_view normal, std::string_view elite) {
    show_economy_thinking(w);
    const LandChains chains{*w.game, tiles, true};
    // A tile without a unit draws nothing and changes nothing, and a unit's reinforcement changes only
    // its own tile: the tiles that held a unit when the pass began, in the column order of the walk.
    const std::vector<MapPosition> held = w.game->prepared_unit_index().units(*w.game);
    for (const MapPosition& p : held) {
        if (p.x >= w.map_width || p.y >= w.map_height) continue;  // the window's map, as the walk
        if (const Ref<LandUnit> u = chains.normal(p))
            reinforce_unit(w, p, u, {.label = normal});
        else if (const Ref<LandUnit> v = chains.elite(p))
            reinforce_unit(w, p, v, {.label = elite, .elite = true});
    }
}

// Positions of the defensive list, copied so that the walk keeps its own order whatever happens.
std::vector<MapPosition> defensive_positions(Game& g) {
    std::vector<MapPosition> out;
    if (g.sorted_defensive_land_unit_list)
        for (const MapPosition& p : *g.sorted_defensive_land_unit_list) out.push_back({p.x, p.y});
    return out;
}

}  // namespace

void reinforce_unit(MainWindow& w, const MapPosition& p, const Ref<Unit>& u, const Reinforcement& how) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    if (computer_action_shown(g, p))
        ui.draw_working_text_to_screen(w.localized_text("#RESTRENGTHENING=") + std::string(how.label) +
                                       economy_unit_name(w, *u));
    int32_t points = 0;
    if (how.air_component)
        points = how.elite ? g.calculate_max_carrier_elite_reinforcement_points(p)
                           : g.calculate_max_carrier_reinforcement_points(p);
    else
        points = how.elite ? g.calculate_max_elite_reinforcement_points(p) : g.calculate_max_reinforcement_points(p);
    const int32_t cost = how.elite ? g.calculate_elite_reinforcement_cost(points, u, how.factor)
                                   : g.calculate_reinforcement_cost(points, u, how.factor);
    if (!how.elite) u->set_experience(u->experience - g.calculate_experience_point_loss(u, points));
    u->set_action_points(0);
    u->set_strikes(0);
    w.replay_list->extend(ReplayStruct::make(p, std::nullopt, points, 0, 0, 0, replay_type::reinforcement, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, how.air_component));
    w.animate_replay_list();
    w.replay_list->wipe_out();
    Country& payer = *g.country(u->control_id);
    payer.set_mpp(payer.mpp - cost);
    if (how.booked) history::add_to_last(*payer.losses->mpp_units_spent_list, cost);
    ui.draw_mpp_text_to_screen();
}

bool restrengthening_capital_safe(MainWindow& w, const Unit& u) {
    Game& g = *w.game;
    const Ref<List<MapPosition>>& capitals = g.country(u.control_id)->capitals_list;
    if (capitals->is_empty()) return false;
    const MapPosition main = capitals->first();
    return !economy_listed(g.sorted_threatened_city_by_land_list, main) &&
           !economy_listed(g.sorted_threatened_city_by_air_list, main);
}

void MainWindow::animate_restrengthening_of_unit(const MapPosition& position) try {
    const LandChains chains{*game, LandTiles::any, false};
    if (const Ref<LandUnit> u = chains.normal(position)) reinforce_unit(*this, position, u, {.label = "(S): "});
}
QZ7_TURN_GUARD("animate_restrengthening_of_unit")

void MainWindow::animate_restrengthening_of_units_in_capitals() try {
    restrengthen_on_the_map(*this, LandTiles::capitals, "(1): ", "(1E): ");
}
QZ7_TURN_GUARD("animate_restrengthening_of_units_in_capitals")

void MainWindow::animate_restrengthening_of_units_in_cities_and_fortifications() try {
    restrengthen_on_the_map(*this, LandTiles::towns, "(2): ", "(2E): ");
}
QZ7_TURN_GUARD("animate_restrengthening_of_units_in_cities_and_fortifications")

void MainWindow::animate_restrengthening_of_land_units() try {
    show_economy_thinking(*this);
    Game& g = *game;
    const LandChains chains{g, LandTiles::any, true};
    for (const MapPosition& p : defensive_positions(g)) {
        if (const Ref<LandUnit> u = chains.normal(p)) {
            if (badly_damaged(g, *u)) reinforce_unit(*this, p, u, {.label = "(3): "});
        } else if (const Ref<LandUnit> v = chains.elite(p)) {
            reinforce_unit(*this, p, v, {.label = "(3E): ", .elite = true});
        }
    }
}
QZ7_TURN_GUARD("animate_restrengthening_of_land_units")

void MainWindow::animate_restrengthening_of_land_units_special() try {
    show_economy_thinking(*this);
    Game& g = *game;
    const LandChains chains{g, LandTiles::any, false};
    for (const MapPosition& p : defensive_positions(g)) {
        if (const Ref<LandUnit> u = chains.normal(p))
            reinforce_unit(*this, p, u, {.label = "(4): ", .booked = false});
        else if (const Ref<LandUnit> v = chains.elite(p))
            reinforce_unit(*this, p, v, {.label = "(4E): ", .elite = true});
    }
}
QZ7_TURN_GUARD("animate_restrengthening_of_land_units_special")

}  // namespace qz7
