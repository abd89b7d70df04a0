/*
 * Runs the window's slide, flight and whole-move animations on a fake clock and checks three
 * results: the milliseconds waited, the figures drawn, and what is left in the unit and fog maps.
 * A test puts its units straight into the campaign's maps, starts a BlitRecorder, then makes the
 * animation call inside expect_wait. The recorded blits into the map buffer are then reduced to
 * places or frames and compared. Tables of cases share one window and campaign, so each round
 * first sets again the flags and map entries it depends on.
 */
#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// Slides and moves at zoom 0 with the view on the map's corner, on the fake clock: every wait of an
// animation is a busy wait that leaves the player's input queued.
class UnitAnimationTest : public MapPaintingTest {
  protected:
    void SetUp() override {
        // The base set-up and start_painting come first, because the lines after them reach into
        // the game and campaign. The fog map starts at 0, so a 3 found on a tile the test has not
        // written must come from the animation.
        MapPaintingTest::SetUp();
        start_painting(CampaignBuilder(20, 14));
        main().game->options->fog_of_war = false;
        campaign().fog_of_war_map->fill(0);
    }
    // Writes to the unit map only and leaves the fog entry as it was. The reference returned is
    // the object on the map, so a later comparison with a map item checks identity, not equal
    // values.
    template <class T = LandUnit>
    Ref<T> put_unit(int32_t id, int32_t country, MapPosition at) {
        const Ref<T> u = make_unit<T>(id, country);
        campaign().unit_map->put(u, at);
        return u;
    }
    // Where the unit's figure was drawn into the working copy, frame by frame.
    std::vector<plat::gfx::Point> figure_places(const BlitRecorder& r, const std::string& file = "unit_sprites_3d.bmp") {
        // Picks blits by target surface and sheet name, not by unit: another unit drawn from the
        // same sheet would be counted too. Tests that count steps therefore keep other units off
        // the map.
        std::vector<plat::gfx::Point> out;
        for (const MapBlit& b : blits_into(r, main().map_buffer_surface))
            if (b.file == file) out.push_back({b.dest.left, b.dest.top});
        return out;
    }
    // The start tile is part of the path, so n positions make n - 1 slides.
    Ref<List<MapPosition>> path_of(std::initializer_list<MapPosition> positions) {
        const auto path = make_ref<List<MapPosition>>();
        for (const MapPosition& p : positions) path->extend(p);
        return path;
    }
};

TEST_F(UnitAnimationTest, ASlideStepsToItsNeighbourInEqualShiftsAndWaitsForEachStep) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        MapPosition to;
        int32_t step_delay;
        bool quick, computer_unseen;
        uint32_t milliseconds;
        int32_t steps, sx, sy;
    };
    // A plain step waits 3 ms and step_delay is added to it: on a transport 4 * (3 + 10) = 52.
    // Quick animation takes 1 ms a step and ignores the delay, giving 4. Four steps of 16 pixels
    // cover the 64 of one tile up; two columns right take eight. An odd column lies half a tile
    // lower, so (7, 4) is down right of (6, 4). The unseen move still waits its 12 ms but draws no
    // figure.
    const Case cases[] = {
        {"up", {6, 3}, 0, false, false, 12, 4, 0, -16},
        {"two columns right", {8, 4}, 0, false, false, 24, 8, 16, 0},
        {"down right from an even column", {7, 4}, 0, false, false, 12, 4, 16, 8},
        {"up left from an even column", {5, 3}, 0, false, false, 12, 4, -16, -8},
        {"on a transport", {6, 5}, 10, false, false, 52, 4, 0, 16},
        {"quick", {6, 5}, 10, true, false, 4, 4, 0, 16},
        {"not a neighbour", {6, 6}, 0, false, false, 0, 0, 0, 0},
        {"the computer's move out of sight", {6, 5}, 0, false, true, 12, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.quick_animation = c.quick;
        w.ai_turn = c.computer_unseen;
        w.game->options->fog_of_war = c.computer_unseen;
        // With the fog on, an entry of 1 on the target hides the computer's move. The other cases
        // put 3 back, since targets such as (6, 5) recur in the table.
        campaign().ai_fog_of_war_map->put(c.computer_unseen ? 1 : 3, c.to);
        const Ref<LandUnit> mover = make_unit<LandUnit>(2, 1);
        mover->index = 1;
        BlitRecorder recorder;
        expect_wait([&] { w.animate_slide(mover, {6, 4}, c.to, c.step_delay); }, c.milliseconds);
        const std::vector<plat::gfx::Point> places = figure_places(recorder);
        ASSERT_EQ(static_cast<int32_t>(places.size()), c.computer_unseen ? 0 : c.steps);
        for (size_t j = 1; j < places.size(); ++j) {
            // Differences between frames are compared, not absolute places, so the check does not
            // depend on where the view begins.
            EXPECT_EQ(places[j].x - places[j - 1].x, c.sx);
            EXPECT_EQ(places[j].y - places[j - 1].y, c.sy);
        }
        // The test never put the mover on the map, so a unit found here could only have been left
        // by the slide.
        EXPECT_FALSE(campaign().unit_map->item(6, 4)) << "the moving unit stays on its start";
    }
    w.ai_turn = false;
}

// (6, 6) is no neighbour of (6, 4), so this slide has no steps; the start tile must be put right
// even then.
TEST_F(UnitAnimationTest, AUnitStandingOnTheStartOfASlideStandsThereAgainWithItsFogEntry) {
    MainWindow& w = main();
    const Ref<LandUnit> standing = put_unit(2, 1, {6, 4});
    const Ref<LandUnit> mover = make_unit<LandUnit>(7, 1);
    w.animate_slide(mover, {6, 4}, {6, 6}, 0);
    EXPECT_EQ(campaign().unit_map->item(6, 4), standing);
    EXPECT_EQ(campaign().fog_of_war_map->item(6, 4), 3);
}

TEST_F(UnitAnimationTest, AFlightSpreadsItsDistanceOverEvenStepsAndAFlightToItsOwnTileDrawsNothing) {
    MainWindow& w = main();
    const Ref<AirFleet> air = make_unit<AirFleet>(13, 1);
    air->index = 1;
    // From (0, 2) to (3, 2): 192 pixels right and 32 down, in 12 steps of 16; the first eight steps
    // go 3 pixels down, the last four 2.
    BlitRecorder recorder;
    expect_wait([&] { w.animate_air_unit_slide(air, {0, 2}, {3, 2}); }, 36);
    const std::vector<plat::gfx::Point> places = figure_places(recorder);
    ASSERT_EQ(places.size(), 12u);
    for (size_t j = 1; j < places.size(); ++j) {
        EXPECT_EQ(places[j].x - places[j - 1].x, 16);
        // The first figure is already one step out, so j = 1 to 7 are the second to eighth steps:
        // 8 * 3 + 4 * 2 = 32 pixels down.
        EXPECT_EQ(places[j].y - places[j - 1].y, j < 8 ? 3 : 2) << j;
    }
    EXPECT_FALSE(campaign().unit_map->item(0, 2));

    recorder.clear();
    expect_wait([&] { w.animate_air_unit_slide(air, {2, 2}, {2, 2}); }, 0);
    EXPECT_TRUE(recorder.blits().empty());
    EXPECT_FALSE(campaign().unit_map->item(2, 2));
}

TEST_F(UnitAnimationTest, AMoveCarriesTheUnitOverOthersToItsEndAndTheComputersHiddenMoveStillHappens) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        bool ai_turn, show_moves, replay;
        uint32_t milliseconds;
    };
    // Three slides of four 3 ms steps make 36 ms. The move not shown takes no time and draws no
    // figure, yet must pass the same map checks as the others.
    const Case cases[] = {
        {"the player's move", false, false, false, 3 * 4 * 3},
        {"the computer's replayed move, shown", true, true, true, 3 * 4 * 3},
        {"the computer's replayed move, not shown", true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.ai_turn = c.ai_turn;
        w.show_moves = c.show_moves;
        w.playing_replay = c.replay;
        campaign().unit_map->fill(Ref<Unit>());
        w.game->movement_state_changed();
        const Ref<LandUnit> corps = put_unit(2, 1, {6, 4});
        corps->index = 1;
        const Ref<LandUnit> passed = put_unit(2, 1, {7, 5});
        // Set for each case, because the move before it left 0 here; without this the later check
        // for 0 would prove nothing.
        campaign().fog_of_war_map->put(3, {6, 4});
        BlitRecorder recorder;
        expect_wait([&] { w.animate_unit_movement(path_of({{6, 4}, {6, 5}, {7, 5}, {8, 6}})); }, c.milliseconds);
        EXPECT_EQ(campaign().unit_map->item(8, 6), corps);
        EXPECT_FALSE(campaign().unit_map->item(6, 4));
        EXPECT_FALSE(campaign().unit_map->item(6, 5));
        // The path crosses this occupied tile, and the unit standing there must survive the
        // mover's passage.
        EXPECT_EQ(campaign().unit_map->item(7, 5), passed);
        EXPECT_EQ(campaign().fog_of_war_map->item(6, 4), 0);
        EXPECT_EQ(campaign().fog_of_war_map->item(8, 6), 3);
        EXPECT_EQ(figure_places(recorder).empty(), c.milliseconds == 0);
    }
    w.ai_turn = w.playing_replay = false;
}

TEST_F(UnitAnimationTest, MotorizedUnitsTravelOnTheirTransportAndGetTheirOwnPictureBack) {
    MainWindow& w = main();
    Country& minor = *campaign().country_array->item(12);
    struct Case {
        const char* name;
        int32_t id, country, minor_alignment, level_1, level_3, path_length;
        bool quick;
        int32_t travelling;  // the frame shown during the slides
        uint32_t milliseconds;
        int32_t arrived;
    };
    // A vertical path: four 3 ms steps per slide, 13 ms on a transport.
    const Case cases[] = {
        {"motorized corps", 2, 1, 0, 1, 1, 3, false, 51, 250 + 2 * 4 * 13 + 200 + 100, 4},
        {"motorized army", 3, 1, 0, 3, 1, 3, false, 52, 250 + 2 * 4 * 13 + 200 + 100, 8},
        {"a retreat of one step", 2, 1, 0, 0, 1, 2, false, 1, 4 * 3 + 200 + 100, 3},
        {"quick", 2, 1, 0, 0, 1, 3, true, 51, 2 * 4 * 1, 3},
        {"Allied minor", 2, 12, 2, 0, 1, 3, false, 9 * 53 - 2, 250 + 2 * 4 * 13 + 200 + 100, 9 * 53 - 50},
        {"minor of no side", 2, 12, 0, 0, 1, 3, false, 1, 2 * 4 * 3, 1},
        {"foot corps", 2, 1, 0, 0, 0, 3, false, 1, 2 * 4 * 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.quick_animation = c.quick;
        minor.alignment = c.minor_alignment;
        campaign().unit_map->fill(Ref<Unit>());
        w.game->movement_state_changed();
        const Ref<LandUnit> u = put_unit(c.id, c.country, {6, 4});
        u->index = 1;
        u->level_1 = c.level_1;
        u->level_3 = c.level_3;
        const auto path = c.path_length == 3 ? path_of({{6, 4}, {6, 5}, {6, 6}}) : path_of({{6, 4}, {6, 5}});
        BlitRecorder recorder;
        expect_wait([&] { w.animate_unit_movement(path); }, c.milliseconds);
        const std::vector<MapBlit> drawn = blits_into(recorder, w.map_buffer_surface);
        ASSERT_FALSE(drawn.empty());
        int32_t first_figure = 0;
        for (const MapBlit& b : drawn)
            if (b.file == "unit_sprites_3d.bmp") {
                // Only the first figure counts, as later ones may already show the unit's own
                // picture again.
                first_figure = b.frame;
                break;
            }
        EXPECT_EQ(first_figure, c.travelling);
        EXPECT_EQ(u->index, c.arrived);
        EXPECT_TRUE(path->after());
    }
}

TEST_F(UnitAnimationTest, ParatroopsFlyInTheirPlaneAndLandWithTheirFogEntries) {
    MainWindow& w = main();
    const Ref<Paratroops> para = put_unit<Paratroops>(6, 2, {2, 2});
    para->index = 60;
    w.game->campaign->axis_turn = false;
    // Two columns right: 128 pixels in 8 steps of 16, after the plane is shown for 250 ms.
    expect_wait([&] { w.animate_air_unit_movement({2, 2}, {4, 2}); }, 250 + 8 * 3);
    // The picture set before the flight, 60, is not restored: landing gives the unit 106.
    EXPECT_EQ(para->index, 2 * 53);
    EXPECT_EQ(campaign().unit_map->item(4, 2), para);
    EXPECT_FALSE(campaign().unit_map->item(2, 2));
    EXPECT_EQ(campaign().fog_of_war_map->item(2, 2), 0);
    EXPECT_EQ(campaign().fog_of_war_map->item(4, 2), 3);
}

}  // namespace
}  // namespace qz7::test
