// The computer's technology upgrades of its units: land and air units down its defensive list (each
// by a seasonal chance, away from the front, in supply, while the capital is safe), warships lying in
// port, and in its defensive stages both again for the countries whose MPP exceed twice their income.
// One offered level of a unit is drawn, weighted 1 : 2 : 1, and raised at once; the unit is done for
// the turn. A level that would cost more than its payer holds is never bought.
#include <vector>

#include "ai/economy/economy_display.h"
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kMud = 1;
constexpr int32_t kUnseenPortChance = 25;

enum class UpgradePass { land, land_special, naval, naval_special };

class UnitUpgrades {
  public:
    UnitUpgrades(MainWindow& w, UpgradePass pass, std::string_view label)
        : w_(w), g_(*w.game), c_(*w.game->campaign), pass_(pass), label_(label) {
        if (pass_ == UpgradePass::land_special || pass_ == UpgradePass::naval_special) {
            for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id)
                income_[size_t(id)] = round_half_away(g_.calculate_military_production_points(id));
        }
    }

    void at(const MapPosition& p) {
        if (!c_.upgrades) return;
        const bool land = pass_ == UpgradePass::land || pass_ == UpgradePass::land_special;
        Ref<Unit> u;
        if (land) {
            const Ref<LandUnit> ground = g_.unit_at(p).as<LandUnit>();
            if (!ground || !land_unit_qualifies(p, ground)) return;
            u = ground;
        } else {
            u = g_.unit_at(p);
            if (!g_.resource_at(p) || !warship_qualifies(p, u)) return;
        }
        Array<int32_t> offer;
        const std::optional<int32_t> level = drawn_level(u, offer);
        if (!level) return;
        const int32_t increase = offer.item(*level) - u->cost;
        Country& payer = *g_.country(land ? u->country_id : u->control_id);
        // A minor's warship is priced on the minor's purse but paid by its controller.
        if (!land && increase > payer.mpp) return;
        show(p, *u);
        apply(p, u, *level, land, payer, increase);
    }

  private:
    // Unseen by the player: not seen at all, or only from afar where a unit of that kind is not told
    // apart (armour and aircraft are).
    bool unseen(const MapPosition& p, const Unit& u) const {
        const int32_t fog = c_.ai_fog_of_war_map->item(p);
        if (pass_ == UpgradePass::naval || pass_ == UpgradePass::naval_special)
            return fog == Game::hidden_fog || fog == Game::spotted_fog;
        return fog == Game::hidden_fog || (fog == Game::spotted_fog && u.id <= Game::airships_id);
    }
    bool away_from_plans(const MapPosition& p) const {
        const Ref<PlanEvent>& plan = c_.plan_map->item(p);
        return !plan || plan->id != Game::garrison_plan_id || !c_.tuvo;
    }
    bool out_of_contact(const MapPosition& p, const Unit& u) {
        return g_.country(u.country_id)->mobilization != Game::full_mobilization ||
               !g_.adjacent_units(1, p, u.type_id, Game::land_type_id, u.country_id, true, true, true);
    }
    bool season_allows(const MapPosition& p) {
        const int32_t zone = c_.weather_map->item(p);
        if (g_.options->weather && !c_.weather_zone_list->is_empty() && zone >= 1 &&
            zone <= c_.weather_zone_list->count() && c_.weather_zone_list->i_th(zone)->primary == kMud &&
            g_.random_boolean(50))
            return true;
        switch (c_.season) {
            case 2:
                return g_.random_boolean(20);
            case 1:
            case 3:
                return g_.random_boolean(40);
            case 4:
                return g_.random_boolean(50);
        }
        return false;
    }
    bool able(const MapPosition& p, const Unit& u) const {
        return u.action_points != 0 || (g_.options->fog_of_war && unseen(p, u));
    }
    bool capital_safe(const Unit& u) const {
        const Ref<List<MapPosition>>& capitals = g_.country(u.country_id)->capitals_list;
        if (capitals->is_empty()) return false;
        const MapPosition main = capitals->first();
        return !economy_listed(g_.sorted_threatened_city_by_land_list, main) &&
               !economy_listed(g_.sorted_threatened_city_by_air_list, main);
    }
    bool surplus(const Unit& u) const {
        if (!Game::is_major_country_id(u.control_id)) return false;
        return g_.country(u.control_id)->mpp > 2 * income_[size_t(u.control_id)];
    }
    static bool in_supply_ashore(const LandUnit& u) { return u.supply >= 5 && !u.unloaded; }
    static bool upgradeable_kind(const Unit& u) { return u.id >= 0 && u.id <= Game::strategic_bombers_id; }

    bool land_unit_qualifies(const MapPosition& p, const Ref<LandUnit>& u) {
        const Ref<Tile> tile = g_.tile_at(p);
        if (!g_.friendly_unit(u) || !away_from_plans(p) || !out_of_contact(p, *u)) return false;
        if (pass_ == UpgradePass::land) {
            if (!season_allows(p) || !upgradeable_kind(*u) || !in_supply_ashore(*u) ||
                !g_.upgradeable_unit(u, tile, unseen(p, *u)))
                return false;
        } else if (!upgradeable_kind(*u) || !g_.upgradeable_unit(u, tile, false) || !in_supply_ashore(*u)) {
            return false;
        }
        if (!able(p, *u) || !capital_safe(*u)) return false;
        return pass_ == UpgradePass::land || surplus(*u);
    }
    bool warship_qualifies(const MapPosition& p, const Ref<Unit>& u) {
        const Ref<Resource> r = g_.resource_at(p);
        if (r->id != Game::port_id || !u || u->id < Game::battleship_id || u->id > Game::sub_id) return false;
        bool flag = false;
        if (pass_ == UpgradePass::naval) {
            const int32_t fog = c_.ai_fog_of_war_map->item(p);
            flag = (fog == Game::hidden_fog || fog == Game::spotted_fog) && g_.random_boolean(kUnseenPortChance);
        }
        if (!g_.upgradeable_unit(u, g_.tile_at(p), flag) || !g_.friendly_unit(u) || !able(p, *u) ||
            !capital_safe(*u))
            return false;
        return pass_ == UpgradePass::naval || surplus(*u);
    }

    // The first draw comes before the offer is known; then again until an offered level comes up.
    std::optional<int32_t> drawn_level(const Ref<Unit>& u, Array<int32_t>& offer) {
        int32_t level = g_.random_integer(1, 3);
        offer = w_.upgrade_helper(u);
        if (offer.item(1) == 0 && offer.item(2) == 0 && offer.item(3) == 0) return std::nullopt;
        while (offer.item(level) == 0) level = g_.random_integer(1, 3);
        return level;
    }

    void show(const MapPosition& p, const Unit& u) {
        if (!computer_action_shown(g_, p)) return;
        w_.turn_ui().draw_working_text_to_screen(w_.localized_text("#CMD_UPGRADE=") + std::string(label_) +
                                                 economy_unit_name(w_, u));
        show_economy_action(w_, p, false);
    }

    void apply(const MapPosition& p, const Ref<Unit>& u, int32_t level, bool land, Country& payer, int32_t increase) {
        TurnUi& ui = w_.turn_ui();
        if (level == 1) {
            u->set_level_1(u->level_1 + 1);
            // Infantry show their first two levels, armour and aircraft every level, in the picture.
            const bool foot = u->id == Game::corps_id || u->id == Game::army_id || u->id == Game::cavalry_id;
            const bool machines = u->id >= Game::tank_group_id && u->id <= Game::strategic_bombers_id;
            if (land && ((foot && u->level_1 <= 2) || machines)) u->set_index(u->index + 1);
        } else if (level == 2) {
            u->set_level_2(u->level_2 + 1);
        } else {
            u->set_level_3(u->level_3 + 1);
        }
        u->set_action_points(0);
        u->set_strikes(0);
        payer.set_mpp(payer.mpp - increase);
        g_.set_updated_unit_research_values(u, false, false,
                                            g_.country(u->country_id)->unit_build_info->cost_array->item(u->id));
        w_.add_unit_and_update_fog_of_war_map(u, p);
        if (!w_.quick_animation) {
            ui.draw_map_layers_on_background();
            ui.draw_map_to_screen();
            ui.wait_milliseconds(500);
        }
        ui.draw_mpp_text_to_screen();
    }

    MainWindow& w_;
    Game& g_;
    Campaign& c_;
    UpgradePass pass_;
    std::string_view label_;
    std::array<int32_t, 9> income_{};
};

void upgrade_on_the_map(MainWindow& w, UpgradePass pass, std::string_view label) {
    show_economy_thinking(w);
    UnitUpgrades upgrades(w, pass, label);
    // Only a tile with a unit can see an upgrade, and an upgrade changes only its own tile: the tiles
    // that held a unit when the pass began, in the column order of a walk over the map.
    const std::vector<MapPosition> held = w.game->prepared_unit_index().units(*w.game);
    for (const MapPosition& p : held)
        if (p.x < w.map_width && p.y < w.map_height) upgrades.at(p);  // the window's map, as the walk
}

}  // namespace

void MainWindow::animate_upgrades_of_land_units() try {
    show_economy_thinking(*this);
    UnitUpgrades upgrades(*this, UpgradePass::land, "(1): ");
    std::vector<MapPosition> listed;
    if (game->sorted_defensive_land_unit_list)
        for (const MapPosition& p : *game->sorted_defensive_land_unit_list) listed.push_back({p.x, p.y});
    for (const MapPosition& p : listed) upgrades.at(p);
}
QZ7_TURN_GUARD("animate_upgrades_of_land_units")

void MainWindow::animate_upgrades_of_land_units_special() try {
    upgrade_on_the_map(*this, UpgradePass::land_special, "(2): ");
}
QZ7_TURN_GUARD("animate_upgrades_of_land_units_special")

void MainWindow::animate_upgrades_of_naval_units() try { upgrade_on_the_map(*this, UpgradePass::naval, "(3): "); }
QZ7_TURN_GUARD("animate_upgrades_of_naval_units")

void MainWindow::animate_upgrades_of_naval_units_special() try {
    upgrade_on_the_map(*this, UpgradePass::naval_special, "(4): ");
}
QZ7_TURN_GUARD("animate_upgrades_of_naval_units_special")

}  // namespace qz7
