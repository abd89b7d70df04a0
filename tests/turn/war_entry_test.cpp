// Countries going to war: declarations of war and the mobilization events they set off, the drift of
// countries close to war, war entry and belligerence events, and liberated countries.
#include "tests/turn/draw_seeds.h"
#include "tests/turn/join_campaign.h"
#include "turn/scripts/script_conditions.h"

namespace qz7::testing {
namespace {

// Drives the window's handlers for declarations of war, mobilization, war entry, belligerence and
// liberation on a test campaign, and checks what they leave behind: country state, belligerence
// entries, event lists, summaries, and the recorded calls, dialogs and random draws. One base
// fixture holds the shared helpers, and the fixtures for war entry, belligerence and liberation
// add their own starting position and event builders. A test arranges countries, queues events,
// clears the recorders where earlier calls would blur the result, and then runs one handler. Table
// tests call SetUp again for each case, so a case's changes must come after that call.
const MapPosition kWarBrussels{5, 1};
const MapPosition kWarRome{5, 4};

// Switches on both message settings, because many tests here read dialogs and summaries, and
// insists on an Axis turn, because the side a target joins and the morale draws depend on who is
// moving.
class WarTest : public JoinTest {
  protected:
    void SetUp() override {
        JoinTest::SetUp();
        window().messages_popups = true;
        window().messages_ai_turn = true;
        ASSERT_TRUE(campaign().axis_turn);
    }
    // The country's own entry for the other: its value, or -1 when it has none.
    int32_t entry(int32_t id, int32_t other) {
        // Reads the raw list and so ignores links through a parent, unlike has_belligerence_entry.
        // A country can give -1 here and still count as linked.
        for (const auto& b : *country(id).belligerence_list)
            if (b->id == other) return b->belligerence;
        return -1;
    }
    // Writes one direction only, so a caller that wants a mutual entry calls it twice with the ids
    // swapped. An existing entry is overwritten, which keeps one entry per opponent; otherwise a
    // new one is appended.
    void set_entry(int32_t id, int32_t other, int32_t value) {
        for (const auto& b : *country(id).belligerence_list)
            if (b->id == other) {
                b->belligerence = value;
                return;
            }
        country(id).belligerence_list->extend(BelligerenceStruct::make(other, value));
    }
    // Sets the fields directly, without the join handler: no message, no unit placement and no
    // belligerence entries come with it.
    void at_war_on(int32_t id, int32_t side) {
        country(id).alignment = side;
        country(id).mobilization = 100;
    }
    bool called(const std::string& call) {
        return std::find(ui().trace.begin(), ui().trace.end(), call) != ui().trace.end();
    }
    std::string text(const char* key) { return window().localized_text(key); }
    std::string name(int32_t id) { return window().country_names().item(id); }
    // Builds the expected join message from the same localized strings the window uses, so tests
    // do not depend on the wording. Side 1 is the Axis; any other value gives the Allied text.
    std::string joins(int32_t id, int32_t side) {
        return name(id) + " " + text(side == 1 ? "#JOINS_THE_AXIS=" : "#JOINS_THE_ALLIES=");
    }
    // Matches draws by their bounds, so rolls with other ranges made during the same run do not
    // disturb the count.
    size_t draws_between(int32_t low, int32_t high) {
        return static_cast<size_t>(
            std::count_if(headless.draws.begin(), headless.draws.end(),
                          [&](const RandomDraw& d) { return d.a == low && d.b == high; }));
    }
    // A declaration-of-war event: the country's mobilization shifted by the change towards the side.
    Ref<Mobilization1Event> political_event(int32_t country_id, int32_t change, int32_t side,
                                            int32_t target = 0, int32_t declaring_side = 1) {
        auto e = new_event<Mobilization1Event>();
        e->country_id = country_id;
        e->mobilization = make_ref<MobilizationEventStruct>();
        // Equal bounds make the shift exact whatever the generator yields, so tests can state the
        // resulting mobilization as a number.
        e->mobilization->min = e->mobilization->max = change;
        e->mobilization->alignment = side;
        e->condition = make_ref<Mobilization1ConditionEventStruct>();
        // The default target 0 answers a declaration on any country; another id limits the event
        // to that target.
        e->condition->country_id = target;
        e->condition->political_event = 1;
        e->condition->alignment = declaring_side;
        // The list and the caller share the event through the reference, so a test can still set
        // its popup, type or trigger after it has been queued.
        campaign().mobilization_1_event_list->extend(e);
        return e;
    }
    // Germany declares war on the target with the mobilization events run, nothing else.
    void declare_with_events(int32_t target) {
        headless.draws.clear();
        ui().clear();
        // The last flag is false here, which lets the queued mobilization events run. With it set,
        // as in the first test below, they stay untouched.
        window().handle_declaration_of_war(target, kGermany, true, true, true, false);
    }
};

// ---- Declarations of war

TEST_F(WarTest, ADeclarationFromABelligerenceEventOnlySetsTheWarAndUpdatesTheMap) {
    at_war_on(kItaly, 2);
    at_war_on(kBelgium, 1);
    country(kBelgium).parent_id = kGermany;
    // A probe: this event would answer any Axis declaration, so finding it still queued afterwards
    // shows that the mobilization events were not run.
    political_event(kAustria, 10, 1);
    window().handle_declaration_of_war(kItaly, kGermany, true, true, true, true);
    EXPECT_EQ(entry(kItaly, kGermany), 100) << "an entry is made where none was";
    EXPECT_EQ(entry(kGermany, kItaly), 100);
    EXPECT_EQ(country(kItaly).alignment, 2);
    EXPECT_TRUE(window().activity_summary_list.empty());
    EXPECT_EQ(campaign().mobilization_1_event_list->count(), 1);
    // Compares the whole ordered list of handler calls, so an additional handler, such as the
    // belligerence scripts, would fail the test as surely as a missing one.
    EXPECT_EQ(calls_of(ui().trace, {"handle_"}),
              (std::vector<std::string>{
                  "handle_declaration_of_war(3)", "handle_unit_script_for_country_join(1)",
                  "handle_active_convoy_event_list(0)", "handle_inactive_convoy_event_list(0)"}));
    EXPECT_EQ(ui().count("verify_mirror_status_of_unit_map"), 1);
    EXPECT_EQ(ui().count("set_flag_tool_tips"), 1);

    // Belgium was at war with France only through Germany: the declaration gives each its own entry.
    ASSERT_EQ(entry(kBelgium, kFrance), -1);
    ASSERT_TRUE(game().has_belligerence_entry(kBelgium, kFrance));
    window().handle_declaration_of_war(kBelgium, kFrance, true, true, true, true);
    EXPECT_EQ(entry(kBelgium, kFrance), 100);
    EXPECT_EQ(entry(kFrance, kBelgium), 100);
    EXPECT_TRUE(game().at_full_belligerence(kFrance, kBelgium));
}

TEST_F(WarTest, TheParentOfAMinorTargetGoesToWarOnlyWhenFullyMobilized) {
    // 99 and 100 straddle the threshold: at 99 France gets no entry at all, which reads as -1 and
    // not 0, while at 100 both directions are set to 100.
    for (const int32_t parent_mobilization : {99, 100}) {
        SCOPED_TRACE(parent_mobilization);
        // Starts each pass from a fresh setup, so that entries made in one pass cannot satisfy the
        // next.
        SetUp();
        at_war_on(kItaly, 1);
        at_war_on(kBelgium, 2);
        country(kBelgium).parent_id = kFrance;
        country(kFrance).mobilization = parent_mobilization;
        window().handle_declaration_of_war(kBelgium, kItaly, true, true, true, true);
        EXPECT_EQ(entry(kBelgium, kItaly), 100);
        EXPECT_EQ(entry(kItaly, kBelgium), 100);
        EXPECT_EQ(entry(kFrance, kItaly), parent_mobilization == 100 ? 100 : -1);
        EXPECT_EQ(entry(kItaly, kFrance), parent_mobilization == 100 ? 100 : -1);
    }
}

TEST_F(WarTest, TheTargetJoinsTheSideThatIsNotMovingAndTheDeclarationIsSummed) {
    for (const bool axis_turn : {true, false}) {
        SCOPED_TRACE(axis_turn);
        SetUp();
        campaign().axis_turn = axis_turn;
        // The declarer is taken from the moving side, so the target must end on the opposite one:
        // 2 when Germany declares on the Axis turn, 1 when France declares on the other.
        const int32_t declarer = axis_turn ? kGermany : kFrance;
        window().handle_declaration_of_war(kBelgium, declarer, false, false, false, false);
        EXPECT_EQ(country(kBelgium).alignment, axis_turn ? 2 : 1);
        EXPECT_EQ(country(kBelgium).mobilization, 100);
        EXPECT_TRUE(game().at_full_belligerence(kBelgium, declarer));
        ASSERT_EQ(window().activity_summary_list.size(), 1u);
        EXPECT_EQ(window().activity_summary_list[0],
                  (SummaryEntry{name(declarer) + " " + text("#DECLARED_WAR_ON=") + " " + name(kBelgium),
                                kBelgium}));
        // With the last flag false, the belligerence scripts follow the declaration, since a new
        // war can meet the conditions of further events.
        EXPECT_TRUE(called("handle_belligerence_scripts(0)"));
    }
}

TEST_F(WarTest, APlaybackOutsideTheComputersTurnSetsTheWarButRunsNoScripts) {
    window().playing_replay = true;
    // Both settings matter: a replay is running and it is not the computer's turn. Together they
    // suppress the scripts and summaries while the state changes still happen.
    window().ai_turn = false;
    political_event(kItaly, 10, 1);
    window().handle_declaration_of_war(kBelgium, kGermany, false, false, false, false);
    EXPECT_EQ(country(kBelgium).alignment, 2);
    EXPECT_TRUE(game().at_full_belligerence(kBelgium, kGermany));
    EXPECT_TRUE(window().activity_summary_list.empty());
    // Italy starts at 20, so an unchanged 20 means the queued event worth 10 was not applied.
    EXPECT_EQ(country(kItaly).mobilization, 20);
    EXPECT_FALSE(called("handle_belligerence_scripts(0)"));
    EXPECT_FALSE(called("handle_unit_script_for_country_join(1)"));
    EXPECT_TRUE(called("handle_active_convoy_event_list(0)"));
}

TEST_F(WarTest, WithTheWindowHiddenTheMessagesWaitInTheMissedList) {
    ui().focused = false;
    // 20 + 90 passes 100, so this single event yields two messages, its own popup and then the
    // join line, and the expected list below fixes that order.
    political_event(kItaly, 90, 2)->popup = "Rome is alarmed";
    country(kItaly).alignment = 2;
    declare_with_events(kBelgium);
    EXPECT_TRUE(ui().dialogs.empty());
    const SummaryList expected{{"Rome is alarmed", kItaly}, {joins(kItaly, 2), kItaly}};
    EXPECT_EQ(window().missed_splash_list, expected);
    EXPECT_EQ(window().activity_summary_list, expected);
    EXPECT_EQ(country(kItaly).mobilization, 100);
}

// ---- Mobilization events of a declaration of war

TEST_F(WarTest, APoliticalMobilizationEventShiftsItsCountry) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t alignment;
        int32_t mobilization;
        int32_t change;
        int32_t towards;
        int32_t expected_alignment;
        int32_t expected_mobilization;
    };
    // A change adds when its side is the country's own and subtracts otherwise. The neutral
    // switches side first, so 20 + 15 = 35. From 10, a change of 15 gives -5: Italy stops at 0 on
    // side 1, whereas Belgium flips to side 2 with 5. 97 + 5 = 102 is capped at 100 and triggers
    // the join.
    const Case cases[] = {
        {"a neutral takes the event's side before the change", kItaly, 0, 20, 15, 2, 2, 35},
        {"a major pushed below 0 stops there and keeps its side", kItaly, 1, 10, 15, 2, 1, 0},
        {"a minor pushed below 0 turns by the overshoot", kBelgium, 1, 10, 15, 2, 2, 5},
        {"a country pushed to 102 joins its side", kItaly, 2, 97, 5, 2, 2, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        country(k.id).alignment = k.alignment;
        country(k.id).mobilization = k.mobilization;
        political_event(k.id, k.change, k.towards);
        // Albania is the target because no case examines it; being declared on would itself change
        // a country's side and mobilization.
        declare_with_events(kAlbania);
        EXPECT_EQ(country(k.id).alignment, k.expected_alignment);
        EXPECT_EQ(country(k.id).mobilization, k.expected_mobilization);
        EXPECT_EQ(called("handle_country_join(" + std::to_string(k.id) + ")"),
                  k.expected_mobilization == 100);
        EXPECT_TRUE(campaign().mobilization_1_event_list->is_empty());
    }
    // Looks only at the last case, because each declaration clears the recorded dialogs. The case
    // that reaches 100 must therefore stay last in the table.
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].texts.front(), joins(kItaly, 2));
    EXPECT_EQ(ui().dialogs[0].delay, 3000);
}

TEST_F(WarTest, PoliticalMobilizationEventsReactOnlyToTheirTargetAndSide) {
    political_event(kItaly, 5, 2, kAlbania);
    political_event(kItaly, 7, 2, kBelgium);
    political_event(kItaly, 11, 2, 0);
    political_event(kItaly, 13, 2, 0, 2);  // the Allies declaring
    // Trigger 0 keeps this event and the next from firing. Type 0 is then dropped from the list,
    // while the type left by new_event stays for another attempt.
    auto missed = political_event(kItaly, 17, 2, 0);
    missed->trigger = 0;
    missed->type = 0;
    auto kept = political_event(kItaly, 19, 2, 0);
    kept->trigger = 0;
    declare_with_events(kBelgium);
    // Of the six events only two apply: 7 for the Belgian target and 11 for the open one, giving
    // 38.
    EXPECT_EQ(country(kItaly).mobilization, 20 + 7 + 11);
    EXPECT_EQ(campaign().mobilization_1_event_list->count(), 3)
        << "the Albanian, the Allied and the one retried";
    EXPECT_TRUE(campaign().mobilization_1_event_list->has(kept));
    EXPECT_FALSE(campaign().mobilization_1_event_list->has(missed));
}

// ---- Mobilization scripts

TEST_F(WarTest, CountriesCloseToWarDriftTowardsIt) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t alignment;
        int32_t mobilization;
        bool prepared;
        int32_t draw;  // 0: no drift drawn
        int32_t expected;
        std::vector<std::string> messages;
    };
    // 89 and 100 lie outside the drifting range and must not draw. Inside it a roll of 1 to 5 is
    // added: 95 + 3 = 98, and 98 + 4 = 102 is capped at 100 and joins. A neutral has no side to
    // join, so 98 + 5 = 103 is held at 99.
    const Case cases[] = {
        {"89 is left alone", kItaly, 2, 89, false, 0, 89, {}},
        {"100 is left alone", kItaly, 2, 100, true, 0, 100, {}},
        {"95 drifts and prepares once", kItaly, 2, 95, false, 3, 98, {"prepares"}},
        {"95 already prepared drifts quietly", kItaly, 2, 95, true, 3, 98, {}},
        {"98 reaches war and joins its side", kItaly, 2, 98, false, 4, 100, {"prepares", "joins"}},
        {"a neutral waits at 99", kItaly, 0, 98, true, 5, 99, {}},
        {"the neutral control id never drifts", Game::neutral_country_id, 2, 95, false, 0, 95, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        Country& c = country(k.id);
        c.alignment = k.alignment;
        c.mobilization = k.mobilization;
        c.prepared_for_war = k.prepared;
        // Steers the generator only when a drift is expected. The draw log is cleared afterwards,
        // so that the count below covers the handler's draws alone.
        if (k.draw != 0) steer(game().rnd, {draw_equal(1, 5, k.draw)}, &headless.draws);
        headless.draws.clear();
        window().handle_mobilization_scripts(0);
        EXPECT_EQ(c.mobilization, k.expected);
        EXPECT_EQ(draws_between(1, 5), k.draw != 0 ? 1u : 0u);
        std::vector<std::string> messages;
        for (const auto& d : ui().dialogs) {
            const std::string& t = d.texts.front();
            // Reduces known messages to short tags and passes unknown text through unchanged, so a
            // failure shows the unexpected wording.
            messages.push_back(t == name(k.id) + " " + text("#PREPARES_FOR_WAR=") ? "prepares"
                               : t == joins(k.id, k.alignment)                    ? "joins"
                                                                                  : t);
        }
        EXPECT_EQ(messages, k.messages);
        EXPECT_EQ(window().activity_summary_list.size(), k.messages.size());
        // Each case with messages includes the preparation one, so a non-empty list also means the
        // flag has been set.
        EXPECT_EQ(c.prepared_for_war, k.prepared || !k.messages.empty());
        EXPECT_EQ(c.alignment, k.alignment);
    }
}

TEST_F(WarTest, TheDriftRunsOnEveryRunOfTheMobilizationScripts) {
    country(kItaly).alignment = 2;
    country(kItaly).mobilization = 90;
    country(kItaly).prepared_for_war = true;
    // Three rolls of 1 take Italy from 90 to 93, one step per run. A handler that drifted only for
    // decision 0 would stop at 91.
    steer(game().rnd, {draw_equal(1, 5, 1), draw_equal(1, 5, 1), draw_equal(1, 5, 1)}, &headless.draws);
    headless.draws.clear();
    // The end of turn's run, then one rerun for each of two answered decisions.
    for (const int32_t decision : {0, 3, 5}) window().handle_mobilization_scripts(decision);
    EXPECT_EQ(country(kItaly).mobilization, 93);
    EXPECT_EQ(draws_between(1, 5), 3u);
}

TEST_F(WarTest, AScriptedMobilizationThatReachesWarCentresOnTheCapitalAndJoins) {
    auto e = new_event<Mobilization3Event>();
    e->country_id = kItaly;
    e->popup = "Italy mobilizes";
    e->mobilization = make_ref<MobilizationEventStruct>();
    e->mobilization->min = e->mobilization->max = 10;
    e->mobilization->alignment = 2;
    campaign().mobilization_3_event_list->extend(e);
    // This event depends on a failing condition about Germany, so it must stay queued and leave
    // Belgium at 0. It refers to the same mobilization struct as the first event, so editing that
    // struct changes both.
    auto held = new_event<Mobilization3Event>();
    held->country_id = kBelgium;
    held->mobilization = e->mobilization;
    auto belgium_at_war = make_ref<VariableConditionEventStruct>();
    belgium_at_war->country_id = kGermany;
    belgium_at_war->alignment = 1;
    belgium_at_war->mobilization = 50;  // Germany is at 100: a condition below 100 fails
    subject_list_of<VariableConditionList>(*held).extend(belgium_at_war);
    campaign().mobilization_3_event_list->extend(held);
    country(kItaly).mobilization = 95;
    // Italy at 95 would otherwise qualify for the preparation message, which could add a line to
    // the two expected below.
    country(kItaly).prepared_for_war = true;
    window().handle_mobilization_scripts(0);
    EXPECT_EQ(country(kItaly).alignment, 2);
    EXPECT_EQ(country(kItaly).mobilization, 100);
    EXPECT_EQ(ui().centred_positions, std::vector<MapPosition>{kWarRome});
    const SummaryList expected{{"Italy mobilizes", kItaly}, {joins(kItaly, 2), kItaly}};
    EXPECT_EQ(window().activity_summary_list, expected);
    EXPECT_TRUE(called("handle_unit_script_for_country_join(0)"));
    // The fired event is removed, and the one left is the Belgian event that was held back.
    EXPECT_EQ(campaign().mobilization_3_event_list->count(), 1);
    EXPECT_EQ(country(kBelgium).mobilization, 0);
}

// ---- War entry events

class WarEntryTest : public WarTest {
  protected:
    // Without added conditions the event is free to fire on the next run. An empty popup makes it
    // silent, but the country still joins.
    Ref<WarEntryEvent> entry_event(int32_t country_id, int32_t side, const std::string& popup = "") {
        auto e = new_event<WarEntryEvent>();
        e->country_id = country_id;
        e->alignment = side;
        e->popup = popup;
        campaign().war_entry_event_list->extend(e);
        return e;
    }
    // Clears the recorders first, so a test that runs the handler twice can judge the second run
    // by itself.
    void run() {
        headless.draws.clear();
        ui().clear();
        window().handle_war_entry_scripts(0);
    }
};

TEST_F(WarEntryTest, ACountryAtWarAnnexedOrWithoutCapitalIsSkipped) {
    const std::vector<std::pair<const char*, std::function<void(Country&)>>> cases = {
        {"at 100", [](Country& c) { c.mobilization = 100; }},
        {"annexed", [](Country& c) { c.annexed = true; }},
        {"no capital", [](Country& c) { c.capitals_list->wipe_out(); }},
    };
    for (const auto& [why, edit] : cases) {
        SCOPED_TRACE(why);
        SetUp();
        entry_event(kItaly, 2, "Italy enters");
        edit(country(kItaly));
        run();
        // No draw at all shows that the country is checked before the event rolls; a skip after a
        // failed roll would leave a draw behind.
        EXPECT_TRUE(headless.draws.empty());
        EXPECT_EQ(ui().count("draw_map_to_screen"), 0);
        EXPECT_TRUE(ui().centred_positions.empty());
        EXPECT_EQ(campaign().war_entry_event_list->count(), 1);
    }
}

TEST_F(WarEntryTest, AnEntryJoinsItsCountryOnceAndThenStaysBlocked) {
    auto e = entry_event(kItaly, 2, "Italy enters the war");
    // Type 2 keeps the event listed after it fires, which gives the second run something to block.
    e->type = 2;
    auto surrendered_condition = make_ref<VariableConditionEventStruct>();
    surrendered_condition->country_id = kFrance;
    surrendered_condition->alignment = 1;  // the side plays no part here
    surrendered_condition->mobilization = 100;
    subject_list_of<VariableConditionList>(*e).extend(surrendered_condition);
    run();
    EXPECT_EQ(country(kItaly).alignment, 2);
    EXPECT_EQ(country(kItaly).mobilization, 100);
    EXPECT_EQ(ui().centred_positions, std::vector<MapPosition>{kWarRome});
    // Only the event's own text is reported. The separate join line that follows a mobilization to
    // 100 does not appear for a war entry.
    EXPECT_EQ(window().activity_summary_list, (SummaryList{{"Italy enters the war", kItaly}}));
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].delay, 5000);
    EXPECT_TRUE(called("handle_unit_script_for_country_join(0)"));
    EXPECT_EQ(campaign().war_entry_event_list->count(), 1);

    run();
    EXPECT_TRUE(headless.draws.empty()) << "Italy's 100 blocks the event before its roll";
    EXPECT_FALSE(called("handle_country_join(3)"));
}

TEST_F(WarEntryTest, ASilentEntryStillCentresAndJoinsAndAPlaybackPlacesNoUnits) {
    entry_event(kItaly, 1);
    window().playing_replay = true;
    window().ai_turn = false;
    run();
    EXPECT_EQ(country(kItaly).alignment, 1);
    EXPECT_EQ(ui().centred_positions, std::vector<MapPosition>{kWarRome});
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_TRUE(window().activity_summary_list.empty());
    EXPECT_FALSE(called("handle_unit_script_for_country_join(0)"));
    // The map is still redrawn once on a playback; only the unit placement is left out.
    EXPECT_EQ(ui().count("draw_map_to_screen"), 1);
    EXPECT_TRUE(campaign().war_entry_event_list->is_empty());
}

// ---- Belligerence events

class BelligerenceTest : public WarTest {
  protected:
    void SetUp() override {
        WarTest::SetUp();
        at_war_on(kItaly, 1);
        // An event needs an existing entry below 100 to fire, so both directions start at 0. With
        // no entry it does not fire, and with 100 the war is already on.
        set_entry(kItaly, kFrance, 0);
        set_entry(kFrance, kItaly, 0);
    }
    Ref<BelligerenceEvent> belligerence_event(int32_t country_id, int32_t other) {
        auto e = new_event<BelligerenceEvent>();
        e->country_id = country_id;
        e->belligerence_id = other;
        e->failsafe_date = Date::make(1920, 1, 1);
        e->belligerence_condition_list = make_ref<List<MapPosition>>();
        // A condition that holds at all times, so whether the event fires depends on the
        // countries' state and the pair list.
        conditions_of(*e).extend(always());
        campaign().belligerence_event_list->extend(e);
        return e;
    }
};

TEST_F(BelligerenceTest, AnEventDeclaresWarBetweenItsCountries) {
    struct Case {
        const char* name;
        std::function<void()> before;
        // Each position holds two country ids, not map coordinates: the event waits until that
        // pair is at full belligerence, and {0, 0} counts as met.
        std::vector<MapPosition> pairs;
        bool fires;
    };
    // Surrender is not symmetrical: a surrendered target can still be declared on, but a
    // surrendered declarer blocks the event.
    const Case cases[] = {
        {"two fighting countries short of war", [] {}, {}, true},
        {"already at full belligerence", [this] { set_entry(kItaly, kFrance, 100); }, {}, false},
        {"a surrendered target", [this] { country(kFrance).surrendered = true; }, {}, true},
        {"a surrendered declarer", [this] { country(kItaly).surrendered = true; }, {}, false},
        {"the same side", [this] { country(kItaly).alignment = 2; }, {}, false},
        {"no entry at all",
         [this] {
             country(kItaly).belligerence_list->wipe_out();
             country(kFrance).belligerence_list->wipe_out();
         },
         {},
         false},
        {"condition (0, 0)", [] {}, {{0, 0}}, true},
        {"a condition on a pair at war", [] {}, {{kGermany, kFrance}}, true},
        {"a condition on a pair not at war", [] {}, {{kGermany, kBelgium}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        auto e = belligerence_event(kItaly, kFrance);
        for (const MapPosition& p : k.pairs) e->belligerence_condition_list->extend(p);
        // Runs after SetUp, which would otherwise undo the case's edits, and just before the state
        // is sampled.
        k.before();
        const bool at_war_before = game().at_full_belligerence(kItaly, kFrance);
        window().handle_belligerence_scripts(0);
        EXPECT_EQ(called("handle_declaration_of_war(2)"), k.fires);
        // The war may exist without the event firing, as in the case that starts at 100, so the
        // earlier state is accepted too.
        EXPECT_EQ(game().at_full_belligerence(kItaly, kFrance), k.fires || at_war_before);
        EXPECT_EQ(campaign().belligerence_event_list->count(), k.fires ? 0 : 1);
    }
}

TEST_F(BelligerenceTest, TwoEventsFiredInARowAreBothExaminedAndARepeatingEventFiresOnce) {
    at_war_on(kBelgium, 2);
    set_entry(kBelgium, kGermany, 0);
    set_entry(kGermany, kBelgium, 0);
    auto first = belligerence_event(kItaly, kFrance);
    auto second = belligerence_event(kGermany, kBelgium);
    // Type 0 removes each event once fired. The second must still be examined although the first
    // has just left the list being walked.
    first->type = second->type = 0;
    first->popup = "Rome declares war";
    ui().focused = false;
    window().handle_belligerence_scripts(0);
    EXPECT_TRUE(campaign().belligerence_event_list->is_empty());
    EXPECT_TRUE(game().at_full_belligerence(kGermany, kBelgium));
    EXPECT_EQ(window().missed_splash_list, (SummaryList{{"Rome declares war", kItaly}}));
    EXPECT_EQ(window().activity_summary_list, (SummaryList{{"Rome declares war", kItaly}}));

    // A repeating event whose countries were linked only through a parent fires once.
    SetUp();
    at_war_on(kBelgium, 1);
    country(kBelgium).parent_id = kGermany;
    ASSERT_EQ(entry(kBelgium, kFrance), -1);
    belligerence_event(kBelgium, kFrance)->type = 2;
    // The link that Belgium has through Germany is set to 0, so the first run finds it short of
    // full war and fires. That run gives Belgium its own entry at 100, which stops the second
    // although the event is still listed.
    set_entry(kGermany, kFrance, 0);
    set_entry(kFrance, kGermany, 0);
    window().handle_belligerence_scripts(0);
    window().handle_belligerence_scripts(0);
    // The trace is not cleared between the two runs, so a count of 1 covers both.
    EXPECT_EQ(ui().count("handle_declaration_of_war(2)"), 1);
    EXPECT_EQ(campaign().belligerence_event_list->count(), 1);
}

// ---- Liberation

class LiberationTest : public WarTest {
  protected:
    void SetUp() override {
        WarTest::SetUp();
        at_war_on(kBelgium, 2);
        at_war_on(kItaly, 2);
        country(kBelgium).parent_id = kFrance;
        country(kBelgium).surrendered = true;
        // Germany holds all Belgian tiles at the start, so a test changes just the tiles whose
        // holder matters to it.
        for (const MapPosition& p : tiles_of(kBelgium)) game().set_new_tile_control(p, kGermany);
        Morale& m = *campaign().morale;
        // The gain and loss ranges do not overlap, so the bounds of a draw alone tell which kind
        // was rolled.
        m.liberation_land_min_bonus = 5;
        m.liberation_land_max_bonus = 10;
        m.liberation_land_min_loss = 2;
        m.liberation_land_max_loss = 4;
    }
    void liberate(std::vector<int32_t> ids) {
        auto list = make_ref<List<int32_t>>();
        for (int32_t id : ids) list->extend(id);
        headless.draws.clear();
        ui().clear();
        window().handle_country_liberation(list);
    }
};

TEST_F(LiberationTest, ALiberatedMinorGoesToTheHolderOfItsCapital) {
    // Italy, not the former parent France, holds the capital, so a result naming Italy must come
    // from the holder and not from the old parent.
    game().set_new_tile_control(kWarBrussels, kItaly);
    const MapPosition namur{6, 2};  // Belgian, still held by Germany
    Ref<Unit> exile = stand(kBelgium, Game::corps_id, {8, 2});
    exile->control_id = kGermany;
    Ref<Unit> guest = stand(kFrance, Game::corps_id, {4, 1});
    liberate({kBelgium});
    EXPECT_FALSE(country(kBelgium).surrendered);
    EXPECT_EQ(country(kBelgium).parent_id, kItaly);
    const std::string message = text("#ALLIES=") + " " + text("#LIBERATE=") + " " + name(kBelgium);
    EXPECT_EQ(window().activity_summary_list, (SummaryList{{message, kBelgium}}));
    EXPECT_EQ(game().tile_at(kWarBrussels)->control_id, kItaly);
    EXPECT_EQ(game().tile_at(namur)->control_id, kGermany) << "the other side's tiles stay theirs";
    // A Belgian unit passes to the new parent even though Germany controlled it, while the French
    // unit below keeps its own control.
    EXPECT_EQ(exile->control_id, kItaly);
    EXPECT_EQ(guest->control_id, kFrance);
    EXPECT_EQ(ui().centred_positions, std::vector<MapPosition>{kWarBrussels});
}

TEST_F(LiberationTest, TheTextNamesTheHolderBeforeControlChangesAndAMajorKeepsItsParent) {
    // Italy, an Axis major liberated while Germany holds Rome.
    at_war_on(kItaly, 1);
    country(kItaly).surrendered = true;
    country(kItaly).parent_id = kItaly;
    game().set_new_tile_control(kWarRome, kGermany);
    liberate({kItaly});
    EXPECT_EQ(country(kItaly).parent_id, kItaly);
    // A major takes its capital back from the holder, whereas the liberated minor above leaves
    // Brussels with the holder and takes that country as parent.
    EXPECT_EQ(game().tile_at(kWarRome)->control_id, kItaly);
    EXPECT_EQ(window().activity_summary_list.at(0).text,
              text("#AXIS=") + " " + text("#LIBERATE=") + " " + name(kItaly));
}

TEST_F(LiberationTest, TheMovingSidesFullyMobilizedMajorsTakeHeartAndTheOthersLoseIt) {
    // Axis turn: Germany at 100 gains; France loses; so does Germany at 99.
    for (const int32_t german_mobilization : {100, 99}) {
        SCOPED_TRACE(german_mobilization);
        SetUp();
        country(kGermany).mobilization = german_mobilization;
        liberate({kBelgium});
        std::vector<std::pair<int32_t, int32_t>> ranges;
        for (const RandomDraw& d : headless.draws) ranges.push_back({d.a, d.b});
        // A loss is drawn as a negative range with the bounds swapped: losses of 2 to 4 become -4
        // to -2. Being on the moving side is not enough, since at 99 Germany draws a loss as well.
        const std::pair<int32_t, int32_t> german =
            german_mobilization == 100 ? std::pair{5, 10} : std::pair{-4, -2};
        EXPECT_EQ(ranges, (std::vector<std::pair<int32_t, int32_t>>{std::pair{-4, -2}, german}))
            << "France's corps, then Germany's";
    }
}

TEST_F(LiberationTest, AnEmptyListDrawsNothingAndDoesNotWait) {
    liberate({});
    // The one traced call is the handler's own entry, so an empty list causes no centring, redraw
    // or message.
    EXPECT_EQ(ui().trace, std::vector<std::string>{"handle_country_liberation(0)"});
    EXPECT_EQ(ui().waited_milliseconds, 0);
}

}  // namespace
}  // namespace qz7::testing
