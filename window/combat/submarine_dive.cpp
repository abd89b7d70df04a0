// A submarine that is attacked and dives: it goes to a random free sea tile at most two steps away, in
// the same sea, beside none of the attacking side's ships. In the computer's turn it only records the
// escape, and the replay moves it.
#include "engine/core/deep.h"
#include "turn/turn_guard.h"
#include "window/combat/combat_steps.h"

namespace qz7 {

namespace {

constexpr int32_t kLeavesRecord = 7;
constexpr int32_t kArrivesRecord = 13;

}  // namespace

void MainWindow::animate_submarine_dive_and_move(const MapPosition&, const MapPosition& end_position) try {
    Game& g = *game;
    const Options& o = *g.options;
    const MapPosition e = end_position;
    const Ref<Unit> sub = g.unit_at(e);
    sub.as<Sub>()->set_mode(1);
    const int32_t sea_area = g.naval_connection_map->item(e);
    std::vector<MapPosition> kept;
    const Ref<PositionList> near = g.calculate_range_list_from_position(e, 2, sub->type_id, true, false);
    for (const MapPosition& p : *near) {
        if (g.has_unit(p) || g.has_resource(p)) continue;
        if (g.adjacent_units(1, p, Game::naval_type_id, Game::naval_type_id, 0, false, false, false)) continue;
        if (g.calculate_distance_between_naval_positions(e, p) > 2.0f) continue;
        if (g.naval_connection_map->item(p) != sea_area) continue;
        kept.push_back(p);
    }
    if (kept.empty()) return;
    const MapPosition d = kept[static_cast<size_t>(g.random_integer(1, static_cast<int32_t>(kept.size())) - 1)];
    const bool recorded = combat_recorded();
    const bool computer = o.ai && ai_turn;
    if (recorded)
        replay_list->extend(ReplayStruct::make(e, std::nullopt, 0, 0, 0, 0, kLeavesRecord, 0,
                                               Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    if (!computer) remove_unit_and_update_fog_of_war_map(e);
    // The computer's replay moves the submarine itself, as it moves every other unit: a copy would stand
    // in its place, and whatever holds the submarine would hold a unit out of play. A record of the
    // player's own turn only shows the dive, so it keeps the submarine as it was.
    if (recorded)
        replay_list->extend(ReplayStruct::make(d, std::nullopt, 0, 0, 0, 0, kArrivesRecord, 0,
                                               Ref<List<MapPosition>>(), computer ? sub : deep_copy(sub), false,
                                               false));
    if (!computer) {
        add_unit_and_update_fog_of_war_map(sub, d);
        draw_map_layers_on_background();
        draw_map_to_screen();
    }
}
QZ7_TURN_GUARD("animate_submarine_dive_and_move")

}  // namespace qz7
