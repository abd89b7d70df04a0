/*
 * Checks how a unit's combat values and cost are rebuilt from its country's templates, its three
 * research levels and the upgrade price tables. A test sets the levels, calls the rebuild with a
 * base price and reads the results off the unit. The fixture fills the tables of countries 1 and
 * 20 with 10, 20 and 30 percent per level, and tests change them where they need other prices or a
 * failure. The last two tests run the rebuild over the units on the map and check that one failing
 * unit does not stop the others.
 */
#include "tests/engine/game/research_test_support.h"

namespace qz7::testing {
namespace {

class ResearchValues : public ::testing::Test {
protected:
    void SetUp() override {
        game = make_game(CampaignBuilder(10, 8).build());
        for (int32_t id : {1, 20}) set_upgrade_tables(country_of(*game, id), 10, 20, 30);
    }
    template <class T = Unit>
    Ref<T> unit(int32_t type, int32_t country, int32_t l1, int32_t l2, int32_t l3) {
        auto u = make_unit<T>(type, country);
        u->level_1 = l1;
        u->level_2 = l2;
        u->level_3 = l3;
        return u;
    }
    // Returns the country's own template, not a copy, so a change made through it shows in later
    // rebuilds of that type.
    CombatTargetStruct& templ(int32_t country, int32_t type) {
        return *country_of(*game, country).combat_target_info->item(type);
    }
    Ref<Game> game;
};

TEST_F(ResearchValues, EachLevelWritesItsRowAndAddsItsCost) {
    auto corps = unit(2, 1, 2, 1, 1);
    // With both switches off, neither the penalty for exceeded builds nor the production discount
    // enters the cost.
    game->set_updated_unit_research_values(corps, false, false, 100);
    const CombatTargetStruct& v = *corps->combat_target_info;
    EXPECT_FLOAT_EQ(v.sa, 4.0f);  // template 2 + 1.0 x level 2
    EXPECT_FLOAT_EQ(v.sd, 4.0f);
    EXPECT_FLOAT_EQ(v.ta, 2.0f);
    EXPECT_FLOAT_EQ(v.ad, 1.0f);  // level 2: anti-aircraft radar
    EXPECT_EQ(v.ap, 8);           // level 3: template 3 + round(5.0) x 1
    EXPECT_FLOAT_EQ(v.o, 3.0f);
    EXPECT_FLOAT_EQ(v.d, 3.0f);
    EXPECT_EQ(corps->cost, 170);  // 100 x (1 + 0.1 x 2), then 20 and 30
    // A second rebuild starts again from the template.
    game->set_updated_unit_research_values(corps, false, false, 100);
    EXPECT_FLOAT_EQ(corps->combat_target_info->sa, 4.0f);
    EXPECT_EQ(corps->cost, 170);
}

TEST_F(ResearchValues, CostTermsAndSwitches) {
    struct Case {
        int32_t type, l1, l2, l3, base;
        bool switches;
        int32_t disabled_level;
        int32_t cost;
    };
    country_of(*game, 1).build_penalty = 10;
    // Production level 2 gives a discount of 2 x 5 = 10%. With the switches on, a base of 100
    // becomes 100 + 20 - 10 = 110; penalty and discount are both taken from the base, not from
    // each other's result.
    country_of(*game, 1).research->level_array->put(2, 18);
    // Types 1 and 21 pay nothing for their levels. For type 2 a disabled level drops out of the
    // sum: without level 2 it is 100 + 20 + 30 = 150, and without level 1 but with the switches on
    // it is 100 + 20 + 30 + 20 - 10 = 160. A base of 0 stays 0.
    for (const Case& c : {Case{1, 3, 3, 3, 100, false, 0, 100}, Case{1, 3, 3, 3, 100, true, 0, 110},
                          Case{2, 2, 1, 1, 100, false, 2, 150}, Case{2, 2, 1, 1, 0, false, 0, 0},
                          Case{2, 0, 0, 0, 100, false, 0, 100}, Case{2, 2, 1, 1, 100, true, 1, 160},
                          Case{21, 1, 1, 1, 80, false, 0, 80}, Case{22, 1, 1, 1, 0, false, 0, 0}}) {
        // Filled again for each case, since a level disabled by an earlier case would otherwise
        // stay disabled.
        set_upgrade_tables(country_of(*game, 1), 10, 20, 30);
        if (c.disabled_level != 0) disable_level(country_of(*game, 1), c.type, c.disabled_level);
        auto u = unit(c.type, 1, c.l1, c.l2, c.l3);
        // Set in each case, but it shows in the cost only where the switches are on.
        u->exceeded_builds = 2;
        game->set_updated_unit_research_values(u, c.switches, c.switches, c.base);
        // Penalty: 10% of the base per exceeded build; discount: round(5.0)% per production level.
        EXPECT_EQ(u->cost, c.cost) << c.type << " " << c.disabled_level;
    }
}

TEST_F(ResearchValues, UnitsWithoutEffectsKeepTheirValuesButTheMeans) {
    auto garrison = unit(1, 1, 4, 4, 4);
    garrison->combat_target_info->sa = 7.0f;
    garrison->combat_target_info->ta = 3.0f;
    game->set_updated_unit_research_values(garrison, false, false, 100);
    EXPECT_FLOAT_EQ(garrison->combat_target_info->sa, 7.0f);
    // The mean of the two attack values is still computed: (7 + 3) / 2 = 5, although the levels of
    // 4 change nothing else checked here.
    EXPECT_FLOAT_EQ(garrison->combat_target_info->o, 5.0f);
}

TEST_F(ResearchValues, RailGunLevelThreeRewritesItsAttackFromTheTemplate) {
    // An increment of 2.0 sets this gain apart from the 1.0 behind the others: at level 3 it gives
    // 6.0 where 1.0 would give 3.0.
    country_of(*game, 1).research->increment_array->put(2.0f, 9);
    auto gun = unit(10, 1, 3, 0, 1);
    game->set_updated_unit_research_values(gun, false, false, 100);
    // The gains of the two levels do not add up here, which would give 2 + 3 + 1 = 6. Level 3
    // starts from the template again and replaces what level 1 wrote.
    EXPECT_FLOAT_EQ(gun->combat_target_info->sa, 3.0f);  // template 2 + 1.0 x level 3 (1)
    EXPECT_FLOAT_EQ(gun->combat_target_info->ba, 3.0f);  // level 1 gain stays where level 3 does not write
    EXPECT_FLOAT_EQ(gun->combat_target_info->sr, 6.0f);  // ground attack increment 2.0 x level 1 (3)
    EXPECT_EQ(gun->combat_target_info->dm, 15);          // 5 x round(1.0) x 3
    EXPECT_FLOAT_EQ(gun->combat_target_info->de, 1.5f);  // 1.0 x 3 / 2
}

TEST_F(ResearchValues, AirshipSpottingIsCappedAtOneHundred) {
    auto airship = unit(11, 1, 12, 0, 0);
    game->set_updated_unit_research_values(airship, false, false, 100);
    EXPECT_EQ(airship->combat_target_info->spla, 100);
    templ(1, 11).spla = 150;
    // No research at all, so the 100 below shows that the cap also applies to a template value of
    // 150.
    auto idle = unit(11, 1, 0, 0, 0);
    game->set_updated_unit_research_values(idle, false, false, 100);
    EXPECT_EQ(idle->combat_target_info->spla, 100);
}

TEST_F(ResearchValues, AircraftRangesFollowTheEraFlag) {
    templ(1, 13).sl = 4;
    templ(1, 13).sn = 4;
    for (bool tuvo : {false, true}) {
        game->campaign->tuvo = tuvo;
        auto fleet = unit(13, 1, 0, 1, 0);
        // Unit and template both start at 4, so without the flag the value has to come out as 4
        // and with it as 9. The other values and the cost do not depend on the flag.
        fleet->combat_target_info->sl = 4;
        game->set_updated_unit_research_values(fleet, false, false, 100);
        EXPECT_EQ(fleet->combat_target_info->sl, tuvo ? 9 : 4);
        EXPECT_EQ(fleet->combat_target_info->ap, 8);
        EXPECT_FLOAT_EQ(fleet->combat_target_info->sr, 5.0f);
        EXPECT_EQ(fleet->cost, 120);
    }
}

TEST_F(ResearchValues, AmphibiousTransportFollowsItsCountrysResearch) {
    country_of(*game, 1).research->level_array->put(2, 13);
    // The unit's own levels of 5 are not used. The country's level 2 gives 2 + 1.0 x 2 = 4, where
    // level 5 would give 7. The cost stays at the base.
    auto amphibious = unit(23, 1, 5, 5, 5);
    game->set_updated_unit_research_values(amphibious, false, false, 50);
    EXPECT_FLOAT_EQ(amphibious->combat_target_info->sa, 4.0f);
    EXPECT_EQ(amphibious->cost, 50);
}

TEST_F(ResearchValues, MobilizedMinorPricesWithItsParentsTable) {
    Country& minor = country_of(*game, 20);
    minor.parent_id = 1;
    minor.research->upgradeable_minors = true;
    // The minor's own table asks 50% where its parent's asks 10%, so the cost shows which one was
    // used: 110 at mobilization 100, 150 at mobilization 50.
    set_upgrade_tables(minor, 50, 50, 50);
    struct Case {
        int32_t mobilization;
        int32_t research_country;
        int32_t cost;
    };
    for (const Case& c : {Case{100, 1, 110}, Case{50, 20, 150}}) {
        minor.mobilization = c.mobilization;
        auto u = unit(2, 20, 1, 0, 0);
        EXPECT_EQ(game->research_country_id(u), c.research_country);
        game->set_updated_unit_research_values(u, false, false, 100);
        EXPECT_EQ(u->cost, c.cost);
    }
}

TEST_F(ResearchValues, AFailedRebuildIsLoggedAndReturns) {
    country_of(*game, 1).research->upgrade_list->wipe_out();
    auto corps = unit(2, 1, 1, 0, 0);
    // The failure goes to the log and not to the caller, who gets back a unit whose values are
    // already partly rebuilt.
    EXPECT_NO_THROW(game->set_updated_unit_research_values(corps, false, false, 100));
    EXPECT_FLOAT_EQ(corps->combat_target_info->sa, 3.0f);  // written before the price was looked up
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{"set_updated_unit_research_values"});
}

TEST_F(ResearchValues, GameStartResetsEveryCostOnTheMap) {
    auto& map = *game->campaign->unit_map;
    auto hq = unit<Hq>(0, 1, 0, 0, 0);
    hq->hq_rating = 3;
    map.put(hq, 2, 2);
    auto transport = unit<Transport>(22, 1, 0, 0, 0);
    auto corps = unit(2, 1, 1, 0, 0);
    // The carried corps is not on the map itself; its price of 110 shows that the walk looks
    // inside transports.
    transport->unit = corps;
    map.put(transport, 3, 2);
    country_of(*game, 2).research->upgrade_list->wipe_out();
    auto broken = unit(2, 2, 1, 0, 0);  // country 2 has no upgrade tables
    // Column 2 lies before the columns of the transport and the army, so the failure comes ahead
    // of both in column order.
    map.put(broken, 2, 3);
    auto army = unit(3, 1, 0, 0, 0);
    // A cost that no rebuild would give, so 100 below proves that it was replaced.
    army->cost = 999;
    map.put(army, 4, 3);
    game->verify_integrity_of_unit_cost_values();
    EXPECT_EQ(hq->cost, 115);
    EXPECT_EQ(corps->cost, 110);
    EXPECT_EQ(transport->cost, 0);
    EXPECT_EQ(army->cost, 100);  // reached after the failed rebuild
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{"set_updated_unit_research_values"});
}

TEST_F(ResearchValues, GameStartPricesAnHqStoredAsAPlainLandUnitAndPassesAUnitWithoutRecord) {
    auto& map = *game->campaign->unit_map;
    // The price of an HQ goes by the unit's type, not by its class: the cost is the same 115 as
    // for a real Hq with rating 3.
    auto hq = unit<LandUnit>(0, 1, 0, 0, 0);  // a type-0 unit of the plain land class
    hq->hq_rating = 3;
    map.put(hq, 1, 1);
    auto bare = unit(2, 1, 1, 0, 0);
    // A void record makes the rebuild of this unit fail; the corps in the next column must be
    // priced all the same, and the log gets a single line.
    bare->combat_target_info = Ref<CombatTargetStruct>();
    bare->cost = 999;
    map.put(bare, 2, 1);
    auto corps = unit(2, 1, 1, 0, 0);
    map.put(corps, 3, 1);
    game->verify_integrity_of_unit_cost_values();
    EXPECT_EQ(hq->cost, 115);
    EXPECT_EQ(bare->cost, 100);  // the base is written before the missing record fails the rebuild
    EXPECT_EQ(corps->cost, 110);
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{"set_updated_unit_research_values"});
}

}  // namespace
}  // namespace qz7::testing
