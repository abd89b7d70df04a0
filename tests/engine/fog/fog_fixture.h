#pragma once
// Maps for spotting and the fog of war: the surface maps of the path searches (all land of the Axis
// major, the Axis side to move), with spotters of given ranges and helpers for the fog maps.
#include <sstream>
#include <string>

#include "tests/engine/supply/supply_fixture.h"

namespace qz7::testing {

class FogGame : public SupplyGame {
  public:
    template <class T = Unit>
    Ref<T> spotter(int32_t id, int32_t country_id, P at, int32_t land_range, int32_t naval_range) {
        auto u = place<T>(id, country_id, at);
        u->combat_target_info->sl = land_range;
        u->combat_target_info->sn = naval_range;
        return u;
    }
    // The spotting ranges of a country's resources of one kind.
    void resource_ranges(int32_t country_id, int32_t kind, int32_t land_range, int32_t naval_range) {
        auto& entry = *country(country_id).combat_target_info->item(24 + kind);
        entry.sl = land_range;
        entry.sn = naval_range;
    }
    int32_t fog(P at) const { return game->campaign->fog_of_war_map->item(at); }
    int32_t resource_fog(P at) const { return game->campaign->resource_fog_of_war_map->item(at); }
    int32_t ai_fog(P at) const { return game->campaign->ai_fog_of_war_map->item(at); }
    void move(P from, P to) {
        auto& units = *game->campaign->unit_map;
        units.put(units.item(from), to);
        units.put(Ref<Unit>(), from);
    }
    Ref<PositionList> spotted(P at, bool friendly_view = true) {
        return game->calculate_spotted_unit_list(at, friendly_view);
    }
};

}  // namespace qz7::testing
