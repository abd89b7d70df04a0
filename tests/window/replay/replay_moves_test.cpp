// Replayed moves: relocations and paratroop drops with their landings and surprise contacts, path
// moves, unloading and boarding.
#include <gtest/gtest.h>

#include "tests/window/replay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Plays hand-written replay records on a 20 by 14 map and checks the units, the map and the error
// log they leave. A test places its units, adds a main record with record() and, where an outcome
// belongs to it, companions of the same type, then calls play() to carry them out. Type 4 moves a
// unit by a way or drops a paratroop, type 5 unloads a transport and type 6 sets a unit down
// directly. Cases looped over in one test share one campaign, so the replay list and the units of
// the previous round must be cleared before the next.
class ReplayMoveTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        start_replay(b);
    }
    // Action points and strikes start at 0, so the 1 and 1 checked after a landing can only come
    // from the playback.
    Ref<Paratroops> paratroops(MapPosition at) {
        const Ref<Paratroops> p = place<Paratroops>(Game::paratroops_id, kAxis, at);
        p->prepared = true;
        p->action_points = 0;
        p->strikes = 0;
        return p;
    }
    // Every neighbour of the position holds a unit of the watching side.
    void surround(MapPosition p) {
        const Ref<PositionList> around = game().calculate_range_list_from_position(p, 1, 0, true, true);
        // Tiles already held are skipped, which keeps units placed earlier.
        for (const MapPosition& q : *around)
            if (!game().has_unit(q)) place(Game::corps_id, kAllied, q);
    }
};

TEST_F(ReplayMoveTest, ARelocationSetsTheUnitDownWithItsActionsSpentButArtilleryKeepsItsStrike) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t strikes_after;
    };
    const Case cases[] = {{"corps", Game::corps_id, 0}, {"artillery", Game::artillery_id, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main().replay_list->wipe_out();
        // Artillery has a class of its own; the conversion gives both branches of the conditional
        // the same type.
        const Ref<LandUnit> u = c.id == Game::artillery_id
                                    ? Ref<LandUnit>(place<Artillery>(c.id, kAxis, {4, 4}))
                                    : place(c.id, kAxis, {4, 4});
        // Starts above 0 so that the 0 expected afterwards shows that the move cleared it.
        u->entrenchment = 2;
        record(6, MapPosition{4, 4}, MapPosition{7, 5});
        play();
        EXPECT_FALSE(game().has_unit({4, 4}));
        EXPECT_EQ(game().unit_at({7, 5}), u);
        EXPECT_EQ(u->action_points, 0);
        EXPECT_EQ(u->strikes, c.strikes_after);
        EXPECT_EQ(u->entrenchment, 0);
        EXPECT_EQ(campaign().fog_of_war_map->item(4, 4), 0);
        // The next case lands on the same tile, and playback fails on a destination that another
        // unit holds.
        game().remove_unit({7, 5});
    }
}

TEST_F(ReplayMoveTest, ADropLandsWithItsRecordedStrengthOrIsShatteredOrThrownBackByAHiddenEnemy) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        bool enemy, crowded;
        std::optional<int32_t> landed;  // the companion's value; none: no companion
        int32_t strength;               // afterwards; 0: shattered
        bool thrown_back;
    };
    // A companion value of 0 depends on the tile: on free ground the unit keeps its 10, against a
    // hidden enemy it is shattered. A value of 4 against an enemy leaves 4 if a neighbour is free,
    // otherwise nothing. With no companion at all the unit is thrown back at its full 10.
    const Case cases[] = {
        {"free tile, no casualties", false, false, 0, 10, false},
        {"free tile, casualties", false, false, 6, 6, false},
        {"hidden enemy, no casualties recorded", true, false, 0, 0, false},
        {"hidden enemy, free neighbour", true, false, 4, 4, true},
        {"hidden enemy, no free neighbour", true, true, 4, 0, false},
        {"hidden enemy, no companion at all", true, false, std::nullopt, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.replay_list->wipe_out();
        // The map is emptied directly rather than unit by unit, so the game has to be told
        // afterwards that the movement state changed.
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        const MapPosition start{3, 6}, landing{6, 6};
        const Ref<Paratroops> p = paratroops(start);
        // A marker: without 3D units this same index must be back after the drop, while with them
        // it is worked out from the unit's id and country.
        p->index = 7;
        Ref<Unit> enemy;
        if (c.enemy) enemy = place(Game::corps_id, kAllied, landing);
        if (c.crowded) surround(landing);
        record(4, start, landing);
        if (c.landed) companion(4, *c.landed);
        // The log grows from case to case, so only the lines added by this playback are compared.
        const size_t log_lines = error_log().size();
        play();
        // One entry is left whether or not a companion was recorded.
        EXPECT_EQ(w.replay_list->count(), 1);
        EXPECT_FALSE(p->prepared);
        EXPECT_TRUE(p->unloaded);
        EXPECT_FALSE(game().has_unit(start));
        EXPECT_EQ(p->index, w.three_d_units ? Game::paratroops_id + 53 * kAxis - 48 : 7)
            << "the parachute is gone again";
        if (enemy) { EXPECT_EQ(game().unit_at(landing), enemy) << "the enemy keeps its tile"; }
        if (c.strength == 0) {
            // Searches the whole map, since a shattered unit must not turn up on a neighbouring
            // tile either.
            EXPECT_TRUE(positions_of([&](const Ref<Unit>& u) { return u == Ref<Unit>(p); }).empty())
                << "shattered";
            continue;
        }
        EXPECT_EQ(p->strength, c.strength);
        EXPECT_EQ(p->action_points, 1);
        EXPECT_EQ(p->strikes, 1);
        // The test does not fix which neighbour is chosen; it takes the tile from the window and
        // checks that it lies one step from the landing.
        const MapPosition at = c.thrown_back ? w.unit_moved_to_position : landing;
        EXPECT_EQ(game().unit_at(at), Ref<Unit>(p));
        if (c.thrown_back) { EXPECT_EQ(game().calculate_distance_between_positions(at, landing), 1.0f); }
        EXPECT_EQ(error_log().size(), log_lines + (c.landed ? 0u : 1u))
            << "a drop without its landing is noted";
    }
}

TEST_F(ReplayMoveTest, APathMoveWalksThePathAgainAndSpendsTheUnitsMove) {
    MainWindow& w = main();
    const Ref<Engineers> e = place<Engineers>(Game::engineers_id, kAxis, {8, 4});
    // Fortification work under way and an entrenchment, all of which the move must reset.
    e->fortification_edge_id = 3;
    e->fortification_start_date = Date::make(1914, 8, 1);
    e->entrenchment = 1;
    // The record names only the two ends, not the tile between them.
    record(4, MapPosition{8, 4}, MapPosition{10, 4});
    play();
    EXPECT_EQ(game().unit_at({10, 4}), Ref<Unit>(e));
    EXPECT_FALSE(game().has_unit({8, 4}));
    EXPECT_EQ(e->action_points, 0);
    EXPECT_EQ(e->entrenchment, 0);
    EXPECT_EQ(e->fortification_edge_id, 0);
    EXPECT_FALSE(e->fortification_start_date);
    EXPECT_EQ(game().tile_at({10, 4})->control_id, kAxis) << "the tile entered changes hands";
    EXPECT_FALSE(w.animating_replay);
}

// A move that ends where it began, by its way or without one, leaves the unit on its tile, spent.
TEST_F(ReplayMoveTest, AMoveOfNoLengthLeavesTheUnitOnItsTileSpent) {
    for (const int32_t type : {4, 6}) {
        SCOPED_TRACE(type);
        main().replay_list->wipe_out();
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        const Ref<LandUnit> u = place(Game::corps_id, kAxis, {8, 4});
        record(type, MapPosition{8, 4}, MapPosition{8, 4});
        play();
        // Start and end are one tile here, so clearing the start after setting the unit down would
        // lose it.
        EXPECT_EQ(game().unit_at({8, 4}), Ref<Unit>(u));
        EXPECT_EQ(u->action_points, 0);
    }
}

// A move recorded onto a tile another unit holds would take that unit off the map without a fight:
// the playback fails on it instead, along a way or without one.
using ReplayMoveDeath = ReplayMoveTest;
TEST_F(ReplayMoveDeath, AMoveOntoAnotherUnitsTileFails) {
    for (const int32_t type : {4, 6}) {
        SCOPED_TRACE(type);
        main().replay_list->wipe_out();
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        place(Game::corps_id, kAxis, {8, 4});
        place(Game::corps_id, kAxis, {10, 4});
        record(type, MapPosition{8, 4}, MapPosition{10, 4});
        nb->script.expect_message_box("FAILED(").press_ok();
        // The playback ends its process, so it runs in a child; this process keeps its map and
        // reads the child's last log line afterwards.
        EXPECT_EXIT(play(), ::testing::ExitedWithCode(1), "");
        const std::vector<std::string> log = error_log();
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.back().find("would end on 10,4, which another unit holds"), std::string::npos) << log.back();
    }
}

TEST_F(ReplayMoveTest, AnUnloadingLandsTheCarriedUnitWithTheLastCompanionsStrengthAndTheComputersFloor) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        std::vector<int32_t> companions;
        int32_t strength;
    };
    // The last companion value above 0 decides: 6 then 0 lands at 6, 6 then 5 at 5. With no
    // companion the corps takes the transport's strength of 8.
    const Case cases[] = {{"none", {}, 8}, {"6 then 0", {6, 0}, 6}, {"6 then 5", {6, 5}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.replay_list->wipe_out();
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        const Ref<Transport> t = place<Transport>(Game::transport_id, kAxis, {0, 6});
        t->strength = 8;
        t->supply = 2;
        t->morale = 1.0f;
        // Made without a place on the map, which it enters only through the unloading.
        const Ref<LandUnit> corps = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
        t->unit = corps;
        record(5, MapPosition{0, 6}, MapPosition{1, 6});
        for (const int32_t v : c.companions) companion(5, v);
        play();
        EXPECT_EQ(w.replay_list->count(), 1);
        EXPECT_EQ(game().unit_at({1, 6}), Ref<Unit>(corps));
        EXPECT_FALSE(game().has_unit({0, 6})) << "the transport leaves the map";
        EXPECT_EQ(corps->strength, c.strength);
        // The transport carried supply 2, so the 7 comes from the floor and not from the ship.
        EXPECT_EQ(corps->supply, 7);
        // Unlike a relocated corps, a landed one still has an action point and a strike.
        EXPECT_EQ(corps->action_points, 1);
        EXPECT_EQ(corps->strikes, 1);
        EXPECT_TRUE(corps->unloaded);
    }
}

}  // namespace
}  // namespace qz7::test
