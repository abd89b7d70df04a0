// Air units: the range list with its weather rule, the air fleet and bomber scans and the side
// wrappers.
#include <functional>

#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

// Tests that loop over a table call SetUp again for each row, so units and settings from one row
// do not leak into the next. The cooperative flags are set here for that reason: a uncooperative
// controller's units count only for a partner, which would hide the rule under test.
class AirRanges : public RangeGame {
  public:
    void SetUp() override {
        RangeGame::SetUp();
        cooperative(1);
        cooperative(2);
    }
    // Asks for the aircraft of country 1 with country 1 as partner. The five flags are plain bools
    // in a fixed order, so a swapped pair would compile unnoticed.
    bool fleet_reaches(P target, bool by_kind, bool ready, bool intercepting, bool escorting, bool strike_only) {
        return game->air_fleet_within_range_of_position(target, 0, 1, 1, by_kind, ready, intercepting, escorting,
                                                        strike_only);
    }
};

TEST_F(AirRanges, OneStepRangeListsTheNeighboursInWalkOrder) {
    // The eight neighbours cost one step each, including (6, 5) and (2, 5), which lie two columns
    // away. A step E or W therefore moves x by two, and the distances in the tests below are
    // counted that way.
    striker<AirFleet>(13, 1, {4, 5}, 1.0f);
    EXPECT_EQ(text(game->calculate_air_fleet_range_list({4, 5}, false)),
              "4,5>5,4:1 4,5>5,5:1 4,5>3,5:1 4,5>3,4:1 4,5>4,4:1 4,5>6,5:1 4,5>4,6:1 4,5>2,5:1");
}

TEST_F(AirRanges, TwoStepsKeepTheFirstPredecessorAndStayOffTheFrame) {
    // The fraction buys nothing: 2.5 gives the same 24 tiles as 2.0 does in the weather test, 8 at
    // one step and 16 at two.
    striker<AirFleet>(13, 1, {6, 6}, 2.5f);
    const auto list = game->calculate_air_fleet_range_list({6, 6}, false);
    ASSERT_EQ(list->count(), 24);
    // The tile (8, 5) can also be reached through (8, 6), but NE comes before E in the walk, so
    // (7, 5) is recorded first and stays.
    EXPECT_EQ(first_edge_of(list, {8, 5})->node1, (P{7, 5}));
    EXPECT_EQ(first_edge_of(list, {8, 5})->weight, 2.0f);
    striker<AirFleet>(13, 1, {0, 0}, 3.0f);
    const auto from_corner = game->calculate_air_fleet_range_list({0, 0}, false);
    // Without this check an empty list would let the loop below pass without testing anything.
    EXPECT_FALSE(from_corner->is_empty());
    for (const Ref<MapEdge>& e : *from_corner) EXPECT_FALSE(e->node2.x == 0 && e->node2.y == 0);
}

TEST_F(AirRanges, WeatherAtTheUnitsTileGroundsIt) {
    struct Case {
        int32_t unit_type;
        bool weather_on;
        int32_t secondary;
        int32_t sea;
        int32_t tile_owner;
        bool tuvo;
        bool grounded;
    };
    // On an owned tile the secondary value grounds the unit. On a tile without an owner the sea
    // value does, but only for type 19 and only at 1: type 13 still flies there, and type 19 flies
    // at 2. The tuvo flag frees type 11 from a secondary value of 2, and type 2 is not grounded by
    // either value.
    const Case cases[] = {
        {13, true, 1, 0, 1, false, true},  {13, true, 3, 0, 1, false, true},  {13, false, 2, 0, 1, false, false},
        {13, true, 0, 1, 0, false, false}, {11, true, 2, 0, 1, false, true},  {11, true, 2, 0, 1, true, false},
        {19, true, 0, 1, 0, false, true},  {19, true, 0, 1, 1, false, false}, {19, true, 0, 2, 0, false, false},
        {19, true, 1, 0, 1, false, true},  {2, true, 1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // The casts give both arms of the conditional one common type, without which it would not
        // compile.
        c.unit_type == 19 ? Ref<Unit>(striker<Carrier>(19, 1, {6, 6}, 2.0f))
                          : Ref<Unit>(striker<AirFleet>(c.unit_type, 1, {6, 6}, 2.0f));
        weather(c.weather_on, c.secondary, c.sea);
        tile({6, 6}).country_id = c.tile_owner;
        game->campaign->tuvo = c.tuvo;
        EXPECT_EQ(game->calculate_air_fleet_range_list({6, 6}, false)->is_empty(), c.grounded)
            << "type " << c.unit_type << " secondary " << c.secondary << " sea " << c.sea;
        // The second argument skips the weather rule, so even grounded rows get the 24 tiles of a
        // two step range.
        EXPECT_EQ(game->calculate_air_fleet_range_list({6, 6}, true)->count(), 24);
        // A zero in the weather map at the unit's own tile lifts the grounding, although weather
        // stays switched on.
        game->campaign->weather_map->put(0, {6, 6});
        EXPECT_EQ(game->calculate_air_fleet_range_list({6, 6}, false)->count(), 24);
    }
}

TEST_F(AirRanges, StrikeRangeBelowOneReachesNothingAndAnEmptyStartFails) {
    striker<AirFleet>(13, 1, {6, 6}, 0.9f);
    EXPECT_TRUE(game->calculate_air_fleet_range_list({6, 6}, false)->is_empty());
    EXPECT_ANY_THROW(game->calculate_air_fleet_range_list({3, 3}, false));
    // Exactly one entry: the failed call is logged, while the empty answer before it is a normal
    // result and leaves no trace.
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_air_fleet_range_list"}));
}

TEST_F(AirRanges, AirFleetScanTests) {
    struct Case {
        const char* what;
        std::function<void(RangeGame&)> arrange;
        // The order here differs from the call, where ready comes before intercepting and
        // escorting.
        bool intercepting, escorting, ready;
        bool found;
    };
    // The usual scene: one step E of the target at (6, 6), well inside a range of 3, so a refusal
    // comes from the field the row changes.
    const auto fleet = [](RangeGame& g) { return g.striker<AirFleet>(13, 1, {8, 6}, 3.0f); };
    // Switches tuvo on as well, because the scan passes over a carrier without it.
    const auto carrier = [](RangeGame& g, P at) {
        auto c = g.striker<Carrier>(19, 1, at, 3.0f);
        g.game->campaign->tuvo = true;
        return c;
    };
    // Mode 0 serves both for intercepting and for escorting, mode 1 is refused for escorting and
    // mode 2 for intercepting. A carrier intercepts through cap_mode instead. Strength must be at
    // least 5 and supply above 0. The fleet at (14, 6) is four steps away, one more than its
    // range.
    const Case cases[] = {
        {"plain fleet", [&](RangeGame& g) { fleet(g); }, false, false, false, true},
        {"fleet on the target", [](RangeGame& g) { g.striker<AirFleet>(13, 1, {6, 6}, 3.0f); }, false, false, false,
         false},
        {"carrier on the target", [&](RangeGame& g) { carrier(g, {6, 6}); }, false, false, false, true},
        {"strength 4", [&](RangeGame& g) { fleet(g)->strength = 4; }, false, false, false, false},
        {"strength 5", [&](RangeGame& g) { fleet(g)->strength = 5; }, false, false, false, true},
        {"no supply", [&](RangeGame& g) { fleet(g)->supply = 0; }, false, false, false, false},
        {"escort intercepting", [&](RangeGame& g) { fleet(g)->mode = 2; }, true, false, false, false},
        {"escort escorting", [&](RangeGame& g) { fleet(g)->mode = 2; }, false, true, false, true},
        {"ground attack intercepting", [&](RangeGame& g) { fleet(g)->mode = 0; }, true, false, false, true},
        {"ground attack escorting", [&](RangeGame& g) { fleet(g)->mode = 0; }, false, true, false, true},
        {"intercept escorting", [&](RangeGame& g) { fleet(g)->mode = 1; }, false, true, false, false},
        {"carrier without tuvo",
         [&](RangeGame& g) {
             carrier(g, {8, 6});
             // Has to follow the helper, which has just switched the flag on.
             g.game->campaign->tuvo = false;
         },
         true, false, false, false},
        {"carrier in its own mode 1", [&](RangeGame& g) { carrier(g, {8, 6})->mode = 1; }, false, true, false, false},
        {"carrier intercepting", [&](RangeGame& g) { carrier(g, {8, 6})->cap_mode = 1; }, true, false, false, true},
        {"spent fleet, ready only", [&](RangeGame& g) { fleet(g)->action_points = 0; }, false, false, true, false},
        {"carrier without intercepts", [&](RangeGame& g) { carrier(g, {8, 6})->intercepts = 0; }, false, false,
         true, false},
        {"uncooperative controller",
         [&](RangeGame& g) {
             g.striker<AirFleet>(13, 2, {8, 6}, 3.0f);
             g.cooperative(2, false);
         },
         false, false, false, false},
        {"out of reach", [](RangeGame& g) { g.striker<AirFleet>(13, 1, {14, 6}, 3.0f); }, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange(*this);
        // This row needs country 2, which fleet_reaches cannot ask for, so it is handled apart and
        // its found column is not read. The label is compared as a string because comparing two
        // char pointers would compare addresses.
        if (c.what == std::string("uncooperative controller")) {
            // The same fleet is refused with country 1 as partner and accepted with country 2, its
            // own controller.
            EXPECT_FALSE(game->air_fleet_within_range_of_position({6, 6}, 0, 2, 1, false, false, false, false, false));
            EXPECT_TRUE(game->air_fleet_within_range_of_position({6, 6}, 0, 2, 2, false, false, false, false, false));
            continue;
        }
        EXPECT_EQ(fleet_reaches({6, 6}, false, c.ready, c.intercepting, c.escorting, false), c.found) << c.what;
    }
}

TEST_F(AirRanges, RangesByKindAndTheComputersBonus) {
    striker<AirFleet>(13, 1, {6, 6}, 4.0f);
    // By kind the fleet reaches three steps, (12, 6), but not four, (14, 6). Its own strike range
    // of 4 does reach (14, 6).
    EXPECT_TRUE(fleet_reaches({12, 6}, true, false, false, false, false));
    EXPECT_FALSE(fleet_reaches({14, 6}, true, false, false, false, false));
    EXPECT_TRUE(fleet_reaches({14, 6}, false, false, false, false, false));
    game->options->ai = true;
    game->options->axis_ai = true;
    // With these settings the reach by kind grows by one step, from three to four: (14, 6) comes
    // in and (16, 6) stays out. Taking axis_ai away is enough to lose it.
    game->options->difficulty = 2;
    EXPECT_TRUE(fleet_reaches({14, 6}, true, false, false, false, false));
    EXPECT_FALSE(fleet_reaches({16, 6}, true, false, false, false, false));
    game->options->axis_ai = false;
    EXPECT_FALSE(fleet_reaches({14, 6}, true, false, false, false, false));
    // Strike range alone ignores the weather; the plain reach does not.
    weather(true, 1);
    EXPECT_FALSE(fleet_reaches({8, 6}, false, false, false, false, false));
    EXPECT_TRUE(fleet_reaches({8, 6}, false, false, false, false, true));
    // The list holds the tile of the fleet that can reach the target, not the target itself.
    EXPECT_EQ(text(game->air_fleet_position_list_within_range_of_position({8, 6}, 0, 1, 1, false, false, false,
                                                                          false, true)),
              "6,6");
}

TEST_F(AirRanges, BomberScanReachesByActionPointsOrByKind) {
    auto bomber = striker<Unit>(14, 1, {10, 6}, 4.0f, 2);
    bomber->combat_target_info->sl = 1;
    const auto reaches = [&](P target, bool by_kind, bool ready, bool strike_only) {
        return game->bomber_within_range_of_position(target, 0, 1, 1, by_kind, ready, strike_only);
    };
    // The bomber moves two steps, (10, 6) to (6, 6), while its strike range of 4 also covers (4,
    // 6), three steps off. By kind it gets a single step, to (8, 6).
    EXPECT_TRUE(reaches({6, 6}, false, false, false));
    EXPECT_FALSE(reaches({4, 6}, false, false, false));
    EXPECT_TRUE(reaches({4, 6}, false, false, true));
    EXPECT_FALSE(reaches({6, 6}, true, false, false));
    EXPECT_TRUE(reaches({8, 6}, true, false, false));
    bomber->action_points = 0;
    // Zero steps still cover the bomber's own tile. Asking for ready bombers only rules out even
    // that.
    EXPECT_TRUE(reaches({10, 6}, false, false, false));
    EXPECT_FALSE(reaches({8, 6}, false, false, false));
    EXPECT_FALSE(reaches({10, 6}, false, true, false));
}

TEST_F(AirRanges, SideWrappersAskEnemyMajorsAtWarAndTheTargetsOwnMinor) {
    auto fleet = striker<AirFleet>(13, 2, {8, 6}, 3.0f);
    // Mode 1 suits the intercepting flag passed below, so the answers turn on war, side and
    // ownership.
    fleet->mode = 1;
    EXPECT_FALSE(game->enemy_air_fleet_within_range_of_position({6, 6}, 1, false, true, true, false, false));
    // Country 2 is asked only once it is at war with country 1; nothing else changes between the
    // two checks.
    at_war(1, 2);
    EXPECT_TRUE(game->enemy_air_fleet_within_range_of_position({6, 6}, 1, false, true, true, false, false));
    EXPECT_FALSE(game->friendly_air_fleet_within_range_of_position({6, 6}, 0, 1, false, true, true, false, false));
    // Friendly means the side to move. The fleet of country 2 becomes friendly when the turn
    // passes to its side, and the flag is put back for the checks that follow.
    game->campaign->axis_turn = false;
    EXPECT_TRUE(game->friendly_air_fleet_within_range_of_position({6, 6}, 0, 1, false, true, true, false, false));
    game->campaign->axis_turn = true;

    fleet->country_id = fleet->control_id = 9;
    ally(9, 2);
    // Made cooperative so that the refusal below cannot come from the partner rule.
    cooperative(9);
    EXPECT_FALSE(game->enemy_air_fleet_within_range_of_position({6, 6}, 1, false, true, true, false, false));

    fleet->country_id = fleet->control_id = 10;
    ally(10, 2);
    cooperative(10);
    EXPECT_FALSE(game->enemy_air_fleet_within_range_of_position({6, 6}, 1, false, true, true, false, false));
    // Owning the target tile is what brings this minor's fleet into the scan; its alliance with
    // country 2 was not enough.
    tile({6, 6}).country_id = 10;
    EXPECT_TRUE(game->enemy_air_fleet_within_range_of_position({6, 6}, 1, false, true, true, false, false));

    auto bomber = striker<Unit>(15, 2, {12, 6}, 4.0f, 3);
    (void)bomber;
    // The bomber covers three steps, so (6, 6) is in reach and (4, 6), the fourth, is not, even
    // with a strike range of 4.
    EXPECT_TRUE(game->enemy_bomber_within_range_of_position({6, 6}, 1, false, false, false));
    EXPECT_FALSE(game->enemy_bomber_within_range_of_position({4, 6}, 1, false, false, false));
}

// An air unit whose controller is not cooperative counts only for its partner: the target's
// controller when intercepting, else the major being asked; minors keep the last major asked, or the
// target's controller when no major was asked. The covering member follows the same rule.
TEST_F(AirRanges, UncooperativeControllersCountOnlyForTheirPartner) {
    struct Case {
        const char* what;
        int32_t fleet_country;
        int32_t target_owner, target_controller;
        int32_t major_mobilization;
        bool intercepting;
        bool found;
    };
    // In the fourth row major 2 has been asked first and remains the partner, so the fleet of
    // country 10 does not match. At mobilization 99 the major is not asked, the partner falls back
    // to the target's controller, 10, and the fleet counts. When intercepting, the target's
    // controller is the partner from the start.
    const Case cases[] = {
        {"major, not intercepting", 2, 1, 1, 100, false, true},
        {"major, intercepting over Axis ground", 2, 1, 1, 100, true, false},
        {"major, intercepting over its own ground", 2, 1, 2, 100, true, true},
        {"minor after its major was asked", 10, 10, 10, 100, false, false},
        {"minor with no major asked", 10, 10, 10, 99, false, true},
        {"minor intercepting over its own ground", 10, 10, 10, 100, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        at_war(1, 2);
        ally(10, 2);
        country(2).mobilization = c.major_mobilization;
        cooperative(c.fleet_country, false);
        tile({6, 6}).country_id = c.target_owner;
        tile({6, 6}).control_id = c.target_controller;
        striker<AirFleet>(13, c.fleet_country, {8, 6}, 3.0f)->mode = 1;
        EXPECT_EQ(game->enemy_air_fleet_within_range_of_position({6, 6}, 1, false, false, c.intercepting, false, false),
                  c.found)
            << c.what;
        // The variant that returns a position must agree with the yes or no answer, and names the
        // fleet's tile.
        EXPECT_EQ(text(game->enemy_air_fleet_position_within_range_of_position({6, 6}, 1, false, false, c.intercepting,
                                                                                false, false)),
                  c.found ? "8,6" : "none")
            << c.what;
    }
}

TEST_F(AirRanges, UncooperativeBombersCountForTheCountryAsked) {
    at_war(1, 2);
    cooperative(2, false);
    auto bomber = striker<Unit>(15, 2, {12, 6}, 4.0f, 3);
    EXPECT_TRUE(game->enemy_bomber_within_range_of_position({6, 6}, 1, false, false, false));
    // A minor's bomber that its major commands is asked for the major and counts for it.
    ally(10, 2);
    cooperative(10, false);
    // Only the owner changes; country 2 still controls the bomber, and the scan goes by the
    // controller.
    bomber->country_id = 10;
    EXPECT_TRUE(game->enemy_bomber_within_range_of_position({6, 6}, 1, false, false, false));
    // Now the minor controls it too, so it is no longer found through major 2. It counts again
    // only when the target tile belongs to country 10, as with the fleets above.
    bomber->control_id = 10;
    EXPECT_FALSE(game->enemy_bomber_within_range_of_position({6, 6}, 1, false, false, false));
    tile({6, 6}).country_id = 10;
    EXPECT_TRUE(game->enemy_bomber_within_range_of_position({6, 6}, 1, false, false, false));
}

}  // namespace
}  // namespace qz7::testing
