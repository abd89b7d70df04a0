// Whether a path laid out for a unit is worth following this turn: a tile to stop on within what the
// action points cover, and, by land or by sea, only tiles the unit may cross. The paths are laid out
// by hand along the map's rows, one step each.
#include <functional>

#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

// A test lays a way with path(), puts a German unit on its start with german() and asks a routine
// through valid(), so a row can vary the unit, the ground or the way while the rest stays the
// same.
class PathValidity : public LandWarTest {
  public:
    // A path through the positions, the first the start, each step costing 1.
    Ref<Edges> path(std::initializer_list<MapPosition> positions) {
        // The first edge leads from the start to itself at cost 0 and the costs add up along the
        // way: three positions a, b, c give a-a at 0, a-b at 1 and b-c at 2. The list needs at
        // least one position, since the first is read before the loop.
        auto edges = make_ref<Edges>();
        MapPosition before = *positions.begin();
        float cost = 0.0f;
        for (const MapPosition& p : positions) {
            edges->extend(MapEdge::make(before, p, cost));
            before = p;
            cost += 1.0f;
        }
        return edges;
    }
    enum class Routine { land, naval, generic };
    // Passes the same arguments and the same two flags to whichever routine is chosen, so a
    // differing answer for one way comes from the routines themselves.
    bool valid(Routine r, const Ref<Unit>& u, const MapPosition& start, const MapPosition& destination,
               const Ref<Edges>& edges) {
        Game& g = game();
        switch (r) {
            case Routine::land:
                return g.valid_land_path_list(u, start, destination, edges, false, true);
            case Routine::naval:
                return g.valid_naval_path_list(u, start, destination, edges, false, true);
            case Routine::generic:
                return g.valid_generic_path_list(u, start, destination, edges, false, true);
        }
        return false;
    }
    // The action points are set after the unit is placed and are compared with the summed costs of
    // path(): with 4 of them a way of four steps is covered to its last tile.
    Ref<Unit> german(int32_t kind, MapPosition at, int32_t action_points = 10) {
        const Ref<Unit> u = put(kOpportunityGermany, kind, at);
        u->action_points = action_points;
        return u;
    }
};

// Along row 4 from (2, 4) eastwards, two columns a step.
constexpr MapPosition kWay[] = {{2, 4}, {4, 4}, {6, 4}, {8, 4}, {10, 4}, {12, 4}};

TEST_F(PathValidity, AnEmptyPathIsNoPathAndCutsNothing) {
    const Ref<Unit> u = german(Game::corps_id, kWay[0]);
    for (const Routine r : {Routine::land, Routine::naval, Routine::generic})
        EXPECT_FALSE(valid(r, u, kWay[0], kWay[3], make_ref<Edges>()));
    // The count covers all three calls above: an empty path is turned down before the query that
    // shortens a path to the action points is made.
    EXPECT_EQ(query_count("calculate_shortest_unit_movement_path_restricted_by_action_points"), 0);
}

struct LandCase {
    const char* name;
    int32_t kind;
    // Sets up the way of kWay[0] .. kWay[4] for the unit on its start.
    std::function<void(PathValidity&, Unit&)> setup;
    // The answers expected of the two routines for the same unit and way; they differ only in the
    // row of the occupier with mobilization 90.
    bool land, generic;
};

const LandCase kLandCases[] = {
    {"a corps with the way open", Game::corps_id, [](PathValidity&, Unit&) {}, true, true},
    {"no action points: only the start is covered", Game::corps_id,
     [](PathValidity&, Unit& u) { u.action_points = 0; }, false, false},
    {"every later covered tile held, by either side", Game::corps_id,
     [](PathValidity& t, Unit&) {
         // With the unit itself on kWay[0], these four corps leave no tile of the way free to stop
         // on, though the 4 action points reach them all.
         t.german(Game::corps_id, kWay[1]);
         t.german(Game::corps_id, kWay[2]);
         t.german(Game::corps_id, kWay[3]);
         t.enemy(Game::corps_id, kWay[4]);
     },
     false, false},
    {"an air fleet whose one free covered tile is the side's", Game::air_fleet_id,
     [](PathValidity& t, Unit&) {
         // Leaves only kWay[3], at (8, 4) and cost 3, free to stop on.
         t.german(Game::corps_id, kWay[1]);
         t.german(Game::corps_id, kWay[2]);
         t.enemy(Game::corps_id, kWay[4]);
     },
     true, true},
    {"an air fleet whose one free covered tile is the enemy's", Game::air_fleet_id,
     [](PathValidity& t, Unit&) {
         // Leaves only kWay[4], at (10, 4) and cost 4, free. That is just what the 4 action points
         // cover, so it is the ground's holder that rules it out, as the paratroops of the next
         // row show on the same tile.
         t.german(Game::corps_id, kWay[1]);
         t.german(Game::corps_id, kWay[2]);
         t.german(Game::corps_id, kWay[3]);
     },
     false, false},
    {"prepared paratroops whose one free covered tile is the enemy's", Game::paratroops_id,
     [](PathValidity& t, Unit& u) {
         // The cast is to a reference and throws if the unit placed is not a Paratroops, so this
         // setup fits only a row of that kind.
         dynamic_cast<Paratroops&>(u).set_prepared(true);
         t.german(Game::corps_id, kWay[1]);
         t.german(Game::corps_id, kWay[2]);
         t.german(Game::corps_id, kWay[3]);
     },
     true, true},
    {"a country of the other side at peace with the unit's across the way", Game::corps_id,
     [](PathValidity& t, Unit&) {
         // Alignment and full mobilization alone do not open country 3's ground to the unit:
         // kWay[1] bars the way for both routines.
         t.country(3).alignment = Game::allied_alignment;
         t.country(3).set_mobilization(100);
         t.held_by(3, kWay[1]);
     },
     false, false},
    {"a surrendered country whose occupier is not at war footing", Game::corps_id,
     [](PathValidity& t, Unit&) {
         t.country(11).set_surrendered(true);
         t.country(11).set_occupier_id(3);
         // This value is all that differs from the next row, where it is 100: at 90 the land
         // routine refuses the tile of country 11, while the generic one lets the way pass.
         t.country(3).set_mobilization(90);
         t.game().tile_at(kWay[1])->country_id = 11;
         t.game().tile_at(kWay[1])->control_id = kOpportunityFrance;
         // The tile's owner and holder were written directly, so the game has to be told that what
         // movement depends on has changed.
         t.game().movement_state_changed();
     },
     false, true},
    {"a surrendered country whose occupier is at war footing", Game::corps_id,
     [](PathValidity& t, Unit&) {
         t.country(11).set_surrendered(true);
         t.country(11).set_occupier_id(3);
         t.country(3).set_mobilization(100);
         t.game().tile_at(kWay[1])->country_id = 11;
         t.game().tile_at(kWay[1])->control_id = kOpportunityFrance;
         t.game().movement_state_changed();
     },
     true, true},
};

TEST_F(PathValidity, ByLand) {
    for (const LandCase& c : kLandCases) {
        SCOPED_TRACE(c.name);
        // Ends the game of the row before, or the one the framework set up for the first row, so
        // that no units, holders or mobilization carry over.
        TearDown();
        SetUp();
        const Ref<Unit> u = german(c.kind, kWay[0], 4);
        c.setup(*this, *u);
        // The way ends at kWay[4], one step short of the destination kWay[5] given below: a path
        // need not reach its destination to be valid.
        const Ref<Edges> way = path({kWay[0], kWay[1], kWay[2], kWay[3], kWay[4]});
        EXPECT_EQ(valid(Routine::land, u, kWay[0], kWay[5], way), c.land);
        EXPECT_EQ(valid(Routine::generic, u, kWay[0], kWay[5], way), c.generic);
    }
}

// Eastwards along the strait's row 9, whose columns from 10 on freeze in winter.
TEST_F(PathValidity, BySea) {
    struct Case {
        const char* name;
        std::function<void(PathValidity&)> setup;
        MapPosition through;  // the third tile of the way
        MapPosition destination;
        bool valid;
    };
    // The destination beyond the frozen tile lies in the zone its weather map value names.
    const auto bound_for = [](int32_t zone) {
        // The zone is captured by value because the setup runs long after bound_for has returned.
        return [zone](PathValidity& t) {
            t.game().options->weather = true;
            t.campaign().season = Game::winter;
            // Only the tile (13, 9) is rezoned. The open sea row, bound for (9, 8), therefore gets
            // the winter but no change on its own way.
            t.campaign().weather_map->put(zone, {13, 9});
        };
    };
    const Case cases[] = {
        {"open sea", [](PathValidity&) {}, {7, 8}, {9, 8}, true},
        {"a coast of its own side", [](PathValidity&) {}, {7, 7}, {9, 7}, true},
        {"a coast of the enemy", [](PathValidity& t) { t.held_by(kOpportunityFrance, {7, 7}); }, {7, 7}, {9, 7},
         false},
        {"open sea in winter", bound_for(1), {7, 8}, {9, 8}, true},
        {"frozen sea, the weather off", [](PathValidity& t) { t.campaign().season = Game::winter; }, {11, 9},
         {13, 9}, true},
        {"frozen sea in winter, bound for open water", bound_for(1), {11, 9}, {13, 9}, false},
        {"frozen sea in winter, bound for frozen water", bound_for(2), {11, 9}, {13, 9}, true},
        {"frozen sea in winter, bound for a tile of no zone", bound_for(0), {11, 9}, {13, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        // The way starts four columns west of the third tile and keeps to row 9 until it. For (11,
        // 9) it runs over columns 7, 9 and 11, so that only its last tile can freeze; for (7, 7)
        // it turns to the coast at the last step.
        const MapPosition start{c.through.x - 4, 9};
        const Ref<Unit> ship = german(Game::destroyer_id, start, 4);
        const Ref<Edges> way = path({start, {c.through.x - 2, 9}, c.through});
        EXPECT_EQ(valid(Routine::naval, ship, start, c.destination, way), c.valid);
    }
}

// A flyer stops only on ground of its kind: open sea gives it nowhere.
TEST_F(PathValidity, AFlyerOverOpenSeaHasNowhereToStop) {
    const Ref<Unit> u = german(Game::air_fleet_id, {3, 9}, 4);
    const Ref<Edges> way = path({{3, 9}, {5, 9}, {7, 9}});
    EXPECT_FALSE(valid(Routine::generic, u, {3, 9}, {9, 9}, way));
    // The same flyer with the same action points, but this way ends on the coast at (7, 7), cost 2
    // of its 4, which gives it a tile to stop on.
    EXPECT_TRUE(valid(Routine::generic, u, {3, 9}, {9, 7}, path({{3, 9}, {5, 8}, {7, 7}})));
}

}  // namespace
}  // namespace qz7::testing
