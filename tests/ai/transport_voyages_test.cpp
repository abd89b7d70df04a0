// The computer's loaded transports sailing on for their plans: waypoints, the goal, the marks that
// travel with them, and a landing craft sunk on its way.
#include "engine/hex/hex_grid.h"
#include "engine/records/replay_types.h"
#include "tests/ai/scripted_plan_fixture.h"
#include "tests/fixtures/turn/replay_log.h"

namespace qz7::testing {
namespace {

// Copies the list into a vector, so that a whole route can be compared with a literal in one
// check, order included.
std::vector<MapPosition> waypoints_of(const PositionList& l) {
    return {l.begin(), l.end()};
}

// Each test puts loaded transports on the plans' map, runs a sailing phase of the window and reads
// the outcome twice: from the move entries in the log and from the unit, plan and waypoint maps.
class TransportVoyagesTest : public ScriptedPlanTest {
  protected:
    void SetUp() override {
        ScriptedPlanTest::SetUp();
        log.attach(window());
        // Combats of the computer's turn are fought without being shown.
        window().ai_turn = true;
    }
    // Runs before the fixture's members are destroyed, so the log is detached from the window
    // while it still exists.
    void TearDown() override { ReplayLog::detach(window()); }

    // A loaded transport of the plan on `at`, with its own copy of waypoints.
    Ref<Unit> loaded(const Ref<PlanEvent>& p, int32_t type, MapPosition at,
                     std::vector<MapPosition> waypoints) {
        const Ref<Unit> t = ship(kPlanGermany, type, at);
        mark(at, p);
        auto list = make_ref<PositionList>();
        for (const MapPosition& q : waypoints) list->extend(q);
        campaign().waypoint_map->put(list, at);
        return t;
    }
    std::vector<ReplayEntry> moves() const { return log.of_type(replay_type::move); }

    // Gathers entries from SetUp on. A test that wants only its later moves has to clear the
    // entries first.
    ReplayLog log;
};

TEST_F(TransportVoyagesTest, TransportSailsForItsGoalWithItsMarksAndNoDrawWithoutFog) {
    Game& g = game();
    const Ref<PlanEvent> p = in_force("Transport");
    const MapPosition from{12, 10};
    const Ref<Unit> t = loaded(p, Game::transport_id, from, {p->goal()});
    // Read before the voyage, because the entry on this tile is gone afterwards; the list found at
    // the end tile is compared with it.
    const Ref<PositionList> list = campaign().waypoint_map->item(from);
    // Counted after the scene is set, so that only draws made by the sailing itself can show up.
    const auto draws = g.rnd.steps();
    window().animate_sea_transport_move();
    EXPECT_EQ(g.rnd.steps(), draws);
    const std::vector<ReplayEntry> m = moves();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].value_1, 1);
    const MapPosition end = *m[0].end_position;
    EXPECT_EQ(g.unit_at(end), t);
    // Being nearer is enough: the goal need not lie within one turn's sailing.
    EXPECT_LT(g.calculate_distance_between_positions(end, p->goal()),
              g.calculate_distance_between_positions(from, p->goal()));
    EXPECT_EQ(campaign().plan_map->item(end), p);
    EXPECT_EQ(campaign().waypoint_map->item(end), list);
    // Both maps are keyed by tile, so the marks must leave the old tile as well as reach the new
    // one.
    EXPECT_FALSE(campaign().plan_map->item(from));
    EXPECT_FALSE(campaign().waypoint_map->item(from));
    // The landing craft's phase leaves it alone, and it is not taken twice.
    window().animate_amphibious_transport_move();
    window().animate_sea_transport_move();
    // The log still holds the first voyage, so a single entry means that neither later call added
    // a move.
    EXPECT_EQ(moves().size(), 1u);
}

TEST_F(TransportVoyagesTest, UnderFogOneDrawPerTransportAndTheKindNamedOnly) {
    Game& g = game();
    g.options->fog_of_war = true;
    const Ref<PlanEvent> p = in_force("Transport");
    loaded(p, Game::transport_id, {12, 10}, {p->goal()});
    const auto draws = g.rnd.steps();
    window().animate_sea_transport_move();
    EXPECT_GT(g.rnd.steps(), draws);
    const std::vector<ReplayEntry> m = moves();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].value_1 == 1 || m[0].value_1 == 5) << m[0].value_1;
    // The text stops at the arrow and is matched whole, so a line that went on to name a
    // destination would not be found.
    const std::string line = window().localized_text("#TRANSPORT=") +
                             "(6): " + window().unit_type_names()[Game::transport_id] + " -> ";
    EXPECT_NE(std::find(ui().working_texts.begin(), ui().working_texts.end(), line),
              ui().working_texts.end());
}

TEST_F(TransportVoyagesTest, AWaypointReachedIsDroppedEvenWithoutAMove) {
    const Ref<PlanEvent> p = in_force("Transport");
    // Its next waypoint is where it stands: nothing to sail for but the waypoint itself.
    const MapPosition at{12, 10};
    // The middle entry is the tile it stands on and has to go, while the goal before it and the
    // last entry stay.
    loaded(p, Game::transport_id, at, {p->goal(), at, p->goal_position_list->last()});
    window().animate_sea_transport_move();
    // The list travels with the transport, so where to look for it depends on whether a move was
    // logged.
    const Ref<PositionList> list =
        campaign().waypoint_map->item(moves().empty() ? at : *moves()[0].end_position);
    ASSERT_TRUE(list);
    EXPECT_EQ(waypoints_of(*list), (std::vector<MapPosition>{p->goal(), p->goal_position_list->last()}));
}

TEST_F(TransportVoyagesTest, LandingCraftWithAWaypointLeftAreSpentAndASunkOneLeavesItsPlan) {
    Game& g = game();
    const Ref<PlanEvent> p = in_force("Amphibious");
    const MapPosition from{10, 10};
    const MapPosition waypoint{13, 10};
    loaded(p, Game::amphibious_transport_id, from, {p->goal(), waypoint, p->goal_position_list->last()});
    p->size = 1;
    window().animate_amphibious_transport_move();
    std::vector<ReplayEntry> m = moves();
    ASSERT_EQ(m.size(), 1u);
    const MapPosition end = *m[0].end_position;
    const Ref<Unit> t = g.unit_at(end);
    ASSERT_TRUE(t);
    // The craft keeps its plan but has nothing left to act with this turn.
    EXPECT_EQ(t->action_points, 0);
    EXPECT_EQ(t->strikes, 0);
    EXPECT_EQ(campaign().plan_map->item(end), p);

    // A second craft sails beside a French battleship that sinks it: the plan is one smaller.
    const MapPosition second{10, 9};
    loaded(p, Game::amphibious_transport_id, second, {p->goal(), waypoint, p->goal_position_list->last()});
    // With one point of strength left, a loss in combat is fatal.
    g.unit_at(second)->strength = 1;
    // Rings the waypoint with battleships on its free water tiles. Tiles with a unit are passed
    // over, as the first craft may have ended on one of them.
    for (const Direction d : walk_order) {
        const MapPosition q = neighbour(waypoint, d);
        if (!g.has_unit(q) && g.tile_at(q)->type_id == Game::water_tile_type_id)
            put(kPlanFrance, Game::battleship_id, q);
    }
    // Read after the second craft is marked, so that the difference checked below is the loss
    // alone.
    const int32_t size = p->size;
    // Drops the first craft's voyage, so that the first move found is the second craft's.
    log.entries.clear();
    window().animate_amphibious_transport_move();
    m = moves();
    ASSERT_EQ(m.size(), 1u);
    // An empty end tile means the craft was sunk. The other branch fails the test, so the checks
    // on the plan cannot be skipped unnoticed.
    if (!g.has_unit(*m[0].end_position)) {
        EXPECT_EQ(p->size, size - 1);
        EXPECT_FALSE(campaign().plan_map->item(second));
        EXPECT_FALSE(campaign().waypoint_map->item(second));
    } else {
        ADD_FAILURE() << "the craft survived at " << m[0].end_position->x << "," << m[0].end_position->y;
    }
}

}  // namespace
}  // namespace qz7::testing
