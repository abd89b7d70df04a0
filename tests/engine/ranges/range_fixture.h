#pragma once
// Maps for the range queries: the path searches' small surface maps, with helpers for units with a
// strike range, resources, weather zones and text forms of position lists.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {

// The example ring of the rules: from (4, 6) the frame keeps (0, 6) out, so two steps give 23 tiles;
// further from the frame the two-step ring has 16 tiles, 24 in all.
constexpr const char* kTwoStepsFrom4_6 =
    "5,5 5,6 3,6 3,5 4,5 6,6 4,7 2,6 "
    "6,5 5,4 7,5 6,7 7,6 5,7 2,7 3,7 1,6 2,5 3,4 1,5 4,4 8,6 4,8";

class RangeGame : public PathGame {
  public:
    void SetUp() override { surface_map(20, 16, 1); }

    template <class T = Unit>
    Ref<T> striker(int32_t unit_type, int32_t country_id, P at, float strike_range,
                   int32_t action_points = 3) {
        auto u = place<T>(unit_type, country_id, at, action_points);
        u->combat_target_info->sr = strike_range;
        return u;
    }
    Ref<Resource> resource(int32_t id, P at) {
        auto r = make_ref<Resource>();
        r->id = id;
        r->strength = 10;
        game->campaign->resource_map->put(r, at);
        return r;
    }
    void weather(bool on, int32_t secondary, int32_t sea = 0) {
        game->options->weather = on;
        zone().secondary = secondary;
        zone().sea = sea;
    }
    void cooperative(int32_t id, bool b = true) { country(id).cooperative = b; }
    void ally(int32_t id, int32_t alignment, int32_t mobilization = 100) {
        country(id).alignment = alignment;
        country(id).mobilization = mobilization;
    }
    // One land region and one sea region over the whole map.
    void one_region_each() {
        game->land_connection_map = IntegerMap::make(game->map_width, game->map_height);
        game->naval_connection_map = IntegerMap::make(game->map_width, game->map_height);
        game->land_connection_map->fill(1);
        game->naval_connection_map->fill(1);
    }
    void missing_tile(P at) { game->campaign->tile_map->put(Ref<Tile>(), at); }

    // "x,y x,y ..." in list order.
    static std::string text(const Ref<PositionList>& list) {
        std::ostringstream out;
        for (const MapPosition& p : *list) {
            if (out.tellp() > 0) out << ' ';
            out << p.x << ',' << p.y;
        }
        return out.str();
    }
    static std::string text(const std::optional<MapPosition>& p) {
        if (!p) return "none";
        return std::to_string(p->x) + "," + std::to_string(p->y);
    }
    using PathGame::text;
    static Ref<PositionList> positions(std::initializer_list<P> ps) {
        auto list = make_ref<PositionList>();
        for (const P& p : ps) list->extend(p);
        return list;
    }
};

}  // namespace qz7::testing
