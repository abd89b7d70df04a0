// Replayed dives, departures, placements, reinforcements, arrivals and unit updates, and the changes
// of whole countries: declarations of war, joins, annexations and territory transfers.
#include <gtest/gtest.h>

#include "engine/core/deep.h"
#include "tests/window/replay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// SetUp adds no units: each test puts its own down with place() and records what is to happen to
// them. count_units_of() matches type and country rather than identity, so a unit and its deep
// copy both count.
class ReplayUnitTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        start_replay(b);
    }
    size_t count_units_of(const Ref<Unit>& like) {
        return positions_of(
                   [&](const Ref<Unit>& u) { return u->id == like->id && u->country_id == like->country_id; })
            .size();
    }
};

TEST_F(ReplayUnitTest, ADivedSubmarineEndsOnItsNewTileAloneAlsoWhenItsOldTileWasHidden) {
    MainWindow& w = main();
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        w.replay_list->wipe_out();
        // Both passes share one map. The copy that the first pass leaves at {19, 9} would
        // otherwise make the count at the end 2.
        campaign().unit_map->fill(Ref<Unit>());
        game().options->fog_of_war = hidden;
        const Ref<Sub> sub = place<Sub>(Game::sub_id, kAllied, {19, 6});
        place(Game::destroyer_id, kAxis, {18, 5});
        campaign().ai_fog_of_war_map->put(hidden ? 1 : 3, {19, 6});
        // The three records of a dive in their order: the destroyer's attack, the departure from
        // {19, 6}, and the arrival, whose start position is the new tile.
        record(1, MapPosition{18, 5}, MapPosition{19, 6});
        record(7, MapPosition{19, 6});
        ReplayStruct& arrival = record(13, MapPosition{19, 9});
        // The arrival carries a unit of its own, so the old one must leave the map when the new
        // one comes. The deep copy lets the mode be set on the new one alone.
        const Ref<Sub> copy = deep_copy(sub);
        copy->mode = 1;
        arrival.unit = copy;
        play();
        EXPECT_EQ(sub->mode, 1);
        EXPECT_FALSE(game().has_unit({19, 6}));
        EXPECT_EQ(game().unit_at({19, 9}), Ref<Unit>(copy));
        EXPECT_EQ(count_units_of(sub), 1u);
    }
}

TEST_F(ReplayUnitTest, APlacementPutsTheRecordedUnitOnItsTileAndAReinforcementAddsItsPoints) {
    const Ref<LandUnit> bought = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
    record(20, std::nullopt, MapPosition{5, 5}).unit = bought;
    const Ref<LandUnit> corps = place(Game::corps_id, kAxis, {4, 4});
    // Must follow place(), which sets 10. From 5, the record's 3 points lead to 8.
    corps->strength = 5;
    record(8, MapPosition{4, 4}).value_1 = 3;
    const Ref<Carrier> carrier = place<Carrier>(Game::carrier_id, kAxis, {0, 4});
    carrier->carrier_strength = 2;
    ReplayStruct& air_group = record(8, MapPosition{0, 4});
    air_group.value_1 = 4;
    // A carrier has two strengths, and in a record of type 8 this flag picks the one that grows.
    // When it is set, the 4 points go to carrier_strength, 2 + 4 = 6, while strength stays at the
    // 10 from place().
    air_group.defender_suppression = true;
    hide_moves();
    BlitRecorder recorder;
    play();
    EXPECT_EQ(game().unit_at({5, 5}), Ref<Unit>(bought));
    EXPECT_EQ(campaign().fog_of_war_map->item(5, 5), 3);
    EXPECT_EQ(corps->strength, 8);
    EXPECT_EQ(carrier->strength, 10);
    EXPECT_EQ(carrier->carrier_strength, 6);
    EXPECT_TRUE(recorder.blits().empty()) << "hidden, away from the view's edge: nothing drawn";
}

TEST_F(ReplayUnitTest, AnArrivalRebuildsTheFogAndAnUpdateReplacesTheUnitWithItsCopy) {
    game().options->fog_of_war = true;
    const Ref<LandUnit> arrived = qz7::testing::make_unit<LandUnit>(Game::army_id, kAllied);
    arrived->strength = 10;
    record(13, MapPosition{12, 5}).unit = arrived;
    const Ref<LandUnit> corps = place(Game::corps_id, kAxis, {4, 4});
    // The update holds the unit's later state. Without a deep copy the 0 would already be on the
    // map's own corps before playing, and the check of action_points would prove nothing.
    const Ref<LandUnit> after = deep_copy(corps);
    after->action_points = 0;
    record(19, MapPosition{4, 4}).unit = after;
    play();
    EXPECT_EQ(game().unit_at({12, 5}), Ref<Unit>(arrived));
    EXPECT_EQ(game().unit_at({4, 4}), Ref<Unit>(after));
    EXPECT_EQ(game().unit_at({4, 4})->action_points, 0);
}

// Country 12 owns and controls rows 3 to 5 of column 12, with its capital in the middle and a city
// next to it; country 13 has the neighbouring {13, 3}, which shows whether a change spills over.
// The records name the country that changes in country_id, and the receiver or the new side in
// value_1.
class ReplayCountryTest : public ReplayTest {
  protected:
    static constexpr int32_t kMinor = 12;
    static constexpr int32_t kOther = 13;
    void SetUp() override {
        CampaignBuilder b(20, 14);
        for (int32_t y = 3; y <= 5; ++y) b.owner(kMinor, {12, y});
        b.owner(kOther, {13, 3});
        b.resource(Game::capital_id, {12, 4});
        b.resource(Game::city_id, {12, 5});
        start_replay(b);
        Country& minor = *game().country(kMinor);
        // The centre lists are separate from the resource on the tile, and the annexation test
        // looks at both, so the capital is entered in each list by hand.
        minor.capitals_list->extend({12, 4});
        minor.industrial_centers_list->extend({12, 4});
        minor.supply_centers_list->extend({12, 4});
        for (int32_t y = 3; y <= 5; ++y) game().set_new_tile_control({12, y}, kMinor);
        game().set_new_tile_control({13, 3}, kOther);
    }
};

TEST_F(ReplayCountryTest, AnAnnexationHandsEveryTileOfTheCountryOverAndEmptiesItsCentres) {
    MainWindow& w = main();
    ReplayStruct& r = record(16);
    r.country_id = kMinor;
    r.value_1 = kAllied;
    const std::string before = map_state();
    play();
    Country& minor = *game().country(kMinor);
    EXPECT_TRUE(minor.annexed);
    EXPECT_EQ(minor.occupier_id, kAllied);
    EXPECT_TRUE(minor.capitals_list->is_empty());
    EXPECT_TRUE(minor.industrial_centers_list->is_empty());
    // The supply centre keeps its entry: an annexation empties the lists of capitals and
    // industrial centres but leaves this one.
    EXPECT_EQ(minor.supply_centers_list->count(), 1);
    for (int32_t y = 3; y <= 5; ++y) {
        EXPECT_EQ(game().tile_at({12, y})->country_id, kAllied);
        EXPECT_EQ(game().tile_at({12, y})->control_id, kAllied);
    }
    EXPECT_EQ(game().resource_at({12, 4})->id, Game::city_id) << "the capital becomes a city";
    EXPECT_EQ(game().resource_at({12, 4})->strength, 10);
    EXPECT_EQ(game().tile_at({13, 3})->country_id, kOther) << "another country's tile is left";
    EXPECT_FALSE(w.animating_replay);
    // A second annexation of the country, now without a capital, changes nothing more and fails nothing.
    w.replay_list->wipe_out();
    ReplayStruct& again = record(16);
    again.country_id = kMinor;
    again.value_1 = kAllied;
    const std::string annexed = map_state();
    play();
    EXPECT_EQ(map_state(), annexed);
    EXPECT_NE(annexed, before);
}

TEST_F(ReplayCountryTest, ATransferHandsOverOnlyTheLosersListedTilesAndControlFollowsTheReceiver) {
    struct Case {
        const char* name;
        int32_t receiver;
        int32_t mobilization;
        int32_t control;
    };
    // The controller is given apart from the receiver because the two can differ: kAllied both
    // owns and controls what it gets, but with kOther at mobilization 40 the owner becomes 13 and
    // the controller 9.
    const Case cases[] = {{"to a major", kAllied, 100, kAllied}, {"to a minor at peace", kOther, 40, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main().replay_list->wipe_out();
        game().country(c.receiver)->mobilization = c.mobilization;
        if (c.receiver == kOther) game().country(kOther)->parent_id = kAllied;
        // The case before has given {12, 3} and {12, 4} away, and listed tiles that do not belong
        // to the loser are passed over, so owner and controller are put back first.
        for (int32_t y = 3; y <= 5; ++y) {
            game().set_new_tile_country_id({12, y}, kMinor);
            game().set_new_tile_control({12, y}, kMinor);
        }
        game().set_new_tile_country_id({13, 3}, kOther);
        ReplayStruct& r = record(17);
        r.country_id = kMinor;
        r.value_1 = c.receiver;
        r.list = make_ref<List<MapPosition>>();
        r.list->extend({12, 3});
        r.list->extend({12, 4});
        r.list->extend({13, 3});
        play();
        EXPECT_EQ(game().tile_at({12, 3})->country_id, c.receiver);
        EXPECT_EQ(game().tile_at({12, 3})->control_id, c.control);
        EXPECT_EQ(game().tile_at({12, 4})->control_id, c.control);
        EXPECT_EQ(game().tile_at({12, 5})->country_id, kMinor) << "not listed";
        EXPECT_EQ(game().tile_at({13, 3})->country_id, kOther) << "listed, but another country's";
        EXPECT_FALSE(game().country(kMinor)->capitals_list->has({12, 4}));
    }
}

TEST_F(ReplayCountryTest, AUnitOfTheReceiversSideLeavesATransferredTileAndOneAtPeaceWithItStays) {
    constexpr int32_t kFriend = 14, kStranger = 15;
    game().country(kFriend)->alignment = 2;
    game().country(kStranger)->alignment = 1;
    // All four have the same mobilization, so the alignments, 2 against 1, are what sets the two
    // units' countries apart.
    for (const int32_t id : {kAllied, kMinor, kFriend, kStranger}) game().country(id)->mobilization = 100;
    game().options->fog_of_war = true;
    const Ref<LandUnit> leaving = place(Game::corps_id, kFriend, {12, 3});
    const Ref<LandUnit> staying = place(Game::corps_id, kStranger, {12, 5});
    campaign().fog_of_war_map->put(1, {12, 5});
    ReplayStruct& r = record(17);
    r.country_id = kMinor;
    r.value_1 = kAllied;
    r.list = make_ref<List<MapPosition>>();
    r.list->extend({12, 3});
    r.list->extend({12, 5});
    play();
    EXPECT_NE(game().unit_at({12, 3}), Ref<Unit>(leaving)) << "moved away or taken off";
    EXPECT_EQ(campaign().fog_of_war_map->item(12, 3), 0);
    EXPECT_EQ(game().unit_at({12, 5}), Ref<Unit>(staying));
    EXPECT_EQ(campaign().fog_of_war_map->item(12, 5), 2) << "the unit that stays is seen";
    // Control depends on who stands there: the unit that stays gives the tile its own control_id,
    // while the other tile goes to the parent of the receiver.
    EXPECT_EQ(game().tile_at({12, 5})->control_id, staying->control_id) << "it holds the tile";
    EXPECT_EQ(game().tile_at({12, 3})->control_id, game().country(kAllied)->parent_id);
}

TEST_F(ReplayCountryTest, AJoinWithoutACapitalIsPassedOverAndAJoinPlayedAgainAddsNoRecord) {
    MainWindow& w = main();
    game().options->email = true;
    // start_replay() has raised this flag and ai_turn. With both down in an e-mail game, the
    // playback must still add no record of the join it plays.
    w.playing_replay = false;
    w.ai_turn = false;
    const int32_t other_side = game().country(kOther)->alignment;
    // The fixture enters no capital for kOther, so this join is skipped. Being first, it also
    // shows that the walk goes on to the next record.
    ReplayStruct& none = record(12);
    none.country_id = kOther;
    none.value_1 = 2;
    ReplayStruct& join = record(12);
    join.country_id = kMinor;
    join.value_1 = 2;
    play();
    EXPECT_EQ(game().country(kOther)->alignment, other_side);
    EXPECT_EQ(game().country(kMinor)->alignment, 2);
    EXPECT_EQ(w.replay_list->count(), 2) << "the join's own record is not added behind the one played";
    game().options->email = false;
}

}  // namespace
}  // namespace qz7::test
