#pragma once
// A game on the shipped campaign "Europe 1914", compiled once per test program. Each test plays on its
// own copy, so what one test changes never reaches another.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/deep.h"
#include "tests/engine/game/game_fixture.h"
#include "tools/campaign/compiler.h"

namespace qz7::testing {

class Europe1914 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!source_) {
            source_ = new Ref<Campaign>(
                campaign::compile_campaign_file(QZ7_DATA_DIR "/campaigns/europe1914/main.toml"));
        }
    }
    void SetUp() override { game = make_game(deep_copy(*source_)); }

    const Campaign& campaign() const { return *game->campaign; }
    const Tile& tile(const MapPosition& p) const { return *campaign().tile_map->item(p); }
    MapPosition capital(int32_t country) const {
        return campaign().country_array->item(country)->capitals_list->first();
    }
    // The position of the resource of that name; fails the test when there is none.
    MapPosition resource_named(const std::string& name) const {
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                const Ref<Resource> r = campaign().resource_map->item(x, y);
                if (r && r->name == name) return {x, y};
            }
        }
        ADD_FAILURE() << "no resource " << name;
        return {0, 0};
    }

    // Kept for the whole program: compiling the campaign is the slow part.
    static inline Ref<Campaign>* source_ = nullptr;
    Ref<Game> game;
};

}  // namespace qz7::testing
