// What the computer buys and how each bought unit is made: the rebuilds of destroyed named units, the
// purchase events' passes, prices and limits, and the unit that enters production.
#include <functional>
#include <set>

#include "engine/game/level_categories.h"
#include "engine/records/unit_kinds.h"
#include "tests/ai/purchase_fixture.h"

namespace qz7::testing {
namespace {

using ComputerBuying = PurchaseTest;

// The last entry of the country's spending list, which a purchase adds to. The tests read it
// before and after a purchase and compare the difference, so the entry's starting value does not
// matter.
int32_t spent(Country& c) {
    return c.losses->mpp_units_spent_list->last();
}

// The minor's event is worked through with the minor's price, limit and names, while the charge
// and the spending record go to Germany. The new unit waits in the minor's own queue, with the
// minor as its country and the major as its controller.
TEST_F(ComputerBuying, AMinorBuysWithItsOwnTablesAndItsMajorPays) {
    Country& bulgaria = country(kBuyerBulgaria);
    // A price of 80 differs from the 100 Germany pays for a corps, so the charge below shows whose
    // table was read.
    bulgaria.unit_build_info->cost_array->item(Game::corps_id) = 80;
    bulgaria.unit_build_info->limit_array->item(Game::corps_id) = 5;
    bulgaria.unit_build_info->name_array->item(Game::corps_id)->extend("Shipka");
    const int32_t before = spent(country(kBuyerGermany));
    pending(kBuyerBulgaria, {{Game::corps_id, 100, 1}});
    window().purchase_by_purchase_events();
    EXPECT_EQ(country(kBuyerGermany).mpp, funds - 80);
    EXPECT_EQ(spent(country(kBuyerGermany)), before + 80);
    EXPECT_EQ(bulgaria.mpp, 0);
    ASSERT_EQ(bulgaria.production_list->count(), 1);
    const Unit& u = *bulgaria.production_list->first()->unit;
    EXPECT_EQ(u.country_id, kBuyerBulgaria);
    EXPECT_EQ(u.control_id, kBuyerGermany);
    EXPECT_EQ(u.name, "Shipka");
    EXPECT_EQ(u.index, unit_template_index(10, Game::corps_id)) << "the Axis minors' set";
}

// Each inner triple is a unit type, its chance in percent and the number wanted. A type the
// deciding event leaves out counts as chance 0, which holds back its rebuild. Headquarters are not
// held back this way: Kluck returns in each case although no event here lists headquarters.
TEST_F(ComputerBuying, TheLastPendingEventOfACountryGatesItsNamedRebuilds) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::array<int32_t, 3>>> events;
        // In production: the rebuilds come headquarters first and by type, each due today and so
        // queued before those already due today.
        std::vector<std::string> rebuilt;
    };
    // In the third case the first event would allow corps at 100 %, but the later one lists
    // artillery alone, so III stays destroyed. Artillery at 50 still brings Krupp back, so a
    // chance above 0 is enough and is not rolled here.
    const std::vector<Case> cases{
        {"no event: all that can be paid", {}, {"Krupp", "III", "Kluck"}},
        {"corps at chance 0", {{{Game::artillery_id, 100, 1}}}, {"Krupp", "Kluck"}},
        {"the last event decides",
         {{{Game::corps_id, 100, 1}}, {{Game::artillery_id, 50, 1}}},
         {"Krupp", "Kluck"}},
        {"an event of another country", {}, {"Krupp", "III", "Kluck"}},
    };
    const auto saved = headless.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless.restore(saved);
        for (const auto& units : c.events) pending(kBuyerGermany, units);
        // The word "another" in the case's name is what adds the French event. Renaming that case
        // without it would turn it into a repeat of the first one.
        if (std::string(c.name).find("another") != std::string::npos) pending(kBuyerFrance, {});
        window().rebuild_destroyed_named_units();
        EXPECT_EQ(queued_names(kBuyerGermany), c.rebuilt);
    }
}

// A trailing asterisk on a name marks a destroyed unit that may be raised again. The rebuild has
// to clear it from the name list, or the same unit would be raised again on each later run.
TEST_F(ComputerBuying, RebuiltNamesLoseTheirMarkInTheListAndOnTheUnit) {
    window().rebuild_destroyed_named_units();
    const UnitBuildStruct& build = *country(kBuyerGermany).unit_build_info;
    EXPECT_TRUE(build.name_array->item(Game::corps_id)->has("III"));
    EXPECT_FALSE(build.name_array->item(Game::corps_id)->has("III*"));
    EXPECT_EQ(build.hq_list->i_th(2)->name, "Kluck");
    // Nothing carries the mark any more: a second run rebuilds nothing.
    const int32_t queued = country(kBuyerGermany).production_list->count();
    window().rebuild_destroyed_named_units();
    EXPECT_EQ(country(kBuyerGermany).production_list->count(), queued);
}

// Each case changes one condition and checks three results together: the queue's length, the
// treasury and the recorded spending. The untouched case sets the baseline of one corps for 100
// MPP.
TEST_F(ComputerBuying, PricesAndLimitsDecideWhatIsBought) {
    struct Case {
        const char* name;
        // Runs after the event is pending, so that a case can alter the event itself as well as
        // the country.
        std::function<void(PurchaseTest&, PurchaseEvent&)> arrange;
        int32_t bought;
        int32_t mpp_after;  // below 0: that far below the funds
        int32_t spent_more;
    };
    const std::vector<Case> cases{
        {"affordable", [](PurchaseTest&, PurchaseEvent&) {}, 1, -100, 100},
        {"one MPP short", [](PurchaseTest& t, PurchaseEvent&) { t.country(kBuyerGermany).mpp = 99; }, 0, 99,
         0},
        {"short but the funds are not checked",
         [](PurchaseTest& t, PurchaseEvent& e) {
             // With 10 MPP against a price of 100 the unit is still bought. The treasury stays at
             // 10 instead of falling to -90, yet the full 100 is recorded as spent.
             t.country(kBuyerGermany).mpp = 10;
             e.skip_funds_check = true;
         },
         1, 10, 100},
        {"at its limit",
         [](PurchaseTest& t, PurchaseEvent&) {
             t.country(kBuyerGermany).unit_build_info->limit_array->item(Game::corps_id) = 0;
         },
         0, 0, 0},
        {"at its limit with soft limits",
         [](PurchaseTest& t, PurchaseEvent&) {
             t.country(kBuyerGermany).unit_build_info->limit_array->item(Game::corps_id) = 0;
             t.game().options->soft_build_limits = true;
         },
         1, -100, 100},
        {"not buildable before tomorrow",
         [](PurchaseTest& t, PurchaseEvent&) {
             // The date is compared with today's, so one day ahead is already enough to keep the
             // type from being bought.
             t.country(kBuyerGermany).production_date_array->item(Game::corps_id) =
                 t.campaign().date.plus_days(1);
         },
         0, 0, 0},
    };
    const auto saved = headless.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless.restore(saved);
        Ref<PurchaseEvent> e = pending(kBuyerGermany, {{Game::corps_id, 100, 1}});
        c.arrange(*this, *e);
        // Read after the snapshot is restored and the case arranged, so that the difference covers
        // the purchase alone.
        const int32_t before = spent(country(kBuyerGermany));
        window().purchase_by_purchase_events();
        EXPECT_EQ(country(kBuyerGermany).production_list->count(), c.bought);
        // Zero or less is an offset from the starting funds: -100 means funds - 100, and 0 means
        // untouched. A positive value is the treasury itself, so this table cannot express an
        // expected treasury of exactly 0.
        EXPECT_EQ(country(kBuyerGermany).mpp, c.mpp_after <= 0 ? funds + c.mpp_after : c.mpp_after);
        EXPECT_EQ(spent(country(kBuyerGermany)), before + c.spent_more);
        EXPECT_GE(country(kBuyerGermany).mpp, 0);
    }
    // With soft limits the unit over the limit says by how much.
    headless.restore(saved);
    game().options->soft_build_limits = true;
    country(kBuyerGermany).unit_build_info->limit_array->item(Game::battleship_id) = 5;
    // Units still in production count towards the limit. Five queued battleships fill the limit of
    // 5, so the sixth is one over. Their date, 99 days ahead, also sorts them behind the new ship,
    // which is why the check below finds it first in the queue.
    for (int32_t i = 0; i < 5; ++i) {
        Ref<Unit> ship = campaign::make_unit(Game::battleship_id);
        ship->country_id = kBuyerGermany;
        country(kBuyerGermany)
            .production_list->extend(ProductionStruct::make(ship, campaign().date.plus_days(99), false, {}));
    }
    country(kBuyerGermany).mpp = 900;
    pending(kBuyerGermany, {{Game::battleship_id, 100, 1}});
    window().purchase_by_purchase_events();
    ASSERT_EQ(country(kBuyerGermany).production_list->count(), 6);
    EXPECT_EQ(country(kBuyerGermany).production_list->first()->unit->exceeded_builds, 1);
}

// The switch to eleven passes needs more than four times the payer's income. With an income of 50,
// for example, 200 MPP gives one pass and 201 gives eleven.
TEST_F(ComputerBuying, ARichPayerGoesElevenTimesOverTheEvent) {
    const float income =
        game().calculate_military_production_points_from_country(kBuyerGermany, kBuyerGermany);
    ASSERT_GT(income, 0.0f);
    // The boundary is tested to a single MPP, so the income must be a whole number. A fraction
    // would be lost in the cast to int32_t and move the tested value off the boundary.
    ASSERT_EQ(income, static_cast<float>(static_cast<int32_t>(income)));
    for (const auto& [mpp, passes] : std::vector<std::pair<int32_t, int32_t>>{
             {static_cast<int32_t>(4 * income), 1}, {static_cast<int32_t>(4 * income) + 1, 11}}) {
        SCOPED_TRACE(mpp);
        const auto saved = headless.snapshot();
        country(kBuyerGermany).mpp = mpp;
        // A free corps leaves the treasury where the case put it, so money cannot end the passes
        // early. The number bought then equals the number of passes.
        country(kBuyerGermany).unit_build_info->cost_array->item(Game::corps_id) = 0;
        pending(kBuyerGermany, {{Game::corps_id, 100, 1}});
        headless.draws.clear();
        window().purchase_by_purchase_events();
        // A draw of kind 'b' is a chance roll. Corps is the one type with a chance in this event,
        // so there is one roll per pass.
        EXPECT_EQ(draws_of('b'), passes);
        EXPECT_EQ(country(kBuyerGermany).production_list->count(), passes);
        headless.restore(saved);
    }
}

// Eleven passes of three corps give 33. At 10 MPP each they cost 330 of the 9999, and the limit is
// 99, so neither money nor the limit stops the buying first.
TEST_F(ComputerBuying, ThreeUnitsAPassUpToThirtyThreeAndTheTypesInADrawnOrder) {
    country(kBuyerGermany).mpp = 9999;
    country(kBuyerGermany).unit_build_info->cost_array->item(Game::corps_id) = 10;
    country(kBuyerGermany).unit_build_info->limit_array->item(Game::corps_id) = 99;
    pending(kBuyerGermany, {{Game::corps_id, 100, 3}});
    window().purchase_by_purchase_events();
    EXPECT_EQ(country(kBuyerGermany).production_list->count(), 33);
    // The order is drawn until every type 0 to 20 is in it, before the first chance.
    std::set<int32_t> types;
    // Numbers from 0 to 20 are drawn with repeats until all 21 types have come up, so the count of
    // draws varies. The test therefore collects the distinct results and stops at the first chance
    // roll.
    for (const RandomDraw& d : headless.draws) {
        if (d.kind == 'b') break;
        EXPECT_EQ(d.kind, 'i');
        EXPECT_EQ(d.a, 0);
        EXPECT_EQ(d.b, 20);
        types.insert(d.result);
    }
    EXPECT_EQ(types.size(), 21u);
}

TEST_F(ComputerBuying, HeadquartersCostTheirRatingOnTopOfWhatIsCharged) {
    // An event's HQ takes the first free commander; the charge is the base price, the record adds
    // the rating's share of it.
    pending(kBuyerGermany, {{Game::hq_id, 100, 1}});
    window().purchase_by_purchase_events();
    ASSERT_EQ(country(kBuyerGermany).production_list->count(), 1);
    const auto& hq = *country(kBuyerGermany).production_list->first()->unit.as<LandUnit>();
    EXPECT_EQ(hq.name, "Moltke");
    EXPECT_EQ(hq.hq_rating, 6);
    // Each rating point adds 5 %: a rating of 6 gives 30 % of 200, which is 60. That share appears
    // in the unit's recorded cost but is not charged.
    EXPECT_EQ(hq.cost, 200 + 60);
    EXPECT_EQ(country(kBuyerGermany).mpp, funds - 200);

    // A destroyed commander: 120 % of the base price, its rating's share on that, and the record
    // another share on the charge.
    country(kBuyerGermany).production_list->wipe_out();
    campaign().purchase_event_list->wipe_out();  // its chance 0 for corps and guns would keep them
    country(kBuyerGermany).mpp = 2000;
    window().rebuild_destroyed_named_units();
    ASSERT_EQ(queued_names(kBuyerGermany).back(), "Kluck");
    const auto& kluck = *country(kBuyerGermany).production_list->last()->unit.as<LandUnit>();
    EXPECT_EQ(kluck.hq_rating, 4);
    // 120 % of 200 is 240, and a rating of 4 adds 20 %, or 48, giving the charge of 288. The
    // record adds 20 % once more, 57.6 rounded to 58.
    EXPECT_EQ(kluck.cost, 288 + 58);
    EXPECT_EQ(country(kBuyerGermany).mpp, 2000 - 288 - 120 - 168);  // Kluck, III, Krupp at 120 %
}

// A commander on the map counts as taken even when his name there carries the asterisk. With both
// names borne, the purchase still goes through and yields the template's name with rating 5.
TEST_F(ComputerBuying, AnHqWithEveryNameBorneKeepsTheTemplatesNameAndAPlainRating) {
    put(kBuyerGermany, Game::hq_id, {4, 3}, "Moltke");
    put(kBuyerGermany, Game::hq_id, {4, 4}, "Kluck*");
    pending(kBuyerGermany, {{Game::hq_id, 100, 1}});
    window().purchase_by_purchase_events();
    const auto& hq = *country(kBuyerGermany).production_list->first()->unit.as<LandUnit>();
    EXPECT_EQ(hq.name, "Headquarters");
    EXPECT_EQ(hq.hq_rating, 5);
}

TEST_F(ComputerBuying, AMarkedFreeNameWaitsTheReformationDelay) {
    game().options->production_delay = true;
    // The list is counted from 1 while unit types start at 0, hence the + 1. The delay is a
    // percentage of the normal production time.
    campaign().reinforce_reformation_list->i_th(Game::corps_id + 1)->reformation_delay = 50;
    put(kBuyerGermany, Game::corps_id, {4, 3}, "I");
    put(kBuyerGermany, Game::corps_id, {4, 4}, "II");
    pending(kBuyerGermany, {{Game::corps_id, 100, 2}});
    country(kBuyerGermany).unit_build_info->name_array->item(Game::corps_id)->extend("IV");
    window().purchase_by_purchase_events();
    const SortedList<Ref<ProductionStruct>>& queue = *country(kBuyerGermany).production_list;
    ASSERT_EQ(queue.count(), 2);
    EXPECT_EQ(queue.i_th(1)->unit->name, "III");
    EXPECT_EQ(queue.i_th(1)->date, campaign().date.plus_days(30));  // half of 2 x 30 days
    EXPECT_EQ(queue.i_th(2)->unit->name, "IV");
    EXPECT_EQ(queue.i_th(2)->date, campaign().date.plus_days(60));
    EXPECT_TRUE(country(kBuyerGermany).unit_build_info->name_array->item(Game::corps_id)->has("III"));
}

TEST_F(ComputerBuying, PicturesFollowTheFirstLevel) {
    for (const int32_t t : {Game::corps_id, Game::tank_group_id, Game::air_fleet_id})
        country(kBuyerGermany).unit_build_info->limit_array->item(t) = 9;
    struct Case {
        int32_t type;
        int32_t level_1;
        int32_t picture_offset;
    };
    // The picture's offset follows the level differently by type. At level 4 a corps moves on by 2
    // pictures but a tank group by 4, and artillery at level 3 keeps its base picture.
    const std::vector<Case> cases{{Game::corps_id, 1, 1},
                                  {Game::corps_id, 4, 2},
                                  {Game::tank_group_id, 4, 4},
                                  {Game::air_fleet_id, 2, 2},
                                  {Game::artillery_id, 3, 0}};
    const auto saved = headless.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " level " + std::to_string(c.level_1));
        headless.restore(saved);
        country(kBuyerGermany).research->level_array->item(level_categories[c.type][0]) = c.level_1;
        pending(kBuyerGermany, {{c.type, 100, 1}});
        window().purchase_by_purchase_events();
        ASSERT_EQ(country(kBuyerGermany).production_list->count(), 1);
        const Unit& u = *country(kBuyerGermany).production_list->first()->unit;
        EXPECT_EQ(u.level_1, c.level_1);
        EXPECT_EQ(u.index, unit_template_index(kBuyerGermany, c.type) + c.picture_offset);
    }
}

TEST_F(ComputerBuying, APoorPayerGetsItsLevelsDrawnDown) {
    country(kBuyerGermany).research->level_array->item(0) = 3;
    const float income =
        game().calculate_military_production_points_from_country(kBuyerGermany, kBuyerGermany);
    ASSERT_GT(income, 1.0f);
    // The threshold is tight: one MPP below the funds the other tests start with already makes the
    // payer poor enough to have its levels drawn.
    country(kBuyerGermany).mpp = funds - 1;  // below four times its income
    country(kBuyerGermany).unit_build_info->cost_array->item(Game::corps_id) = 1;
    pending(kBuyerGermany, {{Game::corps_id, 100, 1}});
    window().purchase_by_purchase_events();
    // The three levels drawn after the chance, each between 0 and what research gives.
    std::vector<RandomDraw> levels;
    // The draws for the order of types also start at 0, but end at 20. Leaving those out keeps the
    // level draws, whose upper bound is the researched level.
    for (const RandomDraw& d : headless.draws)
        if (d.kind == 'i' && d.a == 0 && d.b != 20) levels.push_back(d);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].b, 3);
    EXPECT_EQ(country(kBuyerGermany).production_list->first()->unit->level_1, levels[0].result);
}

TEST_F(ComputerBuying, WithPurchasesOffOnlyTheDueProductionIsPlaced) {
    campaign().purchases = false;
    pending(kBuyerGermany, {{Game::corps_id, 100, 1}});
    Ref<Unit> waiting = campaign::make_unit(Game::corps_id);
    waiting->country_id = kBuyerGermany;
    // This unit is made by hand, so it is given its combat values here. The deep copy keeps it
    // from sharing the country's own record.
    waiting->combat_target_info = deep_copy(country(kBuyerGermany).combat_target_info->item(Game::corps_id));
    country(kBuyerGermany)
        .production_list->extend(ProductionStruct::make(waiting, campaign().date, false, {}));
    window().animate_purchases();
    EXPECT_EQ(country(kBuyerGermany).mpp, funds);
    // The asterisk still being there shows that the rebuilds were skipped along with the event
    // purchases.
    EXPECT_TRUE(country(kBuyerGermany).unit_build_info->name_array->item(Game::corps_id)->has("III*"));
    EXPECT_TRUE(country(kBuyerGermany).production_list->is_empty());
    ASSERT_GE(ui().working_texts.size(), 2u);
    EXPECT_EQ(ui().working_texts[0], window().localized_text("#THINKING=") + ".");
    EXPECT_EQ(ui().working_texts[1], window().localized_text("#THINKING=") + "...");
}

TEST_F(ComputerBuying, WithoutProductionDelayABoughtUnitStandsOnTheMapInTheSameTurn) {
    pending(kBuyerGermany, {{Game::corps_id, 100, 1}});
    window().animate_purchases();
    // The destroyed units raised again arrive too.
    EXPECT_TRUE(country(kBuyerGermany).production_list->is_empty());
    std::optional<ReplayEntry> bought;
    // The rebuilt units arrive in the same turn and leave entries too. The name "I", the first
    // free one for a corps, picks out the bought unit.
    for (const ReplayEntry& e : replays.entries)
        if (e.type == 13 && e.unit_name == "I") bought = e;
    ASSERT_TRUE(bought);
    const ReplayEntry& arrival = *bought;
    ASSERT_TRUE(arrival.start_position);
    const Ref<Unit> placed = game().unit_at(*arrival.start_position);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->country_id, kBuyerGermany);
    EXPECT_EQ(placed->id, Game::corps_id);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

// With no templates to copy from, building the unit throws, and the exception passes on to the
// caller. The log lists the innermost method first and the outermost last. The price is taken
// after the unit is built, which is why the treasury is still full.
TEST_F(ComputerBuying, AMissingTemplateFailsThePurchases) {
    game().unit_sprite_data_list = make_ref<GameList<Ref<GameObject>>>();
    pending(kBuyerGermany, {{Game::corps_id, 100, 1}});
    EXPECT_ANY_THROW(window().animate_purchases());
    const std::vector<std::string> lines = headless.error_log_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("build_purchased_unit"), std::string::npos);
    EXPECT_NE(lines.back().find("animate_purchases"), std::string::npos);
    EXPECT_EQ(country(kBuyerGermany).mpp, funds) << "nothing charged";
}

}  // namespace
}  // namespace qz7::testing
