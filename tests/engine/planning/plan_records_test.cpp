// The plans in force: finding them, their entries, their units by kind, their landing positions, the
// turn counter and the order by size.
#include "tests/engine/planning/planning_fixture.h"

namespace qz7::testing {
namespace {

constexpr int32_t kOffensive = 8;

// Plans are compared here in two ways: by identity, meaning country, kind and first position, and
// by pointer where it matters which object in the list was used. The helpers supply units that
// reach a plan through a sea loop or a transport and not through a tile of their own.
class PlanRecords : public PlanningGame {
  public:
    void SetUp() override {
        PlanningGame::SetUp();
        allied_from(12);
    }
    // A sea loop whose one traveller is the unit, for the plan.
    void travelling(const Ref<Unit>& u, const Ref<PlanEvent>& p) {
        auto s = make_ref<LoopStruct>();
        s->unit = u;
        s->plan = p;
        auto loop = make_ref<LoopCircuit>();
        loop->unit_list = make_ref<List<Ref<LoopStruct>>>();
        loop->unit_list->extend(s);
        // The traveller is not put on the unit map, so this loop is its one link to the plan.
        game->campaign->loop_list->extend(loop);
    }
    // The cargo hangs on the transport alone and has no tile, so a count over the map finds it
    // only by looking inside the transport.
    Ref<Transport> carrying(int32_t transport_type, int32_t cargo_type) {
        auto t = make_unit<Transport>(transport_type, 1);
        t->unit = make_unit<LandUnit>(cargo_type, 1);
        return t;
    }
};

// Places count from 1 and 0 means absent. The probe with the extra position (9,9) still finds the
// third plan, so later positions are no part of the identity, while another kind or country is.
TEST_F(PlanRecords, APlanIsFoundAtItsPlaceAndAnAbsentPlanNowhere) {
    for (int32_t x = 1; x <= 5; ++x) plans().extend(plan(1, kOffensive, {{x, 2}}));
    // Parks the cursor away from the plan searched for, so that a lookup which moved it and did
    // not put it back would show.
    plans().go_i_th(4);
    EXPECT_EQ(game->plan_index(plan(1, kOffensive, {{3, 2}, {9, 9}})), 3);
    EXPECT_EQ(game->retrieve_plan(plan(1, kOffensive, {{3, 2}})).get(), plans().i_th(3).get());
    EXPECT_EQ(game->plan_index(plan(1, kOffensive + 1, {{3, 2}})), 0) << "another kind is another plan";
    EXPECT_FALSE(game->retrieve_plan(plan(2, kOffensive, {{3, 2}})));
    EXPECT_EQ(plans().index(), 4) << "the cursor stays";

    const Ref<PlanEvent> absent = plan(1, kOffensive, {{7, 7}});
    EXPECT_ANY_THROW(game->add_entry_to_plan({4, 4}, absent));
    EXPECT_EQ(log(), (std::vector<std::string>{"add_entry_to_plan"}));
    for (const Ref<PlanEvent>& p : plans()) EXPECT_EQ(p->size, 0) << "no plan took the entry";
    EXPECT_FALSE(game->campaign->plan_map->item(4, 4));

    plans().wipe_out();
    EXPECT_EQ(game->plan_index(absent), 0);
    EXPECT_FALSE(game->retrieve_plan(absent));
}

// Land figures count in full and air figures by half: threat 4 + 3/2 = 5.5, defence 2 + 5/2 = 4.5.
// Removal subtracts the defence the maps give at that moment and leaves the threat standing.
TEST_F(PlanRecords, AnEntryAddsThreatAndDefenceAndItsRemovalTakesOnlyTheDefenceBack) {
    const Ref<PlanEvent> kept = plan(1, kOffensive, {{5, 2}});
    plans().extend(kept);
    grids(&Game::tactical_land_threat_map, &Game::tactical_land_defence_map, {{{4, 4}, {4.0f, 2.0f}}});
    grids(&Game::tactical_air_threat_map, &Game::tactical_air_defence_map, {{{4, 4}, {3.0f, 5.0f}}});
    // Passes an equal plan, not the listed object; size, sums and the mark on the map must all
    // land on the listed one.
    game->add_entry_to_plan({4, 4}, plan(1, kOffensive, {{5, 2}}));
    EXPECT_EQ(kept->size, 1);
    EXPECT_FLOAT_EQ(kept->tactical_threat, 5.5f);
    EXPECT_FLOAT_EQ(kept->tactical_defence, 4.5f);
    EXPECT_EQ(game->campaign->plan_map->item(4, 4).get(), kept.get());

    game->remove_entry_from_plan({4, 4});
    EXPECT_EQ(kept->size, 0);
    EXPECT_FLOAT_EQ(kept->tactical_threat, 5.5f);
    EXPECT_FLOAT_EQ(kept->tactical_defence, 0.0f);
    EXPECT_FALSE(game->campaign->plan_map->item(4, 4));

    // The maps now give the tile more defence than the plan holds: the sum stops at 0.0.
    game->add_entry_to_plan({4, 4}, kept);
    // The tile now gives 9 + 5/2 = 11.5 against the 4.5 that was added, so a plain subtraction
    // would end at -7.
    game->tactical_land_defence_map->put(9.0f, 4, 4);
    game->remove_entry_from_plan({4, 4});
    EXPECT_EQ(kept->tactical_defence, 0.0f);

    EXPECT_ANY_THROW(game->remove_entry_from_plan({4, 4}));
    EXPECT_EQ(kept->size, 0) << "a tile without a mark changes nothing";
    EXPECT_EQ(log(), (std::vector<std::string>{"remove_entry_from_plan"}));
}

TEST_F(PlanRecords, RemovingAPlanDropsTheFirstOfItsIdentityAndEveryMarkOfIt) {
    const Ref<PlanEvent> first = plan(1, kOffensive, {{5, 2}});
    // Same identity as the first plan but a separate object, which is what tells removing one
    // entry from the list apart from clearing marks by identity.
    const Ref<PlanEvent> second = plan(1, kOffensive, {{5, 2}});
    const Ref<PlanEvent> other = plan(1, kOffensive, {{6, 2}});
    for (const auto& p : {first, other, second}) plans().extend(p);
    auto para = put<Paratroops>(6, 1, {3, 3});
    para->prepared = true;
    para->action_points = 5;
    para->strikes = 3;
    game->add_entry_to_plan({3, 3}, first);
    // Written straight to the map because add_entry_to_plan looks its plan up by identity and
    // could mark the tile with the first object instead.
    game->campaign->plan_map->put(second, 4, 4);
    game->add_entry_to_plan({5, 5}, other);
    // One list entry goes, leaving the other plan and then the second twin, yet the twin's mark at
    // (4,4) is cleared as well. The paratroops on a marked tile lose their preparation, and their
    // action points and strikes drop from 5 and 3 to 1 each.
    game->remove_plan(plan(1, kOffensive, {{5, 2}}));
    ASSERT_EQ(plans().count(), 2);
    EXPECT_EQ(plans().i_th(1).get(), other.get());
    EXPECT_EQ(plans().i_th(2).get(), second.get());
    EXPECT_FALSE(game->campaign->plan_map->item(3, 3));
    EXPECT_FALSE(game->campaign->plan_map->item(4, 4));
    EXPECT_TRUE(game->campaign->plan_map->item(5, 5));
    EXPECT_FALSE(para->prepared);
    EXPECT_EQ(para->action_points, 1);
    EXPECT_EQ(para->strikes, 1);
}

TEST_F(PlanRecords, ABuildUpHasItsOperationInForceOnlyForItsCountryAndGoal) {
    plans().extend(plan(1, kOffensive, {{5, 2}}));
    plans().extend(plan(1, 14, {{8, 8}}));
    struct Case {
        const char* what;
        Ref<PlanEvent> probe;
        bool active;
    };
    // Kind 2 is answered by an offensive of kind 8 and kind 7 by kind 14, given the same country
    // and goal. The offensive is in the list itself but is no build-up, so it gets false. Kind 3
    // shares the goal (5,2), but kind 8 is not its operation.
    const Case cases[] = {
        {"a build-up offensive at the goal", plan(1, 2, {{5, 2}}), true},
        {"at another goal", plan(1, 2, {{6, 2}}), false},
        {"of another country", plan(2, 2, {{5, 2}}), false},
        {"the offensive itself", plan(1, kOffensive, {{5, 2}}), false},
        {"a build-up fleet", plan(1, 7, {{8, 8}}), true},
        {"a build-up amphibious", plan(1, 3, {{5, 2}}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(game->has_active_plan(c.probe), c.active) << c.what;
    EXPECT_TRUE(game->has_plan_type(14, 1));
    EXPECT_FALSE(game->has_plan_type(14, 2));
    EXPECT_FALSE(game->has_plan_type(9, 1));
}

// The army at (7,7) stands on an unmarked tile, so the count is 1 and not 2. Leaving out embarked
// units drops the army but not its transport, which is not itself embarked.
TEST_F(PlanRecords, AnArmyAboardAMarkedTransportCountsUnlessEmbarkedUnitsAreLeftOut) {
    const Ref<PlanEvent> p = plan(1, 10, {{5, 2}});
    plans().extend(p);
    game->add_unit(carrying(23, army), {4, 4});
    game->add_entry_to_plan({4, 4}, p);
    game->add_unit(make_unit<LandUnit>(5, 1), {6, 6});
    game->add_entry_to_plan({6, 6}, p);
    game->add_unit(make_unit<LandUnit>(army, 1), {7, 7});  // in no plan
    EXPECT_TRUE(game->plan_has_unit_type(p, army));
    EXPECT_TRUE(game->plan_has_unit_type(p, 23));
    EXPECT_TRUE(game->plan_has_unit_type(p, 5));
    EXPECT_FALSE(game->plan_has_unit_type(p, 9));
    EXPECT_EQ(game->plan_unit_type_count(p, army, false), 1);
    EXPECT_EQ(game->plan_unit_type_count(p, army, true), 0);
    EXPECT_EQ(game->plan_unit_type_count(p, 23, true), 1);

    // Aboard a transport on a sea loop the army still belongs to the plan; the transport's own kind
    // is not asked there by the kind test.
    SetUp();
    // The rebuilt game starts without the plan, so the same object is listed again before the
    // loops refer to it.
    plans().extend(p);
    travelling(carrying(23, army), p);
    // A second army on a loop of another plan, which must not raise the count above 1.
    travelling(make_unit<LandUnit>(army, 1), plan(1, 10, {{6, 6}}));
    EXPECT_TRUE(game->plan_has_unit_type(p, army));
    EXPECT_FALSE(game->plan_has_unit_type(p, 23));
    EXPECT_EQ(game->plan_unit_type_count(p, army, false), 1);
    EXPECT_EQ(game->plan_unit_type_count(p, army, true), 0);
    EXPECT_EQ(game->plan_unit_type_count(p, 23, true), 1);
}

// Kinds 10 and 12 contribute, 3 and 11 do not. From the first plan (4,9) is taken, while its goal
// (5,2) and the position (3,3) stay out.
TEST_F(PlanRecords, LandingPositionsComeFromTheAmphibiousPlansOfTheWholeSide) {
    // Puts the minor on the side of country 1, so asking for the minor also brings in that
    // country's landing.
    country(kMinor).alignment = 1;
    plans().extend(plan(1, 10, {{5, 2}, {3, 3}, {4, 9}}));
    plans().extend(plan(2, 10, {{5, 2}, {6, 9}}));
    plans().extend(plan(kMinor, 12, {{6, 2}, {4, 9}}));
    plans().extend(plan(1, 3, {{7, 2}, {8, 9}}));
    plans().extend(plan(1, 11, {{7, 2}, {9, 9}}));
    const Ref<PositionList> landings = game->amphibious_plan_coastal_position_list(kMinor);
    // Two plans landing at the same place give it twice; duplicates are kept.
    EXPECT_EQ(text(landings), "4,9 4,9");
    EXPECT_TRUE(landings->object_comparison());
    EXPECT_EQ(text(game->amphibious_plan_coastal_position_list(2)), "6,9");
}

// One Allied turn and two Axis turns run, so the plan of country 1 reaches 2 and that of country 2
// reaches 1. Alignment 0 belongs to neither side, so the minor's plan stays at 0 whoever moves.
TEST_F(PlanRecords, TheTurnCounterAdvancesThePlansOfTheSideThatMoved) {
    country(kMinor).alignment = 0;
    for (int32_t c : {1, 2, kMinor}) plans().extend(plan(c, kOffensive, {{c, 2}}));
    game->campaign->axis_turn = false;
    game->increment_plans();
    game->campaign->axis_turn = true;
    game->increment_plans();
    game->increment_plans();
    EXPECT_EQ(plans().i_th(1)->turns_passed, 2);
    EXPECT_EQ(plans().i_th(2)->turns_passed, 1);
    EXPECT_EQ(plans().i_th(3)->turns_passed, 0) << "a neutral country's plan never advances";
}

TEST_F(PlanRecords, PlansSortByDecreasingSizeKeepingTheOrderOfEqualOnes) {
    auto given = make_ref<List<Ref<PlanEvent>>>();
    const int32_t sizes[] = {2, 5, 2, 7};
    // The first positions differ, so the two plans of size 2 are distinct and their order can be
    // checked.
    for (int32_t i = 0; i < 4; ++i) given->extend(plan(1, kOffensive, {{i + 1, 2}}, sizes[i]));
    const auto sorted = game->sorted_plan_list_by_size(given);
    ASSERT_EQ(sorted->count(), 4);
    // Sizes 2, 5, 2, 7 come out as 7, 5, 2, 2, and the two plans of size 2 keep their order, first
    // before third.
    const Ref<PlanEvent> expected[] = {given->i_th(4), given->i_th(2), given->i_th(1), given->i_th(3)};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(sorted->i_th(i + 1).get(), expected[i].get());
    // Sorting walks the given list with its own cursor and leaves it past the end, so a caller in
    // the middle of that list loses its place.
    EXPECT_TRUE(given->after());
    EXPECT_TRUE(game->sorted_plan_list_by_size(make_ref<List<Ref<PlanEvent>>>())->is_empty());
}

}  // namespace
}  // namespace qz7::testing
