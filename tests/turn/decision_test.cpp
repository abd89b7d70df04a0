// Decision events: who answers, what the answer changes, the reruns it sets off, the debug log and the
// once-per-end-of-turn rule of the questions asked while a country falls.
#include "tests/turn/surrender_campaign.h"

namespace qz7::testing {
namespace {

// Each test queues questions straight into the campaign's decision_event_list, scripts the box's
// answers in ui().decision_answers, calls a decision routine of the window and reads back the
// decision variable. The variable is 0 while a question is unanswered, 1 after a no and 2 after a
// yes.
class DecisionTest : public SurrenderTest {
  protected:
    // A question to the side to move, asked wherever it holds Berlin or Paris.
    Ref<DecisionEvent> question(int32_t country_id, int32_t decision, const std::string& popup = "Mobilize?") {
        auto e = new_event<DecisionEvent>("question");
        e->popup = popup;
        e->ai_response_popup = "The reserves are called up";
        e->country_id = country_id;
        e->decision = decision;
        e->map_position = country_id == kGermany ? MapPosition{2, 2} : kParis;
        conditions_of(*e).extend(always());
        campaign().decision_event_list->extend(e);
        // The list holds this same event, so a test may still set type, ai_response or mpp through
        // the returned reference, as long as it does so before the routine runs.
        return e;
    }
    int32_t answer(int32_t decision) { return campaign().decision_variables_array->item(decision); }
    void allied_turn() { campaign().axis_turn = false; }
    // The trace keeps calls as text, such as "handle_unit_scripts(7)". The closing "(7)" picks the
    // reruns for decision 7 and leaves out the "(0)" of ordinary phases as well as "(17)", since
    // the opening parenthesis is part of the match. The size test keeps the subtraction in compare
    // from wrapping around.
    std::vector<std::string> reruns(int32_t decision) {
        std::vector<std::string> out;
        const std::string suffix = "(" + std::to_string(decision) + ")";
        for (const std::string& t : ui().trace)
            if (t.rfind("handle_", 0) == 0 && t.size() > suffix.size() &&
                t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(t);
        return out;
    }
};

// Only decision_yes is stored as 2; decision_third gives 1, just like a no. A popup text or an
// image is enough to open the box. With neither, the yes is taken without asking and told in a
// splash instead.
TEST_F(DecisionTest, PlayerAnswersInTheBoxAndASilentQuestionCountsAsYes) {
    struct Case {
        std::string popup;
        std::string image;
        std::optional<int32_t> box;  // the box's answer; none when no box may open
        int32_t stored;
        bool summary_line;
        bool splash;
    };
    const std::vector<Case> cases = {
        {"Mobilize?", "", decision_yes, 2, true, false},
        {"Mobilize?", "", decision_no, 1, false, false},
        {"", "ultimatum.png", decision_third, 1, false, false},
        {"", "", std::nullopt, 2, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "popup '" << k.popup << "' image '" << k.image << "'");
        // SetUp runs again for each case, because dialogs, summary lines and stored answers of the
        // case before would spoil the counts below.
        SetUp();
        const Ref<DecisionEvent> e = question(kGermany, 7, k.popup);
        e->image = k.image;
        if (k.box) ui().decision_answers.push_back(*k.box);
        window().handle_end_of_turn_decision_scripts(false);
        EXPECT_EQ(answer(7), k.stored);
        const auto boxes = std::count_if(ui().dialogs.begin(), ui().dialogs.end(),
                                         [](const auto& d) { return d.kind == "decision"; });
        EXPECT_EQ(boxes, k.box ? 1 : 0);
        const auto splashes = std::count_if(ui().dialogs.begin(), ui().dialogs.end(), [](const auto& d) {
            return d.kind == "message" && d.texts.front() == "The reserves are called up";
        });
        EXPECT_EQ(splashes, k.splash ? 1 : 0);
        // The emptiness test has to come first, because a no leaves no line here and front() needs
        // at least one entry.
        const bool line = !window().activity_summary_list.empty() &&
                          window().activity_summary_list.front() ==
                              SummaryEntry{"The reserves are called up", kGermany};
        EXPECT_EQ(line, k.summary_line);
        EXPECT_TRUE(campaign().decision_event_list->is_empty());
    }
}

// Odds of 0 and 100 fix the outcome whatever the random stream gives, so no seed has to be
// steered. False in the log goes with a stored 1 and True with a stored 2.
TEST_F(DecisionTest, ComputerAnswersAtItsOddsAndLogsItsAnswers) {
    window().debug_logs = true;
    const std::string log_file = "DEBUGLOGS\\decision.log";
    allied_turn();
    question(kFrance, 3)->ai_response = 0;
    question(kFrance, 4)->ai_response = 100;
    window().handle_end_of_turn_decision_scripts(false);
    EXPECT_EQ(answer(3), 1);
    EXPECT_EQ(answer(4), 2);
    const std::string name_of_france = name(kFrance);
    const std::string expected = "DECISIONS \n=========\n\n03/01/1917\n|3| " + name_of_france + ":  False\n|4| " +
                                 name_of_france + ":  True\n";
    EXPECT_EQ(read_program_file(log_file), expected);

    // A pass in which only the player answers writes nothing.
    campaign().axis_turn = true;
    question(kGermany, 5);
    ui().decision_answers.push_back(decision_yes);
    window().handle_end_of_turn_decision_scripts(false);
    EXPECT_EQ(answer(5), 2);
    EXPECT_EQ(read_program_file(log_file), expected);
}

TEST_F(DecisionTest, YesBringsItsMppAtOnceOrOverTurns) {
    struct Case {
        int32_t mpp, turns, before, after;
        int32_t queued;
    };
    // 200 - 300 would be -100 and stops at 0; 9800 + 500 would be 10300 and stops at 9999. With 3
    // turns the stock stays at 200 and one entry for the full 500 is queued.
    const std::vector<Case> cases = {{-300, 0, 200, 0, 0}, {500, 0, 9800, 9999, 0}, {500, 3, 200, 200, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.mpp << " over " << k.turns);
        SetUp();
        const Ref<DecisionEvent> e = question(kGermany, 9);
        e->mpp = k.mpp;
        e->mpp_turns = k.turns;
        e->mpp_text = "War bonds";
        Country& germany = country(kGermany);
        germany.mpp = k.before;
        // The country may already have timed payments, so the test compares with the count before
        // the answer and looks at the last entry only.
        const int32_t timed = germany.mpp_turns_list->count();
        ui().decision_answers.push_back(decision_yes);
        window().handle_end_of_turn_decision_scripts(false);
        EXPECT_EQ(germany.mpp, k.after);
        ASSERT_EQ(germany.mpp_turns_list->count(), timed + k.queued);
        if (k.queued) {
            const MppTurnsStruct& t = *germany.mpp_turns_list->last();
            EXPECT_EQ(t.mpp, k.mpp);
            EXPECT_EQ(t.turns, k.turns);
            EXPECT_EQ(t.string, "War bonds");
        }
    }
}

// A no sets off the reruns too. Comparing whole vectors checks the order, that no routine runs
// twice and that each one gets the decision's number; surrender_2 comes before surrender_1.
TEST_F(DecisionTest, AnAnswerRerunsTheDependentScriptsInTheirOrder) {
    question(kGermany, 7);
    ui().decision_answers.push_back(decision_no);
    window().handle_end_of_turn_decision_scripts(false);
    const std::vector<std::string> expected = {
        "handle_surrender_2_scripts(7)", "handle_surrender_1_scripts(7)", "handle_mobilization_scripts(7)",
        "handle_war_entry_scripts(7)",   "handle_belligerence_scripts(7)", "handle_annexation_scripts(7)",
        "handle_territory_scripts(7)",   "handle_resource_scripts(7)",     "handle_unit_scripts(7)",
        "handle_partisan_scripts(7)",    "handle_loop_scripts(7)",         "handle_supply_scripts(7)",
        "handle_strength_scripts(7)",    "handle_national_morale_scripts(7)"};
    EXPECT_EQ(reruns(7), expected);
}

// display_first hands a question to the beginning-of-turn routine. The 0 for decision 2 after that
// pass shows that it was left unasked, as a no would have stored 1.
TEST_F(DecisionTest, EachRoutineAsksOnlyItsOwnQuestions) {
    const Ref<DecisionEvent> first = question(kGermany, 1);
    first->display_first = true;
    question(kGermany, 2);
    ui().decision_answers = {decision_yes};
    window().handle_beginning_of_turn_decision_scripts();
    EXPECT_EQ(answer(1), 2);
    EXPECT_EQ(answer(2), 0);
    ui().decision_answers = {decision_yes};
    window().handle_end_of_turn_decision_scripts(false);
    EXPECT_EQ(answer(2), 2);
    EXPECT_TRUE(campaign().decision_event_list->is_empty());
}

// Called with true, the routine stores the answer and notes the decision in
// end_of_turn_decision_events_run, but starts no reruns. Later passes skip a noted decision, so
// three passes open one box, while the event itself stays in the list.
TEST_F(DecisionTest, QuestionsAskedWhileACountryFallsAreNotAskedAgainThatEndOfTurn) {
    for (int32_t type : {2, 3}) {
        SCOPED_TRACE(::testing::Message() << "type " << type);
        SetUp();
        question(kGermany, 11)->type = type;
        ui().decision_answers = {decision_yes};
        window().handle_end_of_turn_decision_scripts(true);
        EXPECT_EQ(answer(11), 2);
        EXPECT_TRUE(reruns(11).empty());
        EXPECT_TRUE(window().end_of_turn_decision_events_run->has(11));
        // The ordinary pass and a second surrender-time pass pass it over; no box opens.
        window().handle_end_of_turn_decision_scripts(true);
        window().handle_end_of_turn_decision_scripts(false);
        EXPECT_EQ(ui().count("dialog decision"), 1);
        EXPECT_EQ(campaign().decision_event_list->count(), 1);
    }
}

TEST_F(DecisionTest, AKeptQuestionComesAgainAfterANoAndIsSettledByAYes) {
    struct Case {
        int32_t type;
        std::vector<int32_t> answers;  // the box's answer at each end of turn, in order
        int32_t boxes;                 // the boxes opened over three ends of turn
        int32_t stored;
    };
    // With no and then yes, the first end of turn stores 1, the second asks again and stores 2,
    // and the third opens no box: 2 boxes in all.
    const std::vector<Case> cases = {
        {2, {decision_no, decision_no, decision_yes}, 3, 2},
        {2, {decision_no, decision_yes}, 2, 2},
        {2, {decision_yes}, 1, 2},
        {3, {decision_no, decision_yes}, 2, 2},
        {1, {decision_no}, 1, 1},  // asked once, gone
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << k.type << ", " << k.answers.size() << " answers");
        SetUp();
        question(kGermany, 12)->type = k.type;
        ui().decision_answers = {k.answers.begin(), k.answers.end()};
        for (int32_t end = 0; end < 3; ++end) {
            // Emptying the record makes each pass count as a new end of turn. A decision still
            // noted there would be passed over, and a kept question could not come back.
            window().end_of_turn_decision_events_run->wipe_out();
            window().handle_end_of_turn_decision_scripts(false);
        }
        EXPECT_EQ(ui().count("dialog decision"), k.boxes);
        EXPECT_EQ(answer(12), k.stored);
    }
}

}  // namespace
}  // namespace qz7::testing
