// The game menu under the mouse: strict edges, the button sets, presses that start nothing, releases
// away from the button; the mini map; the command ids without an action; End turn answered.
#include "engine/game.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;

// Presses and releases game menu buttons, clicks the mini map and sends menu commands in a running
// Europe 1914 game, then checks the window's state. A press on a button is remembered in the
// window until the release, which starts something only over the same button. Mouse input is
// queued and takes effect when the messages are pumped, so the checks come after a pump. Commands
// can also be sent directly, past the mouse, which is how End turn is answered with No and with
// Yes.
TEST_F(GameScreenTest, AButtonIsPressedOnlyStrictlyInsideAndReleasedAwayStartsNothing) {
    start_europe();
    MainWindow& w = main();
    const Rect end = w.game_menu_button_rect(1);
    nb->input.button_down(w, end.left, end.top + 10);
    pump();
    EXPECT_EQ(w.last_button_down, -1) << "the edge is outside";
    nb->input.button_up(w, end.left, end.top + 10);
    pump();
    nb->input.button_down(w, end.left + 1, end.top + 10);
    pump();
    EXPECT_EQ(w.last_button_down, 1);
    // Released away from the button: no question, and the press is forgotten.
    nb->input.button_up(w, end.left - 20, end.top + 10);
    pump();
    EXPECT_EQ(w.last_button_down, -1);
    EXPECT_EQ(w.last_button_highlighted, -1);
    EXPECT_TRUE(w.show_game);
}

TEST_F(GameScreenTest, ButtonThirteenPressesAndClicksButStartsNothing) {
    start_europe();
    MainWindow& w = main();
    const size_t clicks = sound->clicks.size();
    const Point p = centre_of(w.game_menu_button_rect(13));
    nb->input.button_down(w, p.x, p.y);
    pump();
    EXPECT_EQ(w.last_button_down, 13);
    EXPECT_EQ(sound->clicks.size(), clicks + 1);
    // Each button has four frames in the sheet and the one at offset 3 shows it pressed: 3 + 4 *
    // 13 = 55 for button 13.
    EXPECT_EQ(screen_pixel(p.x, p.y), side_colour("game_menu_buttons.bmp", 3 + 4 * 13));
    nb->input.button_up(w, p.x, p.y);
    pump();
    EXPECT_EQ(w.last_button_down, -1);
    EXPECT_TRUE(w.initialized);
    expect_script_done();
}

TEST_F(GameScreenTest, TheButtonSetFollowsTheSelectionAndSetOneTakesOnlyUndoAndNextUnit) {
    start_europe();
    MainWindow& w = main();
    struct Case {
        bool selected, moveable, moved, permanently, undo, hiding;
        int32_t set;
    };
    // Rows three to five share a finished move: without undo it gives set 2, with undo set 1, and
    // once the move is permanent set 0, even though undo is on.
    const Case cases[] = {{false, false, false, false, false, false, 0}, {true, true, false, false, false, false, 2},
                          {false, false, true, false, false, false, 2},  {false, false, true, false, true, false, 1},
                          {false, false, true, true, true, false, 0},    {false, false, false, false, false, true, 3}};
    for (const Case& c : cases) {
        w.unit_position_selected = c.selected;
        w.selected_unit_is_moveable = c.moveable;
        w.unit_moved = c.moved;
        w.unit_permanently_moved = c.permanently;
        w.game->options->set_undo_moves(c.undo);
        w.temporarily_hiding_units = c.hiding;
        // c is a reference into the array, so the pointer difference is the index of the row that
        // failed.
        EXPECT_EQ(w.chosen_game_menu_buttons_offset(), c.set) << &c - cases;
    }
    // Set 1: a moved unit that can still be taken back. Place 2 (id 16) is off; place 1 (id 15) presses.
    w.unit_position_selected = true;
    // The last row of the table left units hidden and undo off, so the flags are set anew here;
    // otherwise set 3 would still be chosen.
    w.unit_moved = true;
    w.unit_permanently_moved = false;
    w.temporarily_hiding_units = false;
    w.game->options->set_undo_moves(true);
    const Point second = centre_of(w.game_menu_button_rect(2));
    nb->input.button_down(w, second.x, second.y);
    pump();
    EXPECT_EQ(w.game_menu_buttons_offset, 1);
    EXPECT_EQ(w.last_button_down, -1);
    nb->input.button_up(w, second.x, second.y);
    pump();
    const Point first = centre_of(w.game_menu_button_rect(1));
    nb->input.button_down(w, first.x, first.y);
    pump();
    // The same place gives id 1 in set 0 and id 15 in set 1, and the picture follows the id: frame
    // 3 + 4 * 15 = 63.
    EXPECT_EQ(w.last_button_down, 15);
    EXPECT_EQ(screen_pixel(first.x, first.y), side_colour("game_menu_buttons.bmp", 3 + 4 * 15));
}

TEST_F(GameScreenTest, CommandIdsWithoutAnActionChangeNothing) {
    start_europe();
    MainWindow& w = main();
    const int32_t x = w.map_offset_x, y = w.map_offset_y;
    for (int id : {0, 7, 9, 10, 11, 15, 26, 29, 43, 110, -1}) {
        w.on_menu_command(id);
        pump();
        EXPECT_TRUE(w.initialized) << id;
        EXPECT_TRUE(w.show_game) << id;
        EXPECT_EQ(w.map_offset_x, x) << id;
        EXPECT_EQ(w.map_offset_y, y) << id;
    }
    // Button ids and command ids are separate numberings: button 1 gives command 16, while button
    // 16 gives 0, one of the commands shown above to do nothing. Several buttons may share a
    // command, as 14 and 84 do with 30.
    for (int32_t k : {16, 23, 57, 83}) EXPECT_EQ(MainWindow::game_menu_command_id(k), 0) << k;
    EXPECT_EQ(MainWindow::game_menu_command_id(1), 16);
    EXPECT_EQ(MainWindow::game_menu_command_id(14), 30);
    EXPECT_EQ(MainWindow::game_menu_command_id(15), 33);
    EXPECT_EQ(MainWindow::game_menu_command_id(51), 24);
    EXPECT_EQ(MainWindow::game_menu_command_id(84), 30);
    expect_script_done();
}

TEST_F(GameScreenTest, AMiniMapClickMovesTheViewButNotAtZoomFour) {
    start_europe();
    MainWindow& w = main();
    const Rect hud = w.hud_box_rect();
    const Point p{hud.left + 20, hud.top + 15};
    const MapPosition target = w.scaled_map_offsets(w.scaled_map_mouse_position(hud, p.x, p.y));
    // If the view already stood at the target, the click could do nothing and the test would still
    // pass.
    ASSERT_NE(target, MapPosition::make(w.map_offset_x, w.map_offset_y));
    click_at(p);
    EXPECT_EQ(MapPosition::make(w.map_offset_x, w.map_offset_y), target);
    // Taken before the zoom changes, so neither the switch to zoom 4 nor the click after it may
    // shift the offsets.
    const MapPosition before = MapPosition::make(w.map_offset_x, w.map_offset_y);
    set_zoom(4);
    click_at({hud.right - 20, hud.bottom - 10});
    EXPECT_EQ(MapPosition::make(w.map_offset_x, w.map_offset_y), before);
}

TEST_F(GameScreenTest, EndTurnAnsweredNoChangesNothingAndYesEndsTheTurnOnceAtZoomZero) {
    start_europe();
    MainWindow& w = main();
    w.on_mouse_wheel(-120, 0, 0, 0);
    ASSERT_EQ(w.zoom, 2);
    const bool axis_turn = w.game->campaign->axis_turn;
    answer_question(false);
    w.on_menu_command(16);
    pump();
    EXPECT_EQ(w.zoom, 2);
    EXPECT_EQ(w.game->campaign->axis_turn, axis_turn);

    // The ten zoom-dependent sheets are made again; the others stay.
    const auto tile_outline = w.tile_outline_surface, explosion = w.explosion_surface, tiles = w.tile_surface;
    answer_question(true);
    nb->script.expect_modal("splash_convoy_summary_dialog").idle();
    // No pump follows, unlike after the No, so the checks see the state just as the command left
    // it, with the computer's end of turn still pending.
    w.on_menu_command(16);
    EXPECT_EQ(w.zoom, 0);
    EXPECT_NE(w.tile_outline_surface, tile_outline);
    EXPECT_NE(w.explosion_surface, explosion);
    EXPECT_EQ(w.tile_surface, tiles);
    // One end of turn: the computer moves now and asks for its own end of turn at the next tick.
    EXPECT_NE(w.game->campaign->axis_turn, axis_turn);
    EXPECT_TRUE(w.ai_turn);
    EXPECT_TRUE(w.run_end_turn);
    expect_script_done();
}

}  // namespace
}  // namespace qz7::test
