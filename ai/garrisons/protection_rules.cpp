// The candidate rules of the garrison and town cover.
#include "ai/garrisons/protection_rules.h"

#include "ai/garrisons/protective_move.h"
#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

void ReadiestUnit::offer(Game& g, const MapPosition& position, const Ref<LandUnit>& u) {
    const float readiness = g.calculate_unit_readiness(u, position);
    // Readiness at or below zero never beats the starting best_, so a field of such units leaves
    // chosen_ empty and callers have to test it.
    if (readiness > best_) {
        best_ = readiness;
        chosen_ = position;
    }
}

void for_each_marcher(MainWindow& w, const MapPosition& target, int32_t kind,
                      const std::function<void(const MapPosition&, const Ref<LandUnit>&)>& take) {
    Game& g = *w.game;
    // The fully mobilized owner of the target lets the queries count its units' whole reach.
    const bool mobilized = g.country(g.tile_at(target)->country_id)->mobilization == Game::full_mobilization;
    if (!g.friendly_units_within_range_of_position(1, target, kind, 1.0f, mobilized, false)) return;
    // The positions are gathered before the first take call, and the loop looks up each tile's
    // unit afresh, so a tile that no longer holds a land unit is passed over.
    const Ref<PositionList> near =
        g.friendly_unit_position_within_range_of_position(target, kind, 1.0f, mobilized, false);
    for (int32_t i = 1; i <= near->count(); ++i) {
        const MapPosition q = near->i_th(i);
        const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
        if (!u) continue;
        // Set before take runs, so that take can read this unit's range. After the loop the list
        // belongs to the last unit visited, so a caller that picks an earlier one must compute its
        // range again.
        w.unit_movement_list = g.calculate_unit_movement_range_list(u, q, make_ref<PositionList>());
        take(q, u);
    }
}

int32_t next_garrison_kind(Game& g, int32_t kind) {
    ++kind;
    if (kind == Game::airships_id && !g.campaign->tuvo) ++kind;
    return kind;
}

int32_t next_town_kind(Game& g, int32_t kind, int32_t last) {
    // Tank groups, 12, open the order and lead on to garrisons. `last` therefore has to lie below
    // 12: climbing back to 12 would start the order over instead of ending it at 13.
    if (kind == Game::tank_group_id) return Game::garrison_id;
    if (kind >= last) return Game::tank_group_id + 1;
    ++kind;
    // Outside the era of trenches the order ends at airships even when `last` is higher, whereas
    // next_garrison_kind steps over them and goes on.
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
    // The upper bound matters: holds_threatened_place also counts resources with ids above the
    // capital's, and this early return lets garrison candidates leave those.
    if (!r || r->id < Game::village_id || r->id > Game::capital_id) return true;
    return !holds_threatened_place(g, u, position);
}

bool leaves_place_for_town(Game& g, const Unit& u, const MapPosition& position) {
    const Ref<Resource> r = g.resource_at(position);
    if (r && r->id == Game::capital_id) return false;
    return !holds_threatened_place(g, u, position);
}

}  // namespace qz7
