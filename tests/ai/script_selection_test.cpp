// Which scripted events fire in the computer's turn, the five condition lists they and the plans carry,
// and the working lists' key rules.
#include <functional>

#include "tests/ai/purchase_fixture.h"

namespace qz7::testing {
namespace {

using ScriptSelection = PurchaseTest;

// One row of the selection table. The arrange step gets the fixture as well as the event, because
// some rows change the event and others change the campaign around it, such as a country's
// surrender.
struct SelectionCase {
    const char* name;
    std::function<void(PurchaseTest&, Ref<PurchaseEvent>&)> arrange;
    // Whether a copy reaches the working list. This is independent of the field below, and the
    // table holds all four combinations of the two.
    bool fires;
    bool stays;  // in the master list after the run
};

// The unchanged event passes every test, as the first row proves, so each later row shows the
// effect of what it alters. The level rows pin a boundary: with difficulty 1, level 3 still fires
// and level 4 waits in the master list.
TEST_F(ScriptSelection, EachTestOfTheEventDecidesWhetherItFiresAndStays) {
    const std::vector<SelectionCase> cases{
        {"due today", [](PurchaseTest&, Ref<PurchaseEvent>&) {}, true, false},
        {"trigger 100", [](PurchaseTest&, Ref<PurchaseEvent>& e) { e->trigger = 100; }, true, false},
        {"trigger 0, type 1", [](PurchaseTest&, Ref<PurchaseEvent>& e) { e->trigger = 0; }, false, true},
        {"trigger 0, type 0",
         [](PurchaseTest&, Ref<PurchaseEvent>& e) {
             // With trigger 0 the event cannot fire, yet type decides what becomes of it: type 1
             // is kept for a later turn, while type 0 is dropped from the master list without
             // having fired.
             e->trigger = 0;
             e->type = 0;
         },
         false, false},
        {"type 2 fires and stays", [](PurchaseTest&, Ref<PurchaseEvent>& e) { e->type = 2; }, true, true},
        {"dated tomorrow",
         [](PurchaseTest& t, Ref<PurchaseEvent>& e) { e->date = t.campaign().date.plus_days(1); }, false,
         true},
        {"flag off", [](PurchaseTest&, Ref<PurchaseEvent>& e) { e->flag = false; }, false, true},
        {"level = difficulty + 2",
         [](PurchaseTest& t, Ref<PurchaseEvent>& e) { e->level = t.game().options->difficulty + 2; }, true,
         false},
        {"level = difficulty + 3",
         [](PurchaseTest& t, Ref<PurchaseEvent>& e) { e->level = t.game().options->difficulty + 3; }, false,
         true},
        {"a neutral country",
         [](PurchaseTest& t, Ref<PurchaseEvent>& e) {
             e->country_id = 9;
             (void)t;
         },
         false, true},
        {"the other side's", [](PurchaseTest&, Ref<PurchaseEvent>& e) { e->country_id = kBuyerFrance; },
         false, true},
        {"surrendered",
         [](PurchaseTest& t, Ref<PurchaseEvent>&) { t.country(kBuyerGermany).surrendered = true; }, false,
         true},
        {"empty activation list", [](PurchaseTest&, Ref<PurchaseEvent>& e) { e->activate_list->wipe_out(); },
         false, true},
    };
    // Rows change countries and leave events behind in both lists, so each one starts again from
    // this state. The expected counts of 0 or 1 depend on both lists being empty here.
    const auto saved = headless.snapshot();
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        headless.restore(saved);
        Ref<PurchaseEvent> e = event(kBuyerGermany, {{2, 100, 1}});
        // The row's change is made before the event enters the master list, so the run sees only
        // the finished event.
        c.arrange(*this, e);
        campaign().master_purchase_event_list->extend(e);
        window().handle_ai_purchases();
        EXPECT_EQ(campaign().purchase_event_list->count(), c.fires ? 1 : 0);
        EXPECT_EQ(campaign().master_purchase_event_list->count(), c.stays ? 1 : 0);
    }
}

// The campaign's own scripts carry country conditions, compiled from the source.
TEST_F(ScriptSelection, CompiledScriptsCarryCountryConditions) {
    const Ref<Campaign> c = campaign_from_toml(kPurchaseCampaign);
    ASSERT_EQ(c->master_purchase_event_list->count(), 2);
    const Ref<PurchaseEvent> e = c->master_purchase_event_list->first();
    // The field is declared with a more general type, so the cast checks which kind of list the
    // compiler really built.
    EXPECT_TRUE(e->list.as<VariableConditionList>());
    // One condition is the least that works: an empty activation list counts as a failure, so a
    // script compiled without any could not fire.
    EXPECT_EQ(e->activate_list->count(), 1) << "the compiler's condition that always holds";
    EXPECT_EQ(e->map_position, kBerlin);
}

// Both events are due, but a run takes only one for each country. The one passed over must remain
// in the master list, or it would be lost instead of delayed.
TEST_F(ScriptSelection, OnlyTheFirstDueEventOfACountryFiresAndTheSecondWaits) {
    Ref<PurchaseEvent> first = event(kBuyerGermany, {{2, 100, 1}});
    Ref<PurchaseEvent> second = event(kBuyerGermany, {{9, 100, 1}});
    first->name = "first";
    second->name = "second";
    campaign().master_purchase_event_list->extend(first);
    campaign().master_purchase_event_list->extend(second);
    window().handle_ai_purchases();
    ASSERT_EQ(campaign().purchase_event_list->count(), 1);
    EXPECT_EQ(campaign().purchase_event_list->first()->name, "first");
    // This compares the references and not the contents; the name checked just above is equal in
    // both objects.
    EXPECT_NE(campaign().purchase_event_list->first(), first) << "the working list holds a copy";
    ASSERT_EQ(campaign().master_purchase_event_list->count(), 1);
    EXPECT_EQ(campaign().master_purchase_event_list->first()->name, "second");
    // The next turn's run empties the working list first and takes the one that waited.
    window().handle_ai_purchases();
    // A count of 1 and not 2 shows that the first event was cleared out before the second was
    // added.
    ASSERT_EQ(campaign().purchase_event_list->count(), 1);
    EXPECT_EQ(campaign().purchase_event_list->first()->name, "second");
}

TEST_F(ScriptSelection, TheChanceIsDrawnOnlyAfterEveryOtherTestAndTheCopyIsActivatedOnce) {
    Ref<PurchaseEvent> e = event(kBuyerGermany, {{2, 100, 1}});
    // Type 2 keeps the event in the master list after it fires, so the original can be compared
    // with its working copy below.
    e->type = 2;
    e->activate_list->first()->min_distance = 1;
    e->activate_list->first()->max_distance = 3;
    Ref<PurchaseEvent> late = event(kBuyerGermany);
    // At this level the event is turned down before its own conditions or chance come up, so it
    // must add nothing to the recorded draws.
    late->level = 99;
    campaign().master_purchase_event_list->extend(e);
    campaign().master_purchase_event_list->extend(late);
    window().handle_ai_purchases();
    // Two draws of the activation condition, then the roll; the refused second event draws nothing.
    ASSERT_EQ(headless.draws.size(), 3u);
    // The last draw is the roll from 1 to 100 that is held against the trigger. This is why
    // trigger 100 fires and trigger 0 cannot in the table of the first test.
    EXPECT_EQ(headless.draws[2].a, 1);
    EXPECT_EQ(headless.draws[2].b, 100);
    // Activation empties the list of the copy alone. If copy and original shared one list, this
    // type 2 event would stay behind with an empty activation list and fail that test on every
    // later turn.
    EXPECT_TRUE(campaign().purchase_event_list->first()->activate_list->is_empty());
    EXPECT_EQ(campaign().master_purchase_event_list->first()->activate_list->count(), 1);
}

// Which switch counts depends on whose turn it is: messages_ai_turn during the computer's turn,
// messages_popups otherwise. The first four rows set the two switches to opposite values, so
// reading the wrong one gives the wrong answer.
TEST_F(ScriptSelection, PopupsAreShownByTheMessageSwitchesAndAlwaysSummarized) {
    struct Case {
        bool ai_turn, messages_ai_turn, messages_popups;
        int32_t country_id;
        std::string popup;
        bool shown;
    };
    const std::vector<Case> cases{
        {true, true, false, kBuyerGermany, "Corps raised", true},
        {true, false, true, kBuyerGermany, "Corps raised", false},
        {false, false, true, kBuyerGermany, "Corps raised", true},
        {false, true, false, kBuyerGermany, "Corps raised", false},
        {true, true, true, 12, "Levies", true},
        {true, true, true, kBuyerGermany, "", false},
    };
    const auto saved = headless.snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup + " " + std::to_string(c.country_id));
        headless.restore(saved);
        // Dialogs and summary entries are cleared for each row, so that entry 0 of either list
        // belongs to the row being checked.
        ui().clear();
        window().activity_summary_list.clear();
        window().ai_turn = c.ai_turn;
        window().messages_ai_turn = c.messages_ai_turn;
        window().messages_popups = c.messages_popups;
        // This has to follow the restore, which would otherwise undo it. Only the row for country
        // 12 needs it: that country must be on the computer's side for its event to fire.
        country(12).alignment = Game::axis_alignment;
        Ref<PurchaseEvent> e = event(c.country_id);
        e->popup = c.popup;
        campaign().master_purchase_event_list->extend(e);
        window().handle_ai_purchases();
        EXPECT_EQ(campaign().purchase_event_list->count(), 1);
        // Stops the test on a wrong count, because the checks below index the first dialog.
        ASSERT_EQ(ui().dialogs.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(ui().dialogs[0].delay, 5000);
            EXPECT_EQ(ui().dialogs[0].texts, std::vector<std::string>{c.popup});
            EXPECT_EQ(ui().dialogs[0].country_id, c.country_id);
            EXPECT_EQ(ui().dialogs[0].image, "");
            EXPECT_EQ(ui().dialogs[0].sound, "");
        }
        // An event without text still fires, as the count above shows, but it leaves no summary
        // entry and does not touch the cursor.
        if (c.popup.empty()) {
            EXPECT_TRUE(window().activity_summary_list.empty());
            EXPECT_EQ(ui().count("change_cursot_to_wait"), 0);
        } else {
            ASSERT_EQ(window().activity_summary_list.size(), 1u);
            // The entry keeps the country apart: its text is the pop-up's as the player reads it.
            EXPECT_EQ(window().activity_summary_list[0],
                      (SummaryEntry{c.popup, c.country_id}));
        }
    }
}

TEST_F(ScriptSelection, ResearchAndDiplomacyRunTheSameSelectionOnTheirOwnLists) {
    Ref<ResearchEvent> research = event<ResearchEvent>(kBuyerGermany);
    campaign().master_research_event_list->extend(research);
    Ref<DiplomacyEvent> courting = event<DiplomacyEvent>(kBuyerGermany);
    courting->diplomacy_id = kBuyerBulgaria;
    Ref<DiplomacyEvent> other = event<DiplomacyEvent>(kBuyerGermany);
    other->diplomacy_id = 50;
    campaign().master_diplomacy_event_list->extend(courting);
    campaign().master_diplomacy_event_list->extend(other);
    // The target is still short of full mobilization, so there is something to gain by courting it
    // and the event may fire.
    country(kBuyerBulgaria).mobilization = 40;
    country(50).mobilization = 100;  // already mobilized: nothing to court
    window().handle_ai_research();
    window().handle_ai_diplomacy();
    EXPECT_EQ(campaign().research_event_list->count(), 1);
    ASSERT_EQ(campaign().diplomacy_event_list->count(), 1);
    EXPECT_EQ(campaign().diplomacy_event_list->first()->diplomacy_id, kBuyerBulgaria);
    // The event that fired has left the master list; the one aimed at the mobilized country is
    // still there.
    EXPECT_EQ(campaign().master_diplomacy_event_list->count(), 1);
}

// A purchase event is known by its country, a diplomacy event by its country and its target
// together. The probes differ from the stored event in one part at a time: target 18 for 17, then
// France for Germany.
TEST_F(ScriptSelection, WorkingListsKnowEventsByTheirKey) {
    Game& g = game();
    // Builds a new object on each call, so a match can only come from the key and not from object
    // identity.
    auto diplomacy = [&](int32_t country_id, int32_t target) {
        Ref<DiplomacyEvent> e = event<DiplomacyEvent>(country_id);
        e->diplomacy_id = target;
        return e;
    };
    campaign().diplomacy_event_list->extend(diplomacy(kBuyerGermany, 17));
    EXPECT_FALSE(g.has_diplomacy_event(diplomacy(kBuyerGermany, 18)));
    EXPECT_FALSE(g.has_diplomacy_event(diplomacy(kBuyerFrance, 17)));
    EXPECT_TRUE(g.has_diplomacy_event(diplomacy(kBuyerGermany, 17)));

    Ref<PurchaseEvent> a = event(kBuyerGermany), b = event(kBuyerFrance), c = event(kBuyerGermany);
    for (const auto& e : {a, b, c}) campaign().purchase_event_list->extend(e);
    EXPECT_TRUE(g.has_purchase_event(event(kBuyerGermany))) << "another object of the same key";
    // Removes just the first event with the key: from a, b, c the list becomes b, c, although c
    // has the same key as a. The two checks below compare references, which tells c from a.
    g.remove_purchase(event(kBuyerGermany));
    ASSERT_EQ(campaign().purchase_event_list->count(), 2);
    EXPECT_EQ(campaign().purchase_event_list->first(), b);
    EXPECT_EQ(campaign().purchase_event_list->last(), c);
    g.remove_research(event<ResearchEvent>(kBuyerGermany));  // nothing of that key: no change
    g.remove_all_purchase_events();
    EXPECT_TRUE(campaign().purchase_event_list->is_empty());
    // Three events with one key: clearing has to take them all, where a removal by key would take
    // one and leave two.
    for (int32_t i = 0; i < 3; ++i) campaign().diplomacy_event_list->extend(diplomacy(kBuyerGermany, 17));
    g.remove_all_diplomacy_events();
    EXPECT_TRUE(campaign().diplomacy_event_list->is_empty());
    // The research working list holds nothing at this point, so this call checks that clearing an
    // empty list does no harm.
    g.remove_all_research_events();
}

// ---- The condition lists

Ref<PlanEvent> empty_plan() {
    // Gives the plan all five lists, present but empty, so a test adds only the condition it
    // studies and nothing else can cause a failure.
    auto p = make_ref<PlanEvent>();
    p->list = make_ref<VariableConditionList>();
    p->friendly_position_list = make_ref<List<MapPosition>>();
    p->tactical_condition_list = make_ref<TacticalConditionList>();
    p->activate_list = make_ref<Mobilization2ConditionList>();
    p->cancel_list = make_ref<Mobilization2ConditionList>();
    return p;
}

// A result of true means that the test blocks the plan. Activation needs at least one condition
// that is met, so an empty list blocks; cancelling also needs one that is met, so there an empty
// list lets the plan go on.
TEST_F(ScriptSelection, EmptyConditionListsHoldButAnEmptyActivationListFails) {
    Game& g = game();
    const Ref<PlanEvent> p = empty_plan();
    EXPECT_FALSE(g.plan_friendly_position_failure(p));
    EXPECT_FALSE(g.plan_variable_condition_failure(p));
    EXPECT_FALSE(g.plan_tactical_condition_failure(p));
    EXPECT_FALSE(g.plan_position_cancel_failure(p));
    EXPECT_TRUE(g.plan_position_activate_failure(p));
    EXPECT_TRUE(headless.draws.empty());
    p->friendly_position_list->extend(kBerlin);
    EXPECT_FALSE(g.plan_friendly_position_failure(p));
    // Every listed position must be friendly: Berlin alone passes, and adding Paris makes the
    // whole list fail.
    p->friendly_position_list->extend(kParis);
    EXPECT_TRUE(g.plan_friendly_position_failure(p));
}

TEST_F(ScriptSelection, AMobilizationThresholdHoldsUntilFullMobilization) {
    struct Case {
        int32_t threshold, mobilization;
        bool met;
    };
    // A threshold below 100 is a window that closes at full mobilization: 60 is met from 60 to 99,
    // but not at 59 or 100. Threshold 100 is met at 100 itself.
    const std::vector<Case> cases{{60, 59, false},  {60, 60, true},   {60, 99, true},
                                  {60, 100, false}, {100, 99, false}, {100, 100, true},
                                  {0, 0, true},     {0, 99, true},    {0, 100, false}};
    const Ref<PlanEvent> p = empty_plan();
    auto c = make_ref<VariableConditionEventStruct>();
    c->country_id = kBuyerBulgaria;
    c->alignment = Game::axis_alignment;
    // The list keeps a reference to this condition, so changing c in the loop changes what the
    // plan tests.
    p->list.as<VariableConditionList>()->extend(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.threshold) + " at " + std::to_string(k.mobilization));
        c->mobilization = k.threshold;
        country(kBuyerBulgaria).mobilization = k.mobilization;
        EXPECT_EQ(game().plan_variable_condition_failure(p), !k.met);
    }
    // Side and mobilization hold, but the country has surrendered against the condition's flag.
    c->mobilization = 100;
    // With both values at 100 the condition would be met, as in the table, which leaves the
    // surrender as the only cause of failure.
    country(kBuyerBulgaria).mobilization = 100;
    country(kBuyerBulgaria).surrendered = true;
    EXPECT_TRUE(game().plan_variable_condition_failure(p));
}

TEST_F(ScriptSelection, TacticalConditionsReadTheThreatenedListsOfTheirKind) {
    Game& g = game();
    // Pointers to the game's own list references, so that the loop can replace the lists
    // themselves. The order matters: the air lists must stay at positions 2 and 3, which the loop
    // tests by index.
    const std::vector<std::pair<const char*, Ref<PositionList>*>> lists{
        {"city by land", &g.sorted_threatened_city_by_land_list},
        {"port by land", &g.sorted_threatened_port_by_land_list},
        {"city by air", &g.sorted_threatened_city_by_air_list},
        {"port by air", &g.sorted_threatened_port_by_air_list},
        {"city by sea", &g.sorted_threatened_city_by_naval_list},
        {"port by sea", &g.sorted_threatened_port_by_naval_list}};
    const Ref<PlanEvent> p = empty_plan();
    auto t = make_ref<TacticalConditionEventStruct>();
    t->map_position = kBerlin;
    p->tactical_condition_list->extend(t);
    for (size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(lists[i].first);
        // All six lists are replaced by empty ones before one receives Berlin, so a failure can
        // come only from the list under test.
        for (const auto& [name, list] : lists) *list = make_ref<PositionList>();
        (*lists[i].second)->extend(MapPosition{kBerlin.x, kBerlin.y});
        // Kind 0 fails for a threat in any of the six lists, kind 2 only for one by air, and kinds
        // 4 and -1 for none. With Berlin in the land list, kind 0 fails and kind 2 passes.
        const bool air = i == 2 || i == 3;
        for (const auto& [kind, fails] :
             std::vector<std::pair<int32_t, bool>>{{0, true}, {2, air}, {4, false}, {-1, false}}) {
            t->id = kind;
            EXPECT_EQ(g.plan_tactical_condition_failure(p), fails) << "kind " << kind;
        }
    }
}

TEST_F(ScriptSelection, UnitConditionsDrawARangeAndACountForEveryConditionLookedAt) {
    Game& g = game();
    const Ref<PlanEvent> p = empty_plan();
    auto far = make_ref<Mobilization2ConditionEventStruct>();
    far->map_position = kParis;
    far->alignment = Game::axis_alignment;
    far->min_units = far->max_units = 1;                            // a German unit near Paris: there is none
    auto anything = make_ref<Mobilization2ConditionEventStruct>();  // count 0, no side: always
    // The unmet condition goes first, so the walk has to pass it to reach the one that holds. That
    // makes two conditions with two draws each, four in all, even where the minimum equals the
    // maximum.
    p->activate_list->extend(far);
    p->activate_list->extend(anything);
    EXPECT_FALSE(g.plan_position_activate_failure(p));
    EXPECT_EQ(headless.draws.size(), 4u);

    headless.draws.clear();
    // Here the order is reversed: the first condition is met at once, so the second is not looked
    // at and costs no draws.
    p->cancel_list->extend(anything);
    p->cancel_list->extend(far);
    EXPECT_TRUE(g.plan_position_cancel_failure(p));
    EXPECT_EQ(headless.draws.size(), 2u) << "the walk stops at the first condition met";

    // Count 0 for a side: met only while none of its units stands in range, its own tile included.
    auto none = make_ref<Mobilization2ConditionEventStruct>();
    none->map_position = kBerlin;
    none->alignment = Game::axis_alignment;
    // A fresh plan is needed because the first one's cancel list already holds a condition that is
    // met and would hide the result.
    const Ref<PlanEvent> q = empty_plan();
    q->cancel_list->extend(none);
    EXPECT_TRUE(g.plan_position_cancel_failure(q));
    // A corps on the condition's own tile counts as in range, so the condition is no longer met
    // and the plan is not cancelled.
    put(kBuyerGermany, Game::corps_id, kBerlin);
    EXPECT_FALSE(g.plan_position_cancel_failure(q));
    // A drawn count above 0 with no side is never met.
    none->alignment = 3;
    none->min_units = none->max_units = 1;
    EXPECT_FALSE(g.plan_position_cancel_failure(q));
}

// Purchase, research and diplomacy events have their own versions of the plan tests. One sample of
// each, on a different list, shows that the same rules apply.
TEST_F(ScriptSelection, TheEventTestsAreThePlansOnTheEventsLists) {
    Game& g = game();
    Ref<PurchaseEvent> e = event(kBuyerGermany);
    e->friendly_position_list->extend(kParis);
    EXPECT_TRUE(g.purchase_friendly_position_failure(e));
    Ref<ResearchEvent> r = event<ResearchEvent>(kBuyerGermany);
    // The event comes with an activation condition, so the list must be emptied to bring about the
    // failure.
    r->activate_list->wipe_out();
    EXPECT_TRUE(g.research_position_activate_failure(r));
    Ref<DiplomacyEvent> d = event<DiplomacyEvent>(kBuyerGermany);
    auto t = make_ref<TacticalConditionEventStruct>();
    t->map_position = kKiel;
    d->tactical_condition_list->extend(t);
    // The condition's kind keeps its default, which must behave like kind 0 here, since kind 2
    // takes no notice of threats by sea.
    g.sorted_threatened_port_by_naval_list->extend(kKiel);
    EXPECT_TRUE(g.diplomacy_tactical_condition_failure(d));
}

}  // namespace
}  // namespace qz7::testing
