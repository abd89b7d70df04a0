#pragma once
// Whole turns of a small campaign through the real driver and timer: the player's end of turn and the
// computer's turn after it. A test builds its start, plays it, and plays the same start again, as it
// was or with everything the player sees changed, to find the same actions, state and draws.
#include <gtest/gtest.h>

#include <functional>

#include "engine/game.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/fixtures/turn/units_from_tables.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

class WholeTurnsTest : public ::testing::Test {
  public:
    // A unit of the kind from its country's tables, commanded by that country, on the tile.
    Ref<Unit> put(int32_t country_id, int32_t kind, MapPosition at) {
        Ref<Unit> u = unit_from_tables(headless.game(), country_id, kind);
        headless.game().add_unit(u, at);
        return u;
    }
    // A resource of the kind and strength 5 on the tile.
    void place(int32_t kind, MapPosition at) {
        auto r = make_ref<Resource>();
        r->id = kind;
        r->type_id = 1;
        r->strength = 5;
        headless.game().campaign->resource_map->put(r, at);
        headless.game().movement_state_changed_at(at);
    }
    // `ends` ends of turn (the player's and the computer's each count one), what they handed to the
    // playback logged.
    TurnOutcome play(int32_t ends) {
        ReplayLog log;
        log.attach(headless.window);
        headless.run(ends);
        ReplayLog::detach(headless.window);
        headless.window.verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), headless.game().rnd.steps()};
    }
    // The start played for `ends` ends of turn and `check`ed, then played again from the same snapshot,
    // with what the player sees changed when asked: both runs give the same outcome and log no error.
    void expect_same_outcome_again(int32_t ends, bool change_view,
                                   const std::function<void(const TurnOutcome&)>& check = {}) {
        const auto saved = headless.snapshot();
        const TurnOutcome first = play(ends);
        if (check) check(first);
        EXPECT_TRUE(headless.error_log_lines().empty());
        headless.restore(saved);
        if (change_view) change_what_the_player_sees(headless);
        expect_same(play(ends), first);
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
    // How many of the logged records `keep` counts.
    static int32_t count_records(const TurnOutcome& t, const std::function<bool(const ReplayEntry&)>& keep) {
        int32_t n = 0;
        for (const ReplayEntry& e : t.log) n += keep(e) ? 1 : 0;
        return n;
    }

    HeadlessGame headless;
};

}  // namespace qz7::testing
