// The computer's troops at sea as its turn runs them, under fog of war with a hidden submarine off the
// French coast: the landings of the defensive stage, and the boarding, landings and voyages of the
// regrouping stage. From one snapshot each stretch gives the same actions, state and draws, whatever
// the player sees.
#include <algorithm>
#include <functional>

#include "engine/records/replay_types.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

using Phases = std::vector<std::function<void(MainWindow&)>>;

const Phases& landings() {
    static const Phases phases = {
        [](MainWindow& w) { w.animate_amphibious_transport_move_and_unload(); },
        [](MainWindow& w) { w.animate_sea_transport_move_and_unload(); },
    };
    return phases;
}

const Phases& boarding_landings_and_voyages() {
    static const Phases phases = {
        [](MainWindow& w) { w.animate_amphibious_transport(); },
        [](MainWindow& w) { w.animate_sea_transport(); },
        [](MainWindow& w) { w.animate_sea_transport_move_and_unload(); },
        [](MainWindow& w) { w.animate_amphibious_transport_move_and_unload(); },
        [](MainWindow& w) { w.animate_amphibious_transport_move(); },
        [](MainWindow& w) { w.animate_sea_transport_move_and_unload(); },
        [](MainWindow& w) { w.animate_sea_transport_move(); },
    };
    return phases;
}

class TransportStages : public ScriptedPlanTest {
  protected:
    void SetUp() override {
        ScriptedPlanTest::SetUp();
        window().ai_turn = true;
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        campaign().ai_fog_of_war_map->fill(0);
        // Two landing craft one move off the French beach, a third still on its way there.
        const Ref<PlanEvent> landing = in_force("Amphibious");
        craft(landing, {13, 9}, 2);
        craft(landing, {12, 9}, 2);
        craft(landing, {10, 10}, 3);
        // A transport for Kiel.
        const Ref<PlanEvent> lift = in_force("Transport");
        lift->goal_position_list->put_i_th(kPlanKiel, 1);
        const Ref<Unit> t = ship(kPlanGermany, Game::transport_id, {5, 9});
        mark({5, 9}, lift);
        auto list = make_ref<PositionList>();
        list->extend(kPlanKiel);
        campaign().waypoint_map->put(list, {5, 9});
        // What the fog hides on the way.
        put(kPlanFrance, Game::sub_id, {12, 11});
        campaign().fog_of_war_map->put(1, {12, 11});
        campaign().ai_fog_of_war_map->put(1, {12, 11});
        game().movement_state_changed();
    }
    void craft(const Ref<PlanEvent>& p, MapPosition at, int32_t waypoints) {
        ship(kPlanGermany, Game::amphibious_transport_id, at);
        mark(at, p);
        auto list = make_ref<PositionList>();
        list->extend(p->goal());
        if (waypoints == 3) list->extend({13, 10});
        list->extend(p->goal_position_list->last());
        campaign().waypoint_map->put(list, at);
    }
    TurnOutcome play(const Phases& phases) {
        ReplayLog log;
        log.attach(window());
        game().calculate_sorted_amphibious_transport_list();
        for (const auto& phase : phases) {
            phase(window());
            EXPECT_EQ(game().quick_logic, window().quick_logic);
        }
        ReplayLog::detach(window());
        window().verify_mirror_status_of_unit_map();
        return {log.entries, headless->digest(), game().rnd.steps()};
    }
};

TEST_F(TransportStages, TheSameSnapshotGivesTheSameActions) {
    for (const Phases* phases : {&landings(), &boarding_landings_and_voyages()}) {
        SCOPED_TRACE(phases == &landings() ? "landings" : "boarding, landings and voyages");
        const auto saved = headless->snapshot();
        const TurnOutcome first = play(*phases);
        // Craft and the transport sailed and landed.
        EXPECT_GE(first.log.size(), 4u);
        EXPECT_GE(std::count_if(first.log.begin(), first.log.end(),
                                [](const ReplayEntry& e) { return e.type == replay_type::unloading; }),
                  2);
        headless->restore(saved);
        expect_same(first, play(*phases));
        headless->restore(saved);
    }
}

TEST_F(TransportStages, WhatThePlayerSeesChangesNothing) {
    for (const Phases* phases : {&landings(), &boarding_landings_and_voyages()}) {
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (phases == &landings() ? "landings " : "regrouping ") << quick);
            window().quick_logic = quick;
            game().set_quick_logic(quick);
            const auto saved = headless->snapshot();
            const TurnOutcome first = play(*phases);
            headless->restore(saved);
            change_what_the_player_sees(*headless);
            expect_same(first, play(*phases));
            headless->restore(saved);
            change_what_the_player_sees(*headless);
        }
    }
}

}  // namespace
}  // namespace qz7::testing
