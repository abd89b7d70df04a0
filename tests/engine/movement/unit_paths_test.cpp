// The routes units travel: the walk-back, the stops next to unspotted units, the end trim, the route
// laid out by hand and the route cut to what the unit can do this turn.
#include "engine/movement/move_ends.h"
#include "tests/engine/movement/movement_fixture.h"

namespace qz7::testing {
namespace {

class UnitPaths : public MovementGame {
  public:
    Ref<PositionList> path(const Ref<Unit>& u, P goal, bool fog = true, bool silent = false) {
        return game->calculate_shortest_unit_movement_path(u, {6, 6}, goal, range(u, {6, 6}), fog, silent);
    }
    Ref<PositionList> restricted(const Ref<Unit>& u, P goal, const Ref<EdgeRecord>& edges, bool fog = true) {
        return game->calculate_shortest_unit_movement_path_restricted_by_action_points(u, {6, 6}, goal, edges, fog,
                                                                                      false);
    }
    static Ref<EdgeRecord> edges(std::initializer_list<std::tuple<P, P, float>> list) {
        auto record = make_ref<EdgeRecord>();
        for (const auto& [from, to, w] : list) record->extend(MapEdge::make(from, to, w));
        return record;
    }
};

TEST_F(UnitPaths, WalkBackFromTheGoal) {
    auto corps = place(2, 1, {6, 6}, 3);
    const auto record = range(corps, {6, 6});
    EXPECT_EQ(text(game->calculate_shortest_path({6, 6}, {12, 6}, record)), "6,6 8,6 10,6 12,6");
    EXPECT_EQ(text(game->calculate_shortest_path({6, 6}, {6, 6}, record)), "6,6 6,6");
    // A goal the list does not reach leads straight back to the start.
    EXPECT_EQ(text(game->calculate_shortest_path({6, 6}, {18, 2}, record)), "6,6 18,2");
    EXPECT_ANY_THROW(game->calculate_shortest_path({6, 6}, {8, 6}, make_ref<EdgeRecord>()));
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_shortest_path"});
}

TEST_F(UnitPaths, AListThatNeverLeadsBackFailsInsteadOfWalkingForEver) {
    const auto looped = edges({{{6, 6}, {6, 6}, 0}, {{8, 6}, {10, 6}, 1}, {{10, 6}, {8, 6}, 1}});
    EXPECT_ANY_THROW(game->calculate_shortest_path({6, 6}, {10, 6}, looped));
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_shortest_path"});
}

TEST_F(UnitPaths, LandUnitsStopNextToUnspottedUnits) {
    auto corps = place(2, 1, {6, 6}, 3);
    place(2, 2, {8, 5});
    hide({8, 5});
    EXPECT_EQ(text(path(corps, {12, 6})), "6,6 8,6");
    EXPECT_EQ(text(path(corps, {12, 6}, false)), "6,6 8,6 10,6 12,6");
    place(13, 2, {6, 5});
    hide({6, 5});
    EXPECT_EQ(text(path(corps, {12, 6})), "6,6");
    // A ship hidden off the coast is not a land unit.
    game->campaign->unit_map->put(Ref<Unit>(), {6, 5});
    game->campaign->unit_map->put(Ref<Unit>(), {8, 5});
    water({8, 5});
    game->movement_state_changed();
    place(17, 2, {8, 5});
    EXPECT_EQ(text(path(corps, {12, 6})), "6,6 8,6 10,6 12,6");
}

TEST_F(UnitPaths, MovesDoNotEndOnOtherUnits) {
    auto corps = place(2, 1, {6, 6}, 3);
    place(2, 1, {10, 6});
    place(2, 1, {12, 6});
    EXPECT_EQ(text(path(corps, {12, 6})), "6,6 8,6");
    EXPECT_EQ(text(path(corps, {12, 6}, false)), "6,6 8,6 10,6 12,6");
    place(2, 1, {8, 6});
    EXPECT_EQ(text(path(corps, {12, 6})), "6,6 8,6 10,6 12,6");  // nothing free but the way is all units
}

// A move ends on the last tile of its way that no other unit holds, its own start counting as free:
// the way of held tiles the path service leaves as it is ends where the move began.
TEST_F(UnitPaths, AMoveEndsOnItsLastFreeTileOrWhereItBegan) {
    auto corps = place(2, 1, {6, 6}, 3);
    place(2, 1, {8, 6});
    place(2, 1, {12, 6});
    const auto shown = [](const MapPosition& p) { return text(std::optional<MapPosition>(p)); };
    const auto end_of = [&](std::initializer_list<P> way) {
        List<MapPosition> l;
        for (const P& p : way) l.extend(p);
        return shown(move_end_of_way(*game, l, {6, 6}));
    };
    EXPECT_EQ(end_of({{6, 6}, {8, 6}, {10, 6}, {12, 6}}), "10,6");
    EXPECT_EQ(end_of({{6, 6}, {8, 6}}), "6,6");
    EXPECT_EQ(end_of({{6, 6}}), "6,6");
    EXPECT_EQ(end_of({}), "6,6");
    place(2, 1, {10, 6});
    EXPECT_EQ(shown(move_end_of_way(*game, *path(corps, {12, 6}), {6, 6})), "6,6");
    // A flight comes down on its destination only when no other unit holds it.
    EXPECT_EQ(shown(move_end_of_flight(*game, {6, 6}, {12, 6})), "6,6");
    EXPECT_EQ(shown(move_end_of_flight(*game, {6, 6}, {14, 6})), "14,6");
    EXPECT_EQ(shown(move_end_of_flight(*game, {6, 6}, {6, 6})), "6,6");
}

class ShipPaths : public UnitPaths {
  public:
    void SetUp() override {
        surface_map(20, 16, 2);
        war();
    }
    Ref<Sub> sub(int32_t country_id, P at, int32_t mode) {
        auto s = place<Sub>(20, country_id, at, 3);
        s->mode = mode;
        return s;
    }
};

TEST_F(ShipPaths, HiddenShipsStopShipsThatTheyWouldCatch) {
    auto cruiser = place(17, 1, {6, 6}, 3);
    sub(2, {8, 5}, 1);
    hide({8, 5});
    EXPECT_EQ(text(path(cruiser, {10, 6})), "6,6 8,6 10,6");  // a silent submarine lets it pass
    auto destroyer = place(18, 1, {6, 6}, 3);
    EXPECT_EQ(text(path(destroyer, {10, 6})), "6,6 8,6");
    sub(2, {8, 5}, 0);
    hide({8, 5});
    EXPECT_EQ(text(path(cruiser, {10, 6})), "6,6 8,6");
    auto own_sub = sub(1, {6, 6}, 0);
    EXPECT_EQ(text(path(own_sub, {10, 6})), "6,6 8,6 10,6");
    place(17, 2, {8, 5});
    hide({8, 5});
    EXPECT_EQ(text(path(own_sub, {10, 6})), "6,6 8,6");
    // An enemy in port stops nobody.
    resource(0, {8, 5});
    EXPECT_EQ(text(path(own_sub, {10, 6})), "6,6 8,6 10,6");
}

TEST_F(ShipPaths, SilentSubmarinesAreStoppedOnlyByDestroyersAtSea) {
    auto own_sub = sub(1, {6, 6}, 1);
    place(17, 2, {8, 5});
    hide({8, 5});
    place(18, 2, {10, 5});
    hide({10, 5});
    resource(0, {10, 5});
    EXPECT_EQ(text(path(own_sub, {12, 6})), "6,6 8,6 10,6 12,6");
    game->campaign->resource_map->put(Ref<Resource>(), {10, 5});
    EXPECT_EQ(text(path(own_sub, {12, 6})), "6,6 8,6 10,6");
    // Without the fog of war nothing stops it; a hunting one is silent when the caller asks.
    EXPECT_EQ(text(path(own_sub, {12, 6}, false)), "6,6 8,6 10,6 12,6");
    own_sub->mode = 0;
    EXPECT_EQ(text(path(own_sub, {12, 6})), "6,6 8,6");
    EXPECT_EQ(text(path(own_sub, {12, 6}, true, true)), "6,6 8,6 10,6");
}

TEST_F(UnitPaths, RoutesLaidOutByHand) {
    auto corps = place(2, 1, {6, 6}, 3);
    const auto route = positions({{6, 6}, {8, 6}, {10, 6}, {12, 6}});
    EXPECT_EQ(text(game->calculate_shortest_unit_controlled_movement_path(corps, {6, 6}, {10, 6}, route, false, false)),
              "6,6 8,6 10,6");
    EXPECT_EQ(text(game->calculate_shortest_unit_controlled_movement_path(corps, {6, 6}, {10, 6}, route, true, false)),
              "6,6 8,6 10,6 12,6");
    place(2, 2, {10, 5});
    hide({10, 5});
    EXPECT_EQ(text(game->calculate_shortest_unit_controlled_movement_path(corps, {6, 6}, {12, 6}, route, true, false)),
              "6,6 8,6 10,6");
    EXPECT_TRUE(game->calculate_shortest_unit_controlled_movement_path(corps, {6, 6}, {12, 6}, make_ref<PositionList>(),
                                                                       true, false)
                    ->is_empty());
}

TEST_F(UnitPaths, RestrictedRoutesLeadTowardsTheNearestReachedTile) {
    auto corps = place(2, 1, {6, 6}, 3);
    const auto record = range(corps, {6, 6});
    EXPECT_EQ(text(restricted(corps, {16, 6}, record)), "6,6 8,6 10,6 12,6");
    corps->action_points = 2;
    EXPECT_EQ(text(restricted(corps, {16, 6}, record)), "6,6 8,6 10,6");
    corps->action_points = 3;
    held_by({10, 6}, 9);
    EXPECT_EQ(text(restricted(corps, {16, 6}, record)), "6,6 8,6");
    held_by({10, 6}, 2);
    EXPECT_EQ(text(restricted(corps, {16, 6}, record)), "6,6 8,6");
    war();
    EXPECT_EQ(text(restricted(corps, {16, 6}, record)), "6,6 8,6 10,6 12,6");
    held_by({10, 6}, 0);
    EXPECT_EQ(text(restricted(corps, {16, 6}, record)), "6,6 8,6 10,6 12,6");
    // An enemy unit on the way ends the route before it.
    place(2, 2, {10, 6});
    EXPECT_EQ(text(restricted(corps, {16, 6}, record, false)), "6,6 8,6");
    // A unit that cannot get nearer than its own tile stays there.
    corps->action_points = 0;
    EXPECT_EQ(text(restricted(corps, {6, 2}, range(corps, {6, 6}))), "6,6 6,6");
}

TEST_F(UnitPaths, RestrictedRoutesDropLinksThatTheListDoesNotHold) {
    auto fleet = place<AirFleet>(13, 1, {6, 6}, 2);
    water({8, 6});
    const auto record = range(fleet, {6, 6});
    EXPECT_EQ(text(game->calculate_shortest_unit_movement_path(fleet, {6, 6}, {10, 6}, record, true, false)),
              "6,6 8,6 10,6");
    EXPECT_EQ(text(restricted(fleet, {10, 6}, record)), "6,6");
    // With nothing within 1000 steps there is nothing to walk back from.
    EXPECT_ANY_THROW(restricted(fleet, {6, 6}, edges({{{2000, 6}, {2000, 6}, 0}})));
    EXPECT_EQ(log().back(), "calculate_shortest_unit_movement_path_restricted_by_action_points");
}

}  // namespace
}  // namespace qz7::testing
