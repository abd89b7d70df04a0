// The tests every event script shares, and how each handler applies them.
#include "tests/turn/event_scripts_test.h"
#include "turn/scripts/script_conditions.h"

namespace qz7::testing {
namespace {

class ConditionsTest : public ScriptTest {};

// A wanted mobilization below 100 is a band that ends short of full: with 50 wanted, 50 and 99
// hold while 49 and 100 fail. With 100 wanted, 100 holds and 99 fails. The surrender flag must
// match in both directions.
TEST_F(ConditionsTest, CountryConditionsCompareMobilizationAgainstFullMobilization) {
    struct Case {
        int32_t country_mobilization;
        bool surrendered;
        int32_t wanted_mobilization;
        bool wanted_surrendered;
        bool holds;
    };
    const Case cases[] = {
        {50, false, 50, false, true},   {99, false, 50, false, true},    {100, false, 50, false, false},
        {100, false, 100, false, true}, {99, false, 100, false, false},  {49, false, 50, false, false},
        {100, true, 100, true, true},   {100, false, 100, true, false},  {100, true, 100, false, false},
    };
    const ScriptConditions tests(game(), script_parameters::kPopup, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.country_mobilization) + " against " + std::to_string(k.wanted_mobilization) +
                     (k.wanted_surrendered ? ", surrendered" : ""));
        country(kFrance).mobilization = k.country_mobilization;
        country(kFrance).surrendered = k.surrendered;
        auto record = make_ref<VariableConditionEventStruct>();
        record->country_id = kFrance;
        record->alignment = 2;
        record->mobilization = k.wanted_mobilization;
        record->flag = k.wanted_surrendered;
        VariableConditionList list;
        list.extend(record);
        EXPECT_EQ(tests.country_conditions(list), k.holds);
    }
    EXPECT_TRUE(tests.country_conditions(VariableConditionList{})) << "an empty list holds";
}

// The walk spends two draws on each record it looks at and stops at the first that holds, so the
// number of draws tells how far it got: 4 when the second of two records decides, 2 when the first
// does.
TEST_F(ConditionsTest, ConditionPositionsDrawTwiceForEachRecordExamined) {
    const ScriptConditions tests(game(), script_parameters::kResource, 0);
    // Five Allied units beside the German border: never there.
    const auto unmet = [] { return condition({4, 2}, 5, 2); };
    struct Case {
        const char* name;
        std::vector<Ref<Mobilization2ConditionEventStruct>> records;
        // Unset means no failsafe. Once the date has passed, an unmet first record counts as held:
        // unmet() then always() costs 2 draws with the past date and 4 with none.
        std::optional<Date> failsafe;
        bool holds;
        size_t draws;
    };
    const Date past = Date::make(1914, 1, 1);
    const Date future = Date::make(1916, 1, 1);
    // A side with a count of 0 asks that no such unit be there, so it fails beside the German
    // corps and holds beside Paris. A positive count without a side fails even where that corps
    // stands. An empty list does not hold, even past the date, whereas country_conditions() takes
    // an empty list as held.
    const Case cases[] = {
        {"empty list", {}, std::nullopt, false, 0},
        {"empty list after the failsafe date", {}, past, false, 0},
        {"nothing to count, no side", {always()}, std::nullopt, true, 2},
        {"unmet before the failsafe date", {unmet()}, future, false, 2},
        {"unmet after the failsafe date: the first record holds", {unmet(), always()}, past, true, 2},
        {"only the second met", {unmet(), always()}, std::nullopt, true, 4},
        {"the first met: the second is not drawn", {always(), unmet()}, std::nullopt, true, 2},
        {"a positive count without a side", {condition({4, 2}, 1, 0)}, std::nullopt, false, 2},
        {"the German corps is there", {condition({4, 2}, 1, 1)}, std::nullopt, true, 2},
        {"no Axis unit there: it is", {condition({4, 2}, 0, 1)}, std::nullopt, false, 2},
        {"no German unit beside Paris", {condition({7, 2}, 0, 1, kGermany)}, std::nullopt, true, 2},
        {"German units count only for an Axis Germany", {condition({4, 2}, 1, 2, kGermany)}, std::nullopt, false, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Mobilization2ConditionList list;
        for (const auto& r : k.records) list.extend(r);
        headless.draws.clear();
        EXPECT_EQ(tests.condition_positions(list, k.failsafe), k.holds);
        EXPECT_EQ(draws(), k.draws);
    }
}

// A handler argument other than 0 is the decision being rerun: the link must name that decision
// and its answer must agree with the flag. An argument of 0 lets an unlinked event through, but a
// linked one waits for its answer.
TEST_F(ConditionsTest, DecisionLinkInTheRerunAndAtTheEndOfTurn) {
    auto& answers = *campaign().decision_variables_array;
    struct Case {
        const char* name;
        int32_t decision;  // the handler's argument
        int32_t linked;
        // 1 asks for an accepted decision, 0 for a refused one. An unanswered decision does not
        // pass for a refusal.
        int32_t flag;
        int32_t answer;  // 0 unanswered, 1 refused, 2 accepted
        bool holds;
    };
    const Case cases[] = {
        {"rerun: unlinked", 7, 0, 0, 2, false},
        {"rerun: linked, accepted", 7, 7, 1, 2, true},
        {"rerun: linked, refused", 7, 7, 1, 1, false},
        {"rerun: linked to another", 7, 5, 1, 2, false},
        {"end of turn: unlinked", 0, 0, 0, 0, true},
        {"end of turn: unanswered", 0, 7, 0, 0, false},
        {"end of turn: refused as asked", 0, 7, 0, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // put() takes the value first, then the index. Decision 5 is accepted in every row, so the
        // row linked to it can fail only because 5 is not the 7 being rerun.
        answers.put(k.answer, 7);
        answers.put(2, 5);
        LinkStruct link;
        link.decision = k.linked;
        link.flag = k.flag;
        EXPECT_EQ(ScriptConditions(game(), script_parameters::kResource, k.decision).decision_link(link), k.holds);
    }
}

// Trigger 0 gives a missed roll and 100 a successful one. Type 0 leaves the list after either,
// type 1 stays after a miss and goes once fired, and type 2 stays even after firing.
TEST_F(ConditionsTest, UpkeepKeepsWhatMayStillFire) {
    struct Case {
        int32_t type;
        int32_t trigger;
        bool stays;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 100, true}, {1, 100, false}, {0, 100, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.type) + ", trigger " + std::to_string(k.trigger));
        // Rebuilt for each row, since events left by an earlier row would add to the count below.
        SetUp();
        auto e = new_event<ResourceEvent>();
        e->type = k.type;
        e->trigger = k.trigger;
        e->condition_position_list->extend(always());
        auto blocked = new_event<ResourceEvent>("blocked");  // held back: stays whatever its type
        blocked->type = 0;
        campaign().resource_event_list->extend(e);
        campaign().resource_event_list->extend(blocked);
        window().handle_resource_scripts(0);
        EXPECT_EQ(campaign().resource_event_list->count(), k.stays ? 2 : 1);
        // The blocked event went in second, so it is last whether or not the first stays. The
        // count alone would not tell which of the two was removed.
        EXPECT_EQ(campaign().resource_event_list->last(), blocked);
    }
}

TEST(EventWalk, CursorAndIndexWalksVisitEveryEventOnceAndRemoveTheSame) {
    for (EventWalk walk : {EventWalk::cursor, EventWalk::index}) {
        SCOPED_TRACE(walk == EventWalk::cursor ? "cursor" : "index");
        ScriptParameters parameters;
        parameters.walk = walk;
        List<Ref<ResourceEvent>> list;
        // Fired once, missed one chance, held back, fired repeating, missed and retried.
        const std::vector<std::pair<EventOutcome, int32_t>> plan = {{EventOutcome::fired, 1},
                                                                    {EventOutcome::missed, 0},
                                                                    {EventOutcome::held_back, 0},
                                                                    {EventOutcome::fired, 2},
                                                                    {EventOutcome::missed, 1}};
        for (size_t i = 0; i < plan.size(); ++i) {
            // The name is the event's place in the plan, so the callback finds the right outcome
            // even after earlier events have left the list.
            auto e = new_event<ResourceEvent>(std::to_string(i));
            e->type = plan[i].second;
            list.extend(e);
        }
        std::vector<std::string> visited;
        walk_events(list, parameters, [&](ResourceEvent& e) {
            visited.push_back(e.name);
            return plan[std::stoul(e.name)].first;
        });
        // Events 0 and 1 are neighbours and both are removed. A walk that stepped on after a
        // removal would skip event 1.
        EXPECT_EQ(visited, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
        std::vector<std::string> left;
        for (const auto& e : list) left.push_back(e->name);
        // Event 2 stays despite type 0, because being held back does not use up its chance.
        EXPECT_EQ(left, (std::vector<std::string>{"2", "3", "4"}));
    }
}

// With the ai option off, code 0 passes on either turn, 3 only on the Allied one, 4 only on the
// Axis one, and 1 and 2 on neither.
TEST_F(ConditionsTest, BetweenTwoPlayersTheSideCodesFollowTheTurn) {
    game().options->ai = false;
    struct Case {
        int32_t ai;
        bool on_axis_turn;
        bool on_allied_turn;
    };
    const Case cases[] = {{0, true, true}, {1, false, false}, {2, false, false}, {3, false, true}, {4, true, false}};
    // Built before the turn and the option change, so side_filter() has to read both from the game
    // at each call.
    const ScriptConditions tests(game(), script_parameters::kSupply, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE("ai " + std::to_string(k.ai));
        campaign().axis_turn = true;
        EXPECT_EQ(tests.side_filter(k.ai), k.on_axis_turn);
        campaign().axis_turn = false;
        EXPECT_EQ(tests.side_filter(k.ai), k.on_allied_turn);
    }
    // The turn is still Allied from the last row, so code 4 passing here shows that the turn no
    // longer counts.
    game().options->ai = true;
    for (int32_t ai = 0; ai <= 4; ++ai) EXPECT_TRUE(tests.side_filter(ai));
}

// Condition positions that would fail, with every date long past: only the kind whose failsafe is its
// date lets the first record hold.
TEST_F(ConditionsTest, OnlyResourceEventsTakeTheirDateAsFailsafe) {
    // The functions run in the loop below, after SetUp(), and ask for campaign() and window() only
    // then, so they work on the row's own campaign.
    struct Row {
        const char* handler;
        std::function<void()> add_and_run;
        std::function<int32_t()> left;
        bool fires;
    };
    const auto unmet = [] { return condition({4, 2}, 5, 2); };
    const Row rows[] = {
        {"popup",
         [&] {
             auto e = new_event<PopupEvent>();
             conditions_of(*e).extend(unmet());
             campaign().popup_event_list->extend(e);
             window().handle_end_of_turn_popup_scripts();
         },
         [&] { return campaign().popup_event_list->count(); }, false},
        {"national morale",
         [&] {
             auto e = new_event<MoraleEvent>();
             e->alignment_position->map_position = {2, 2};
             e->alignment_position->alignment = 1;
             e->country_id = kFrance;
             conditions_of(*e).extend(unmet());
             campaign().morale_event_list->extend(e);
             window().handle_national_morale_scripts(0);
         },
         [&] { return campaign().morale_event_list->count(); }, false},
        {"strength",
         [&] {
             auto e = new_event<StrengthEvent>();
             e->country_id = kGermany;
             conditions_of(*e).extend(unmet());
             auto target = make_ref<StrengthEventStruct>();
             target->map_position = {5, 2};
             target->alignment = 2;
             e->list.as<List<Ref<StrengthEventStruct>>>()->extend(target);
             campaign().strength_event_list->extend(e);
             window().handle_strength_scripts(0);
         },
         [&] { return campaign().strength_event_list->count(); }, false},
        {"resource",
         [&] {
             auto e = new_event<ResourceEvent>();
             conditions_of(*e).extend(unmet());
             campaign().resource_event_list->extend(e);
             window().handle_resource_scripts(0);
         },
         [&] { return campaign().resource_event_list->count(); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handler);
        SetUp();
        r.add_and_run();
        // An event whose conditions fail stays in its list. The 2 draws checked next show that it
        // was held back before any roll, not kept after a missed one.
        EXPECT_EQ(r.left(), r.fires ? 0 : 1);
        EXPECT_EQ(draws(), r.fires ? 3u : 2u) << "the record's two draws, then the roll when it held";
    }
}

}  // namespace
}  // namespace qz7::testing
