// The computer's defensive moves one after another, as its turn runs them, on a scene that gives each
// of them work, under fog of war with hidden enemies about: from one snapshot they give the same
// actions, state and draws, whatever the player sees, and the game's quick logic is the window's
// after each of them.
#include <functional>

#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/defence_fixture.h"

namespace qz7::testing {
namespace {

class DefenceStage : public DefenceTest {
  public:
    void SetUp() override {
        DefenceTest::SetUp();
        game().options->fog_of_war = true;
        campaign().reinforcement = true;
        campaign().ai_fog_of_war_map->fill(0);
        place(Game::city_id, {8, 4}, "Leipzig")->strength = 10;
        // A threatened capital and a weak front, and the units to send there.
        defender(Game::army_id, {14, 4});
        defender(Game::army_id, {19, 3});
        // A headquarters under threat, a gun beside the enemy, a weak corps, an engineer of a plan.
        german(Game::hq_id, {16, 2}, 7);
        german(Game::artillery_id, {18, 6});
        german(Game::corps_id, {12, 6}, 3);
        german(Game::engineers_id, {14, 3});
        const Ref<PlanEvent> works = plan_at(Game::fortify_plan_id, {14, 3});
        works->goal_position_list->put_i_th({12, 2}, 1);
        enemy(Game::hq_id, {11, 4});
        enemy(Game::corps_id, {19, 6});
        enemy(Game::army_id, {13, 1});
        for (const MapPosition at : {MapPosition{11, 4}, MapPosition{19, 6}, MapPosition{13, 1}})
            campaign().ai_fog_of_war_map->put(1, at);
        game().movement_state_changed();
        // A damaged cruiser at sea, and a port for it to make for.
        place(Game::port_id, {4, 7}, "Kiel");
        const Ref<Unit> cruiser = put(kOpportunityGermany, Game::cruiser_id, {6, 9});
        cruiser->strength = 3;
        game().sorted_offensive_naval_unit_list = make_ref<PositionList>();
        game().sorted_offensive_naval_unit_list->extend({6, 9});
        game().calculate_naval_connection_map_with_blocking_tiles_and_ports();
        game().set_naval_connection_map(game().naval_connection_map_with_blocking_tiles_and_ports);
        threatened_by_land({kBerlin, {8, 4}});
        weigh(kBerlin, 10.0f, 0.0f);
        weigh({8, 4}, 10.0f, 0.0f);
        weigh({16, 2}, 10.0f, 1.0f);
        weigh({12, 6}, 10.0f, 1.0f);
    }
    TurnOutcome defensive_moves() {
        ReplayLog log;
        log.attach(window());
        const std::function<void()> phases[] = {
            [&] { window().animate_protective_movement_of_naval_units(); },
            [&] { window().animate_protective_movement_of_special_units(); },
            [&] { window().animate_protection_of_capitals(); },
            [&] { window().animate_protective_movement_of_land_units(); },
            [&] { window().animate_fortification(); },
            [&] { window().animate_protection_of_weak_fronts(); },
        };
        for (const auto& phase : phases) {
            phase();
            EXPECT_EQ(game().quick_logic, window().quick_logic);
        }
        ReplayLog::detach(window());
        window().verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), game().rnd.steps()};
    }
};

TEST_F(DefenceStage, TheSameSnapshotGivesTheSameMoves) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = defensive_moves();
    // Every phase had work: more than one unit moved.
    EXPECT_GE(first.log.size(), 4u);
    EXPECT_FALSE(game().has_unit({6, 9}));  // the damaged cruiser sailed
    headless.restore(saved);
    expect_same(first, defensive_moves());
}

TEST_F(DefenceStage, WhatThePlayerSeesChangesNothing) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        window().quick_logic = quick;
        game().set_quick_logic(quick);
        const auto saved = headless.snapshot();
        const TurnOutcome first = defensive_moves();
        headless.restore(saved);
        change_what_the_player_sees(headless);
        expect_same(first, defensive_moves());
        headless.restore(saved);
        change_what_the_player_sees(headless);
    }
}

}  // namespace
}  // namespace qz7::testing
