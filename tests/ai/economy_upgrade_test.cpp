// The computer's upgrades: what a unit's levels would cost, which units the four passes upgrade and by
// which draws, what they are charged, and which resources gain a level against bombers.
#include "tests/ai/economy_fixture.h"

namespace qz7::testing {
namespace {

// Sets up a small game, queues random draws, runs one of the computer's upgrade passes and
// compares the levels gained, the MPP left and the draws taken. Two passes handle land units, one
// warships and one resources; the price helper behind the unit upgrades is also questioned
// directly. Draws are queued before a pass and read back as text after it, so where that text is
// compared a missing, extra or reordered draw fails the test even if the right unit gained a
// level. Where a case table calls SetUp and TearDown itself, objects fetched from the game belong
// to that one case.
constexpr MapPosition kFront{4, 2};

// The helpers look up country, window and campaign on each call and store nothing, so they go on
// working after a case has replaced the game.
class UpgradeTest : public EconomyTest {
  protected:
    // Research ahead of every unit level, so that each of a corps' levels can be raised for 10 MPP.
    void research_ahead(int32_t id) {
        // A new unit stands at level 0, so research at 2 leaves room in all three levels. The
        // whole research of the country is overwritten: a test's own changes to it must come after
        // this call.
        Research& r = *country(id).research;
        r.level_array->fill(2);
        // For units, i_th(kind + 1) finds the entry of a kind, and its slots 1 to 3 are the
        // percentages for the three levels. With 10 everywhere a corps costing 100 goes to 110.
        for (const Ref<Array<int32_t>>& entry : *r.upgrade_list) entry->fill(10);
    }
    // Resets Germany's research on each call, so changes to it have to follow the call, as the
    // edit functions of the cases do.
    Ref<Unit> corps(MapPosition at = kFront) {
        research_ahead(kEconomyGermany);
        return put(kEconomyGermany, Game::corps_id, at);
    }
    // Slots 1 to 3 of the helper's array hold the unit's whole cost after raising that level, not
    // the increase; 0 means that the level is not on offer. A vector lets the three be compared
    // and printed at once.
    std::vector<int32_t> offer_of(const Ref<Unit>& u) {
        const Array<int32_t> offer = window().upgrade_helper(u);
        return {offer.item(1), offer.item(2), offer.item(3)};
    }
    // For tests that ask whether a level was gained, not which of the three the draw picked.
    int32_t levels(const Unit& u) { return u.level_1 + u.level_2 + u.level_3; }
    // Each country keeps its own list, so the war is entered on both sides before the change is
    // announced. Entries are appended without looking for earlier ones: call it once for a pair in
    // a game.
    void at_war(int32_t a, int32_t b) {
        country(a).belligerence_list->extend(BelligerenceStruct::make(b, 100));
        country(b).belligerence_list->extend(BelligerenceStruct::make(a, 100));
        game().movement_state_changed();
    }
};

TEST_F(UpgradeTest, TheOfferPricesEachLevelFromTheCostNow) {
    struct Case {
        const char* name;
        // Runs after the unit is placed, so a case can overrule what corps() has just set.
        std::function<void(Unit&)> edit;
        std::vector<int32_t> offer;
    };
    // Each case starts a new game.
    const auto german = [this]() -> Research& { return *country(kEconomyGermany).research; };
    // The edges matter here: a level equal to the research is refused, yet one above it is
    // offered; 10 MPP pay for an increase of 10, while 9 withdraw all three levels; an increase of
    // 0 withdraws only the first level and leaves the others at the bare cost. Research is reached
    // through a function because SetUp makes a new game after this table is built.
    const Case cases[] = {
        {"every level behind the research", [](Unit&) {}, {110, 110, 110}},
        {"a first level as high as researched", [](Unit& u) { u.level_1 = 2; }, {0, 110, 110}},
        {"a first level above the research", [](Unit& u) { u.level_1 = 3; }, {110, 110, 110}},
        {"an increase of all the MPP", [this](Unit&) { country(kEconomyGermany).mpp = 10; }, {110, 110, 110}},
        {"one MPP short", [this](Unit&) { country(kEconomyGermany).mpp = 9; }, {0, 0, 0}},
        {"nothing to add",
         [&](Unit&) { german().upgrade_list->i_th(Game::corps_id + 1)->fill(0); },
         {0, 100, 100}},
        {"15 percent of 50",
         [&](Unit& u) {
             // 15 percent of 50 is 7.5, added as 8 to give 58; the other two levels keep their 10
             // percent and come to 55. The list price and the unit's own cost are changed together
             // so that both say 50.
             country(kEconomyGermany).unit_build_info->cost_array->put(50, Game::corps_id);
             german().upgrade_list->i_th(Game::corps_id + 1)->put(15, 1);
             u.cost = 50;
         },
         {58, 55, 55}},
        {"15 percent of 50 at a relative cost of 90",
         [&](Unit& u) {
             country(kEconomyGermany).unit_build_info->cost_array->put(50, Game::corps_id);
             german().upgrade_list->i_th(Game::corps_id + 1)->put(15, 1);
             // At 90 percent the increase of 7.5 becomes 6.75, added as 7 to give 57. The increase
             // of 5 becomes 4.5 and is added as 5, so the other levels stay at 55: a half goes up.
             german().relative_cost = 90;
             u.cost = 50;
         },
         {57, 55, 55}},
        {"a level the controller disables",
         [&](Unit&) { german().upgrade_disable_list->i_th(Game::corps_id + 1)->put(1, 2); },
         {110, 0, 110}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // gtest has already called SetUp once and calls TearDown again after the body, so the
        // fixture has to bear both being repeated.
        SetUp();
        const Ref<Unit> u = corps();
        k.edit(*u);
        // Copied after the edit, so that a difference can only come from asking for the offer.
        const Ref<Unit> before = deep_copy(u);
        EXPECT_EQ(offer_of(u), k.offer);
        EXPECT_TRUE(deep_equal(*before, *u)) << "the unit is left as it was";
        TearDown();
    }
}

TEST_F(UpgradeTest, AMobilizedMinorThatUpgradesLikeItsParentPricesWithItsOwnPurse) {
    Country& belgium = country(kEconomyBelgium);
    belgium.alignment = Game::axis_alignment;
    belgium.parent_id = kEconomyGermany;
    belgium.mpp = 8;
    belgium.unit_build_info->cost_array->put(80, Game::corps_id);
    Research& own = *belgium.research;
    own.upgradeable_minors = true;
    own.relative_cost = 50;
    // Set to show that the minor's own ban is ignored: level 2 is still offered below, while level
    // 3, banned by Germany, is not.
    own.upgrade_disable_list->i_th(Game::corps_id + 1)->put(1, 2);
    Research& parent = *country(kEconomyGermany).research;
    // Must precede the next two lines, since it fills every percentage with 10 and would wipe out
    // the 20.
    research_ahead(kEconomyGermany);
    parent.upgrade_list->i_th(Game::corps_id + 1)->fill(20);
    parent.upgrade_disable_list->i_th(Game::corps_id + 1)->put(1, 3);
    const Ref<Unit> u = put(kEconomyBelgium, Game::corps_id, kFront);
    u->cost = 80;
    // 20 percent of its own 80 at its own 50 percent, from its own 8 MPP; the controller's disable list.
    belgium.mobilization = 100;
    // 20 percent of 80 is 16, halved to 8 by the relative cost, hence 88. The 8 MPP are just
    // enough, and one less withdraws everything.
    EXPECT_EQ(offer_of(u), (std::vector<int32_t>{88, 88, 0}));
    belgium.mpp = 7;
    EXPECT_EQ(offer_of(u), (std::vector<int32_t>{0, 0, 0}));
    // Below full mobilization it follows its own research, here level 0 like the unit.
    belgium.mpp = 8;
    belgium.mobilization = 90;
    EXPECT_EQ(offer_of(u), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(UpgradeTest, WithUpgradesOffAPassOnlySaysItIsThinking) {
    const Ref<Unit> u = corps();
    // The ordinary land pass is given its tile through this list; the special pass upgrades units
    // in the tests below without it.
    listed({kFront});
    campaign().upgrades = false;
    window().animate_upgrades_of_land_units();
    window().animate_upgrades_of_land_units_special();
    // One text from each of the two passes, shown although neither goes on to a draw.
    EXPECT_EQ(ui().working_texts, std::vector<std::string>(2, text("#THINKING=") + "..."));
    EXPECT_EQ(drawn(), "");
    EXPECT_EQ(levels(*u), 0);
}

TEST_F(UpgradeTest, TheLandPassesSkipGarrisonsOfTheTrenchEraAndUnitsInContact) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        bool upgraded;
    };
    const auto garrison_plan = [this] {
        auto plan = make_ref<PlanEvent>();
        plan->id = Game::garrison_plan_id;
        plan->country_id = kEconomyGermany;
        plan->goal_position_list = make_ref<List<MapPosition>>();
        plan->goal_position_list->extend(kFront);
        // The mark lies on the unit's own tile, which is also the plan's goal, so the corps counts
        // as standing where it is to stay.
        campaign().plan_map->put(plan, kFront);
    };
    // Neither condition is enough alone: a garrison is skipped only with tuvo set, and an enemy on
    // the next tile counts only while Germany is fully mobilized.
    const Case cases[] = {
        {"free", [] {}, true},
        {"a garrison, trench era",
         [&] {
             garrison_plan();
             campaign().tuvo = true;
         },
         false},
        {"a garrison, later era", [&] { garrison_plan(); }, true},
        {"an enemy corps beside it",
         [this] {
             put(kEconomyFrance, Game::corps_id, {4, 1});
         },
         false},
        {"beside it, below full mobilization",
         [this] {
             put(kEconomyFrance, Game::corps_id, {4, 1});
             country(kEconomyGermany).mobilization = 90;
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const Ref<Unit> u = corps();
        k.edit();
        // Queued for each case, but a skipped unit must leave it untouched: the checks come before
        // the level draw, which the empty text below proves.
        next_draws({{'i', 1, 3, 2}});
        window().animate_upgrades_of_land_units_special();
        EXPECT_EQ(u->level_2, k.upgraded ? 1 : 0);
        EXPECT_EQ(drawn(), k.upgraded ? "i1,3" : "");
        TearDown();
    }
}

TEST_F(UpgradeTest, TheOrdinaryLandPassWaitsForTheSeasonAndTheMud) {
    struct Case {
        const char* name;
        int32_t season;
        bool mud;
        // A 'b' draw is a yes or no at the given chance, an 'i' draw a number within bounds; the
        // last field is the answer to give. So {'b', 40, 0, 1} succeeds and {'i', 1, 3, 2} picks
        // level 2, while the log keeps only "b40 i1,3".
        std::vector<RandomDraw> draws;
        const char* drawn;
        bool upgraded;
    };
    // A success in the mud draw replaces the season's draw, and a failure falls through to it,
    // giving the unit a second chance: "b50 b20" in summer. The level is drawn only after one of
    // them has succeeded.
    const Case cases[] = {
        {"spring", 1, false, {{'b', 40, 0, 1}, {'i', 1, 3, 2}}, "b40 i1,3", true},
        {"spring, no luck", 1, false, {{'b', 40, 0, 0}}, "b40", false},
        {"summer", 2, false, {{'b', 20, 0, 1}, {'i', 1, 3, 2}}, "b20 i1,3", true},
        {"winter, no luck", 4, false, {{'b', 50, 0, 0}}, "b50", false},
        {"mud first", 2, true, {{'b', 50, 0, 1}, {'i', 1, 3, 2}}, "b50 i1,3", true},
        {"mud, then the season", 2, true, {{'b', 50, 0, 0}, {'b', 20, 0, 0}}, "b50 b20", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const Ref<Unit> u = corps();
        listed({kFront});
        campaign().season = k.season;
        game().options->weather = true;
        // The mud is set in the first weather zone, with the weather option switched on so that it
        // can count.
        campaign().weather_zone_list->i_th(1)->primary = k.mud ? 1 : 0;
        next_draws(k.draws);
        window().animate_upgrades_of_land_units();
        EXPECT_EQ(drawn(), k.drawn);
        EXPECT_EQ(u->level_2, k.upgraded ? 1 : 0);
        TearDown();
    }
}

TEST_F(UpgradeTest, AUnitThatHasActedIsUpgradedOnlyOutOfThePlayersSight) {
    struct Case {
        const char* name;
        std::function<void()> view;
        bool upgraded;
    };
    // Being seen from afar counts as out of sight; only a tile without fog or seen up close holds
    // the spent unit back.
    const Case cases[] = {
        {"fog of war off", [] {}, false},
        {"fogged, seen up close", [this] { fogged(kFront, Game::own_fog); }, false},
        {"fogged, a corps seen from afar", [this] { fogged(kFront, Game::spotted_fog); }, true},
        {"fogged, unseen", [this] { fogged(kFront, Game::hidden_fog); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const Ref<Unit> u = corps();
        // Spent before the pass, which would otherwise upgrade the corps in all four cases.
        u->action_points = 0;
        k.view();
        next_draws({{'i', 1, 3, 2}});
        window().animate_upgrades_of_land_units_special();
        EXPECT_EQ(u->level_2, k.upgraded ? 1 : 0);
        // Out of sight no line and no highlight, but the map is redrawn all the same.
        EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), 0);
        EXPECT_EQ(ui().count("draw_map_layers_on_background") > 0, k.upgraded);
        TearDown();
    }
}

TEST_F(UpgradeTest, AnUpgradedUnitIsDoneForTheTurnAndItsCountryPays) {
    const Ref<Unit> u = corps();
    u->name = "Guard";
    // The answer 3 picks the third level, so level_3 is the one to rise.
    next_draws({{'i', 1, 3, 3}});
    window().animate_upgrades_of_land_units_special();
    EXPECT_EQ(u->level_3, 1);
    EXPECT_EQ(u->action_points, 0);
    EXPECT_EQ(u->strikes, 0);
    // The purse starts at 5000 and only the increase is charged, 10 percent of 100, not the new
    // cost of 110.
    EXPECT_EQ(country(kEconomyGermany).mpp, 4990);
    EXPECT_EQ(lines(), (std::vector<std::string>{text("#CMD_UPGRADE=") + "(2): Guard"}));
    EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), 1);
    EXPECT_EQ(ui().count("draw_mpp_text_to_screen"), 1);
    EXPECT_TRUE(replays.entries.empty()) << "an upgrade leaves no record";
}

TEST_F(UpgradeTest, AnUnseenUnitItsCountryCannotUpgradeStillTakesTheLevelDraw) {
    // Out of sight the pass asks only whether a level could be raised, not whether it is affordable.
    const Ref<Unit> u = corps();
    listed({kFront});
    fogged(kFront, Game::hidden_fog);
    country(kEconomyGermany).mpp = 9;
    // Only the season's draw is given an answer. What the level draw yields does not matter,
    // because each of the three levels costs 10 and the purse holds 9.
    next_draws({{'b', 20, 0, 1}});
    window().animate_upgrades_of_land_units();
    EXPECT_EQ(drawn(), "b20 i1,3");
    EXPECT_EQ(levels(*u), 0);
    EXPECT_NE(u->action_points, 0);
    EXPECT_EQ(country(kEconomyGermany).mpp, 9);
}

TEST_F(UpgradeTest, ArmourAndAircraftShowEveryFirstLevelInfantryOnlyTheFirstTwo) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t level_1;
        int32_t next_picture;
    };
    const Case cases[] = {
        {"a corps to level 1", Game::corps_id, 0, 1},
        {"a corps to level 2", Game::corps_id, 1, 1},
        {"a corps to level 3", Game::corps_id, 2, 0},
        {"a tank group to level 4", Game::tank_group_id, 3, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        research_ahead(kEconomyGermany);
        // Raised from 2 to 5 because a corps already at level 2 would otherwise equal the research
        // and be refused its third level.
        country(kEconomyGermany).research->level_array->fill(5);
        const Ref<Unit> u = put(kEconomyGermany, k.kind, kFront);
        u->level_1 = k.level_1;
        // Kept from before the pass, as the test checks the step in the picture index and not its
        // absolute value.
        const int32_t index = u->index;
        next_draws({{'i', 1, 3, 1}});
        window().animate_upgrades_of_land_units_special();
        EXPECT_EQ(u->level_1, k.level_1 + 1);
        EXPECT_EQ(u->index, index + k.next_picture);
        TearDown();
    }
}

TEST_F(UpgradeTest, WarshipsAreUpgradedInPortOnlyAndAMinorsByItsControllersPurse) {
    struct Case {
        const char* name;
        int32_t country_id;
        int32_t kind;
        MapPosition at;
        int32_t controller_mpp;
        bool upgraded;
    };
    const Case cases[] = {
        {"a battleship in port", kEconomyGermany, Game::battleship_id, kEconomyKiel, 5000, true},
        {"a battleship at sea", kEconomyGermany, Game::battleship_id, {3, 6}, 5000, false},
        {"a transport in port", kEconomyGermany, Game::transport_id, kEconomyKiel, 5000, false},
        {"a minor's cruiser its controller can pay for", kEconomyBelgium, Game::cruiser_id, kEconomyKiel, 25,
         true},
        {"a minor's cruiser its controller cannot", kEconomyBelgium, Game::cruiser_id, kEconomyKiel, 24,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        Country& belgium = country(kEconomyBelgium);
        belgium.alignment = Game::axis_alignment;
        belgium.mobilization = 100;
        belgium.parent_id = kEconomyGermany;
        belgium.mpp = 1000;
        belgium.capitals_list->extend({5, 1});
        // Has the minor priced from Germany's research, which is ahead; its own would leave no
        // level to raise.
        belgium.research->upgradeable_minors = true;
        research_ahead(kEconomyGermany);
        const Ref<Unit> u = put(k.country_id, k.kind, k.at);
        // Set after the unit is placed, so the purse is exactly the case's amount when the pass
        // starts.
        country(kEconomyGermany).mpp = k.controller_mpp;
        // Out of the player's sight the pass may try a level its own country could not pay for: the
        // minor's cruiser is priced on the minor's purse.
        fogged(k.at, Game::hidden_fog);
        // The first answer lets the unseen ship through, the second picks level 2; a ship at sea
        // or a transport gains nothing even with both in its favour.
        next_draws({{'b', 25, 0, 1}, {'i', 1, 3, 2}});
        window().animate_upgrades_of_naval_units();
        // A tenth of the list price matches the 10 percent set by research_ahead. For the cruiser
        // this is 25, so a controller with 25 ends at 0 and one with 24 is refused.
        const int32_t increase = country(k.country_id).unit_build_info->cost_array->item(k.kind) / 10;
        EXPECT_EQ(levels(*u), k.upgraded ? 1 : 0);
        EXPECT_EQ(country(kEconomyGermany).mpp, k.controller_mpp - (k.upgraded ? increase : 0));
        EXPECT_EQ(belgium.mpp, 1000) << "a warship is paid for by its controller";
        TearDown();
    }
}

TEST_F(UpgradeTest, TheOrdinaryNavalPassDrawsForItsFlagOnlyOutOfSight) {
    for (const bool unseen : {false, true}) {
        SCOPED_TRACE(unseen ? "out of sight" : "in sight");
        SetUp();
        const Ref<Unit> u = put(kEconomyGermany, Game::battleship_id, kEconomyKiel);
        research_ahead(kEconomyGermany);
        fogged(kEconomyKiel, unseen ? Game::hidden_fog : Game::own_fog);
        // A visible ship goes straight to its level draw. Queuing the chance draw for it as well
        // would put the answers out of step.
        next_draws(unseen ? std::vector<RandomDraw>{{'b', 25, 0, 1}, {'i', 1, 3, 2}}
                          : std::vector<RandomDraw>{{'i', 1, 3, 2}});
        window().animate_upgrades_of_naval_units();
        EXPECT_EQ(drawn(), unseen ? "b25 i1,3" : "i1,3");
        EXPECT_EQ(u->level_2, 1);
        TearDown();
    }
}

class ResourceUpgradeTest : public UpgradeTest {
  protected:
    const MapPosition town{6, 2};
    // The base must come first, since it makes the game that the rest changes. As city and bomber
    // are fetched anew here, cases that call SetUp again never hold objects of an earlier game.
    void SetUp() override {
        UpgradeTest::SetUp();
        for (const int32_t id : {kEconomyGermany, kEconomyFrance, kEconomyBelgium})
            country(id).research->level_array->put(2, Game::anti_aircraft_radar);
        city = place(Game::city_id, town, "Essen");
        // Berlin and Kiel at the top of the research, so that only the town can gain a level.
        for (const MapPosition& p : {kEconomyBerlin, kEconomyKiel}) game().resource_at(p)->level = 2;
        // In reach of the town, not of Berlin.
        bomber = put(kEconomyFrance, Game::strategic_bombers_id, {12, 2});
    }
    // Position in the upgrade list, counted from 1 for i_th. Slot 1 there is a price in MPP, not a
    // percentage: an entry of 70 costs 70.
    static constexpr int32_t kCityPriceEntry = Game::city_id + 22;
    Ref<Resource> city;
    Ref<Unit> bomber;
};

TEST_F(ResourceUpgradeTest, OnlyWhatEnemyBombersReachGainsALevel) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        bool upgraded;
    };
    const Case cases[] = {
        {"in a bomber's reach", [] {}, true},
        {"out of every bomber's reach",
         [this] {
             // Takes away the bomber that SetUp placed, the only threat to the town.
             game().remove_unit({12, 2});
         },
         false},
        {"strength 0", [this] { city->strength = 0; }, false},
        {"no capital", [this] { country(kEconomyGermany).capitals_list->wipe_out(); }, false},
        {"the capital threatened",
         [this] { game().sorted_threatened_city_by_land_list->extend(kEconomyBerlin); }, false},
        {"at the top of its research", [this] { city->level = 2; }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        k.edit();
        // Read after the edit, because one case itself changes the level.
        const int32_t level = city->level;
        window().animate_upgrades_of_resources();
        EXPECT_EQ(city->level, level + (k.upgraded ? 1 : 0));
        // The town's step costs 50 MPP, and a refused upgrade costs nothing.
        EXPECT_EQ(country(kEconomyGermany).mpp, k.upgraded ? 4950 : 5000);
        TearDown();
    }
}

TEST_F(ResourceUpgradeTest, WhileTheCapitalIsThreatenedOnlyTheCapitalIsUpgraded) {
    // The threat is listed by air here and by land in the table above; either one shuts out the
    // town.
    game().sorted_threatened_city_by_air_list->extend(kEconomyBerlin);
    const Ref<Resource> berlin = game().resource_at(kEconomyBerlin);
    // Lowered from the top level given by SetUp, otherwise the capital would have nothing to gain.
    berlin->level = 0;
    // A second bomber in reach of Berlin. The first still reaches the town, so the town's level 0
    // below is due to the threatened capital.
    put(kEconomyFrance, Game::strategic_bombers_id, {4, 2});
    window().animate_upgrades_of_resources();
    EXPECT_EQ(berlin->level, 1);
    EXPECT_EQ(city->level, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{text("#CMD_UPGRADE=") + "(5): Berlin"}));
}

TEST_F(ResourceUpgradeTest, AMinorsTownIsPricedByItsOwnerAndPaidByItsHolder) {
    Country& belgium = country(kEconomyBelgium);
    belgium.alignment = Game::axis_alignment;
    belgium.mobilization = 100;
    belgium.parent_id = kEconomyGermany;
    belgium.capitals_list->extend(town);
    belgium.research->upgradeable_minors = true;
    at_war(kEconomyBelgium, kEconomyFrance);
    // Owner and holder are set apart on the same tile: Belgium owns the town, Germany controls it.
    // The change is announced only after both are written.
    game().tile_at(town)->country_id = kEconomyBelgium;
    game().tile_at(town)->control_id = kEconomyGermany;
    game().movement_state_changed_at(town);
    belgium.research->upgrade_list->i_th(kCityPriceEntry)->put(70, 1);
    struct Case {
        const char* name;
        int32_t holder_mpp;
        int32_t owner_price;
        bool upgraded;
    };
    const Case cases[] = {
        {"the holder can pay the owner's price", 70, 70, true},
        {"it cannot", 69, 70, false},
        {"a price of nothing", 60, 0, true},
    };
    // All cases share one game, since the ownership set up above would be lost with a new one.
    // Level, both purses and the price are therefore reset each time round.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        city->level = 0;
        belgium.mpp = 500;
        belgium.research->upgrade_list->i_th(kCityPriceEntry)->put(k.owner_price, 1);
        country(kEconomyGermany).mpp = k.holder_mpp;
        window().animate_upgrades_of_resources();
        EXPECT_EQ(city->level, k.upgraded ? 1 : 0);
        // The price read from Belgium's list leaves Germany's purse: 70 less 70 is 0. At 69
        // nothing is charged, and a price of 0 still raises the level.
        EXPECT_EQ(country(kEconomyGermany).mpp, k.holder_mpp - (k.upgraded ? k.owner_price : 0));
        EXPECT_EQ(belgium.mpp, 500);
    }
}

}  // namespace
}  // namespace qz7::testing
