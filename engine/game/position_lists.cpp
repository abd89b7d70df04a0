// Lists of the cells that hold something of one kind, column by column from the left edge and top
// to bottom within a column: callers rely on that order when they take the first suitable cell.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

template <class Test>
Ref<PositionList> scan(const Game& game, Test test) {
    auto list = make_ref<PositionList>();
    for (int32_t x = 0; x < game.map_width; ++x) {
        for (int32_t y = 0; y < game.map_height; ++y) {
            if (test(MapPosition{x, y})) list->extend({x, y});
        }
    }
    return list;
}

// The same for the cells that hold a unit, walked over the index of the units on the map, which lists
// them in the order of the scan.
template <class Test>
Ref<PositionList> unit_scan(Game& game, Test test) {
    auto list = make_ref<PositionList>();
    for (const MapPosition& p : game.prepared_unit_index().units(game)) {
        if (test(game.unit_cell_at(p))) list->extend(p);
    }
    return list;
}

}  // namespace

Ref<PositionList> Game::unit_position_list() try {
    return unit_scan(*this, [](const Ref<Unit>&) { return true; });
} QZ7_ENGINE_GUARD("unit_position_list")

Ref<PositionList> Game::city_position_list() try {
    return scan(*this, [&](const MapPosition& p) {
        const Ref<Resource> r = resource_at(p);
        return r && is_city_resource_id(r->id);
    });
} QZ7_ENGINE_GUARD("city_position_list")

Ref<PositionList> Game::port_position_list() try {
    return scan(*this, [&](const MapPosition& p) {
        const Ref<Resource> r = resource_at(p);
        return r && r->id == port_id;
    });
} QZ7_ENGINE_GUARD("port_position_list")

Ref<PositionList> Game::enemy_unit_position_list() try {
    return unit_scan(*this, [&](const Ref<Unit>& u) { return enemy_unit(u); });
} QZ7_ENGINE_GUARD("enemy_unit_position_list")

Ref<PositionList> Game::enemy_resource_position_list() try {
    return scan(*this, [&](const MapPosition& p) {
        const Ref<Resource> r = resource_at(p);
        return r && enemy_resource(r, p);
    });
} QZ7_ENGINE_GUARD("enemy_resource_position_list")

Ref<PositionList> Game::friendly_unit_position_list() try {
    return unit_scan(*this, [&](const Ref<Unit>& u) { return friendly_unit(u); });
} QZ7_ENGINE_GUARD("friendly_unit_position_list")

Ref<PositionList> Game::enemy_position_list_within_range(const Ref<Unit>& a_unit,
                                                         const MapPosition& position) try {
    // The enemy units, then the enemy resources without one, each in the order of the scan; only those
    // within the unit's reach are kept, and the reach is tested before anything else is asked.
    const float limit = static_cast<float>(a_unit->action_points) + a_unit->combat_target_info->sr;
    const auto within = [&](const MapPosition& p) { return calculate_distance_between_positions(p, position) <= limit; };
    auto targets = make_ref<PositionList>();
    const auto finished = [](const Ref<PositionList>& list) {
        list->compare_objects();
        list->go_i_th(list->count() + 1);
        return list;
    };
    std::vector<uint8_t> enemy_unit_there(static_cast<size_t>(map_width) * static_cast<size_t>(map_height), 0);
    const auto cell = [&](const MapPosition& p) {
        return static_cast<size_t>(p.x) * static_cast<size_t>(map_height) + static_cast<size_t>(p.y);
    };
    const Ref<PositionList> units = enemy_unit_position_list();
    for (const MapPosition& p : *units) {
        if (p.x >= 0 && p.x < map_width && p.y >= 0 && p.y < map_height) enemy_unit_there[cell(p)] = 1;
        if (within(p)) targets->extend(p);
    }
    // A distance is half the columns plus half-rows apart, so a cell within the reach lies at most 2L+1
    // columns and L+1 rows away (L the whole steps of the reach): the scan walks that window only.
    int32_t x_from = 0, x_to = map_width, y_from = 0, y_to = map_height;
    if (shortcuts_on()) {
        if (!(limit >= 0.0f)) return finished(targets);
        const int64_t steps = static_cast<int64_t>(std::floor(std::min(limit, 1e6f)));
        x_from = static_cast<int32_t>(std::max<int64_t>(0, position.x - 2 * steps - 1));
        x_to = static_cast<int32_t>(std::min<int64_t>(map_width, position.x + 2 * steps + 2));
        y_from = static_cast<int32_t>(std::max<int64_t>(0, position.y - steps - 1));
        y_to = static_cast<int32_t>(std::min<int64_t>(map_height, position.y + steps + 2));
    }
    for (int32_t x = x_from; x < x_to; ++x) {
        for (int32_t y = y_from; y < y_to; ++y) {
            const MapPosition p{x, y};
            if (enemy_unit_there[cell(p)] || !within(p)) continue;
            const Ref<Resource> r = resource_at(p);
            if (r && enemy_resource(r, p)) targets->extend(p);
        }
    }
    return finished(targets);
} QZ7_ENGINE_GUARD("enemy_position_list_within_range")

}  // namespace qz7
