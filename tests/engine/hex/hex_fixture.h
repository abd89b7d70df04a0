#pragma once
// A game on a 12 x 10 campaign from the CampaignBuilder for the neighbour queries: a sea frame around
// land whose columns 1 to 5 belong to the Axis major (1) and columns 6 to 10 to the Allied major (2).
// The Axis side moves.
#include <vector>

#include "engine/hex/hex_grid.h"
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {

using P = MapPosition;

// Where the query tests stand: an odd column of Axis land.
const P centre{5, 4};

class HexGame : public ::testing::Test {
  protected:
    void SetUp() override { start(CampaignBuilder(12, 10)); }
    void start(const CampaignBuilder& builder) {
        game = make_game(builder.build());
        game->campaign->axis_turn = true;
    }

    Tile& tile(P at) { return *game->campaign->tile_map->item(at); }
    void surface(P at, int32_t type_id) { tile(at).type_id = type_id; }
    void surface_around(P centre, int32_t type_id) {
        for (Direction d : walk_order) surface(neighbour(centre, d), type_id);
    }
    void held_by(P at, int32_t control_id) { tile(at).control_id = control_id; }
    Country& country(int32_t id) { return country_of(*game, id); }
    void at_war(int32_t a, int32_t b) {
        country(a).belligerence_list->extend(BelligerenceStruct::make(b, 100));
    }

    template <class T = Unit>
    Ref<T> place(int32_t unit_type, int32_t country_id, P at) {
        auto u = make_unit<T>(unit_type, country_id);
        game->campaign->unit_map->put(u, at);
        return u;
    }
    template <class T = Resource>
    Ref<T> resource(int32_t id, int32_t type_id, P at, int32_t strength = 10) {
        auto r = make_ref<T>();
        r->id = id;
        r->type_id = type_id;
        r->strength = strength;
        game->campaign->resource_map->put(r, at);
        return r;
    }
    void fog(P at, int32_t value) { game->campaign->fog_of_war_map->put(value, at); }

    static std::vector<P> positions(const Ref<List<MapPosition>>& list) {
        EXPECT_FALSE(list.is_void());
        if (list.is_void()) return {};
        return {list->begin(), list->end()};
    }
    std::vector<std::string> log() const { return error_log_routines(*game); }

    Ref<Game> game;
};

// The neighbours of a centre in walk order, by name.
inline P ne(P c) {
    return neighbour(c, Direction::ne);
}
inline P se(P c) {
    return neighbour(c, Direction::se);
}
inline P sw(P c) {
    return neighbour(c, Direction::sw);
}
inline P nw(P c) {
    return neighbour(c, Direction::nw);
}
inline P n(P c) {
    return neighbour(c, Direction::n);
}
inline P e(P c) {
    return neighbour(c, Direction::e);
}
inline P s(P c) {
    return neighbour(c, Direction::s);
}
inline P w(P c) {
    return neighbour(c, Direction::w);
}

}  // namespace qz7::testing
