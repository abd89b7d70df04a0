// A computer's turn is decided by the game and its random stream alone: the same snapshot gives the
// same actions, state and draws, and so does a run whose display settings and view all differ.
#include "tests/ai/computer_turn_fixture.h"

namespace qz7::testing {
namespace {

class DeterminismTest : public ComputerTurnTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        HeadlessStart how;
        how.settings.fog_of_war = true;
        start(how);
        // Phases as they will act: a draw picks a unit of the side to move, which steps onto a free
        // land tile beside it or strikes the first enemy there; each action is played at once.
        stand_ins["handle_land_unit_reorganization"] = [&](int32_t) { step_somewhere(); };
        stand_ins["animate_protective_movement_of_land_units"] = [&](int32_t) { step_somewhere(); };
        stand_ins["animate_land_unit_combat"] = [&](int32_t) { strike_a_neighbour(); };
        window().quick_logic = GetParam();
    }
    std::vector<MapPosition> own_land_units() {
        std::vector<MapPosition> out;
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y) {
                const Ref<Unit> u = game().unit_at({x, y});
                if (u && u->type_id == Game::land_type_id && game().friendly_unit(u)) out.push_back({x, y});
            }
        return out;
    }
    std::vector<MapPosition> beside(const MapPosition& p) {
        std::vector<MapPosition> out;
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y)
                if (game().calculate_distance_between_positions(p, {x, y}) == 1.0f) out.push_back({x, y});
        return out;
    }
    void play(const Ref<ReplayStruct>& r) {
        window().replay_list->extend(r);
        window().animate_replay_list();
        window().replay_list->wipe_out();
    }
    void step_somewhere() {
        const std::vector<MapPosition> units = own_land_units();
        if (units.empty()) return;
        const MapPosition from = units[size_t(game().random_integer(1, int32_t(units.size())) - 1)];
        for (const MapPosition& to : beside(from))
            if (!game().has_unit(to) && game().tile_at(to)->type_id != Game::water_tile_type_id &&
                game().friendly_tile(game().tile_at(to))) {
                play(ReplayStruct::make(from, to, 0, 0, 0, 0, 4, 0, {}, {}, false, false));
                return;
            }
    }
    void strike_a_neighbour() {
        for (const MapPosition& from : own_land_units())
            for (const MapPosition& to : beside(from)) {
                const Ref<Unit> target = game().unit_at(to);
                if (!target || !game().enemy_unit(target) || game().unit_at(from)->strikes < 1) continue;
                window().animate_unit_combat_and_tile_control_update(from, to, false, false, false);
                window().animate_replay_list();
                window().replay_list->wipe_out();
                return;
            }
    }
    // The player's end of turn and the computer's turn that follows it.
    TurnOutcome end_of_turn() {
        ReplayLog log;
        log.attach(window());
        step_calls.clear();
        window().handle_end_turn();
        ReplayLog::detach(window());
        // The playback turns units to face their way only in shown steps: both runs face them alike.
        window().verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), game().rnd.steps()};
    }
};

TEST_P(DeterminismTest, TheSameSnapshotGivesTheSameTurn) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = end_of_turn();
    // The stand-ins acted: the test compares turns that did something.
    ASSERT_GE(first.log.size(), 3u);
    ASSERT_TRUE(window().run_end_turn);
    headless.restore(saved);
    expect_same(first, end_of_turn());
}

TEST_P(DeterminismTest, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = end_of_turn();
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(first, end_of_turn());
}

// The player asks to quit in stage 3: the question comes after that step, and No leaves the turn as
// it would have been.
TEST_P(DeterminismTest, AQuitAnsweredNoChangesNothing) {
    bool ask = false;
    stand_ins["animate_fortification"] = [&](int32_t) {
        if (ask) window().on_menu_command(30);
    };
    const auto saved = headless.snapshot();
    const TurnOutcome first = end_of_turn();
    headless.restore(saved);
    ask = true;
    ui().quit_answers = {false};
    const TurnOutcome second = end_of_turn();
    expect_same(first, second);
    EXPECT_TRUE(window().run_end_turn);
    const std::vector<std::string>& trace = ui().trace;
    const auto question = std::find(trace.begin(), trace.end(), "quit_question");
    ASSERT_NE(question, trace.end());
    const auto last_step = std::find_if(std::make_reverse_iterator(question), trace.rend(),
                                        [](const std::string& t) { return t.rfind("step ", 0) == 0; });
    ASSERT_NE(last_step, trace.rend());
    EXPECT_EQ(*last_step, "step animate_fortification");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "quit_question"), 1);
    EXPECT_EQ(ui().count("post_quit_command"), 0);
}

TEST_P(DeterminismTest, AQuitAnsweredYesStopsTheTurnBetweenTwoSteps) {
    stand_ins["animate_fortification"] = [&](int32_t) { window().on_menu_command(30); };
    // A record waiting in the list when the turn stops is not played.
    stand_ins["animate_protective_movement_of_land_units"] = [&](int32_t) {
        window().replay_list->extend(ReplayStruct::make({}, {}, 0, 0, 0, 0, 18, 0, {}, {}, false, false));
    };
    ui().quit_answers = {true};
    int32_t units_before = 0;
    for (int32_t x = 0; x < window().map_width; ++x)
        for (int32_t y = 0; y < window().map_height; ++y) units_before += game().has_unit({x, y});
    window().handle_end_turn();
    EXPECT_FALSE(window().run_end_turn);
    EXPECT_EQ(ui().count("post_quit_command"), 1);
    // After the question: the empty text, the default cursor and the quit to come.
    const std::vector<std::string>& trace = ui().trace;
    const auto question = std::find(trace.begin(), trace.end(), "quit_question");
    ASSERT_NE(question, trace.end());
    EXPECT_EQ(std::vector<std::string>(question + 1, trace.end()),
              (std::vector<std::string>{"draw_working_text_to_screen", "change_cursor_to_default",
                                        "post_quit_command"}));
    EXPECT_EQ(ui().working_texts.back(), "");
    EXPECT_TRUE(window().replay_list->is_empty());
    EXPECT_FALSE(window().ai_turn_running);
    // Nothing after the step that was running when the player asked.
    const std::vector<std::string> all = steps();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), "animate_fortification");
    EXPECT_TRUE(headless.error_log_lines().empty()) << headless.error_log_lines().front();
    int32_t units_after = 0;
    for (int32_t x = 0; x < window().map_width; ++x)
        for (int32_t y = 0; y < window().map_height; ++y) units_after += game().has_unit({x, y});
    EXPECT_EQ(units_after, units_before);
}

INSTANTIATE_TEST_SUITE_P(Sequences, DeterminismTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Quick" : "Full"; });

}  // namespace
}  // namespace qz7::testing
