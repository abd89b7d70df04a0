// Where the computer's transports sail to land their troops, where the troops go ashore and where
// they move on to, and the table of plans one run of the landings keeps.
#include <algorithm>
#include <sstream>

#include "ai/sea_transport/landed_unit.h"
#include "engine/core/query_counters.h"
#include "engine/hex/hex_grid.h"
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

// The plans' map with a French island in the southern sea, columns 10 to 13 of rows 9 and 10.
std::string island_map() {
    std::istringstream in{std::string(kScriptedPlanMap)};
    std::string out;
    std::string line;
    int32_t row = -1;
    char owner = 'F';
    while (std::getline(in, line)) {
        if (line.rfind("grid = ", 0) == 0) {
            row = 0;
        } else if (row >= 0 && line.rfind("'''", 0) == 0) {
            row = -1;
        } else if (row >= 0) {
            if (row == 9 || row == 10) line.replace(10, 4, 4, owner);
            ++row;
        }
        if (line.rfind("[map.surface]", 0) == 0) owner = '.';
        if (line.rfind("[map.owner]", 0) == 0) owner = 'F';
        if (line.rfind("[map.weather]", 0) == 0) owner = '.';
        out += line + '\n';
    }
    return out;
}

inline constexpr MapPosition kIsland{12, 10};

class TransportLandingTest : public ScriptedPlanTest {
  protected:
    void SetUp() override {
        start([](Campaign&) {}, {}, island_map());
    }
    Ref<List<Ref<MapEdge>>> range_of(const MapPosition& p) {
        return game().calculate_unit_movement_range_list(game().unit_at(p), p, make_ref<PositionList>());
    }
    // Every land tile the transport on p could put its unit on gets a unit of the country that cannot
    // move.
    void crowd_landings(const MapPosition& p, int32_t country_id) {
        const Ref<PositionList> landings =
            game().calculate_unit_unload_list(p, game().unit_at(p), true, false);
        for (const MapPosition& q : *landings) put(country_id, Game::corps_id, q)->set_action_points(0);
    }
};

TEST_F(TransportLandingTest, PlanTableMatchesByCountryFirstGoalAndKind) {
    MainWindow& w = window();
    const Ref<PlanEvent> base = templates.at("Transport");
    EXPECT_FALSE(w.plan_list_has_plan(base));
    EXPECT_EQ(w.plan_list_index(base), 0);
    w.plan_list = make_ref<List<Ref<PlanEvent>>>();
    w.plan_size_list = make_ref<List<int32_t>>();
    EXPECT_FALSE(w.plan_list_has_plan(base));
    EXPECT_EQ(w.plan_list_index(base), 0);
    const auto variant = [&](int32_t country_id, int32_t id, MapPosition first) {
        Ref<PlanEvent> p = deep_copy(base);
        p->country_id = country_id;
        p->id = id;
        p->goal_position_list->put_i_th(first, 1);
        return p;
    };
    for (int32_t i = 0; i < 5; ++i) {
        w.plan_list->extend(variant(kPlanGermany, Game::transport_plan_id, {i, 1}));
        w.plan_size_list->extend(10 + i);
    }
    struct Case {
        const char* name;
        Ref<PlanEvent> plan;
        int32_t index;
    };
    Ref<PlanEvent> later_goals = variant(kPlanGermany, Game::transport_plan_id, {2, 1});
    later_goals->goal_position_list->extend({9, 9});
    later_goals->size = 7;
    const Case cases[] = {
        {"the third", variant(kPlanGermany, Game::transport_plan_id, {2, 1}), 3},
        {"other goals after the first", later_goals, 3},
        {"another kind", variant(kPlanGermany, Game::transport_minor_plan_id, {2, 1}), 0},
        {"another country", variant(kPlanFrance, Game::transport_plan_id, {2, 1}), 0},
        {"another first goal", variant(kPlanGermany, Game::transport_plan_id, {7, 1}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.plan_list_has_plan(c.plan), c.index != 0) << c.name;
        EXPECT_EQ(w.plan_list_index(c.plan), c.index) << c.name;
    }
    EXPECT_EQ(w.plan_size_list->i_th(w.plan_list_index(cases[0].plan)), 12);
    // A plan not in the list answers 0, and its size cannot be read.
    w.plan_list->remove_i_th(5);
    w.plan_size_list->remove_i_th(5);
    EXPECT_EQ(w.plan_list_index(variant(kPlanGermany, Game::transport_plan_id, {4, 1})), 0);
    EXPECT_ANY_THROW(w.plan_size_list->i_th(0));
}

TEST_F(TransportLandingTest, AmphibiousLandingNearestTheGoalByLandUnlessIcedOrOnAnotherResource) {
    Game& g = game();
    ship(kPlanGermany, Game::amphibious_transport_id, kPlanKiel);
    const std::optional<MapPosition> landing =
        g.calculate_best_amphibious_unload_position(kPlanKiel, kPlanBerlin);
    ASSERT_TRUE(landing.has_value());
    const Ref<PositionList> free = g.calculate_unit_unload_list(kPlanKiel, g.unit_at(kPlanKiel), true, false);
    ASSERT_TRUE(free->has(*landing));
    const float d = g.calculate_distance_between_land_positions(kPlanBerlin, *landing, false, false);
    for (const MapPosition& q : *free) {
        const float e = g.calculate_distance_between_land_positions(kPlanBerlin, q, false, false);
        EXPECT_GE(e, d);
        // Of tiles as near, the first of the unload list.
        if (e == d) {
            EXPECT_EQ(q, *landing);
            break;
        }
    }

    // Ice in the port's zone counts only when the weather is played.
    g.campaign->weather_zone_list->i_th(g.campaign->weather_map->item(kPlanKiel))->sea = Game::ice_sea;
    EXPECT_EQ(g.calculate_best_amphibious_unload_position(kPlanKiel, kPlanBerlin), landing);
    g.options->weather = true;
    EXPECT_FALSE(g.calculate_best_amphibious_unload_position(kPlanKiel, kPlanBerlin));

    // A mine is no place to land from.
    ship(kPlanGermany, Game::amphibious_transport_id, kPlanHamburg);
    g.resource_at(kPlanHamburg)->id = Game::mine_id;
    EXPECT_FALSE(g.calculate_best_amphibious_unload_position(kPlanHamburg, kPlanBerlin));
}

TEST_F(TransportLandingTest, AmphibiousLandingOnlyInTheGoalsLandRegion) {
    Game& g = game();
    // Off the island's north shore, four rows from the mainland.
    const MapPosition off_island{11, 8};
    ship(kPlanGermany, Game::amphibious_transport_id, off_island);
    EXPECT_FALSE(g.calculate_best_amphibious_unload_position(off_island, kPlanBerlin));
    const std::optional<MapPosition> ashore =
        g.calculate_best_amphibious_unload_position(off_island, kIsland);
    ASSERT_TRUE(ashore.has_value());
    EXPECT_EQ(g.land_connection_map->item(*ashore), g.land_connection_map->item(kIsland));
}

TEST_F(TransportLandingTest, OrdinaryTransportLandsOnlyInAPortWithRoomAshore) {
    Game& g = game();
    const MapPosition at_sea = neighbour(kPlanKiel, Direction::s);
    ship(kPlanGermany, Game::transport_id, at_sea);
    EXPECT_FALSE(g.calculate_best_transport_unload_position(at_sea));
    ship(kPlanGermany, Game::transport_id, kPlanKiel);
    const Ref<PositionList> free = g.calculate_unit_unload_list(kPlanKiel, g.unit_at(kPlanKiel), true, false);
    ASSERT_FALSE(free->is_empty());
    EXPECT_EQ(g.calculate_best_transport_unload_position(kPlanKiel), free->first());
    crowd_landings(kPlanKiel, kPlanGermany);
    EXPECT_FALSE(g.calculate_best_transport_unload_position(kPlanKiel));
}

TEST_F(TransportLandingTest, LandedUnitTakesAGoalElseStrikesFromOffTheBeach) {
    Game& g = game();
    // Landed on the coast by Hamburg; a French corps in France, three rows inland.
    const MapPosition beach{7, 6};
    put(kPlanGermany, Game::corps_id, beach);
    const MapPosition enemy{9, 3};
    put(kPlanFrance, Game::corps_id, enemy);
    const uint64_t before = headless->end_digest();
    const std::optional<MapPosition> strike = g.calculate_best_unload_position(beach, range_of(beach));
    EXPECT_EQ(headless->end_digest(), before);
    ASSERT_TRUE(strike.has_value());
    EXPECT_FALSE(g.has_unit(*strike));
    EXPECT_FALSE(g.adjacent_tile_type(*strike, Game::land_type_id, Game::naval_type_id, false));
    EXPECT_TRUE(neighbour_direction(*strike, enemy).has_value()) << strike->x << "," << strike->y;

    // A failure part way through the trials leaves the unit map as it was.
    {
        QueryFailureInjection failure("calculate_unit_strike_range_list", 1);
        EXPECT_ANY_THROW(g.calculate_best_unload_position(beach, range_of(beach)));
        EXPECT_TRUE(failure.fired());
    }
    EXPECT_EQ(headless->end_digest(), before);

    // From a tile off the beach it strikes where it stands.
    const MapPosition inland = neighbour(enemy, Direction::n);
    put(kPlanGermany, Game::corps_id, inland);
    EXPECT_EQ(g.calculate_best_unload_position(inland, range_of(inland)), inland);

    // A plan's empty goal in reach comes first.
    const Ref<PlanEvent> offensive = in_force("Build Up Offensive");
    const MapPosition goal = offensive->goal();
    ASSERT_TRUE(g.edge_list_has_map_position(range_of(inland), goal));
    EXPECT_EQ(g.calculate_best_unload_position(inland, range_of(inland)), goal);
}

// A landed unit's attack line names the rule of the search that chose its target, read after the
// search: when it stays on the beach, when it strikes from where it landed and when it moves first.
TEST_F(TransportLandingTest, TheLandedUnitsAttackLineNamesTheRuleThatChoseItsTarget) {
    const MapPosition enemy{9, 3};
    const MapPosition beside = neighbour(enemy, Direction::n);
    struct Case {
        const char* name;
        MapPosition landed;
        int32_t action_points;
    };
    const Case cases[] = {
        {"without action points", beside, 0},
        {"beside its target", beside, 5},
        {"two tiles off", neighbour(beside, Direction::n), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        window().ai_turn = true;
        put(kPlanFrance, Game::corps_id, enemy)->set_strength(1);
        put(kPlanGermany, Game::corps_id, c.landed)->set_action_points(c.action_points);
        game().combat_mode = 77;
        ui().clear();
        landed_unit_acts(window(), c.landed, LandingPlanRules{Game::transport_minor_plan_id, false});
        ASSERT_NE(game().combat_mode, 77);
        const std::string line = window().localized_text("#COMBAT=") + "(" + std::to_string(game().combat_mode) +
                                 "): " + window().unit_type_names()[Game::corps_id] + " -> ";
        EXPECT_EQ(std::count(ui().working_texts.begin(), ui().working_texts.end(), line), 1)
            << ::testing::PrintToString(ui().working_texts) << " " << line;
        const std::string stale = window().localized_text("#COMBAT=") + "(77)";
        for (const std::string& t : ui().working_texts) EXPECT_EQ(t.rfind(stale, 0), std::string::npos) << t;
    }
}

TEST_F(TransportLandingTest, AmphibiousDisembarkStaysOnItsTileUnlessAnotherIsStrictlyNearer) {
    Game& g = game();
    const MapPosition first_goal{5, 4};
    const MapPosition last_goal{5, 8};
    // On the coast, which an amphibious transport sails along; the beach by it lies next to the goal.
    const MapPosition own{5, 6};
    ship(kPlanGermany, Game::amphibious_transport_id, own);
    const Ref<MapEdge> here =
        g.calculate_best_amphibious_disembark_position(own, first_goal, last_goal, range_of(own));
    ASSERT_TRUE(here);
    EXPECT_EQ(here->node1, own);
    const MapPosition landing = here->node2;

    // The landing tile taken by a friendly unit: usable only when that unit can step aside.
    struct Case {
        const char* name;
        int32_t type;
        int32_t action_points;  // -1: as it comes
        bool rebasing;
        bool usable;
    };
    const Case cases[] = {
        {"a corps that can step aside", Game::corps_id, -1, false, true},
        {"a corps without action points", Game::corps_id, 0, false, false},
        {"an air fleet without rebasing", Game::air_fleet_id, -1, false, false},
        {"an air fleet with rebasing", Game::air_fleet_id, -1, true, true},
    };
    for (const Case& c : cases) {
        const Ref<Unit> blocker = put(kPlanGermany, c.type, landing);
        if (c.action_points >= 0) blocker->set_action_points(c.action_points);
        g.campaign->rebasing = c.rebasing;
        const Ref<MapEdge> e =
            g.calculate_best_amphibious_disembark_position(own, first_goal, last_goal, range_of(own));
        if (c.usable) {
            ASSERT_TRUE(e) << c.name;
            EXPECT_EQ(e->node2, landing) << c.name;
        } else if (e) {
            EXPECT_NE(e->node2, landing) << c.name;
        }
        g.remove_unit(landing);
    }
    g.campaign->rebasing = false;

    // Sailing: from farther out it goes to a tile that lands as near.
    g.remove_unit(own);
    const MapPosition out{5, 10};
    ship(kPlanGermany, Game::amphibious_transport_id, out);
    const Ref<MapEdge> sail =
        g.calculate_best_amphibious_disembark_position(out, first_goal, last_goal, range_of(out));
    ASSERT_TRUE(sail);
    EXPECT_NE(sail->node1, out);
    EXPECT_EQ(g.calculate_distance_between_land_positions(first_goal, sail->node2, false, false),
              g.calculate_distance_between_land_positions(first_goal, landing, false, false));
    // A transport on that tile keeps it out of reach; a fleet that can step aside does not.
    ship(kPlanGermany, Game::transport_id, sail->node1);
    const Ref<MapEdge> round =
        g.calculate_best_amphibious_disembark_position(out, first_goal, last_goal, range_of(out));
    ASSERT_TRUE(round);
    EXPECT_NE(round->node1, sail->node1);
}

TEST_F(TransportLandingTest, OrdinaryDisembarkAtTheGoalOrTheNearestStrongPort) {
    Game& g = game();
    const MapPosition at_sea = neighbour(kPlanHamburg, Direction::s);
    ship(kPlanGermany, Game::transport_id, at_sea);
    // Hamburg is too weak a port: Kiel, a few tiles along the coast, serves instead.
    EXPECT_EQ(g.calculate_best_transport_disembark_position(at_sea, kPlanHamburg, range_of(at_sea)),
              kPlanKiel);
    EXPECT_EQ(g.calculate_best_transport_disembark_position(at_sea, kPlanKiel, range_of(at_sea)), kPlanKiel);
    // An enemy port and an open beach hold no friendly resource.
    EXPECT_FALSE(g.calculate_best_transport_disembark_position(at_sea, kPlanBrest, range_of(at_sea)));
    EXPECT_FALSE(g.calculate_best_transport_disembark_position(at_sea, {5, 6}, range_of(at_sea)));
    // No substitute port for a country not fully mobilized.
    g.country(kPlanGermany)->mobilization = 99;
    EXPECT_FALSE(g.calculate_best_transport_disembark_position(at_sea, kPlanHamburg, range_of(at_sea)));
    g.country(kPlanGermany)->mobilization = 100;

    // On its goal port with every landing tile held by units that cannot move: nothing, as the
    // transport itself stands on the goal.
    g.remove_unit(at_sea);
    ship(kPlanGermany, Game::transport_id, kPlanKiel);
    EXPECT_EQ(g.calculate_best_transport_disembark_position(kPlanKiel, kPlanKiel, range_of(kPlanKiel)),
              kPlanKiel);
    crowd_landings(kPlanKiel, kPlanGermany);
    EXPECT_FALSE(g.calculate_best_transport_disembark_position(kPlanKiel, kPlanKiel, range_of(kPlanKiel)));
}

}  // namespace
}  // namespace qz7::testing
