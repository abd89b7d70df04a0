// The computer's loaded transports sailing for the port by their plan's goal and putting the troops
// ashore: who is taken, the range codes, room made ashore, and the plan's books.
#include "engine/core/deep.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/replay_types.h"
#include "tests/ai/scripted_plan_fixture.h"
#include "tests/fixtures/turn/replay_log.h"

namespace qz7::testing {
namespace {

// Each test puts loaded German transports on the map, runs one pass of
// animate_sea_transport_move_and_unload and reads the result from the replay log, the plan map and
// the plan's sizes. The plan is the Transport template in force with its first goal moved to Kiel,
// so a transport with one waypoint left is bound for that port. Tests that need a fresh map call
// SetUp again, which builds a new game and a new plan but keeps the same log object.
class SeaTransportLandingTest : public ScriptedPlanTest {
  protected:
    void SetUp() override {
        ScriptedPlanTest::SetUp();
        // The log outlives a repeated SetUp, so the entries of the case before must go or they
        // would be counted again.
        log.entries.clear();
        log.attach(window());
        window().ai_turn = true;
        plan = in_force("Transport");
        // Goal lists count from 1. Kiel replaces Hamburg, whose strength the base fixture cuts to
        // 4.
        plan->goal_position_list->put_i_th(kPlanKiel, 1);
        // Landings are deducted from this value: a corps put ashore leaves 4.
        plan->initial_size = 5;
    }
    void TearDown() override { ReplayLog::detach(window()); }

    // By default the transport's own list holds just Kiel, the plan's first goal.
    Ref<Unit> loaded(MapPosition at, int32_t waypoints = 1, int32_t cargo = Game::corps_id) {
        return loaded_for(plan, Game::transport_id, at, waypoints, cargo);
    }
    std::vector<ReplayEntry> of_type(int32_t type) const { return log.of_type(type); }

    ReplayLog log;
    Ref<PlanEvent> plan;
};

TEST_F(SeaTransportLandingTest, SailsIntoThePortLandsAndTheUnitLeavesThePlan) {
    Game& g = game();
    const MapPosition from{5, 9};
    loaded(from);
    // loaded() marks the tile for the plan, which takes its size from 0 to 1.
    ASSERT_EQ(plan->size, 1);
    window().animate_sea_transport_move_and_unload();
    const std::vector<ReplayEntry> sailed = of_type(replay_type::move);
    ASSERT_GE(sailed.size(), 1u);
    EXPECT_EQ(sailed[0].start_position, from);
    EXPECT_EQ(sailed[0].end_position, kPlanKiel);
    EXPECT_EQ(sailed[0].value_1, 3);
    const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].start_position, kPlanKiel);
    const MapPosition beach = *unloaded[0].end_position;
    EXPECT_TRUE(neighbour_direction(beach, kPlanKiel).has_value());
    EXPECT_EQ(plan->size, 0);
    EXPECT_EQ(plan->initial_size, 4);
    // The mark must be gone from the whole map: the starting tile at sea, the port and the beach.
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y)
            EXPECT_FALSE(campaign().plan_map->item(x, y)) << x << "," << y;
    // Cargo is held inside its transport, so a corps found on a tile has gone ashore.
    bool landed = false;
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            const Ref<Unit> u = g.unit_at({x, y});
            landed = landed || (u && u->id == Game::corps_id);
        }
    EXPECT_TRUE(landed);
}

TEST_F(SeaTransportLandingTest, AWaypointLeftIsTheVoyagesBusiness) {
    // Kiel and (4, 6) are both still queued, so this pass must leave the transport alone, neither
    // sailing nor unloading it.
    loaded({5, 9}, 2);
    window().animate_sea_transport_move_and_unload();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SeaTransportLandingTest, OnItsPortItLandsAtOnceAndAGunDoesNotCountAgainstTheFirstSize) {
    struct Case {
        const char* name;
        int32_t plan_id;
        int32_t cargo;
        int32_t initial_size;
        int32_t wanted = 5;  // the plan's initial size before the landing
    };
    // The initial size falls from 5 to 4 for a corps and stays at 5 for artillery of a Transport
    // plan, yet artillery of a Transport Minor plan does lower it. The last case starts at 0 and
    // must not drop to -1.
    const Case cases[] = {
        {"a corps of a Transport plan", Game::transport_plan_id, Game::corps_id, 4},
        {"artillery of a Transport plan", Game::transport_plan_id, Game::artillery_id, 5},
        {"artillery of a Transport Minor plan", Game::transport_minor_plan_id, Game::artillery_id, 4},
        {"a corps of a Transport plan that wants none", Game::transport_plan_id, Game::corps_id, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        plan->id = c.plan_id;
        plan->initial_size = c.wanted;
        loaded(kPlanKiel, 1, c.cargo);
        window().animate_sea_transport_move_and_unload();
        // Already in port, the transport has no voyage to make before it unloads.
        EXPECT_TRUE(of_type(replay_type::move).empty() ||
                    of_type(replay_type::move)[0].start_position != kPlanKiel)
            << c.name;
        ASSERT_EQ(of_type(replay_type::unloading).size(), 1u) << c.name;
        EXPECT_EQ(plan->initial_size, c.initial_size) << c.name;
        TearDown();
    }
}

TEST_F(SeaTransportLandingTest, RoomIsMadeAshoreWhenEveryLandingTileIsTaken) {
    Game& g = game();
    const Ref<Unit> t = loaded(kPlanKiel);
    // The landing tiles are listed while they are still empty. Each then gets a corps without
    // action points, which cannot step aside.
    const Ref<PositionList> beaches = g.calculate_unit_unload_list(kPlanKiel, t, true, false);
    for (const MapPosition& q : *beaches) put(kPlanGermany, Game::corps_id, q)->set_action_points(0);
    // The last one may step aside.
    g.unit_at(beaches->last())->set_action_points(3);
    window().animate_sea_transport_move_and_unload();
    const std::vector<ReplayEntry> aside = of_type(replay_type::move);
    // There is one move only: the corps makes way while the transport stays in port, and the cargo
    // then takes the tile it left.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].start_position, beaches->last());
    EXPECT_EQ(aside[0].value_1, 0);
    const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].end_position, beaches->last());

    // Nobody can make room: the transport keeps its cargo and its mark.
    SetUp();
    const Ref<Unit> full = loaded(kPlanKiel);
    const Ref<PositionList> taken = game().calculate_unit_unload_list(kPlanKiel, full, true, false);
    for (const MapPosition& q : *taken) put(kPlanGermany, Game::corps_id, q)->set_action_points(0);
    window().animate_sea_transport_move_and_unload();
    EXPECT_TRUE(of_type(replay_type::unloading).empty());
    EXPECT_EQ(campaign().plan_map->item(kPlanKiel), plan);
    EXPECT_TRUE(full.cast<Transport>()->unit);
    TearDown();
}

// Under fog of war a hidden French cruiser lies beside Kiel, so that the cruiser in the port can
// make no way when the first transport bids it make room: its move of no length is played and spends
// it, and the second transport bound for Kiel does not send it off again.
TEST_F(SeaTransportLandingTest, AShipThatCouldNotMakeRoomIsNotAskedAgain) {
    const auto cruiser = [&](int32_t country_id, MapPosition at) {
        const Ref<Unit> u = put(country_id, Game::cruiser_id, at);
        // The unit gets its own copy of its country's cruiser values, and its action points from
        // them, so it does not fail to move for want of points.
        u->combat_target_info = deep_copy(game().country(country_id)->combat_target_info->item(Game::cruiser_id));
        u->set_action_points(u->combat_target_info->ap);
        return u;
    };
    const Ref<Unit> blocker = cruiser(kPlanGermany, kPlanKiel);
    loaded({5, 9});
    loaded({6, 9});
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    cruiser(kPlanFrance, {2, 7});
    campaign().fog_of_war_map->put(1, {2, 7});
    // The fog was written straight into the options and the map, so the game has to be told that
    // the ground for movement has changed.
    game().movement_state_changed();
    window().animate_sea_transport_move_and_unload();
    std::vector<ReplayEntry> from_kiel;
    for (const ReplayEntry& e : log.entries)
        if (e.start_position == kPlanKiel) from_kiel.push_back(e);
    // An unloading would start at Kiel too, so a single entry shows both that the blocker was
    // asked once and that neither transport landed.
    ASSERT_EQ(from_kiel.size(), 1u);
    EXPECT_EQ(from_kiel[0].type, replay_type::move);
    EXPECT_EQ(from_kiel[0].end_position, kPlanKiel);
    EXPECT_EQ(blocker->action_points, 0);
    EXPECT_EQ(game().unit_at(kPlanKiel), blocker);
}

}  // namespace
}  // namespace qz7::testing
