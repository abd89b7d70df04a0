// Repairs of records read with an older layout. The reader leaves every field the file lacked at its
// kind's default and hands over the stored values it could not place; these tests do the same.
#include <gtest/gtest.h>

#include "engine/core/class_registry.h"
#include "engine/core/deep.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

// Makes a T through the registry, so that it starts with the defaults a reader would leave, such
// as void lists in a Country. The cast is unchecked and holds because the registry is asked for
// T's own class name.
template <class T>
Ref<T> blank() {
    return Ref<T>(std::static_pointer_cast<T>(ClassRegistry::instance().make(T::static_class_name())));
}

TEST(OlderLayout, CampaignGetsAnEmptyTrenchLayerOfTheMapSize) {
    auto c = testing::CampaignBuilder(12, 9).build();
    // Only the trench layer is taken from a complete campaign, so the tile map is still there to
    // give the repair its 12 by 9 size.
    c->trench_map.reset();
    c->correct_mismatch({});
    ASSERT_FALSE(c->trench_map.is_void());
    EXPECT_EQ(c->trench_map->width(), 12);
    EXPECT_EQ(c->trench_map->height(), 9);
    // The callback runs only for cells that hold an object, so on an empty layer it is never
    // called and cannot report a failure.
    c->trench_map->for_each_held([](size_t i, const Ref<GameObject>&) { ADD_FAILURE() << "a trench at cell " << i; });

    // A stored trench layer is kept as it is.
    auto kept = c->trench_map;
    // The repair may run again on a record that is already whole. Comparing the references shows
    // that the layer is the same object and not an equal replacement.
    c->correct_mismatch({});
    EXPECT_TRUE(kept == c->trench_map);

    // Without a tile map there is no size to take: the repair leaves the layer void, never fails.
    auto broken = blank<Campaign>();
    EXPECT_NO_THROW(broken->correct_mismatch({}));
    EXPECT_TRUE(broken->trench_map.is_void());
}

TEST(OlderLayout, CountryGetsListsAndSeparateProductionDates) {
    auto country = blank<Country>();
    // The empty argument means the reader had no unplaced values to hand over, so the repair works
    // from the void fields alone.
    country->correct_mismatch({});
    ASSERT_FALSE(country->mpp_turns_list.is_void());
    ASSERT_FALSE(country->nm_turns_list.is_void());
    EXPECT_TRUE(country->mpp_turns_list->is_empty());
    EXPECT_TRUE(country->nm_turns_list->is_empty());
    ASSERT_FALSE(country->production_date_array.is_void());
    EXPECT_EQ(country->production_date_array->lower(), 0);
    EXPECT_EQ(country->production_date_array->upper(), 23);
    for (const Date& d : *country->production_date_array) EXPECT_EQ(d, Date::make(1914, 7, 28));
    // Moves one of the 24 dates in place. If the entries shared a single Date, entry 4 would move
    // along with entry 5 from 28 to 31 July.
    country->production_date_array->item(5).add_days(3);
    EXPECT_EQ(country->production_date_array->item(4), Date::make(1914, 7, 28));
    EXPECT_EQ(country->production_date_array->item(5), Date::make(1914, 7, 31));
    // Everything else keeps its default.
    EXPECT_TRUE(country->belligerence_list.is_void());
    EXPECT_EQ(country->mpp, 0);

    // Lists the file held stay the same objects.
    auto stored = testing::make_complete_country(3, 0);
    // A second reference to the list, held across the repair so that its identity can be checked
    // afterwards.
    auto list = stored->mpp_turns_list;
    stored->correct_mismatch({});
    EXPECT_TRUE(list == stored->mpp_turns_list);
}

TEST(OlderLayout, ResearchIncrementsStoredAsIntegersBecomeReals) {
    auto research = blank<Research>();
    auto integers = Array<int32_t>::make(0, 19);
    // Each entry is twice its index, so a shifted index shows up as well as a lost value: entry 7
    // holds 14 and must come back as 14.0.
    for (int32_t i = 0; i <= 19; ++i) integers->put(i * 2, i);
    // The old array cannot go into a field of reals, so it arrives under the field's name as an
    // unplaced value while increment_array itself is still void.
    research->correct_mismatch({{"increment_array", std::static_pointer_cast<Object>(integers.shared())}});
    ASSERT_FALSE(research->increment_array.is_void());
    EXPECT_EQ(research->increment_array->lower(), 0);
    EXPECT_EQ(research->increment_array->upper(), 19);
    for (int32_t i = 0; i <= 19; ++i) EXPECT_EQ(research->increment_array->item(i), static_cast<float>(i * 2));

    // A short stored array fills what it has; the rest stays 0.0.
    auto short_research = blank<Research>();
    short_research->correct_mismatch({{"increment_array", std::static_pointer_cast<Object>(Array<int32_t>::make(0, 4).shared())}});
    // The stored array ends at index 4, yet index 19 must be readable: the new array gets its full
    // bounds whatever the length of the old one.
    EXPECT_EQ(short_research->increment_array->item(19), 0.0f);

    // Neither form present: nothing to convert, the field stays as read.
    auto none = blank<Research>();
    none->correct_mismatch({});
    EXPECT_TRUE(none->increment_array.is_void());
    auto current = testing::make_complete_country(1, 1)->research;
    auto reals = current->increment_array;
    // An unplaced value under the right name that is no array is ignored, and the array already in
    // the field stays the same object.
    current->correct_mismatch({{"increment_array", int32_t{3}}});
    EXPECT_TRUE(reals == current->increment_array);
}

TEST(OlderLayout, CombatTargetTakesStoredRealsOnly) {
    struct Case {
        const char* what;
        float placed;  // the field as the reader left it
        MismatchValues unplaced;
        // The value expected after the repair. Only a float under "de" is taken over: integer 2
        // and text "1.5" are not converted and leave 0.0, and a real already placed stays when
        // nothing was handed over.
        float de;
    } cases[] = {
        {"missing", 0.0f, {}, 0.0f},
        {"placed real", 1.5f, {}, 1.5f},
        {"unplaced real", 0.0f, {{"de", 1.5f}}, 1.5f},
        {"integer", 0.0f, {{"de", int32_t{2}}}, 0.0f},
        {"text", 0.0f, {{"de", std::string("1.5")}}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto ct = blank<CombatTargetStruct>();
        ct->de = c.placed;
        // A neighbouring field with a value of its own, to show that the repair touches nothing
        // but de.
        ct->sr = 4.0f;
        ct->correct_mismatch(c.unplaced);
        EXPECT_EQ(ct->de, c.de);
        EXPECT_EQ(ct->sr, 4.0f);
    }
}

TEST(OlderLayout, DecisionEventColoursAndTriggers) {
    auto decision = blank<DecisionEvent>();
    // Both colours start out nonzero, so the expected values below can only come from the repair
    // writing over them.
    decision->text_rgb = 0x123456;
    decision->shadow_rgb = 7;
    decision->correct_mismatch({});
    EXPECT_EQ(decision->text_rgb, 0);
    // The colour is packed with 224 in the lowest byte, 213 in the next and 192 above it, which
    // gives 0xC0D5E0.
    EXPECT_EQ(decision->shadow_rgb, 224 + 213 * 256 + 192 * 65536);
    ASSERT_FALSE(decision->national_morale_trigger_list.is_void());
    EXPECT_TRUE(decision->national_morale_trigger_list->is_empty());

    auto stored = blank<DecisionEvent>();
    auto triggers = make_ref<NationalMoraleTriggerList>();
    // With one trigger in it the list differs from the empty one that the repair would create for
    // a void field.
    triggers->extend(make_ref<NationalMoraleTriggerStruct>());
    stored->national_morale_trigger_list = triggers;
    stored->correct_mismatch({});
    EXPECT_TRUE(triggers == stored->national_morale_trigger_list);

    auto victory = blank<VictoryEvent>();
    victory->correct_mismatch({});
    ASSERT_FALSE(victory->national_morale_trigger_list.is_void());
    EXPECT_TRUE(victory->national_morale_trigger_list->is_empty());
}

TEST(OlderLayout, TerritoryEventGetsAnEmptyConditionListAndKeepsAStoredOne) {
    auto older = blank<TerritoryEvent>();
    older->correct_mismatch({});
    ASSERT_FALSE(older->variable_condition_list.is_void());
    EXPECT_TRUE(older->variable_condition_list->is_empty());

    auto stored = blank<TerritoryEvent>();
    auto conditions = make_ref<VariableConditionList>();
    conditions->extend(make_ref<VariableConditionEventStruct>());
    stored->variable_condition_list = conditions;
    stored->correct_mismatch({});
    EXPECT_TRUE(conditions == stored->variable_condition_list);
}

TEST(OlderLayout, LossesOpenMissingListsAndKeepStoredOnes) {
    auto losses = blank<LossesStruct>();
    // Void and empty are different states: a list the file held stays empty, while a missing one
    // is opened with a first entry.
    auto empty = make_ref<List<int32_t>>();
    losses->mpp_plunder_list = empty;
    losses->correct_mismatch({});
    // The repair opens the lists only; this array is left void, so code that runs after it cannot
    // count on the array being there.
    EXPECT_TRUE(losses->unit_losses_array.is_void());
    EXPECT_TRUE(losses->mpp_plunder_list == empty);
    EXPECT_TRUE(empty->is_empty());
    EXPECT_EQ(losses->national_morale_list->count(), 1);
    EXPECT_EQ(losses->national_morale_list->first(), 100);
// Expanded once for each name in QZ7_LOSSES_LISTS. The stored empty list and the morale list,
// which starts at 100, are recognised by identity and passed over; the other lists must hold a
// single 0.
#define QZ7_CHECK(f)                                                 \
    if (losses->f != empty && losses->f != losses->national_morale_list) { \
        ASSERT_EQ(losses->f->count(), 1) << #f;                     \
        EXPECT_EQ(losses->f->first(), 0) << #f;                     \
    }
    QZ7_LOSSES_LISTS(QZ7_CHECK)
#undef QZ7_CHECK
}

TEST(OlderLayout, RecordsWithoutRepairsKeepTheirDefaults) {
    for (const char* name : {"UNIT", "HQ", "MORALE_EVENT", "STRENGTH_EVENT", "SURRENDER_2_EVENT", "PURCHASE_EVENT",
                             "STRENGTH_EVENT_STRUCT"}) {
        SCOPED_TRACE(name);
        auto object = ClassRegistry::instance().make(name);
        // correct_mismatch changes the object in place, so a second untouched blank is needed to
        // compare it with.
        auto before = object->new_blank();
        // No field is called "gone", so the value has nowhere to go and must be dropped without
        // changing the record.
        object->correct_mismatch({{"gone", int32_t{5}}});
        EXPECT_TRUE(deep_equal(*object, *before));
    }
}

}  // namespace
}  // namespace qz7
