// Attacks as the player makes them: the hover that shows the target, the click that strikes, the
// reactions of the enemy before the strike lands, the second move after it; a move that meets a hidden
// enemy.
#include <gtest/gtest.h>

#include "platform/ui/cursor.h"
#include "tests/window/combat_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Axis units in column 9, Allied ones across the border in column 10 beside them.
class AttackTest : public CombatTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::army_id, kAxis, {9, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        b.unit<Artillery>(Game::artillery_id, kAxis, {9, 8});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 8});
        b.unit<LandUnit>(Game::anti_air_id, kAxis, {9, 10});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 10});
        start_fight(b);
    }
    // An Allied gun that covers the tiles around it.
    Ref<Artillery> covering_gun() {
        const Ref<Artillery> gun = make_ref<Artillery>();
        qz7::testing::fill_unit(*gun, Game::artillery_id, kAllied);
        ready(*gun);
        gun->mode = Game::covering_artillery_mode;
        game().country(kAllied)->cooperative = true;
        return gun;
    }
};

TEST_F(AttackTest, HoveringAnEnemyInReachShowsTheTargetCursorAndItsBoxes) {
    MainWindow& w = main();
    click(9, 4);
    ASSERT_TRUE(w.unit_position_selected);
    BlitRecorder recorder;
    nb->texts.clear();
    hover(10, 4);
    EXPECT_TRUE(w.target_cursor_set);
    EXPECT_FALSE(w.recon_target_cursor_set);
    // The unit target's cursor, frame 4 of the selection sheet, lands in the buffer with the line.
    bool cursor = false;
    for (const MapBlit& b : blits_into(recorder, w.map_buffer_surface))
        if (b.file.find("selection") != std::string::npos && b.frame == 4) cursor = true;
    EXPECT_TRUE(cursor);
    bool title = false;
    for (const auto& t : nb->texts)
        if (t.text.find(w.localized_text("#ATTACKER=") + "=") == 0) title = true;
    EXPECT_TRUE(title);
    // Off the target again: the flags drop.
    hover(5, 4);
    EXPECT_FALSE(w.target_cursor_set);
}

TEST_F(AttackTest, AnAntiAirUnitNeverTargetsAndAFriendIsNoTarget) {
    MainWindow& w = main();
    click(9, 10);
    hover(10, 10);
    EXPECT_FALSE(w.target_cursor_set);
    click(9, 4);
    hover(9, 8);
    EXPECT_FALSE(w.target_cursor_set);
}

TEST_F(AttackTest, AnArmyThatStrikesPaysItsActionsAndIsSelectedAgainForItsSecondMove) {
    MainWindow& w = main();
    click(9, 4);
    attack(10, 4);
    const Ref<Unit> army = unit(9, 4);
    ASSERT_TRUE(army);
    // Entry 16 of the movement costs is 1: three action points become two; the one strike is spent.
    EXPECT_EQ(army->action_points, 2);
    EXPECT_EQ(army->strikes, 0);
    EXPECT_TRUE(w.selected_unit_on_second_move);
    EXPECT_TRUE(w.unit_position_selected);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{9, 4}));
    EXPECT_FALSE(w.target_cursor_set);
}

TEST_F(AttackTest, ArtilleryLosesItsActionPointsAndComesBackOnlyWhileShellsRemain) {
    for (const int32_t strikes : {1, 2}) {
        SCOPED_TRACE(strikes);
        MainWindow& w = main();
        w.reset_lists_and_flags();
        w.selected_unit_on_second_move = false;
        ready(*unit(9, 8));
        unit(9, 8)->strikes = strikes;
        unit(10, 8)->strength = 10;
        click(9, 8);
        attack(10, 8);
        EXPECT_EQ(unit(9, 8)->action_points, 0);
        EXPECT_EQ(unit(9, 8)->strikes, strikes - 1);
        EXPECT_EQ(w.selected_unit_on_second_move, strikes == 2);
    }
}

TEST_F(AttackTest, EnemyArtilleryCoveringTheAttackerFiresFirstAndSpendsAShell) {
    MainWindow& w = main();
    game().options->email = true;
    w.messages_popups = true;
    const Ref<Artillery> gun = covering_gun();
    gun->strikes = 1;
    game().add_unit(gun, MapPosition{10, 5});
    expect_splashes(1);
    click(9, 4);
    attack(10, 4);
    expect_script_done();
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_EQ(splashes()[0], w.localized_text("#DEFENSIVE_ARTILLERY="));
    EXPECT_EQ(gun->strikes, 0);
    EXPECT_EQ(gun->action_points, 0);
    // Artillery fire is recorded before the attack it answers.
    ASSERT_GE(w.replay_list->count(), 2);
    EXPECT_EQ(w.replay_list->i_th(1)->type, 14);
    EXPECT_EQ(w.replay_list->i_th(1)->start_position, (MapPosition{10, 5}));
    EXPECT_EQ(w.replay_list->i_th(2)->type, 0);
}

TEST_F(AttackTest, WithoutMessagesTheReactionWaitsTheSame) {
    // The same fire with the pop-up off: no dialog, and the same waits but the pop-up's own.
    const Ref<Artillery> gun = covering_gun();
    game().add_unit(gun, MapPosition{10, 5});
    click(9, 4);
    hover(10, 4);
    nb->waits.clear();
    click(10, 4);
    expect_script_done();
    ASSERT_FALSE(nb->waits.empty());
    EXPECT_EQ(nb->waits.front(), 250u);
    EXPECT_EQ(gun->strikes, 0);
}

}  // namespace
}  // namespace qz7::test

namespace qz7::test {
namespace {

// A corps that moves next to a hidden enemy: the enemy falls on it when it would lose no more than the
// mover; a hidden headquarters only stops the move.
class AmbushTest : public CombatTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {7, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        start_fight(b);
        game().options->fog_of_war = true;
        IntLayer& fog = *game().campaign->fog_of_war_map;
        fog.fill(Game::own_fog);
        fog.put(Game::hidden_fog, MapPosition{10, 4});
    }
};

TEST_F(AmbushTest, AHiddenCorpsFallsOnTheMoverAfterTheContactMessageAndTheMoveIsCommitted) {
    MainWindow& w = main();
    w.messages_popups = true;
    hits_hard(*unit(10, 4));
    const Ref<Unit> mover = unit(7, 4);
    expect_splashes(1);
    click(7, 4);
    click(9, 4);
    expect_script_done();
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_EQ(splashes()[0], w.localized_text("#SURPRISE_ENEMY_CONTACT="));
    EXPECT_FALSE(w.unit_moved);
    EXPECT_FALSE(w.unit_position_selected);
    // The ambush destroyed the corps where it arrived.
    EXPECT_FALSE(game().has_unit({9, 4}));
    EXPECT_EQ(mover->strength, 0);
    ASSERT_EQ(w.losses_summary_list.size(), 1u);
    EXPECT_EQ(w.losses_summary_list[0].country_id, kAxis);
}

TEST_F(AmbushTest, AHiddenHeadquartersFightsNoOne) {
    MainWindow& w = main();
    const Ref<Unit> hq = make_ref<Hq>();
    qz7::testing::fill_unit(*hq, Game::hq_id, kAllied);
    game().remove_unit({10, 4});
    game().add_unit(hq, MapPosition{10, 4});
    click(7, 4);
    click(9, 4);
    EXPECT_EQ(unit(9, 4)->strength, 10);
    EXPECT_TRUE(w.losses_summary_list.empty());
}

}  // namespace
}  // namespace qz7::test
