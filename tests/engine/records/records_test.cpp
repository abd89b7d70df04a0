// Behaviour of the records themselves: the season of a date, the MPP clamp, the research and
// diplomacy totals, the loss groups, and the campaign that the test builder makes.
#include <gtest/gtest.h>

#include "engine/core/deep.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

using testing::CampaignBuilder;

// One table for the campaign's season and the economy's turn length: both turn on day 21 of
// months 3, 6, 9 and 12.
struct SeasonCase {
    int month, day, season;
};
// The rows straddle each turn of season, for example 3/20 is still season 4 and 3/21 is season 1.
// Season 4 runs across the new year, so 12/31 and 1/1 agree.
constexpr SeasonCase kSeasonBoundaries[] = {
    {1, 1, 4},  {3, 20, 4}, {3, 21, 1}, {6, 20, 1},   {6, 21, 2},   {9, 20, 2},
    {9, 21, 3}, {12, 20, 3}, {12, 21, 4}, {12, 31, 4}, {2, 29, 4},   {7, 1, 2},
};

// One campaign takes all the rows in turn, so update_season must replace the season left by the
// row before. It is called after set_date because season is a stored field.
TEST(Campaign, UpdateSeasonTurnsOnDayTwentyOne) {
    auto campaign = CampaignBuilder().build();
    for (const auto& c : kSeasonBoundaries) {
        // The year 2000 is a leap year, which the row for 2/29 needs to be a real date.
        campaign->set_date(Date::make(2000, c.month, c.day));
        campaign->update_season();
        EXPECT_EQ(campaign->season, c.season) << c.month << "/" << c.day;
    }
}

TEST(Economy, TurnLengthFollowsTheSeasonOfTheDate) {
    Economy e;
    // The fixed length 7 differs from all four season lengths, which are ten times their season
    // number: on 9/21 the season is 3 and the expected length 30.
    e.turn_length = 7;
    e.spring_length = 10;
    e.summer_length = 20;
    e.fall_length = 30;
    e.winter_length = 40;
    for (const auto& c : kSeasonBoundaries) {
        const Date d = Date::make(2000, c.month, c.day);
        e.seasonal = true;
        EXPECT_EQ(e.turn_length_on(d), c.season * 10) << c.month << "/" << c.day;
        e.seasonal = false;
        EXPECT_EQ(e.turn_length_on(d), 7) << "a fixed length ignores the season";
    }
}

TEST(Country, MppIsClampedAboveOnly) {
    auto country = testing::make_complete_country(1, 1);
    // Spelling out std::pair in the first entry lets the element type of the list be deduced. The
    // same country takes every value, so each call replaces the total, and -5 is kept as a debt.
    for (auto [given, stored] : {std::pair{9999, 9999}, {10000, 9999}, {-5, -5}, {0, 0}, {INT32_MAX, 9999}}) {
        country->set_mpp(given);
        EXPECT_EQ(country->mpp, stored) << given;
    }
}

TEST(Country, ResearchAndDiplomacyTotals) {
    auto country = testing::make_complete_country(1, 1);
    auto research = country->research;
    // Three chits for a total of 150 means 50 a chit, with nothing added by the other positions.
    research->chit_array->put(3, 19);
    EXPECT_EQ(research->total_chit_cost(), 150);
    EXPECT_FALSE(research->chit_array->valid_index(20));

    auto diplomacy = country->diplomacy;
    // One chit in each of 1..65 makes the total count positions: leaving out either end would give
    // 64.
    for (int32_t i = 1; i <= 65; ++i) diplomacy->chit_array->put(1, i);
    EXPECT_EQ(diplomacy->total_chits(), 65);
    // Position 0 is not a country of the array and is never summed.
    EXPECT_FALSE(diplomacy->chit_array->valid_index(0));
}

TEST(Country, AlignmentNamesAreSharedForTheRun) {
    EXPECT_EQ(alignment_names()->item(0), "Neutral");
    EXPECT_EQ(alignment_names()->item(1), "Axis");
    EXPECT_EQ(alignment_names()->item(2), "Allied");
    EXPECT_TRUE(alignment_names() == alignment_names());
}

TEST(Losses, UnitLossesByGroup) {
    auto losses = testing::make_complete_country(1, 1)->losses;
    // The weights repeat every eight ids: 2, 10 and 18 each hold 4. The three group totals are
    // 502, 232 and 31, which add up to the 765 stored in all.
    for (int32_t id = 0; id <= 23; ++id) losses->unit_losses_array->put(1 << (id % 8), id);
    // Land counts 0..10, 12, 21, 22, 23; air 11, 13, 14, 15; naval 16..20 (the carrier is naval).
    int32_t land = 0;
    for (int32_t id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 21, 22, 23}) land += 1 << (id % 8);
    EXPECT_EQ(losses->land_unit_losses(), land);
    // Id 12 lies between air ids but counts as land; including it would add 16 to the expected
    // 232.
    EXPECT_EQ(losses->air_unit_losses(), (1 << 3) + (1 << 5) + (1 << 6) + (1 << 7));
    EXPECT_EQ(losses->naval_unit_losses(), 1 + 2 + 4 + 8 + 16);
}

TEST(Unit, NameIsTheUnitsOwnCopy) {
    auto unit = testing::make_unit<Unit>(2, 1);
    std::string text = "1st Army";
    unit->set_name(text);
    text[0] = '2';
    EXPECT_EQ(unit->name, "1st Army");
}

TEST(Link, MatchesOnlyAnAnsweredDecision) {
    LinkStruct link;
    for (int32_t flag : {0, 1, 5}) {
        link.flag = flag;
        EXPECT_FALSE(link.matches(0)) << "an unanswered decision holds 0";
        // The answer that matches is flag + 1, so flag 0 needs answer 1 and flag 5 needs answer 6.
        // This keeps 0 free to mean unanswered.
        EXPECT_TRUE(link.matches(flag + 1));
        EXPECT_FALSE(link.matches(flag));
    }
}

// Every reference of every country record is present, at any depth of its own sub-records.
class VoidFinder final : public FieldVisitor {
public:
    std::vector<std::string> voids;
    // Plain values cannot be void, so these overrides do nothing. An optional without a value is
    // not reported either.
    void field(const char*, bool&) override {}
    void field(const char*, int32_t&) override {}
    void field(const char*, float&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Date&) override {}
    void field(const char*, std::optional<Date>&) override {}
    void field(const char*, MapPosition&) override {}
    void field(const char*, std::optional<MapPosition>&) override {}
    void length(const char*, int32_t&) override {}
    void field(const char* name, RefField& ref) override {
        auto o = ref.get();
        if (!o) {
            voids.emplace_back(name);
            return;
        }
        // The same visitor goes down into the sub-record, so names from every depth gather in one
        // list. Visited objects are not remembered, so the references under a country must not
        // form a cycle.
        o->visit_fields(*this);
    }
};

TEST(CampaignBuilder, MakesACompleteSmallCampaign) {
    auto c = CampaignBuilder(10, 8)
                 .unit<Hq>(0, 1, {2, 2})
                 .unit<LandUnit>(3, 2, {7, 5})
                 .unit<Sub>(20, 2, {0, 4})
                 .resource(5, {1, 1})
                 .resource(4, {8, 6})
                 .build();
    ASSERT_EQ(c->country_array->lower(), 0);
    ASSERT_EQ(c->country_array->upper(), 65);
    for (const auto& country : *c->country_array) {
        VoidFinder finder;
        country->visit_fields(finder);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(finder.voids.empty()) << country->id << ": " << finder.voids.front();
    }
    EXPECT_EQ(c->country_array->item(1)->alignment, 1);
    EXPECT_EQ(c->country_array->item(2)->alignment, 2);
    for (int32_t x = 0; x < 10; ++x) {
        // Rows 0 and 7 are the first and last of the 8 rows, and the loop covers all 10 columns of
        // both.
        EXPECT_EQ(c->tile_map->item(x, 0)->country_id, 0);
        EXPECT_EQ(c->tile_map->item(x, 7)->type_id, 2);
    }
    EXPECT_EQ(c->tile_map->item(2, 3)->country_id, 1);
    EXPECT_EQ(c->tile_map->item(7, 3)->country_id, 2);
    EXPECT_TRUE(c->unit_map->item(2, 2).as<Hq>());
    EXPECT_EQ(c->unit_map->item(0, 4)->type_id, 2);
    EXPECT_EQ(c->resource_map->item(1, 1)->id, 5);
    EXPECT_EQ(c->trench_map->width(), 10);
    EXPECT_EQ(c->decision_variables_array->upper(), 1000);
    EXPECT_EQ(c->season, Campaign::kSummer);
    EXPECT_TRUE(deep_equal(*c, *deep_copy(c)));
}

}  // namespace
}  // namespace qz7
