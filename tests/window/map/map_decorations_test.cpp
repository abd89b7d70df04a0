/*
 * Checks the small marks painted over map tiles by calling one MainWindow draw method at a time on
 * the 20 by 14 map that the fixture sets up. A test places units or resources, sets the state that
 * picks a mark, starts a BlitRecorder just before the draw call and then asks the recorder which
 * frames of a sheet were used, and in some tests where they landed. The window and campaign are
 * shared by the cases of a test, so a loop must set again each field that an earlier case changed.
 */
#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

class MapDecorationsTest : public MapPaintingTest {
  protected:
    void SetUp() override {
        MapPaintingTest::SetUp();
        start_painting(CampaignBuilder(20, 14));
    }
};

TEST_F(MapDecorationsTest, TheGridOutlinesEveryVisibleTileButTheCutOffOnes) {
    MainWindow& w = main();
    ASSERT_EQ(w.max_visible_horizontal_tiles(), 16);
    ASSERT_EQ(w.max_visible_vertical_tiles(), 11);
    BlitRecorder recorder;
    w.draw_grid_on_map_surface();
    // The view has 16 * 11 = 176 tile positions, but its lower edge cuts the 8 odd columns of the
    // last row, because odd columns stand half a tile lower. That leaves 168 outlines.
    EXPECT_EQ(blits_of(recorder, "tile_outline.bmp").size(), 16u * 11u - 8u);
}

TEST_F(MapDecorationsTest, CountersAndFlagsTakeTheirFramesFromStyleCountryAndFacing) {
    MainWindow& w = main();
    Unit& land = put_unit<LandUnit>(2, 3, {6, 4});
    struct Case {
        int32_t style, type_id;
        std::vector<int32_t> frames;
    };
    // The style picks the counter frame for type 1: style 1 gives frame 12, style 0 gives frame 3
    // and style 2 draws no counter. Type 3 gets none even in style 1, so an empty list here means
    // that nothing was drawn from the sheet.
    for (const Case& c : {Case{1, 1, {12}}, Case{0, 1, {3}}, Case{2, 1, {}}, Case{1, 3, {}}}) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.type_id));
        w.land_counter_style = c.style;
        land.type_id = c.type_id;
        BlitRecorder recorder;
        w.draw_counter_on_map_surface(6, 4);
        EXPECT_EQ(frames_of(recorder, "counter_sprites.bmp"), c.frames);
    }

    struct Flag {
        int32_t country;
        bool left;
        const char* file;
        int32_t frame;
    };
    // The mirrored sheet is numbered differently from the plain one: country 7 is frame 9 when
    // facing left and frame 7 when facing right. The loop turns the facing into edge_id 32 for
    // left and 8 for right.
    const Flag flags[] = {{5, true, "flag_sprites_mirrored.bmp", 1},
                          {7, true, "flag_sprites_mirrored.bmp", 9},
                          {7, false, "flag_sprites.bmp", 7}};
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.country);
        land.country_id = f.country;
        land.edge_id = f.left ? 32 : 8;
        BlitRecorder recorder;
        w.draw_unit_flag_on_map_surface(6, 4);
        EXPECT_EQ(frames_of(recorder, f.file), std::vector<int32_t>{f.frame});
    }
    // The unit still has country 7 and edge 8 from the last case. Without 3D units the flag comes
    // from another sheet, and refresh_surfaces has to follow the switch so that the window's
    // surfaces match it.
    w.three_d_units = false;
    w.refresh_surfaces();
    BlitRecorder recorder;
    w.draw_unit_flag_on_map_surface(6, 4);
    EXPECT_EQ(frames_of(recorder, "military_flag_sprites.bmp"), std::vector<int32_t>{7});
}

TEST_F(MapDecorationsTest, StrengthDigitsFollowMoraleAndHideUnitsSpottedFromAfar) {
    MainWindow& w = main();
    Carrier& carrier = put_unit<Carrier>(19, 1, {6, 4});
    // The two values differ so that the order of the digits shows: carrier strength comes first,
    // then hull strength. With high morale 4 and 7 become frames 6 and 9, a shift of 2; with low
    // morale they become 24 and 27, a shift of 20.
    carrier.carrier_strength = 4;
    carrier.strength = 7;
    const int32_t px = 64 * 6 + w.carrier_strength_x_offset();
    const int32_t py = 64 * 4 + w.strength_y_offset();
    struct Case {
        const char* name;
        float morale;
        bool fog, ai_debug;
        std::vector<int32_t> frames;
    };
    const Case cases[] = {
        {"high morale", 6.0f, false, false, {6, 9}},
        {"low morale", 4.0f, false, false, {24, 27}},
        {"spotted from afar", 6.0f, true, false, {1, 1}},
        {"spotted from afar, computer watched", 6.0f, true, true, {6, 9}},
    };
    // The grid's put takes the value first, then column and row. The 2 matters only in the cases
    // that switch fog of war on: both digits then turn into frame 1, whatever the strengths are,
    // unless the computer's moves are being watched.
    campaign().fog_of_war_map->put(2, 6, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        carrier.morale = c.morale;
        w.game->options->fog_of_war = c.fog;
        w.game->options->ai = c.ai_debug;
        w.debug_ai = c.ai_debug;
        BlitRecorder recorder;
        w.draw_strength_value_on_map_surface(6, 4);
        const std::vector<MapBlit> digits = blits_of(recorder, "strength_values_sprites.bmp");
        // An assertion that stops the test, since the lines below index both digits.
        ASSERT_EQ(digits.size(), 2u);
        EXPECT_EQ((std::vector<int32_t>{digits[0].frame, digits[1].frame}), c.frames);
        EXPECT_EQ(digits[0].dest.left, px);
        EXPECT_EQ(digits[1].dest.left, px + 16);
        EXPECT_EQ(digits[0].dest.top, py);
    }
}

TEST_F(MapDecorationsTest, LevelMarkersComeFromTheLevelsOrTheAmphibiousResearch) {
    MainWindow& w = main();
    Unit& u = put_unit(2, 4, {6, 4});
    // Two separate levels give two separate markers, here frames 14 and 104 in that order.
    u.level_1 = 2, u.level_3 = 1;
    BlitRecorder levels;
    w.draw_unit_level_on_map_surface(6, 4);
    EXPECT_EQ(frames_of(levels, "unit_level_sprites.bmp"), (std::vector<int32_t>{14, 104}));

    Unit& transport = put_unit(23, 1, {8, 4});
    // This unit has no level of its own set, so its marker must come from the country's research:
    // value 2 at index 13 gives frame 11. Setting the same entry back to 0 below removes the
    // marker.
    campaign().country_array->item(1)->research->level_array->put(2, 13);
    BlitRecorder amphibious;
    w.draw_unit_level_on_map_surface(8, 4);
    EXPECT_EQ(frames_of(amphibious, "unit_level_sprites.bmp"), std::vector<int32_t>{11});
    campaign().country_array->item(1)->research->level_array->put(0, 13);
    (void)transport;
    BlitRecorder none;
    w.draw_unit_level_on_map_surface(8, 4);
    EXPECT_TRUE(frames_of(none, "unit_level_sprites.bmp").empty());
}

TEST_F(MapDecorationsTest, AResourceShowsItsOccupierOrItsOwner) {
    MainWindow& w = main();
    Campaign& c = campaign();
    struct Case {
        const char* name;
        int32_t resource, control;
        bool objectives;
        std::vector<int32_t> frames;
    };
    // Country 3 joins the side of country 1, and the tile is listed as a capital of country 1. The
    // cases then differ by who controls the tile: for a capital an ally's control still shows flag
    // 1, while with objectives on the ally's own flag 3 appears.
    c.country_array->item(3)->alignment = 1;
    c.country_array->item(1)->capitals_list->extend(MapPosition{4, 4});
    const Case cases[] = {
        {"city", 4, 2, false, {}},
        {"capital held by the enemy", 5, 2, false, {2}},
        {"capital held by an ally", 5, 3, false, {1}},
        {"objective held by an ally", 4, 3, true, {3}},
        {"objective of its own", 4, 1, true, {1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.objectives = k.objectives;
        // A new resource replaces the one from the previous case in the same cell, so no state is
        // carried over on the object.
        const Ref<Resource> r = make_ref<Resource>();
        r->id = k.resource;
        c.resource_map->put(r, 4, 4);
        c.tile_map->item(4, 4)->control_id = k.control;
        BlitRecorder recorder;
        w.draw_resource_resource_flag_on_map_surface(4, 4);
        EXPECT_EQ(frames_of(recorder, "flag_sprites.bmp"), k.frames);
    }
}

TEST_F(MapDecorationsTest, ActivationMarksUnitsThatCanStillAct) {
    MainWindow& w = main();
    Unit& artillery = put_unit<Artillery>(9, 1, {6, 4});
    // Action points stay at 0 through the cases, so the one expected mark can come only from the
    // remaining strike and the ap value of the target info.
    artillery.action_points = 0;
    artillery.strikes = 1;
    // This unit has action points left and would add a second mark if the other side's units were
    // counted.
    put_unit(2, 2, {8, 4}).action_points = 3;  // the enemy's
    struct Case {
        const char* name;
        int32_t ap;
        bool hiding;
        size_t marks;
    };
    for (const Case c : {Case{"strike left, moves left", 2, false, 0}, Case{"strike left, no moves", 0, false, 1},
                         Case{"units hidden", 0, true, 0}}) {
        SCOPED_TRACE(c.name);
        artillery.combat_target_info->ap = c.ap;
        w.temporarily_hiding_units = c.hiding;
        BlitRecorder recorder;
        w.draw_unit_activation_on_map_surface();
        const std::vector<MapBlit> marks = blits_of(recorder, "activation_sprites.bmp");
        ASSERT_EQ(marks.size(), c.marks);
        if (c.marks) {
            EXPECT_EQ(marks[0].dest.left, 64 * 6 + w.activation_x_offset());
        }
    }
}

TEST_F(MapDecorationsTest, ModeMarkersAndTheirTextsFollowTheUnitsMode) {
    MainWindow& w = main();
    Carrier& carrier = put_unit<Carrier>(19, 1, {6, 4});
    // The carrier has both a mode and an air mode. Frame 2 on the carrier sheet follows cap_mode,
    // and the plain mode sheet must get nothing from the carrier even though
    // draw_unit_mode_on_map_surface is called for its tile.
    carrier.mode = 1, carrier.cap_mode = 2;
    Sub& sub = put_unit<Sub>(20, 1, {8, 4});
    sub.mode = 1, sub.raider = true;
    nb->texts.clear();
    BlitRecorder recorder;
    w.draw_unit_mode_on_map_surface(6, 4);
    w.draw_carrier_mode_on_map_surface(6, 4);
    w.draw_unit_mode_on_map_surface(8, 4);
    EXPECT_EQ(frames_of(recorder, "carrier_mode_sprites.bmp"), std::vector<int32_t>{2}) << "the carrier's air mode";
    EXPECT_EQ(frames_of(recorder, "mode_sprites.bmp"), (std::vector<int32_t>{4, 5})) << "the raiding sub only";
    std::vector<std::string> written;
    for (const auto& t : nb->texts) written.push_back(t.text);
    // The one indicator of the raiding submarine reaches the text list twice, so the check expects
    // a pair and not a single entry.
    EXPECT_EQ(written, (std::vector<std::string>{"RAIDER_INDICATOR", "RAIDER_INDICATOR"}));
}

}  // namespace
}  // namespace qz7::test
