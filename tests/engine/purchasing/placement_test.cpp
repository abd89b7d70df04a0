/*
 * Checks where a newly bought unit may be set down on a small campaign map. The tests go from the
 * narrow question to the wide one: whether one step onto a tile is allowed, whether the search may
 * queue a tile, which tiles a country is offered, and which it is offered for one chosen
 * destination. They share the game held by the fixture, so a map has to be built before tiles,
 * options or countries are changed and the question is asked. Table rows build a map of their own,
 * so one row's changes do not reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

// These are unit ids, separate from the type id that makes a unit land or naval. The tables below
// pass kCorps with type id 2 and get a naval unit.
constexpr int32_t kCorps = 2;
constexpr int32_t kRailGun = 10;
constexpr int32_t kAirFleet = 13;
constexpr int32_t kDestroyer = 18;

// A vector compares element by element, so a test that uses this checks the order of the offered
// tiles as well as their set.
std::vector<MapPosition> positions(const PositionList& list) {
    return {list.begin(), list.end()};
}

// A 12 x 10 map: major 1 (Axis) holds the west half inside the sea frame, its capital at (1, 1).
class Placement : public ::testing::Test {
  public:
    // Has to run before g(), tile() or own(), which dereference game_. A second call replaces the
    // game, so tile references taken earlier must not be used after it.
    void build(CampaignBuilder& b) {
        game_ = make_game(b.build());
        g().map_width = b.width();
        g().map_height = b.height();
    }
    Game& g() { return *game_; }
    // The result of tile_at is dereferenced unchecked, so pass only positions on the map. The
    // reference lets a test edit the tile in place.
    Tile& tile(MapPosition p) { return *g().tile_at(p); }
    // The tile owned and held by major 1.
    void own(MapPosition p) {
        // Owner and controller are separate fields. Both are set here, while the captured city
        // further down has them differ.
        tile(p).country_id = 1;
        tile(p).control_id = 1;
    }
    // The unit is not put on the map; it only tells the query what is being bought.
    Ref<Unit> unit(int32_t id, int32_t type_id) {
        auto u = make_unit<Unit>(id, 1);
        u->set_type_id(type_id);
        return u;
    }
    Ref<Game> game_;
};

// A single tile test: the tile at `to` reached from `from`, after `prepare` set the scene.
struct TileCase {
    const char* what;
    int32_t type_id;  // of the unit
    MapPosition from, to;
    // Runs after the map is built and before the question is asked, and may change any part of the
    // fixture's game.
    std::function<void(Placement&)> prepare;
    bool valid;
};

TEST_F(Placement, ValidPurchasePlacementTile) {
    // The three tiles lie in one column: sea on the frame row, land_north next to it, then land. A
    // step between neighbours in this list is therefore due N or S.
    const MapPosition sea{4, 0}, land{4, 2}, land_north{4, 1};
    const TileCase cases[] = {
        {"naval unit on sea from sea", 2, {2, 0}, sea, [](Placement&) {}, true},
        {"naval unit on land", 2, {2, 0}, land, [](Placement&) {}, false},
        {"naval unit on an own coast", 2, land_north, land, [](Placement& t) { t.tile({4, 2}).type_id = 3; }, true},
        {"naval unit in a frozen winter zone", 2, {2, 0}, sea,
         [](Placement& t) {
             // Three things together refuse the tile: the weather option, season 4 and the zone as
             // built. The next two rows change the zone or the season alone, and each makes the
             // tile valid again.
             t.g().options->weather = true;
             t.g().campaign->season = 4;
         },
         false},
        {"naval unit in winter in a zone of the second kind", 2, {2, 0}, sea,
         [](Placement& t) {
             t.g().options->weather = true;
             t.g().campaign->season = 4;
             t.g().campaign->weather_zone_list->first()->zone = 2;
         },
         true},
        {"naval unit in the frozen zone in fall", 2, {2, 0}, sea,
         [](Placement& t) {
             t.g().options->weather = true;
             t.g().campaign->season = 3;
         },
         true},
        {"naval step N from sea onto a closed sea tile", 2, {4, 1}, sea,
         [](Placement& t) {
             // The tile left must be sea for the closed edge to count. The mask is 4 + 512 = 516
             // and sits on the tile entered; the next row keeps it but starts from land, and the
             // step is allowed.
             t.tile({4, 1}).type_id = 2;
             t.tile({4, 0}).edge_id = (1 << 2) | (1 << 9);
         },
         false},
        {"the same tile reached from land", 2, {4, 1}, sea,
         [](Placement& t) { t.tile({4, 0}).edge_id = (1 << 2) | (1 << 9); }, true},
        {"bits 2 and 4 close only a step W", 2, {4, 1}, sea,
         [](Placement& t) {
             // The mask 4 + 16 = 20 shares bit 2 with the closed mask 516, yet the step N stays
             // open, so bit 2 alone does not close it.
             t.tile({4, 1}).type_id = 2;
             t.tile({4, 0}).edge_id = (1 << 2) | (1 << 4);
         },
         true},
        {"land unit on own land", 1, land_north, land, [](Placement&) {}, true},
        {"land unit on impassable terrain", 1, land_north, land,
         [](Placement& t) {
             auto terrain = make_ref<Terrain>();
             // A negative cost marks terrain that cannot be entered. Zero is not negative, so the
             // next row's terrain is accepted.
             terrain->movement_cost = -1;
             t.g().campaign->terrain_map->put(terrain, {4, 2});
         },
         false},
        {"land unit on terrain of cost 0", 1, land_north, land,
         [](Placement& t) { t.g().campaign->terrain_map->put(make_ref<Terrain>(), {4, 2}); }, true},
        {"land unit stepping S across a closed edge of the tile left", 1, land_north, land,
         [](Placement& t) { t.tile({4, 1}).edge_id = (1 << 5) | (1 << 10); }, false},
        {"the same step from a sea tile", 1, land_north, land,
         [](Placement& t) {
             // For a land unit the mask, 32 + 1024 = 1056, is read from the tile left, not the one
             // entered. It stops counting once that tile is sea.
             t.tile({4, 1}).type_id = 2;
             t.tile({4, 1}).edge_id = (1 << 5) | (1 << 10);
         },
         true},
        {"an edge blocks neighbours only", 1, {4, 4}, land,
         [](Placement& t) { t.tile({4, 4}).edge_id = (1 << 5) | (1 << 10); }, true},
        {"a unit of neither kind", 3, land_north, land, [](Placement&) {}, false},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.what);
        CampaignBuilder b(12, 10);
        build(b);
        c.prepare(*this);
        EXPECT_EQ(g().valid_purchase_placement_tile(unit(kCorps, c.type_id), c.from, c.to), c.valid);
    }
}

TEST_F(Placement, QueableUnitPurchasePlacementTile) {
    const TileCase cases[] = {
        {"own land from land", 1, {3, 3}, {3, 4}, [](Placement&) {}, true},
        {"unowned sea from land", 1, {3, 1}, {3, 0}, [](Placement&) {}, false},
        {"owned sea from land", 1, {3, 1}, {3, 0}, [](Placement& t) { t.own({3, 0}); }, true},
        {"owned sea from sea", 1, {1, 0}, {3, 0},
         [](Placement& t) {
             // Both ends are owned, so ownership cannot be the reason for the refusal; the step
             // from sea to sea is.
             t.own({3, 0});
             t.own({1, 0});
         },
         false},
        {"land from sea", 1, {3, 0}, {3, 1}, [](Placement& t) { t.own({3, 0}); }, false},
        {"coast from sea", 1, {3, 0}, {3, 1},
         [](Placement& t) {
             // Only the tile type differs in effect from the row before: from sea, plain land is
             // refused and a coast is accepted.
             t.own({3, 0});
             t.tile({3, 1}).type_id = 3;
         },
         true},
        {"the other side's land", 1, {5, 3}, {7, 3}, [](Placement&) {}, false},
        {"impassable terrain", 1, {3, 3}, {3, 4},
         [](Placement& t) {
             auto terrain = make_ref<Terrain>();
             terrain->movement_cost = -1;
             t.g().campaign->terrain_map->put(terrain, {3, 4});
         },
         false},
    };
    for (const TileCase& c : cases) {
        // Land and naval units must get the same answer in these cases, so the kind of unit plays
        // no part in them.
        for (int32_t kind : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + (kind == 1 ? " (land unit)" : " (naval unit)"));
            CampaignBuilder b(12, 10);
            build(b);
            c.prepare(*this);
            PagedIntegerMap visited(12, 10);
            EXPECT_EQ(g().queable_unit_purchase_placement_tile(unit(kCorps, kind), c.from, c.to, visited), c.valid);
            // Once marked as visited, the tile is refused even in the rows that were valid a
            // moment ago, which keeps the search from queueing it twice.
            visited.put(1, c.to);
            EXPECT_FALSE(g().queable_unit_purchase_placement_tile(unit(kCorps, kind), c.from, c.to, visited));
        }
    }
}

TEST_F(Placement, ACityOffersItselfThenItsFreeNeighboursInWalkOrder) {
    CampaignBuilder b(12, 10);
    b.resource(kCity, {2, 4}).unit<LandUnit>(kCorps, 1, {2, 3});
    build(b);
    // From an even column: NE (3, 3), SE (3, 4), SW (1, 4), NW (1, 3), then N (2, 3) is taken, E (4, 4),
    // S (2, 5); W (0, 4) lies on the frame.
    EXPECT_EQ(positions(*g().calculate_unit_purchase_placement_list(unit(kCorps, 1))),
              (std::vector<MapPosition>{{2, 4}, {3, 3}, {3, 4}, {1, 4}, {1, 3}, {4, 4}, {2, 5}}));
    // The same city with a unit on it still offers its free neighbours.
    g().add_unit(make_unit<LandUnit>(kCorps, 1), {2, 4});
    // The list now starts with the first neighbour, since the occupied city no longer offers its
    // own tile.
    EXPECT_EQ(positions(*g().calculate_unit_purchase_placement_list(unit(kCorps, 1))).front(), (MapPosition{3, 3}));
}

TEST_F(Placement, SourcesFollowKindStrengthAndCapture) {
    struct Case {
        const char* what;
        int32_t resource;
        int32_t strength;
        int32_t unit_type_id;
        bool captured;
        size_t expected;  // positions offered
    };
    // Eight is the city's tile plus seven neighbours: the walk has eight, and W (0, 4) is lost to
    // the frame. The strength limit lies between 4 and 5.
    const Case cases[] = {
        {"a land unit at a city", kCity, 10, 1, false, 8},
        {"a land unit at a port", kPort, 10, 1, false, 0},
        {"a naval unit at a city", kCity, 10, 2, false, 0},
        {"a city of strength 4", kCity, 4, 1, false, 0},
        {"a city of strength 5", kCity, 5, 1, false, 8},
        {"a captured city offers its own tile only", kCity, 10, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampaignBuilder b(12, 10);
        b.resource(c.resource, {2, 4});
        build(b);
        g().resource_at({2, 4})->set_strength(c.strength);
        if (c.captured) {
            // Taken from an annexed neutral: held by major 1, owned by the other side of the map.
            tile({2, 4}).country_id = 20;
            g().country(20)->annexed = true;
            g().country(20)->occupier_id = 1;
        }
        EXPECT_EQ(g().calculate_unit_purchase_placement_list(unit(kCorps, c.unit_type_id))->count(),
                  static_cast<int32_t>(c.expected));
    }
}

TEST_F(Placement, ACountryWithoutCapitalOrCentresGetsNothing) {
    CampaignBuilder b(12, 10);
    b.resource(kCity, {2, 4});
    build(b);
    // The city stays in place, and in the test above it gives a corps eight tiles, so for the
    // corps the empty list comes from the missing capital.
    g().country(1)->capitals_list->wipe_out();
    for (int32_t id : {kCorps, kRailGun, kAirFleet, kDestroyer})
        EXPECT_TRUE(g().calculate_unit_purchase_placement_list(unit(id, id == kDestroyer ? 2 : 1))->is_empty());
}

TEST_F(Placement, ARailGunKeepsTheRailwayTilesInTheirOrder) {
    CampaignBuilder b(12, 10);
    b.resource(kCity, {2, 4});
    build(b);
    // Rails are laid in the opposite order to the expected answer, which shows that the order
    // comes from the neighbour walk. The city's own tile has no rail and drops out.
    for (MapPosition p : {MapPosition{2, 5}, MapPosition{3, 4}})
        g().campaign->rail_map->put(make_ref<GameObject>(), p);
    EXPECT_EQ(positions(*g().calculate_unit_purchase_placement_list(unit(kRailGun, 1))),
              (std::vector<MapPosition>{{3, 4}, {2, 5}}));
}

TEST_F(Placement, AirUnitsReachFarCitiesOnlyOnceTwoSourcesAreKnown) {
    CampaignBuilder b(12, 10);
    b.resource(kCity, {2, 2}).resource(kCity, {4, 6});
    build(b);
    // An island city of major 1 that the fill through its land cannot reach.
    tile({9, 7}).country_id = 1;
    tile({9, 7}).control_id = 1;
    for (MapPosition p : {MapPosition{8, 6}, {8, 7}, {10, 6}, {10, 7}, {9, 6}, {9, 8}, {7, 7}, {11, 7}, {8, 8},
                          {10, 8}, {7, 6}, {11, 6}})
        tile(p).type_id = 2;
    // Gives the island a source that is already known to work for a land unit, so the corps misses
    // it only because the fill cannot get there.
    g().campaign->resource_map->put(g().resource_at({2, 2}).as<Resource>(), {9, 7});
    const PositionList air = *g().calculate_unit_purchase_placement_list(unit(kAirFleet, 1));
    EXPECT_TRUE(air.has({9, 7}));
    EXPECT_FALSE(g().calculate_unit_purchase_placement_list(unit(kCorps, 1))->has({9, 7}));
    // With one city only the scan does not run.
    g().campaign->resource_map->put(Ref<Resource>(), {4, 6});
    // The island city is still on the map, so it does not itself count towards the two sources.
    EXPECT_FALSE(g().calculate_unit_purchase_placement_list(unit(kAirFleet, 1))->has({9, 7}));
}

TEST_F(Placement, TheDestinationMustBeTheCapitalOrACentre) {
    CampaignBuilder b(12, 10);
    b.resource(kCity, {2, 4});
    build(b);
    const Ref<Unit> corps = unit(kCorps, 1);
    // The tile (3, 3) is a free neighbour of the city and could be offered for placement, but that
    // does not make it a destination.
    EXPECT_TRUE(g().calculate_unit_purchase_placement_list_from_destination_position(corps, {3, 3})->is_empty());
    EXPECT_EQ(g().calculate_unit_purchase_placement_list_from_destination_position(corps, {1, 1})->count(), 8);
    // As a centre, the same tile now gives the eight positions that the capital gave: the
    // destination decides whether there is a list, and here not what is in it.
    g().country(1)->industrial_centers_list->extend(MapPosition{3, 3});
    EXPECT_EQ(g().calculate_unit_purchase_placement_list_from_destination_position(corps, {3, 3})->count(), 8);
}

}  // namespace
}  // namespace qz7::testing
