// Tests the regrouping phases share.
#include "ai/regrouping/regrouping_steps.h"

#include "ai/land_combat/land_combat_steps.h"
#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

bool may_leave_tile(MainWindow& w, const Unit& u, const MapPosition& position, bool also) {
    Game& g = *w.game;
    const Ref<Resource> r = g.resource_at(position);
    if (!r) return true;
    if (!g.campaign->scenario && r->id <= Game::mine_id) return true;
    return r->id > Game::mine_id && also && !enemy_ground_can_reach(w, position, u.country_id);
}

bool foul_weather_at(Game& g, const MapPosition& position) {
    if (!g.options->weather) return false;
    const int32_t zone = g.campaign->weather_map->item(position);
    if (zone == 0) return false;
    const int32_t secondary = g.campaign->weather_zone_list->i_th(zone)->secondary;
    return secondary >= 1 && secondary <= 3;
}

}  // namespace qz7
