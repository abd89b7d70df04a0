// The computer relieves its garrisons: which garrison unit a weaker one may relieve, the unit sent to
// work and the weakest one that takes its place, by march or by rail, and the move they share with the
// protection of garrisons and towns (its attacks, its plan booking, its operate range).
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "ai/garrisons/protective_move.h"
#include "engine/records/replay_types.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class GarrisonReplacement : public LandWarTest {
  public:
    static constexpr MapPosition kTown{5, 4};

    Ref<LandUnit> german(int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, kind, at);
        u->strength = strength;
        return u;
    }
    // A German garrison plan naming the positions, with no unit booked yet.
    Ref<PlanEvent> garrison_plan(std::initializer_list<MapPosition> positions) {
        auto p = make_ref<PlanEvent>();
        p->id = Game::garrison_plan_id;
        p->country_id = kOpportunityGermany;
        p->goal_position_list = make_ref<List<MapPosition>>();
        for (const MapPosition& at : positions) p->goal_position_list->extend(at);
        campaign().plan_event_list->extend(p);
        return p;
    }
    // The garrison plan marks the unit on the town, which holds a village.
    Ref<PlanEvent> garrisoned_town(int32_t kind, int32_t strength = 10) {
        place(Game::village_id, kTown, "Posen");
        const Ref<PlanEvent> p = garrison_plan({kTown});
        german(kind, kTown, strength);
        campaign().plan_map->put(p, kTown);
        p->size = 1;
        return p;
    }
    bool bumpable(bool operational = true) {
        return window().bumpable_land_garrison_position(kTown, kOpportunityGermany, operational);
    }
    // The relief, with the map checked before every record it plays and at its end, so after every
    // step: no tile holds two units (one put on another's tile shows as a unit gone without a fight),
    // no unit stands on two tiles and no country's MPP is below 0.
    void replace() {
        const size_t units_before = units_on_map();
        bool fought = false;
        int32_t checks = 0;
        const auto check = [&] {
            ++checks;
            const size_t units = units_on_map();
            if (fought) {
                EXPECT_LE(units, units_before) << "check " << checks;
            } else {
                EXPECT_EQ(units, units_before) << "check " << checks;
            }
            for (const Ref<Country>& c : *campaign().country_array)
                if (c) {
                    EXPECT_GE(c->mpp, 0) << "country " << c->id << ", check " << checks;
                }
        };
        MainWindow& w = window();
        const auto tap = w.replay_tap;
        w.replay_tap = [&](const Ref<ReplayStruct>& r) {
            check();
            fought = fought || (r->type != replay_type::move && r->type != replay_type::relocation);
            if (tap) tap(r);
        };
        struct TapBack {
            MainWindow& w;
            std::function<void(const Ref<ReplayStruct>&)> tap;
            ~TapBack() { w.replay_tap = tap; }
        } back{w, tap};
        w.animate_replacement_of_garrisoned_positions();
        check();
    }
    // The units on the map, each counted once; one on two tiles fails.
    size_t units_on_map() {
        std::set<const Unit*> seen;
        size_t tiles = 0;
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (const Ref<Unit> u = game().unit_at({x, y})) {
                    ++tiles;
                    seen.insert(u.get());
                }
        EXPECT_EQ(seen.size(), tiles) << "a unit stands on two tiles";
        return seen.size();
    }
    std::vector<std::string> texts_from(const std::string& start) {
        std::vector<std::string> out;
        for (const std::string& t : ui().working_texts)
            if (t.rfind(start, 0) == 0) out.push_back(t);
        return out;
    }
    // No tile holds two units (the unit map holds one per tile, so a lost unit shows as one fewer),
    // and no country spends more than it has.
    void expect_sound_map(size_t units_before) {
        size_t units = 0;
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y) units += game().unit_at({x, y}) ? 1 : 0;
        EXPECT_LE(units, units_before);
        for (const int32_t id : {kOpportunityGermany, kOpportunityFrance}) EXPECT_GE(country(id).mpp, 0);
    }
};

// ---- Who may be relieved

TEST_F(GarrisonReplacement, AGarrisonUnitIsReliefOnlyForAWeakerKind) {
    struct Case {
        int32_t garrison, relief;
        bool bumpable;
    };
    const Case cases[] = {
        {Game::garrison_id, Game::garrison_id, false},
        {Game::corps_id, Game::garrison_id, true},
        {Game::corps_id, Game::corps_id, false},
        {Game::army_id, Game::corps_id, true},
        {Game::army_id, Game::army_id, false},
        {Game::hq_id, Game::army_id, true},
        {Game::tank_group_id, Game::army_id, true},
        {Game::artillery_id, Game::corps_id, true},
        {Game::tank_group_id, Game::tank_group_id, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.garrison) + " by " + std::to_string(c.relief));
        TearDown();
        SetUp();
        garrisoned_town(c.garrison);
        german(c.relief, {4, 4});
        EXPECT_EQ(bumpable(), c.bumpable);
        EXPECT_EQ(game().unit_at(kTown)->id, c.garrison);
    }
}

TEST_F(GarrisonReplacement, TheReliefMustBeFitFreeAndOfThePlansCountryOrAMinor) {
    const std::function<void(const Ref<LandUnit>&)> cases[] = {
        [&](const Ref<LandUnit>& u) { u->strength = 4; },
        [&](const Ref<LandUnit>& u) { u->action_points = 0; },
        [&](const Ref<LandUnit>&) {
            plan_at(Game::build_up_offensive_plan_id, {4, 4});
        },
        [&](const Ref<LandUnit>&) {
            plan_at(Game::transport_minor_plan_id, {4, 4});
        },
        [&](const Ref<LandUnit>&) {
            plan_at(Game::garrison_plan_id, {4, 4});
        },
        // In a town an enemy can reach.
        [&](const Ref<LandUnit>&) {
            place(Game::city_id, {4, 4});
            enemy(Game::partisans_id, {6, 4});
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        garrisoned_town(Game::army_id);
        cases[i](german(Game::corps_id, {4, 4}));
        EXPECT_FALSE(bumpable());
    }
    const std::function<void(const Ref<LandUnit>&)> fine[] = {
        [&](const Ref<LandUnit>& u) { u->strength = 5; },
        [&](const Ref<LandUnit>&) {
            plan_at(Game::offensive_plan_id, {4, 4});
        },
        [&](const Ref<LandUnit>&) {
            plan_at(Game::fleet_plan_id, {4, 4});
        },
        // A mine is left whoever is near.
        [&](const Ref<LandUnit>&) {
            place(Game::mine_id, {4, 4});
            enemy(Game::partisans_id, {6, 4});
        },
    };
    for (size_t i = 0; i < std::size(fine); ++i) {
        SCOPED_TRACE("fine " + std::to_string(i));
        TearDown();
        SetUp();
        garrisoned_town(Game::army_id);
        fine[i](german(Game::corps_id, {4, 4}));
        EXPECT_TRUE(bumpable());
    }
}

TEST_F(GarrisonReplacement, ARailReliefCountsOnlyWhenThePassAllowsItAndTheMppSuffice) {
    garrisoned_town(Game::army_id);
    campaign().operational_movement_land = true;
    campaign().rail_operational_movement = false;
    campaign().railheads = false;
    const Ref<LandUnit> far = german(Game::garrison_id, {2, 1});
    far->supply = 10;
    campaign().min_land_operational_supply = 5;
    // Out of its march, within its operate range.
    range_of({2, 1});
    ASSERT_FALSE(game().edge_list_has_map_position(window().unit_movement_list, kTown));
    far->action_points = 1;
    const int32_t price = game().move_price(*far, Game::operational_move_cost_entry);
    country(kOpportunityGermany).set_mpp(price);
    EXPECT_FALSE(bumpable(false));
    EXPECT_TRUE(bumpable(true));
    country(kOpportunityGermany).set_mpp(price - 1);
    EXPECT_FALSE(bumpable(true));
    country(kOpportunityGermany).set_mpp(price);
    far->unloaded = true;
    EXPECT_FALSE(bumpable(true));
}

TEST_F(GarrisonReplacement, AFailedSearchLeavesTheGameAsItWas) {
    garrisoned_town(Game::army_id);
    german(Game::corps_id, {4, 4});
    ASSERT_TRUE(bumpable());
    // The corps's range first, then the one it leaves behind the garrison's after it.
    place(Game::city_id, {4, 4});
    expect_failures_leave_the_game(
        {{"calculate_unit_movement_range_list", 1}, {"enemy_units_within_range_of_position", 2}},
        [&] { bumpable(); });
}

// ---- The relief

// A strong army holding a village goes for the nearest enemy and a garrison unit beside it marches in
// and joins the garrison plan; the army leaves no mark behind.
TEST_F(GarrisonReplacement, AStrongArmyGoesToWorkAndAGarrisonUnitTakesItsPlace) {
    const Ref<PlanEvent> plan = garrisoned_town(Game::army_id);
    const Ref<LandUnit> army = game().unit_at(kTown).as<LandUnit>();
    const Ref<LandUnit> guard = german(Game::garrison_id, {4, 5});
    const Ref<LandUnit> corps = german(Game::corps_id, {4, 3});
    corps->strength = 10;
    enemy(Game::corps_id, {13, 4});
    replace();
    expect_sound_map(4);
    EXPECT_EQ(game().unit_at(kTown), guard);
    EXPECT_EQ(campaign().plan_map->item(kTown), plan);
    EXPECT_EQ(plan->size, 2);  // the army's booking stays counted: its mark is only cleared
    EXPECT_GT(where(army).x, kTown.x);
    EXPECT_FALSE(campaign().plan_map->item(where(army)));
    EXPECT_EQ(army->action_points, 0);
    EXPECT_EQ(guard->action_points, 0);
    const std::string away = window().localized_text("#REORGANIZATION=") + "(R1): ";
    const std::string in = window().localized_text("#PROTECT=") + "(R1a): ";
    ASSERT_EQ(texts_from(away).size(), 1u);
    EXPECT_EQ(texts_from(away)[0], away + window().unit_type_names()[Game::army_id] + " -> (13,4)");
    ASSERT_EQ(texts_from(in).size(), 1u);
    EXPECT_EQ(texts_from(in)[0], in + window().unit_type_names()[Game::garrison_id] + " -> Posen");
}

// An army whose nearest enemy stands beside it has no tile nearer to go to: it keeps the village and
// no one is sent in, by march or by rail; with the enemy a few tiles off it goes and is relieved.
TEST_F(GarrisonReplacement, AnArmyWithNoNearerTileStaysAndIsNotRelieved) {
    const struct {
        MapPosition enemy_at;
        bool relieved;
    } cases[] = {{{6, 4}, false}, {{9, 4}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.enemy_at));
        TearDown();
        SetUp();
        const Ref<PlanEvent> plan = garrisoned_town(Game::army_id);
        const Ref<LandUnit> army = game().unit_at(kTown).as<LandUnit>();
        const Ref<LandUnit> guard = german(Game::garrison_id, {4, 5});
        const int32_t guard_ap = guard->action_points;
        enemy(Game::corps_id, c.enemy_at, 3);
        replace();
        if (c.relieved) {
            EXPECT_EQ(game().unit_at(kTown), guard);
            EXPECT_NE(where(army), kTown);
            continue;
        }
        EXPECT_TRUE(played().empty()) << ::testing::PrintToString(played());
        EXPECT_EQ(game().unit_at(kTown), army);
        EXPECT_EQ(campaign().plan_map->item(kTown), plan);
        EXPECT_EQ(where(guard), (MapPosition{4, 5}));
        EXPECT_EQ(guard->action_points, guard_ap);
        EXPECT_EQ(army->action_points, army->combat_target_info->ap);
    }
}

// A position two plans name is taken up once for each, in both passes: one dot more per pass.
TEST_F(GarrisonReplacement, APositionOfTwoPlansIsTakenUpTwice) {
    const std::string base = window().localized_text("#THINKING=") + " (Replace Garrison)";
    for (const int32_t plans : {1, 2}) {
        SCOPED_TRACE(plans);
        TearDown();
        SetUp();
        garrisoned_town(Game::army_id);
        if (plans == 2) garrison_plan({kTown});
        const Ref<LandUnit> army = game().unit_at(kTown).as<LandUnit>();
        german(Game::garrison_id, {4, 5});
        enemy(Game::corps_id, {6, 4}, 3);  // beside it: the army has nowhere nearer to go
        replace();
        EXPECT_EQ(game().unit_at(kTown), army);
        // Each pass opens with the bare "..." line; every further line is one unit taken up.
        EXPECT_EQ(texts_from(base).size(), 2u + 2u * static_cast<size_t>(plans));
    }
}

// A corps's safe town is the village it holds itself: it steps onto the first free tile of its range
// instead, and the garrison unit takes the village.
TEST_F(GarrisonReplacement, AWeakUnitWhoseSafeTownIsItsOwnStepsAside) {
    garrisoned_town(Game::corps_id);
    const Ref<LandUnit> held = game().unit_at(kTown).as<LandUnit>();
    const Ref<LandUnit> guard = german(Game::garrison_id, {4, 5});
    replace();
    EXPECT_EQ(game().unit_at(kTown), guard);
    EXPECT_EQ(game().calculate_distance_between_positions(where(held), kTown), 1.0f);
}

// A unit sent to a safe town passes over a town the threat assessment lists, its own included.
TEST_F(GarrisonReplacement, AWeakUnitsSafeTownIsOneNoThreatIsListedFor) {
    const struct {
        bool near_town_threatened;
        const char* goes_to;
    } cases[] = {{false, "Danzig"}, {true, "Berlin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goes_to);
        TearDown();
        SetUp();
        garrisoned_town(Game::corps_id);
        place(Game::city_id, {7, 4}, "Danzig");
        german(Game::garrison_id, {4, 5});
        game().sorted_threatened_city_by_land_list = make_ref<PositionList>();
        game().sorted_threatened_city_by_land_list->extend(kTown);
        if (c.near_town_threatened) game().sorted_threatened_city_by_land_list->extend({7, 4});
        replace();
        const std::string away = window().localized_text("#REORGANIZATION=") + "(R1): ";
        ASSERT_EQ(texts_from(away).size(), 1u);
        EXPECT_EQ(texts_from(away)[0],
                  away + window().unit_type_names()[Game::corps_id] + " -> " + c.goes_to);
    }
}

TEST_F(GarrisonReplacement, OpenCountryIsLookedAtInTheSecondPassOnly) {
    const Ref<PlanEvent> plan = garrison_plan({kTown});
    const Ref<LandUnit> army = german(Game::army_id, kTown);
    campaign().plan_map->put(plan, kTown);
    plan->size = 1;
    german(Game::garrison_id, {4, 5});
    enemy(Game::corps_id, {13, 4});
    replace();
    const std::string second = window().localized_text("#REORGANIZATION=") + "(R2): ";
    EXPECT_EQ(texts_from(window().localized_text("#REORGANIZATION=") + "(R1): ").size(), 0u);
    EXPECT_EQ(texts_from(second).size(), 1u);
    EXPECT_EQ(texts_from(window().localized_text("#PROTECT=") + "(R2a): ").size(), 1u);
    EXPECT_NE(game().unit_at(kTown), army);
}

// A port's post on the coast is relieved as one on land: the army holding it goes to work and the
// garrison unit beside it takes its place.
TEST_F(GarrisonReplacement, AnArmyHoldingAPortOnTheCoastIsRelieved) {
    constexpr MapPosition port{5, 7};
    ASSERT_EQ(game().tile_at(port)->type_id, Game::land_and_water_tile_type_id);
    place(Game::port_id, port, "Kiel");
    const Ref<PlanEvent> plan = garrison_plan({port});
    const Ref<LandUnit> army = german(Game::army_id, port);
    campaign().plan_map->put(plan, port);
    plan->size = 1;
    const Ref<LandUnit> guard = german(Game::garrison_id, {5, 6});
    enemy(Game::corps_id, {13, 4});
    replace();
    expect_sound_map(3);
    EXPECT_EQ(game().unit_at(port), guard);
    EXPECT_NE(where(army), port);
    EXPECT_EQ(campaign().plan_map->item(port), plan);
    EXPECT_EQ(texts_from(window().localized_text("#PROTECT=") + "(R2a): ").size(), 1u);
}

TEST_F(GarrisonReplacement, WorkingEngineersAndReadyParatroopsStay) {
    for (const int32_t kind : {Game::engineers_id, Game::paratroops_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        place(Game::village_id, kTown);
        const Ref<PlanEvent> plan = garrison_plan({kTown});
        if (kind == Game::engineers_id)
            put<Engineers>(kOpportunityGermany, kind, kTown)->fortification_start_date = campaign().date;
        else
            put<Paratroops>(kOpportunityGermany, kind, kTown)->prepared = true;
        campaign().plan_map->put(plan, kTown);
        german(Game::garrison_id, {4, 5});
        enemy(Game::corps_id, {13, 4});
        replace();
        EXPECT_EQ(game().unit_at(kTown)->id, kind);
        EXPECT_TRUE(played().empty());
    }
}

// The garrison ladder: a garrison unit before any corps, however ready; of the plan's country before
// another country's of the side.
TEST_F(GarrisonReplacement, TheWeakestKindComesFirstAndTheReadiestWithinIt) {
    const Ref<PlanEvent> plan = garrisoned_town(Game::army_id);
    german(Game::corps_id, {4, 3});
    const Ref<LandUnit> guard = german(Game::garrison_id, {4, 5}, 5);
    enemy(Game::corps_id, {13, 4});
    replace();
    EXPECT_EQ(game().unit_at(kTown), guard);
    EXPECT_EQ(campaign().plan_map->item(kTown), plan);
}

// A unit of an offensive that takes over a garrison leaves the offensive for good.
TEST_F(GarrisonReplacement, AnOffensivesUnitLeavesItsPlanForTheGarrison) {
    const Ref<PlanEvent> plan = garrisoned_town(Game::army_id);
    const Ref<LandUnit> guard = german(Game::garrison_id, {4, 5});
    const Ref<PlanEvent> attack = offensive({4, 5}, {15, 4});
    attack->initial_size = 3;
    enemy(Game::corps_id, {13, 4});
    replace();
    EXPECT_EQ(game().unit_at(kTown), guard);
    EXPECT_EQ(attack->initial_size, 2);
    EXPECT_EQ(attack->size, 1);
    EXPECT_FALSE(campaign().plan_map->item({4, 5}));
    EXPECT_EQ(campaign().plan_map->item(kTown), plan);
}

// No one marches in: a garrison unit far behind goes by rail, its country paying and the unit losing
// morale, and it is always booked into the garrison plan.
TEST_F(GarrisonReplacement, AGarrisonUnitOutOfReachComesByRail) {
    const Ref<PlanEvent> plan = garrisoned_town(Game::army_id);
    rail_moves_allowed();
    const Ref<LandUnit> far = german(Game::garrison_id, {2, 1});
    far->supply = 10;
    far->action_points = 1;
    far->morale = 100.0f;
    enemy(Game::corps_id, {13, 4});
    const int32_t price = game().move_price(*far, Game::operational_move_cost_entry);
    const int32_t mpp = country(kOpportunityGermany).mpp;
    replace();
    EXPECT_EQ(game().unit_at(kTown), far);
    EXPECT_EQ(campaign().plan_map->item(kTown), plan);
    EXPECT_FLOAT_EQ(far->morale, 90.0f);
    EXPECT_LE(country(kOpportunityGermany).mpp, mpp - price);
    EXPECT_NE(std::find(played().begin(), played().end(), "6:2,1>5,4 0/0"), played().end());
    EXPECT_EQ(texts_from(window().localized_text("#PROTECT=") + "(R1b): ").size(), 1u);
}

// The rail relief's own rules: rails under the unit where the campaign asks for them, a town at or
// beside it where railheads count, the price met in full; the morale loss is drawn once.
TEST_F(GarrisonReplacement, ARailReliefNeedsRailsARailheadAndThePrice) {
    struct Case {
        const char* name;
        bool rails = false, railheads = false, town_beside = false;
        int32_t mpp_short = 0;
        bool relieved = true;
    };
    const Case cases[] = {
        {"no rails under the unit", true, false, false, 0, false},
        {"no town for a railhead", false, true, false, 0, false},
        {"a village beside it", false, true, true, 0, true},
        {"the price exactly", false, false, false, 0, true},
        {"one MPP short", false, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        garrisoned_town(Game::army_id);
        // The army marches off: it has not the supply to go by rail and pay for it first.
        game().unit_at(kTown)->supply = 1;
        campaign().operational_movement_land = true;
        campaign().rail_operational_movement = c.rails;
        campaign().railheads = c.railheads;
        campaign().min_land_operational_supply = 5;
        campaign().morale->operational_min_loss = 5;
        campaign().morale->operational_max_loss = 15;
        if (c.town_beside) place(Game::village_id, {3, 1});
        const Ref<LandUnit> far = german(Game::garrison_id, {2, 1});
        far->supply = 10;
        far->action_points = 1;
        far->morale = 100.0f;
        far->cost = 100;
        enemy(Game::corps_id, {13, 4});
        country(kOpportunityGermany)
            .set_mpp(game().move_price(*far, Game::operational_move_cost_entry) - c.mpp_short);
        headless.draws.clear();
        replace();
        EXPECT_EQ(game().unit_at(kTown) == far, c.relieved);
        std::vector<int32_t> losses;
        for (const RandomDraw& d : headless.draws)
            if (d.kind == 'i' && d.a == 5 && d.b == 15) losses.push_back(d.result);
        if (!c.relieved) {
            EXPECT_TRUE(losses.empty());
            continue;
        }
        ASSERT_EQ(losses.size(), 1u) << drawn();
        EXPECT_FLOAT_EQ(far->morale, 100.0f - static_cast<float>(losses[0]));
        EXPECT_EQ(country(kOpportunityGermany).mpp, 0);
    }
}

TEST_F(GarrisonReplacement, AnAirFleetMayNotLeaveWithoutRebasing) {
    for (const bool rebasing : {false, true}) {
        SCOPED_TRACE(rebasing);
        TearDown();
        SetUp();
        campaign().rebasing = rebasing;
        garrisoned_town(Game::air_fleet_id);
        const Ref<Unit> fleet = game().unit_at(kTown);
        german(Game::garrison_id, {4, 5});
        replace();
        EXPECT_EQ(game().unit_at(kTown) == fleet, !rebasing);
    }
}

// The air fleet flies straight to its new post and leaves the works it finds there standing.
TEST_F(GarrisonReplacement, AnAirFleetsFlightLeavesTheWorksAtItsEnd) {
    for (const bool trench : {true, false}) {
        SCOPED_TRACE(trench ? "trench" : "fortification");
        const std::optional<MapPosition> end = end_among_works(
            [&](bool works) {
                TearDown();
                SetUp();
                campaign().rebasing = true;
                garrisoned_town(Game::air_fleet_id);
                const Ref<Unit> fleet = game().unit_at(kTown);
                german(Game::garrison_id, {4, 5});
                if (works) place_works();
                replace();
                return where(fleet);
            },
            kTown, trench);
        ASSERT_TRUE(end);
        EXPECT_TRUE(works_stand(*end, trench));
    }
}

// ---- The first stage of the computer's turn

// The first stage of a full turn under fog of war, with the real assessment and plan pass: a strong
// army holds the village that a garrison unit beside it may take over, French troops east; the
// stages after the first are left out.
class GarrisonStage : public GarrisonReplacement {
  public:
    void SetUp() override {
        GarrisonReplacement::SetUp();
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        campaign().ai_fog_of_war_map->fill(0);
        // A plan as a campaign's script gives it, so that the plan pass can read its conditions.
        const Ref<PlanEvent> plan = garrisoned_town(Game::army_id);
        plan->length = 20;
        plan->friendly_position_list = make_ref<List<MapPosition>>();
        plan->activate_list = make_ref<Mobilization2ConditionList>();
        plan->cancel_list = make_ref<Mobilization2ConditionList>();
        plan->tactical_condition_list = make_ref<TacticalConditionList>();
        plan->list = make_ref<VariableConditionList>();
        german(Game::garrison_id, {4, 5});
        german(Game::corps_id, {3, 2});
        enemy(Game::corps_id, {13, 4});
        enemy(Game::army_id, {12, 2});
        game().movement_state_changed();
    }
    // The records of the stage, its state and draws; how many records the replacement played.
    TurnOutcome stage_one(size_t& replacement_records) {
        replays.entries.clear();
        bool later_stage = false;
        size_t start = 0;
        replacement_records = 0;
        window().ai_step_override = [&](std::string_view routine) {
            if (routine == "animate_replacement_of_garrisoned_positions") start = replays.entries.size();
            if (routine == "animate_protection_of_land_garrison_positions")
                replacement_records = replays.entries.size() - start;
            if (routine == "animate_protection_of_capitals") later_stage = true;
            return later_stage && routine != "animate_artificial_intelligence";
        };
        window().quick_logic = false;
        window().run_end_turn = false;
        window().animate_artificial_intelligence();
        window().ai_step_override = nullptr;
        window().verify_mirror_status_of_unit_map();
        EXPECT_TRUE(later_stage);
        return {replays.entries, headless.digest(), game().rnd.steps()};
    }
};

TEST_F(GarrisonStage, TheSameSnapshotGivesTheSameFirstStage) {
    const auto saved = headless.snapshot();
    size_t replaced = 0;
    const TurnOutcome first = stage_one(replaced);
    ASSERT_GE(replaced, 2u) << "the army leaves and the garrison unit takes its place";
    EXPECT_TRUE(headless.error_log_lines().empty()) << headless.error_log_lines().front();
    headless.restore(saved);
    expect_same(first, stage_one(replaced));
}

TEST_F(GarrisonStage, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    size_t replaced = 0;
    const TurnOutcome first = stage_one(replaced);
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(first, stage_one(replaced));
}

// ---- The move the garrison steps share

TEST_F(GarrisonReplacement, BeforeTrenchesFootSoldiersAttackOnlyFromAPlace) {
    struct Case {
        int32_t kind;
        bool on_place, tuvo, attacks;
    };
    const Case cases[] = {
        {Game::corps_id, false, false, false},   {Game::corps_id, true, false, true},
        {Game::garrison_id, false, false, true}, {Game::tank_group_id, false, false, true},
        {Game::corps_id, false, true, true},     {Game::anti_air_id, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.on_place ? " place" : "") + (c.tuvo ? " tuvo" : ""));
        TearDown();
        SetUp();
        campaign().tuvo = c.tuvo;
        // Garrison units strike with what they are given; the rule is about their kind.
        german(c.kind, {7, 4})->strikes = 1;
        if (c.on_place) place(Game::village_id, {8, 4});
        enemy(Game::corps_id, {9, 4}, 3);
        range_of({7, 4});
        ProtectiveStep step;
        step.key = "#PROTECT=";
        step.label = "(R1a): ";
        make_protective_move(window(), step, {7, 4}, {8, 4}, {8, 4});
        EXPECT_EQ(!fights().empty(), c.attacks);
    }
}

TEST_F(GarrisonReplacement, AnArmyWithoutTheMarchForRailGoesByAirWhenItMay) {
    const Ref<LandUnit> u = german(Game::army_id, {3, 3});
    campaign().operational_movement_land = true;
    campaign().operational_movement_air = true;
    campaign().min_land_operational_supply = 8;
    campaign().min_air_operational_supply = 4;
    u->supply = 5;
    prepare_operate_list(window(), *u, {3, 3});
    EXPECT_FALSE(window().unit_operate_list->is_empty());
    campaign().operational_movement_air = false;
    prepare_operate_list(window(), *u, {3, 3});
    EXPECT_TRUE(window().unit_operate_list->is_empty());
}

// ---- Allies of the plan's country: Austria-Hungary, a second Axis major, and Bulgaria, an Axis minor,
// with no land of their own; their units stand on German ground.

inline constexpr int32_t kAustriaHungary = 7;
inline constexpr int32_t kBulgaria = 17;

class GarrisonReliefByAllies : public GarrisonReplacement {
  public:
    const char* campaign_source() const override {
        static const std::string source = [] {
            std::string s = kLandWarCampaign;
            const std::string allies = R"([country.austria_hungary]
alignment = "axis"
mobilization = 100
mpp = 200
at_war = ["france"]

[country.bulgaria]
alignment = "axis"
mobilization = 100
mpp = 50
at_war = ["france"]

)";
            s.insert(s.find("[country.france]"), allies);
            return s;
        }();
        return source.c_str();
    }
    // A unit of the country; a minor's is under German control, as the side's majors lead its minors.
    Ref<LandUnit> allied(int32_t country_id, int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<LandUnit> u = put<LandUnit>(country_id, kind, at);
        u->strength = strength;
        if (Game::is_minor_country_id(country_id)) u->control_id = kOpportunityGermany;
        return u;
    }
};

// Only the plan's own country and the side's minors may relieve a garrison; another major never.
TEST_F(GarrisonReliefByAllies, AnotherMajorNeverRelievesAMinorMay) {
    const struct {
        int32_t country_id;
        bool bumpable;
    } cases[] = {{kOpportunityGermany, true}, {kAustriaHungary, false}, {kBulgaria, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country_id);
        TearDown();
        SetUp();
        ASSERT_TRUE(Game::is_minor_country_id(kBulgaria));
        ASSERT_FALSE(Game::is_minor_country_id(kAustriaHungary));
        garrisoned_town(Game::army_id);
        allied(c.country_id, Game::corps_id, {4, 4});
        EXPECT_EQ(bumpable(false), c.bumpable);
    }
}

// The plan's country comes first however ready a minor's corps is; the minor's corps comes only when
// the country has none to send.
TEST_F(GarrisonReliefByAllies, AMinorsCorpsComesOnlyInTheSecondSearch) {
    for (const bool german_corps : {true, false}) {
        SCOPED_TRACE(german_corps);
        TearDown();
        SetUp();
        garrisoned_town(Game::army_id);
        const Ref<LandUnit> minor = allied(kBulgaria, Game::corps_id, {4, 4});
        const Ref<LandUnit> own = german_corps ? german(Game::corps_id, {4, 5}, 6) : Ref<LandUnit>();
        if (own) {
            ASSERT_LT(game().calculate_unit_readiness(own, {4, 5}),
                      game().calculate_unit_readiness(minor, {4, 4}));
        }
        enemy(Game::corps_id, {13, 4});
        replace();
        EXPECT_EQ(game().unit_at(kTown), german_corps ? own : minor);
    }
}

}  // namespace
}  // namespace qz7::testing
