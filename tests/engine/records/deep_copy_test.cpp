// Deep copy and deep equality over the campaign graph: shared objects stay shared inside a copy, no
// object is shared between a copy and its original, and equality sees the shape of the sharing.
#include <gtest/gtest.h>

#include "engine/core/deep.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

using testing::CampaignBuilder;
using testing::make_unit;

Ref<PlanEvent> make_plan(int32_t country_id, int32_t kind, MapPosition goal) {
    auto goals = make_ref<List<MapPosition>>();
    goals->extend(goal);
    return PlanEvent::make(make_ref<List<Ref<VariableConditionEventStruct>>>(), "plan", "", 100, true, 0, country_id,
                           0, kind, 1, 4, 2, 6, 0, 0, goals, Date::make(1914, 8, 1), 0, false,
                           make_ref<List<MapPosition>>(), make_ref<TacticalConditionList>(),
                           make_ref<Mobilization2ConditionList>(), make_ref<Mobilization2ConditionList>(),
                           make_ref<GlobalVariableStruct>(), make_ref<LinkStruct>());
}

// A campaign with the three kinds of sharing the rules rely on.
Ref<Campaign> shared_campaign() {
    auto c = CampaignBuilder().unit<Artillery>(9, 1, {2, 2}).build();
    // The unit stands in the unit map and is marked in the raider map.
    c->raider_map->put(c->unit_map->item(2, 2), 3, 3);
    // One plan in the plan list and on several cells.
    auto plan = make_plan(1, 8, {6, 4});
    c->plan_event_list->extend(plan);
    c->plan_map->put(plan, 2, 2);
    c->plan_map->put(plan, 2, 3);
    // One fortification template in many cells of two layers.
    auto fort = make_ref<Fortification>();
    fort->id = 6;
    fort->edge_id = 0x11;
    c->resource_map->put(fort, 4, 4);
    c->resource_map->put(fort, 5, 4);
    c->trench_map->put(fort, 4, 5);
    return c;
}

TEST(DeepCopy, KeepsSharingInsideTheCopyAndBreaksItWithTheOriginal) {
    auto original = shared_campaign();
    auto copy = deep_copy(original);

    ASSERT_NE(copy.get(), original.get());
    auto unit = copy->unit_map->item(2, 2);
    EXPECT_TRUE(unit == copy->raider_map->item(3, 3));
    EXPECT_FALSE(unit == original->unit_map->item(2, 2));
    EXPECT_TRUE(unit.as<Artillery>()) << "the copy keeps the unit's class";

    auto plan = copy->plan_event_list->first();
    EXPECT_TRUE(plan == copy->plan_map->item(2, 2));
    EXPECT_TRUE(plan == copy->plan_map->item(2, 3));
    EXPECT_FALSE(plan == original->plan_event_list->first());

    auto fort = copy->resource_map->item(4, 4);
    EXPECT_TRUE(fort == copy->resource_map->item(5, 4));
    EXPECT_TRUE(Ref<GameObject>(fort) == copy->trench_map->item(4, 5));
    EXPECT_FALSE(fort == original->resource_map->item(4, 4));

    EXPECT_TRUE(deep_equal(*original, *copy));
    // Changing the copy leaves the original alone.
    unit->set_strength(3);
    EXPECT_EQ(original->unit_map->item(2, 2)->strength, 10);
    EXPECT_FALSE(deep_equal(*original, *copy));
}

TEST(ShallowCopy, KeepsTheClassAndValuesAndSharesTheReferences) {
    auto para = make_unit<Paratroops>(6, 1);
    para->prepared = true;
    para->action_points = 4;
    para->morale = 2.5f;
    auto copy = shallow_copy(Ref<Unit>(para));
    ASSERT_TRUE(copy.as<Paratroops>());
    EXPECT_NE(copy.get(), para.get());
    EXPECT_TRUE(copy.as<Paratroops>()->prepared);
    EXPECT_EQ(copy->morale, 2.5f);
    EXPECT_TRUE(copy->combat_target_info == para->combat_target_info);
    EXPECT_TRUE(shallow_equal(*para, *copy));
    copy->set_action_points(1);
    EXPECT_EQ(para->action_points, 4);
}

TEST(DeepEqual, SeesValuesAndTheShapeOfSharing) {
    auto a = shared_campaign();
    auto b = shared_campaign();
    EXPECT_TRUE(deep_equal(*a, *b));

    // Same values, but the raider mark is a separate equal unit instead of the unit itself.
    b->raider_map->put(deep_copy(b->unit_map->item(2, 2)), 3, 3);
    EXPECT_FALSE(deep_equal(*a, *b));

    auto c = shared_campaign();
    c->country_array->item(2)->set_mpp(5);
    EXPECT_FALSE(deep_equal(*a, *c));

    auto d = shared_campaign();
    d->unit_map->put(make_unit<LandUnit>(9, 1), 2, 2);  // same values, another class
    EXPECT_FALSE(deep_equal(*a, *d));
}

// A chain of carried units far deeper than any call stack would allow a recursive walk.
TEST(DeepCopy, LongChainsAndCyclesNeedNoRecursion) {
    constexpr int kDepth = 20000;
    auto head = make_ref<Transport>();
    Transport* tail = head.get();
    for (int i = 0; i < kDepth; ++i) {
        auto next = make_ref<Transport>();
        Transport* raw = next.get();
        tail->unit = next;
        tail = raw;
    }
    auto copy = deep_copy(head);
    EXPECT_TRUE(deep_equal(*head, *copy));
    tail->strength = 1;
    EXPECT_FALSE(deep_equal(*head, *copy));

    // A transport that carries itself (only a damaged file makes one) is copied as a cycle.
    auto loop = make_ref<Transport>();
    loop->unit = loop;
    auto loop_copy = deep_copy(loop);
    EXPECT_TRUE(loop_copy->unit == loop_copy);
    EXPECT_TRUE(deep_equal(*loop, *loop_copy));

    // Take the chains apart link by link so that releasing them does not recurse either.
    for (auto* chain : {&head, &copy}) {
        Ref<Unit> next = *chain;
        chain->reset();
        while (next) next = std::exchange(next.cast<Transport>()->unit, Ref<Unit>());
    }
    loop->unit.reset();
    loop_copy->unit.reset();
}

TEST(IsEqual, PlansCompareByCountryKindAndGoal) {
    auto plan = make_plan(1, 8, {6, 4});
    struct Case {
        Ref<PlanEvent> other;
        bool same;
    } cases[] = {
        {make_plan(1, 8, {6, 4}), true},
        {make_plan(2, 8, {6, 4}), false},
        {make_plan(1, 9, {6, 4}), false},
        {make_plan(1, 8, {6, 5}), false},
        {make_plan(1, 8, {7, 4}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(plan->is_equal(*c.other), c.same);
    // Everything but the identity may differ.
    auto busy = make_plan(1, 8, {6, 4});
    busy->size = 7;
    busy->goal_position_list->extend({1, 1});
    EXPECT_TRUE(plan->is_equal(*busy));
    EXPECT_FALSE(plan->is_equal(*make_ref<GameEvent>()));
}

TEST(IsEqual, OtherRecordsCompareFieldsAndReferencesByIdentity) {
    auto a = make_unit<Unit>(2, 1);
    auto b = make_unit<Unit>(2, 1);
    EXPECT_FALSE(a->is_equal(*b)) << "own kills and combat records are other objects";
    b->kills = a->kills;
    b->battle_honours = a->battle_honours;
    b->combat_target_info = a->combat_target_info;
    EXPECT_TRUE(a->is_equal(*b));
    b->set_experience(1.5f);
    EXPECT_FALSE(a->is_equal(*b));
}

}  // namespace
}  // namespace qz7
