// The candidate rules of the garrison and town cover.
#include "ai/garrisons/protection_rules.h"

#include "ai/garrisons/protective_move.h"
#include "engine/game.h"

namespace qz7 {

int32_t next_garrison_kind(Game& g, int32_t kind) {
    ++kind;
    if (kind == Game::airships_id && !g.campaign->tuvo) ++kind;
    return kind;
}

int32_t next_town_kind(Game& g, int32_t kind, int32_t last) {
    if (kind == Game::tank_group_id) return Game::garrison_id;
    if (kind >= last) return Game::tank_group_id + 1;
    ++kind;
    if (kind == Game::airships_id && !g.campaign->tuvo) return Game::tank_group_id + 1;
    return kind;
}

bool busy_where_it_stands(const Unit& u) {
    if (const auto* e = dynamic_cast<const Engineers*>(&u); e && e->fortification_start_date) return true;
    if (const auto* p = dynamic_cast<const Paratroops*>(&u); p && p->prepared) return true;
    return false;
}

bool leaves_place_for_garrison(Game& g, const Unit& u, const MapPosition& position) {
    const Ref<Resource> r = g.resource_at(position);
    if (!r || r->id < Game::village_id || r->id > Game::capital_id) return true;
    return !holds_threatened_place(g, u, position);
}

bool leaves_place_for_town(Game& g, const Unit& u, const MapPosition& position) {
    const Ref<Resource> r = g.resource_at(position);
    if (r && r->id == Game::capital_id) return false;
    return !holds_threatened_place(g, u, position);
}

}  // namespace qz7
