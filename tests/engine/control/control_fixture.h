#pragma once
// A 12 x 8 map for the control and income tests: a sea frame, the Axis major 1 in the west half
// (columns 1 .. 5) and the Allied major 2 in the east half (columns 6 .. 10), at war with each other.
// Every land tile carries coastline bits, as tiles of a real map do.
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {

class ControlMap : public ::testing::Test {
protected:
    void SetUp() override {
        game = make_game(CampaignBuilder(12, 8).build());
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                if (tile({x, y}).type_id == 1) tile({x, y}).edge_id = 1;
            }
        }
        declare_war(1, 2);
    }

    Tile& tile(MapPosition p) { return *game->campaign->tile_map->item(p); }
    Country& country(int32_t id) { return country_of(*game, id); }
    Resource& resource(MapPosition p) { return *game->campaign->resource_map->item(p); }
    ResourceStruct& kind(int32_t resource_id) {
        return *game->campaign->resource_list->i_th(resource_id + 1);
    }

    // A resource of the kind at the position, replacing what stood there.
    Resource& place(int32_t resource_id, MapPosition p, int32_t strength = 10) {
        auto r = make_ref<Resource>();
        r->id = resource_id;
        r->strength = strength;
        game->campaign->resource_map->put(r, p);
        return *r;
    }
    void hold(MapPosition p, int32_t owner, int32_t controller) {
        tile(p).country_id = owner;
        tile(p).control_id = controller;
    }
    void declare_war(int32_t a, int32_t b) {
        country(a).belligerence_list->extend(BelligerenceStruct::make(b, 100));
        country(b).belligerence_list->extend(BelligerenceStruct::make(a, 100));
    }
    // A minor country on a side, fully mobilized.
    void minor(int32_t id, int32_t alignment, int32_t parent) {
        country(id).alignment = alignment;
        country(id).parent_id = parent;
        country(id).mobilization = 100;
    }

    Ref<Game> game;
};

}  // namespace qz7::testing
