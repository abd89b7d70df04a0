#pragma once
// What the soaks of the computer's turns share: ends of turn played by the timer, with every country's
// MPP and the units in play checked after each, and what they leave to compare with a second run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/fixtures/turn/unit_ledger.h"

namespace qz7::testing {

// The units after an end of turn: each in play once, none gone without a reason (unit_ledger.h).
inline void expect_units_sound(HeadlessGame& g, UnitLedger& ledger) {
    for (const std::string& fault : ledger.check(g.window)) ADD_FAILURE() << fault;
}

inline TurnOutcome play(HeadlessGame& g, int32_t ends) {
    ReplayLog log;
    log.attach(g.window);
    UnitLedger ledger(g.game());
    for (int32_t i = 0; i < ends && !g.campaign().game_over; ++i) {
        EXPECT_TRUE(g.tick()) << "the computer's turn did not ask for its end";
        for (int32_t id = 1; id <= 65; ++id) EXPECT_GE(g.game().country(id)->mpp, 0) << id;
        expect_units_sound(g, ledger);
    }
    ReplayLog::detach(g.window);
    return {log.entries, g.digest(), g.game().rnd.steps()};
}

}  // namespace qz7::testing
