// The scripted-plans map with both kinds of sea lift switched on and the computer's records logged, for
// the tests of troops boarding, sailing and going ashore.
#pragma once

#include <memory>
#include <vector>

#include "tests/ai/scripted_plan_fixture.h"
#include "tests/fixtures/turn/replay_log.h"

namespace qz7::testing {

class SeaLiftTest : public ScriptedPlanTest {
  protected:
    void SetUp() override { begin(); }
    void TearDown() override { ReplayLog::detach(window()); }

    // A fresh map and log; the table tests call it again for every case.
    void begin() {
        start([](Campaign& c) {
            c.transports = true;
            c.amphibious_transports = true;
        });
        log = std::make_unique<ReplayLog>();
        log->attach(window());
        // Combats of the computer's turn are fought without being shown.
        window().ai_turn = true;
    }
    std::vector<ReplayEntry> of_type(int32_t type) const { return log->of_type(type); }

    std::unique_ptr<ReplayLog> log;
};

}  // namespace qz7::testing
