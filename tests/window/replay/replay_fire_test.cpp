// Replayed exchanges of fire: interceptions, escorts, defensive fire and combats with their
// bombardment pairs and aftermath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/replay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Places units on a small map, plays hand-made records and compares the units, towns, fog and tile
// control with the numbers the records carried. A test sets up the map first, adds records through
// `exchange` or `record`, then calls `play()`, which applies them to whatever stands at their
// positions. Window, campaign and replay list are shared by the cases of a table, so the tables
// start their cases by emptying both list and unit map.
class ReplayFireTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.resource(Game::city_id, {10, 7});
        b.resource(Game::fortress_id, {10, 5});
        start_replay(b);
    }
    // The values are strengths left after the fire, not losses: `exchange(2, s, e, 3, 4)` leaves
    // the unit at `e` with 4. Where the target is a town, `v2` is the strength left to the town.
    ReplayStruct& exchange(int32_t type, MapPosition s, MapPosition e, int32_t v1, int32_t v2,
                           int32_t v4 = 0) {
        ReplayStruct& r = record(type, s, e);
        r.value_1 = v1, r.value_2 = v2, r.value_4 = v4;
        return r;
    }
};

// A strength of 0 does not by itself take a unit off the map; the record type and the kind of unit
// decide that too.
TEST_F(ReplayFireTest, RecordedStrengthsAreSetAndOnlyUnitsThatMayFallLeaveTheMap) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        int32_t type;
        int32_t firing_id, target_id;
        int32_t v1, v2, v4;
        bool firing_stays, target_stays;
        int32_t target_carrier_strength;  // -1: not a carrier
    };
    // Two carrier rows to compare: the interception (type 2) takes the air group from 10 to 0 and
    // clears the tile although `v2` is 10, while anti-air fire (type 15) leaves group and carrier
    // in place although `v2` is 0.
    const Case cases[] = {
        {"interception kills its target", 2, Game::air_fleet_id, Game::strategic_bombers_id, 6, 0, 0, true,
         false, -1},
        {"interceptor carrier at 0 stays", 2, Game::carrier_id, Game::air_fleet_id, 0, 5, 0, true, true, -1},
        {"intercepted carrier loses its air group", 2, Game::air_fleet_id, Game::carrier_id, 9, 10, 0, true,
         false, 0},
        {"escort shot down", 3, Game::air_fleet_id, Game::air_fleet_id, 0, 3, 0, false, true, -1},
        {"artillery destroyed by return fire", 14, Game::artillery_id, Game::corps_id, 0, 7, 0, false, true,
         -1},
        {"anti-air fire on a carrier", 15, Game::anti_air_id, Game::carrier_id, 9, 0, 0, true, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.replay_list->wipe_out();
        // The unit map is emptied directly, past the game's own moves, so the game must be told
        // afterwards that the movement state changed.
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        const MapPosition s{11, 4}, e{8, 4};
        const auto put = [&](int32_t id, int32_t country, MapPosition at) -> Ref<Unit> {
            if (id == Game::carrier_id) {
                const Ref<Carrier> carrier = place<Carrier>(id, country, at);
                // A known start of 10 lets a row tell an air group that was lost (0) from one that
                // was left alone (10).
                carrier->carrier_strength = 10;
                return carrier;
            }
            return place(id, country, at);
        };
        // The references are kept because a fallen unit can no longer be found at its tile, yet
        // its strength is still checked below.
        const Ref<Unit> firing = put(c.firing_id, kAllied, s);
        const Ref<Unit> target = put(c.target_id, kAxis, e);
        exchange(c.type, s, e, c.v1, c.v2, c.v4);
        play();
        EXPECT_EQ(firing->strength, c.v1);
        EXPECT_EQ(game().unit_at(s) == firing, c.firing_stays);
        EXPECT_EQ(game().unit_at(e) == target, c.target_stays);
        // For a carrier target only the air group is compared, so `v2` is not checked in those
        // rows.
        if (c.target_carrier_strength >= 0) {
            EXPECT_EQ(target.as<Carrier>()->carrier_strength, c.target_carrier_strength);
        } else {
            EXPECT_EQ(target->strength, c.v2);
        }
    }
}

TEST_F(ReplayFireTest, HiddenFiringUnitsAreRevealedOnTheViewOfTheirOpponents) {
    MainWindow& w = main();
    game().options->fog_of_war = true;
    place(Game::air_fleet_id, kAllied, {11, 4});
    place(Game::air_fleet_id, kAxis, {8, 4});
    place(Game::air_fleet_id, kAxis, {9, 6});
    // Both tiles start at 1 on the map of the side that must discover them, so the 2 expected
    // below can only come from the playback. Strengths stay at 10 to keep losses out of the test.
    campaign().fog_of_war_map->put(1, {11, 4});
    campaign().ai_fog_of_war_map->put(1, {9, 6});
    // The Allied interceptor is revealed to the side to move, the Axis escort to the watching side.
    exchange(2, {11, 4}, {8, 4}, 10, 10);
    exchange(3, {9, 6}, {11, 4}, 10, 10);
    play();
    EXPECT_EQ(campaign().fog_of_war_map->item(11, 4), 2);
    EXPECT_EQ(campaign().ai_fog_of_war_map->item(9, 6), 2);
    // These records stay in the list after playing, unlike the second half of a bombardment pair.
    EXPECT_EQ(w.replay_list->count(), 2);
}

TEST_F(ReplayFireTest, AGunRevealedByItsFireStopsTheNextMovesOfTheSideToMove) {
    game().options->fog_of_war = true;
    place<Artillery>(Game::artillery_id, kAllied, {9, 4});
    const Ref<LandUnit> corps = place(Game::corps_id, kAxis, {7, 4});
    campaign().fog_of_war_map->put(Game::hidden_fog, {9, 4});
    // Writes the movement range as "x,y:weight" strings, so that two ranges differ if a tile, its
    // cost or the order differs.
    const auto reach = [&] {
        std::vector<std::string> out;
        const auto range = game().calculate_unit_movement_range_list(corps, {7, 4}, make_ref<PositionList>());
        for (const Ref<MapEdge>& m : *range)
            out.push_back(std::to_string(m->node2.x) + "," + std::to_string(m->node2.y) + ":" +
                          std::to_string(m->weight));
        return out;
    };
    // The side to move walks past the unseen gun, and its moves keep what they learnt of the tiles.
    const std::vector<std::string> unseen = reach();
    // Both strengths are 10, so the shot changes what is known of the gun and not who stands
    // where.
    exchange(14, {9, 4}, {7, 4}, 10, 10);
    play();
    ASSERT_EQ(campaign().fog_of_war_map->item(9, 4), Game::spotted_fog);
    // This range must be taken before the call to `movement_state_changed()` below. Resetting
    // first would make the two ranges agree even if the playback had left outdated movement data
    // behind.
    const std::vector<std::string> seen = reach();
    game().movement_state_changed();
    EXPECT_EQ(seen, reach()) << "the moves knew of the gun at once";
    EXPECT_NE(seen, unseen);
}

TEST_F(ReplayFireTest, ARecordWhosePositionsHoldNoUnitPassesThatSideOverWithANote) {
    place(Game::air_fleet_id, kAxis, {8, 4});
    // Nobody stands at {11, 4}, so the 3 has no unit to go to, while the 4 must still reach the
    // target. The half-empty record costs exactly one line in the log.
    exchange(2, {11, 4}, {8, 4}, 3, 4);
    const size_t lines = error_log().size();
    play();
    EXPECT_EQ(game().unit_at({8, 4})->strength, 4);
    EXPECT_EQ(error_log().size(), lines + 1);
}

TEST_F(ReplayFireTest, ABombardmentPairSetsTheTownThenTheUnitAndLeavesTheListOneShorter) {
    MainWindow& w = main();
    const Ref<Unit> bomber = place(Game::strategic_bombers_id, kAxis, {8, 7});
    const Ref<Unit> defender = place(Game::corps_id, kAllied, {10, 7});
    exchange(0, {8, 7}, {10, 7}, 9, 6);
    // The second record of the pair has no positions and finds its unit through `unit` alone. Here
    // the first sets the bomber to 9 and the town to 6, the second sets the corps to 4, and the
    // count goes from 2 to 1.
    ReplayStruct& hit = record(0);
    hit.value_2 = 4;
    hit.unit = defender;
    play();
    EXPECT_EQ(w.replay_list->count(), 1);
    EXPECT_EQ(game().resource_at({10, 7})->strength, 6);
    EXPECT_EQ(defender->strength, 4);
    EXPECT_EQ(bomber->strength, 9);
    EXPECT_EQ(game().unit_at({10, 7}), defender);
}

TEST_F(ReplayFireTest, ALandVictorTakesTheEmptiedTileAndOverrunsTheFortressButAnAirFleetDoesNot) {
    struct Case {
        const char* name;
        int32_t attacker;
        bool destroy_on_overrun;
        bool taken, fortress_left;
        int32_t fortress_strength;
    };
    // The defender falls in all three rows; what differs is the tile. It changes hands only when a
    // corps wins and the fortress is destroyed with it. A fortress that survives the corps drops
    // to 0 but holds the tile, and the air fleet leaves it at 10.
    const Case cases[] = {
        {"corps, fortress falls", Game::corps_id, true, true, false, 0},
        {"corps, fortress left standing keeps the tile", Game::corps_id, false, false, true, 0},
        {"air fleet", Game::air_fleet_id, true, false, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main().replay_list->wipe_out();
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        // A new fortress and a reset of the tile's control are needed per case, since the first
        // row destroys the one and hands the other to the Axis.
        const Ref<Fortification> works = make_ref<Fortification>();
        works->id = Game::fortress_id;
        works->strength = 10;
        works->destroy_on_overrun = c.destroy_on_overrun;
        campaign().resource_map->put(works, {10, 5});
        game().set_new_tile_control({10, 5}, kAllied);
        place(c.attacker, kAxis, {9, 5});
        place(Game::corps_id, kAllied, {10, 5});
        exchange(0, {9, 5}, {10, 5}, 8, 0);
        play();
        EXPECT_FALSE(game().has_unit({10, 5}));
        EXPECT_EQ(game().tile_at({10, 5})->control_id == kAxis, c.taken);
        EXPECT_EQ(static_cast<bool>(game().resource_at({10, 5})), c.fortress_left);
        if (c.fortress_left) { EXPECT_EQ(works->strength, c.fortress_strength); }
    }
}

TEST_F(ReplayFireTest, ATownsLostProductionIsAnnouncedAtWhatItsControllerHas) {
    MainWindow& w = main();
    w.messages_ai_turn = true;
    campaign().resource_list->i_th(Game::city_id + 1)->value = 10;
    // The country's 25 differs from the town's value of 10, so the text shows which of the two it
    // was built from.
    game().country(kAllied)->mpp = 25;
    place(Game::strategic_bombers_id, kAxis, {8, 7});
    game().resource_at({10, 7})->strength = 8;
    exchange(0, {8, 7}, {10, 7}, 10, 5);
    expect_splashes(1);
    play();
    expect_script_done();
    ASSERT_EQ(splashes().size(), 1u);
    // The space before 25 keeps a longer number that ends in 25, such as 125, from matching.
    EXPECT_NE(splashes()[0].find(" 25 " + w.localized_text("#MPP=")), std::string::npos) << splashes()[0];
    EXPECT_EQ(game().country(kAllied)->mpp, 25) << "the loss is only announced";
    EXPECT_EQ(game().resource_at({10, 7})->strength, 5);
}

}  // namespace
}  // namespace qz7::test
