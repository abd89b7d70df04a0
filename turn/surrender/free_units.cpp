// Units of a falling country that escape to another country's command: each free-unit event of the
// country rolls every eligible unit, land units only where they stand abroad on friendly soil.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/surrender/surrender_common.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {
constexpr ScriptParameters kFreeUnit{"free unit", FailsafeField::none, LinkForm::with_argument};
}  // namespace

Ref<List<MapPosition>> MainWindow::handle_free_unit_scripts(int32_t country_id, int32_t decision_id,
                                                            bool spare_capital) try {
    // Surrender_2 changes the country's alignment before calling this, and the order matters
    // because units are only released to a receiver whose side equals the country's current
    // alignment.
    Game& g = *game;
    const ScriptConditions tests(g, kFreeUnit, decision_id);
    auto freed = make_ref<List<MapPosition>>();
    freed->compare_objects();
    const Country& c = *g.country(country_id);
    std::optional<MapPosition> capital;
    // A country with no capital left leaves this empty, so no position is spared. Otherwise the
    // unit there is skipped and the caller deals with it.
    if (spare_capital && !c.capitals_list->is_empty()) capital = c.capitals_list->first();

    walk_events(*g.campaign->free_unit_event_list, tests.parameters(), [&](FreeUnitEvent& e) {
        if (!e.flag || e.country_id != country_id || !tests.side_filter(e.ai) || !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        const int32_t side = g.country(e.transfer_id)->alignment;
        for_each_position(map_width, map_height, [&](const MapPosition& p) {
            if (!g.has_unit(p) || (capital && *capital == p)) return;
            const Ref<Unit> u = g.unit_at(p);
            if (u->country_id != country_id || c.alignment != side) return;
            const Tile& tile = *g.tile_at(p);
            // The random draw comes last in each branch, so units that fail the fixed tests use up
            // no draw. A land unit needs a tile owned by another country of the receiver's side,
            // and the owner counts here, not the holder. Units of other types never qualify.
            const bool free =
                (u->type_id == Game::land_type_id && tile.country_id != e.country_id &&
                 g.country(tile.country_id)->alignment == side && g.random_boolean(e.land_percentage)) ||
                (u->type_id == Game::naval_type_id && g.random_boolean(e.naval_percentage));
            if (!free) return;
            u->set_control_id(e.transfer_id);
            // The walk looks only at units standing on the map, so a unit carried aboard must be
            // given its new control here along with its transport.
            if (const Ref<Transport> t = u.as<Transport>(); t && Game::is_transport_id(u->id) && t->unit)
                t->unit->set_control_id(e.transfer_id);
            freed->extend(p);
        });
        return EventOutcome::fired;
    });
    return freed;
}
QZ7_TURN_GUARD("handle_free_unit_scripts")

}  // namespace qz7
