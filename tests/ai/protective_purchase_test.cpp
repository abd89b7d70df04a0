// The corps bought on the spot: its price after production technology, who pays and whose it is, the
// build limits, its name, and what the player sees of it.
#include "ai/garrisons/protective_purchase.h"

#include "engine/purchasing/unit_templates.h"
#include "tests/ai/protection_fixture.h"

namespace qz7::testing {
namespace {

constexpr int32_t kProductionTechnology = 18;

class ProtectivePurchaseTest : public ProtectionTest {
  public:
    Ref<LandUnit> buy(MapPosition at = kBerlin) {
        return purchase_protective_corps(window(), at, {"#PROTECT_CITIES=", "(E): ", false});
    }
    UnitBuildStruct& builds(int32_t id) { return *country(id).unit_build_info; }
    void corps_cost(int32_t cost) { builds(kOpportunityGermany).cost_array->put(cost, Game::corps_id); }
    void production_technology(float increment, int32_t level) {
        Research& r = *country(kOpportunityGermany).research;
        r.increment_array->put(increment, kProductionTechnology);
        r.level_array->put(level, kProductionTechnology);
    }
};

TEST_F(ProtectivePurchaseTest, ProductionTechnologyLowersThePriceAndTheLastMppBuy) {
    struct Case {
        int32_t level, price;
    };
    for (const Case& c : {Case{0, 55}, Case{1, 52}, Case{2, 49}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        corps_cost(55);
        production_technology(5.0f, c.level);
        country(kOpportunityGermany).set_mpp(c.price - 1);
        EXPECT_FALSE(buy());
        country(kOpportunityGermany).set_mpp(c.price);
        const Ref<LandUnit> u = buy();
        ASSERT_TRUE(u);
        EXPECT_EQ(country(kOpportunityGermany).mpp, 0);
        EXPECT_EQ(game().unit_at(kBerlin), u);
        // The unit's own cost stays its listed one.
        EXPECT_EQ(u->cost, 55);
    }
}

// Soft limits allow up to half again the limit; at it, the hard limit decides.
TEST_F(ProtectivePurchaseTest, SoftBuildLimitsAllowHalfAgainAndCountTheExcess) {
    struct Case {
        bool soft;
        int32_t corps, limit;
        bool bought;
        int32_t exceeded;
    };
    const Case cases[] = {
        {true, 2, 2, true, 1},
        {true, 3, 2, false, 0},
        {false, 1, 2, true, 0},
        {false, 2, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.corps) + " of " + std::to_string(c.limit) + (c.soft ? " soft" : ""));
        TearDown();
        SetUp();
        game().options->soft_build_limits = c.soft;
        builds(kOpportunityGermany).limit_array->put(c.limit, Game::corps_id);
        for (int32_t i = 0; i < c.corps; ++i) german(Game::corps_id, {1 + i, 1});
        const Ref<LandUnit> u = buy();
        EXPECT_EQ(static_cast<bool>(u), c.bought);
        if (u) {
            EXPECT_EQ(u->exceeded_builds, c.exceeded);
        }
    }
}

// Outside the placement list nothing is bought; the list stays as the test computed it.
TEST_F(ProtectivePurchaseTest, APositionOutsideThePlacementListIsNotBoughtFor) {
    // Too weak a village to place units in.
    place(Game::village_id, {9, 1}, "Far")->strength = 0;
    const int32_t mpp = country(kOpportunityGermany).mpp;
    EXPECT_FALSE(buy({9, 1}));
    EXPECT_EQ(country(kOpportunityGermany).mpp, mpp);
    EXPECT_FALSE(window().unit_purchase_placement_list->has({9, 1}));
    EXPECT_TRUE(window().unit_purchase_placement_list->has(kBerlin));
}

// A major's town held by another country: the major's corps when they fight on one side, the
// holder's when the major is its enemy; the holder pays either way.
TEST_F(ProtectivePurchaseTest, AnOccupiedEnemyTownGetsTheHoldersCorps) {
    constexpr MapPosition kTown{3, 4};
    place(Game::village_id, kTown, "Sedan");
    game().tile_at(kTown)->country_id = kOpportunityFrance;
    game().movement_state_changed_at(kTown);
    ASSERT_TRUE(game().occupied_tile(game().tile_at(kTown)));
    const int32_t german_mpp = country(kOpportunityGermany).mpp;
    const int32_t french_mpp = country(kOpportunityFrance).mpp;
    const Ref<LandUnit> u = buy(kTown);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->country_id, kOpportunityGermany);
    EXPECT_EQ(u->control_id, kOpportunityGermany);
    EXPECT_EQ(country(kOpportunityFrance).mpp, french_mpp);
    EXPECT_EQ(country(kOpportunityGermany).mpp,
              german_mpp - builds(kOpportunityFrance).cost_array->item(Game::corps_id));
}

// A town of a minor of the other side, held by the enemy (a Belgian city in German hands): the holder
// buys its own corps, never one of the minor's that its enemy would command.
TEST_F(ProtectivePurchaseTest, AnOccupiedEnemyMinorsTownGetsTheHoldersCorps) {
    constexpr MapPosition kGhent{6, 6};
    place(Game::city_id, kGhent, "Ghent");
    bulgarian_tile(kGhent);
    Country& minor = country(kProtectionBulgaria);
    minor.alignment = Game::allied_alignment;
    minor.parent_id = kOpportunityFrance;
    builds(kProtectionBulgaria).cost_array->put(40, Game::corps_id);
    country(kOpportunityGermany).set_mpp(100);
    const Ref<LandUnit> u = buy(kGhent);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->country_id, kOpportunityGermany);
    EXPECT_EQ(u->control_id, kOpportunityGermany);
    EXPECT_EQ(country(kOpportunityGermany).mpp, 60);
}

// A minor's capital gets the minor's own corps, commanded by its major, when the holder could pay the
// listed price; the holder's own corps when it can pay only the discounted one. The holder pays the
// minor's discounted price either way.
TEST_F(ProtectivePurchaseTest, AMinorsCapitalGetsTheMinorsCorpsWhenTheHolderCouldPayInFull) {
    constexpr MapPosition kSofia{6, 6};
    struct Case {
        int32_t holder_mpp;
        int32_t country;
    };
    for (const Case& c : {Case{55, kProtectionBulgaria}, Case{54, kOpportunityGermany}}) {
        SCOPED_TRACE(c.holder_mpp);
        TearDown();
        SetUp();
        place(Game::capital_id, kSofia, "Sofia");
        bulgarian_tile(kSofia);
        // Allies that cooperate set their units down on each other's towns.
        for (const int32_t id : {kOpportunityGermany, kProtectionBulgaria}) country(id).cooperative = true;
        builds(kProtectionBulgaria).cost_array->put(55, Game::corps_id);
        Research& r = *country(kProtectionBulgaria).research;
        r.increment_array->put(5.0f, kProductionTechnology);
        r.level_array->put(1, kProductionTechnology);
        country(kOpportunityGermany).set_mpp(c.holder_mpp);
        const Ref<LandUnit> u = buy(kSofia);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->country_id, c.country);
        EXPECT_EQ(u->control_id, kOpportunityGermany);
        EXPECT_EQ(country(kOpportunityGermany).mpp, c.holder_mpp - 52);
        EXPECT_EQ(country(kProtectionBulgaria).mpp, 0);
    }
}

// The first name of the build list nobody bears; a marked name loses its mark in the list too; with
// every name borne the corps keeps its template's name.
TEST_F(ProtectivePurchaseTest, TheCorpsTakesTheFirstFreeNameOfItsList) {
    SortedList<std::string>& names = *builds(kOpportunityGermany).name_array->item(Game::corps_id);
    names.wipe_out();
    names.extend("I Korps");
    names.extend("II Korps*");
    german(Game::corps_id, {1, 1}, 10)->name = "I Korps";
    const Ref<LandUnit> first = buy();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "II Korps");
    EXPECT_TRUE(names.has("II Korps"));
    EXPECT_FALSE(names.has("II Korps*"));
    EXPECT_EQ(texts_from(text("#PROTECT_CITIES=") + "(E): ").back(),
              text("#PROTECT_CITIES=") + "(E): II Korps -> Berlin");

    game().remove_unit(kBerlin);
    german(Game::corps_id, {1, 2})->name = "II Korps";
    const std::string template_name = unit_template_copy(game(), kOpportunityGermany, Game::corps_id)->name;
    const Ref<LandUnit> unnamed = buy();
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->name, template_name);
}

// Under fog of war the player learns nothing but that a corps was bought somewhere.
TEST_F(ProtectivePurchaseTest, FogOfWarHidesWhereAndShowsNoDialog) {
    game().options->fog_of_war = true;
    campaign().ai_fog_of_war_map->put(0, kBerlin);
    ASSERT_TRUE(buy());
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_TRUE(ui().centred_positions.empty());
    const std::string line = texts_from(text("#PROTECT_CITIES=") + "(E): ").back();
    EXPECT_EQ(line.substr(line.size() - 4), " -> ");
}

}  // namespace
}  // namespace qz7::testing
