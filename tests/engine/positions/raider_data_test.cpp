// The computer's survey of its submarines against enemy convoys on an open sea: the Axis moves, its
// submarines raid the convoys of the Allied majors 2 and 3 and of the Allied minor 10 (parent 2).
#include <functional>

#include "tests/engine/positions/position_fixture.h"

namespace qz7::testing {
namespace {

class RaiderData : public PositionGame {
  public:
    void SetUp() override {
        surface_map(20, 16, 2);
        at_war(1, 2);
        at_war(1, 3);
        one_region_each();
        ally(1, 1);
        ally(2, 2);
        ally(3, 2);
        ally(4, 2);  // at peace with the Axis
        ally(10, 2);
        ally(11, 2);
        country(10).parent_id = 2;
        country(11).parent_id = 2;
        without_blocking = game->naval_connection_map;
        with_blocking = IntegerMap::make(game->map_width, game->map_height);
        with_blocking->fill(1);
        game->naval_connection_map_without_blocking_tiles_and_ports = without_blocking;
        game->naval_connection_map_with_blocking_tiles_and_ports = with_blocking;
        game->campaign->season = Campaign::kSpring;
        game->campaign->resource_list->i_th(Game::city_id + 1)->value = 1;
        game->active_convoy_event_list = make_ref<List<Ref<ConvoyEvent>>>();
        game->active_convoy_event_path_list = make_ref<List<Ref<PositionList>>>();
        draws.clear();
        next_income_column = 0;
        game->sub_to_be_moved_list = make_ref<PositionList>();
        game->sub_to_be_moved_convoy_list = make_ref<List<int32_t>>();
        game->maxed_out_convoy_list = make_ref<List<int32_t>>();
        game->rnd.set_trace(&draws);
    }
    void TearDown() override { game->rnd.set_trace(nullptr); }

    // Income of `amount` for the minor `owner` from a town `holder` holds, on the map's bottom row.
    void income(int32_t owner, int32_t holder, int32_t amount) {
        const P at{next_income_column++, 15};
        tile(at).country_id = owner;
        tile(at).control_id = holder;
        resource(Game::city_id, at)->strength = amount;
    }
    Ref<ConvoyEvent> convoy(int32_t sender, int32_t receiver, std::initializer_list<P> route,
                            int32_t spring_factor = 100) {
        auto c = make_ref<ConvoyEvent>();
        c->country_id = sender;
        c->transfer_id = receiver;
        c->percentage = 100;
        c->season_decrease_array = Array<int32_t>::make(1, 4);
        c->season_decrease_array->fill(100);
        c->season_decrease_array->item(Campaign::kSpring) = spring_factor;
        game->active_convoy_event_list->extend(c);
        game->active_convoy_event_path_list->extend(positions(route));
        return c;
    }
    Ref<Sub> submarine(P at, int32_t rm = 10, int32_t country_id = 1) {
        const Ref<Sub> s = place<Sub>(Game::sub_id, country_id, at);
        s->combat_target_info->rm = rm;
        return s;
    }
    // The station of a submarine with 4 action points of an allowance of 4, so within 8 tiles.
    std::string station(P at) {
        Ref<Unit> s = game->unit_at(at);
        if (!s) s = submarine(at);
        s->action_points = 4;
        s->combat_target_info->ap = 4;
        return text(game->calculate_nearest_convoy_path_position(at, s));
    }
    // A convoy whose ends lie in another sea, so that only its route can give a station.
    Ref<ConvoyEvent> route_only(int32_t sender, int32_t receiver, std::initializer_list<P> route) {
        const Ref<ConvoyEvent> c = convoy(sender, receiver, route);
        c->source_position = {19, 14};
        c->destination_position = {18, 14};
        game->naval_connection_map->put(2, {19, 14});
        game->naval_connection_map->put(2, {18, 14});
        return c;
    }
    static std::string text(const Ref<List<int32_t>>& list) {
        std::string out;
        for (const int32_t i : *list) out += (out.empty() ? "" : " ") + std::to_string(i);
        return out;
    }
    using PositionGame::text;
    // The three lists: submarines to move, the convoys they leave, the covered convoys.
    std::string lists() {
        return text(game->sub_to_be_moved_list) + " / " + text(game->sub_to_be_moved_convoy_list) + " / " +
               text(game->maxed_out_convoy_list);
    }

    Ref<IntegerMap> without_blocking;
    Ref<IntegerMap> with_blocking;
    std::vector<RandomDraw> draws;
    int32_t next_income_column = 0;
};

// A convoy worth nothing that still sails is covered by the first submarine that can raid it: the
// probe of who can.
TEST_F(RaiderData, WhoCanRaidAConvoy) {
    struct Case {
        const char* name;
        std::function<void(RaiderData&)> change;
        const char* lists;
    };
    const std::vector<Case> cases = {
        {"a raider beside the route", [](RaiderData&) {}, "8,5 / 1 / 1"},
        {"no active convoy",
         [](RaiderData& t) {
             t.game->active_convoy_event_list->wipe_out();
             t.game->active_convoy_event_path_list->wipe_out();
         },
         " /  / "},
        {"a submarine in mode 1",
         [](RaiderData& t) {
             t.game->unit_at({8, 5}).as<Sub>()->mode = 1;
         },
         " /  / "},
        {"its country below full mobilization", [](RaiderData& t) { t.country(1).mobilization = 99; },
         " /  / "},
        {"the side not moving", [](RaiderData& t) { t.game->campaign->axis_turn = false; }, " /  / "},
        {"two sea steps from the route",
         [](RaiderData& t) {
             t.game->campaign->unit_map->put(Ref<Unit>(), {8, 5});
             t.game->movement_state_changed_at({8, 5});
             t.submarine({8, 6});
         },
         " /  / "},
        {"an enemy destroyer beside it",
         [](RaiderData& t) {
             t.place(Game::destroyer_id, 2, {8, 6});
         },
         " /  / "},
        {"a convoy laid up in the season",
         [](RaiderData& t) { t.game->active_convoy_event_list->i_th(1)->season_decrease_array->item(1) = 0; },
         " /  / "},
        {"a receiver at peace with the raider",
         [](RaiderData& t) { t.game->active_convoy_event_list->i_th(1)->transfer_id = 4; }, " /  / "},
        {"a sender of its own side", [](RaiderData& t) { t.country(10).alignment = 1; }, " /  / "},
        {"a surrendered sender of its own side",
         [](RaiderData& t) {
             t.country(10).alignment = 1;
             t.country(10).surrendered = true;
         },
         "8,5 / 1 / 1"},
        {"a surrendered enemy sender", [](RaiderData& t) { t.country(10).surrendered = true; }, " /  / "},
    };
    for (const Case& c : cases) {
        SetUp();
        convoy(10, 3, {{6, 4}, {8, 4}, {10, 4}});
        submarine({8, 5});
        c.change(*this);
        game->calculate_raider_helper_data(true);
        EXPECT_EQ(lists(), c.lists) << c.name;
        EXPECT_TRUE(draws.empty()) << c.name;
        EXPECT_EQ(game->naval_connection_map, with_blocking) << c.name;
    }
}

// (8,3) comes first in map order and sinks all of the first convoy; (8,5) beside it is listed to move
// and raids the second instead. Calls without a reset add nothing twice.
TEST_F(RaiderData, ASubmarineCountsAgainstTheFirstConvoyWithCargoLeft) {
    income(10, 2, 3);
    income(11, 2, 3);
    convoy(10, 3, {{8, 4}});
    convoy(11, 3, {{8, 4}});
    submarine({8, 3});
    submarine({8, 5});
    game->calculate_raider_helper_data(true);
    EXPECT_EQ(lists(), "8,5 / 1 / 1");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].a, 10);
    EXPECT_EQ(draws[0].b, 15);

    draws.clear();
    game->calculate_raider_helper_data(false);
    // The first convoy is covered already, so (8,3) now covers the second, beside which (8,5) waits.
    EXPECT_EQ(lists(), "8,5 / 1 / 1 2");
    EXPECT_EQ(draws.size(), 1u);
    game->calculate_raider_helper_data(false);
    EXPECT_EQ(lists(), "8,5 / 1 / 1 2");

    game->calculate_raider_helper_data(true);
    EXPECT_EQ(lists(), "8,5 / 1 / 1");
}

// A major forwards what reached it less what was sunk on the way: once the minor's convoy to 3 is
// sunk whole, 3's own convoy carries nothing and its raider is listed to move.
TEST_F(RaiderData, AReceivingMajorForwardsItsDeliveriesLessTheirLosses) {
    income(10, 2, 6);
    convoy(10, 3, {{4, 4}});
    convoy(3, 2, {{12, 4}});
    const Ref<Sub> first = submarine({4, 5}, 60);
    first->strength = 1;  // a roll of 1, a loss of 6
    submarine({12, 5});
    game->calculate_raider_helper_data(true);
    EXPECT_EQ(lists(), "12,5 / 2 / 2");

    first->mode = 1;
    game->calculate_raider_helper_data(true);
    EXPECT_EQ(lists(), " /  / ");
}

// A strength of 1 rolls 1 whatever the stream, so the loss is rm / 10 before the economy's scaling.
TEST_F(RaiderData, TheRaidLossEstimate) {
    struct Case {
        const char* name;
        bool seasonal;
        bool normalized;
        int32_t month;
        int32_t value;
        int32_t running;
        int32_t expected;
    };
    const Case cases[] = {
        {"unscaled", false, false, 7, 100, 0, 2},
        {"a spring of 30 days", true, true, 4, 100, 0, 6},
        {"a summer of 60 days", true, true, 7, 100, 0, 12},
        {"season lengths not normalized", true, false, 7, 100, 0, 2},
        {"normalized turns of 15 days", false, true, 7, 100, 0, 3},
        {"cut to the remainder", true, true, 7, 10, 4, 10},
        {"nothing left", false, false, 7, 5, 5, 5},
    };
    const Ref<ConvoyEvent> c = convoy(10, 3, {});
    const Ref<Sub> s = submarine({8, 5}, 20);
    s->strength = 1;
    Economy& e = *game->campaign->economy;
    e.turn_length = 15;
    e.spring_length = 30;
    e.summer_length = 60;
    e.normalization_period = 10;
    for (const Case& k : cases) {
        e.seasonal = k.seasonal;
        e.normalized = k.normalized;
        game->campaign->date = Date::make(1915, k.month, 1);
        EXPECT_EQ(game->estimate_raid_loss(s, *c, k.value, k.running), k.expected) << k.name;
    }
}

// Anti-submarine research of the receiver, or of a fully mobilized sender when higher, narrows the
// experienced submarine's roll: level 3 against 1 gives k = 3, against 2 gives k = 2.
TEST_F(RaiderData, DefenceResearchSetsTheRoll) {
    const Ref<ConvoyEvent> c = convoy(10, 3, {});
    const Ref<Sub> s = submarine({8, 5});
    s->level_1 = 3;
    country(3).research->level_array->item(Game::anti_submarine_warfare) = 1;
    country(10).research->level_array->item(Game::anti_submarine_warfare) = 2;
    game->estimate_raid_loss(s, *c, 100, 0);
    country(10).mobilization = 99;
    game->estimate_raid_loss(s, *c, 100, 0);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].a, 15);
    EXPECT_EQ(draws[0].b, 20);
    EXPECT_EQ(draws[1].a, 20);
    EXPECT_EQ(draws[1].b, 25);
}

TEST_F(RaiderData, AFailureStillLeavesTheMapWithBlockingTilesAndPorts) {
    convoy(10, 3, {{8, 4}})->season_decrease_array = Ref<Array<int32_t>>();
    EXPECT_THROW(game->calculate_raider_helper_data(true), Failure);
    EXPECT_EQ(game->naval_connection_map, with_blocking);
    game->naval_connection_map = without_blocking;
    const Ref<Sub> s = submarine({8, 5});
    EXPECT_THROW(game->calculate_nearest_convoy_path_position({8, 5}, s), Failure);
    EXPECT_EQ(game->naval_connection_map, with_blocking);
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_raider_helper_data",
                                               "calculate_nearest_convoy_path_position"}));
}

TEST_F(RaiderData, WhichConvoysAStationIsSoughtOn) {
    struct Case {
        const char* name;
        std::function<void(RaiderData&)> change;
        const char* station;
    };
    const std::vector<Case> cases = {
        {"an Allied minor's convoy to an Allied major", [](RaiderData&) {}, "10,6"},
        {"no active convoy",
         [](RaiderData& t) {
             t.game->active_convoy_event_list->wipe_out();
             t.game->active_convoy_event_path_list->wipe_out();
         },
         "none"},
        {"a convoy to the raider's own side",
         [](RaiderData& t) { t.game->active_convoy_event_list->i_th(1)->transfer_id = 1; }, "none"},
        {"sent to the Allies by a country of the Axis", [](RaiderData& t) { t.country(10).alignment = 1; },
         "none"},
        {"sent to the Allies by a surrendered country of the Axis",
         [](RaiderData& t) {
             t.country(10).alignment = 1;
             t.country(10).surrendered = true;
         },
         "10,6"},
    };
    for (const Case& c : cases) {
        SetUp();
        route_only(10, 3, {{10, 6}});
        c.change(*this);
        EXPECT_EQ(station({10, 2}), c.station) << c.name;
        EXPECT_EQ(game->naval_connection_map, with_blocking) << c.name;
    }
}

TEST_F(RaiderData, TheMostValuableConvoyThenTheNearestTileOfItsRoute) {
    for (const bool richer_first : {false, true}) {
        SetUp();
        income(10, 2, 30);
        income(11, 2, 50);
        if (richer_first) route_only(11, 3, {{10, 7}, {10, 5}});
        route_only(10, 3, {{10, 3}});
        if (!richer_first) route_only(11, 3, {{10, 7}, {10, 5}});
        EXPECT_EQ(station({10, 2}), "10,5") << richer_first;
    }
    SetUp();
    route_only(10, 3, {{12, 2}, {8, 2}});
    EXPECT_EQ(station({10, 2}), "12,2");
}

// An enemy cruiser three tiles beyond the route tile reaches it with its whole allowance of 3 but not
// with half of it; the half counts for tiles between the submarine's 4 points and 6.
TEST_F(RaiderData, EnemyShipsCountWithHalfTheirReachBetweenOneAndOneAndAHalfMoves) {
    for (const auto& [distance, expected] :
         std::vector<std::pair<int32_t, const char*>>{{4, "none"}, {5, "10,7"}, {6, "none"}}) {
        SetUp();
        route_only(10, 3, {{10, 2 + distance}});
        place(Game::cruiser_id, 2, {10, 5 + distance});
        EXPECT_EQ(station({10, 2}), expected) << distance;
    }
}

TEST_F(RaiderData, RouteTilesNeverTaken) {
    struct Case {
        P tile;
        const char* station;
    };
    const Case cases[] = {{{10, 15}, "none"}, {{10, 0}, "none"},   {{11, 0}, "11,0"},
                          {{10, 11}, "none"}, {{10, 10}, "10,10"}, {{10, 2}, "10,2"}};
    for (const Case& c : cases) {
        SetUp();
        route_only(10, 3, {c.tile});
        EXPECT_EQ(station({10, 2}), c.station) << text(c.tile);
    }
    SetUp();
    route_only(10, 3, {{10, 6}});
    land({10, 7});
    tile({10, 7}).country_id = 2;
    place_held(Game::port_id, {10, 7});
    EXPECT_EQ(station({10, 2}), "none");
}

TEST_F(RaiderData, ConvoysToLeaveOrCoveredGiveNoStation) {
    const Ref<ConvoyEvent> first = convoy(10, 3, {{10, 6}});
    first->source_position = {10, 4};
    game->maxed_out_convoy_list->extend(1);
    EXPECT_EQ(station({10, 2}), "none");

    SetUp();
    convoy(10, 3, {{10, 6}})->source_position = {10, 4};
    game->sub_to_be_moved_list->extend({10, 2});
    game->sub_to_be_moved_convoy_list->extend(1);
    EXPECT_EQ(station({10, 2}), "none");
    route_only(11, 3, {{10, 7}});
    EXPECT_EQ(station({10, 2}), "10,7");
}

// Every route tile taken: the nearest end of a target convoy in the submarine's sea, the source before
// the destination at equal distance.
TEST_F(RaiderData, UnsafeRoutesFallBackToTheNearestConvoyEnd) {
    const Ref<ConvoyEvent> other_sea = convoy(11, 3, {});
    other_sea->source_position = {10, 7};
    game->naval_connection_map->put(2, {10, 7});
    const Ref<ConvoyEvent> c = convoy(10, 3, {{10, 6}});
    place(Game::cruiser_id, 1, {10, 6});
    c->source_position = {10, 4};
    c->destination_position = {10, 12};
    EXPECT_EQ(station({10, 8}), "10,4");
    c->source_position = {10, 3};
    EXPECT_EQ(station({10, 8}), "10,12");
}

}  // namespace
}  // namespace qz7::testing
