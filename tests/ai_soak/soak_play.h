#pragma once
// What the soaks of the computer's turns share: ends of turn played by the timer, with every country's
// MPP checked after each, and what they leave to compare with a second run.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/game.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"

namespace qz7::testing {

// Each unit stands on one tile only: a move that left its unit behind shows as a unit on two.
inline void expect_each_unit_once(HeadlessGame& g) {
    std::set<const Unit*> seen;
    Game& game = g.game();
    for (int32_t x = 0; x < game.map_width; ++x)
        for (int32_t y = 0; y < game.map_height; ++y)
            if (const Ref<Unit> u = game.unit_at({x, y})) {
                EXPECT_TRUE(seen.insert(u.get()).second) << x << "," << y;
            }
}

// The computer on both sides, every stage of its turns run, with weather, research, diplomacy and the
// fog of war.
inline HeadlessStart computer_against_computer() {
    HeadlessStart how;
    how.debug_ai = true;
    how.computer_plays = true;
    how.fake_clock = true;
    how.settings.weather = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    how.settings.fog_of_war = true;
    return how;
}

inline TurnOutcome play(HeadlessGame& g, int32_t ends) {
    ReplayLog log;
    log.attach(g.window);
    for (int32_t i = 0; i < ends && !g.campaign().game_over; ++i) {
        EXPECT_TRUE(g.tick()) << "the computer's turn did not ask for its end";
        for (int32_t id = 1; id <= 65; ++id) EXPECT_GE(g.game().country(id)->mpp, 0) << id;
        expect_each_unit_once(g);
    }
    ReplayLog::detach(g.window);
    return {log.entries, g.digest(), g.game().rnd.steps()};
}

}  // namespace qz7::testing
