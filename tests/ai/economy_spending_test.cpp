// What the computer's scripted research and diplomacy buy: passes by purse, chances and caps, free
// chits for the mobilized, pay-back of finished research, and the withdrawal of chits on countries
// already at war.
#include "tests/ai/economy_fixture.h"

namespace qz7::testing {
namespace {

// The tests put events on the campaign's lists, run the whole research or diplomacy assignment,
// then read the chits, the purse and the spending lists. Purse and spending are checked separately
// because they part ways: a free chit leaves the purse alone but is booked at its price.
class SpendingTest : public EconomyTest {
  protected:
    // A research event of the country: the chance of each category given, all others 0.
    Ref<ResearchEvent> research(int32_t country_id,
                                std::initializer_list<std::pair<int32_t, int32_t>> chances,
                                bool skip_funds_check = false) {
        auto e = make_ref<ResearchEvent>();
        e->country_id = country_id;
        e->skip_funds_check = skip_funds_check;
        // The bounds are inclusive, so the last index is one less than the number of categories.
        // Each category gets an inner array of its own with a single slot; a shared one would give
        // every category the last chance written.
        e->research_array = Array<Ref<Array<int32_t>>>::make(0, Research::kCategories - 1);
        for (int32_t j = 0; j < Research::kCategories; ++j)
            e->research_array->put(Array<int32_t>::make(0, 0), j);
        for (auto [category, chance] : chances) e->research_array->item(category)->put(chance, 0);
        campaign().research_event_list->extend(e);
        return e;
    }
    // No chance is set here. In the tests below such an event places its chit without a draw of
    // its own, and the only draw seen is the free chit's.
    Ref<DiplomacyEvent> courting(int32_t country_id, int32_t target, bool skip_funds_check = false) {
        auto e = make_ref<DiplomacyEvent>();
        e->country_id = country_id;
        e->diplomacy_id = target;
        e->skip_funds_check = skip_funds_check;
        campaign().diplomacy_event_list->extend(e);
        return e;
    }
    Research& research_of(int32_t id) { return *country(id).research; }
    int32_t chits(int32_t id, int32_t category) { return research_of(id).chit_array->item(category); }
    int32_t research_spent(int32_t id) { return country(id).losses->mpp_research_spent_list->last(); }
    int32_t diplomacy_spent(int32_t id) { return country(id).losses->mpp_diplomacy_spent_list->last(); }
    int32_t placed(int32_t id, int32_t target) { return country(id).diplomacy->chit_array->item(target); }
    // Cheap chits without a cap, so that only the rule under test stops the buying.
    void open_research(int32_t id, int32_t cost = 1) {
        Research& r = research_of(id);
        r.cost_array->fill(cost);
        r.max_chits_array->fill(1000);
        r.max_mpp = 1000000;
    }
};

TEST_F(SpendingTest, MoreThanFourTurnsOfIncomeMakeElevenPasses) {
    const float income =
        game().calculate_military_production_points_from_country(kEconomyGermany, kEconomyGermany);
    const int32_t four_turns = static_cast<int32_t>(4.0f * income);
    // Were four turns of income not a whole number, the truncated purse would lie below the limit
    // and the first case would not test the exact boundary.
    ASSERT_EQ(static_cast<float>(four_turns), 4.0f * income) << "the fixture's income is a whole number";
    struct Case {
        const char* name;
        int32_t mpp;
        int32_t max_chits;
        int32_t max_mpp;
        int32_t bought;
    };
    // At 1 MPP a chit and a certain chance, each pass buys one, so the chits count the passes. The
    // second case starts just 1 MPP over the limit and is back on it after the first purchase, yet
    // makes all eleven passes: their number is settled before the spending. In the last, the sixth
    // chit brings the tied-up MPP to the cap of 6.
    const Case cases[] = {
        {"exactly four turns: one pass", four_turns, 1000, 1000000, 1},
        {"one more: eleven passes", four_turns + 1, 1000, 1000000, 11},
        {"the most chits stop it", four_turns + 1, 4, 1000000, 4},
        {"the cap on tied-up MPP stops it", four_turns + 1, 1000, 6, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        open_research(kEconomyGermany);
        research_of(kEconomyGermany).max_chits_array->fill(k.max_chits);
        research_of(kEconomyGermany).max_mpp = k.max_mpp;
        country(kEconomyGermany).mpp = k.mpp;
        research(kEconomyGermany, {{14, 100}});
        window().handle_ai_research_assignment();
        EXPECT_EQ(chits(kEconomyGermany, 14), k.bought);
        EXPECT_EQ(country(kEconomyGermany).mpp, k.mpp - k.bought);
        EXPECT_EQ(research_spent(kEconomyGermany), k.bought);
        TearDown();
    }
}

TEST_F(SpendingTest, AChanceOfNothingDrawsNothingAndACertainOneAlwaysBuys) {
    open_research(kEconomyGermany);
    // Too poor for more than one pass.
    country(kEconomyGermany).mpp = 10;
    research(kEconomyGermany, {{3, 0}, {7, 100}});
    window().handle_ai_research_assignment();
    // The certain chance, then the free chit's chance of a mobilized country, asked even when it pays.
    EXPECT_EQ(drawn(), "b100 b15");
    EXPECT_EQ(chits(kEconomyGermany, 3), 0);
    EXPECT_EQ(chits(kEconomyGermany, 7), 1);
    // Only the opening line appears, so the purchase itself is not told to the player.
    EXPECT_EQ(ui().working_texts, (std::vector<std::string>{text("#THINKING=") + "..."}));
}

TEST_F(SpendingTest, FinishedResearchIsHalfPaidBackOnceForTheMovingSideOnly) {
    // Category 14 is put at its top level, which makes it finished, and category 5 is the control
    // whose chits must stay. France gets the same setup to show that the side not moving is passed
    // over.
    for (const int32_t id : {kEconomyGermany, kEconomyAustria, kEconomyFrance}) {
        Research& r = research_of(id);
        r.level_array->put(r.max_level_array->item(14), 14);
        r.cost_array->put(15, 14);
        r.chit_array->put(3, 14);
        r.chit_array->put(2, 5);
    }
    country(kEconomyGermany).mpp = 1000;
    // The pay-back of 22 would make 10012, past the limit, so the cap has to act.
    country(kEconomyAustria).mpp = 9990;
    window().handle_ai_research_assignment();
    // 15 x 3 / 2, truncated; Austria, not mobilized, is paid too, up to the most MPP a country holds.
    EXPECT_EQ(country(kEconomyGermany).mpp, 1022);
    EXPECT_EQ(country(kEconomyAustria).mpp, 9999);
    for (const int32_t id : {kEconomyGermany, kEconomyAustria}) {
        EXPECT_EQ(chits(id, 14), 0);
        EXPECT_EQ(chits(id, 5), 2) << "unfinished research keeps its chits";
    }
    EXPECT_EQ(chits(kEconomyFrance, 14), 3);
    EXPECT_EQ(country(kEconomyFrance).mpp, 5000);
    // The first call took the chits away, so a second one finds nothing to pay for and the purse
    // stands still.
    window().handle_ai_research_assignment();
    EXPECT_EQ(country(kEconomyGermany).mpp, 1022);
}

TEST_F(SpendingTest, WithoutFundsOnlyAMobilizedCountryGetsFreeChitsNowAndThen) {
    struct Case {
        const char* name;
        int32_t id;
        bool skip_funds_check;
        int32_t min_bought;
        int32_t max_bought;
    };
    // The countries have no MPP, so every chit here is a free one. Of 1000 tries about 150 should
    // succeed at 15 percent, and the band of 40 either way leaves room for chance.
    const Case cases[] = {
        {"mobilized: about 15 in 100", kEconomyGermany, false, 110, 190},
        {"not mobilized: never", kEconomyAustria, false, 0, 0},
        {"not mobilized, the funds check skipped: always", kEconomyAustria, true, 1000, 1000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        open_research(k.id, 5);
        country(k.id).mpp = 0;
        // A named list keeps its values alive for as long as the variable lives, so it can be
        // passed to all 50 events.
        std::initializer_list<std::pair<int32_t, int32_t>> every = {
            {0, 100},  {1, 100},  {2, 100},  {3, 100},  {4, 100},  {5, 100},  {6, 100},
            {7, 100},  {8, 100},  {9, 100},  {10, 100}, {11, 100}, {12, 100}, {13, 100},
            {14, 100}, {15, 100}, {16, 100}, {17, 100}, {18, 100}, {19, 100}};
        // 50 events with 20 categories each make the 1000 tries. The limits set by open_research
        // lie far above what they can buy, at most 5000 MPP tied up.
        for (int32_t n = 0; n < 50; ++n) research(k.id, every, k.skip_funds_check);
        window().handle_ai_research_assignment();
        int32_t bought = 0;
        for (int32_t j = 0; j < Research::kCategories; ++j) bought += chits(k.id, j);
        EXPECT_GE(bought, k.min_bought);
        EXPECT_LE(bought, k.max_bought);
        EXPECT_EQ(country(k.id).mpp, 0) << "a free chit costs nothing";
        EXPECT_EQ(research_spent(k.id), 5 * bought) << "but its price is booked";
        TearDown();
    }
}

TEST_F(SpendingTest, TheCapOnTiedUpMppHoldsEvenWithoutAFundsCheck) {
    open_research(kEconomyAustria, 5);
    // Chits at 5 tie up 5, then 10; a third would make 15, over 12, so the remaining events buy
    // nothing. Free chits count towards the cap like paid ones.
    research_of(kEconomyAustria).max_mpp = 12;
    country(kEconomyAustria).mpp = 0;
    for (int32_t n = 0; n < 5; ++n) research(kEconomyAustria, {{2, 100}}, true);
    window().handle_ai_research_assignment();
    EXPECT_EQ(chits(kEconomyAustria, 2), 2);
    EXPECT_EQ(research_of(kEconomyAustria).total_chit_cost(), 10);
}

TEST_F(SpendingTest, AChitCostsByTheSideAndKindOfItsTarget) {
    Diplomacy& d = *country(kEconomyGermany).diplomacy;
    // Four different prices make a mix-up of side or kind show in the purse.
    d.max_chits = 100;
    d.major_friendly_cost = 11;
    d.major_enemy_cost = 13;
    d.minor_friendly_cost = 17;
    d.minor_enemy_cost = 19;
    // Belgium starts neutral and has to join the Axis to serve as the minor of the same side.
    country(kEconomyBelgium).alignment = Game::axis_alignment;
    country(kEconomyGermany).mpp = 100;
    struct Case {
        const char* name;
        int32_t target;
        int32_t price;
    };
    const Case cases[] = {
        {"a major of the same side", kEconomyAustria, 11},
        {"a major of another side", kEconomyItaly, 13},
        {"a minor of the same side", kEconomyBelgium, 17},
        {"a minor of another side", 20, 19},
    };
    // The game is not rebuilt between these cases, so the purse runs on: 100, 89, 76, 59, 40.
    int32_t mpp = 100;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Events stay on the list after a run, and one left from the case before would be bought
        // again and spoil the price.
        campaign().diplomacy_event_list->wipe_out();
        courting(kEconomyGermany, k.target);
        window().handle_ai_diplomacy_assignment();
        mpp -= k.price;
        EXPECT_EQ(placed(kEconomyGermany, k.target), 1);
        EXPECT_EQ(country(kEconomyGermany).mpp, mpp);
    }
    EXPECT_EQ(diplomacy_spent(kEconomyGermany), 100 - mpp);
}

TEST_F(SpendingTest, DiplomacyPaysUpToTheLastMppAndOnlyThenGivesChitsByChance) {
    Diplomacy& d = *country(kEconomyGermany).diplomacy;
    d.max_chits = 10000;
    d.minor_enemy_cost = 40;
    // The purse equals the price exactly, which must still count as enough.
    country(kEconomyGermany).mpp = 40;
    courting(kEconomyGermany, kEconomyBelgium);
    window().handle_ai_diplomacy_assignment();
    EXPECT_EQ(country(kEconomyGermany).mpp, 0);
    EXPECT_EQ(placed(kEconomyGermany, kEconomyBelgium), 1);
    EXPECT_EQ(drawn(), "b15") << "the draw is made for every event that reaches it";

    campaign().diplomacy_event_list->wipe_out();
    // The purse is now empty, so Belgium's chits depend on the 15 percent draw, while the one
    // event that skips the funds check is certain to place its chit.
    for (int32_t n = 0; n < 1000; ++n) courting(kEconomyGermany, kEconomyBelgium);
    courting(kEconomyGermany, 20, true);
    window().handle_ai_diplomacy_assignment();
    // The chit taken off is the one paid for in the first half.
    const int32_t free_chits = placed(kEconomyGermany, kEconomyBelgium) - 1;
    EXPECT_GE(free_chits, 110);
    EXPECT_LE(free_chits, 190);
    EXPECT_EQ(placed(kEconomyGermany, 20), 1) << "with the funds check skipped";
    EXPECT_EQ(country(kEconomyGermany).mpp, 0);
    // The 2 are the paid chit and the one on country 20. Together with the free chits each is
    // booked at 40, although only 40 MPP ever left the purse.
    EXPECT_EQ(diplomacy_spent(kEconomyGermany), 40 * (2 + free_chits));
}

TEST_F(SpendingTest, AtItsMostChitsACountryPlacesNoneAndDrawsNothing) {
    Diplomacy& d = *country(kEconomyGermany).diplomacy;
    d.max_chits = 3;
    // The limit counts chits on all targets together: 3 on Italy leave no room for one on Belgium.
    // It is checked before the free chit's draw, so the generator is not touched.
    d.chit_array->put(3, kEconomyItaly);
    courting(kEconomyGermany, kEconomyBelgium);
    window().handle_ai_diplomacy_assignment();
    EXPECT_EQ(placed(kEconomyGermany, kEconomyBelgium), 0);
    EXPECT_EQ(drawn(), "");
    EXPECT_EQ(country(kEconomyGermany).mpp, 5000);
}

TEST_F(SpendingTest, OnlyTheMobilizedMajorsOfTheMovingSideGiveUpChitsOnCountriesAtWar) {
    // Full mobilization is what counts as being at war here, so Belgium at 100 qualifies as a
    // target and Italy at 60 does not.
    country(kEconomyBelgium).mobilization = 100;
    country(kEconomyItaly).mobilization = 60;
    for (const int32_t id : {kEconomyGermany, kEconomyAustria, kEconomyFrance}) {
        country(id).diplomacy->chit_array->put(2, kEconomyBelgium);
        country(id).diplomacy->chit_array->put(2, kEconomyItaly);
    }
    // No event is listed, so the withdrawal must be part of the assignment itself and not depend
    // on a purchase.
    window().handle_ai_diplomacy_assignment();
    EXPECT_EQ(placed(kEconomyGermany, kEconomyBelgium), 0);
    EXPECT_EQ(placed(kEconomyGermany, kEconomyItaly), 2) << "a target not at war keeps them";
    EXPECT_EQ(placed(kEconomyAustria, kEconomyBelgium), 2) << "a major below full mobilization keeps them";
    EXPECT_EQ(placed(kEconomyFrance, kEconomyBelgium), 2) << "the other side is not touched";
    // Finished research returns half its price, but chits withdrawn from diplomacy are simply
    // lost.
    EXPECT_EQ(country(kEconomyGermany).mpp, 5000) << "nothing is paid back";
}

}  // namespace
}  // namespace qz7::testing
