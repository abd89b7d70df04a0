#pragma once
// Small maps for supply: the path searches' surface maps (every cell land of the Axis major, cost 1),
// with helpers for resources, HQs and land units and for the other side's tiles.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {

class SupplyGame : public RangeGame {
  public:
    void SetUp() override { surface_map(16, 12, 1); }

    Ref<Resource> resource(int32_t id, P at, int32_t strength = 10) {
        auto r = make_ref<Resource>();
        r->id = id;
        r->strength = strength;
        game->campaign->resource_map->put(r, at);
        return r;
    }
    template <class T = LandUnit>
    Ref<T> land_unit(int32_t id, int32_t country_id, P at, int32_t supply = 0) {
        auto u = place<T>(id, country_id, at);
        u->supply = supply;
        return u;
    }
    Ref<Hq> hq(int32_t country_id, P at, int32_t supply, int32_t mode = 0, int32_t rating = 7) {
        auto h = land_unit<Hq>(0, country_id, at, supply);
        h->mode = mode;
        h->hq_rating = rating;
        return h;
    }
    Ref<Unit> ship(int32_t id, int32_t country_id, P at, int32_t supply = 0) {
        auto u = place<Unit>(id, country_id, at);
        u->supply = supply;
        return u;
    }
    void owned_and_held(P at, int32_t country_id) {
        tile(at).country_id = country_id;
        tile(at).control_id = country_id;
    }
    // Columns from x on, from row 0 to the last, become the other side's land.
    void allied_from_column(int32_t x) {
        for (int32_t c = x; c < game->map_width; ++c)
            for (int32_t y = 0; y < game->map_height; ++y)
                if (tile({c, y}).type_id != 2) owned_and_held({c, y}, 2);
    }
    void commands(int32_t country_id, int32_t max_attachments, int32_t max_range, bool minors = false) {
        country(country_id).max_hq_attachments = max_attachments;
        country(country_id).max_hq_attachment_range = max_range;
        country(country_id).attachable_minors = minors;
    }
    int32_t supply_at(P at) const { return game->supply_map->item(at); }
};

}  // namespace qz7::testing
