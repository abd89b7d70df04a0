// Which convoy routes sail, which stand by, and the sea paths they follow.
#include <algorithm>
#include <functional>

#include "engine/core/deep.h"
#include "tests/turn/draw_seeds.h"
#include "tests/turn/sea_campaign.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {



// Routes are laid between the ports of a small sea campaign, and the window's two list handlers
// then sort them into an active and an inactive list, each with a parallel list of sea paths. The
// tests read back senders, paths, random draws and the campaign's own routes to see what sails,
// what waits and what is dropped. The derived raid fixture puts a French raider near a lane from
// Germany to Italy, runs the convoy scripts and reads cargo sent and lost, sounds, dialogs and
// summary lines. The order matters: starting the campaign discards earlier units and routes,
// routes must exist before the lists are built, and a raid works on lists already built.
class ConvoyListsTest : public TurnTest {
  protected:
    // Tests with several cases call this again by hand, so that each case begins with a new
    // campaign and no routes from the one before.
    void SetUp() override { start_with_units(""); }
    // The campaign with French units given as TOML.
    void start_with_units(const std::string& units) {
        headless.draws.clear();
        // The units are appended to the campaign text, so they must be complete [[unit]] tables.
        // Tracing is switched on here because the tests compare the bounds of random draws.
        headless.start(campaign_from_toml(std::string(kConvoyCampaign) + units), HeadlessStart{.trace_draws = true});
        // The campaign's own routes go, so counts and sender lists show just what a test adds.
        campaign().convoy_event_list->wipe_out();
        // Both coasts get full ports in rows 1 to 5, ten in all. Tests that need a weak port lower
        // one afterwards.
        for (int32_t y = 1; y <= 5; ++y)
            for (int32_t x : {3, 12}) port({x, y}).strength = 10;
        // The west coast's lower ports belong to three small Axis countries.
        for (int32_t minor : {10, 11, 12}) {
            // Alignment 1 is the Axis side, the same as Italy's and Germany's, so these countries
            // may ship to either. Full mobilization lets their routes meet a trigger of 100.
            country(minor).alignment = 1;
            country(minor).mobilization = 100;
            // The offset of 7 gives country 10 the port in row 3, 11 the one in row 4 and 12 the
            // one in row 5. Rows 1 and 2 are left for Germany.
            tile({3, minor - 7}).country_id = minor;
            tile({3, minor - 7}).control_id = minor;
        }
    }
    Resource& port(MapPosition p) { return *campaign().resource_map->item(p); }
    Tile& tile(MapPosition p) { return *campaign().tile_map->item(p); }
    // Builds a route that passes the shared tests unless the caller changes it. Type 2, the
    // default, repeats and stays in the campaign; type 0 is a one-shot route.
    Ref<ConvoyEvent> route(int32_t from, MapPosition source, int32_t to, MapPosition destination, int32_t type = 2,
                           std::vector<MapPosition> waypoints = {}) {
        auto e = make_ref<ConvoyEvent>();
        e->country_id = from;
        e->transfer_id = to;
        e->source_position = source;
        e->destination_position = destination;
        auto list = make_ref<PositionList>();
        for (const MapPosition& p : waypoints) list->extend(p);
        e->list = list;
        e->global_variable = make_ref<GlobalVariableStruct>();
        // The value 1 must lie inside the variable's range, so max is set well above it. A test
        // breaks the condition by raising min.
        e->global_variable->v = 1;
        e->global_variable->max = 1000;
        e->link = make_ref<LinkStruct>();
        e->flag = true;
        e->type = type;
        // One entry for each season, counted from 1. The raid tests fill in the entries
        // themselves, since they decide how much sails.
        e->season_decrease_array = Array<int32_t>::make(1, 4);
        // The list and the caller share one object, so a trigger or flag set on the returned route
        // still reaches the campaign, provided it is set before the lists are built.
        campaign().convoy_event_list->extend(e);
        return e;
    }
    // Passing true builds the lists anew; passing false adds what has become ready but leaves
    // former inactive entries where they are. The draws are cleared first, so a test sees those of
    // this run alone.
    void rebuild(bool flag = true) {
        headless.draws.clear();
        window().handle_active_convoy_event_list(flag);
        window().handle_inactive_convoy_event_list(flag);
    }
    std::vector<int32_t> senders(const List<Ref<ConvoyEvent>>& list) {
        std::vector<int32_t> out;
        for (const auto& e : list) out.push_back(e->country_id);
        return out;
    }
    List<Ref<ConvoyEvent>>& active() { return *game().active_convoy_event_list; }
    List<Ref<ConvoyEvent>>& inactive() { return *game().inactive_convoy_event_list; }
};

TEST_F(ConvoyListsTest, ARouteSailsAlongASeaPathFromPortToPort) {
    // The waypoint is given twice on purpose, to show that the path does not stand still on it.
    route(kGermany, {3, 1}, kItaly, {12, 1}, 2, {{5, 3}, {5, 3}});
    route(kGermany, {3, 2}, kItaly, {12, 2});  // the same sender again: in no list
    rebuild();
    ASSERT_EQ(senders(active()), std::vector<int32_t>{kGermany});
    EXPECT_TRUE(inactive().is_empty());
    const PositionList& path = *game().active_convoy_event_path_list->first();
    ASSERT_GE(path.count(), 2);
    EXPECT_EQ(path.first(), (MapPosition{3, 1}));
    EXPECT_EQ(path.last(), (MapPosition{12, 1}));
    int32_t waypoint = 0;
    for (int32_t i = 1; i <= path.count(); ++i) {
        if (path.i_th(i) == MapPosition{5, 3}) ++waypoint;
        // Positions count from 1, so the first step has no predecessor to compare with.
        if (i > 1) {
            EXPECT_NE(path.i_th(i), path.i_th(i - 1)) << "step " << i;
        }
    }
    EXPECT_EQ(waypoint, 1) << "a repeated waypoint appears once";
    // Whatever connection map the path search uses on the way, the rebuild must end with this one
    // in place.
    EXPECT_EQ(game().naval_connection_map, game().naval_connection_map_with_blocking_tiles_and_ports);
    EXPECT_EQ(campaign().convoy_event_list->count(), 2) << "repeating routes stay in the campaign";
}

TEST_F(ConvoyListsTest, WhatKeepsARouteWaitingDecidesItsWalk) {
    // A weak port with the triggers met: waiting for ports.
    port({12, 1}).strength = 4;
    route(kGermany, {3, 1}, kItaly, {12, 1}, 1);
    // Not yet mobilized: waiting for mobilization.
    country(10).mobilization = 50;
    // The sender stands at 50 and the trigger asks for 100, so this route waits although both its
    // ports are strong.
    route(10, {3, 3}, kItaly, {12, 3})->country_id_trigger = 100;
    // A weak harbour on the way: blocked; one-shot routes stay for the next try.
    auto sea_port = deep_copy(campaign().resource_map->item({12, 4}));
    // The copy is weakened, not the original, so the destination port at (12, 4) keeps its
    // strength of 10 and the block comes from the harbour on the way alone.
    sea_port->strength = 4;
    campaign().resource_map->put(sea_port, {5, 4});
    route(11, {3, 4}, kItaly, {12, 4}, 0, {{5, 4}});
    // A receiver of the other side: no list, and a one-shot route goes.
    route(12, {3, 5}, 2, {12, 5}, 0);
    rebuild();
    EXPECT_TRUE(active().is_empty());
    // The order shows three walks over the routes, one for each reason: first those waiting for
    // mobilization, then those waiting for ports, then the blocked ones. Campaign order would have
    // put Germany ahead of country 10.
    EXPECT_EQ(senders(inactive()), (std::vector<int32_t>{10, kGermany, 11}));
    // Waiting and blocked routes get a path as well, so the inactive lists stay the same length.
    EXPECT_EQ(game().inactive_convoy_event_path_list->count(), 3);
    EXPECT_EQ(senders(*campaign().convoy_event_list), (std::vector<int32_t>{kGermany, 10, 11}))
        << "the one-shot route that failed its conditions is gone, the blocked one stays";
}

// Germany's route is added first and Italy's third, so the minors can only lead the list if the
// handler moves them ahead.
TEST_F(ConvoyListsTest, MinorSendersComeFirstInRandomOrder) {
    route(kGermany, {3, 1}, kItaly, {12, 1});
    route(10, {3, 3}, kItaly, {12, 3});
    route(kItaly, {12, 2}, kGermany, {3, 2});
    route(11, {3, 4}, kItaly, {12, 4});
    route(12, {3, 5}, kItaly, {12, 5});
    rebuild();
    ASSERT_EQ(active().count(), 5);
    // The upper bound falls from 3 to 2 to 1 as the minors are used up. The first two results are
    // random and are compared with themselves, so only their bounds are tested; the last draw can
    // only give 1.
    EXPECT_EQ(headless.draws, (std::vector<RandomDraw>{{'i', 1, 3, headless.draws.at(0).result},
                                                       {'i', 1, 2, headless.draws.at(1).result},
                                                       {'i', 1, 1, 1}}));
    const std::vector<int32_t> order = senders(active());
    // The majors follow without a draw, in the order in which they were added.
    EXPECT_EQ(std::vector<int32_t>(order.begin() + 3, order.end()), (std::vector<int32_t>{kGermany, kItaly}));
    std::vector<int32_t> minors(order.begin(), order.begin() + 3);
    // Sorting removes the random order, which leaves the check that each minor appears exactly
    // once.
    std::sort(minors.begin(), minors.end());
    EXPECT_EQ(minors, (std::vector<int32_t>{10, 11, 12}));
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(game().active_convoy_event_path_list->i_th(i)->first(), active().i_th(i)->source_position)
            << "each path stays with its convoy";
}

TEST_F(ConvoyListsTest, ACompletionTakesNothingOut) {
    country(kItaly).mobilization = 50;
    // Here the trigger is on the receiver: Italy at 50 does not reach 100, so the German route
    // waits.
    route(kGermany, {3, 1}, kItaly, {12, 1})->transfer_id_trigger = 100;
    rebuild();
    ASSERT_EQ(senders(inactive()), std::vector<int32_t>{kGermany});
    country(kItaly).mobilization = 100;
    // Italy now meets the trigger, and the pass without a rebuild adds the route to the active
    // list. For the moment it stands in both lists.
    rebuild(false);
    EXPECT_EQ(senders(active()), std::vector<int32_t>{kGermany});
    EXPECT_EQ(senders(inactive()), std::vector<int32_t>{kGermany}) << "until the next rebuild";
    rebuild();
    EXPECT_TRUE(inactive().is_empty());
}

TEST_F(ConvoyListsTest, ARouteThatFailsTheSharedTestsIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(ConvoyEvent&)> edit;
    };
    // Each edit spoils one condition and leaves the others met. For the global variable, min
    // becomes 500 while the value is 1, so it falls below the range. The edits look up the game
    // when they are called, which is after SetUp, and so they change the new one.
    const Case cases[] = {
        {"inactive", [](ConvoyEvent& e) { e.flag = false; }},
        {"its decision unanswered", [](ConvoyEvent& e) { e.link->decision = 7; }},
        {"its global variable out of range", [](ConvoyEvent& e) { e.global_variable->min = 500; }},
        {"above the difficulty", [this](ConvoyEvent& e) { e.level = game().options->difficulty + 3; }},
        {"for the Allied turn between two players",
         [this](ConvoyEvent& e) {
             game().options->ai = false;
             e.ai = 3;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        // Type 0 is the strict choice: a one-shot route that fails its later conditions is removed
        // from the campaign, so finding it still there proves that these tests come earlier.
        k.edit(*route(kGermany, {3, 1}, kItaly, {12, 1}, 0));
        rebuild();
        EXPECT_TRUE(active().is_empty());
        EXPECT_TRUE(inactive().is_empty());
        EXPECT_TRUE(game().inactive_special_convoy_event_list->is_empty());
        EXPECT_EQ(campaign().convoy_event_list->count(), 1) << "a one-chance route waits for its tests";
    }
}

// ---- Raiders

class ConvoyRaidTest : public ConvoyListsTest {
  protected:
    // Germany ships to Italy past (5, 1); a French raider of the kind waits at (5, 2), or where asked.
    void raider_beside_the_lane(const char* kind, int32_t strength = 10, const std::string& more_units = "",
                                MapPosition at = {5, 2}) {
        // This must be set before anything calls raider(), which finds the unit by this position.
        raider_at = at;
        start_with_units(std::string("[[unit]]\ncountry = \"france\"\ntype = \"") + kind + "\"\nat = [" +
                         std::to_string(at.x) + ", " + std::to_string(at.y) + "]\n" + more_units);
        Unit& u = raider();
        u.strength = strength;
        u.raider = true;
        u.country_id = 2;
        // A unit that starts without any rm is given 10; one that already has some keeps its own.
        if (u.combat_target_info->rm == 0) u.combat_target_info->rm = 10;
        auto e = route(kGermany, {3, 1}, kItaly, {12, 1}, 2, {{5, 1}});
        // With the percentage and all four seasons at 100, the route ships at its full rate
        // whatever the campaign's date.
        e->percentage = 100;
        for (int32_t s = 1; s <= 4; ++s) e->season_decrease_array->item(s) = 100;
        window().handle_active_convoy_event_list(true);
        ASSERT_EQ(active().count(), 1);
    }
    // Looks the unit up on the map at each call, so the reference belongs to the current campaign.
    // A unit must be standing there.
    Unit& raider() { return unit(raider_at); }
    Unit& unit(MapPosition p) { return *campaign().unit_map->item(p); }
    // Runs the convoy scripts once. Draws and recorded interface calls are cleared first, and
    // popups and sounds are switched on because the tests count them.
    void raid() {
        headless.draws.clear();
        ui().clear();
        window().messages_popups = true;
        window().sound_effects = true;
        window().handle_convoy_scripts();
    }
    int32_t sent() { return window().convoy_mpp_sent_array.item(kGermany); }
    int32_t lost() { return window().convoy_mpp_lost_array.item(kGermany); }
    std::vector<std::string> summary_texts() {
        std::vector<std::string> out;
        for (const SummaryEntry& e : window().activity_summary_list) out.push_back(e.text);
        return out;
    }

    MapPosition raider_at{5, 2};
};

TEST_F(ConvoyRaidTest, ARaiderSinksPartOfTheCargoOnceAndIsReported) {
    raider_beside_the_lane("cruiser", 200);  // strong enough to sink everything
    raid();
    ASSERT_GT(sent(), 0);
    // The draw gives at least 200, more than the cargo, so the loss equals what was sent instead
    // of exceeding it.
    EXPECT_EQ(lost(), sent()) << "the loss stops at the cargo";
    ASSERT_EQ(headless.draws.size(), 1u) << "one attack, one draw";
    // A surface ship of strength s draws from s to 3s / 2, here 200 to 300.
    EXPECT_EQ(std::pair(headless.draws[0].a, headless.draws[0].b), std::pair(200, 300));
    EXPECT_EQ(campaign().raider_map->item({5, 2}).get(), &raider());
    EXPECT_EQ(ui().count("play_surface_raiders"), 1);
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].kind, "raider");
    EXPECT_EQ(ui().dialogs[0].country_ids, std::vector<int32_t>{kGermany});
    ASSERT_FALSE(window().activity_summary_list.empty());
    EXPECT_EQ(window().activity_summary_list.back().country_id, 2);

    // A second convoy past the same raider in the same run is safe: it has struck once.
    SetUp();
    raider_beside_the_lane("cruiser", 10);
    // Both lanes pass (5, 1), next to the raider at (5, 2), so each convoy would be within its
    // reach.
    auto e = route(10, {3, 3}, kItaly, {12, 3}, 2, {{5, 1}, {5, 3}});
    e->percentage = 100;
    for (int32_t s = 1; s <= 4; ++s) e->season_decrease_array->item(s) = 100;
    // The lists must be built again, as the second route was added after the helper had built
    // them.
    window().handle_active_convoy_event_list(true);
    raid();
    EXPECT_EQ(headless.draws.size(), 1u);
}

TEST_F(ConvoyRaidTest, IceAFriendlyWarshipOrAnEmptySeasonKeepTheRaiderOff) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"sea ice at the raider", [this] { campaign().weather_zone_list->i_th(1)->sea = 2; }},
        {"nothing sails this season",
         [this] {
             for (int32_t s = 1; s <= 4; ++s) active().first()->season_decrease_array->item(s) = 0;
         }},
        {"a surface ship not sent raiding", [this] { raider().raider = false; }},
    };
    for (const Case& c : cases) {
        raider_beside_the_lane("cruiser");
        // The edit comes after the helper, which starts a new campaign and would discard it. The
        // season case also needs the active list to be filled already.
        c.edit();
        raid();
        EXPECT_EQ(lost(), 0) << c.name;
        EXPECT_TRUE(headless.draws.empty()) << c.name;
        EXPECT_TRUE(ui().dialogs.empty()) << c.name;
        EXPECT_EQ(ui().count("play_surface_raiders"), 0) << c.name;
    }
    // A German cruiser beside the French raider guards the lane; one further off does not.
    for (const bool beside : {true, false}) {
        raider_beside_the_lane("cruiser", 10,
                               std::string("[[unit]]\ncountry = \"germany\"\ntype = \"cruiser\"\nat = ") +
                                   (beside ? "[5, 3]\n" : "[6, 5]\n"));
        raid();
        // One comparison covers both cases: nothing may be lost with the guard on (5, 3), and
        // something must be lost with it on (6, 5).
        EXPECT_EQ(lost() == 0, beside) << (beside ? "beside" : "further off");
    }
}

TEST_F(ConvoyRaidTest, ASubmarinesRollGrowsWithItsLeadInTechnology) {
    struct Case {
        int32_t mode, level_1, asw;
        int32_t low, high;  // 0, 0: no attack
    };
    // For strength s and factor f the bounds are s + (f - 1) x s / 2 and s + f x s / 2. With s =
    // 10, factor 3 gives 20 to 25 and factor 1 gives 10 to 15.
    const Case cases[] = {
        {0, 3, 1, 20, 25},  // factor 3: s + s .. s + 3s / 2
        {0, 1, 1, 10, 15},  // factor 1
        {1, 3, 1, 0, 0},    // not in raiding mode
    };
    for (const Case& c : cases) {
        raider_beside_the_lane("sub", 10);
        // The mode belongs to Sub alone, so the cast relies on the helper having been asked for a
        // "sub".
        static_cast<Sub&>(raider()).mode = c.mode;
        raider().level_1 = c.level_1;
        country(kItaly).research->level_array->item(11) = c.asw;
        country(kGermany).research->level_array->item(11) = 0;
        raid();
        if (c.low == 0) {
            EXPECT_TRUE(headless.draws.empty());
            continue;
        }
        ASSERT_EQ(headless.draws.size(), 1u) << c.level_1;
        EXPECT_EQ(std::pair(headless.draws[0].a, headless.draws[0].b), std::pair(c.low, c.high));
    }
}

TEST_F(ConvoyRaidTest, AMajorShipsItsShareOfWhatEarlierConvoysBroughtIt) {
    // Germany makes 100 from its two ports; the small country 10 makes 30 from its one and ships it all
    // to Germany ahead of Germany's own convoy.
    campaign().resource_list->i_th(1)->value = 5;
    // Takes this resource out of the sum, so that Germany's total comes from its two ports alone.
    campaign().resource_map->item({1, 1})->strength = 0;
    port({3, 3}).strength = 6;
    auto major = route(kGermany, {3, 1}, kItaly, {12, 1});
    major->percentage = 50;
    auto minor = route(10, {3, 3}, kGermany, {3, 2});
    minor->percentage = 100;
    for (int32_t s = 1; s <= 4; ++s) {
        major->season_decrease_array->item(s) = 100;
        minor->season_decrease_array->item(s) = 100;
    }
    window().handle_active_convoy_event_list(true);
    // The result depends on this order: the 30 must arrive before Germany's share is worked out.
    // Half of 100 alone would be 50 rather than 65.
    ASSERT_EQ(senders(active()), (std::vector<int32_t>{10, kGermany}));
    ASSERT_EQ(game().calculate_military_production_points(kGermany), 100.0f);
    raid();
    EXPECT_EQ(window().convoy_mpp_sent_array.item(10), 30);
    EXPECT_EQ(sent(), 65) << "(100 x ((50 x 130) div 100)) div 100";
    EXPECT_EQ(lost(), 0);
}

TEST_F(ConvoyRaidTest, TwoRaidersOnOneConvoyStrikeInTurnUnderOneSummaryLine) {
    raider_beside_the_lane("cruiser", 10, "[[unit]]\ncountry = \"france\"\ntype = \"cruiser\"\nat = [8, 2]\n");
    // Fetched after the helper has run, because the helper starts the campaign in which this unit
    // stands.
    Unit& second = unit({8, 2});
    second.raider = true;
    second.strength = 20;
    second.combat_target_info->rm = 10;
    raider().supply = 5;
    second.supply = 5;
    raid();
    ASSERT_EQ(headless.draws.size(), 2u);
    EXPECT_EQ(std::pair(headless.draws[0].a, headless.draws[0].b), std::pair(10, 15)) << "the nearer raider first";
    EXPECT_EQ(std::pair(headless.draws[1].a, headless.draws[1].b), std::pair(20, 30));
    EXPECT_GT(lost(), 0);
    // Both strikes draw on the same cargo, so together they cannot take more than was sent.
    EXPECT_LE(lost(), sent());
    EXPECT_EQ(raider().supply, 4);
    EXPECT_EQ(second.supply, 4);
    EXPECT_EQ(campaign().raider_map->item({8, 2}).get(), &second);
    const std::vector<std::string> lines = summary_texts();
    ASSERT_EQ(lines.size(), 2u) << "one line per attack";
    // Only the start of the line is compared, since the amount lost depends on the draw.
    EXPECT_EQ(lines[0].rfind("cruiser (5,2) convoy_text_2 germany -> italy convoy_text_3.  italy lost ", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("cruiser (8,2) ", 0), 0u) << lines[1];
    // The two attacks share one dialog, titled with the convoy, while each has its own line in the
    // summary.
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].texts, std::vector<std::string>{"convoy_text_1b germany -> italy convoy_text_3"});
    EXPECT_EQ(ui().dialogs[0].country_ids, std::vector<int32_t>{kGermany});
}

TEST_F(ConvoyRaidTest, InterceptorsKeepBombersOffTheConvoyAndAreReportedOnce) {
    // Two French bombers four rows south of the lane, within their reach; an Italian air fleet covers it.
    const std::string bombers =
        "[[unit]]\ncountry = \"france\"\ntype = \"strategic_bombers\"\nat = [9, 5]\n"
        "[[unit]]\ncountry = \"italy\"\ntype = \"air_fleet\"\nat = [7, 3]\n";
    raider_beside_the_lane("strategic_bombers", 10, bombers, {7, 5});
    unit({9, 5}).raider = true;
    unit({9, 5}).combat_target_info->rm = 10;
    // This supply is what makes the air fleet cover the lane; the second half of the test leaves
    // it out.
    unit({7, 3}).supply = 10;
    raid();
    EXPECT_EQ(lost(), 0);
    EXPECT_TRUE(headless.draws.empty());
    // Two bombers were kept off, yet there is one line, and it is filed under the sender, Germany,
    // rather than the raider's country.
    EXPECT_EQ(summary_texts(), std::vector<std::string>{"convoy_text_4 germany -> italy convoy_text_3"});
    EXPECT_EQ(window().activity_summary_list.at(0).country_id, kGermany);
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].texts.size(), 1u);
    EXPECT_EQ(ui().count("play_interceptors1"), 1);
    EXPECT_EQ(ui().count("play_surface_raiders"), 0);

    // Out of supply, the air fleet covers nothing: both bombers strike from afar, and no interception is told.
    raider_beside_the_lane("strategic_bombers", 10, bombers, {7, 5});
    // The helper has started a new campaign, so the second bomber must be prepared again.
    unit({9, 5}).raider = true;
    unit({9, 5}).combat_target_info->rm = 10;
    raid();
    EXPECT_EQ(headless.draws.size(), 2u);
    EXPECT_EQ(ui().count("play_interceptors1"), 0);
}

TEST_F(ConvoyRaidTest, BadWeatherTakesABombersReachButNotItsStrikeAlongside) {
    struct Case {
        const char* name;
        bool weather_option;
        int32_t lane_weather;     // land weather of zone 1, where the lane lies
        int32_t bomber_zone;      // 0: outside every zone; 2: a clear zone of its own
        bool lane_outside_zones;  // the path's tiles in no zone
        MapPosition at;
        bool attacks;
    };
    // From (7, 5) the bomber needs its reach, and bad weather at the lane takes that away even
    // when its own zone is clear. A bomber in no zone is not held back, and one at (5, 2) strikes
    // the neighbouring tile (5, 1) without needing reach.
    const Case cases[] = {
        {"clear", true, 0, 1, false, {7, 5}, true},
        {"rain, weather off", false, 1, 1, false, {7, 5}, true},
        {"rain", true, 1, 1, false, {7, 5}, false},
        {"snow", true, 2, 1, false, {7, 5}, false},
        {"sandstorms", true, 3, 1, false, {7, 5}, false},
        {"rain on the lane only", true, 1, 2, false, {7, 5}, false},
        {"rain, the bomber outside every zone", true, 1, 0, false, {7, 5}, true},
        {"the lane outside every zone", true, 0, 1, true, {7, 5}, true},
        {"rain, the bomber beside the lane", true, 1, 1, false, {5, 2}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        raider_beside_the_lane("strategic_bombers", 10, "", k.at);
        game().options->weather = k.weather_option;
        List<Ref<Weather>>& zones = *campaign().weather_zone_list;
        zones.first()->secondary = k.lane_weather;
        if (k.bomber_zone == 2) {
            // A deep copy is needed: clearing zone 2 on a shared object would clear the rain over
            // the lane as well.
            zones.extend(deep_copy(zones.first()));
            zones.last()->secondary = 0;
        }
        // Sets the zone of the bomber's own tile only: 1 for the lane's zone, 2 for the clear
        // copy, 0 for none.
        campaign().weather_map->put(k.bomber_zone, k.at);
        // The path is read from the list the helper has built, so the tiles taken out of their
        // zone are exactly those the convoy sails over.
        if (k.lane_outside_zones)
            for (const MapPosition& q : *game().active_convoy_event_path_list->first()) campaign().weather_map->put(0, q);
        raid();
        EXPECT_EQ(headless.draws.size(), k.attacks ? 1u : 0u);
        EXPECT_EQ(lost() > 0, k.attacks);
    }
}

}  // namespace
}  // namespace qz7::testing
