// The combat on the map: one exchange of fire shown or only computed in the computer's turn, its
// waits, replay records, destroyed units with their losses and honours, overrun works and lost
// production; and the explosion itself.
#include <gtest/gtest.h>

#include "tests/window/combat_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Axis units in column 9 beside Allied ones of strength 2 across the border in column 10.
class FightTest : public CombatTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {9, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        b.unit<Artillery>(Game::artillery_id, kAxis, {9, 8});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 8});
        start_fight(b);
        hits_hard(*unit(9, 4));
        hits_hard(*unit(9, 8));
        unit(10, 4)->strength = 2;
        unit(10, 8)->strength = 2;
    }
    void fight(MapPosition from, MapPosition to) {
        main().animate_unit_combat_and_tile_control_update(from, to, false, false, false);
    }
};

TEST_F(FightTest, AShownKillTakesTheDefenderOffAndCountsItsLossAndTheVictorsHonour) {
    MainWindow& w = main();
    const Ref<Unit> defender = unit(10, 4);
    const int32_t lost_before = game().country(kAllied)->losses->unit_losses_array->item(Game::corps_id);
    fight({9, 4}, {10, 4});
    EXPECT_FALSE(game().has_unit({10, 4}));
    EXPECT_EQ(defender->strength, 0);
    EXPECT_EQ(game().country(kAllied)->losses->unit_losses_array->item(Game::corps_id), lost_before + 1);
    ASSERT_EQ(w.losses_summary_list.size(), 1u);
    EXPECT_EQ(w.losses_summary_list[0].text, "Unit 2 " + w.unit_type_names().item(2) + " " + w.localized_text("#DESTROYED="));
    EXPECT_EQ(w.losses_summary_list[0].country_id, kAllied);
    ASSERT_EQ(unit(9, 4)->battle_honours->count(), 1);
    EXPECT_EQ(unit(9, 4)->battle_honours->i_th(1), "Unit 2 " + w.unit_type_names().item(2) + "\t'14");
    // The named unit may be formed again under its starred name.
    EXPECT_TRUE(game().build_list_has_unit_name(kAllied, Game::corps_id, "Unit 2*") ||
                !game().campaign->reinforce_reformation_list->i_th(Game::corps_id + 1)->reformable);
}

TEST_F(FightTest, TheComputersCombatKeepsStrengthsAndUnitsButBooksTheSameOutcome) {
    MainWindow& w = main();
    game().options->ai = true;
    w.ai_turn = true;
    const int32_t lost_before = game().country(kAllied)->losses->unit_losses_array->item(Game::corps_id);
    fight({9, 4}, {10, 4});
    EXPECT_TRUE(game().has_unit({10, 4}));
    EXPECT_EQ(unit(10, 4)->strength, 2);
    EXPECT_EQ(unit(9, 4)->strength, 10);
    EXPECT_EQ(game().country(kAllied)->losses->unit_losses_array->item(Game::corps_id), lost_before + 1);
    EXPECT_EQ(w.losses_summary_list.size(), 1u);
    EXPECT_EQ(game().combat_map->item(MapPosition{10, 4}), 1);
    // The record carries what the map does not show yet.
    ASSERT_EQ(w.replay_list->count(), 1);
    const ReplayStruct& r = *w.replay_list->i_th(1);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.start_position, (MapPosition{9, 4}));
    EXPECT_EQ(r.end_position, (MapPosition{10, 4}));
    EXPECT_EQ(r.value_1, 10);
    EXPECT_EQ(r.value_2, 0);
}

TEST_F(FightTest, ThePlayersFightLeavesBothStrengthsInTheInfoBarWhileTheMouseStaysOnIt) {
    MainWindow& w = main();
    const Ref<Unit> attacker = unit(9, 4), defender = unit(10, 4);
    const std::string kind = w.unit_type_names().item(Game::corps_id);
    fight({9, 4}, {10, 4});
    EXPECT_EQ(w.fight_outcome_text, attacker->name + " " + kind + " 10 -> " + std::to_string(attacker->strength) +
                                        ", " + defender->name + " " + kind + " 2 -> 0");
    EXPECT_EQ(w.fight_outcome_defender, (MapPosition{10, 4}));
    // Over either tile of the fight the line stays; elsewhere the info bar describes the tile again.
    w.draw_hovered_tile_info_bar({10, 4});
    w.draw_hovered_tile_info_bar({9, 4});
    EXPECT_FALSE(w.fight_outcome_text.empty());
    w.draw_hovered_tile_info_bar({3, 3});
    EXPECT_TRUE(w.fight_outcome_text.empty());

    // The computer's fights leave no line of the player's.
    game().options->ai = true;
    w.ai_turn = true;
    fight({9, 8}, {10, 8});
    EXPECT_TRUE(w.fight_outcome_text.empty());
}

TEST_F(FightTest, RecordsAreMadeOnlyInGamesByMailOrNetworkOrInTheComputersTurn) {
    struct Case {
        bool email, network, ai, ai_turn;
        int32_t records;
    };
    for (const Case c : {Case{false, false, false, false, 0}, Case{false, false, true, false, 0},
                         Case{true, false, false, false, 1}, Case{false, true, false, false, 1},
                         Case{false, false, true, true, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.email << c.network << c.ai << c.ai_turn);
        MainWindow& w = main();
        w.replay_list->wipe_out();
        game().options->email = c.email;
        game().options->network = c.network;
        game().options->ai = c.ai;
        w.ai_turn = c.ai_turn;
        if (!game().has_unit({10, 8})) game().add_unit(unit(10, 4), MapPosition{10, 8});
        unit(10, 8)->strength = 10;
        fight({9, 8}, {10, 8});
        EXPECT_EQ(w.replay_list->count(), c.records);
    }
}

TEST_F(FightTest, AShownCombatTakesExactlyItsFixedWaits) {
    MainWindow& w = main();
    // The guns do not take the tile: no change of control and its own timing follows.
    const int32_t frames = w.explosion_sprite_array->count();
    const uint32_t t0 = nb->now();
    fight({9, 8}, {10, 8});
    ASSERT_FALSE(game().has_unit({10, 8}));
    // Target cursor 200, no sound 200, explosion frames of 20, the emptied tile 200, the attacker's
    // cursor 250, the attacker unharmed 200.
    EXPECT_EQ(nb->now() - t0, static_cast<uint32_t>(200 + 200 + frames * 20 + 200 + 250 + 200));
    // Artillery of the earlier era is marked as a raider where it fired from.
    EXPECT_EQ(game().campaign->raider_map->item(MapPosition{9, 8}), unit(9, 8));
}

TEST_F(FightTest, AnExplosionShowsEveryFrameAndWaitsTwentyMillisecondsEach) {
    MainWindow& w = main();
    const int32_t frames = w.explosion_sprite_array->count();
    ASSERT_GT(frames, 0);
    BlitRecorder recorder;
    const uint32_t t0 = nb->now();
    w.animate_explosion({10, 4});
    EXPECT_EQ(nb->now() - t0, static_cast<uint32_t>(20 * frames));
    int32_t drawn = 0;
    for (const MapBlit& b : blits_into(recorder, w.map_buffer_surface))
        if (b.file.find("explosion") != std::string::npos) ++drawn;
    EXPECT_EQ(drawn, frames);
    w.quick_animation = true;
    const uint32_t t1 = nb->now();
    w.animate_explosion({10, 4});
    EXPECT_EQ(nb->now() - t1, static_cast<uint32_t>(5 * frames));
}

}  // namespace
}  // namespace qz7::test
