// The computer's turn of Europe 1914 in the window: what the player does while it runs changes
// nothing of it, and a quit asked for meanwhile waits for the turn to stop between two steps.
#include "engine/game.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::ReplayEntry;
using qz7::testing::ReplayLog;

class ComputerTurnWindowTest : public GameScreenTest {
  protected:
    struct Outcome {
        std::vector<ReplayEntry> log;
        uint64_t digest = 0;
        Date date;
    };

    // A game of Europe 1914 from the same moment of the day, so that every run draws the same numbers.
    void start_same_game() {
        nb->set_local_time({2026, 12, 1, 10, 0, 0, 0});
        start_europe();
        ASSERT_TRUE(main().game);
        ASSERT_FALSE(main().ai_turn);
    }
    // End turn clicked; `at_turn_start` runs when the computer's turn begins.
    Outcome end_turn(const std::function<void()>& at_turn_start = {}) {
        MainWindow& w = main();
        ReplayLog log;
        log.attach(w);
        turns_started = 0;
        w.ai_step_override = [&](std::string_view routine) {
            if (routine != "animate_artificial_intelligence") return false;
            ++turns_started;
            if (at_turn_start) at_turn_start();
            return false;
        };
        answer_question(true);
        nb->script.expect_modal("splash_convoy_summary_dialog").idle();
        const plat::gfx::Rect r = w.game_menu_button_rect(1);
        click_at(centre_of(r));
        w.ai_step_override = nullptr;
        ReplayLog::detach(w);
        Outcome out{log.entries, 0, {}};
        if (w.game) {
            w.verify_mirror_status_of_unit_map();
            out.digest = qz7::testing::turn_digest(w);
            out.date = w.game->campaign->date;
        }
        return out;
    }
    // The quit question answered as given, with the units on the map counted while it is open.
    void expect_quit_question(bool yes) {
        nb->script.expect_modal("question_message_main_dialog").inspect([&, yes](plat::ui::Window& box) {
            units_when_asked = units_on_map();
            DialogDriver(*nb, box).click_button(yes ? 0 : 1);
        });
    }
    int32_t units_on_map() {
        int32_t n = 0;
        for (int32_t x = 0; x < main().map_width; ++x)
            for (int32_t y = 0; y < main().map_height; ++y) n += main().game->has_unit({x, y});
        return n;
    }
    void quit_to_main_screen() {
        answer_question(true);
        main().on_menu_command(30);
        pump();
        ASSERT_FALSE(main().game);
    }
    // Everything a player may do, queued for the computer's turn to come upon.
    void queue_player_input() {
        MainWindow& w = main();
        nb->input.type("GHPSNL");
        nb->input.key(plat::ui::VK_F1 + 8);
        nb->input.key('Q', plat::test::CTRL);
        const plat::gfx::Point map = tile_client_point(3, 3);
        nb->input.click(w, map.x, map.y);
        nb->input.right_click(w, map.x, map.y);
        for (int32_t button : {2, 3, 14}) {
            const plat::gfx::Point b = centre_of(w.game_menu_button_rect(button));
            nb->input.click(w, b.x, b.y);
        }
        nb->input.wheel(-120);
        nb->input.wheel(120);
        for (int i = 0; i < 5; ++i) nb->advance(60);
    }

    int32_t turns_started = 0;
    int32_t units_when_asked = -1;
};

TEST_F(ComputerTurnWindowTest, InputDuringTheTurnChangesNothingOfIt) {
    start_same_game();
    const int32_t seed = main().game->rnd.item();
    const Outcome quiet = end_turn();
    EXPECT_EQ(turns_started, 1);
    EXPECT_TRUE(main().run_end_turn);
    quit_to_main_screen();

    start_same_game();
    ASSERT_EQ(main().game->rnd.item(), seed);
    expect_quit_question(false);
    const Outcome busy = end_turn([&] { queue_player_input(); });
    // One turn, asked for once: the ticks it handled started no end of turn of their own.
    EXPECT_EQ(turns_started, 1);
    EXPECT_TRUE(main().run_end_turn);
    EXPECT_EQ(busy.date, quiet.date);
    EXPECT_EQ(busy.log, quiet.log);
    EXPECT_EQ(busy.digest, quiet.digest);
    expect_script_done();
    EXPECT_TRUE(error_log().empty()) << error_log().front();
    // The next tick ends the computer's turn as usual.
    tick();
    EXPECT_FALSE(main().ai_turn);
}

TEST_F(ComputerTurnWindowTest, AQuitAnsweredYesLeavesForTheMainScreenAfterTheTurnStopped) {
    start_same_game();
    const int32_t units = units_on_map();
    expect_quit_question(true);
    bool game_during_turn = false;
    end_turn([&] {
        nb->input.key('Q', plat::test::CTRL);
        game_during_turn = true;
    });
    EXPECT_TRUE(game_during_turn);
    expect_script_done();
    // The question came while the game was whole; the window left it only after the end of turn.
    EXPECT_EQ(units_when_asked, units);
    pump();
    EXPECT_FALSE(main().game);
    EXPECT_FALSE(main().initialized);
    EXPECT_TRUE(main().show_main_screen);
    EXPECT_FALSE(main().run_end_turn);
    EXPECT_TRUE(error_log().empty()) << error_log().front();
    // A new game plays on as usual.
    start_same_game();
    EXPECT_TRUE(main().initialized);
    EXPECT_FALSE(main().user_terminated);
}

}  // namespace
}  // namespace qz7::test
