// The tile a unit of the side to move goes to on its way to a destination: the path pass, the movement
// pass and the operate pass, and the safety rules of each kind of unit. Germany moves east, towards
// Paris or the strait.
#include <functional>

#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

struct Search {
    int32_t max_distance = 0;
    int32_t max_operate_distance = 0;
    int32_t operate_separation = 0;
    bool avoid_threats = false;
    bool accept_farther = false;
    bool require_air_supply = false;
};

class NearestDestination : public LandWarTest {
  public:
    static constexpr MapPosition kStart{6, 4};
    static constexpr MapPosition kParis{17, 4};

    Ref<Unit> german(int32_t kind, MapPosition at = kStart, int32_t action_points = 1) {
        const Ref<Unit> u = put(kOpportunityGermany, kind, at);
        u->action_points = action_points;
        return u;
    }
    std::optional<MapPosition> nearest(MapPosition start, MapPosition destination, const Search& s = {},
                                       std::initializer_list<MapPosition> operate = {}) {
        range_of(start);
        auto operate_list = make_ref<PositionList>();
        for (const MapPosition& p : operate) operate_list->extend(p);
        return game().calculate_position_nearest_desired_destination_position(
            start, destination, window().unit_movement_list, operate_list, s.max_distance,
            s.max_operate_distance, s.operate_separation, s.avoid_threats, s.accept_farther,
            s.require_air_supply);
    }
    float hex(MapPosition a, MapPosition b) { return game().calculate_distance_between_positions(a, b); }
};

TEST_F(NearestDestination, AUnitThatCannotGetNearerStays) {
    const Ref<Unit> u = german(Game::corps_id, kStart, 0);
    const std::string before = unit_map_text();
    EXPECT_EQ(nearest(kStart, kParis), std::nullopt);
    // Its own tile is the only one, and it never is the answer.
    Search farther;
    farther.accept_farther = true;
    EXPECT_EQ(nearest(kStart, kParis, farther), std::nullopt);
    EXPECT_EQ(unit_map_text(), before);
    EXPECT_EQ(game().unit_at(kStart), u);
}

TEST_F(NearestDestination, TheFarthestSafeTileOfThePathThatSpendsTheActionPoints) {
    german(Game::corps_id, kStart, 2);
    const std::optional<MapPosition> to = nearest(kStart, kParis);
    ASSERT_TRUE(to);
    EXPECT_EQ(hex(*to, kParis), hex(kStart, kParis) - 2.0f) << to->x << "," << to->y;
    EXPECT_EQ(query_count("calculate_land_path_list"), 1);
}

// A destination at sea lies in no land area of the unit's: no path, the movement pass decides.
TEST_F(NearestDestination, AnotherLandAreaHasNoPathPass) {
    german(Game::corps_id, kStart, 2);
    const std::optional<MapPosition> to = nearest(kStart, {9, 9});
    ASSERT_TRUE(to);
    EXPECT_LT(hex(*to, {9, 9}), hex(kStart, {9, 9}));
    EXPECT_EQ(query_count("calculate_land_path_list"), 0);
}

// A German unit holds the first tile of the way, which is all the corps's action points cover: the
// path is laid out again around it, unless a friendly unit holds the destination too.
TEST_F(NearestDestination, AFriendOnTheDestinationKeepsTheFirstPath) {
    struct Case {
        const char* name;
        int32_t on_destination;  // 0 none
        int64_t paths;
    };
    for (const Case& c :
         {Case{"an empty destination", 0, 2}, Case{"a friend on the destination", kOpportunityGermany, 1},
          Case{"an enemy on the destination", kOpportunityFrance, 2}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        german(Game::corps_id, kStart, 1);
        german(Game::garrison_id, {8, 4});
        const MapPosition destination{12, 4};
        if (c.on_destination == kOpportunityGermany) german(Game::garrison_id, destination);
        if (c.on_destination == kOpportunityFrance) enemy(Game::garrison_id, destination);
        nearest(kStart, destination);
        EXPECT_EQ(query_count("calculate_land_path_list"), c.paths);
    }
}

TEST_F(NearestDestination, NoTileFartherThanTheLimitFromTheDestination) {
    german(Game::corps_id, {2, 4}, 1);
    const MapPosition destination{16, 4};  // seven steps east
    for (const int32_t limit : {0, 6, 5}) {
        SCOPED_TRACE(limit);
        Search s;
        s.max_distance = limit;
        const std::optional<MapPosition> to = nearest({2, 4}, destination, s);
        if (limit == 5) {
            EXPECT_EQ(to, std::nullopt);
        } else {
            ASSERT_TRUE(to);
            EXPECT_EQ(hex(*to, destination), 6.0f);
        }
    }
}

// The path's tile for the guns is (7, 4), beside (8, 5); what stands there, or who holds it, decides
// whether artillery may stop next to it.
TEST_F(NearestDestination, ArtilleryKeepsOffTheFrontUnlessATownShieldsIt) {
    struct Case {
        const char* name;
        std::function<void(NearestDestination&)> setup;
        bool beside;
    };
    const MapPosition beside{7, 4};
    const MapPosition front{8, 5};
    const Case cases[] = {
        {"nothing there", [](NearestDestination&) {}, true},
        {"an enemy corps", [front](NearestDestination& t) { t.enemy(Game::corps_id, front); }, false},
        {"an enemy corps, on a village",
         [beside, front](NearestDestination& t) {
             t.enemy(Game::corps_id, front);
             t.place(Game::village_id, beside);
         },
         true},
        {"an enemy corps, on a fortress",
         [beside, front](NearestDestination& t) {
             t.enemy(Game::corps_id, front);
             t.place(Game::fortress_id, beside);
         },
         true},
        {"an enemy corps, on a fortification",
         [beside, front](NearestDestination& t) {
             t.enemy(Game::corps_id, front);
             t.place(Game::fortification_id, beside);
         },
         false},
        {"ground of a country not fully mobilized",
         [front](NearestDestination& t) {
             t.held_by(3, front);
             t.country(3).set_mobilization(50);
         },
         false},
        {"neutral ground", [front](NearestDestination& t) { t.held_by(Game::neutral_country_id, front); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        german(Game::artillery_id, kStart, 1);
        const std::optional<MapPosition> to = nearest(kStart, kParis);
        EXPECT_EQ(to == std::optional<MapPosition>(beside), c.beside)
            << (to ? to->x : -1) << "," << (to ? to->y : -1);
    }
}

// The way east along row 6 runs beside the coast: weak units asked to avoid threats keep off it.
TEST_F(NearestDestination, WeakUnitsAvoidingThreatsKeepOffTheCoast) {
    struct Case {
        int32_t kind;
        int32_t strength;
        bool avoid_threats;
        bool coastal;
    };
    const Case cases[] = {
        {Game::corps_id, 5, true, false},     {Game::corps_id, 6, true, true},
        {Game::corps_id, 5, false, true},     {Game::hq_id, 5, true, false},
        {Game::artillery_id, 5, true, false}, {Game::air_fleet_id, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.strength) +
                     (c.avoid_threats ? " avoiding" : ""));
        TearDown();
        SetUp();
        const Ref<Unit> u = german(c.kind, {4, 6}, 2);
        u->strength = c.strength;
        Search s;
        s.avoid_threats = c.avoid_threats;
        const std::optional<MapPosition> to = nearest({4, 6}, {16, 6}, s);
        const bool coastal = to && game().adjacent_water_tile(*to);
        EXPECT_EQ(coastal, c.coastal) << (to ? to->x : -1) << "," << (to ? to->y : -1);
        // The operate pass makes no test of the coast.
        if (c.kind != Game::hq_id && c.avoid_threats && c.strength == 5) {
            u->action_points = 0;
            EXPECT_EQ(nearest({4, 6}, {16, 6}, s, {{12, 6}}), std::optional<MapPosition>({12, 6}));
        }
    }
}

// An enemy corps east of (8, 4) could reach it: a headquarters avoiding threats stops there only on
// a town with a German unit beside it (itself, lifted for the search, does not count).
TEST_F(NearestDestination, AHeadquartersGoesWhereEnemiesReachOnlyOntoACoveredTown) {
    struct Case {
        const char* name;
        bool village;
        bool neighbour;
        bool there;
    };
    const MapPosition there{8, 4};
    for (const Case& c : {Case{"open ground", false, false, false}, Case{"a village", true, false, false},
                          Case{"a village with a German unit beside it", true, true, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemy(Game::corps_id, {12, 4});
        if (c.village) place(Game::village_id, there);
        if (c.neighbour) german(Game::garrison_id, {9, 3});
        german(Game::hq_id, kStart, 1);
        Search s;
        s.avoid_threats = true;
        const std::optional<MapPosition> to = nearest(kStart, kParis, s);
        EXPECT_EQ(to == std::optional<MapPosition>(there), c.there);
    }
}

// East of column 8 the supply is short of what air fleets need to operate.
TEST_F(NearestDestination, AnAirFleetNeedingSupplyStaysWhereItReaches) {
    campaign().min_air_operational_supply = 5;
    for (int32_t x = 8; x < game().map_width; ++x)
        for (int32_t y = 0; y < game().map_height; ++y) game().supply_map->put(4, {x, y});
    for (const bool required : {true, false}) {
        SCOPED_TRACE(required);
        if (!game().has_unit(kStart)) german(Game::air_fleet_id, kStart, 6);
        Search s;
        s.require_air_supply = required;
        const std::optional<MapPosition> to = nearest(kStart, kParis, s);
        ASSERT_TRUE(to);
        EXPECT_EQ(game().supply_map->item(*to) >= 5, required) << to->x << "," << to->y;
    }
}

// The destroyer's way along the strait ends at (12, 8), below the coast at (12, 7): an enemy on that
// shore keeps any ship off the tile; enemy fighters over the strait keep a warship away unless its
// own cover it, and a submarine away in any case, when they avoid threats.
TEST_F(NearestDestination, ShipsKeepOffEnemyShoresAndEnemyAircraft) {
    const MapPosition destination{12, 8};
    const auto in_fighter_reach = [this](const MapPosition& p) {
        return game().enemy_air_fleet_within_range_of_position(p, kOpportunityGermany, true, false, false,
                                                               false, false);
    };
    struct Case {
        const char* name;
        int32_t kind;
        bool enemy_shore, enemy_fighters, own_fighters, avoid_threats;
        bool undisturbed;  // the answer as without the enemy
    };
    const Case cases[] = {
        {"a destroyer, an enemy shore", Game::destroyer_id, true, false, false, false, false},
        {"a submarine, an enemy shore", Game::sub_id, true, false, false, false, false},
        {"a destroyer under enemy fighters, not avoiding", Game::destroyer_id, false, true, false, false,
         true},
        {"a destroyer under enemy fighters", Game::destroyer_id, false, true, false, true, false},
        {"a destroyer under enemy and own fighters", Game::destroyer_id, false, true, true, true, true},
        {"a submarine under enemy fighters, not avoiding", Game::sub_id, false, true, false, false, true},
        {"a submarine under enemy fighters", Game::sub_id, false, true, false, true, false},
        {"a submarine under enemy and own fighters", Game::sub_id, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        german(c.kind, {4, 9}, 10);
        if (c.own_fighters) german(Game::air_fleet_id, {8, 6}, 6);
        Search s;
        s.avoid_threats = c.avoid_threats;
        const std::optional<MapPosition> undisturbed = nearest({4, 9}, destination, s);
        ASSERT_EQ(undisturbed, std::optional<MapPosition>(destination));
        if (c.enemy_shore) enemy(Game::corps_id, {12, 7});
        if (c.enemy_fighters) enemy(Game::air_fleet_id, {14, 6});
        if (c.enemy_fighters) {
            ASSERT_TRUE(in_fighter_reach(destination));
        }
        const std::optional<MapPosition> to = nearest({4, 9}, destination, s);
        EXPECT_EQ(to == undisturbed, c.undisturbed) << (to ? to->x : -1) << "," << (to ? to->y : -1);
        if (to && c.enemy_shore) {
            EXPECT_FALSE(game().adjacent_units(1, *to, 2, 1, 0, true, false, false));
        }
        if (to && !c.undisturbed && c.enemy_fighters) {
            EXPECT_FALSE(in_fighter_reach(*to));
        }
    }
}

// Tiles of equal distance: in the movement pass the one nearer the end of the range, in the operate
// pass the earlier in its list.
TEST_F(NearestDestination, TiesKeepTheLaterRangeTileAndTheEarlierOperateTile) {
    german(Game::corps_id, kStart, 2);
    const MapPosition sea{9, 9};  // no path by land: the movement pass decides
    const std::optional<MapPosition> to = nearest(kStart, sea);
    ASSERT_TRUE(to);
    int32_t last_nearest = 0;
    const Ref<Edges> range = window().unit_movement_list;
    for (int32_t i = 1; i <= range->count(); ++i)
        if (hex(range->i_th(i)->node2, sea) == hex(*to, sea)) last_nearest = i;
    EXPECT_EQ(range->i_th(last_nearest)->node2, *to);
    EXPECT_GT(range->count(), 2);

    game().unit_at(kStart)->action_points = 0;
    EXPECT_EQ(nearest(kStart, kParis, {}, {{15, 3}, {14, 4}, {15, 5}}), std::optional<MapPosition>({15, 3}));
}

// An operational move to (12, 4) gets nearer Paris than the path's tile but lies within five steps
// of it, one to (16, 6) lies outside them.
TEST_F(NearestDestination, AnOperationalMoveMustBeWorthItsSeparation) {
    german(Game::corps_id, kStart, 1);
    Search s;
    s.operate_separation = 5;
    const std::optional<MapPosition> by_path = nearest(kStart, kParis, s);
    ASSERT_TRUE(by_path);
    EXPECT_EQ(nearest(kStart, kParis, s, {{12, 4}}), by_path);
    EXPECT_EQ(nearest(kStart, kParis, s, {{16, 6}}), std::optional<MapPosition>({16, 6}));
    // Farther from Paris than the start: only a search that accepts it takes it.
    EXPECT_EQ(nearest(kStart, kParis, s, {{1, 1}}), by_path);
    s.accept_farther = true;
    EXPECT_EQ(nearest(kStart, kParis, s, {{1, 1}}), std::optional<MapPosition>({1, 1}));
}

// An enemy corps two steps east can reach (14, 4): a headquarters operates only to ground out of its reach,
// even when it is not asked to avoid threats; a corps goes nearest.
TEST_F(NearestDestination, AHeadquartersOperatesOnlyToSafeGround) {
    for (const int32_t kind : {Game::hq_id, Game::corps_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        enemy(Game::corps_id, {18, 4});
        german(kind, kStart, 0);
        const std::optional<MapPosition> to = nearest(kStart, kParis, {}, {{14, 4}, {4, 2}});
        EXPECT_EQ(to,
                  kind == Game::hq_id ? std::optional<MapPosition>() : std::optional<MapPosition>({14, 4}));
    }
}

// A query failing anywhere in the search, in its path, safety or operate pass, puts the lifted unit
// back on its tile and leaves the game as it was.
TEST_F(NearestDestination, AFailedSearchPutsTheUnitBack) {
    enemy(Game::corps_id, {18, 4});
    const Ref<Unit> hq = german(Game::hq_id, kStart, 2);
    const Ref<Edges> range = range_of(kStart);
    auto operate = make_ref<PositionList>();
    operate->extend({14, 4});
    operate->extend({4, 2});
    const std::string map_before = unit_map_text();
    for (const char* query :
         {"calculate_land_path_list", "calculate_shortest_unit_movement_path_restricted_by_action_points",
          "enemy_units_within_range_of_position", "calculate_land_distance"}) {
        SCOPED_TRACE(query);
        const uint64_t digest_before = headless.digest();
        QueryFailureInjection failure(query, 1);
        EXPECT_ANY_THROW(game().calculate_position_nearest_desired_destination_position(
            kStart, kParis, range, operate, 0, 0, 0, true, false, false));
        EXPECT_TRUE(failure.fired());
        EXPECT_EQ(unit_map_text(), map_before);
        EXPECT_EQ(game().unit_at(kStart), hq);
        EXPECT_EQ(headless.digest(), digest_before);
    }
}

}  // namespace
}  // namespace qz7::testing
