/*
 * Drives the main window of a started game with typed characters, key presses, timer ticks, focus
 * changes and altered settings, then checks the window's flags, the chat lines, the settings text,
 * the error log and the drawing surfaces. Input takes two routes: straight into the window's
 * handlers, or through the emulated input of nb followed by a pump. A dialog that a key is going
 * to open has to be scripted before the key is sent. The display tests compare surface references
 * taken before and after a change, so a rebuilt surface shows as a different reference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/failure_handling.h"
#include "engine/game.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

class KeysDisplayTest : public GameScreenTest {
  protected:
    // The base set-up comes first, as the game is started on the window it provides. The pointer
    // then rests in the middle of the screen, away from the edges, for the whole test.
    void SetUp() override {
        GameScreenTest::SetUp();
        start_europe();
        nb->cursor = {nb->screen_info.width / 2, nb->screen_info.height / 2};
    }
    // Calls the character handler without a key-down before it, then pumps so that whatever the
    // handler queued is done before the caller checks.
    void type_char(int ch) {
        main().on_char(ch, 0);
        pump();
    }
    // Counts exact matches of the whole line. The result is 0 both for a list without the label
    // and for no list at all, so a caller that needs the list must check for it separately.
    size_t label_lines(const std::string& label) const {
        size_t n = 0;
        if (window->chat_list)
            for (const ChatStruct& line : *window->chat_list) n += line.string == label;
        return n;
    }
    // Looks through everything recorded since nb->texts was last cleared, so clear it before the
    // action under test or an earlier drawing will match.
    bool text_drawn(const std::string& text) const {
        for (const auto& t : nb->texts)
            if (t.text == text) return true;
        return false;
    }
};

TEST_F(KeysDisplayTest, CtrlAcceleratorsFollowTheirButtonsAndTheWindowsState) {
    MainWindow& w = main();
    // One row of the table: set brings the window into the state under test just before the key,
    // and opens tells whether a question has to be answered.
    struct Case {
        const char* name;
        // The control character, which is the letter's place in the alphabet: E is the 5th letter
        // and gives 5, Q the 17th and gives 17.
        int ch;
        std::function<void()> set;
        bool opens;
    };
    // The setters change w itself. A new row may touch only state that the end of the loop puts
    // back, or it will leak into the rows after it. put takes the value first and the index
    // second, so put(4, 1) stores 4 in entry 1.
    const Case cases[] = {
        {"Ctrl+E", 5, [] {}, true},
        {"Ctrl+E with its button disabled", 5, [&] { w.game_menu_button_states.put(4, 1); }, false},
        {"Ctrl+E with a unit selected to move",
         5,
         [&] {
             w.unit_position_selected = true;
             w.selected_unit_is_moveable = true;
         },
         false},
        {"Ctrl+E after a move",
         5,
         [&] {
             w.unit_position_selected = true;
             w.unit_moved = true;
         },
         false},
        {"Ctrl+E placing a unit", 5, [&] { w.placing_new_unit = true; }, false},
        {"Ctrl+E with the units hidden", 5, [&] { w.temporarily_hiding_units = true; }, false},
        {"Ctrl+E during a replay", 5, [&] { w.playing_replay = true; }, false},
        {"Ctrl+Q during a replay", 17, [&] { w.playing_replay = true; }, true},
        {"Ctrl+Q with its button disabled", 17, [&] { w.game_menu_button_states.put(4, 14); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both button states are read before set runs, since a row may overwrite either of them.
        const int32_t end_turn_state = w.game_menu_button_states.item(1);
        const int32_t quit_state = w.game_menu_button_states.item(14);
        c.set();
        // The question is answered with no, so neither the turn nor the game ends and the next row
        // starts from the same game.
        if (c.opens) answer_question(false);
        type_char(c.ch);
        expect_script_done();
        w.game_menu_button_states.put(end_turn_state, 1);
        w.game_menu_button_states.put(quit_state, 14);
        w.unit_position_selected = w.selected_unit_is_moveable = w.unit_moved = false;
        w.placing_new_unit = w.temporarily_hiding_units = w.playing_replay = false;
    }
}

TEST_F(KeysDisplayTest, EnterIsCtrlMAndOpensTheMapCommandWhileItsButtonIsEnabled) {
    MainWindow& w = main();
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        // Entry 4 is the button that guards this key. Its state is kept here because the disabled
        // pass overwrites it with the value 4.
        const int32_t state = w.game_menu_button_states.item(4);
        if (!enabled) w.game_menu_button_states.put(4, 4);
        w.missed_splash_list = {SummaryEntry{"kept until the map command", 0}};
        // The map command opens the overview first; closed without a pick, the missed pop-ups follow.
        if (enabled) nb->script.expect_modal("map_dialog").end_with(2);
        // With pop-ups off the map command still empties the list but shows no splash dialogs, so
        // an empty list is the sign that the command ran.
        w.messages_popups = false;
        type_char(13);
        EXPECT_EQ(w.missed_splash_list.empty(), enabled);
        w.game_menu_button_states.put(state, 4);
    }
    w.missed_splash_list.clear();
}

TEST_F(KeysDisplayTest, WithAUnitSelectedToMoveOnlyTheZoomAndNextUnitKeysAct) {
    MainWindow& w = main();
    w.unit_position_selected = true;
    w.selected_unit_is_moveable = true;
    const bool grid = w.grid;
    for (const int ch : std::initializer_list<int>{'G', 'g', 'H', 'h', 'P', 'p', 'S', 's', 'L', 'l', 5, 16, 13, 9, 15}) {
        SCOPED_TRACE(ch);
        type_char(ch);
        EXPECT_EQ(w.grid, grid);
        EXPECT_FALSE(w.temporarily_hiding_units);
    }
    // The selection is still in place here. Plus takes the zoom from 0 to 2 and minus brings it
    // back to 0; the whole-map view is 4.
    type_char('+');
    EXPECT_EQ(w.zoom, 2) << "towards the whole-map view";
    type_char('-');
    EXPECT_EQ(w.zoom, 0);
    w.unit_position_selected = w.selected_unit_is_moveable = false;
    expect_script_done();
    EXPECT_TRUE(error_log().empty());
}

TEST_F(KeysDisplayTest, EscapeMinimizesTheWindowOnEveryScreen) {
    MainWindow& w = main();
    type_char(27);
    EXPECT_TRUE(w.is_minimized());
    EXPECT_TRUE(w.show_game) << "the game goes on behind the minimized window";
}

TEST_F(KeysDisplayTest, EscapeWithoutAWindowManagerLeavesALiveGame) {
    MainWindow& w = main();
    // A minimize request is still recorded but never carried out, as on a desktop without a window
    // manager.
    nb->iconifies = false;
    // Three presses, so that a window which wrongly took itself for minimized after the first
    // would fail to ask again.
    for (int n = 0; n < 3; ++n) {
        nb->input.key(plat::ui::VK_ESCAPE);
        pump();
    }
    EXPECT_EQ(nb->minimize_requests.size(), 3u) << "each Esc asks the window system";
    EXPECT_FALSE(w.is_minimized()) << "nothing reported a minimize";
    EXPECT_TRUE(w.has_focus());
    // Still painting and still answering the keys.
    const bool grid = w.grid;
    nb->input.type("g");
    pump();
    EXPECT_NE(w.grid, grid);
    // The backing is wiped to 0 first, so a pixel other than 0 can only come from a new painting.
    // The invalidate has to precede the pump, which does the painting.
    w.backing().fill(w.client_rect(), 0);
    w.invalidate();
    pump();
    EXPECT_NE(screen_pixel(w.game_rect.left + 5, w.game_rect.top + 5), 0u)
        << "the game screen was painted again";
}

TEST_F(KeysDisplayTest, AWindowGivenBackAfterAMinimizeShowsTheGameAndTakesInput) {
    MainWindow& w = main();
    pump();
    // Taken after a pump, when pending painting is done, and before the key, because the backing
    // is wiped while the window is away.
    const plat::gfx::Bitmap shown = w.backing();
    nb->input.key(plat::ui::VK_ESCAPE);
    pump();
    ASSERT_TRUE(w.is_minimized());
    EXPECT_FALSE(w.has_focus());
    // Nothing is kept of the picture while the window is away.
    w.backing().fill(w.client_rect(), 0);
    nb->input.minimize_app(false);
    pump();
    EXPECT_FALSE(w.is_minimized());
    EXPECT_TRUE(w.has_focus());
    int64_t differing = 0;
    // Samples every third pixel in both directions, about one in nine, which is enough to notice a
    // missing part of the screen without comparing all of it.
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3) differing += shown.pixel(x, y) != w.backing().pixel(x, y);
    EXPECT_EQ(differing, 0) << "the whole game screen is back";
    const bool grid = w.grid;
    nb->input.type("g");
    pump();
    EXPECT_NE(w.grid, grid);
}

TEST_F(KeysDisplayTest, TheDeveloperSwitchesShowTheirLabelsWhileTheyAreOn) {
    MainWindow& w = main();
    w.chat_list.emplace();
    // A chat line with the same text as the label is put in beforehand. Switching on adds the
    // label and makes two; switching off removes by text, so both go and the count is 0.
    w.chat_list->push_back({"F2 - DEBUGLOGS", 0});
    // The function keys have consecutive codes, so VK_F1 + 1 is F2 and VK_F1 + 2 is F3.
    w.on_key_down(plat::ui::VK_F1 + 1, 0);
    EXPECT_TRUE(w.debug_logs);
    EXPECT_EQ(label_lines("F2 - DEBUGLOGS"), 2u);
    w.on_key_down(plat::ui::VK_F1 + 1, 0);
    EXPECT_FALSE(w.debug_logs);
    EXPECT_EQ(label_lines("F2 - DEBUGLOGS"), 0u) << "every copy of the label goes";

    w.on_key_down(plat::ui::VK_F1 + 2, 0);
    EXPECT_TRUE(w.game->debug_ai) << "the game is told";
    w.draw_chat_text_to_screen("a message", 0);
    // The chat lines stand until timer 3; the labels of the switches still on stay.
    w.on_timer(3);
    // Checked with ASSERT because the lines below dereference the optional list and take its first
    // element.
    ASSERT_TRUE(w.chat_list);
    ASSERT_EQ(w.chat_list->size(), 1u);
    EXPECT_EQ(w.chat_list->front().string, "F3 - DEBUGAI");
    EXPECT_TRUE(error_log().empty());
}

TEST_F(KeysDisplayTest, TheGridKeyAndCommandSwitchTheGridAndStoreIt) {
    MainWindow& w = main();
    set_setting("#GRID=", "0");
    w.load_settings(w.execution_path() + "qz7.ini");
    // Set after the load so that the window and the stored 0 agree at the start, whatever the load
    // did with the flag.
    w.grid = false;
    type_char('g');
    EXPECT_TRUE(w.grid);
    EXPECT_NE(settings_text().find("#GRID= 1\r\n"), std::string::npos);
    // Drops the texts drawn so far, so the command's name can only be found if this command drew
    // it.
    nb->texts.clear();
    w.on_menu_command(23);
    EXPECT_FALSE(w.grid);
    EXPECT_NE(settings_text().find("#GRID= 0\r\n"), std::string::npos);
    EXPECT_TRUE(text_drawn(w.localized_text("#GAME_MENU_TEXT_8="))) << "the message line names the command";

    // A line written without the blank is left as it stands; the grid still turns.
    set_setting("#GRID=", "1");
    std::string text = settings_text();
    // Replaces the 8 characters of "#GRID= 1" with the 7 of "#GRID=1". The blank form must be
    // present: otherwise find gives npos and replace throws.
    text.replace(text.find("#GRID= 1"), 8, "#GRID=1");
    {
        // Binary mode keeps the \r\n line ends as they are, and the enclosing block closes the
        // stream, so the text is on disk before the settings are loaded again.
        std::ofstream(std::filesystem::current_path() / "qz7.ini", std::ios::binary) << text;
    }
    w.load_settings(w.execution_path() + "qz7.ini");
    w.on_menu_command(23);
    EXPECT_TRUE(w.grid);
    EXPECT_EQ(settings_text(), text);
}

TEST_F(KeysDisplayTest, DisplayChangesTakeEffectOnlyWhenADisplayValueDiffers) {
    MainWindow& w = main();
    const plat::ddraw::SurfaceRef map_before = w.map_surface;
    const std::optional<plat::DisplayMode> mode_before = w.dd->display_mode();
    const plat::gfx::Rect window_before = w.window_rect();
    // The sound setting is not a display value: it is taken over, while the surfaces, the mode and
    // the window rectangle stay as they were.
    set_setting("#SOUND_EFFECTS=", "0");
    w.change_cooperative_level();
    EXPECT_FALSE(w.sound_effects);
    EXPECT_EQ(w.map_surface, map_before) << "nothing else changes";
    EXPECT_EQ(w.dd->display_mode(), mode_before);
    EXPECT_EQ(w.window_rect(), window_before);

    // Full screen records the exclusive level and the window's own mode, a window the desktop's.
    const MapPosition middle = MapPosition::make(w.map_offset_x + w.max_visible_horizontal_tiles() / 2,
                                                 w.map_offset_y + w.max_visible_vertical_tiles() / 2);
    set_setting("#FULL_SCREEN=", "1");
    w.change_cooperative_level();
    EXPECT_TRUE(w.full_screen);
    EXPECT_EQ(w.dd->cooperative_level(),
              plat::ddraw::DDSCL_EXCLUSIVE | plat::ddraw::DDSCL_FULLSCREEN | plat::ddraw::DDSCL_ALLOWREBOOT);
    EXPECT_EQ(w.dd->display_mode(), (plat::DisplayMode{w.main_window_width, w.main_window_height, w.bit_depth}));
    EXPECT_NE(w.map_surface, map_before) << "the surfaces are made again";
    EXPECT_FALSE(w.lost_surfaces());
    // Compares the middle tile and not the offsets, since the number of visible tiles may change
    // with the mode. With 20 tiles visible, offset 10 has its middle at 20; with 30 visible,
    // offset 5 keeps it there.
    EXPECT_EQ(MapPosition::make(w.map_offset_x + w.max_visible_horizontal_tiles() / 2,
                                w.map_offset_y + w.max_visible_vertical_tiles() / 2),
              middle)
        << "the view keeps its middle tile";
    set_setting("#FULL_SCREEN=", "0");
    set_setting("#BIT_DEPTH=", "16");
    w.change_cooperative_level();
    EXPECT_EQ(w.dd->cooperative_level(), plat::ddraw::DDSCL_NORMAL);
    // The size comes from the desktop's original mode, but the depth is the 16 just stored, so
    // both altered settings take effect in one call.
    EXPECT_EQ(w.dd->display_mode(), (plat::DisplayMode{w.original_screen_width, w.original_screen_height, 16}));

    // At the whole-map view the war map is put into the map buffer again.
    w.zoom = 4;
    // Moving the depth from 16 back to 32 makes a display value differ; without that the call
    // would leave the surfaces alone and no war map would be copied.
    set_setting("#BIT_DEPTH=", "32");
    BlitRecorder recorder;
    w.change_cooperative_level();
    bool war_map = false;
    // The target is read after the change, so it is the map buffer now in use. One blit from the
    // war map buffer is enough.
    for (const auto& b : recorder.into(w.map_buffer_surface)) war_map |= b.source == w.war_map_buffer_surface.get();
    EXPECT_TRUE(war_map);
    w.zoom = 0;
    EXPECT_TRUE(error_log().empty());
}

TEST_F(KeysDisplayTest, LostSurfacesAreRestoredOnceByTheTimerOrTheReturnOfTheFocus) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> act;
        bool restored;
    };
    // Timer 5 restores only while the window has the focus, no fatal error is raised and the
    // cooperative level test succeeds. The last row takes the other way, through the focus
    // handler, without a tick.
    const Case cases[] = {
        {"timer 5", [] {}, [&] { w.on_timer(5); }, true},
        {"timer 5 unfocused", [&] { plat::ui::windows().set_focus(nullptr); }, [&] { w.on_timer(5); }, false},
        {"timer 5 after a fatal error", [&] { w.die_error_raised = true; }, [&] { w.on_timer(5); }, false},
        {"display not ours",
         [&] { w.dd->set_test_cooperative_level_result(plat::ddraw::DDERR_SURFACELOST); },
         [&] { w.on_timer(5); },
         false},
        {"focus regained", [] {}, [&] { w.on_set_focus(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus is given back before the surfaces are lost. The other way round, the returning
        // focus could restore them itself and the row's own action would have nothing left to do.
        plat::ui::windows().set_focus(&w);
        w.die_error_raised = false;
        w.dd->set_test_cooperative_level_result(plat::ddraw::DD_OK);
        w.dd->lose_all_surfaces();
        ASSERT_TRUE(w.lost_surfaces());
        // Read after the loss, so a difference later on comes from this row's action and not from
        // a restore in an earlier row.
        const plat::ddraw::SurfaceRef before = w.map_surface;
        c.set();
        // Black over the whole window, so that a repaint shows.
        plat::gfx::fill_rect(*w.client_dc, w.client_rect(), plat::gfx::Brush{plat::gfx::BS_SOLID, plat::gfx::rgb(0, 0, 0)});
        mark_screen();
        c.act();
        w.die_error_raised = false;
        EXPECT_EQ(!w.lost_surfaces(), c.restored);
        EXPECT_EQ(w.map_surface != before, c.restored);
        if (c.restored) {
            EXPECT_GT(changed_pixels(), 0) << "the window is painted again";
            // Once restored, the next tick has nothing to do.
            const plat::ddraw::SurfaceRef after = w.map_surface;
            w.on_timer(5);
            EXPECT_EQ(w.map_surface, after);
        }
    }
    w.dd->set_test_cooperative_level_result(plat::ddraw::DD_OK);
    w.on_timer(5);
    EXPECT_FALSE(w.lost_surfaces());
}

TEST_F(KeysDisplayTest, ABlitOntoALostSurfaceIsLoggedAndThePlayGoesOn) {
    MainWindow& w = main();
    w.dd->lose_all_surfaces();
    // The painters look before they draw; a blit that meets the loss all the same reports it.
    log_directx_failure(w, "draw_map_surface_to_buffer",
                        w.map_buffer_surface->blt_fast(0, 0, *w.map_surface, {0, 0, 64, 32}, plat::ddraw::DDBLTFAST_WAIT));
    const std::vector<std::string> lines = error_log();
    // Exactly one line is expected, and ASSERT protects the access to lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DIRECTX FAILED(draw_map_surface_to_buffer)"), std::string::npos) << lines[0];
    w.on_timer(5);
    EXPECT_FALSE(w.lost_surfaces());
    EXPECT_TRUE(w.exists());
}

TEST_F(KeysDisplayTest, ADialogThatGetsTheFocusRestoresTheMainWindowsSurfaces) {
    MainWindow& w = main();
    // The surfaces are lost while the dialog is open, and the check runs before Esc closes it. The
    // restore therefore comes from the dialog's own focus handler and not from the main window
    // getting the focus back afterwards.
    nb->script.expect_modal("purchase_unit_dialog").inspect([&](plat::ui::Window& dialog) {
        w.dd->lose_all_surfaces();
        dialog.on_set_focus();
        EXPECT_FALSE(w.lost_surfaces());
    }).key(plat::ui::VK_ESCAPE);
    // Character 16 is Ctrl+P, which opens the purchase dialog scripted above.
    type_char(16);
    expect_script_done();
    EXPECT_FALSE(w.lost_surfaces());
}

}  // namespace
}  // namespace qz7::test
