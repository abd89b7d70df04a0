/*
 * Finds new places for displaced units, carries out the surrender of a single unit, and applies
 * the morale changes and honours that follow a country's fall. It also keeps a copy of who owns
 * and holds each tile, so that a caller can change the map for a while and put it back. The
 * placement search reads the unit from the map and leaves its candidate lists in the window, so a
 * caller must remove the unit only afterwards. A unit's surrender updates screen, summary and loss
 * records before the unit leaves the map.
 */
#include "turn/surrender/surrender_common.h"

#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"

namespace qz7 {

namespace {

// Operate lists reach only so far; a placement anywhere on the map is nearer than the second bound.
constexpr float kOperateBound = 1000.0f;
constexpr float kPlacementBound = 10000.0f;

std::optional<MapPosition> nearest(Game& g, const PositionList& candidates, const MapPosition& from, float bound,
                                   const std::function<bool(const MapPosition&)>& acceptable) {
    // The bound shrinks to the best distance so far, and the comparison is strict. With acceptable
    // candidates at 4, 3 and 3 the second wins, because an equal distance does not replace it. No
    // acceptable candidate within the bound gives an empty result.
    std::optional<MapPosition> best;
    for (const MapPosition& q : candidates) {
        if (!acceptable(q)) continue;
        const float d = g.calculate_distance_between_positions(from, q);
        if (d < bound) {
            best = q;
            bound = d;
        }
    }
    return best;
}

}  // namespace

std::optional<MapPosition> new_place_for_unit(MainWindow& w, const MapPosition& at,
                                              const std::function<bool(const MapPosition&)>& acceptable) {
    Game& g = *w.game;
    // Operating is tried first, and the purchase placements are computed only if it yields
    // nothing. A farther operate position therefore wins over a nearer placement. Both lists
    // overwrite what the window held before.
    w.unit_operate_list = g.calculate_unit_event_operate_list(at);
    if (auto q = nearest(g, *w.unit_operate_list, at, kOperateBound, acceptable)) return q;
    w.unit_purchase_placement_list = g.calculate_unit_purchase_placement_list(g.unit_at(at));
    return nearest(g, *w.unit_purchase_placement_list, at, kPlacementBound, acceptable);
}

void surrender_unit(MainWindow& w, const MapPosition& at, UnitSurrender how) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    // There must be a unit at the position, as it is used unchecked. This reference also keeps it
    // usable for the messages and records below.
    const Ref<Unit> u = g.unit_at(at);
    IntLayer& fog = *g.campaign->fog_of_war_map;
    if (g.options->fog_of_war && fog.item(at) == 1) fog.put(2, at);
    ui.draw_unit_selection_highlight_on_map_surface(at);
    ui.draw_map_to_screen();
    const std::string type_name = w.unit_type_names().item(u->id);
    const bool paced = how != UnitSurrender::redrawn;
    if (messages_shown(w)) {
        ui.splash_message(3000, type_name + " " + w.localized_text("#UNIT_SURRENDERS="), u->country_id, "", "");
        ui.draw_map_to_screen();
        if (paced) ui.wait_milliseconds(500);
    }
    if (paced) ui.change_cursot_to_wait();
    w.activity_summary_list.push_back({type_name + " " + w.localized_text("#UNIT_SURRENDERED="), u->country_id});
    // A surrender in the capital leaves both the loss count and the build list alone. In the other
    // forms the loss is charged to the country controlling the unit, while the name goes to the
    // unit's own country.
    if (how != UnitSurrender::at_capital) {
        Array<int32_t>& losses = *g.country(u->control_id)->losses->unit_losses_array;
        losses.put(losses.item(u->id) + 1, u->id);
        if (u->id != Game::partisans_id) {
            // The star marks the name as that of a lost unit: "1st Corps" becomes "1st Corps*",
            // replacing the plain entry if the list has one and added as a new entry if not.
            // Partisans are left out.
            if (g.build_list_has_unit_name(u->country_id, u->id, u->name))
                g.replace_build_list_name(u->country_id, u->id, u->name, u->name + "*");
            else
                g.add_build_list_name(u->country_id, u->id, u->name + "*");
        }
    }
    w.remove_unit_and_update_fog_of_war_map(at);
    if (how == UnitSurrender::redrawn) {
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
        ui.wait_milliseconds(500);
    }
}

void surrender_bonus(Game& g, int32_t country_id) {
    const Morale& m = *g.campaign->morale;
    g.update_country_unit_morale_status(country_id, m.surrender_land_min_bonus, m.surrender_land_max_bonus,
                                        m.surrender_naval_min_bonus, m.surrender_naval_max_bonus);
}

void surrender_loss(Game& g, int32_t country_id) {
    const Morale& m = *g.campaign->morale;
    // Negating a range turns it round, so the largest loss is passed as the lower limit. A loss of
    // 5 to 10 becomes -10 to -5, which keeps the lower number first.
    g.update_country_unit_morale_status(country_id, -m.surrender_land_max_loss, -m.surrender_land_min_loss,
                                        -m.surrender_naval_max_loss, -m.surrender_naval_min_loss);
}

void award_battle_honours(MainWindow& w, int32_t country_id) {
    Game& g = *w.game;
    const std::string year = std::to_string(g.campaign->date.year());
    // Joins name, tab, apostrophe and the last two digits of the year, so 1940 gives '40 after the
    // tab. A year of one or two digits is used whole.
    const std::string honour = w.country_names().item(country_id) + "\t'" +
                               (year.size() > 2 ? year.substr(year.size() - 2) : year);
    for_each_position(w.map_width, w.map_height, [&](const MapPosition& p) {
        // Honours go by the ground a unit stands on: the tile must belong to the fallen country,
        // whoever holds it now.
        if (g.tile_at(p)->country_id != country_id) return;
        const Ref<Unit> u = g.unit_at(p);
        if (u && g.friendly_unit(u)) u->battle_honours->extend(honour);
    });
}

TileOwnership::TileOwnership(Game& g) {
    const Map<Ref<Tile>>& tiles = *g.campaign->tile_map;
    cells_.reserve(static_cast<size_t>(tiles.width()) * static_cast<size_t>(tiles.height()));
    for (int32_t x = 0; x < tiles.width(); ++x)
        for (int32_t y = 0; y < tiles.height(); ++y) {
            // An empty tile still gets an entry of zeros, so that an entry's place depends on its
            // coordinates alone. On a map 50 high, column 2, row 3 is entry 2 * 50 + 3 = 103.
            const Ref<Tile>& t = tiles.item(x, y);
            cells_.emplace_back(t ? t->country_id : 0, t ? t->control_id : 0);
        }
}

void TileOwnership::restore(Game& g) const {
    // Walks in the same order as the constructor, and the map must have kept its size. The index
    // advances in the loop header, so a skipped empty tile still uses up its entry.
    const Map<Ref<Tile>>& tiles = *g.campaign->tile_map;
    size_t i = 0;
    for (int32_t x = 0; x < tiles.width(); ++x)
        for (int32_t y = 0; y < tiles.height(); ++y, ++i) {
            const Ref<Tile>& t = tiles.item(x, y);
            if (!t) continue;
            // Written straight to the tile and not through the game's own setters, which is why
            // the game has to be told once at the end.
            t->set_country_id(cells_.at(i).first);
            t->set_control_id(cells_.at(i).second);
        }
    // Owners, holders and neutral ground may all have changed back: everything the floods and the land
    // distances kept goes (the tiles' own layers stay as they were).
    g.movement_neutral_ground_changed();
}

}  // namespace qz7
