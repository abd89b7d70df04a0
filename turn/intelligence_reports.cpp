// Reports of the side whose turn begins on enemy units hidden by the fog of war, as far as its majors'
// intelligence reaches.
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/movement/movement_grids.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Index of the intelligence field in a major's research level and increment arrays.
constexpr int32_t kIntelligence = 16;
constexpr int32_t kSelectionFrame = 1;

// A major counts for its side once mobilization is exactly 100 or it is cooperative: at 99 without
// cooperation it gets no reports. Surrender rules it out in both cases.
bool takes_part(const Country& m, int32_t side) {
    return m.alignment == side && (m.mobilization == 100 || m.cooperative) && !m.surrendered;
}

// An enemy in the homeland of a major is reported only by the major whose occupied land it is, or
// when it stands in its own country.
bool reportable_in_territory(Game& g, const Ref<Tile>& tile, const Unit& u, int32_t m) {
    // Tiles that belong to no major pass at once. On a tile of major A, a unit of B is reported
    // only if the tile is occupied and m is A, while a unit of A is reported by whichever major
    // spots it.
    if (!Game::is_major_country_id(tile->country_id)) return true;
    return (g.occupied_tile(tile) && tile->country_id == m) || u.country_id == tile->country_id;
}

}  // namespace

void MainWindow::handle_unit_intelligence_reports() try {
    const FreshMovementAnswers fresh(*game);
    turn_ui().handler_called("handle_unit_intelligence_reports", 0);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    ObjectLayer& reported = *c.intelligence_map;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            // Clears the entries of earlier turns wherever a unit or resource stands, so that an
            // enemy on such a tile can be reported anew. Entries on other tiles stay.
            if (g.has_unit({x, y}) || g.has_resource({x, y})) reported.put(Ref<GameObject>(), x, y);
        }
    }

    if (g.options->fog_of_war) {
        const Ref<PositionList> enemies = g.enemy_unit_position_list();
        List<MapPosition>& positions = *enemies;
        List<MapPosition> shuffled;
        while (!positions.is_empty()) {
            // Draws positions without putting them back: with three left the index comes from 1 to
            // 3, then 1 to 2, then 1. Each position lands in shuffled once, and all majors go
            // through that same order.
            const int32_t i = g.random_integer(1, positions.count());
            shuffled.extend(positions.i_th(i));
            positions.remove_i_th(i);
        }
        const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
        const Array<std::string> type_names = unit_type_names();
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
            const Country& major = *g.country(m);
            if (!takes_part(major, side)) continue;
            const int32_t level = major.research->level_array->item(kIntelligence);
            // The increment is rounded before it is multiplied by the level: 2.5 at level 2
            // becomes 3 and gives 6, not 5.
            const int32_t chance = round_half_away(major.research->increment_array->item(kIntelligence));
            for (const MapPosition& p : shuffled) {
                const Ref<Unit> u = g.unit_at(p);
                // At level 0 no random number is drawn. Above it, each position costs one draw
                // even if the next line skips it, so moving this roll behind those tests would
                // change the sequence of random numbers.
                const bool seen = level > 0 && g.random_boolean(chance * level);
                // Only tiles whose fog value is 1 qualify, and a tile that already has an entry is
                // not reported again by a second major.
                if (!seen || c.fog_of_war_map->item(p) != 1 || reported.item(p)) continue;

                std::string text = localized_text("#INTELLIGENCE_REPORT=") + " " +
                                   (u->id == Game::hq_id && !u->name.empty() ? u->name : type_names.item(u->id));
                const Ref<Tile> tile = g.tile_at(p);
                if (tile->country_id == 0) {
                    // Zone 0 means no zone and must not reach the list, which counts from 1.
                    const int32_t zone = c.weather_map->item(p);
                    const std::string zone_name = zone != 0 ? c.weather_zone_list->i_th(zone)->name : "";
                    text += zone_name.empty() ? " " + localized_text("#SPOTTED=")
                                              : " " + localized_text("#SPOTTED_IN_THE=") + " " + zone_name;
                } else {
                    const std::optional<MapPosition> city = g.calculate_nearest_city_position(p, true, true, false, false);
                    const Ref<Resource> r = city ? g.resource_at(*city) : Ref<Resource>();
                    // r can only be set when city has a value, so the branches below may
                    // dereference city.
                    if (!r || r->name.empty()) text += " " + localized_text("#SPOTTED=");
                    else if (*city == p) text += " " + localized_text("#SPOTTED_IN=") + " " + r->name;
                    else text += " " + localized_text("#SPOTTED_NEAR=") + " " + r->name;
                }
                // Leaves without an entry in reported, so a later major may still report this
                // unit.
                if (!reportable_in_territory(g, tile, *u, m)) continue;

                if (!ai_turn) {
                    ui.change_cursot_to_wait();
                    ui.center_map_on_map_position(p, true);
                    ui.wait_milliseconds(250);
                    ui.draw_sprite_on_map_surface(kSelectionFrame, p.x, p.y);
                    ui.draw_map_entry_to_screen(p);
                    ui.wait_milliseconds(250);
                }
                // Stored on the computer's turn too; only the display around it is left out then.
                reported.put(u, p);
                if (!ai_turn) {
                    ui.draw_map_layers_on_background();
                    ui.draw_map_to_screen();
                    if (sound_effects) ui.play_report();
                    ui.wait_milliseconds(500);
                    if (messages_popups) {
                        ui.splash_message(5000, text, m, "", "");
                        ui.draw_map_to_screen();
                        ui.wait_milliseconds(250);
                        ui.change_cursor_to_default();
                    }
                }
            }
        }
    }
    // Runs without fog of war as well, so the cleared entries are carried over. The deep copy
    // keeps later changes to the campaign's map out of last_campaign.
    if (last_campaign) last_campaign->set_intelligence_map(deep_copy(c.intelligence_map));
} QZ7_TURN_GUARD("handle_unit_intelligence_reports")

}  // namespace qz7
