// The computer's war at sea as its turn runs it, on a scene that gives each phase work under fog of
// war with a hidden submarine about: the naval combats (destroyers, carriers, the other warships),
// and later the regrouping and the fleets' voyages. From one snapshot each stretch gives the same
// actions, state and draws, whatever the player sees.
#include <functional>

#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

using Phases = std::vector<std::function<void(MainWindow&)>>;

const Phases& naval_combats() {
    static const Phases phases = {
        [](MainWindow& w) { w.animate_destroyer_unit_combat(); },
        [](MainWindow& w) { w.animate_carrier_unit_combat(); },
        [](MainWindow& w) { w.animate_naval_combat(); },
    };
    return phases;
}

const Phases& regrouping_and_fleets() {
    static const Phases phases = {
        [](MainWindow& w) { w.handle_naval_unit_reorganization(); },
        [](MainWindow& w) { w.animate_fleet_staging(); },
        [](MainWindow& w) { w.animate_fleet_movement(); },
    };
    return phases;
}

class NavalStages : public NavalCombatTest {
  public:
    void SetUp() override {
        NavalCombatTest::SetUp();
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        campaign().ai_fog_of_war_map->fill(0);
        game().sorted_naval_fleet_list = make_ref<PositionList>();
        // A destroyer beside an enemy submarine, a cruiser and a carrier with transports in reach.
        german_ship(Game::destroyer_id, {8, 9});
        french_ship(Game::sub_id, {9, 9}, 4);
        german_ship(Game::cruiser_id, {4, 10}, 2);
        french_ship(Game::transport_id, {5, 11}, 6);
        german_ship<Carrier>(Game::carrier_id, {12, 9});
        french_ship(Game::transport_id, {13, 10}, 6);
        // A ship of an offensive, and a fleet staging along its waypoints.
        german_ship(Game::battleship_id, {2, 10});
        plan_at(Game::offensive_plan_id, {2, 10})->goal_position_list->put_i_th({17, 10}, 1);
        german_ship(Game::cruiser_id, {6, 8});
        game().sorted_naval_fleet_list->extend({6, 8});
        const Ref<PlanEvent> fleet = plan_at(Game::build_up_fleet_plan_id, {6, 8});
        fleet->goal_position_list->put_i_th({17, 10}, 1);
        fleet->build_length = 5;
        auto waypoints = make_ref<PositionList>();
        waypoints->extend({6, 8});
        waypoints->extend({14, 11});
        campaign().waypoint_map->put(waypoints, {6, 8});
        // What the fog hides on the way east.
        const Ref<Sub> hidden = put<Sub>(kOpportunityFrance, Game::sub_id, {11, 11});
        hidden->strength = 10;
        campaign().fog_of_war_map->put(1, {11, 11});
        campaign().ai_fog_of_war_map->put(1, {11, 11});
        game().movement_state_changed();
    }
    TurnOutcome play(const Phases& phases) {
        ReplayLog log;
        log.attach(window());
        for (const auto& phase : phases) {
            phase(window());
            EXPECT_EQ(game().quick_logic, window().quick_logic);
        }
        ReplayLog::detach(window());
        window().verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), game().rnd.steps()};
    }
};

TEST_F(NavalStages, TheSameSnapshotGivesTheSameActions) {
    for (const Phases* phases : {&naval_combats(), &regrouping_and_fleets()}) {
        SCOPED_TRACE(phases == &naval_combats() ? "combats" : "regrouping and fleets");
        const auto saved = headless.snapshot();
        const TurnOutcome first = play(*phases);
        // Every phase had work: several ships fought or moved.
        EXPECT_GE(first.log.size(), 3u);
        headless.restore(saved);
        expect_same(first, play(*phases));
        headless.restore(saved);
    }
}

TEST_F(NavalStages, WhatThePlayerSeesChangesNothing) {
    for (const Phases* phases : {&naval_combats(), &regrouping_and_fleets()}) {
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (phases == &naval_combats() ? "combats " : "fleets ") << quick);
            window().quick_logic = quick;
            game().set_quick_logic(quick);
            const auto saved = headless.snapshot();
            const TurnOutcome first = play(*phases);
            headless.restore(saved);
            change_what_the_player_sees(headless);
            expect_same(first, play(*phases));
            headless.restore(saved);
            change_what_the_player_sees(headless);
        }
    }
}

}  // namespace
}  // namespace qz7::testing
