/*
 * Checks how the layers of the map are composed: what lies over what, which units fog or hiding
 * leaves out, and which frame stands for a unit. Most tests paint either the whole composition or
 * just the unit layer through paint_units, then read the recorded blits or the pixels of the map
 * surface. The index given to an object shows up as the frame number, which lets a test tell who
 * was drawn. The last test needs no window and checks BorrowedUnitCell, which lends a cell of the
 * unit grid to another unit for as long as it lives.
 */
#include <gtest/gtest.h>

#include "tools/campaign/campaign_defaults.h"
#include "tests/window/map_painting_fixture.h"
#include "engine/core/failure.h"
#include "engine/game/unit_index.h"
#include "tests/engine/game/game_fixture.h"
#include "window/map/map_layer_pass.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// The index is the frame drawn from the river or road sheet, so different numbers make the two
// layers distinguishable in the pixels.
Ref<GameObject> layer_object(int32_t index) {
    const Ref<Terrain> t = make_ref<Terrain>();
    t->index = index;
    return t;
}

class MapLayersTest : public MapPaintingTest {
  protected:
    // Hides the fixture's method of the same name in order to set the sprite index too. The
    // default of 1 serves tests that don't look at the frame.
    template <class T = LandUnit>
    T& put_unit(int32_t id, int32_t country, MapPosition at, int32_t index = 1) {
        T& u = MapPaintingTest::put_unit<T>(id, country, at);
        u.index = index;
        return u;
    }
    void paint_units() {
        MainWindow& w = main();
        w.draw_map_layer_on_map_surface(campaign().unit_map, *w.unit_sprite_array, w.unit_surface);
    }
};

TEST_F(MapLayersTest, TheUnitStandsOverTheGridRoadRiverAndTile) {
    start_painting(CampaignBuilder(20, 14), [](Campaign& c) {
        c.river_map->put(layer_object(2), 6, 4);
        c.road_map->put(layer_object(3), 6, 4);
    });
    MainWindow& w = main();
    w.land_counter_style = 2;  // no counter under the unit
    put_unit(2, 1, {6, 4}, 5);
    const plat::ddraw::Surface& map = *w.map_surface;
    const int32_t px = 64 * 6, py = 64 * 4;
    w.draw_map_layers_on_background();
    EXPECT_EQ(sheet_frame_of(surface_pixel_at(map, px + 64, py + 20)), (SheetFrame{"unit_sprites_3d.bmp", 5}));
    // A point near the left tip of the tile, which the unit's sprite leaves free. The road's frame
    // 3 is found there and not the river's frame 2, since the road is painted later.
    EXPECT_EQ(sheet_frame_of(surface_pixel_at(map, px + 10, py + 32)), (SheetFrame{"road_sprites.bmp", 3}));

    w.grid = true;
    BlitRecorder recorder;
    w.draw_map_layers_on_background();
    std::vector<std::string> order;
    // Keeps the blits that belong to tile (6, 4). Flat layers are matched by the tile's own
    // corner, while the unit's sprite has a horizontal offset and a different top, so its row is
    // not compared.
    for (const MapBlit& b : map_blits(recorder))
        if (b.dest.left == px + (b.file == "unit_sprites_3d.bmp" ? w.three_d_unit_x_offset() : 0) &&
            (b.dest.top == py || b.file == "unit_sprites_3d.bmp"))
            order.push_back(b.file);
    EXPECT_EQ(order, (std::vector<std::string>{"tile_sprites.bmp", "river_sprites.bmp", "road_sprites.bmp",
                                               "tile_outline.bmp", "unit_sprites_3d.bmp"}));
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapLayersTest, TheCutOffTilesOfTheLastRowStayUntouched) {
    start_painting(CampaignBuilder(20, 14), [](Campaign& c) {
        // Fills the last visible row with resources, and below with units of both sides, so that
        // every one of the cut-off tiles has something that could be painted by mistake.
        for (int32_t x = 1; x < 19; ++x) {
            c.resource_map->put(qz7::campaign::make_resource(4, 10), x, 10);
            c.resource_map->item(x, 10)->index = 1;
        }
    });
    MainWindow& w = main();
    for (int32_t x = 1; x < 19; ++x) put_unit(2, x < 10 ? 1 : 2, {x, 10});
    // The values are switched on as well, since they are separate drawings and have to leave out
    // the cut-off tiles too.
    w.unit_strength_values = w.research_values = w.resource_strength_values = true;
    const int32_t last = w.map_offset_y + w.max_visible_vertical_tiles() - 1;
    ASSERT_EQ(last, 10);
    constexpr uint32_t blank = 0x00123456;
    // Fills the whole surface with a colour to compare against. Pixels still holding it afterwards
    // have not been painted by any layer.
    w.map_surface->blt_color_fill(nullptr, blank);
    w.draw_map_layers_on_background();
    for (int32_t x = 1; x < 16; x += 2) {
        SCOPED_TRACE(x);
        // Below the even neighbours' lower edge the odd tile would be the only one painted.
        const plat::gfx::Rect below{64 * x, 64 * last + 64, 64 * x + 128, 64 * last + 96};
        EXPECT_EQ(colours_in(*w.map_surface, below), std::set<plat::gfx::ColorRef>{blank});
    }
    EXPECT_NE(surface_pixel_at(*w.map_surface, 64, 64 * last + 32), blank) << "the even tiles are painted";
}

TEST_F(MapLayersTest, FogHidesAnEnemyAndTheDeveloperSeesItWithoutCounter) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    put_unit(2, 2, {6, 4}, 5);
    // A 1 on the tile does not reveal the enemy once fog of war is on. The developer's view brings
    // back the sprite but not the counter, which the 1 and 0 of the last case keep apart.
    campaign().fog_of_war_map->put(1, 6, 4);
    struct Case {
        const char* name;
        bool fog, developer;
        size_t sprites, counters;
    };
    for (const Case c : {Case{"no fog", false, false, 1, 1}, Case{"unseen", true, false, 0, 0},
                         Case{"unseen, developer watching", true, true, 1, 0}}) {
        SCOPED_TRACE(c.name);
        w.game->options->fog_of_war = c.fog;
        w.game->options->ai = c.developer;
        w.debug_ai = c.developer;
        BlitRecorder recorder;
        paint_units();
        EXPECT_EQ(blits_of(recorder, "unit_sprites_3d.bmp").size(), c.sprites);
        EXPECT_EQ(blits_of(recorder, "counter_sprites.bmp").size(), c.counters);
    }
}

TEST_F(MapLayersTest, HiddenUnitsShowForSupplyButWithoutTheirValues) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    put_unit(2, 1, {6, 4}, 5);
    w.unit_strength_values = true;
    struct Case {
        const char* name;
        bool hiding, supply;
        size_t sprites, strengths;
    };
    // Showing supply overrides the hiding for the sprite alone. The strength background stays
    // away, so the last case expects one sprite and no strength.
    for (const Case c : {Case{"shown", false, false, 1, 1}, Case{"hidden", true, false, 0, 0},
                         Case{"hidden, supply shown", true, true, 1, 0}}) {
        SCOPED_TRACE(c.name);
        w.temporarily_hiding_units = c.hiding;
        w.showing_supply = c.supply;
        BlitRecorder recorder;
        paint_units();
        EXPECT_EQ(blits_of(recorder, "unit_sprites_3d.bmp").size(), c.sprites);
        EXPECT_EQ(blits_of(recorder, "strength_sprites.bmp").size(), c.strengths);
    }
}

TEST_F(MapLayersTest, TheUnitLayerPicksMirroredAndBorrowedFrames) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // Edge 32 selects the mirrored sheet. Its numbering is no fixed shift: index 10 becomes frame
    // 44 and index 60 becomes frame 100, so 34 is added in one case and 40 in the other.
    put_unit(2, 1, {6, 4}, 10).edge_id = 32;
    put_unit(2, 1, {8, 4}, 60).edge_id = 32;
    BlitRecorder three_d;
    paint_units();
    EXPECT_EQ(frames_of(three_d, "unit_sprites_3d_mirrored.bmp"), (std::vector<int32_t>{44, 100}));

    w.three_d_units = false;
    w.refresh_surfaces();
    Country& minor = *campaign().country_array->item(20);
    minor.parent_id = 3;
    put_unit(2, 20, {6, 4}, 5);
    // Empties the second cell, so the frame lists below hold the minor country's unit alone.
    campaign().unit_map->put(nullptr, 8, 4);
    struct Case {
        int32_t mobilization, alignment;
        std::vector<int32_t> frames;
    };
    // At a mobilization of 100 the unit with index 5 takes a frame that depends on its side, 164
    // for alignment 2 and 111 for alignment 1. At 99 it keeps its own frame 5, and with alignment
    // 0 at 100 nothing is drawn.
    for (const Case& c : {Case{100, 2, {164}}, Case{100, 1, {111}}, Case{99, 1, {5}}, Case{100, 0, {}}}) {
        SCOPED_TRACE(std::to_string(c.mobilization) + "/" + std::to_string(c.alignment));
        minor.mobilization = c.mobilization, minor.alignment = c.alignment;
        BlitRecorder recorder;
        paint_units();
        EXPECT_EQ(frames_of(recorder, "unit_sprites_military.bmp"), c.frames);
    }
}

class PartisanTest : public MapLayersTest {
  protected:
    void SetUp() override {
        MapLayersTest::SetUp();
        start_painting(CampaignBuilder(20, 14), [](Campaign& c) {
            c.country_array->item(30)->alignment = 2;
            c.country_array->item(31)->alignment = 1;
            c.tile_map->item(4, 4)->country_id = 4;
            c.tile_map->item(6, 4)->country_id = 30;
            c.tile_map->item(8, 4)->country_id = 31;
            c.tile_map->item(10, 4)->country_id = 32;  // of no side
        });
        // Templates whose frame is their place in the list.
        Game& g = *main().game;
        // Replaces the game's template list. With index equal to place, the frame found in a blit
        // tells which template was looked up; the list must reach at least to 525, the highest
        // place expected below.
        g.unit_sprite_data_list = make_ref<GameList<Ref<GameObject>>>();
        for (int32_t i = 1; i <= 530; ++i) {
            const Ref<Unit> u = make_unit<LandUnit>(2, 4);
            u->index = i;
            g.unit_sprite_data_list->extend(u);
        }
        MainWindow& w = main();
        w.showing_partisans = true;
        // Positions and symbols are two lists read side by side, so both get an entry per
        // partisan.
        for (const MapPosition p : {MapPosition{4, 4}, MapPosition{6, 4}, MapPosition{8, 4}, MapPosition{10, 4}}) {
            w.partisan_position_list->extend(p);
            w.partisan_symbol_list->extend(0);
        }
    }
};

TEST_F(PartisanTest, APartisanIsDrawnFromItsSidesTemplateAndLeavesTheGridAsItWas) {
    const Ref<Unit> kept = make_unit<LandUnit>(2, 1);
    kept->index = 3;
    campaign().unit_map->put(kept, 8, 4);
    BlitRecorder recorder;
    paint_units();
    std::vector<int32_t> frames = frames_of(recorder, "unit_sprites_3d.bmp");
    // The order shows that partisans are drawn as their tile is reached: (4, 4) gives 207, (6, 4)
    // gives 472, and at (8, 4) the kept unit's 3 comes before the partisan's 525. The tile at (10,
    // 4), whose country has no side, adds neither a unit nor a selection frame.
    EXPECT_EQ(frames, (std::vector<int32_t>{207, 472, 3, 525})) << "the unit kept at (8, 4) is drawn first";
    EXPECT_EQ(frames_of(recorder, "selection_sprites.bmp"), (std::vector<int32_t>{7, 7, 7}));
    EXPECT_TRUE(campaign().unit_map->item(4, 4).is_void());
    EXPECT_TRUE(campaign().unit_map->item(6, 4).is_void());
    EXPECT_TRUE(campaign().unit_map->item(8, 4) == kept);
}

TEST(BorrowedUnitCell, ReportsBothSwapsAndGivesTheCellBackWhenTheDrawingFails) {
    const Ref<Game> game = qz7::testing::make_game(CampaignBuilder(3, 3).build());
    Map<Ref<Unit>>& grid = *game->campaign->unit_map;
    const Ref<Unit> kept = make_unit<LandUnit>(2, 1);
    grid.put(kept, 1, 1);
    // The grid was written directly, so the game has to be told that this cell changed.
    game->movement_state_changed_at({1, 1});
    // The index of the units is up to date; debug builds check it against the map at every use, so
    // an unreported swap fails here.
    const std::vector<MapPosition> occupied{{1, 1}};
    ASSERT_EQ(game->prepared_unit_index().units(*game), occupied);
    // An HQ takes the place of a land unit, which makes the swap visible in the index: the cell
    // enters the list of HQs while borrowed and must leave it again.
    const Ref<Unit> partisan = make_unit<Hq>(2, 4);
    try {
        // The guard is scoped to the try block. The exception unwinds it, and its destructor puts
        // the kept unit back before the handler runs.
        const BorrowedUnitCell borrowed(*game, {1, 1}, partisan);
        EXPECT_TRUE(grid.item(1, 1) == partisan);
        EXPECT_EQ(game->prepared_unit_index().hqs(*game), occupied);
        throw RuntimeFailure("a painter failed");
    } catch (const RuntimeFailure& failure) {
        EXPECT_STREQ(failure.what(), "a painter failed");
    }
    EXPECT_TRUE(grid.item(1, 1) == kept);
    EXPECT_TRUE(game->prepared_unit_index().hqs(*game).empty());
    EXPECT_EQ(game->prepared_unit_index().units(*game), occupied);
}

}  // namespace
}  // namespace qz7::test
