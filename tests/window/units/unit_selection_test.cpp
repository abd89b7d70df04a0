// Clicks on the map of a game: selecting a unit or a resource, dropping the selection, moving by plain
// clicks and Ctrl+click waypoints, taking a move back, committing it, the next unit able to act, and the
// hover over the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/deep.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "tests/window/map_painting_fixture.h"
#include "window/map_painting.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;
constexpr int32_t kAxis = CampaignBuilder::kAxisMajor;
constexpr int32_t kAllied = CampaignBuilder::kAlliedMajor;

// A 20 x 14 map: the Axis west of column 10, the Allies east of it. An Axis corps at (4, 4) and one at
// (4, 8); an Allied corps at (14, 4); a city beside the Axis capital (1, 1), where new units may come.
class UnitSelectionTest : public MapPaintingTest {
  protected:
    void SetUp() override {
        MapPaintingTest::SetUp();
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {4, 4});
        b.unit<LandUnit>(Game::corps_id, kAxis, {4, 8});
        b.unit<LandUnit>(Game::corps_id, kAllied, {14, 4});
        b.resource(4, {2, 2});
        start_painting(b, [](Campaign& c) {
            // Every tile costs one action point.
            for (int32_t x = 0; x < c.tile_map->width(); ++x)
                for (int32_t y = 0; y < c.tile_map->height(); ++y) c.tile_map->item(x, y)->movement_cost = 1;
            for (int32_t x = 0; x < c.unit_map->width(); ++x)
                for (int32_t y = 0; y < c.unit_map->height(); ++y)
                    if (const Ref<Unit> u = c.unit_map->item(x, y)) ready(*u);
        });
        game().options->set_undo_moves(true);
        make_hud();
        Game& g = game();
        g.calculate_land_connection_map_without_neutral_tiles();
        g.calculate_naval_connection_map_with_blocking_tiles_and_ports();
        g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
        g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
    }
    static void ready(Unit& u, int32_t action_points = 3) {
        u.action_points = action_points;
        u.combat_target_info->ap = action_points;
        u.strikes = 1;
    }
    Game& game() { return *main().game; }
    Ref<Unit> unit(int32_t x, int32_t y) { return game().unit_at({x, y}); }
    void click(int32_t x, int32_t y) {
        const plat::gfx::Point p = tile_client_point(x, y);
        main().on_left_button_down(0, p.x, p.y);
        main().on_left_button_up(0, p.x, p.y);
    }
    void ctrl_click(int32_t x, int32_t y) {
        nb->input.key_down(plat::ui::VK_CONTROL);
        pump();
        click(x, y);
        nb->input.key_up(plat::ui::VK_CONTROL);
        pump();
    }
    void hover(int32_t x, int32_t y, int32_t dx = 0) {
        const plat::gfx::Point p = tile_client_point(x, y);
        main().on_mouse_move(0, p.x + dx, p.y);
    }
    bool reachable(int32_t x, int32_t y) {
        return game().edge_list_has_map_position(main().unit_movement_list, {x, y});
    }
};

TEST_F(UnitSelectionTest, AClickOnAFriendlyUnitSelectsItWithItsRanges) {
    MainWindow& w = main();
    click(4, 4);
    EXPECT_TRUE(w.unit_position_selected);
    EXPECT_TRUE(w.selected_unit_is_moveable);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{4, 4}));
    EXPECT_TRUE(reachable(5, 4));
    EXPECT_FALSE(reachable(12, 4));
    // Its own tile again changes nothing.
    click(4, 4);
    EXPECT_TRUE(w.selected_unit_is_moveable);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{4, 4}));
    EXPECT_EQ(unit(4, 4)->action_points, 3);
}

TEST_F(UnitSelectionTest, AClickOutsideTheRangeDropsTheSelectionAndSelectsWhatItHits) {
    MainWindow& w = main();
    click(4, 4);
    ready(*unit(4, 8), 1);
    click(4, 8);  // the other corps, out of reach
    EXPECT_TRUE(w.unit_position_selected);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{4, 8}));
    click(8, 8);  // two steps away, out of reach
    EXPECT_FALSE(w.unit_position_selected);
    EXPECT_FALSE(w.selected_unit_is_moveable);
    EXPECT_TRUE(w.unit_movement_list->is_empty());
}

TEST_F(UnitSelectionTest, AnEnemyIsOnlyLookedAtAndUnderTheFogNotEvenThat) {
    MainWindow& w = main();
    click(14, 4);
    EXPECT_TRUE(w.unit_position_selected);
    EXPECT_FALSE(w.selected_unit_is_moveable);
    EXPECT_TRUE(w.unit_movement_list->is_empty());
    click(1, 1);
    game().options->set_fog_of_war(true);
    game().campaign->fog_of_war_map->put(Game::hidden_fog, {14, 4});
    click(14, 4);
    EXPECT_FALSE(w.unit_position_selected);
}

TEST_F(UnitSelectionTest, AircraftThatMayNotRebaseGetNoRangeButStrikeRange) {
    const Ref<AirFleet> fleet = qz7::testing::make_unit<AirFleet>(Game::air_fleet_id, kAxis);
    ready(*fleet, 5);
    game().add_unit(fleet, {6, 6});
    game().campaign->rebasing = false;
    click(6, 6);
    EXPECT_TRUE(main().selected_unit_is_moveable);
    EXPECT_EQ(main().unit_movement_list->count(), 1);  // its own tile only
    EXPECT_EQ(fleet->action_points, 5);
}

TEST_F(UnitSelectionTest, AVisibleResourceUnderTheUnitIsSelectedWithIt) {
    auto r = make_ref<Resource>();
    r->id = Game::city_id;
    r->strength = 10;
    game().campaign->resource_map->put(r, {4, 4});
    click(4, 4);
    EXPECT_TRUE(main().resource_position_selected);
    EXPECT_EQ(main().last_resource_position_selected, (MapPosition{4, 4}));
}

TEST_F(UnitSelectionTest, APlainClickMovesTheUnitAndLeavesTheMoveOpen) {
    MainWindow& w = main();
    const Ref<Unit> corps = unit(4, 4);
    click(4, 4);
    ASSERT_TRUE(reachable(6, 4));
    click(6, 4);
    EXPECT_EQ(unit(6, 4), corps);
    EXPECT_FALSE(unit(4, 4));
    EXPECT_TRUE(w.unit_moved);
    EXPECT_FALSE(w.unit_permanently_moved);
    EXPECT_FALSE(w.selected_unit_is_moveable);
    EXPECT_EQ(w.unit_moved_to_position, (MapPosition{6, 4}));
    EXPECT_EQ(game().campaign->fog_of_war_map->item({6, 4}), Game::own_fog);
    EXPECT_TRUE(w.replay_list->is_empty());  // a game against the computer records nothing
}

// Under fog of war the shortest way east runs over an Axis corps beside two hidden Allied corps, and
// is cut there, at its first step: the corps stays where it stood and every unit keeps its tile.
TEST_F(UnitSelectionTest, AWayCutShortOnAFriendsTileEndsWhereItBegan) {
    MainWindow& w = main();
    Game& g = game();
    const Ref<Unit> corps = unit(4, 4);
    std::vector<std::pair<Ref<Unit>, MapPosition>> others;
    const auto stand = [&](int32_t country, MapPosition at) {
        const Ref<Unit> u = qz7::testing::make_unit<LandUnit>(Game::corps_id, country);
        ready(*u);
        g.add_unit(u, at);
        others.push_back({u, at});
    };
    // Each step east of the corps is held and lies beside a hidden corps.
    for (const MapPosition at : {MapPosition{5, 3}, MapPosition{5, 4}, MapPosition{6, 4}}) stand(kAxis, at);
    g.options->set_fog_of_war(true);
    for (const MapPosition at : {MapPosition{7, 3}, MapPosition{7, 4}}) {
        stand(kAllied, at);
        g.campaign->fog_of_war_map->put(Game::hidden_fog, at);
    }
    g.movement_state_changed();
    click(4, 4);
    ASSERT_TRUE(reachable(8, 4));
    click(8, 4);
    EXPECT_EQ(w.unit_moved_to_position, (MapPosition{4, 4}));
    EXPECT_EQ(unit(4, 4), corps);
    for (const auto& [u, at] : others) EXPECT_EQ(unit(at.x, at.y), u);
}

TEST_F(UnitSelectionTest, UndoPutsTheUnitBackAndANewSelectionCommitsTheMove) {
    MainWindow& w = main();
    const Ref<Unit> corps = unit(4, 4);
    click(4, 4);
    click(6, 4);
    w.on_menu_command(33);
    EXPECT_EQ(unit(4, 4), corps);
    EXPECT_FALSE(unit(6, 4));
    EXPECT_FALSE(w.unit_moved);
    EXPECT_TRUE(w.selected_unit_is_moveable);
    EXPECT_TRUE(reachable(6, 4));
    // Undo again: no open move, nothing changes.
    w.on_menu_command(33);
    EXPECT_EQ(unit(4, 4), corps);

    click(6, 4);
    click(4, 8);  // another corps: the move becomes final
    EXPECT_FALSE(w.unit_moved);
    EXPECT_EQ(corps->action_points, 0);
    EXPECT_EQ(corps->strikes, 0);
    EXPECT_EQ(game().campaign->fog_of_war_map->item({4, 4}), 0);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{4, 8}));
}

TEST_F(UnitSelectionTest, WaypointsArePaidAsTheyAreLaidAndNotGivenBack) {
    MainWindow& w = main();
    const Ref<Unit> corps = unit(4, 4);
    click(4, 4);
    ctrl_click(5, 4);
    EXPECT_FALSE(w.unit_moved);
    EXPECT_EQ(unit(4, 4), corps);
    EXPECT_EQ(w.unit_controlled_movement_weight, 1);
    EXPECT_EQ(corps->action_points, 2);
    EXPECT_EQ(w.unit_controlled_movement_list->last(), (MapPosition{5, 4}));
    // A second leg of cost 1: charged once, not the sum again.
    ctrl_click(6, 4);
    EXPECT_EQ(w.unit_controlled_movement_weight, 2);
    EXPECT_EQ(corps->action_points, 1);
    // Ctrl+click on the last waypoint moves the unit along them.
    ctrl_click(6, 4);
    EXPECT_TRUE(w.unit_moved);
    EXPECT_EQ(unit(6, 4), corps);
    // Taking the move back does not refund the waypoints.
    w.on_menu_command(33);
    EXPECT_EQ(corps->action_points, 1);
}

TEST_F(UnitSelectionTest, AWaypointThatWouldSpendEveryActionPointMovesInstead) {
    MainWindow& w = main();
    ready(*unit(4, 4), 1);
    click(4, 4);
    ctrl_click(5, 4);
    EXPECT_TRUE(w.unit_moved);
    EXPECT_TRUE(w.unit_controlled_movement_list->is_empty());
}

TEST_F(UnitSelectionTest, AnE_mailGameRecordsTheMoveWithItsWaypoints) {
    MainWindow& w = main();
    game().options->email = true;
    click(4, 4);
    ctrl_click(5, 4);
    click(6, 4);
    ASSERT_EQ(w.replay_list->count(), 1);
    const ReplayStruct& r = *w.replay_list->first();
    EXPECT_EQ(r.type, 4);
    EXPECT_EQ(r.start_position, (MapPosition{4, 4}));
    EXPECT_EQ(r.end_position, (MapPosition{6, 4}));
    ASSERT_TRUE(r.list);
    EXPECT_EQ(r.list->last(), (MapPosition{6, 4}));
    // Undo takes the record back.
    w.on_menu_command(33);
    EXPECT_TRUE(w.replay_list->is_empty());
}

TEST_F(UnitSelectionTest, AMoveThatMeetsAHiddenEnemyStopsInFrontOfItForGood) {
    MainWindow& w = main();
    game().options->set_fog_of_war(true);
    game().campaign->fog_of_war_map->fill(Game::own_fog);
    const Ref<Unit> corps = unit(4, 8);
    ready(*corps, 6);
    const Ref<LandUnit> hidden = qz7::testing::make_unit<LandUnit>(Game::hq_id, kAllied);
    game().add_unit(hidden, {8, 8});
    game().campaign->fog_of_war_map->put(Game::hidden_fog, {8, 8});
    click(4, 8);
    ASSERT_TRUE(reachable(8, 8));
    click(8, 8);  // onto the hidden unit: the move stops in front of it
    EXPECT_EQ(unit(8, 8), Ref<Unit>(hidden));
    EXPECT_EQ(unit(6, 8), corps);
    // A headquarters cannot fall on the mover: the move stays open, but it cannot be taken back.
    EXPECT_TRUE(w.unit_moved);
    EXPECT_TRUE(w.unit_permanently_moved);
    w.on_menu_command(33);
    EXPECT_EQ(unit(6, 8), corps);

    // A mover whose country is not fully mobilized stops there: the move is committed at once.
    click(4, 4);
    EXPECT_FALSE(w.unit_moved);
    game().country(kAxis)->mobilization = 50;
    click(4, 4);
    game().campaign->fog_of_war_map->put(Game::hidden_fog, {8, 4});
    game().add_unit(qz7::testing::make_unit<LandUnit>(Game::hq_id, kAllied), {8, 4});
    click(8, 4);
    EXPECT_FALSE(w.unit_moved);
    EXPECT_EQ(unit(6, 4)->action_points, 0);
}

struct CommitCase {
    const char* what;
    int32_t kind;
    int32_t resource_strength;  // 0: no resource
    int32_t action_points, strikes;
};

TEST_F(UnitSelectionTest, CommittingSpendsTheUnitsActionsByItsKind) {
    const CommitCase cases[] = {
        {"corps", Game::corps_id, 0, 0, 0},
        {"artillery keeps its strikes", Game::artillery_id, 0, 0, 1},
        {"transport in a port of strength 5", Game::transport_id, 5, 1, 0},
        {"transport in a port of strength 4", Game::transport_id, 4, 0, 0},
    };
    MainWindow& w = main();
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MapPosition at{7, 6};
        Ref<Unit> u = c.kind == Game::transport_id
                          ? Ref<Unit>(qz7::testing::make_unit<Transport>(c.kind, kAxis))
                          : Ref<Unit>(qz7::testing::make_unit<LandUnit>(c.kind, kAxis));
        ready(*u);
        game().add_unit(u, at);
        game().campaign->resource_map->put(Ref<Resource>(), at);
        if (c.resource_strength) {
            auto r = make_ref<Resource>();
            r->id = Game::port_id;
            r->strength = c.resource_strength;
            game().campaign->resource_map->put(r, at);
        }
        w.unit_moved = true;
        w.unit_moved_to_position = at;
        w.last_unit_position_selected = at;
        w.unit_movement_list = game().calculate_unit_movement_range_list(u, at, make_ref<PositionList>());
        w.commit_last_unit_moved();
        EXPECT_EQ(u->action_points, c.action_points);
        EXPECT_EQ(u->strikes, c.strikes);
        EXPECT_FALSE(w.unit_moved);
        game().remove_unit(at);
    }
}

TEST_F(UnitSelectionTest, AnEngineerKeepsATrenchATankGroupOverrunsIt) {
    MainWindow& w = main();
    for (const int32_t kind : {Game::engineers_id, Game::tank_group_id}) {
        const MapPosition at{7, 6};
        auto trench = make_ref<Fortification>();
        trench->id = Game::fortification_id;
        trench->destroy_on_overrun = true;
        game().campaign->trench_map->put(trench, at);
        Ref<Unit> u = qz7::testing::make_unit<LandUnit>(kind, kAxis);
        ready(*u);
        game().add_unit(u, at);
        w.unit_moved = true;
        w.unit_moved_to_position = at;
        w.last_unit_position_selected = at;
        w.unit_movement_list = game().calculate_unit_movement_range_list(u, at, make_ref<PositionList>());
        w.commit_last_unit_moved();
        EXPECT_EQ(game().campaign->trench_map->item(at).is_void(), kind == Game::tank_group_id) << kind;
        game().remove_unit(at);
    }
}

TEST_F(UnitSelectionTest, InTheLaterEraAFortificationStaysAndDigsTheUnitIn) {
    MainWindow& w = main();
    game().campaign->tuvo = true;
    game().campaign->terrain_defence_list->i_th(Game::fortification_id + 16)->me = 4;
    const MapPosition at{7, 6};
    auto fort = make_ref<Fortification>();
    fort->id = Game::fortification_id;
    fort->destroy_on_overrun = true;
    game().campaign->resource_map->put(fort, at);
    // The move resets the entrenchment; the fortification digs the unit in again to its cap.
    for (const auto& [before, after] : {std::pair{0, 2}, std::pair{3, 2}}) {
        const Ref<LandUnit> tanks = qz7::testing::make_unit<LandUnit>(Game::tank_group_id, kAxis);
        ready(*tanks);
        tanks->entrenchment = before;
        game().add_unit(tanks, {5, 6});
        click(5, 6);
        click(7, 6);
        ASSERT_EQ(unit(7, 6), Ref<Unit>(tanks));
        w.commit_last_unit_moved();
        EXPECT_EQ(game().resource_at(at), Ref<Resource>(fort));
        EXPECT_EQ(tanks->entrenchment, after) << before;
        game().remove_unit(at);
        w.reset_lists_and_flags();
    }
}

TEST_F(UnitSelectionTest, UndoOfAPreparedParatroopUnitOfAnAlliedMinorRestoresItsPicture) {
    MainWindow& w = main();
    constexpr int32_t minor = 30;
    game().country(minor)->alignment = Game::allied_alignment;
    const Ref<Paratroops> para = qz7::testing::make_unit<Paratroops>(Game::paratroops_id, minor);
    para->prepared = true;
    game().add_unit(para, {7, 6});
    w.three_d_units = true;
    w.unit_moved = true;
    w.unit_moved_to_position = {7, 6};
    w.last_unit_position_selected = {7, 2};
    w.on_menu_command(33);
    EXPECT_EQ(unit(7, 2), Ref<Unit>(para));
    EXPECT_EQ(para->index, 435);
}

TEST_F(UnitSelectionTest, NextUnitFindsTheNextUnitAbleToActAndSkipsTheSleeping) {
    MainWindow& w = main();
    click(4, 4);
    w.on_menu_command(25);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{4, 8}));
    EXPECT_TRUE(w.selected_unit_is_moveable);
    unit(4, 4)->asleep = true;
    w.on_menu_command(25);  // round the map, past the sleeping corps, back to the same one
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{4, 8}));
    // Nobody left to act: the selection stays as it is.
    unit(4, 8)->action_points = 0;
    unit(4, 8)->strikes = 0;
    unit(4, 4)->asleep = false;
    unit(4, 4)->action_points = 0;
    unit(4, 4)->strikes = 0;
    w.on_menu_command(25);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{4, 8}));
}

TEST_F(UnitSelectionTest, HoverDrawsThePathOnlyWhenTheTileChanges) {
    MainWindow& w = main();
    click(4, 4);
    hover(6, 4);
    EXPECT_EQ(w.last_map_position, (MapPosition{6, 4}));
    BlitRecorder recorder;
    hover(6, 4, 3);  // inside the same tile
    EXPECT_EQ(recorder.presents(w), 0);
    hover(5, 4);
    EXPECT_GT(recorder.presents(w), 0);
    EXPECT_EQ(*w.cursor, plat::ui::IDC_ARROW);
    hover(1, 9);  // out of reach
    EXPECT_EQ(*w.cursor, plat::ui::IDC_NO);
    // The whole-map view gives no feedback: the arrow.
    set_zoom(4);
    hover(3, 3);
    EXPECT_EQ(*w.cursor, plat::ui::IDC_ARROW);
}

TEST_F(UnitSelectionTest, PlaceLightsTheTilesOfTheNewUnitAndAsksForTheClickOnTheMessageLine) {
    MainWindow& w = main();
    Game& g = game();
    g.country(kAxis)->production_list->extend(ProductionStruct::make(
        qz7::testing::make_unit<LandUnit>(Game::garrison_id, kAxis), g.campaign->date, false, {}));
    nb->script.expect_modal("new_units_dialog").inspect([&](plat::ui::Window& d) { DialogDriver(*nb, d).click_button(0); });
    nb->texts.clear();
    BlitRecorder recorder;
    w.on_menu_command(18);
    pump();
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    ASSERT_TRUE(w.placing_new_unit);
    // Every tile of the list on the view is lit.
    int32_t on_view = 0, lit = 0;
    for (const MapPosition& p : *w.unit_purchase_placement_list) {
        if (p.x >= w.max_visible_horizontal_tiles() || p.y >= w.max_visible_vertical_tiles()) continue;
        ++on_view;
        const TileCorner corner = map_surface_corner(w, p.x, p.y);
        for (const plat::ddraw::BlitRecord& b : recorder.into(w.map_surface))
            if (b.source == w.light_tile_surface.get() && b.dest.left == corner.px && b.dest.top == corner.py) {
                ++lit;
                break;
            }
    }
    EXPECT_GT(on_view, 0);
    EXPECT_EQ(lit, on_view);
    // What to do stands on the message line above the map, not over the logo below it.
    const std::string asked = w.localized_text("#OPERATIONAL_MOVEMENT_TEXT_3=");
    int32_t shown = 0;
    for (const plat::gfx::TextDrawn& t : nb->texts)
        if (t.text == asked) {
            ++shown;
            EXPECT_LE(t.rect.bottom, w.game_rect.top);
        }
    EXPECT_GT(shown, 0);
    // Over every ground and weather the tiles also carry the outline of the selection.
    int32_t outlined = 0;
    for (const plat::ddraw::BlitRecord& b : recorder.into(w.map_surface))
        if (b.source == w.selection_surface.get()) ++outlined;
    EXPECT_EQ(outlined, on_view);
}

TEST_F(UnitSelectionTest, PlacementMovesTheViewToItsTilesAndSaysWhyAnUnlitClickPlacesNothing) {
    MainWindow& w = main();
    Game& g = game();
    g.country(kAxis)->production_list->extend(ProductionStruct::make(
        qz7::testing::make_unit<LandUnit>(Game::garrison_id, kAxis), g.campaign->date, false, {}));
    // The view far from the capital and its city.
    w.map_offset_x = 10;
    w.map_offset_y = 6;
    nb->script.expect_modal("new_units_dialog").inspect([&](plat::ui::Window& d) { DialogDriver(*nb, d).click_button(0); });
    w.on_menu_command(18);
    pump();
    ASSERT_TRUE(w.placing_new_unit);
    bool shown = false;
    for (const MapPosition& p : *w.unit_purchase_placement_list)
        shown = shown || (p.x > w.map_offset_x && p.x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1 &&
                          p.y > w.map_offset_y && p.y < w.map_offset_y + w.max_visible_vertical_tiles() - 1);
    EXPECT_TRUE(shown) << "view at " << w.map_offset_x << ", " << w.map_offset_y;

    // A tile it may not take: the box says why, then the list comes back; closed, the line goes.
    MapPosition unlit{0, 0};
    for (int32_t x = w.map_offset_x + 1; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1; ++x)
        if (!w.unit_purchase_placement_list->has({x, w.map_offset_y + 2})) unlit = {x, w.map_offset_y + 2};
    std::string told;
    nb->script.expect_modal("information_message_main_dialog")
        .inspect([&](plat::ui::Window&) { told = w.information_message_main_dialog().message_1; })
        .press_ok();
    nb->script.expect_modal("new_units_dialog").inspect([&](plat::ui::Window& d) { DialogDriver(*nb, d).click_button(1); });
    click(unlit.x, unlit.y);
    pump();
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_EQ(told, w.localized_text("#PLACEMENT_TILE_UNLIT="));
    EXPECT_FALSE(w.placing_new_unit);
}

// The generated figures on the map, not the test profile's flat frames: each pixel a unit's picture draws
// on the map is a click on that unit's tile, whichever way it faces and whatever its kind.
class FigureClickTest : public UnitSelectionTest {
  protected:
    void prepare_program_folder(const std::filesystem::path& folder) override {
        std::map<std::string, std::string> figures;
        for (const char* name : {"unit_sprites_3d.bmp", "unit_sprites_3d_mirrored.bmp"}) {
            std::ifstream in(folder / "Bitmaps" / name, std::ios::binary);
            figures[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        UnitSelectionTest::prepare_program_folder(folder);
        for (const auto& [name, bytes] : figures) {
            std::filesystem::remove(folder / "Bitmaps" / name);
            std::ofstream(folder / "Bitmaps" / name, std::ios::binary) << bytes;
        }
    }
};

TEST_F(FigureClickTest, EveryPixelOfAUnitsPictureIsAClickOnItsTile) {
    MainWindow& w = main();
    ASSERT_TRUE(w.three_d_units);
    // Frames of the first sprite set: headquarters, corps, army, tank group, artillery; even and odd
    // columns, facing right and left.
    struct Figure {
        MapPosition at;
        int32_t id, index;
        bool left;
    };
    const Figure figures[] = {{{6, 2}, Game::hq_id, 1, false},     {{7, 5}, Game::corps_id, 3, true},
                              {{10, 6}, Game::army_id, 6, false},  {{12, 3}, Game::tank_group_id, 19, true},
                              {{2, 8}, Game::artillery_id, 16, false}};
    for (const Figure& f : figures) {
        Unit& u = put_unit<LandUnit>(f.id, kAxis, f.at);
        u.index = f.index;
        if (f.left) u.edge_id |= 32;
        ready(u);
    }
    BlitRecorder recorder;
    w.draw_map_layers_on_background();
    for (const Figure& f : figures) {
        SCOPED_TRACE(::testing::Message() << "the figure at (" << f.at.x << ", " << f.at.y << ")");
        const TileCorner corner = map_surface_corner(w, f.at.x, f.at.y);
        std::optional<plat::ddraw::BlitRecord> drawn;
        for (const plat::ddraw::BlitRecord& b : recorder.into(w.map_surface))
            if ((b.source == w.unit_surface.get() || b.source == w.unit_mirrored_surface.get()) &&
                b.dest.top == corner.py - 17 && std::abs(b.dest.left - corner.px - 25) <= 1)
                drawn = b;
        ASSERT_TRUE(drawn);
        const plat::gfx::ColorRef key = surface_pixel_at(*drawn->source, 0, 0);
        int pixels = 0, elsewhere = 0;
        std::optional<plat::gfx::Point> top;
        for (int32_t y = 0; y < drawn->dest.height(); ++y)
            for (int32_t x = 0; x < drawn->dest.width(); ++x) {
                if (surface_pixel_at(*drawn->source, drawn->source_rect.left + x, drawn->source_rect.top + y) == key)
                    continue;
                // The map surface's corner is the corner of the view's first tile, half a tile up and
                // to the left of the view.
                const plat::gfx::Point client{w.map_rect.left - 64 + drawn->dest.left + x,
                                              w.map_rect.top - 32 + drawn->dest.top + y};
                ++pixels;
                if (!top) top = client;
                if (w.map_mouse_position(client.x, client.y) != f.at) ++elsewhere;
            }
        EXPECT_GT(pixels, 100);
        EXPECT_EQ(elsewhere, 0) << "of " << pixels << " pixels";
        // The top of the figure, clicked.
        ASSERT_TRUE(top);
        w.on_left_button_down(0, top->x, top->y);
        w.on_left_button_up(0, top->x, top->y);
        EXPECT_TRUE(w.unit_position_selected);
        EXPECT_EQ(w.last_unit_position_selected, f.at);
        w.reset_lists_and_flags();
    }
}

}  // namespace
}  // namespace qz7::test
