// The game menu under the mouse: strict edges, the button sets, presses that start nothing, releases
// away from the button; the mini map; the command ids without an action; End turn answered.
#include <functional>

#include "dialogs/research/research_dialog.h"
#include "engine/game.h"
#include "tests/fixtures/dialogs/dialog_driver.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;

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

TEST_F(GameScreenTest, ButtonThirteenPressesAndOpensTheSavePrompt) {
    start_europe();
    MainWindow& w = main();
    const size_t clicks = sound->clicks.size();
    const Point p = centre_of(w.game_menu_button_rect(13));
    nb->input.button_down(w, p.x, p.y);
    pump();
    EXPECT_EQ(w.last_button_down, 13);
    EXPECT_EQ(sound->clicks.size(), clicks + 1);
    EXPECT_EQ(screen_pixel(p.x, p.y), side_colour("game_menu_buttons.bmp", 3 + 4 * 13));
    // The prompt is left with Esc: nothing is saved and the game goes on.
    nb->script.expect_modal("save_game_dialog").key(plat::ui::VK_ESCAPE);
    nb->input.button_up(w, p.x, p.y);
    pump();
    EXPECT_EQ(w.last_button_down, -1);
    EXPECT_TRUE(w.initialized);
    EXPECT_FALSE(w.game_saved);
    expect_script_done();
}

TEST_F(GameScreenTest, TheButtonSetFollowsTheSelectionAndSetOneTakesOnlyUndoAndNextUnit) {
    start_europe();
    MainWindow& w = main();
    struct Case {
        bool selected, moveable, moved, permanently, undo, hiding;
        int32_t set;
    };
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
        EXPECT_EQ(w.chosen_game_menu_buttons_offset(), c.set) << &c - cases;
    }
    // Set 1: a moved unit that can still be taken back. Place 2 (id 16) is off; place 1 (id 15) presses.
    w.unit_position_selected = true;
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
    EXPECT_EQ(w.last_button_down, 15);
    EXPECT_EQ(screen_pixel(first.x, first.y), side_colour("game_menu_buttons.bmp", 3 + 4 * 15));
}

TEST_F(GameScreenTest, CommandIdsWithoutAnActionChangeNothing) {
    start_europe();
    MainWindow& w = main();
    const int32_t x = w.map_offset_x, y = w.map_offset_y;
    // 9 loads a game from the main screen only; 29 (the save) has a test of its own.
    for (int id : {0, 7, 9, 10, 11, 15, 26, 43, 110, -1}) {
        w.on_menu_command(id);
        pump();
        EXPECT_TRUE(w.initialized) << id;
        EXPECT_TRUE(w.show_game) << id;
        EXPECT_EQ(w.map_offset_x, x) << id;
        EXPECT_EQ(w.map_offset_y, y) << id;
    }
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
    ASSERT_NE(target, MapPosition::make(w.map_offset_x, w.map_offset_y));
    click_at(p);
    EXPECT_EQ(MapPosition::make(w.map_offset_x, w.map_offset_y), target);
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

// A unit of the player with a seen enemy beside it, both on the view.
struct HoverCase {
    MapPosition unit, enemy;
};

std::optional<HoverCase> find_hover_case(MainWindow& w) {
    Game& g = *w.game;
    const auto on_view = [&](const MapPosition& p) {
        return p.x > w.map_offset_x && p.x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1 &&
               p.y > w.map_offset_y && p.y < w.map_offset_y + w.max_visible_vertical_tiles() - 1 &&
               w.mouse_map_position(p).has_value();
    };
    for (int32_t x = 0; x < w.map_width; ++x)
        for (int32_t y = 0; y < w.map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Unit> u = g.unit_at(p);
            if (!u || !g.friendly_unit(u) || u->type_id != Game::land_type_id || u->strikes <= 0 ||
                u->action_points <= 0 || u->id == Game::hq_id || u->id == Game::anti_air_id)
                continue;
            const Ref<List<MapPosition>> reach = g.calculate_unit_strike_range_list(p);
            for (const MapPosition& q : *reach) {
                const Ref<Unit> e = g.unit_at(q);
                if (!e || g.friendly_unit(e) || !g.combatable_units(p, q) ||
                    g.campaign->fog_of_war_map->item(q) == Game::hidden_fog)
                    continue;
                if (!on_view(p) || !on_view(q)) w.center_map_on_map_position(p, true);
                if (on_view(p) && on_view(q)) return HoverCase{p, q};
            }
        }
    return std::nullopt;
}

TEST_F(GameScreenTest, HoverFeedbackComesBackAfterEveryDialogOfTheGameMenu) {
    start_europe();
    MainWindow& w = main();
    const std::optional<HoverCase> found = find_hover_case(w);
    ASSERT_TRUE(found) << "a unit of the player beside a seen enemy";
    const HoverCase c = *found;
    const auto client = [&](const MapPosition& p) { return *w.mouse_map_position(p); };
    click_at(client(c.unit));
    ASSERT_TRUE(w.unit_position_selected);
    std::optional<MapPosition> free;
    for (const Ref<MapEdge>& step : *w.unit_movement_list) {
        const MapPosition q = step->node2;
        if (q != c.unit && !w.game->has_unit(q) && !w.game->resource_at(q) && w.mouse_map_position(q) &&
            q.x > w.map_offset_x && q.y > w.map_offset_y)
            free = q;
    }
    ASSERT_TRUE(free) << "an empty tile the unit can reach";
    // What the hover draws, by the texts it writes: the path's cost over a free tile, the estimate
    // over the enemy.
    const auto hover = [&](const MapPosition& p) {
        nb->texts.clear();
        nb->input.move(w, client(p).x, client(p).y);
        pump();
        std::vector<std::string> out;
        for (const plat::gfx::TextDrawn& t : nb->texts) out.push_back(t.text);
        return out;
    };
    const auto feedback = [&] {
        hover(c.unit);
        const std::vector<std::string> path = hover(*free);
        const bool aimed = (hover(c.enemy), w.target_cursor_set);
        hover(c.unit);
        return std::pair{path, aimed};
    };
    const auto before = feedback();
    ASSERT_FALSE(before.first.empty());
    ASSERT_TRUE(before.second) << "the target cursor and the estimate over the enemy";
    // Button 10 (the next unit) is the only one while a unit is selected: the dialogs are opened with
    // the unit let go and taken up again afterwards.
    struct Dialog {
        int command;
        const char* name;
        int close_button;
    };
    // End turn's question, answered "no", is the one box of the main window among them: its object stays
    // for the next question.
    for (const Dialog& d : {Dialog{17, "purchase_unit_dialog", 2}, Dialog{20, "research_dialog", 0},
                            Dialog{21, "diplomacy_dialog", 0}, Dialog{22, "reports_dialog", 0},
                            Dialog{16, "question_message_main_dialog", 1}}) {
        SCOPED_TRACE(d.name);
        w.reset_lists_and_flags();
        nb->script.expect_modal(d.name).inspect(
            [&](plat::ui::Window& dialog) { DialogDriver(*nb, dialog).click_button(d.close_button); });
        if (d.command == 17 && w.game->new_units_available())
            nb->script.expect_modal("new_units_dialog").inspect([&](plat::ui::Window& dialog) {
                DialogDriver(*nb, dialog).click_button(1);
            });
        w.on_menu_command(d.command);
        pump();
        tick();
        expect_script_done();
        click_at(client(c.unit));
        ASSERT_TRUE(w.unit_position_selected);
        const auto after = feedback();
        EXPECT_EQ(after.first, before.first) << "the path and its cost over the free tile";
        EXPECT_TRUE(after.second) << "the estimate over the enemy";
    }
}

TEST_F(GameScreenTest, AfterEachGameMenuDialogTheScreenShowsTheProductionPointsLeft) {
    start_europe();
    MainWindow& w = main();
    Game& g = *w.game;
    int32_t major = 0;
    for (int32_t id = 8; id >= 1; --id)
        if (g.country(id)->alignment == 1) major = id;
    ASSERT_GT(major, 0);
    struct Dialog {
        int command;
        const char* name;
        int close_button;
    };
    int32_t mpp = 1234;
    for (const Dialog& d : {Dialog{17, "purchase_unit_dialog", 2}, Dialog{20, "research_dialog", 0},
                            Dialog{21, "diplomacy_dialog", 0}, Dialog{22, "reports_dialog", 0}}) {
        SCOPED_TRACE(d.name);
        --mpp;
        // What the dialog spends, as a purchase or a funding would.
        nb->script.expect_modal(d.name).inspect([&](plat::ui::Window& dialog) {
            g.country(major)->set_mpp(mpp);
            DialogDriver(*nb, dialog).click_button(d.close_button);
        });
        if (d.command == 17 && g.new_units_available())
            nb->script.expect_modal("new_units_dialog").inspect([&](plat::ui::Window& dialog) {
                DialogDriver(*nb, dialog).click_button(1);
            });
        nb->texts.clear();
        w.on_menu_command(d.command);
        pump();
        expect_script_done();
        bool shown = false;
        for (const plat::gfx::TextDrawn& t : nb->texts) shown |= t.text == std::to_string(mpp);
        EXPECT_TRUE(shown) << "the MPP table shows " << mpp;
        // Nothing of the dialog is left over the boxes: a full repaint changes nothing.
        const plat::gfx::Bitmap after = w.backing();
        w.invalidate();
        pump();
        int64_t differing = 0;
        for (int y = w.game_rect.bottom; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                differing += (after.pixel(x, y) ^ w.backing().pixel(x, y)) & 0xFFFFFF ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

// The research dialog stands over a picture of the game screen: a chit bought there shows in the MPP
// table around it at once, not only once the dialog has closed.
TEST_F(GameScreenTest, AChitBoughtOverTheGameScreenShowsInItsMppTableAtOnce) {
    start_europe();
    MainWindow& w = main();
    nb->script.expect_modal("research_dialog")
        .inspect([&](plat::ui::Window& window) {
            ResearchDialog& dialog = dynamic_cast<ResearchDialog&>(window);
            Country& major = *w.game->country(dialog.last_major_selected);
            Research& r = *major.research;
            r.max_mpp = 9000;
            r.cost_array->put(10, 0);
            r.chit_array->put(0, 0);
            r.max_chits_array->put(5, 0);
            major.set_mpp(777);
            nb->script.expect_modal("question_message_dialog").end_with(6);
            nb->texts.clear();
            const plat::gfx::Rect up = dialog.up_arrow_rect(1);
            DialogDriver(*nb, window).click((up.left + up.right) / 2, (up.top + up.bottom) / 2);
        })
        .inspect([&](plat::ui::Window& window) {
            bool shown = false;
            for (const plat::gfx::TextDrawn& t : nb->texts) shown |= t.text == "767";
            EXPECT_TRUE(shown) << "the MPP table does not show the 767 left";
            // Around the dialog's skin the picture is the main window's table as it now stands.
            const ResearchDialog& dialog = dynamic_cast<const ResearchDialog&>(window);
            const plat::gfx::Bitmap& table = w.client_buffer_dc->target();
            int64_t stale = 0;
            for (int y = w.box_row_top(); y < w.box_row_top() + w.resource_box_bitmap->height(); ++y)
                for (int x = w.resource_box_left(); x < w.resource_box_left() + w.resource_box_bitmap->width(); ++x)
                    if (y >= dialog.y0() + dialog.skin_height() || x >= dialog.x0() + dialog.skin_width())
                        stale += ((window.backing().pixel(x, y) ^ table.pixel(x, y)) & 0xFFFFFF) != 0;
            EXPECT_EQ(stale, 0);
            DialogDriver(*nb, window).click_button(0);
        });
    w.on_menu_command(20);
    pump();
    expect_script_done();
}

// The unit box after a move shows the unit as the move leaves it: the points are paid when the move is
// made final, but the box already says none are left; after the move is made final the unit's spent
// points show nowhere.
TEST_F(GameScreenTest, TheUnitBoxShowsTheActionPointsTheUnitHoldsAfterAMoveAndItsCommit) {
    start_europe();
    MainWindow& w = main();
    Game& g = *w.game;
    std::optional<MapPosition> from, to;
    for (int32_t x = w.map_offset_x + 1; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1 && !to; ++x)
        for (int32_t y = w.map_offset_y + 1; y < w.map_offset_y + w.max_visible_vertical_tiles() - 1 && !to; ++y) {
            const Ref<Unit> u = g.unit_at({x, y});
            if (!u || !g.friendly_unit(u) || u->type_id != Game::land_type_id || u->action_points < 2) continue;
            for (const MapPosition& n : neighbours({x, y}))
                if (!g.has_unit(n) && !g.has_resource(n) && w.mouse_map_position(n) &&
                    g.edge_list_has_map_position(g.calculate_unit_movement_range_list(u, {x, y}, make_ref<PositionList>()), n))
                    from = MapPosition{x, y}, to = n;
        }
    ASSERT_TRUE(to);
    const Ref<Unit> u = g.unit_at(*from);
    const std::string line = " " + w.localized_text("#ACTION_POINTS=") + " ";
    const auto shown = [&] {
        std::string last;
        for (const plat::gfx::TextDrawn& t : nb->texts)
            if (t.rect == w.unit_text_rect(4) && t.text.rfind(line, 0) == 0) last = t.text;
        return last;
    };
    click_at(*w.mouse_map_position(*from));
    nb->texts.clear();
    click_at(*w.mouse_map_position(*to));
    ASSERT_EQ(g.unit_at(*to), u);
    ASSERT_TRUE(w.unit_moved);
    EXPECT_EQ(shown(), line + "0 (" + std::to_string(u->combat_target_info->ap) + ")");
    EXPECT_GT(u->action_points, 0) << "the record pays only when the move is made final";
    // Made final by a right click beside it: the points are spent and the box is emptied, not redrawn.
    nb->texts.clear();
    const plat::gfx::Point p = *w.mouse_map_position(*to);
    nb->input.right_click(w, p.x + 40, p.y);
    pump();
    EXPECT_FALSE(w.unit_moved);
    EXPECT_EQ(u->action_points, 0);
    EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace qz7::test
