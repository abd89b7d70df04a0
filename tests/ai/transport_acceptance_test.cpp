// The sea lift's choices at their edges: ties between landing tiles, how far a substitute port may
// lie from the goal, sea tiles that hold an enemy's resource, the boarding's line under fog, the reach
// a transport sails in, a waypoint on the sea loops, and what landed troops do first.
#include <functional>

#include "engine/hex/hex_grid.h"
#include "engine/records/replay_types.h"
#include "tests/ai/sea_lift_fixture.h"

namespace qz7::testing {
namespace {

// Beside Kiel, on the southern sea's coast.
inline constexpr MapPosition kAcceptanceBesideKiel{3, 5};

class TransportAcceptanceTest : public SeaLiftTest {
  protected:
    Ref<List<Ref<MapEdge>>> reach_of(const MapPosition& p) {
        return game().calculate_unit_movement_range_list(game().unit_at(p), p, make_ref<PositionList>());
    }
    // A transport of the kind with a corps aboard and action points for any voyage on this map.
    Ref<Unit> far_sailing(int32_t type, MapPosition at) {
        const Ref<Unit> t = ship(kPlanGermany, type, at);
        t->set_action_points(30);
        return t;
    }
    // A loaded transport of the plan on `at`, with its own waypoint list.
    Ref<Unit> loaded(const Ref<PlanEvent>& p, MapPosition at, std::vector<MapPosition> waypoints) {
        const Ref<Unit> t = ship(kPlanGermany, Game::transport_id, at);
        mark(at, p);
        auto list = make_ref<PositionList>();
        for (const MapPosition& q : waypoints) list->extend(q);
        campaign().waypoint_map->put(list, at);
        return t;
    }
    // A resource of the kind on the tile, which goes to the country.
    void town(int32_t kind, const MapPosition& at, int32_t owner) {
        campaign().resource_map->put(campaign::make_resource(kind, 10), at);
        const Ref<Tile> t = game().tile_at(at);
        t->country_id = t->control_id = owner;
        game().movement_state_changed_at(at);
    }
    bool shown(const std::string& line) {
        const auto& texts = ui().working_texts;
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }
};

TEST_F(TransportAcceptanceTest, LandingTilesAsNearTheGoalGoInUnloadListOrder) {
    Game& g = game();
    ship(kPlanGermany, Game::amphibious_transport_id, kPlanKiel);
    // West of Berlin: three of Kiel's landing tiles lie two steps from it.
    const MapPosition goal{1, 4};
    const Ref<PositionList> free = g.calculate_unit_unload_list(kPlanKiel, g.unit_at(kPlanKiel), true, false);
    float best = 1000.0f;
    for (const MapPosition& q : *free)
        best = std::min(best, g.calculate_distance_between_land_positions(goal, q, false, false));
    std::vector<MapPosition> nearest;
    for (const MapPosition& q : *free)
        if (g.calculate_distance_between_land_positions(goal, q, false, false) == best) nearest.push_back(q);
    ASSERT_GE(nearest.size(), 2u) << "no tie to break";
    EXPECT_EQ(g.calculate_best_amphibious_unload_position(kPlanKiel, goal), nearest[0]);
    // The first taken, the second of them.
    put(kPlanGermany, Game::corps_id, nearest[0]);
    EXPECT_EQ(g.calculate_best_amphibious_unload_position(kPlanKiel, goal), nearest[1]);
}

TEST_F(TransportAcceptanceTest, ASubstitutePortServesUpToFiveStepsByLandFromTheGoalsBeach) {
    // The coast German all along, Kiel its only strong port, a weak one east of it by turns.
    std::string map = kScriptedPlanMap;
    const std::string split = "~GGGGGGGGFFFFFFFF~";
    for (size_t at = map.find(split); at != std::string::npos; at = map.find(split, at))
        map.replace(at, split.size(), "~GGGGGGGGGGGGGGGG~");
    start([](Campaign&) {}, {}, map);
    Game& g = game();
    for (const MapPosition& p : {kPlanHamburg, kPlanBrest}) g.campaign->resource_map->put(Ref<Resource>(), p);
    g.movement_state_changed();
    const MapPosition at_sea{8, 8};
    far_sailing(Game::transport_id, at_sea);
    const auto beach = [&](const MapPosition& p) {
        return *g.adjacent_tile_type_position(p, Game::naval_type_id, Game::land_type_id, false);
    };
    bool at_five = false, beyond = false;
    for (int32_t x = 5; x <= 16; ++x) {
        const MapPosition weak{x, 6};
        g.campaign->resource_map->put(campaign::make_resource(Game::port_id, 4), weak);
        g.movement_state_changed_at(weak);
        const float d =
            g.calculate_distance_between_land_positions(beach(kPlanKiel), beach(weak), false, false);
        at_five = at_five || d == 5.0f;
        beyond = beyond || d > 5.0f;
        const std::optional<MapPosition> expected =
            d <= 5.0f ? std::optional<MapPosition>(kPlanKiel) : std::nullopt;
        EXPECT_EQ(g.calculate_best_transport_disembark_position(at_sea, weak, reach_of(at_sea)), expected)
            << "a weak port at " << x << ", " << d << " from Kiel's beach";
        g.campaign->resource_map->put(Ref<Resource>(), weak);
        g.movement_state_changed_at(weak);
    }
    EXPECT_TRUE(at_five);
    EXPECT_TRUE(beyond);
}

TEST_F(TransportAcceptanceTest, LandingCraftNeverSailOntoATileWithAnEnemysResource) {
    Game& g = game();
    // An empty port, open to an enemy's ships, on the sea before Brest: the last goal, and the first
    // tile the landing craft look at to land beside the first goal north of Brest.
    const MapPosition first_goal = neighbour(kPlanBrest, Direction::n);
    const MapPosition moorings = neighbour(kPlanBrest, Direction::s);
    ASSERT_EQ(g.tile_at(moorings)->type_id, Game::water_tile_type_id);
    campaign().resource_map->put(campaign::make_resource(Game::port_id, 0), moorings);
    const MapPosition out{14, 10};
    const Ref<Unit> craft = far_sailing(Game::amphibious_transport_id, out);
    struct Case {
        const char* name;
        int32_t holder;
        bool from_moorings;
    };
    const Case cases[] = {{"French", kPlanFrance, false}, {"German", kPlanGermany, true}};
    for (const Case& c : cases) {
        const Ref<Tile> t = g.tile_at(moorings);
        t->country_id = t->control_id = c.holder;
        g.movement_state_changed_at(moorings);
        const Ref<List<Ref<MapEdge>>> reach =
            g.calculate_unit_movement_range_list_for_ai_naval_units(craft, out, false, true, false);
        ASSERT_TRUE(g.edge_list_has_map_position(reach, moorings)) << c.name;
        const Ref<MapEdge> e =
            g.calculate_best_amphibious_disembark_position(out, first_goal, moorings, reach);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->node1 == moorings, c.from_moorings) << c.name;
    }
}

TEST_F(TransportAcceptanceTest, UnderFogTheLandingCraftsBoardingLineNamesTheirKind) {
    struct Case {
        const char* name;
        bool fogged_ends;
        bool line;
    };
    const Case cases[] = {{"seen", false, true}, {"both ends out of sight", true, false}};
    for (const Case& c : cases) {
        begin();
        game().options->fog_of_war = true;
        const Ref<Unit> u = put(kPlanGermany, Game::corps_id, kAcceptanceBesideKiel);
        u->name = "Kiel Corps";
        mark(kAcceptanceBesideKiel, in_force("Build Up Amphibious"));
        game().sorted_offensive_land_unit_list = make_ref<PositionList>();
        game().sorted_offensive_land_unit_list->extend(kAcceptanceBesideKiel);
        const int32_t fog = c.fogged_ends ? 1 : 0;
        campaign().ai_fog_of_war_map->put(fog, kAcceptanceBesideKiel);
        campaign().ai_fog_of_war_map->put(fog, kPlanKiel);
        game().movement_state_changed();
        window().animate_amphibious_transport();
        EXPECT_EQ(of_type(replay_type::amphibious_boarding).size(), 1u) << c.name;
        EXPECT_EQ(shown(window().localized_text("#TRANSPORT=") +
                        "(1): " + window().unit_type_names()[Game::amphibious_transport_id] + " -> "),
                  c.line)
            << c.name;
        for (const std::string& t : ui().working_texts) EXPECT_EQ(t.find("Kiel Corps"), std::string::npos);
    }
}

TEST_F(TransportAcceptanceTest, APortOnlyTheGeneralRangeReachesIsSailedForWithRangeCodeZero) {
    struct Case {
        const char* name;
        bool destroyer_off_kiel;
        int32_t code;
    };
    const Case cases[] = {{"open sea", false, 3}, {"a French destroyer seen off Kiel", true, 0}};
    for (const Case& c : cases) {
        begin();
        const Ref<PlanEvent> plan = in_force("Transport");
        plan->goal_position_list->put_i_th(kPlanKiel, 1);
        if (c.destroyer_off_kiel) {
            const MapPosition off = neighbour(kPlanKiel, Direction::s);
            put(kPlanFrance, Game::destroyer_id, off);
            campaign().fog_of_war_map->put(Game::spotted_fog, off);
            game().movement_state_changed_at(off);
        }
        loaded(plan, {5, 9}, {kPlanKiel});
        window().animate_sea_transport_move_and_unload();
        const std::vector<ReplayEntry> sailed = of_type(replay_type::move);
        ASSERT_FALSE(sailed.empty()) << c.name;
        EXPECT_EQ(sailed[0].end_position, kPlanKiel) << c.name;
        EXPECT_EQ(sailed[0].value_1, c.code) << c.name;
        EXPECT_EQ(of_type(replay_type::unloading).size(), 1u) << c.name;
    }
}

TEST_F(TransportAcceptanceTest, AVoyageCutShortByAHiddenShipLandsFromWhereItStopped) {
    Game& g = game();
    g.options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    const Ref<PlanEvent> plan = in_force("Transport");
    plan->goal_position_list->put_i_th(kPlanKiel, 1);
    // Two steps east of Kiel along the coast, through a second strong port.
    const MapPosition from{7, 6};
    const MapPosition halfway = neighbour(kPlanKiel, Direction::e);
    ASSERT_EQ(neighbour(from, Direction::w), halfway);
    town(Game::port_id, halfway, kPlanGermany);
    loaded(plan, from, {kPlanKiel});
    // A weak French destroyer out of sight beside the halfway port only.
    const MapPosition lair = neighbour(halfway, Direction::s);
    ASSERT_FALSE(neighbour_direction(lair, from));
    ASSERT_FALSE(neighbour_direction(lair, kPlanKiel));
    put(kPlanFrance, Game::destroyer_id, lair, 1);
    campaign().fog_of_war_map->put(1, lair);
    g.movement_state_changed();
    window().animate_sea_transport_move_and_unload();
    const std::vector<ReplayEntry> sailed = of_type(replay_type::move);
    ASSERT_FALSE(sailed.empty());
    EXPECT_EQ(sailed[0].start_position, from);
    EXPECT_EQ(sailed[0].end_position, halfway);
    const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].start_position, halfway);
}

TEST_F(TransportAcceptanceTest, AWaypointCloseByIsDroppedOnlyWhenBothLieOnTheSeaLoops) {
    // A transport boxed in on the loop's start, its next waypoint two sea steps east.
    const MapPosition next{13, 8};
    struct Case {
        const char* name;
        bool waypoint_on_loop;
        bool transport_on_loop;
        bool dropped;
    };
    const Case cases[] = {
        {"both on the loops", true, true, true},
        {"the waypoint off them", false, true, false},
        {"the transport off them", true, false, false},
    };
    for (const Case& c : cases) {
        begin();
        Campaign& cc = campaign();
        const Ref<PositionList> loop = cc.loop_event_list->first()->list.cast<PositionList>();
        if (c.waypoint_on_loop) loop->extend(next);
        if (!c.transport_on_loop) loop->prune_all(kPlanLoopStart);
        for (const Direction d : walk_order)
            put(kPlanGermany, Game::destroyer_id, neighbour(kPlanLoopStart, d))->set_action_points(0);
        const Ref<PlanEvent> plan = in_force("Transport");
        // One step would take it onto a ship, so it stays.
        loaded(plan, kPlanLoopStart, {plan->goal(), next, plan->goal_position_list->last()})
            ->set_action_points(1);
        window().animate_sea_transport_move();
        const Ref<PositionList> left = cc.waypoint_map->item(kPlanLoopStart);
        ASSERT_TRUE(left) << c.name;
        EXPECT_EQ(left->count(), c.dropped ? 2 : 3) << c.name;
        EXPECT_EQ(left->has(next), !c.dropped) << c.name;
    }
}

// A transport of a Transport plan in Kiel, its corps about to land; what the corps does next.
class SeaLandingAcceptanceTest : public TransportAcceptanceTest {
  protected:
    void SetUp() override {
        begin();
        plan = in_force("Transport");
        plan->goal_position_list->put_i_th(kPlanKiel, 1);
        loaded(plan, kPlanKiel, {kPlanKiel});
    }
    // The free land neighbours of `p` that hold nothing, in walk order.
    std::vector<MapPosition> open_land_beside(const MapPosition& p) {
        std::vector<MapPosition> out;
        for (const Direction d : walk_order) {
            const MapPosition q = neighbour(p, d);
            if (game().tile_at(q)->type_id == Game::land_tile_type_id && !game().has_unit(q) &&
                !game().resource_at(q))
                out.push_back(q);
        }
        return out;
    }
    // The unit fights with its country's values of its kind.
    Ref<Unit> armed(const Ref<Unit>& u) {
        u->combat_target_info = deep_copy(game().country(u->country_id)->combat_target_info->item(u->id));
        u->action_points = u->combat_target_info->ap;
        return u;
    }
    bool beside(const MapPosition& a, const MapPosition& b) { return neighbour_direction(a, b).has_value(); }

    Ref<PlanEvent> plan;
};

TEST_F(SeaLandingAcceptanceTest, TheLandedCorpsTakesAnEmptyTownUnlessItHoldsAThreatenedCity) {
    struct Case {
        const char* name;
        int32_t resource;  // on the landing tile; -1 none
        bool threatened;
        bool advances;
    };
    const Case cases[] = {
        {"open ground, an enemy near", -1, true, true},
        {"a mine, an enemy near", Game::mine_id, true, true},
        {"a city, an enemy near", Game::city_id, true, false},
        {"a city, no enemy near", Game::city_id, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Game& g = game();
        const std::optional<MapPosition> landing = g.calculate_best_transport_unload_position(kPlanKiel);
        ASSERT_TRUE(landing);
        // An empty French village beside the landing tile but not beside the port.
        std::optional<MapPosition> village;
        for (const MapPosition& q : open_land_beside(*landing))
            if (!beside(q, kPlanKiel) && q != kPlanKiel) village = village ? village : q;
        ASSERT_TRUE(village);
        town(Game::village_id, *village, kPlanFrance);
        if (c.resource >= 0) town(c.resource, *landing, kPlanGermany);
        if (c.threatened) {
            // Two steps off, beside neither the landing tile nor the village.
            std::optional<MapPosition> post;
            for (const MapPosition& q : open_land_beside(*village))
                for (const MapPosition& r : open_land_beside(q))
                    if (!post && r != *landing && !beside(r, *landing) && !beside(r, *village)) post = r;
            ASSERT_TRUE(post);
            put(kPlanFrance, Game::corps_id, *post);
        }
        ASSERT_EQ(g.calculate_best_transport_unload_position(kPlanKiel), landing);
        window().animate_sea_transport_move_and_unload();
        ASSERT_EQ(of_type(replay_type::unloading).size(), 1u);
        ASSERT_EQ(of_type(replay_type::unloading)[0].end_position, landing);
        bool moved_to_village = false;
        for (const ReplayEntry& e : of_type(replay_type::move))
            moved_to_village = moved_to_village || (e.start_position == landing && e.end_position == village);
        EXPECT_EQ(moved_to_village, c.advances);
        const Ref<Unit> stays = g.unit_at(*landing);
        EXPECT_EQ(stays && stays->id == Game::corps_id, !c.advances);
    }
}

TEST_F(SeaLandingAcceptanceTest, TheUnitThatMakesRoomAshoreAttacksWhileItsStrikesLastButNotFromTheAir) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t attacks;
    };
    const Case cases[] = {{"a corps with two strikes", Game::corps_id, 2},
                          {"an air fleet", Game::air_fleet_id, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Game& g = game();
        campaign().rebasing = true;
        const Ref<PositionList> beaches =
            g.calculate_unit_unload_list(kPlanKiel, g.unit_at(kPlanKiel), true, false);
        for (const MapPosition& q : *beaches) put(kPlanGermany, Game::corps_id, q)->set_action_points(0);
        // The last one may step aside.
        const MapPosition from = beaches->last();
        g.remove_unit(from);
        const Ref<Unit> mover = armed(put(kPlanGermany, c.kind, from));
        mover->strikes = 2;
        const std::optional<MapPosition> aside = g.calculate_nearest_unit_bump_position(from, reach_of(from));
        ASSERT_TRUE(aside);
        // Weak French corps that hold ground beside the tile it steps aside to, out of the way of its
        // move.
        int32_t placed = 0;
        for (const Direction d : walk_order) {
            const MapPosition q = neighbour(*aside, d);
            if (q.x < 0 || q.y < 0 || q.x >= g.map_width || q.y >= g.map_height) continue;
            if (placed == 3 || q == from || beside(q, from) || g.has_unit(q) ||
                g.tile_at(q)->type_id != Game::land_tile_type_id)
                continue;
            g.tile_at(q)->control_id = kPlanFrance;
            armed(put(kPlanFrance, Game::corps_id, q, 1));
            ++placed;
        }
        ASSERT_GE(placed, 2);
        ASSERT_EQ(g.calculate_nearest_unit_bump_position(from, reach_of(from)), aside);
        window().animate_sea_transport_move_and_unload();
        const std::vector<ReplayEntry> moves = of_type(replay_type::move);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves[0].start_position, from);
        EXPECT_EQ(moves[0].end_position, aside);
        int32_t attacks = 0;
        for (const ReplayEntry& e : of_type(replay_type::combat)) attacks += e.start_position == aside;
        EXPECT_EQ(attacks, c.attacks);
    }
}

}  // namespace
}  // namespace qz7::testing
