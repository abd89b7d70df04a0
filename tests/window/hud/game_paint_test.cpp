// The game screen as the first paint leaves it, the paint rules while the window is not ready, and
// the date, the turn timer and the logo.
#include <set>
#include <vector>

#include "engine/game.h"
#include "platform/gfx/key_runs.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;

TEST_F(GameScreenTest, FirstPaintShowsTheBufferWithItsBoxesButtonsAndMiniMap) {
    start_europe();
    MainWindow& w = main();
    // The screen is the buffer, but for the logo, which the paint draws on the screen alone.
    const Rect c = w.client_rect();
    const int32_t xd = w.date_box_left(), yb = w.box_row_top();
    const Rect logo{xd - 372, yb, xd - 372 + w.logo_image->width(), yb + w.logo_image->height()};
    for (int y = 1; y < c.height(); y += 13)
        for (int x = 1; x < c.width(); x += 17)
            if (!MainWindow::mouse_on_rect({logo.left - 1, logo.top - 1, logo.right, logo.bottom}, x, y)) {
                ASSERT_EQ(screen_pixel(x, y), buffer_pixel(x, y)) << x << "," << y;
            }
    EXPECT_NE(screen_pixel(logo.left + 5, logo.top + 20), side_colour("unit_box_1024x768.bmp"));
    // Each box in its own colour at a point that nothing else covers.
    const Rect info = w.info_bar_middle_text_rect();
    struct Probe {
        const char* box;
        Point at;
    };
    const Probe probes[] = {
        {"info_bar_1024x768.bmp", {info.left + 2, info.top + 1}},
        {"unit_box_1024x768.bmp", {xd - 3, yb + w.unit_box_bitmap->height() - 4}},
        {"date_mini_map_box.bmp", {xd + 3, yb + 3}},
        {"resource_box_1024x768.bmp", {w.resource_box_left() + 3, yb + w.resource_box_bitmap->height() - 4}},
        {"flag_mpp_box_1024x768.bmp", {w.game_rect.right + 3, w.game_menu_button_rect(8).bottom + 2}},
    };
    for (const Probe& p : probes) EXPECT_EQ(screen_pixel(p.at.x, p.at.y), side_colour(p.box)) << p.box;
    // The buttons of set 0: frame state + 4 x place, the disabled look where the entry is 4.
    for (int32_t place = 1; place <= 14; ++place) {
        const int32_t state = w.game_menu_button_states.item(place) == 4 ? 4 : 1;
        const Point p = centre_of(w.game_menu_button_rect(place));
        EXPECT_EQ(screen_pixel(p.x, p.y), side_colour("game_menu_buttons.bmp", state + 4 * place)) << place;
    }
    // The scroll box's top-left corner in white over the mini map.
    const Rect hud = w.hud_box_rect();
    const auto scaled = [](int32_t extent, int32_t value, int32_t whole) {
        return static_cast<int32_t>(std::lround(static_cast<double>(extent * value) / whole));
    };
    const int32_t left = w.map_offset_x == 0 ? 0 : 2 * w.map_offset_x + 2;
    const Point corner{scaled(hud.width(), left, w.mini_map_pixel_width()) + hud.left,
                       scaled(hud.height(), 2 * w.map_offset_y, w.mini_map_pixel_height()) + hud.top};
    EXPECT_EQ(screen_pixel(corner.x, corner.y), 0xFFFFFFu);
    EXPECT_GT(colours_in(hud).size(), 2u) << "the mini map shows the controllers";
    EXPECT_TRUE(w.logo_drawn_once);
}

// Zooming out shrinks the map view inside its place; the boxes, the flags and the game menu stay
// where they stood at full size, and what the smaller view leaves of that place is black.
TEST_F(GameScreenTest, TheFrameKeepsItsPlaceWhenTheViewZoomsOut) {
    start_europe();
    MainWindow& w = main();
    const auto places = [&] {
        std::vector<Rect> out{w.game_menu_button_rect(1), w.game_menu_button_rect(14), w.hud_box_rect(),
                              w.date_text_rect(),         w.unit_text_rect_1(),        w.info_bar_middle_text_rect(),
                              {w.resource_box_left(), w.box_row_top(), 0, 0}};
        for (const Rect& f : w.flag_rect_array()) out.push_back(f);
        return out;
    };
    const Rect full_view = w.game_rect;
    const std::vector<Rect> at_full_size = places();
    w.on_mouse_wheel(-120, 0, 500, 300);
    ASSERT_EQ(w.zoom, 2);
    ASSERT_NE(w.game_rect, full_view) << "the zoomed-out view is smaller";
    EXPECT_EQ(w.frame_rect, full_view);
    EXPECT_EQ(places(), at_full_size);
    // The last button ends above the row of boxes, whose last flag it would cover.
    EXPECT_LE(w.game_menu_button_rect(14).bottom, w.box_row_top());
    const int32_t yb = w.box_row_top();
    EXPECT_EQ(screen_pixel(w.resource_box_left() + w.resource_box_bitmap->width() - 4, yb + 3),
              side_colour("resource_box_1024x768.bmp"));
    const Point quit = centre_of(w.game_menu_button_rect(14));
    const int32_t state = w.game_menu_button_states.item(14) == 4 ? 4 : 1;
    EXPECT_EQ(screen_pixel(quit.x, quit.y), side_colour("game_menu_buttons.bmp", state + 4 * 14));
    // Between the view and its place: black, not the background.
    for (const Point p : {Point{full_view.left + 3, full_view.top + 200}, Point{full_view.right - 3, full_view.top + 200},
                          Point{full_view.left + 300, full_view.bottom - 3}})
        EXPECT_EQ(screen_pixel(p.x, p.y), 0u) << p.x << "," << p.y;
    w.on_mouse_wheel(120, 0, 500, 300);
    ASSERT_EQ(w.zoom, 0);
    EXPECT_EQ(w.game_rect, full_view);
    EXPECT_EQ(places(), at_full_size);
}

// A whole frame of the game screen over Europe, with every ground layer and outline on: the keyed
// copies through kept frames and spans leave the buffer exactly as the copies that test every pixel.
TEST_F(GameScreenTest, AGameFrameIsWhatThePixelByPixelCopiesDraw) {
    start_europe();
    MainWindow& w = main();
    w.grid = w.borders = w.national_colors = w.unit_strength_values = true;
    const auto frame = [&w] {
        w.draw_map_layers_on_background();
        w.draw_reset_buffer_dc();
        return w.client_buffer_dc->target().pixels();
    };
    std::vector<uint32_t> by_pixel;
    plat::gfx::use_key_runs(false);
    by_pixel = frame();
    plat::gfx::use_key_runs(true);
    const int32_t width = w.client_buffer_dc->target().width();
    std::set<uint32_t> map_colours;
    for (int32_t y = w.map_rect.top; y < w.map_rect.bottom; ++y)
        for (int32_t x = w.map_rect.left; x < w.map_rect.right; ++x)
            map_colours.insert(by_pixel[static_cast<size_t>(y * width + x)]);
    EXPECT_GT(map_colours.size(), 20u) << "the view shows the map";
    EXPECT_EQ(frame(), by_pixel);
}

TEST_F(GameScreenTest, TheLogoFadesInOnceAndIsThenDrawnAtOnce) {
    start_europe();
    MainWindow& w = main();
    w.logo_drawn_once = false;
    nb->waits.clear();
    w.draw_logo_to_screen();
    EXPECT_EQ(nb->waits, std::vector<uint32_t>(20, 10));
    EXPECT_TRUE(w.logo_drawn_once);
    nb->waits.clear();
    w.draw_logo_to_screen();
    EXPECT_TRUE(nb->waits.empty());
    // During the computer's turn the logo is not drawn at all.
    w.ai_turn = true;
    w.logo_drawn_once = false;
    mark_screen();
    w.draw_logo_to_screen();
    EXPECT_EQ(changed_pixels(), 0);
    EXPECT_FALSE(w.logo_drawn_once);
}

TEST_F(GameScreenTest, TheDateFollowsTheDateOrderSettingWithoutLeadingZeros) {
    start_europe();
    MainWindow& w = main();
    struct Case {
        const char* order;
        Date date;
        const char* text;
    };
    const Case cases[] = {{"1", Date::make(1916, 10, 7), "7. OCTOBER 1916"},
                          {"0", Date::make(1916, 10, 7), "OCTOBER 7, 1916"},
                          {"2", Date::make(1916, 10, 7), "OCTOBER 7, 1916"},
                          {"1.9", Date::make(1915, 1, 1), "1. JANUARY 1915"},
                          {"0.9", Date::make(1915, 1, 1), "JANUARY 1, 1915"}};
    for (const Case& c : cases) {
        set_setting("#INTERNATIONAL_DATE_FORMAT=", c.order);
        w.load_settings(w.execution_path() + "qz7.ini");
        w.game->campaign->set_date(c.date);
        EXPECT_EQ(w.date_text(), c.text) << c.order;
    }
}

TEST_F(GameScreenTest, TheTurnTimerCountsDownFromItsClocks) {
    start_europe();
    MainWindow& w = main();
    // Without clocks the time left is the turn time as it stands.
    w.play_time = Time{0, 7, 0};
    EXPECT_EQ(w.network_time_remaining(), (Time{0, 7, 0}));
    struct Case {
        Time master, play, turn, left;
    };
    const Case cases[] = {{{10, 0, 0}, {10, 2, 30}, {0, 5, 0}, {0, 2, 30}},
                          {{10, 0, 0}, {10, 0, 0}, {0, 0, 5}, {0, 0, 5}},
                          {{10, 0, 0}, {10, 1, 0}, {0, 12, 30}, {0, 11, 30}}};
    for (const Case& c : cases) {
        w.master_clock = c.master;
        w.play_clock = c.play;
        w.play_time = c.turn;
        const Time left = w.network_time_remaining();
        EXPECT_EQ(left.minute, c.left.minute) << c.turn.minute << ":" << c.turn.second;
        EXPECT_EQ(left.second, c.left.second) << c.turn.minute << ":" << c.turn.second;
    }
}

TEST_F(GameScreenTest, NothingOfTheGameIsPaintedWhileTheWindowIsNotReady) {
    start_europe();
    MainWindow& w = main();
    const Point probe = centre_of(w.game_rect);
    const auto canary = [&] { w.client_buffer_dc->set_pixel(probe.x, probe.y, plat::gfx::rgb(255, 0, 255)); };
    const auto repainted = [&] { return buffer_pixel(probe.x, probe.y) != 0xFF00FFu; };
    // A paint while the End turn question is up.
    bool painted_under_box = true;
    nb->script.expect_modal("question_message_main_dialog").inspect([&](plat::ui::Window& box) {
        canary();
        w.paint_game();
        painted_under_box = repainted();
        DialogDriver(*nb, box).click_button(1);
    });
    w.on_menu_command(16);
    pump();
    EXPECT_FALSE(painted_under_box);
    // A hidden window.
    w.show(plat::ui::SW_HIDE);
    canary();
    w.on_paint();
    EXPECT_FALSE(repainted());
    w.show(plat::ui::SW_SHOWNORMAL);
    pump();
    EXPECT_TRUE(repainted());
    expect_script_done();
}

TEST_F(GameScreenTest, AWaitingTurnStartRunsOnceAtTheNextPaint) {
    start_europe();
    MainWindow& w = main();
    // The hot-seat password comes back to the paint: its turn start runs, then a normal paint follows.
    w.hotseat_password_dialog_skipped = true;
    w.game_menu_button_states.put(0, 3);
    w.on_paint();
    EXPECT_FALSE(w.hotseat_password_dialog_skipped);
    EXPECT_EQ(w.game_menu_button_states.item(3), w.game->new_units_available() ? 0 : 4);
    // The e-mail save: nothing was saved, so the game goes back to the main screen without a notice.
    w.email_save_game_dialog_skipped = true;
    w.on_paint();
    EXPECT_FALSE(w.email_save_game_dialog_skipped);
    EXPECT_TRUE(w.show_main_screen);
    EXPECT_FALSE(w.initialized);
    EXPECT_TRUE(w.game);
    expect_script_done();
}

TEST_F(GameScreenTest, TheTrayIconCallsThePlayerOnlyWhileTheWindowIsAway) {
    start_europe();
    MainWindow& w = main();
    ASSERT_TRUE(w.tray_icon);
    w.on_timer(4);
    EXPECT_EQ(w.tray_icon->icon(), MainWindow::class_icon);
    w.show(plat::ui::SW_HIDE);
    std::vector<int> icons;
    for (int i = 0; i < 3; ++i) {
        w.on_timer(4);
        icons.push_back(w.tray_icon->icon());
    }
    EXPECT_EQ(icons, (std::vector<int>{MainWindow::class_icon_green, MainWindow::class_icon,
                                       MainWindow::class_icon_green}));
    // The computer's turn is not the player's moment: the icon rests.
    w.playing_replay = true;
    w.on_timer(4);
    EXPECT_EQ(w.tray_icon->icon(), MainWindow::class_icon);
    w.playing_replay = false;
    w.show(plat::ui::SW_SHOWNORMAL);
    pump();
    w.on_timer(4);
    EXPECT_EQ(w.tray_icon->icon(), MainWindow::class_icon);
}

}  // namespace
}  // namespace qz7::test
