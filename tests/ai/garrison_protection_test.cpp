// The computer fills the empty positions of its garrison plans: by a march this turn, by an approach,
// by rail, and at last by a corps bought on the spot.
#include <algorithm>
#include <optional>

#include "ai/garrisons/protective_move.h"
#include "engine/game/level_categories.h"
#include "engine/purchasing/unit_templates.h"
#include "tests/ai/protection_fixture.h"

namespace qz7::testing {
namespace {

class GarrisonProtection : public ProtectionTest {
  public:
    static constexpr MapPosition kPost{5, 4};

    void fill() { window().animate_protection_of_land_garrison_positions(); }
    std::string base() { return text("#THINKING=") + " " + text("#PROTECT_GARRISON="); }
    std::vector<std::string> phase_texts() { return texts_from(base()); }
    std::vector<std::string> lines(const std::string& label) { return texts_from(text("#PROTECT=") + label); }
};

TEST_F(GarrisonProtection, WithNothingToFillOnlyTheFourStepsAreShown) {
    // No plan at all; then a plan whose only position holds a unit, and one on the sea.
    for (const bool with_plans : {false, true}) {
        SCOPED_TRACE(with_plans);
        TearDown();
        SetUp();
        if (with_plans) {
            german(Game::corps_id, kPost);
            garrison_plan({kPost, {0, 0}});
            german(Game::corps_id, {4, 3});
        }
        fill();
        EXPECT_EQ(phase_texts(), std::vector<std::string>(4, base() + "..."));
        EXPECT_TRUE(played().empty());
    }
}

// The lowest kind that marches in wins, however ready a higher kind is; it joins the garrison plan and
// is spent.
TEST_F(GarrisonProtection, AGarrisonUnitMarchesInBeforeAReadierCorps) {
    const Ref<PlanEvent> plan = garrison_plan({kPost});
    const Ref<LandUnit> corps = german(Game::corps_id, {4, 4});
    const Ref<LandUnit> garrison = german(Game::garrison_id, {5, 3}, 6);
    const size_t units = land_units();
    fill();
    EXPECT_EQ(game().unit_at(kPost), garrison);
    EXPECT_EQ(game().unit_at({4, 4}), corps);
    EXPECT_EQ(campaign().plan_map->item(kPost), plan);
    EXPECT_EQ(plan->size, 1);
    EXPECT_EQ(garrison->action_points, 0);
    EXPECT_EQ(garrison->strikes, 0);
    EXPECT_EQ(lines("(1G): "),
              std::vector<std::string>{text("#PROTECT=") + "(1G): " +
                                       window().unit_type_names()[Game::garrison_id] + " -> (5,4)"});
    expect_sound_map(units);
}

// A post two plans name is filled once, for the first plan; the second finds it held.
TEST_F(GarrisonProtection, APostTwoPlansNameIsFilledOnce) {
    no_rail_moves();
    const Ref<PlanEvent> first = garrison_plan({kPost});
    const Ref<PlanEvent> second = garrison_plan({kPost});
    const Ref<LandUnit> garrison = german(Game::garrison_id, {5, 3});
    const Ref<LandUnit> corps = german(Game::corps_id, {4, 4});
    const int32_t mpp = country(kOpportunityGermany).mpp;
    fill();
    EXPECT_EQ(game().unit_at(kPost), garrison);
    EXPECT_EQ(game().unit_at({4, 4}), corps);
    EXPECT_EQ(campaign().plan_map->item(kPost), first);
    EXPECT_EQ(first->size, 1);
    EXPECT_EQ(second->size, 0);
    EXPECT_EQ(lines("(1G): ").size(), 1u);
    EXPECT_EQ(country(kOpportunityGermany).mpp, mpp);
}

// A unit leaving an offensive gives up its place in it for good; anti-air does not count there, nor
// cavalry once the war has gone into the trenches.
TEST_F(GarrisonProtection, AUnitLeavingAnOffensiveMakesItSmaller) {
    const struct {
        int32_t kind;
        bool trenches;
        int32_t initial_size_after;
        int32_t initial_size = 3;
    } cases[] = {
        {Game::corps_id, false, 2},  {Game::anti_air_id, false, 3}, {Game::cavalry_id, false, 2},
        {Game::cavalry_id, true, 3}, {Game::corps_id, true, 2},
        // A plan that wants no unit more wants none still, not fewer than none.
        {Game::corps_id, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << (c.trenches ? " trenches" : ""));
        TearDown();
        SetUp();
        campaign().tuvo = c.trenches;
        const int32_t kind = c.kind;
        const Ref<PlanEvent> plan = garrison_plan({kPost});
        german(kind, {4, 4});
        const Ref<PlanEvent> attack = offensive({4, 4}, {15, 4});
        attack->initial_size = c.initial_size;
        fill();
        EXPECT_EQ(campaign().plan_map->item(kPost), plan);
        EXPECT_FALSE(campaign().plan_map->item({4, 4}));
        EXPECT_EQ(attack->initial_size, c.initial_size_after);
        EXPECT_EQ(attack->size, 1);
    }
}

// Units that stay: too weak, spent, of another country, busy, held by their plan, or in a town an
// enemy can reach; a readiness of nothing is no readiness.
TEST_F(GarrisonProtection, UnitsThatMayNotLeaveStayPut) {
    const std::function<void(const Ref<LandUnit>&)> cases[] = {
        [&](const Ref<LandUnit>& u) { u->strength = 4; },
        [&](const Ref<LandUnit>& u) { u->action_points = 0; },
        [&](const Ref<LandUnit>& u) { u->country_id = kOpportunityFrance; },
        [&](const Ref<LandUnit>&) {
            plan_at(Game::garrison_plan_id, {4, 4});
        },
        [&](const Ref<LandUnit>&) {
            plan_at(Game::amphibious_plan_id, {4, 4});
        },
        [&](const Ref<LandUnit>&) {
            place(Game::city_id, {4, 4});
            enemy(Game::partisans_id, {7, 4});
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        no_rail_moves();
        campaign().purchases = false;
        garrison_plan({kPost});
        const Ref<LandUnit> u = german(Game::corps_id, {4, 4});
        cases[i](u);
        fill();
        EXPECT_EQ(game().unit_at({4, 4}), u);
        EXPECT_FALSE(game().unit_at(kPost));
    }
    // The same mine is left whoever is near.
    TearDown();
    SetUp();
    garrison_plan({kPost});
    place(Game::mine_id, {4, 4});
    enemy(Game::partisans_id, {7, 4});
    const Ref<LandUnit> u = german(Game::corps_id, {4, 4});
    fill();
    EXPECT_EQ(game().unit_at(kPost), u);
}

// A hidden enemy beside the way stops the march short of the post: the unit belongs to no plan there.
TEST_F(GarrisonProtection, AMarchStoppedShortJoinsNoPlan) {
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    campaign().purchases = false;
    no_rail_moves();
    constexpr MapPosition post{10, 4};
    held_by(kOpportunityGermany, post);
    const Ref<PlanEvent> plan = garrison_plan({post});
    enemy(Game::corps_id, {8, 5});
    campaign().fog_of_war_map->put(1, {8, 5});
    const Ref<LandUnit> u = german(Game::corps_id, {4, 4});
    fill();
    const MapPosition end = where(u);
    EXPECT_EQ(moves(), std::vector<std::string>{"4:4,4>8,4"});
    EXPECT_FALSE(campaign().plan_map->item(end));
    EXPECT_EQ(plan->size, 0);
    EXPECT_FALSE(game().unit_at(post));
}

// A port's town stands on the coast, where land units stand too: its post is filled by a march or
// approached as one on land is. The sea beyond the coast is never a post.
TEST_F(GarrisonProtection, APortOnTheCoastIsMannedAndTheSeaNever) {
    struct Case {
        const char* what;
        MapPosition post, from;
        int32_t kind;
        const char* label;  // the step that sends the unit, or none
    };
    const Case cases[] = {
        {"a march onto the port", {5, 7}, {5, 6}, Game::garrison_id, "(1G): "},
        {"an approach to the port", {8, 7}, {1, 7}, Game::corps_id, "(2G): "},
        {"the sea below it", {5, 8}, {5, 6}, Game::garrison_id, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        no_rail_moves();
        campaign().purchases = false;
        ASSERT_EQ(game().tile_at({5, 7})->type_id, Game::land_and_water_tile_type_id);
        ASSERT_EQ(game().tile_at({5, 8})->type_id, Game::water_tile_type_id);
        if (c.label) place(Game::port_id, c.post, "Kiel");
        const Ref<PlanEvent> plan = garrison_plan({c.post});
        const Ref<LandUnit> u = german(c.kind, c.from);
        u->supply = 10;
        fill();
        if (!c.label) {
            EXPECT_EQ(where(u), c.from);
            EXPECT_TRUE(played().empty());
            continue;
        }
        EXPECT_EQ(lines(c.label).size(), 1u);
        if (std::string(c.label) == "(1G): ") {
            EXPECT_EQ(game().unit_at(c.post), u);
            EXPECT_EQ(campaign().plan_map->item(c.post), plan);
            EXPECT_EQ(plan->size, 1);
        } else {
            EXPECT_LT(game().calculate_distance_between_land_positions(where(u), c.post, true, false),
                      game().calculate_distance_between_land_positions(c.from, c.post, true, false));
        }
    }
}

// Engineers building a fortification and paratroops ready to jump keep to their tile in every step;
// the same units idle go.
TEST_F(GarrisonProtection, BusyUnitsNeverLeaveForAPost) {
    struct Case {
        const char* step;
        MapPosition from, post;
        int32_t ap;
    };
    const Case steps[] = {
        {"march", {4, 4}, kPost, 3}, {"approach", {1, 7}, kPost, 3}, {"rail", {8, 1}, {3, 4}, 1}};
    for (const Case& c : steps)
        for (const int32_t kind : {Game::engineers_id, Game::paratroops_id})
            for (const bool busy : {false, true}) {
                SCOPED_TRACE(::testing::Message() << c.step << " " << kind << (busy ? " busy" : ""));
                TearDown();
                SetUp();
                rail_moves_allowed();
                campaign().purchases = false;
                garrison_plan({c.post});
                const Ref<LandUnit> u = german(kind, c.from);
                u->supply = 10;
                u->combat_target_info->ap = c.ap;
                u->action_points = c.ap;
                if (busy && kind == Game::engineers_id)
                    u.as<Engineers>()->fortification_start_date = campaign().date;
                else if (busy)
                    u.as<Paratroops>()->prepared = true;
                fill();
                EXPECT_EQ(game().unit_at(c.from) == u, busy);
            }
}

// Out of reach this turn: the unit of the lowest kind that ends nearest, within its action points of
// the post, goes as far as it gets; the post is done with for this turn though nobody stands on it.
TEST_F(GarrisonProtection, AUnitOutOfReachApproachesAndThePostIsDoneWith) {
    rail_moves_allowed();
    const Ref<PlanEvent> plan = garrison_plan({kPost});
    const Ref<LandUnit> u = german(Game::corps_id, {1, 7});
    u->supply = 10;
    const int32_t ap = u->combat_target_info->ap;
    ASSERT_EQ(ap, 3);
    ASSERT_EQ(game().calculate_distance_between_land_positions({1, 7}, kPost, true, false), 5.0f);
    const int32_t mpp = country(kOpportunityGermany).mpp;
    fill();
    const MapPosition end = where(u);
    EXPECT_NE(end, kPost);
    EXPECT_LT(game().calculate_distance_between_land_positions(end, kPost, true, false), ap);
    EXPECT_EQ(lines("(2G): "),
              std::vector<std::string>{text("#PROTECT=") +
                                       "(2G): " + window().unit_type_names()[Game::corps_id] + " -> (5,4)"});
    // Neither railed to nor bought for afterwards.
    EXPECT_TRUE(lines("(3G): ").empty());
    EXPECT_TRUE(lines("(4G): ").empty());
    EXPECT_EQ(country(kOpportunityGermany).mpp, mpp);
    EXPECT_EQ(plan->size, 0);
    EXPECT_FALSE(campaign().plan_map->item(end));
}

// The searches of the steps can answer a tile that the unit's way leads over but neither its range
// nor its operate list holds. A move there would be a rail journey nobody offered it: the unit stays
// and nothing is paid. Within the range it marches; in its operate list it goes by rail and pays.
TEST_F(GarrisonProtection, AProtectiveMoveGoesOnlyWhereTheUnitCanGoThisTurn) {
    struct Case {
        const char* name;
        MapPosition to;
        bool by_rail;
        bool moves;
    };
    const MapPosition from{8, 1};
    const Case cases[] = {
        {"a march", {8, 2}, false, true},
        {"beyond the range", {3, 4}, false, false},
        {"by rail", {3, 4}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        rail_moves_allowed();
        const Ref<LandUnit> u = german(Game::corps_id, from);
        u->supply = 10;
        u->combat_target_info->ap = 1;
        u->action_points = 1;
        const int32_t mpp = country(kOpportunityGermany).mpp;
        const int32_t price = game().move_price(*u, Game::operational_move_cost_entry);
        ASSERT_LE(price, mpp);
        if (c.by_rail) {
            prepare_rail_lists(window(), from);
        } else {
            range_of(from);
            window().unit_operate_list = make_ref<PositionList>();
        }
        ASSERT_EQ(game().edge_list_has_map_position(window().unit_movement_list, c.to),
                  !c.by_rail && c.moves);
        ProtectiveStep step;
        step.key = "#PROTECT=";
        step.label = "(2G): ";
        const MapPosition end = make_protective_move(window(), step, from, c.to, c.to);
        EXPECT_EQ(end, c.moves ? c.to : from);
        EXPECT_EQ(where(u), end);
        EXPECT_EQ(country(kOpportunityGermany).mpp, c.by_rail ? mpp - price : mpp);
        EXPECT_EQ(played().empty(), !c.moves);
    }
}

// Only a unit within twice its action points of the post is looked at; one the side lost is
// approached but neither railed to nor bought for.
TEST_F(GarrisonProtection, ApproachesReachOnlySoFarAndLostPostsAreOnlyApproached) {
    struct Case {
        MapPosition post;
        int32_t ap;
        bool french;
        bool looked_at, approached;
        bool other_region = false;
    };
    const Case cases[] = {
        {{3, 4}, 2, false, true, false},  // 4 away: looked at, but it would end 2 away
        {kPost, 2, false, false, false},  // 5 away
        {kPost, 3, true, true, true},
        {kPost, 3, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.post.x) + " ap " + std::to_string(c.ap) +
                     (c.other_region ? " apart" : ""));
        TearDown();
        SetUp();
        no_rail_moves();
        garrison_plan({c.post});
        if (c.french) held_by(kOpportunityFrance, c.post);
        const Ref<LandUnit> u = german(Game::corps_id, {1, 7});
        if (c.other_region)
            game().land_connection_map->put(game().land_connection_map->item(c.post) + 1, {1, 7});
        u->combat_target_info->ap = c.ap;
        u->action_points = c.ap;
        reset_query_counts();
        fill();
        EXPECT_EQ(query_count("calculate_unit_movement_range_list") > 0, c.looked_at);
        EXPECT_EQ(lines("(2G): ").size(), c.approached ? 1u : 0u);
        EXPECT_EQ(where(u) != MapPosition({1, 7}), c.approached);
        EXPECT_TRUE(lines("(4G): ").empty());
    }
}

// Nobody marches or approaches: the lowest kind that may go by rail, the country paying exactly what
// it has, booked into the post's plan.
TEST_F(GarrisonProtection, AUnitGoesByRailAndPaysWhatTheCountryHas) {
    rail_moves_allowed();
    const Ref<PlanEvent> plan = garrison_plan({{3, 4}});
    const Ref<LandUnit> corps = german(Game::corps_id, {8, 6});
    const Ref<LandUnit> u = german(Game::garrison_id, {8, 1});
    for (const Ref<LandUnit>& v : {corps, u}) {
        v->supply = 10;
        v->combat_target_info->ap = 1;
        v->action_points = 1;
    }
    u->morale = 100.0f;
    country(kOpportunityGermany).set_mpp(game().move_price(*u, Game::operational_move_cost_entry));
    fill();
    EXPECT_EQ(game().unit_at({3, 4}), u);
    EXPECT_EQ(game().unit_at({8, 6}), corps);
    EXPECT_EQ(country(kOpportunityGermany).mpp, 0);
    EXPECT_FLOAT_EQ(u->morale, 90.0f);
    EXPECT_EQ(campaign().plan_map->item({3, 4}), plan);
    EXPECT_NE(std::find(played().begin(), played().end(), "6:8,1>3,4 0/0"), played().end());
    EXPECT_EQ(lines("(3G): ").size(), 1u);
}

TEST_F(GarrisonProtection, UnloadedBusyAndPoorUnitsStayOffTheRails) {
    const std::function<void(const Ref<LandUnit>&)> cases[] = {
        [&](const Ref<LandUnit>& u) { u->unloaded = true; },
        [&](const Ref<LandUnit>&) { country(kOpportunityGermany).set_mpp(0); },
        [&](const Ref<LandUnit>&) { campaign().rail_operational_movement = true; },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        rail_moves_allowed();
        campaign().purchases = false;
        garrison_plan({{3, 4}});
        const Ref<LandUnit> u = german(Game::garrison_id, {8, 1});
        u->supply = 10;
        u->combat_target_info->ap = 1;
        u->action_points = 1;
        cases[i](u);
        fill();
        EXPECT_EQ(game().unit_at({8, 1}), u);
    }
}

// With railheads a unit boards only in a village, city, capital or fortress, or beside one.
TEST_F(GarrisonProtection, RailheadsDecideWhoBoards) {
    struct Case {
        const char* what;
        std::optional<int32_t> town;
        MapPosition town_at;
        bool boards;
    };
    const Case cases[] = {
        {"open country", std::nullopt, {}, false},
        {"in a village", Game::village_id, {8, 1}, true},
        {"beside a fortress", Game::fortress_id, {8, 2}, true},
        {"beside a port", Game::port_id, {8, 2}, false},
        {"two tiles from a city", Game::city_id, {8, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        rail_moves_allowed();
        campaign().railheads = true;
        campaign().min_land_connection_operational_supply = 5;
        campaign().purchases = false;
        garrison_plan({{3, 4}});
        if (c.town) place(*c.town, c.town_at);
        const Ref<LandUnit> u = german(Game::garrison_id, {8, 1});
        u->supply = 10;
        u->combat_target_info->ap = 1;
        u->action_points = 1;
        fill();
        EXPECT_EQ(game().unit_at({3, 4}) == u, c.boards);
    }
}

// ---- Bought garrisons

TEST_F(GarrisonProtection, AnEmptyCapitalPostGetsABoughtCorpsInItsPlan) {
    no_rail_moves();
    const Ref<PlanEvent> plan = garrison_plan({kBerlin});
    const int32_t mpp = country(kOpportunityGermany).mpp;
    fill();
    const Ref<Unit> corps = game().unit_at(kBerlin);
    ASSERT_TRUE(corps);
    EXPECT_EQ(corps->id, Game::corps_id);
    EXPECT_EQ(corps->country_id, kOpportunityGermany);
    EXPECT_EQ(corps->action_points, 0);
    EXPECT_EQ(corps->strikes, 0);
    EXPECT_EQ(corps->strength, 10);
    EXPECT_EQ(campaign().plan_map->item(kBerlin), plan);
    EXPECT_EQ(plan->size, 1);
    EXPECT_EQ(country(kOpportunityGermany).mpp,
              mpp - country(kOpportunityGermany).unit_build_info->cost_array->item(Game::corps_id));
    EXPECT_EQ(lines("(4G): ").size(), 1u);
    EXPECT_NE(lines("(4G): ").front().find("Berlin"), std::string::npos);
}

// Nothing is bought with production delay, without purchases, in open country or on a fortification.
TEST_F(GarrisonProtection, PostsThatAreNeverBoughtFor) {
    struct Case {
        const char* what;
        std::function<void()> set;
        MapPosition post;
        size_t dots;  // the step's working lines beyond its "..."
    };
    const Case cases[] = {
        {"production delay", [&] { game().options->production_delay = true; }, kBerlin, 0},
        {"no purchases", [&] { campaign().purchases = false; }, kBerlin, 1},
        {"open country", [] {}, {3, 4}, 1},
        {"fortification",
         [&] {
             place(Game::fortification_id, {3, 4});
         },
         {3, 4},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        no_rail_moves();
        garrison_plan({c.post});
        c.set();
        const int32_t mpp = country(kOpportunityGermany).mpp;
        fill();
        EXPECT_FALSE(game().unit_at(c.post));
        EXPECT_EQ(country(kOpportunityGermany).mpp, mpp);
        // The prologue, 2G's dot, then 3G's and 4G's (4G's only when it runs).
        const std::vector<std::string> texts = phase_texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), base() + "."), 3 + static_cast<long>(c.dots));
    }
}

// Posts leave the two lists together: after the rail move fills the second of three posts, the
// corps bought for the third joins the third's own plan.
TEST_F(GarrisonProtection, ABoughtCorpsJoinsItsOwnPostsPlan) {
    rail_moves_allowed();
    const Ref<PlanEvent> first = garrison_plan({{6, 6}});
    const Ref<PlanEvent> second = garrison_plan({{3, 4}});
    const Ref<PlanEvent> third = garrison_plan({kBerlin});
    const Ref<LandUnit> u = german(Game::garrison_id, {8, 1});
    u->supply = 10;
    u->combat_target_info->ap = 1;
    u->action_points = 1;
    fill();
    EXPECT_EQ(game().unit_at({3, 4}), u);
    EXPECT_EQ(campaign().plan_map->item({3, 4}), second);
    ASSERT_TRUE(game().unit_at(kBerlin));
    EXPECT_EQ(campaign().plan_map->item(kBerlin), third);
    EXPECT_EQ(third->size, 1);
    EXPECT_EQ(first->size, 0);
    EXPECT_FALSE(game().unit_at({6, 6}));
}

// The counter of a bought garrison shows its first research level, two steps at most.
TEST_F(GarrisonProtection, ABoughtCorpsShowsItsLevelOnItsCounter) {
    for (const auto& [level, step] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 2}}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        no_rail_moves();
        garrison_plan({kBerlin});
        country(kOpportunityGermany).research->level_array->put(level, level_categories[Game::corps_id][0]);
        const int32_t template_index = unit_template_copy(game(), kOpportunityGermany, Game::corps_id)->index;
        fill();
        const Ref<Unit> corps = game().unit_at(kBerlin);
        ASSERT_TRUE(corps);
        EXPECT_EQ(corps->level_1, level);
        EXPECT_EQ(corps->index, template_index + step);
    }
}

}  // namespace
}  // namespace qz7::testing
