// Starting Europe 1914 from the main screen, and a whole game of three turns, played as the player
// plays it.
#include "dialogs/messages/message_boxes.h"
#include "engine/game.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

TEST_F(GameScreenTest, StartLeavesTheGameOnItsFirstTurn) {
    start_europe();
    MainWindow& w = main();
    expect_script_done();
    ASSERT_TRUE(w.game);
    EXPECT_TRUE(w.initialized);
    EXPECT_TRUE(w.show_game);
    EXPECT_FALSE(w.show_main_screen);
    EXPECT_EQ(w.zoom, 0);
    const MapPosition offsets = w.scaled_map_offsets(w.game->campaign->center_position);
    EXPECT_EQ(w.map_offset_x, offsets.x);
    EXPECT_EQ(w.map_offset_y, offsets.y);
    EXPECT_TRUE(w.has_timer(1));
    EXPECT_TRUE(w.has_timer(4));
    EXPECT_FALSE(w.has_timer(6));
    EXPECT_FALSE(w.unit_flash_timer.stopped());
    for (int32_t k = 16; k <= 56; ++k)
        EXPECT_EQ(w.game_menu_button_states.item(k), (k == 24 || k == 38 || k == 51) ? 0 : 4) << k;
    EXPECT_TRUE(error_log().empty());
}

TEST_F(GameScreenTest, DisplaySwitchesAreOnOnlyForAValueThatTruncatesToOne) {
    struct Case {
        const char* value;
        bool on;
    };
    for (const Case& c : {Case{"1.7", true}, Case{"2", false}, Case{"0.9", false}}) {
        SCOPED_TRACE(c.value);
        set_setting("#GRID=", c.value);
        set_setting("#BORDERS=", c.value);
        start_europe();
        EXPECT_EQ(main().grid, c.on);
        // Borders also need the campaign's own switch.
        EXPECT_EQ(main().borders, c.on && main().game->campaign->borders);
        answer_question(true);
        main().on_menu_command(30);
        pump();
        ASSERT_FALSE(main().game);
    }
    expect_script_done();
}

TEST_F(GameScreenTest, WithoutASoundDeviceTheSettingsFileIsPutRight) {
    set_setting("#SOUND_EFFECTS=", "1");
    set_setting("#MUSIC=", "1");
    main().sound.reset();
    main().sound_control = nullptr;
    start_europe();
    ASSERT_TRUE(main().initialized);
    const std::string settings = settings_text();
    EXPECT_NE(settings.find("#SOUND_EFFECTS= 0\r\n"), std::string::npos);
    EXPECT_NE(settings.find("#MUSIC= 0\r\n"), std::string::npos);
    EXPECT_FALSE(main().sound_effects);
    EXPECT_FALSE(main().music);
}

TEST_F(GameScreenTest, TheDebugSwitchGivesTheComputerTheFirstTurn) {
    main().debug_ai = true;
    start_europe();
    EXPECT_TRUE(main().ai_turn);
    EXPECT_TRUE(main().playing_replay);
    EXPECT_TRUE(main().run_end_turn);
}

// A campaign whose stored sprite lists are missing cannot be played: it is refused before anything of
// a game is made, and the main screen stays as it was.
TEST_F(GameScreenTest, MissingSpriteListsRefuseTheGame) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path() / "Snf"))
        if (entry.path().extension() == ".snf") std::filesystem::remove(entry.path());
    nb->script.expect_modal("select_campaign_dialog").inspect([&](plat::ui::Window& w) {
        DialogDriver(*nb, w).click_button(0);
    });
    std::vector<std::string> lines;
    nb->script.expect_modal("information_message_main_dialog").inspect([&](plat::ui::Window&) {
        lines = {main().information_message_main_dialog().title, main().information_message_main_dialog().message_3};
    }).press_ok();
    main().on_menu_command(8);
    pump();
    expect_script_done();
    EXPECT_FALSE(main().game);
    EXPECT_FALSE(main().initialized);
    EXPECT_TRUE(main().show_main_screen);
    EXPECT_EQ(lines, (std::vector<std::string>{"ERROR", "CAMPAIGN_COULD_NOT_BE_LOADED"}));
}

// The player's End turn, the computer's turn (which asks for its own end of turn on the next tick)
// and the player's next turn, three times; then quit to the main screen and a second game.
TEST_F(GameScreenTest, ThreeTurnsAgainstTheComputerThenQuitAndStartAgain) {
    start_europe();
    MainWindow& w = main();
    ASSERT_FALSE(w.ai_turn);
    Date expected = w.game->campaign->date;
    const auto button_centre = [&](int32_t place) {
        const plat::gfx::Rect r = w.game_menu_button_rect(place);
        return plat::gfx::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        const Economy& economy = *w.game->campaign->economy;
        for (int step = 0; step < (economy.alternate ? 2 : 1); ++step)
            expected = expected.plus_days(economy.turn_length_on(expected));
        answer_question(true);
        // The MPP collection of the side that moves next shows its summary until it closes by itself.
        nb->script.expect_modal("splash_convoy_summary_dialog").idle();
        const plat::gfx::Point end = button_centre(1);
        nb->input.click(w, end.x, end.y);
        pump();
        for (int i = 0; i < 5 && (w.ai_turn || w.run_end_turn); ++i) tick();
        ASSERT_FALSE(w.ai_turn);
        EXPECT_EQ(w.game->campaign->date, expected);
        EXPECT_TRUE(w.show_game);
    }
    answer_question(true);
    const plat::gfx::Point quit = button_centre(14);
    nb->input.click(w, quit.x, quit.y);
    pump();
    EXPECT_FALSE(w.game);
    EXPECT_FALSE(w.initialized);
    EXPECT_TRUE(w.show_main_screen);

    start_europe();
    EXPECT_TRUE(w.initialized);
    EXPECT_EQ(w.game->campaign->date, Date::make(1914, 8, 1));
    expect_script_done();
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
