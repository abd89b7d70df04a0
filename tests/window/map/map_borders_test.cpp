/*
 * Draws the border, storm and weather layers one at a time and compares the sprite frames that
 * land on a chosen tile. The outcome hangs on three things the tests set directly: the edge bits
 * of a tile and its neighbour, their owners, and the weather zone under each. A side is matched by
 * a pair of bits, one on each tile, and the neighbour's place depends on the column: an even
 * column has its NE neighbour one row up, an odd one has its SE neighbour one row down. Each draw
 * gets a new recorder, so frames of different cases are not mixed.
 */
#include <gtest/gtest.h>

#include "tests/window/overlay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;
using Frames = std::vector<int32_t>;

// Edge bits 0 to 15 are used below for segments and corners, 16 to 19 for whole sides.
constexpr int32_t bit(int32_t b) { return 1 << b; }

class MapBordersTest : public OverlayTest {
  protected:
    Tile& tile(int32_t x, int32_t y) { return *campaign().tile_map->item(x, y); }
    // Zones: 1 the builder's, then one per (climate, ground, sea) asked for; returns its number.
    int32_t add_zone(int32_t climate, int32_t ground, int32_t sea) {
        const Ref<Weather> z = make_ref<Weather>();
        z->zone = climate, z->primary = ground, z->sea = sea;
        campaign().weather_zone_list->extend(z);
        // The new zone goes to the end of a list that counts from 1, so the count is its number. A
        // 0 on the weather map means no zone.
        return campaign().weather_zone_list->count();
    }
    // The value comes first and the tile after it, the other way round from this helper's own
    // parameters.
    void zone_of(int32_t x, int32_t y, int32_t zone) { campaign().weather_map->put(zone, x, y); }
};

// Tile (9, 4) of Axis land faces Allied land across its NE side (10, 4) and its SE side (10, 5).
TEST_F(MapBordersTest, ACountryBorderTakesTheFrameOfTheFirstMatchingPairInTheStyleChosen) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    struct Case {
        const char* name;
        int32_t style, mine, north_east, south_east;
        Frames drawn;
    };
    // Each style has a run of ten frames: the whole NE side is frame 1 of its run, so style 2
    // gives 1 + 2 * 10 = 21, and segment 4 against 14 is frame 10, so style 3 gives 10 + 3 * 10 =
    // 40. Style 4 would need frame 41 and draws nothing. Whole sides pair 16 with 18 toward the NE
    // and 17 with 19 toward the SE; when only one tile has its side bit, a segment pair such as 3
    // and 9 can still match.
    const Case cases[] = {
        {"whole NE side, style 2", 2, bit(16), bit(18), 0, {21}},
        {"SE segment 4 against 14, style 0", 0, bit(4), 0, bit(14), {10}},
        {"the same in style 3", 3, bit(4), 0, bit(14), {40}},
        {"side bit on one tile only, a segment pair matches", 0, bit(16) | bit(3), bit(9), 0, {7}},
        {"both sides, NE before SE", 1, bit(16) | bit(17), bit(18), bit(19), {11, 12}},
        {"side bits not both set and no pair", 0, bit(16), bit(17), 0, {}},
        {"a style past the sheet", 4, bit(16), bit(18), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.border_style = c.style;
        tile(9, 4).edge_id = c.mine;
        tile(10, 4).edge_id = c.north_east;
        tile(10, 5).edge_id = c.south_east;
        BlitRecorder recorder;
        w.draw_border_on_map_surface();
        EXPECT_EQ(frames_on_tile(recorder, "border_sprites.bmp", 9, 4), c.drawn);
        EXPECT_TRUE(frames_on_tile(recorder, "border_sprites.bmp", 10, 4).empty()) << "never on the neighbour";
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapBordersTest, NoBorderTowardTheSeaBetweenTilesOfOneCountryOrPastTheMapsEdge) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // 0xFFFFF sets bits 0 to 19 on each tile, so the edge bits match everywhere and only land,
    // owner and position can hold a border back.
    for (int32_t x = 0; x < 20; ++x)
        for (int32_t y = 0; y < 14; ++y) tile(x, y).edge_id = 0xFFFFF;
    // Land to the map's last column, owned apart from its left neighbours.
    for (int32_t y = 1; y < 13; ++y) tile(19, y).country_id = tile(19, y).control_id = 3;
    // The view is moved right so that the last column of the 20 is inside it.
    w.map_offset_x = 4;
    BlitRecorder recorder;
    w.draw_border_on_map_surface();
    EXPECT_TRUE(frames_on_tile(recorder, "border_sprites.bmp", 9, 0).empty()) << "a sea tile";
    EXPECT_TRUE(frames_on_tile(recorder, "border_sprites.bmp", 8, 4).empty()) << "Axis beside Axis";
    // Column 18 is even, so the NE neighbour of (18, 1) is (19, 0), which is sea, and the SE one
    // is (19, 1), which is foreign land. That leaves the SE frame, 2. At (18, 4) both neighbours
    // are foreign land and both frames appear.
    EXPECT_EQ(frames_on_tile(recorder, "border_sprites.bmp", 18, 1), Frames{2}) << "none toward the sea";
    EXPECT_EQ(frames_on_tile(recorder, "border_sprites.bmp", 18, 4), (Frames{1, 2})) << "the left tile draws";
    EXPECT_TRUE(frames_on_tile(recorder, "border_sprites.bmp", 19, 4).empty()) << "the last column";
    // The odd column of the last visible row is cut off.
    EXPECT_EQ(frames_on_tile(recorder, "border_sprites.bmp", 9, 9), (Frames{1, 2}));
    EXPECT_TRUE(frames_on_tile(recorder, "border_sprites.bmp", 9, 10).empty());
}

TEST_F(MapBordersTest, StormsLieOnBareSeaTilesOfAStormZoneAndLightUnderTheMove) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // The two zones differ in their sea value alone: 1 brings storms, 0 does not.
    const int32_t storms = add_zone(0, 0, 1), calm = add_zone(0, 0, 0);
    w.game->options->weather = true;
    struct Case {
        const char* name;
        int32_t index, edge, zone;
        Frames storm;
    };
    // From index 73 on the frame is the index less 72, so 74 gives 2 and 80 gives 8. Index 60
    // falls below that run and takes frame 1. Any outline bit makes the tile no longer bare.
    const Case cases[] = {
        {"index 60", 60, 0, storms, {1}}, {"index 73", 73, 0, storms, {1}}, {"index 74", 74, 0, storms, {2}},
        {"index 80", 80, 0, storms, {8}}, {"an outline bit", 80, bit(3), storms, {}}, {"calm sea", 80, 0, calm, {}},
        {"no zone", 80, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tile(4, 0).index = c.index;
        tile(4, 0).edge_id = c.edge;
        zone_of(4, 0, c.zone);
        BlitRecorder recorder;
        w.draw_storms_on_map_surface();
        EXPECT_EQ(frames_on_tile(recorder, "storm_sprites.bmp", 4, 0), c.storm);
    }
    zone_of(4, 4, storms);
    BlitRecorder land;
    w.draw_storms_on_map_surface();
    EXPECT_TRUE(frames_on_tile(land, "storm_sprites.bmp", 4, 4).empty()) << "land never storms";

    // The selected unit's tile at the end of a move edge is lit; not during a replay, and not merely
    // for being on the operate list.
    zone_of(4, 0, storms);
    // The index of (4, 0) is still 80 from the last case above, which is why the light frame
    // expected below is 80.
    tile(4, 0).edge_id = 0;
    const Ref<MapEdge> edge = make_ref<MapEdge>();
    edge->node2 = MapPosition{4, 0};
    w.unit_movement_list->extend(edge);
    w.last_unit_position_selected = {4, 0};
    struct Light {
        const char* name;
        bool replay, placing, selected;
        bool lit;
    };
    // The order of the entries matters: the last one empties the movement list for good, so that
    // the placement list alone can light the tile.
    for (const Light& l : {Light{"selected", false, false, true, true}, Light{"replay", true, false, true, false},
                           Light{"placement list", false, true, false, true}}) {
        SCOPED_TRACE(l.name);
        w.playing_replay = l.replay;
        w.placing_new_unit = l.placing;
        w.unit_purchase_placement_list->wipe_out();
        if (l.placing) w.unit_purchase_placement_list->extend({4, 0});
        if (!l.selected) w.unit_movement_list->wipe_out();
        BlitRecorder recorder;
        w.draw_storms_on_map_surface();
        EXPECT_EQ(frames_on_tile(recorder, "light_tile_sprites.bmp", 4, 0), l.lit ? Frames{80} : Frames{});
    }
    w.placing_new_unit = false;
    // The movement list is empty and the replay flag is off by now, so the operate list is the
    // only thing that could light the tile.
    w.operating_unit = true;
    w.unit_operate_list->extend({4, 0});
    BlitRecorder operate;
    w.draw_storms_on_map_surface();
    EXPECT_TRUE(frames_on_tile(operate, "light_tile_sprites.bmp", 4, 0).empty());

    // The tile still lies in a storm zone, so the option alone must stop the layer, lights
    // included.
    w.game->options->weather = false;
    BlitRecorder off;
    w.draw_storms_on_map_surface();
    EXPECT_TRUE(off.into(w.map_surface).empty()) << "no storms without weather";
}

// Tile (4, 4) borders its NE neighbour (5, 3) across bits 16 and 18 and its SE neighbour (5, 4)
// across 17 and 19.
TEST_F(MapBordersTest, WeatherBordersLieOnTheLowerZoneInTheGroupOfTheHigherOne) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // The arguments are climate, ground and sea. Climate runs from temperate 0 over frozen 1 to
    // desert 2, ground from clear 0 over mud 1 to frozen 2, and the border is drawn on the tile
    // with the lower value.
    const int32_t temperate = add_zone(0, 0, 0), frozen = add_zone(1, 0, 0), desert = add_zone(2, 0, 0);
    const int32_t mud = add_zone(0, 1, 0), frozen_ground = add_zone(0, 2, 0), desert_mud = add_zone(2, 1, 0);
    const int32_t frozen_clear = add_zone(1, 0, 0);
    // Both sides of (4, 4) have their whole-side pair, so two frames are expected wherever a
    // border is due: the first of a group for NE and the second for SE.
    tile(4, 4).edge_id = bit(16) | bit(17) | bit(19) | bit(18);
    tile(5, 3).edge_id = bit(18);
    tile(5, 4).edge_id = bit(19);
    struct Case {
        const char* name;
        int32_t mine, theirs;
        Frames climate, ground;
    };
    // The neighbour's zone picks the group: frozen climate and frozen ground start at frame 1,
    // desert at 25, mud at 49. No zone counts as temperate for the climate layer but gets no
    // ground border. A tile of frozen climate gets none toward mud either, although its own ground
    // is clear.
    const Case cases[] = {
        {"temperate toward frozen", temperate, frozen, {1, 2}, {}},
        {"temperate toward desert", temperate, desert, {25, 26}, {}},
        {"no zone toward frozen", 0, frozen, {1, 2}, {}},
        {"frozen toward desert", frozen, desert, {25, 26}, {}},
        {"desert toward frozen", desert, frozen, {}, {}},
        {"equal climates", frozen, frozen, {}, {}},
        {"clear toward frozen ground", temperate, frozen_ground, {}, {1, 2}},
        {"clear toward mud", temperate, mud, {}, {49, 50}},
        {"no zone toward mud", 0, mud, {}, {}},
        {"clear of a frozen climate toward mud", frozen_clear, mud, {}, {}},
        {"mud of a desert toward frozen ground", desert_mud, frozen_ground, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zone_of(4, 4, c.mine);
        zone_of(5, 3, c.theirs);
        zone_of(5, 4, c.theirs);
        // The climate and ground layers use the same sheet, so each needs its own recorder to tell
        // frame 1 of one from frame 1 of the other.
        BlitRecorder climate;
        w.draw_weather_border_on_map_surface();
        EXPECT_EQ(frames_on_tile(climate, "weather_border_sprites.bmp", 4, 4), c.climate);
        BlitRecorder ground;
        w.draw_primary_weather_border_on_map_surface();
        EXPECT_EQ(frames_on_tile(ground, "weather_border_sprites.bmp", 4, 4), c.ground);
    }

    // The frame follows the first pair set on both tiles.
    zone_of(4, 4, temperate);
    zone_of(5, 3, frozen);
    zone_of(5, 4, temperate);
    struct Shape {
        const char* name;
        int32_t mine, theirs;
        Frames drawn;
    };
    // The SE neighbour now shares the zone of (4, 4), so a frame can only come from the NE side.
    // The side pair 16 and 18 wins over the segment pair 3 and 9; without bit 18 on the neighbour
    // the segment pair gives frame 5.
    for (const Shape& s : {Shape{"side bits and a segment pair", bit(16) | bit(3), bit(18) | bit(9), {1}},
                           Shape{"only the segment pair", bit(16) | bit(3), bit(9), {5}},
                           Shape{"no pair", bit(16), bit(9), {}}}) {
        SCOPED_TRACE(s.name);
        tile(4, 4).edge_id = s.mine;
        tile(5, 3).edge_id = s.theirs;
        BlitRecorder recorder;
        w.draw_weather_border_on_map_surface();
        EXPECT_EQ(frames_on_tile(recorder, "weather_border_sprites.bmp", 4, 4), s.drawn);
    }

    // Sea neither gets nor causes a border.
    tile(4, 4).edge_id = bit(16);
    tile(5, 3).edge_id = bit(18);
    // The zones and the side bits still call for frame 1 here. Country 0 turns the neighbour into
    // sea, and that alone removes the border.
    tile(5, 3).country_id = 0;
    BlitRecorder sea;
    w.draw_weather_border_on_map_surface();
    EXPECT_TRUE(frames_on_tile(sea, "weather_border_sprites.bmp", 4, 4).empty());
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapBordersTest, AReachableEmptyTileGetsTheLightFrameOverItsWeatherBorder) {
    // The port is put on the map through the setup function, and the cases then change only who
    // controls its tile.
    start_painting(CampaignBuilder(20, 14), [](Campaign& c) { c.resource_map->put(qz7::campaign::make_resource(0, 5), 4, 4); });
    MainWindow& w = main();
    const int32_t temperate = add_zone(0, 0, 0), frozen = add_zone(1, 0, 0);
    zone_of(4, 4, temperate);
    zone_of(5, 3, frozen);
    tile(4, 4).edge_id = bit(16);
    tile(5, 3).edge_id = bit(18);
    const Ref<MapEdge> edge = make_ref<MapEdge>();
    // The tile counts as reachable because it is the far end of an edge in the movement list.
    edge->node2 = MapPosition{4, 4};
    w.unit_movement_list->extend(edge);
    struct Case {
        const char* name;
        int32_t controller;  // of the port at (4, 4)
        bool selected;
        bool lit;
    };
    // The Axis moves: an Allied port does not end a move, unless the unit stands there.
    for (const Case& c : {Case{"friendly port", 1, false, true}, Case{"enemy port", 2, false, false},
                          Case{"enemy port, selected unit's tile", 2, true, true}}) {
        SCOPED_TRACE(c.name);
        tile(4, 4).control_id = c.controller;
        // Position (0, 0) stands for a selection elsewhere, so the controller of the port decides
        // alone.
        w.last_unit_position_selected = c.selected ? MapPosition{4, 4} : MapPosition{0, 0};
        BlitRecorder recorder;
        w.draw_weather_border_on_map_surface();
        // The ordinary frame is expected in all three cases; the light is a second blit with the
        // same frame number from another sheet.
        EXPECT_EQ(frames_on_tile(recorder, "weather_border_sprites.bmp", 4, 4), Frames{1});
        EXPECT_EQ(frames_on_tile(recorder, "light_weather_border_sprites.bmp", 4, 4), c.lit ? Frames{1} : Frames{});
    }
}

TEST_F(MapBordersTest, FrozenSeaBordersTheOuterTileOnItsSidesAndCorners) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // Sea value 2 is ice in whatever season the cases use. The zone with frozen climate and sea 0
    // freezes only in season 4, the winter of the cases.
    const int32_t iced = add_zone(1, 0, 2), calm_frozen = add_zone(1, 0, 0), temperate = add_zone(0, 0, 0);
    const int32_t desert = add_zone(2, 0, 0);
    campaign().season = 2;
    struct Case {
        const char* name;
        int32_t mine, season, edge;
        MapPosition frozen_at;
        int32_t frozen_zone;
        Frames drawn;
    };
    // Whole sides without segments take 73 for NE and 75 for SW, corners 93 for north, 94 for
    // south, 95 for east and 96 for west. Segment bits replace the side frame: bits 0 and 2
    // together give 77 for bit 0 and nothing for bit 2. A side bit without a segment suppresses
    // the frame, and bit 15 does the same to the north corner, while bit 6 leaves that corner
    // alone.
    const Case cases[] = {
        {"NE side, bare tile", temperate, 2, 0, {5, 3}, iced, {73}},
        {"NE side, calm outside winter", temperate, 2, 0, {5, 3}, calm_frozen, {}},
        {"NE side, calm in winter", temperate, 4, 0, {5, 3}, calm_frozen, {73}},
        {"no zone counts as outside", 0, 2, 0, {5, 3}, iced, {73}},
        {"desert next to ice", desert, 2, 0, {5, 3}, iced, {73}},
        {"frozen tile gets nothing", calm_frozen, 2, 0, {5, 3}, iced, {}},
        {"segments 0 and 2: the first only", temperate, 2, bit(0) | bit(2), {5, 3}, iced, {77}},
        {"side bit, no segment", temperate, 2, bit(16), {5, 3}, iced, {}},
        {"segment 3 without the side bit", temperate, 2, bit(3), {5, 3}, iced, {91}},
        {"SW side", temperate, 2, 0, {3, 4}, iced, {75}},
        {"north corner", temperate, 2, 0, {4, 3}, iced, {93}},
        {"north corner, bit 15 set", temperate, 2, bit(15), {4, 3}, iced, {}},
        {"north corner, an unrelated bit", temperate, 2, bit(6), {4, 3}, iced, {93}},
        {"east corner", temperate, 2, 0, {6, 4}, iced, {95}},
        {"west corner", temperate, 2, 0, {2, 4}, iced, {96}},
        {"south corner", temperate, 2, 0, {4, 5}, iced, {94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the weather map leaves one frozen neighbour per case, so each frame can be
        // traced to one direction.
        campaign().weather_map->fill(0);
        campaign().season = c.season;
        zone_of(4, 4, c.mine);
        zone_of(c.frozen_at.x, c.frozen_at.y, c.frozen_zone);
        tile(4, 4).edge_id = c.edge;
        BlitRecorder recorder;
        w.draw_frozen_sea_border_on_map_surface();
        EXPECT_EQ(frames_on_tile(recorder, "weather_border_sprites.bmp", 4, 4), c.drawn);
    }
    // Neighbours past the map's edge are skipped: column 1 has no W neighbour.
    campaign().weather_map->fill(iced);
    zone_of(1, 4, temperate);
    tile(1, 4).edge_id = 0;
    BlitRecorder edge;
    w.draw_frozen_sea_border_on_map_surface();
    // The W neighbour of (1, 4) would be in column -1, so 96 is the one frame absent. The list
    // also fixes the drawing order: the sides NE, SE, NW, SW, then the corners north, east, south.
    EXPECT_EQ(frames_on_tile(edge, "weather_border_sprites.bmp", 1, 4), (Frames{73, 74, 76, 75, 93, 95, 94}));
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
