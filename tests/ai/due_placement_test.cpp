// Where the computer's due production is set down: the rules in their order and the codes they
// show, the sea zone of a ship, and the tile near the wanted position.
#include <functional>
#include <tuple>

#include "tests/ai/purchase_fixture.h"

namespace qz7::testing {
namespace {

using DuePlacement = PurchaseTest;

// Puts units into a country's production queue, lets the window place what is due, and reads the
// outcome back from two traces: the recorded replay entries, which say where a unit arrived, and
// the working texts, which carry the code of the rule that chose the tile. Both traces grow with
// every placement, so a test that places more than once has to clear them in between or look at
// the newest entry.
class Placing : public PurchaseTest {
  public:
    // Queues a unit as the country's production would hold it, owned and controlled by the same
    // country. With days at 0 the entry is due on the current campaign date, with 1 on the day
    // after. A destination is what an event would give the entry; without one the placement rules
    // choose.
    Ref<Unit> due(int32_t country_id, int32_t kind, int32_t days = 0,
                  std::optional<MapPosition> destination = std::nullopt) {
        Ref<Unit> u = campaign::make_unit(kind);
        u->country_id = country_id;
        u->control_id = country_id;
        // A deep copy, so that nothing done to this unit's target info reaches the country's own
        // entry for the kind.
        u->combat_target_info = deep_copy(country(country_id).combat_target_info->item(kind));
        country(country_id)
            .production_list->extend(
                ProductionStruct::make(u, campaign().date.plus_days(days), false, destination));
        return u;
    }
    // Adds a plan with a single goal, on Germany's side whatever unit is queued later. The size
    // matters where several plans compete, since it ranks them.
    Ref<PlanEvent> plan(int32_t kind, MapPosition goal, int32_t size = 1) {
        auto p = make_ref<PlanEvent>();
        p->id = kind;
        p->country_id = kBuyerGermany;
        p->goal_position_list = make_ref<List<MapPosition>>();
        p->goal_position_list->extend(goal);
        p->size = size;
        campaign().plan_event_list->extend(p);
        return p;
    }
    // Where each arrival went, in order.
    std::vector<MapPosition> arrivals() const {
        std::vector<MapPosition> out;
        // Other replay entries may lie in between, so the type is tested first, and the position
        // is optional and has to be present before it is read.
        for (const ReplayEntry& e : replays.entries)
            if (e.type == 13 && e.start_position) out.push_back(*e.start_position);
        return out;
    }
    void clear_arrivals() {
        // The units go first: arrivals() reads the very entries that the next line empties, so in
        // the other order no tile would be found and the units would stay on the map.
        for (const MapPosition& p : arrivals()) game().remove_unit(p);
        replays.entries.clear();
    }
    std::string last_placement_text() {
        const std::string key = window().localized_text("#PURCHASING=");
        // Walks from the newest text back, because texts of earlier placements are still in the
        // list. The rfind with position 0 is a prefix test. An empty result means that no
        // placement was shown.
        for (auto t = ui().working_texts.rbegin(); t != ui().working_texts.rend(); ++t)
            if (t->rfind(key, 0) == 0) return *t;
        return "";
    }
};

// The entry for tomorrow is queued ahead of the one for today, so the pass must step over an entry
// that is not due instead of stopping at it.
TEST_F(Placing, DueEntriesArriveAndLaterOnesWait) {
    due(kBuyerGermany, Game::corps_id, 1);
    due(kBuyerGermany, Game::corps_id, 0);
    window().place_due_production();
    EXPECT_EQ(arrivals().size(), 1u);
    ASSERT_EQ(country(kBuyerGermany).production_list->count(), 1);
    EXPECT_EQ(country(kBuyerGermany).production_list->first()->date, campaign().date.plus_days(1));
    // The record's unit is a copy; the arrival put the queued unit's own values on the map.
    const Ref<Unit> placed = game().unit_at(arrivals()[0]);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->control_id, kBuyerGermany);
    EXPECT_FLOAT_EQ(placed->morale, campaign().morale->initial_morale / 10.0f);
    // One pause for the one arrival; the entry that stays queued adds none.
    EXPECT_EQ(ui().count("wait_milliseconds"), 1);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

// Both corps are due on the same day and want the same goal. The first gets Essen, and the goal
// then counts as filled, so the second has to land elsewhere.
TEST_F(Placing, AGarrisonGoalTakesOneUnitAndNeverASpecialOne) {
    plan(Game::garrison_plan_id, kEssen);
    due(kBuyerGermany, Game::corps_id);
    due(kBuyerGermany, Game::corps_id);
    window().place_due_production();
    ASSERT_EQ(arrivals().size(), 2u);
    EXPECT_EQ(arrivals()[0], kEssen);
    EXPECT_NE(arrivals()[1], kEssen);

    // An HQ passes the garrison goal by, but takes a plan's goal.
    clear_arrivals();
    // The garrison plan is still in the list and Essen is free again after the clearing, so it is
    // the unit's kind that turns the goal down. The code in the text tells which rule took over.
    due(kBuyerGermany, Game::hq_id);
    window().place_due_production();
    ASSERT_EQ(arrivals().size(), 1u);
    EXPECT_NE(last_placement_text().find("(10): "), std::string::npos);
    clear_arrivals();
    // Same goal as the garrison plan, but from a defensive plan: now a special unit does get
    // Essen, and the code changes from 10 to 9.
    plan(Game::defensive_plan_id, kEssen);
    due(kBuyerGermany, Game::artillery_id);
    window().place_due_production();
    ASSERT_EQ(arrivals().size(), 1u);
    EXPECT_EQ(arrivals()[0], kEssen);
    EXPECT_NE(last_placement_text().find("(9): "), std::string::npos);
}

// In each case the winning plan is listed second, so taking the first plan of the list would fail.
// The goals lie beside the towns and the unit ends up in the town itself, which is why the
// expected tiles differ from the goals.
TEST_F(Placing, DefensivePlansComeFirstFromTheSmallestAndOffensivesFromTheLargest) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int32_t, MapPosition, int32_t>> plans;  // kind, goal, size
        MapPosition placed;
    };
    const MapPosition near_berlin{2, 3}, near_essen{7, 6};
    // By size: of the defensives 5 and 2 the 2 wins, of the offensives 2 and 5 the 5 wins, and a
    // defensive of 2 beats an offensive of 5 because the kind is compared before the size.
    const std::vector<Case> cases{
        {"the smallest Defensive",
         {{Game::defensive_plan_id, near_essen, 5}, {Game::defensive_plan_id, near_berlin, 2}},
         kBerlin},
        {"a Defensive before an Offensive",
         {{Game::offensive_plan_id, near_berlin, 5}, {Game::defensive_plan_id, near_essen, 2}},
         kEssen},
        {"the largest Offensive",
         {{Game::offensive_plan_id, near_berlin, 2}, {Game::offensive_plan_id, near_essen, 5}},
         kEssen},
    };
    const auto saved = headless.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plans and units of the case before would otherwise compete in this one. The replay
        // entries are emptied separately.
        headless.restore(saved);
        replays.entries.clear();
        // Equal strength in both towns, so that the choice between them comes from the plans and
        // not from the stronger town.
        game().resource_at(kBerlin)->strength = game().resource_at(kEssen)->strength = 10;
        for (const auto& [kind, goal, size] : c.plans) plan(kind, goal, size);
        due(kBuyerGermany, Game::hq_id);
        window().place_due_production();
        ASSERT_EQ(arrivals().size(), 1u);
        EXPECT_EQ(arrivals()[0], c.placed);
    }
}

TEST_F(Placing, AShipWithoutAnEnemyAtSeaTakesAnUnthreatenedPort) {
    due(kBuyerGermany, Game::battleship_id);
    window().place_due_production();
    ASSERT_EQ(arrivals().size(), 1u);
    EXPECT_EQ(arrivals()[0], kKiel);
    EXPECT_NE(last_placement_text().find("(9): "), std::string::npos);
    // The search for a sea zone works on another connection map. The usual one has to be back in
    // place afterwards, or later naval code would read the wrong numbering.
    EXPECT_EQ(game().naval_connection_map, game().naval_connection_map_without_blocking_tiles_and_ports);

    // A threatened port and its waters are passed over; the first placement tile is what is left.
    game().remove_unit(kKiel);
    replays.entries.clear();
    // Kiel was emptied above, so being on this list is what rules it out now, not a ship standing
    // in it.
    game().sorted_threatened_port_by_land_list->extend(kKiel);
    due(kBuyerGermany, Game::battleship_id);
    window().place_due_production();
    ASSERT_EQ(arrivals().size(), 1u);
    EXPECT_NE(last_placement_text().find("(10): "), std::string::npos);
}

// The expected distance is worked out from the placement list itself, and distances are compared
// instead of tiles, so any of several equally near tiles is accepted.
TEST_F(Placing, AShipGoesToTheWatersNearestTheEnemyFleet) {
    put(kBuyerGermany, Game::transport_id, kKiel);  // the port itself is taken
    const MapPosition enemy{8, 0};
    put(kBuyerFrance, Game::destroyer_id, enemy);
    due(kBuyerGermany, Game::cruiser_id);
    window().place_due_production();
    ASSERT_EQ(arrivals().size(), 1u);
    float nearest = 1000.0f;
    for (const MapPosition& p : *window().unit_purchase_placement_list)
        nearest = std::min(nearest, game().calculate_distance_between_positions(p, enemy));
    EXPECT_EQ(game().calculate_distance_between_positions(arrivals()[0], enemy), nearest);
}

// The zone is chosen and its tiles are found on the map with blocking tiles, whatever number the map
// without them gives those waters (a strait the enemy holds splits a sea on the one map and not on
// the other, and every later sea is numbered one higher there): of the tiles beside Kiel the one
// nearest the enemy, where a search in the wrong sea would fall back on the first of the list.
TEST_F(Placing, TheSeaZoneIsFoundOnTheMapItWasNumberedOn) {
    // Both rounds demand the same tile. Raising the numbers on the other map must make no
    // difference, because a zone number means something only on the map it was read from.
    for (const bool renumbered : {false, true}) {
        SCOPED_TRACE(renumbered ? "the other map numbered otherwise" : "both maps numbered alike");
        // A fresh fixture for each round, so that the ships of the first round and its map are
        // gone. The framework's own SetUp and TearDown pair up with these two calls.
        TearDown();
        SetUp();
        replays.entries.clear();
        if (renumbered) {
            IntegerMap& other = *game().naval_connection_map_without_blocking_tiles_and_ports;
            for (int32_t x = 0; x < other.width(); ++x)
                for (int32_t y = 0; y < other.height(); ++y)
                    if (other.item(x, y) > 0) other.put(other.item(x, y) + 1, x, y);
        }
        put(kBuyerGermany, Game::transport_id, kKiel);  // the port itself is taken
        put(kBuyerFrance, Game::destroyer_id, {1, 0});
        due(kBuyerGermany, Game::cruiser_id);
        window().place_due_production();
        EXPECT_EQ(arrivals(), (std::vector<MapPosition>{{2, 1}}));
    }
}

// Three different reasons for finding no tile, with one outcome: nothing arrives, the entry stays
// in the queue, and the error log stays empty because this is an ordinary result.
TEST_F(Placing, NoTileKeepsTheUnitInProduction) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, so the table can be built before any case is arranged;
        // the change happens after the snapshot is restored.
        std::function<void(Placing&)> arrange;
        int32_t country_id;
        int32_t kind;
    };
    // In the last case the defensive plan offers a goal at Essen, yet fourteen French armies in
    // rows 2 and 6 put the tiles in reach, and an HQ is not set down there.
    const std::vector<Case> cases{
        {"a minor below full mobilization", [](Placing& t) { t.country(kBuyerBulgaria).mobilization = 40; },
         kBuyerBulgaria, Game::corps_id},
        {"a ship of a country without a port", [](Placing&) {}, kBuyerBulgaria, Game::battleship_id},
        {"an HQ every enemy corps can reach",
         [](Placing& t) {
             t.plan(Game::defensive_plan_id, kEssen);
             for (int32_t x = 1; x <= 7; ++x) {
                 t.put(kBuyerFrance, Game::army_id, {x, 2});
                 t.put(kBuyerFrance, Game::army_id, {x, 6});
             }
         },
         kBuyerGermany, Game::hq_id},
    };
    const auto saved = headless.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the meaning of the second case: without it Bulgaria would still be at
        // mobilization 40, and the ship would be refused for that reason instead of for the lack
        // of a port.
        headless.restore(saved);
        replays.entries.clear();
        c.arrange(*this);
        due(c.country_id, c.kind);
        window().place_due_production();
        EXPECT_TRUE(arrivals().empty());
        EXPECT_EQ(country(c.country_id).production_list->count(), 1);
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

TEST_F(Placing, UnderFogOfWarAHiddenArrivalShowsNoTextButKeepsItsPause) {
    game().options->fog_of_war = true;
    // The two fog values differ in one expectation alone: the text appears at 3 and not at 1,
    // while the arrival and its pause are the same.
    for (const int32_t seen : {1, 3}) {
        SCOPED_TRACE(seen);
        // The whole map gets the value, so the result does not depend on which tile the corps is
        // given.
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y) campaign().ai_fog_of_war_map->put(seen, x, y);
        // Drops the texts and the pause count of the round before; otherwise the count would reach
        // 2 in the second round.
        ui().clear();
        replays.entries.clear();
        due(kBuyerGermany, Game::corps_id);
        window().place_due_production();
        EXPECT_EQ(arrivals().size(), 1u);
        EXPECT_EQ(last_placement_text().empty(), seen != 3);
        EXPECT_EQ(ui().count("wait_milliseconds"), 1);
    }
}

// Essen is free, so the search that starts at the destination ends on it at once. This test
// compares the complete text, with both keys, the code and the unit's name; the others look for
// the code alone.
TEST_F(Placing, AnEventsDestinationGivesTheFirstTileFromIt) {
    due(kBuyerGermany, Game::corps_id, 0, kEssen);
    window().place_due_production();
    ASSERT_EQ(arrivals().size(), 1u);
    EXPECT_EQ(arrivals()[0], kEssen);
    EXPECT_EQ(last_placement_text(), window().localized_text("#PURCHASING=") + "/" +
                                         window().localized_text("#PLACEMENT=") +
                                         "(12): " + window().unit_type_names()[Game::corps_id]);
}

// ---- The sea zone of a ship

TEST_F(DuePlacement, TheZoneWhereEnemiesMostOutnumberFriendsWinsTheLowerOnATie) {
    // Two rows of sea, each split at column 10: zones 3 and 50 in row 0, 7 and 60 in row 8. The
    // placement list holds one tile in zone 3 and one in zone 7, so the other two can never be
    // chosen.
    Game& g = game();
    auto zones = make_ref<IntegerMap>(g.map_width, g.map_height);
    for (int32_t x = 0; x < g.map_width; ++x) {
        zones->put(x < 10 ? 3 : 50, x, 0);
        zones->put(x < 10 ? 7 : 60, x, 8);
    }
    g.naval_connection_map_with_blocking_tiles = zones;
    window().unit_purchase_placement_list = make_ref<PositionList>();
    window().unit_purchase_placement_list->extend({1, 0});
    window().unit_purchase_placement_list->extend({1, 8});
    EXPECT_EQ(window().seazone_with_the_highest_enemy_unit_ratio(), -1) << "no enemy ship";
    // The usual map must be back even when the search ends without a zone.
    EXPECT_EQ(g.naval_connection_map, g.naval_connection_map_without_blocking_tiles_and_ports);
    // Seven enemy ships, more than any other zone gets in this test, but without a placement tile
    // there they count for nothing.
    for (int32_t x = 12; x <= 18; ++x) put(kBuyerFrance, Game::destroyer_id, {x, 0});  // zone 50, no tile
    EXPECT_EQ(window().seazone_with_the_highest_enemy_unit_ratio(), -1)
        << "enemies only where nothing is placed";
    // Zone 3 gets 5 enemies against 2 friends, zone 7 gets 3 against none. Both differences are 3,
    // and the lower number is returned.
    put(kBuyerGermany, Game::destroyer_id, {2, 0});
    put(kBuyerGermany, Game::destroyer_id, {3, 0});
    for (int32_t x = 4; x <= 8; ++x) put(kBuyerFrance, Game::destroyer_id, {x, 0});
    for (int32_t x = 2; x <= 4; ++x) put(kBuyerFrance, Game::destroyer_id, {x, 8});
    EXPECT_EQ(window().seazone_with_the_highest_enemy_unit_ratio(), 3);
    // Friends everywhere as many as enemies: the zone of the most enemy ships.
    for (int32_t x = 5; x <= 7; ++x) put(kBuyerGermany, Game::destroyer_id, {x, 8});
    // Now zone 3 stands at 5 against 5 and zone 7 at 3 against 3. With no surplus left, the larger
    // number of enemy ships decides, 5 over 3. One of the new ships stands on the placement tile
    // {1, 0}, which does not take the zone out of the choice.
    for (const int32_t x : {0, 1, 9}) put(kBuyerGermany, Game::destroyer_id, {x, 0});
    EXPECT_EQ(window().seazone_with_the_highest_enemy_unit_ratio(), 3);
}

// ---- The tile near the wanted position

TEST_F(DuePlacement, UnsafeTilesAreDroppedByTheUnitsKind) {
    Game& g = game();
    const MapPosition front{6, 2}, safe{1, 6};
    // Builds a new list on every call, because the method under test removes unsafe tiles from the
    // list it is handed.
    const auto tiles = [&] {
        auto list = make_ref<PositionList>();
        list->extend(front);
        list->extend(safe);
        return list;
    };
    // The unit is not put on the map; the method needs its kind, its owner and its target info to
    // judge a tile.
    const auto german = [&](int32_t kind) {
        Ref<Unit> u = campaign::make_unit(kind);
        u->country_id = u->control_id = kBuyerGermany;
        u->combat_target_info = deep_copy(country(kBuyerGermany).combat_target_info->item(kind));
        return u;
    };
    put(kBuyerFrance, Game::corps_id, {8, 2});
    {
        const Ref<PositionList> list = tiles();
        EXPECT_EQ(g.calculate_placement_position_nearest_desired_purchase_position(german(Game::hq_id), front,
                                                                                   list),
                  safe);
        // The front tile, two columns from the French corps, was taken out of the caller's own
        // list and not merely skipped.
        EXPECT_EQ(list->count(), 1);
    }
    const Ref<PositionList> list = tiles();
    EXPECT_EQ(
        g.calculate_placement_position_nearest_desired_purchase_position(german(Game::army_id), front, list),
        front);
    EXPECT_EQ(list->count(), 2) << "an army is never dropped";

    // Next to an enemy ship: no gun, but an army.
    const MapPosition shore{5, 1};
    put(kBuyerFrance, Game::destroyer_id, {5, 0});
    auto coast = make_ref<PositionList>();
    coast->extend(shore);
    // The single candidate is dropped, so there is no position to return and the list is left
    // empty.
    EXPECT_FALSE(g.calculate_placement_position_nearest_desired_purchase_position(german(Game::artillery_id),
                                                                                  shore, coast));
    EXPECT_TRUE(coast->is_empty());

    // A ship keeps off a port threatened by land.
    g.sorted_threatened_port_by_land_list->extend(kKiel);
    auto ports = make_ref<PositionList>();
    ports->extend(kKiel);
    EXPECT_FALSE(g.calculate_placement_position_nearest_desired_purchase_position(german(Game::cruiser_id),
                                                                                  kKiel, ports));
}

TEST_F(DuePlacement, TheNearestOfTheStrongestTownWinsAndItsFreeTownIsTaken) {
    Game& g = game();
    Ref<Unit> corps = campaign::make_unit(Game::corps_id);
    corps->country_id = corps->control_id = kBuyerGermany;
    // All in one column, in order of distance from the wanted place: a, b, the city, c. The city
    // is not among the candidates.
    const MapPosition desired{1, 2}, a{1, 3}, b{1, 5}, city{1, 6}, c{1, 7};
    place(Game::city_id, city, 8);
    place(Game::village_id, c, 8);
    const auto candidates = [&] {
        auto list = make_ref<PositionList>();
        // Out of order on purpose for the check on sorting, and built anew per call since the list
        // is sorted in place.
        for (const MapPosition& p : {c, a, b}) list->extend(p);
        return list;
    };
    const Ref<PositionList> list = candidates();
    // The nearest tile, a, is passed over. Next to the city b shares its strength of 8, equal to
    // the village on c, and b is nearer, so b wins; the unit then goes into the free city itself.
    EXPECT_EQ(g.calculate_placement_position_nearest_desired_purchase_position(corps, desired, list), city);
    EXPECT_EQ(list->first(), a) << "sorted by distance";
    // With the city occupied the same choice stands, but the unit stays on the winning tile b.
    put(kBuyerGermany, Game::garrison_id, city);
    EXPECT_EQ(g.calculate_placement_position_nearest_desired_purchase_position(corps, desired, candidates()),
              b);

    // A town of strength 0 scores nothing.
    const MapPosition empty_town{4, 6};
    place(Game::village_id, empty_town, 0);
    // A single candidate that is free and reachable, yet a score of 0 is not enough to be chosen,
    // so the result is empty.
    auto only = make_ref<PositionList>();
    only->extend(empty_town);
    EXPECT_FALSE(g.calculate_placement_position_nearest_desired_purchase_position(corps, desired, only));
}

TEST_F(DuePlacement, ALandUnitStaysInTheWantedPlacesRegion) {
    Game& g = game();
    auto regions = make_ref<IntegerMap>(g.map_width, g.map_height);
    // Columns 0 to 4 form region 1 and the rest region 2, which puts the border right beside the
    // wanted place.
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) regions->put(x <= 4 ? 1 : 2, x, y);
    g.set_land_connection_map(regions);
    Ref<Unit> corps = campaign::make_unit(Game::corps_id);
    corps->country_id = corps->control_id = kBuyerGermany;
    const MapPosition desired{4, 2}, outside{5, 2}, inside{1, 2};
    // The tile outside is nearer, one column away against three, and has a village of strength 9.
    // The region outweighs both.
    place(Game::village_id, outside, 9);
    auto list = make_ref<PositionList>();
    list->extend(outside);
    list->extend(inside);
    EXPECT_EQ(g.calculate_placement_position_nearest_desired_purchase_position(corps, desired, list), inside);
}

}  // namespace
}  // namespace qz7::testing
