// The computer's turn of Europe 1914 in the window: what the player does while it runs changes
// nothing of it, and a quit asked for meanwhile waits for the turn to stop between two steps.
#include <filesystem>
#include <fstream>
#include <optional>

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

    void start_game() {
        start_europe();
        ASSERT_TRUE(main().game);
        ASSERT_FALSE(main().ai_turn);
    }
    // End turn clicked; `at_turn_start` runs when the computer's turn begins, and the quit question,
    // when one is given, is answered so.
    Outcome end_turn(const std::function<void()>& at_turn_start = {}, std::optional<bool> quit = {}) {
        MainWindow& w = main();
        ReplayLog log;
        log.attach(w);
        turns_started = 0;
        w.ai_step_override = [&](std::string_view routine) {
            if (routine != "animate_artificial_intelligence") return acting && act_like_phases(routine);
            ++turns_started;
            if (at_turn_start) at_turn_start();
            return false;
        };
        answer_question(true);
        nb->script.expect_modal("splash_convoy_summary_dialog").idle();
        if (quit) expect_quit_question(*quit);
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

    // Phases as they will act, without a draw: the first unit of the side to move that has a free
    // tile of its own beside it steps there, and the first next to an enemy strikes it; each action
    // is played at once.
    bool act_like_phases(std::string_view routine) {
        MainWindow& w = main();
        Game& g = *w.game;
        const bool move = routine == "handle_land_unit_reorganization";
        const bool strike = routine == "animate_land_unit_combat";
        if (!move && !strike) return false;
        for (int32_t x = 0; x < w.map_width; ++x)
            for (int32_t y = 0; y < w.map_height; ++y) {
                const Ref<Unit> u = g.unit_at({x, y});
                if (!u || u->type_id != Game::land_type_id || !g.friendly_unit(u)) continue;
                for (const MapPosition& to : neighbours({x, y})) {
                    const Ref<Unit> there = g.unit_at(to);
                    if (move && !there && g.tile_at(to)->type_id == Game::land_tile_type_id &&
                        g.friendly_tile(g.tile_at(to))) {
                        w.replay_list->extend(ReplayStruct::make(MapPosition{x, y}, to, 0, 0, 0, 0, 4, 0, {}, {},
                                                                 false, false));
                    } else if (strike && there && g.enemy_unit(there) && u->strikes > 0) {
                        w.animate_unit_combat_and_tile_control_update({x, y}, to, false, false, false);
                    } else {
                        continue;
                    }
                    w.animate_replay_list();
                    w.replay_list->wipe_out();
                    return true;
                }
            }
        return true;
    }

    // Two moves of units of the side to move, each to a free tile of its own beside it.
    std::vector<std::pair<MapPosition, MapPosition>> two_moves() {
        MainWindow& w = main();
        Game& g = *w.game;
        std::vector<std::pair<MapPosition, MapPosition>> moves;
        for (int32_t x = 0; x < w.map_width && moves.size() < 2; ++x)
            for (int32_t y = 0; y < w.map_height && moves.size() < 2; ++y) {
                const Ref<Unit> u = g.unit_at({x, y});
                if (!u || u->type_id != Game::land_type_id || !g.friendly_unit(u)) continue;
                for (const MapPosition& to : neighbours({x, y}))
                    if (!g.unit_at(to) && g.tile_at(to)->type_id == Game::land_tile_type_id &&
                        g.friendly_tile(g.tile_at(to))) {
                        moves.emplace_back(MapPosition{x, y}, to);
                        break;
                    }
            }
        return moves;
    }

    int32_t turns_started = 0;
    int32_t units_when_asked = -1;
    bool acting = false;
};

TEST_F(ComputerTurnWindowTest, InputDuringTheTurnChangesNothingOfIt) {
    start_game();
    const auto saved = qz7::testing::snapshot_game(main());
    const Outcome quiet = end_turn();
    EXPECT_EQ(turns_started, 1);
    EXPECT_TRUE(main().run_end_turn);

    qz7::testing::restore_game(main(), saved);
    const Outcome busy = end_turn([&] { queue_player_input(); }, false);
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

// The computer's actions played shown, with the other animation speed and another view, or hidden:
// the same records and the same game afterwards.
TEST_F(ComputerTurnWindowTest, WhatThePlayerSeesChangesNothing) {
    start_game();
    acting = true;
    MainWindow& w = main();
    w.show_moves = false;
    const auto saved = qz7::testing::snapshot_game(w);
    const Outcome hidden = end_turn();
    ASSERT_GE(hidden.log.size(), 2u);
    qz7::testing::restore_game(w, saved);
    w.show_moves = true;
    w.quick_animation = !w.quick_animation;
    w.center_map_on_map_position(MapPosition::make(w.map_width / 2, w.map_height / 3), false);
    const Outcome shown = end_turn();
    EXPECT_EQ(shown.log, hidden.log);
    EXPECT_EQ(shown.digest, hidden.digest);
    expect_script_done();
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

TEST_F(ComputerTurnWindowTest, AQuitAnsweredYesLeavesForTheMainScreenAfterTheTurnStopped) {
    start_game();
    const int32_t units = units_on_map();
    bool game_during_turn = false;
    end_turn(
        [&] {
            nb->input.key('Q', plat::test::CTRL);
            game_during_turn = true;
        },
        true);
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
    start_game();
    EXPECT_TRUE(main().initialized);
    EXPECT_FALSE(main().user_terminated);
}

// A close request (the window's close box, SIGTERM) during the computer's turn ends the program as a
// quit does, without waiting for a message to be handled: in a run of steps that handle none, once the
// step it came in is done; while the computer's actions play, before their playback is over. The end
// thus does not hang on how long the work after the request takes.
TEST_F(ComputerTurnWindowTest, ACloseRequestEndsTheProgramWithoutWaitingForAMessage) {
    start_game();
    const std::filesystem::path after = std::filesystem::current_path() / "after_the_close.txt";
    const struct {
        const char* what;
        const char* routine;  // the step whose stand-in asks to close
        bool plays;           // the stand-in plays two moves of the computer's after the request
    } rows[] = {
        {"the first of the steps that handle no message",
         "calculate_land_connection_map_without_neutral_tiles", false},
        {"the playback of two moves", "handle_land_unit_reorganization", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(after);
        EXPECT_EXIT(
            {
                MainWindow& w = main();
                bool asked = false;
                w.ai_step_override = [&](std::string_view routine) {
                    if (routine == "animate_artificial_intelligence") return false;
                    if (asked) std::ofstream(after, std::ios::app) << routine << '\n';
                    if (asked || routine != row.routine) return true;
                    asked = true;
                    if (row.plays) {
                        for (const auto& [from, to] : two_moves())
                            w.replay_list->extend(
                                ReplayStruct::make(from, to, 0, 0, 0, 0, 4, 0, {}, {}, false, false));
                    }
                    plat::ui::windows().post(w, plat::ui::WM_CLOSE);
                    if (row.plays) {
                        w.animate_replay_list();
                        std::ofstream(after, std::ios::app) << "the playback came back\n";
                    }
                    return true;
                };
                answer_question(true);
                nb->script.expect_modal("splash_convoy_summary_dialog").idle();
                click_at(centre_of(w.game_menu_button_rect(1)));
                std::_Exit(3);  // the turn came back
            },
            ::testing::ExitedWithCode(0), "");
        std::ifstream steps(after);
        std::string first;
        EXPECT_FALSE(std::getline(steps, first)) << "after the close request: " << first;
    }
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

}  // namespace
}  // namespace qz7::test
