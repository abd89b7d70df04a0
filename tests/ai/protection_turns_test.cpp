// The computer's defensive stage from the relief of garrisons to the cover of towns, on one board that
// gives each of them work: the same snapshot gives the same actions, state and draws, and so does a run
// whose display settings and view differ.
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/protection_fixture.h"

namespace qz7::testing {
namespace {

class ProtectionTurnsTest : public ProtectionTest {
  public:
    void SetUp() override {
        ProtectionTest::SetUp();
        rail_moves_allowed();
        place(Game::village_id, {5, 4}, "Posen");
        place(Game::village_id, {2, 6}, "Stettin");
        place(Game::city_id, {7, 2}, "Kassel");
        garrison_plan({{5, 4}, {2, 6}, {3, 3}, {8, 6}});
        // Marches onto Posen; comes by rail; approaches; Berlin and Kassel are threatened.
        german(Game::garrison_id, {5, 2});
        for (const MapPosition at : {MapPosition{8, 1}, MapPosition{1, 1}}) {
            const Ref<LandUnit> u = german(Game::corps_id, at);
            u->supply = 10;
            u->combat_target_info->ap = 1;
            u->action_points = 1;
        }
        german(Game::army_id, {6, 6});
        enemy(Game::corps_id, {9, 3});
        enemy(Game::cavalry_id, {4, 5});
    }
    TurnOutcome defend() {
        replays.entries.clear();
        MainWindow& w = window();
        w.animate_replacement_of_garrisoned_positions();
        w.animate_protection_of_land_garrison_positions();
        w.animate_protection_of_cities();
        return {replays.entries, headless.digest(), game().rnd.steps()};
    }
};

TEST_F(ProtectionTurnsTest, TheSameSnapshotGivesTheSameDefence) {
    const auto saved = headless.snapshot();
    const size_t units = land_units();
    const TurnOutcome first = defend();
    // The stage did work: moves by march and rail, and a corps bought.
    EXPECT_FALSE(first.log.empty());
    EXPECT_GT(land_units(), units);
    expect_sound_map(units, land_units() - units);
    headless.restore(saved);
    expect_same(defend(), first);
}

TEST_F(ProtectionTurnsTest, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = defend();
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(defend(), first);
}

}  // namespace
}  // namespace qz7::testing
