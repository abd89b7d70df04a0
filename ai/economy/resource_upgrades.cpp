// The computer raises the anti-aircraft level of its resources that enemy bombers can reach, one level
// a turn, while their owner's main capital is safe (while it is threatened, only that capital). The
// price is the owner's and the controller pays it; a controller that cannot pay buys nothing.
#include "ai/economy/economy_display.h"
#include "app/main_window.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The owner's research prices a level of resource kind k at entry k + 22 of its upgrade list.
constexpr int32_t kResourcePriceEntry = 22;

bool resource_upgrade_wanted(Game& g, const MapPosition& p, const Ref<Resource>& r, const Ref<Tile>& tile) {
    if (r->strength <= 0 || !g.upgradeable_resource(r, tile) || !g.friendly_tile(tile)) return false;
    const Ref<List<MapPosition>>& capitals = g.country(tile->country_id)->capitals_list;
    if (capitals->is_empty()) return false;
    const MapPosition main = capitals->first();
    const bool threatened = economy_listed(g.sorted_threatened_city_by_land_list, main) ||
                            economy_listed(g.sorted_threatened_city_by_air_list, main);
    if (threatened && !(main.x == p.x && main.y == p.y)) return false;
    return g.enemy_bomber_within_range_of_position(p, tile->country_id, false, false, true);
}

}  // namespace

void MainWindow::animate_upgrades_of_resources() try {
    show_economy_thinking(*this);
    Game& g = *game;
    TurnUi& ui = turn_ui();
    if (!g.campaign->upgrades) return;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Resource> r = g.resource_at(p);
            if (!r) continue;
            const Ref<Tile> tile = g.tile_at(p);
            if (!resource_upgrade_wanted(g, p, r, tile)) continue;
            const int32_t price =
                g.country(tile->country_id)->research->upgrade_list->i_th(r->id + kResourcePriceEntry)->item(1);
            Country& payer = *g.country(tile->control_id);
            if (price > payer.mpp) continue;
            if (computer_action_shown(g, p)) {
                ui.draw_working_text_to_screen(localized_text("#CMD_UPGRADE=") + "(5): " +
                                               economy_resource_name(*this, *r));
                show_economy_action(*this, p, true);
            }
            r->set_level(r->level + 1);
            payer.set_mpp(payer.mpp - price);
            if (!quick_animation) {
                ui.draw_map_layers_on_background();
                ui.draw_map_to_screen();
                ui.wait_milliseconds(500);
            }
            ui.draw_mpp_text_to_screen();
        }
    }
}
QZ7_TURN_GUARD("animate_upgrades_of_resources")

}  // namespace qz7
