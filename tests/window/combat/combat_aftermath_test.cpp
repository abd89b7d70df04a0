// What a combat leaves behind: overrun works, the production a bombed town costs its country and the
// summary's line about it, the defender's retreat with its record, a paratroop drop onto a hidden enemy,
// and the escape of a diving submarine.
#include <gtest/gtest.h>

#include "tests/window/combat_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Both sides stand in neighbouring columns, Axis in 9 and Allied in 10, so a test can start a
// combat at once. The tests call the window's combat, drop and dive methods directly instead of
// clicking, then read the map, the honours, the summaries and the replay list.
class AftermathTest : public CombatTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {9, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        b.unit<LandUnit>(Game::strategic_bombers_id, kAxis, {9, 8});
        b.resource(Game::city_id, {10, 8});
        start_fight(b);
        // The units are changed only after start_fight, because unit() looks them up in the
        // running game. Strength 2 against a hard hitter lets one fight empty (10, 4); a test that
        // needs a surviving defender changes both again.
        hits_hard(*unit(9, 4));
        hits_hard(*unit(9, 8));
        unit(10, 4)->strength = 2;
    }
    // The attacker's position comes first. The combat runs without a selection or a hover, so
    // cursor and second-move state play no part.
    void fight(MapPosition from, MapPosition to) {
        main().animate_unit_combat_and_tile_control_update(from, to, false, false, false);
    }
    // A fresh unit of the kind for the country, ready, put on the unit map.
    template <class T = LandUnit>
    Ref<T> place(int32_t kind, int32_t country_id, MapPosition at) {
        // The returned reference is the very unit on the map, so a test can still read it after
        // the unit has been moved, replaced or destroyed. T has to be named for kinds that need
        // their own class, such as Sub or Paratroops.
        const Ref<T> u = make_ref<T>();
        qz7::testing::fill_unit(*u, kind, country_id);
        ready(*u);
        game().add_unit(u, at);
        return u;
    }
    // The first seed whose first draw gives the answer asked.
    void seed_first_draw(int32_t percent, bool answer) {
        // Each seed is tried on a throwaway generator, and the game then gets a new one from the
        // same seed, so the tested draw is still to come. This holds only if the next draw in the
        // game is the one meant, with the same percentage: call it right before the fight.
        for (int32_t seed = 1; seed < 100000; ++seed) {
            RandomGenerator r(seed);
            if (r.random_boolean(percent) == answer) {
                game().rnd = RandomGenerator(seed);
                return;
            }
        }
        FAIL() << "no seed";
    }
};

TEST_F(AftermathTest, OverrunWorksAreRazedOrReducedByTheirKindAndEra) {
    struct Case {
        int32_t kind;
        bool tuvo;
        bool razed;
    };
    // Without tuvo a fortification stays on the map at strength 0 while a fortress disappears;
    // with tuvo the fortification disappears too.
    for (const Case c : {Case{Game::fortification_id, false, false}, Case{Game::fortress_id, false, true},
                         Case{Game::fortification_id, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.tuvo);
        MainWindow& w = main();
        game().campaign->tuvo = c.tuvo;
        const Ref<Fortification> works = make_ref<Fortification>();
        works->id = c.kind;
        works->strength = 4;
        works->destroy_on_overrun = true;
        game().campaign->resource_map->put(works, MapPosition{10, 4});
        // The first pass uses the corps from SetUp. Each fight destroys the defender, so the later
        // passes need a new one, again cut down to strength 2.
        if (!game().has_unit({10, 4})) place(Game::corps_id, kAllied, {10, 4});
        unit(10, 4)->strength = 2;
        // The same attacker fights in all three passes; without this its honours would add up and
        // the counts below would be wrong.
        unit(9, 4)->battle_honours->wipe_out();
        fight({9, 4}, {10, 4});
        ASSERT_FALSE(game().has_unit({10, 4}));
        EXPECT_EQ(!game().resource_at({10, 4}), c.razed);
        if (!c.razed) {
            EXPECT_EQ(works->strength, 0);
        }
        const std::string prefix = w.localized_text(c.kind == Game::fortress_id ? "#FORTRESS=" : "#FORTIFICATION=");
        // The works' honour comes with the razing only; the defender's always.
        const List<std::string>& honours = *unit(9, 4)->battle_honours;
        EXPECT_EQ(honours.count(), c.razed ? 2 : 1);
        if (c.razed) {
            // i_th counts from 1, so the works' honour is entered ahead of the one for the
            // defender.
            EXPECT_EQ(honours.i_th(1), prefix + "\t'14");
        }
    }
}

// Guns that empty a tile by attacking it take what the tile gives a victor: its control on open ground,
// the ruin of its works. Anti-air that brings down a flyer about to strike has taken nothing.
TEST_F(AftermathTest, GunsTakeTheTileTheyEmptiedOnlyByAttackingNotByShootingDownAFlyer) {
    struct Case {
        const char* name;
        int32_t target_kind;
        bool works;
        bool defensive_anti_air;
        bool taken;
    };
    const Case cases[] = {
        {"an attack on a corps in the open", Game::corps_id, false, false, true},
        {"an attack on a corps behind works", Game::corps_id, true, false, true},
        {"fire on bombers in the open", Game::tactical_bombers_id, false, true, false},
        {"fire on bombers over their works", Game::tactical_bombers_id, true, true, false},
    };
    for (const Case& c : cases) {
        // All cases share these two tiles, so units, control and resource are put back first. The
        // first case, for example, leaves the target tile Allied, which would spoil the checks for
        // Axis control after it.
        SCOPED_TRACE(c.name);
        const MapPosition gun_at{10, 12}, target_at{9, 12};
        game().remove_unit(gun_at);
        game().remove_unit(target_at);
        game().tile_at(target_at)->control_id = kAxis;
        game().campaign->resource_map->put(Ref<Resource>(), target_at);
        hits_hard(*place(Game::anti_air_id, kAllied, gun_at));
        if (c.target_kind == Game::corps_id)
            place(c.target_kind, kAxis, target_at)->strength = 1;
        else
            place<AirFleet>(c.target_kind, kAxis, target_at)->strength = 1;
        const Ref<Fortification> works = make_ref<Fortification>();
        works->id = Game::fortification_id;
        works->strength = 4;
        if (c.works) game().campaign->resource_map->put(works, target_at);
        // Control, units and works were just changed directly on the map, so the game is told
        // about the tile before the combat runs.
        game().movement_state_changed_at(target_at);
        // The gun is the first position even when it fires in defence; between the cases only the
        // last argument of this call differs.
        main().animate_unit_combat_and_tile_control_update(gun_at, target_at, false, false, true, false,
                                                           false, false, c.defensive_anti_air);
        ASSERT_FALSE(game().has_unit(target_at));
        ASSERT_TRUE(game().has_unit(gun_at));
        // Works keep their tile's control whoever wins: only open ground changes hands.
        EXPECT_EQ(game().tile_at(target_at)->control_id, c.taken && !c.works ? kAllied : kAxis);
        // Works that were taken drop from 4 to 0, and works under a downed flyer keep their 4. The
        // local reference lets this be read whatever the map now holds.
        if (c.works) {
            EXPECT_EQ(works->strength, c.taken ? 0 : 4);
        }
    }
}

TEST_F(AftermathTest, ABombedTownCostsItsCountryAtMostWhatItHasAndIsNamedInTheSummary) {
    MainWindow& w = main();
    w.messages_popups = true;
    Country& allied = *game().country(kAllied);
    // Kept below the damage on purpose: if the town's loss were worth 10, the country would still
    // pay just 3 and end at 0, and the message would say 3.
    allied.mpp = 3;
    const Ref<Resource> city = game().resource_at({10, 8});
    expect_splashes(1);
    fight({9, 8}, {10, 8});
    expect_script_done();
    ASSERT_LT(city->strength, 10);
    // The resource list counts from 1 while the ids count from 0, hence the + 1. The check after
    // it makes sure the loss exceeds the 3 points available, or the cap would not be tested.
    const int32_t worth = game().campaign->resource_list->i_th(Game::city_id + 1)->value * (10 - city->strength);
    ASSERT_GT(worth, 3);
    EXPECT_EQ(allied.mpp, 0);
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_NE(splashes()[0].find(" " + w.localized_text("#LOSES=") + " 3 " + w.localized_text("#MPP=")),
              std::string::npos);
    ASSERT_EQ(w.losses_summary_list.size(), 1u);
    EXPECT_EQ(w.losses_summary_list[0].text, city->name + " " + w.localized_text("#DAMAGED_FROM_BOMBING="));
    EXPECT_EQ(w.losses_summary_list[0].country_id, kAllied);
}

TEST_F(AftermathTest, AWeakDefenderFallsBackToTheFirstFreeFriendlyTileAndTheMoveIsRecorded) {
    MainWindow& w = main();
    game().options->retreats = true;
    game().options->email = true;
    // A corps of strength 5 in the open against an attacker without firepower: half the chance.
    const Ref<Unit> attacker = unit(9, 4);
    // A fresh target struct takes away the hard hitting set in SetUp; the defender has to survive
    // the fight to fall back.
    attacker->combat_target_info = make_ref<CombatTargetStruct>();
    ready(*attacker);
    unit(10, 4)->strength = 5;
    // Nothing that draws may come between this and the fight, or the retreat would be decided by
    // another draw.
    seed_first_draw(50, true);
    const Ref<Unit> defender = unit(10, 4);
    fight({9, 4}, {10, 4});
    // The combat is recorded first and the retreat second, so a replay shows them in the order
    // they happened.
    ASSERT_EQ(w.replay_list->count(), 2);
    EXPECT_EQ(w.replay_list->i_th(1)->type, 0);
    const ReplayStruct& retreat = *w.replay_list->i_th(2);
    EXPECT_EQ(retreat.type, 4);
    EXPECT_EQ(retreat.start_position, (MapPosition{10, 4}));
    ASSERT_TRUE(retreat.end_position);
    EXPECT_EQ(game().unit_at(*retreat.end_position), defender);
    EXPECT_FALSE(game().has_unit({10, 4}));
    EXPECT_EQ(game().tile_at(*retreat.end_position)->control_id, kAllied);
}

TEST_F(AftermathTest, ParatroopsOnAHiddenEnemyAreShatteredWhenItsFireWouldTakeThemAll) {
    MainWindow& w = main();
    const MapPosition start{9, 6}, drop{10, 6};
    const Ref<Unit> enemy = place(Game::corps_id, kAllied, drop);
    hits_hard(*enemy);
    const Ref<Paratroops> para = place<Paratroops>(Game::paratroops_id, kAxis, start);
    para->prepared = true;
    // After the flight the paratroops stand on the enemy's cell.
    game().remove_unit(start);
    // This puts the paratroops over the enemy on the unit map, so from here the enemy is reachable
    // only through the reference. The method must put it back, which the check of unit_at(drop)
    // proves.
    game().add_unit(para, drop);
    w.unit_moved_to_position = drop;
    expect_splashes(1);  // shown even with the messages off
    w.drop_onto_hidden_enemy(para, enemy, start);
    expect_script_done();
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_EQ(splashes()[0], "Unit 6 " + w.localized_text("#SHATTERED="));
    EXPECT_EQ(game().unit_at(drop), enemy);
    // Shattered paratroops are gone: they are not returned to the tile they started from.
    EXPECT_FALSE(game().has_unit(start));
    ASSERT_EQ(enemy->battle_honours->count(), 1);
    EXPECT_EQ(enemy->battle_honours->i_th(1), "Unit 6 " + w.unit_type_names().item(6) + "\t'14");
    // The landing reveals the enemy's tile even though the paratroops are lost, and the activity
    // line goes to their own side.
    EXPECT_EQ(game().campaign->fog_of_war_map->item(drop), Game::spotted_fog);
    ASSERT_EQ(w.activity_summary_list.size(), 1u);
    EXPECT_EQ(w.activity_summary_list[0].country_id, kAxis);
}

TEST_F(AftermathTest, ParatroopsThatSurviveTheLandingFallBackBesideTheEnemy) {
    MainWindow& w = main();
    const MapPosition start{9, 6}, drop{10, 6};
    // This enemy is not made to hit hard, unlike in the test before, so the paratroops outlast its
    // fire and keep their full strength of 10.
    const Ref<Unit> enemy = place(Game::corps_id, kAllied, drop);
    const Ref<Paratroops> para = place<Paratroops>(Game::paratroops_id, kAxis, start);
    para->prepared = true;
    game().remove_unit(start);
    game().add_unit(para, drop);
    w.unit_moved_to_position = drop;
    w.drop_onto_hidden_enemy(para, enemy, start);
    expect_script_done();
    EXPECT_EQ(game().unit_at(drop), enemy);
    // The method writes the fallback tile into unit_moved_to_position, replacing the drop tile, so
    // the window's record of the move matches the map.
    EXPECT_NE(w.unit_moved_to_position, drop);
    EXPECT_EQ(game().unit_at(w.unit_moved_to_position), para);
    EXPECT_EQ(para->strength, 10);
}

TEST_F(AftermathTest, ADivingSubmarineTakesItsOnlyFreeEscapeAndRecordsItOnlyInTheComputersTurn) {
    // The player's pass comes first and leaves submarines on the coast, so both the replay list
    // and the five tiles are cleared at the start of each pass.
    for (const bool computer : {false, true}) {
        SCOPED_TRACE(computer);
        MainWindow& w = main();
        w.replay_list->wipe_out();
        // The west coast is the sea: a submarine at (0, 6) whose neighbours within two steps are taken but
        // (0, 8).
        for (const MapPosition p : {MapPosition{0, 4}, MapPosition{0, 5}, MapPosition{0, 7}, MapPosition{0, 6},
                                    MapPosition{0, 8}})
            if (game().has_unit(p)) game().remove_unit(p);
        const Ref<Sub> sub = place<Sub>(Game::sub_id, kAllied, {0, 6});
        for (const MapPosition p : {MapPosition{0, 4}, MapPosition{0, 5}, MapPosition{0, 7}})
            place<Sub>(Game::sub_id, kAllied, p);
        game().options->ai = computer;
        w.ai_turn = computer;
        w.animate_submarine_dive_and_move({1, 6}, {0, 6});
        EXPECT_EQ(sub->mode, 1);
        if (computer) {
            // In the computer's turn the dive only records the escape and the submarine stays at
            // (0, 6) until the replay runs; in the player's turn it moves at once.
            EXPECT_EQ(game().unit_at({0, 6}), sub);
            ASSERT_EQ(w.replay_list->count(), 2);
            EXPECT_EQ(w.replay_list->i_th(1)->type, 7);
            EXPECT_EQ(w.replay_list->i_th(2)->type, 13);
            // In this entry start_position holds the tile the submarine escapes to, not the one it
            // leaves.
            EXPECT_EQ(w.replay_list->i_th(2)->start_position, (MapPosition{0, 8}));
            // The replay moves the submarine itself, not a copy that would take its place.
            w.animate_replay_list();
            w.replay_list->wipe_out();
            EXPECT_FALSE(game().has_unit({0, 6}));
            EXPECT_EQ(game().unit_at({0, 8}).get(), sub.get());
        } else {
            EXPECT_EQ(game().unit_at({0, 8}), sub);
            EXPECT_EQ(w.replay_list->count(), 0);
        }
        w.ai_turn = false;
    }
}

}  // namespace
}  // namespace qz7::test
