// Popup, national morale, victory, supply, strength and annexation events in a running game.
#include "engine/records/campaign_validator.h"
#include "tests/turn/event_scripts_test.h"

namespace qz7::testing {
namespace {

// Runs the window's script handlers against a live game. A helper builds an event and appends it
// to the campaign's matching list, the test calls the handler for that kind, then checks game
// state, dialogs, summaries, recorded draws and what is left in the list. The helpers work on the
// current campaign, so a test that calls SetUp again for a clean game must build its events after
// that call. The list holds the same record the helper returns, so a test may still change it
// before the handler runs.
class EventHandlersTest : public ScriptTest {
  protected:
    // The text serves as both the event's name and its pop-up. new_event leaves the position list
    // and the morale triggers empty and sets the trigger to 100, so the event fires unless the
    // test adds a requirement that fails or lowers the trigger.
    Ref<VictoryEvent> victory(const std::string& popup = "Victory") {
        auto e = new_event<VictoryEvent>(popup);
        e->popup = popup;
        e->alignment = 1;
        campaign().victory_event_list->extend(e);
        return e;
    }
    // The percentage is weighed against the country's morale as a share of its initial morale, not
    // against the raw morale figure.
    static Ref<NationalMoraleTriggerStruct> morale_trigger(int32_t country_id, bool above, int32_t percentage) {
        auto t = make_ref<NationalMoraleTriggerStruct>();
        t->country_id = country_id;
        t->above = above;
        t->percentage = percentage;
        return t;
    }
    // The default key_alignment of 1 agrees with the side that holds {2, 2}, so the event fires;
    // passing 2 holds it back. With turns at 0 the change nm lands at once, while a larger number
    // queues it on the country instead.
    Ref<MoraleEvent> morale_event(int32_t nm, int32_t turns, int32_t key_alignment = 1) {
        auto e = new_event<MoraleEvent>("morale");
        e->popup = "Morale shaken";
        e->country_id = kFrance;
        e->nm = nm;
        e->nm_turns = turns;
        e->alignment_position->map_position = {2, 2};  // Berlin, German held
        e->alignment_position->alignment = key_alignment;
        conditions_of(*e).extend(always());
        campaign().morale_event_list->extend(e);
        return e;
    }
    // Germany strikes Allied targets. The loss is given as a positive number and taken off the
    // unit's strength, while morale_adjustment is a signed percentage of the unit's own morale.
    // One target record is added per position, so a repeated position gives two records for the
    // same unit.
    Ref<StrengthEvent> strength_event(std::vector<MapPosition> targets, int32_t loss, int32_t morale_adjustment) {
        auto e = new_event<StrengthEvent>("bombardment");
        e->country_id = kGermany;
        e->flag_id = kGermany;
        e->condition_position_list->extend(always());
        for (const MapPosition& p : targets) {
            auto t = make_ref<StrengthEventStruct>();
            t->map_position = p;
            // Equal minimum and maximum leave the roll no room, so the expected results can be
            // exact numbers.
            t->min_strength_loss = t->max_strength_loss = loss;
            t->min_morale_adjustment = t->max_morale_adjustment = morale_adjustment;
            t->alignment = 2;
            // new_event makes the list through the class registry and stores it as a plain Object,
            // so it has to be viewed as its real element type before a record can be added.
            e->list.as<List<Ref<StrengthEventStruct>>>()->extend(t);
        }
        campaign().strength_event_list->extend(e);
        return e;
    }
    // Looks the unit up again at each call, so it finds the corps of the current game even after
    // another SetUp, and it reflects whatever the last handler did.
    Ref<Unit> french_corps() { return game().unit_at({5, 2}); }
};

TEST_F(EventHandlersTest, VictoryMoraleTriggersWeighTheRatio) {
    struct Case {
        bool above;
        int32_t percentage;
        int32_t morale;
        bool ends;
    };
    // "Above" includes the limit and "below" does not. 60/120 is exactly 50 percent and ends the
    // game, while 59/120 is about 49.2 and does not. 29/120 is about 24.2 percent and counts as
    // below 25, while 30/120 is exactly 25 and does not.
    const Case cases[] = {{true, 50, 60, true}, {true, 50, 59, false}, {false, 25, 29, true}, {false, 25, 30, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.above ? "above " : "below ") + std::to_string(k.percentage) + " at " +
                     std::to_string(k.morale) + "/120");
        // A new game for each case, because a victory sets game_over and empties the event list,
        // and either would spoil the next case.
        SetUp();
        country(kFrance).initial_morale = 120;
        country(kFrance).morale = k.morale;
        auto e = victory();
        e->national_morale_trigger_list->extend(morale_trigger(kFrance, k.above, k.percentage));
        e->national_morale_trigger_list->extend(morale_trigger(0, true, 100));  // passed over
        window().handle_victory_scripts();
        EXPECT_EQ(campaign().game_over, k.ends);
    }
}

TEST_F(EventHandlersTest, TheFirstVictoryEndsTheGameAndEmptiesTheList) {
    auto blocked = victory("Held back");
    // A position in the list must be held by the event's own side, here alignment 1, before the
    // event may fire. A French Paris therefore blocks this one although its trigger is 100.
    blocked->list.as<List<MapPosition>>()->extend({7, 2});  // Paris is French
    victory("Central Powers victorious")->image = "triumph.png";
    victory("Second");
    window().handle_victory_scripts();
    EXPECT_TRUE(campaign().game_over);
    // The blocked event and the third one go as well, although neither fired: once the game is
    // over no victory event is kept.
    EXPECT_TRUE(campaign().victory_event_list->is_empty());
    EXPECT_EQ(window().victory_summary_list, std::vector<std::string>{"Central Powers victorious"});
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].kind, "victory");
    EXPECT_EQ(ui().dialogs[0].image, "triumph.png");
    // The one draw belongs to the second event. Positions are checked before the roll, and the
    // third event is not rolled for once the game has ended.
    EXPECT_EQ(draws(), 1u) << "the held-back event draws no roll";

    SetUp();
    // The option has to be set before the handler runs. It suppresses the dialog only: the game
    // still ends and the summary still gets its line.
    game().options->network = true;
    victory("Quietly");
    window().handle_victory_scripts();
    EXPECT_TRUE(campaign().game_over);
    EXPECT_EQ(window().victory_summary_list, std::vector<std::string>{"Quietly"});
    EXPECT_TRUE(ui().dialogs.empty()) << "a network game shows no splash";

    SetUp();
    victory("");
    window().handle_victory_scripts();
    EXPECT_TRUE(campaign().game_over);
    EXPECT_TRUE(window().victory_summary_list.empty());
    EXPECT_TRUE(ui().dialogs.empty());

    SetUp();
    auto once = victory("Once");
    // Type 0 gives an event a single chance, and trigger 0 makes its roll fail. The event is
    // removed after the failed roll, so it cannot be tried again on a later turn.
    once->type = 0;
    once->trigger = 0;
    window().handle_victory_scripts();
    EXPECT_FALSE(campaign().game_over);
    EXPECT_TRUE(campaign().victory_event_list->is_empty()) << "a missed one-chance event is gone";
}

TEST_F(EventHandlersTest, NationalMoraleChangesAtOnceOrOverTurns) {
    // An event held back by its key position costs no random draw and stays in the list for a
    // later turn. The draw count matters because an extra roll would shift the random numbers that
    // follow it.
    morale_event(-30, 0, 2);  // Berlin is not Allied
    window().handle_national_morale_scripts(0);
    EXPECT_EQ(draws(), 0u);
    EXPECT_EQ(campaign().morale_event_list->count(), 1);

    SetUp();
    // 20 - 30 would be -10, so morale stops at 0. The country's morale history is brought up to
    // date in the same step.
    country(kFrance).morale = 20;
    morale_event(-30, 0);
    window().handle_national_morale_scripts(0);
    EXPECT_EQ(country(kFrance).morale, 0);
    EXPECT_EQ(country(kFrance).losses->national_morale_list->last(), 0);
    EXPECT_EQ(window().activity_summary_list, (SummaryList{{"Morale shaken", kFrance}}));
    EXPECT_TRUE(campaign().morale_event_list->is_empty());

    SetUp();
    country(kFrance).morale = 20;
    // With turns above 0 the country's morale is left alone for now. The handler adds one entry to
    // nm_turns_list carrying the unchanged amount and the number of turns.
    morale_event(-5, 4);
    window().handle_national_morale_scripts(0);
    EXPECT_EQ(country(kFrance).morale, 20);
    ASSERT_EQ(country(kFrance).nm_turns_list->count(), 1);
    EXPECT_EQ(country(kFrance).nm_turns_list->first()->nm, -5);
    EXPECT_EQ(country(kFrance).nm_turns_list->first()->turns, 4);

    SetUp();
    country(kFrance).morale = 20;
    // A change of 0 still fires and is still told in the summary, but no on-screen text is drawn
    // for it.
    morale_event(0, 0);
    window().handle_national_morale_scripts(0);
    EXPECT_EQ(country(kFrance).morale, 20);
    EXPECT_EQ(window().activity_summary_list.size(), 1u);
    EXPECT_EQ(ui().count("draw_mpp_text_to_screen"), 0);
}

TEST_F(EventHandlersTest, AMoraleEventHoldsNationalMoraleWithinItsRange) {
    struct Case {
        int32_t morale, nm, expected;
    };
    // Sums that pass the maximum are cut to it, and one that lands exactly on it is kept. The
    // first row adds the full maximum to 50000, and the last takes the full maximum from 10 and
    // stops at 0 instead of going negative.
    const Case cases[] = {{50000, Country::kMaxMorale, Country::kMaxMorale},
                          {Country::kMaxMorale, 1, Country::kMaxMorale},
                          {Country::kMaxMorale - 1, 1, Country::kMaxMorale},
                          {10, -Country::kMaxMorale, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.morale << " + " << k.nm);
        SetUp();
        country(kFrance).morale = k.morale;
        country(kFrance).initial_morale = Country::kMaxMorale;
        morale_event(k.nm, 0);
        window().handle_national_morale_scripts(0);
        EXPECT_EQ(country(kFrance).morale, k.expected);
        // This handler's history entry is the clamped morale divided by 1000 in whole numbers, so
        // it must be taken after the clamp and not from the raw sum.
        EXPECT_EQ(country(kFrance).losses->national_morale_list->last(), k.expected / 1000);
    }
}

TEST_F(EventHandlersTest, PopupsKeepToTheirPassAndTheirDate) {
    auto first = new_event<PopupEvent>("first");
    first->popup = "The turn begins";
    // This flag assigns the pop-up to the beginning-of-turn pass; the end-of-turn pass must leave
    // it in the list untouched.
    first->display_first = true;
    first->country_id = kGermany;
    conditions_of(*first).extend(always());
    // Without any pop-up text the event still fires and is removed, but it leaves no summary line
    // and opens no dialog.
    auto silent = new_event<PopupEvent>("silent");
    conditions_of(*silent).extend(always());
    auto later = new_event<PopupEvent>("later");
    later->popup = "Too soon";
    // The date is still ahead of the campaign's, so neither pass may fire this event even though
    // its condition holds. It is the one left at the end.
    later->date = Date::make(1916, 1, 1);
    conditions_of(*later).extend(always());
    for (const auto& e : {first, silent, later}) campaign().popup_event_list->extend(e);
    // Pop-up dialogs depend on this switch, so it is turned on here; otherwise the empty dialog
    // list after the first pass would prove nothing.
    window().messages_popups = true;

    // The end-of-turn pass goes first on purpose: the opening pop-up is then still in the list,
    // and the checks show that this pass skips it.
    window().handle_end_of_turn_popup_scripts();
    EXPECT_EQ(campaign().popup_event_list->count(), 2) << "the silent one fired and left";
    EXPECT_TRUE(window().activity_summary_list.empty());
    EXPECT_EQ(ui().count("change_cursot_to_wait"), 0);
    EXPECT_TRUE(ui().dialogs.empty());

    window().handle_beginning_of_turn_popup_scripts();
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].delay, 20000);
    EXPECT_EQ(ui().dialogs[0].texts, std::vector<std::string>{"The turn begins"});
    EXPECT_EQ(window().activity_summary_list, (SummaryList{{"The turn begins", kGermany}}));
    ASSERT_EQ(campaign().popup_event_list->count(), 1);
    EXPECT_EQ(campaign().popup_event_list->first(), later);
}

TEST_F(EventHandlersTest, SupplyEventsWearDownEnemyResources) {
    const MapPosition reims{6, 3};
    game().resource_at(reims)->set_strength(8);
    auto e = new_event<SupplyEvent>("siege");
    e->country_id = kGermany;
    auto target = make_ref<SupplyEventStruct>();
    target->map_position = reims;
    // A loss of 20 against a strength of 8 shows that the resource stops at 0 and does not go to
    // -12.
    target->min = target->max = 20;
    e->list.as<List<Ref<SupplyEventStruct>>>()->extend(target);
    campaign().supply_event_list->extend(e);
    window().handle_supply_scripts(0);
    EXPECT_EQ(campaign().supply_event_list->count(), 1) << "no source: never fires";
    EXPECT_EQ(game().resource_at(reims)->strength, 8);

    // The event is still in the campaign's list, so adding a source to the same record is enough
    // for the next call to fire it. The source names both a position and the id of the unit
    // standing there.
    auto source = make_ref<SourceEventStruct>();
    source->map_position = MapPosition{4, 2};  // the German corps
    source->unit_id = 22;
    e->source_list->extend(source);
    window().handle_supply_scripts(0);
    EXPECT_TRUE(campaign().supply_event_list->is_empty());
    EXPECT_EQ(game().resource_at(reims)->strength, 0);
}

TEST_F(EventHandlersTest, StrengthEventsStrikeEachUnitOnce) {
    struct Case {
        const char* name;
        int32_t strength;
        int32_t loss;
        std::vector<MapPosition> targets;
        int32_t left;
        int32_t value_lost;
        size_t explosions;
    };
    // Each strength point lost costs a tenth of the unit's cost of 100. Falling from 5 to 1 loses
    // 4 points, worth 40, although 9 was asked for. From 10 with a loss of 2 the value is 20, and
    // the doubled target does not make it 40. At strength 1 nothing can be lost, yet the explosion
    // still plays because the requested loss is above 0.
    const Case cases[] = {
        {"a loss above the strength leaves 1", 5, 9, {{5, 2}}, 1, 40, 1},
        {"at strength 1 nothing is lost", 1, 3, {{5, 2}}, 1, 0, 1},
        {"two targets on one unit strike once", 10, 2, {{5, 2}, {5, 2}}, 8, 20, 1},
        {"a loss of 0 plays no explosion", 10, 0, {{5, 2}}, 10, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        Ref<Unit> u = french_corps();
        u->strength = k.strength;
        u->cost = 100;
        u->morale = 80.0f;
        country(kFrance).morale = 30;
        country(kFrance).initial_morale = 100;
        // The running total may already hold a value when the game starts, so the test measures
        // the difference and not the total.
        const int32_t lost_before = country(kFrance).losses->mpp_units_lost_list->last();
        strength_event(k.targets, k.loss, -50);
        window().handle_strength_scripts(0);
        EXPECT_EQ(u->strength, k.left);
        // The -50 is a percentage: 80 less half of itself is 40, where a plain subtraction would
        // give 30. The case with two targets also ends at 40, so the adjustment is applied once
        // per unit and not once per target.
        EXPECT_FLOAT_EQ(u->morale, 40.0f) << "morale changes whatever the loss";
        EXPECT_EQ(country(kFrance).losses->mpp_units_lost_list->last() - lost_before, k.value_lost);
        // The value lost comes off the owner's national morale one for one: 30 - 20 leaves 10,
        // while 30 - 40 stops at 0.
        EXPECT_EQ(country(kFrance).morale, std::max(0, 30 - k.value_lost)) << "national morale floors at 0";
        EXPECT_EQ(country(kFrance).losses->national_morale_list->last(), std::max(0, 30 - k.value_lost));
        EXPECT_EQ(ui().explosions.size(), k.explosions);
        EXPECT_TRUE(campaign().strength_event_list->is_empty());
    }
}

// A blow that strikes again is told again: each end it falls, its text reaches the end's summary and,
// with message pop-ups on, a pop-up of its own, so a player who loses strength always sees why.
TEST_F(EventHandlersTest, ARepeatedBlowIsToldEachTimeItStrikes) {
    for (const bool popups : {false, true}) {
        SCOPED_TRACE(popups ? "pop-ups on" : "pop-ups off");
        SetUp();
        window().messages_popups = popups;
        const Ref<StrengthEvent> e = strength_event({{5, 2}}, 1, 0);
        // new_event sets type 1, which removes an event once it has fired. Type 2 keeps it, so the
        // second call finds it again.
        e->type = 2;
        e->popup = "The guns open on the corps.";
        for (int32_t end = 1; end <= 2; ++end) {
            SCOPED_TRACE(end);
            // Clearing both records before each strike lets the counts below speak for this strike
            // alone.
            window().activity_summary_list.clear();
            ui().dialogs.clear();
            window().handle_strength_scripts(0);
            // One point goes at each strike, so the corps stands at 9 after the first and at 8
            // after the second.
            EXPECT_EQ(french_corps()->strength, 10 - end);
            ASSERT_EQ(window().activity_summary_list.size(), 1u);
            EXPECT_EQ(window().activity_summary_list.front().text, e->popup);
            EXPECT_EQ(window().activity_summary_list.front().country_id, kGermany);
            // Dialogs are matched on kind and on their first text, so an unrelated dialog would
            // not be counted as this announcement.
            const auto told = std::count_if(ui().dialogs.begin(), ui().dialogs.end(), [&](const auto& d) {
                return d.kind == "message" && !d.texts.empty() && d.texts.front() == e->popup;
            });
            EXPECT_EQ(told, popups ? 1 : 0);
        }
        EXPECT_EQ(campaign().strength_event_list->count(), 1) << "a repeating blow stays in the list";
    }
}

// For a carrier the loss comes off carrier_strength, the hull's strength stays at 10, and the
// floor is 0 where other units stop at 1. With 6 aircraft and a loss of 4, 2 are left, and the
// value lost is 4 times a tenth of the cost of 50, so 20.
TEST_F(EventHandlersTest, ACarrierLosesOnlyItsAircraft) {
    struct Case {
        int32_t aircraft;
        int32_t left;
        int32_t value_lost;
    };
    // Without aircraft nothing is struck: none are raised to 1, and no negative loss is booked.
    for (const Case& k : {Case{6, 2, 20}, Case{0, 0, 0}}) {
        SCOPED_TRACE(k.aircraft);
        SetUp();
        // The registry returns a base pointer and the static cast is not checked at run time, so
        // the class name given here must be the one registered for Carrier.
        auto carrier =
            Ref<Carrier>(std::static_pointer_cast<Carrier>(ClassRegistry::instance().make("CARRIER")));
        carrier->id = 19;
        carrier->type_id = 2;
        carrier->country_id = carrier->control_id = kFrance;
        carrier->strength = 10;
        carrier->carrier_strength = k.aircraft;
        carrier->cost = 50;
        game().add_unit(carrier, {9, 2});
        const int32_t lost_before = country(kFrance).losses->mpp_units_lost_list->last();
        const int32_t morale_before = country(kFrance).morale;
        strength_event({{9, 2}}, 4, 0);
        window().handle_strength_scripts(0);
        EXPECT_EQ(carrier->strength, 10);
        EXPECT_EQ(carrier->carrier_strength, k.left);
        EXPECT_EQ(country(kFrance).losses->mpp_units_lost_list->last() - lost_before, k.value_lost);
        EXPECT_EQ(country(kFrance).morale, std::max(0, morale_before - k.value_lost));
    }
}

TEST_F(EventHandlersTest, AnnexationHandsTheMinorToItsAnnexer) {
    const MapPosition brussels{6, 3};  // the Reims city, made a Belgian capital
    // Rebuilds the same small country after each SetUp. Mobilization and the capital are
    // parameters because each of them alone can bar an annexation.
    const auto make_belgium = [&](int32_t mobilization, bool capital) {
        Country& b = country(kBelgium);
        b.mobilization = mobilization;
        b.alignment = 0;
        // The lists loaded with the campaign are cleared first, so that a case without a capital
        // really has none and the annexed lists can be checked for emptiness.
        b.capitals_list->wipe_out();
        if (capital) b.capitals_list->extend(brussels);
        b.industrial_centers_list->wipe_out();
        b.industrial_centers_list->extend(brussels);
        b.supply_centers_list->extend(brussels);
        // Id 5 and strength 3 are starting values that annexation must change, to 4 and 10, so an
        // untouched resource cannot pass the checks below.
        game().resource_at(brussels)->set_id(5);
        game().resource_at(brussels)->set_strength(3);
        // A second tile besides the capital shows that the whole country is handed over, not just
        // the city.
        for (const MapPosition& p : {brussels, MapPosition{6, 4}}) {
            game().tile_at(p)->country_id = kBelgium;
            game().tile_at(p)->control_id = kBelgium;
        }
        // The value comes first and the index second: Germany holds 2 chits on Belgium, and
        // annexation must clear them.
        country(kGermany).diplomacy->chit_array->put(2, kBelgium);
    };
    // country_id is the country being annexed and transfer_id the one that receives it. The event
    // is queued and handled in one step, so the country must be prepared beforehand.
    const auto annex = [&](int32_t annexed) {
        auto e = new_event<AnnexationEvent>("annexation");
        e->popup = "Annexed";
        e->country_id = annexed;
        e->transfer_id = kGermany;
        campaign().annexation_event_list->extend(e);
        window().handle_annexation_scripts(0);
    };
    make_belgium(0, true);
    annex(kBelgium);
    const Country& b = country(kBelgium);
    EXPECT_TRUE(b.annexed);
    EXPECT_EQ(b.occupier_id, kGermany);
    EXPECT_TRUE(b.capitals_list->is_empty());
    EXPECT_TRUE(b.industrial_centers_list->is_empty());
    // Capitals and industrial centres are struck off the annexed country, but its supply centres
    // stay listed.
    EXPECT_FALSE(b.supply_centers_list->is_empty());
    EXPECT_EQ(country(kGermany).diplomacy->chit_array->item(kBelgium), 0);
    EXPECT_EQ(game().resource_at(brussels)->id, 4);
    EXPECT_EQ(game().resource_at(brussels)->strength, 10);
    for (const MapPosition& p : {brussels, MapPosition{6, 4}}) {
        EXPECT_EQ(game().tile_at(p)->country_id, kGermany);
        EXPECT_EQ(game().tile_at(p)->control_id, kGermany);
    }
    // The summary line is booked under the annexer, not under the country that disappeared.
    EXPECT_EQ(window().activity_summary_list, (SummaryList{{"Annexed", kGermany}}));
    EXPECT_TRUE(window().replay_list->is_empty()) << "replays only in e-mail and network games";

    struct Case {
        const char* name;
        int32_t country_id;
        int32_t mobilization;
        bool capital;
    };
    // Each row breaks one requirement. Belgium is prepared in every case, including those where
    // the event names another country, so the tile check at the end has a Belgian tile to look at.
    const Case never[] = {{"a major", kFrance, 0, true},
                          {"country 9", 9, 0, true},
                          {"a minor at war", kBelgium, 100, true},
                          {"a minor without a capital", kBelgium, 0, false}};
    for (const Case& k : never) {
        SCOPED_TRACE(k.name);
        SetUp();
        make_belgium(k.mobilization, k.capital);
        annex(k.country_id);
        EXPECT_FALSE(country(k.country_id).annexed);
        // A refused annexation is not used up: the event stays in the list and no land changes
        // hands.
        EXPECT_EQ(campaign().annexation_event_list->count(), 1);
        EXPECT_EQ(game().tile_at(brussels)->country_id, kBelgium);
    }

    SetUp();
    // The option must be on before the annexation, since the replay entry is written while the
    // event is handled. In that entry value_1 is the annexer and country_id the annexed country.
    game().options->email = true;
    make_belgium(0, true);
    annex(kBelgium);
    ASSERT_EQ(window().replay_list->count(), 1);
    EXPECT_EQ(window().replay_list->first()->type, 16);
    EXPECT_EQ(window().replay_list->first()->value_1, kGermany);
    EXPECT_EQ(window().replay_list->first()->country_id, kBelgium);
}

// These records go straight to the validator without a game being started. Each case adds one bad
// event to a campaign that passes, so exactly one issue must come back, and its text must let a
// scenario author find the event.
TEST_F(EventHandlersTest, BadEventDataIsRefusedNamingTheEvent) {
    struct Case {
        const char* name;
        std::function<void(Campaign&)> add;
        const char* message_part;
    };
    const Case cases[] = {
        {"cells where conditions belong",
         [](Campaign& c) {
             auto e = new_event<PopupEvent>("Cells");
             // A pop-up event keeps its conditions in this list, so a list of bare positions has
             // the wrong element type even though it is empty.
             e->list = make_ref<List<MapPosition>>();
             c.popup_event_list->extend(e);
         },
         "popup_event_list 1 \"Cells\" list is a LIST[MAP_POSITION]"},
        {"a picture outside the media folder",
         [](Campaign& c) {
             auto e = new_event<PopupEvent>("Climb");
             e->image = "../x.bmp";
             c.popup_event_list->extend(e);
         },
         "\"Climb\" image \"../x.bmp\""},
        {"a sound with a folder",
         [](Campaign& c) {
             auto e = new_event<MoraleEvent>("Folder");
             e->sound = "a\\b.wav";
             c.morale_event_list->extend(e);
         },
         "\"Folder\" sound \"a\\b.wav\""},
        {"a morale adjustment beyond -100",
         [](Campaign& c) {
             auto e = new_event<StrengthEvent>("Harsh");
             auto t = make_ref<StrengthEventStruct>();
             t->map_position = {5, 2};
             // Only the minimum is set. The maximum keeps its default of 0, which is why the
             // message shows the range as -150..0.
             t->min_morale_adjustment = -150;
             e->list.as<List<Ref<StrengthEventStruct>>>()->extend(t);
             c.strength_event_list->extend(e);
         },
         "\"Harsh\" morale adjustment -150..0"},
        {"an announcement with nowhere to centre",
         [](Campaign& c) {
             auto e = new_event<ResourceEvent>("Nowhere");
             e->popup = "The mines reopen";
             c.resource_event_list->extend(e);
         },
         "\"Nowhere\" has a pop-up but no position in its list to centre it on"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Ref<Campaign> c = campaign_from_toml(kTurnCampaign);
        // Confirms that the campaign is clean before the bad record goes in, so the single issue
        // found afterwards can only come from that record.
        EXPECT_TRUE(validate_campaign(*c, CampaignCheckLevel::Structure).empty());
        k.add(*c);
        const std::vector<std::string> issues = validate_campaign(*c, CampaignCheckLevel::Structure);
        // This has to be an assertion that stops the test, because the next line reads issues[0].
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_NE(issues[0].find(k.message_part), std::string::npos) << issues[0];
    }
    // Victory pictures may be of the three kinds; sounds are waves.
    Ref<Campaign> c = campaign_from_toml(kTurnCampaign);
    auto e = new_event<VictoryEvent>("Fine");
    // One image field may name several pictures separated by commas, and each name is checked by
    // itself.
    e->image = "end.jpg, end.png";
    e->sound = "fanfare.wav";
    c->victory_event_list->extend(e);
    EXPECT_TRUE(validate_campaign(*c, CampaignCheckLevel::Structure).empty());
}

}  // namespace
}  // namespace qz7::testing
