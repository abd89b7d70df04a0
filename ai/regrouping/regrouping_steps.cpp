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
    // In a scenario, a resource with an id up to mine_id falls through to here and fails the first
    // test, so its unit stays even when `also` holds.
    return r->id > Game::mine_id && also && !enemy_ground_can_reach(w, position, u.country_id);
}

}  // namespace qz7
