// The end-of-turn driver: the calendar, the end of the campaign, the order of the phases and the start
// of the next side's turn.
#include <array>

#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

// The length of a seasonal step comes from the date before the advance: 20 March still counts as
// winter and gets 10 days, 21 March gets 20. Without seasons the step is 7 days. With alternate
// every end of turn moves the date; without it the date moves once per round, when the side that
// did not start ends its turn.
TEST_F(TurnTest, CalendarAdvancesByTheSeasonOfTheDateAndBySide) {
    struct Case {
        Date date;
        bool seasonal, alternate, axis_started, axis_turn;
        Date expected;
    };
    const Case cases[] = {
        {Date::make(1915, 3, 20), true, true, true, true, Date::make(1915, 3, 30)},    // winter: 10 days
        {Date::make(1915, 3, 21), true, true, true, true, Date::make(1915, 4, 10)},    // spring: 20
        {Date::make(1915, 12, 20), true, true, true, true, Date::make(1916, 1, 29)},   // fall: 40
        {Date::make(1915, 12, 21), true, true, true, true, Date::make(1915, 12, 31)},  // winter again
        {Date::make(1915, 6, 1), false, false, true, true, Date::make(1915, 6, 1)},    // Axis first, Axis ends
        {Date::make(1915, 6, 1), false, false, true, false, Date::make(1915, 6, 8)},   // then the Allies
        {Date::make(1915, 6, 1), false, false, false, true, Date::make(1915, 6, 8)},
        {Date::make(1915, 6, 1), false, false, false, false, Date::make(1915, 6, 1)},
        {Date::make(1915, 6, 1), false, true, false, false, Date::make(1915, 6, 8)},  // alternate: always
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.date.serial()) + (k.axis_turn ? " axis" : " allied"));
        start_with([&](Campaign& c) {
            // The end date lies well past 29 January 1916, the latest date in the table, so no
            // case ends the campaign. The season lengths all differ, so the new date shows which
            // one was used.
            c.end_date = Date::make(1919, 1, 1);
            c.economy->seasonal = k.seasonal;
            c.economy->winter_length = 10;
            c.economy->spring_length = 20;
            c.economy->summer_length = 30;
            c.economy->fall_length = 40;
            c.economy->alternate = k.alternate;
        });
        campaign().date = k.date;
        campaign().axis_started = k.axis_started;
        campaign().axis_turn = k.axis_turn;
        window().handle_end_turn();
        EXPECT_EQ(campaign().date, k.expected);
    }
}

// The end date itself is still played: 15 August is not after 15 August, but 22 August is. With
// alternate each side's end of turn moves the date a week, so the third one ends the game.
TEST_F(TurnTest, TheFirstDateAfterTheEndDateEndsTheGameInThatCall) {
    start_with([](Campaign& c) {
        c.economy->alternate = true;
        c.end_date = Date::make(1914, 8, 15);
        c.economy->collect = false;  // no collection splash among the dialogs
    });
    // The password and the fog are set only so that the checks below can see the end of the game
    // take both away.
    game().options->set_axis_password("kaiser");
    game().options->set_fog_of_war(true);
    window().handle_end_turn();  // the player's Axis turn: 8 August
    // The first call leaves the computer's end of turn pending, and tick carries it out.
    ASSERT_TRUE(headless.tick());  // the computer's: 15 August, the end date itself, still playing
    EXPECT_FALSE(campaign().game_over);
    EXPECT_TRUE(campaign().axis_turn);
    ui().clear();
    window().handle_end_turn();  // 22 August
    ASSERT_TRUE(campaign().game_over);
    EXPECT_TRUE(campaign().axis_turn) << "no side switch after the end";
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].kind, "victory");
    EXPECT_EQ(ui().dialogs[0].delay, 0);
    EXPECT_EQ(ui().dialogs[0].texts[0], "stalemate");
    EXPECT_FALSE(game().options->fog_of_war);
    EXPECT_FALSE(game().options->has_password(Side::axis));
    EXPECT_EQ(window().game_menu_button_states.item(1), 4);
    EXPECT_EQ(window().game_menu_button_states.item(3), 4);
    EXPECT_FALSE(window().ai_turn);

    // A further call on a finished campaign opens no second victory box, keeps the side and never
    // reaches the start of the next turn.
    ui().clear();
    window().handle_end_turn();
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_TRUE(campaign().axis_turn);
    EXPECT_EQ(ui().count("handle_loop_increments(0)"), 0);
}

TEST_F(TurnTest, AVictoryInTheSameEndOfTurnShowsNoEndText) {
    start_with([](Campaign& c) {
        c.economy->alternate = true;
        c.end_date = Date::make(1914, 8, 1);
        c.economy->collect = false;  // no collection splash among the dialogs
    });
    // The hook gets the routine's bare name, without the argument seen in the trace. This first
    // end of turn already passes the end date of 1 August, so both endings fall in one call, and
    // the victory must keep the end-date dialog and its summary line away.
    scripted->on_handler = [&](std::string_view routine) {
        if (routine == "handle_victory_scripts") campaign().set_game_over(true);
    };
    window().handle_end_turn();
    EXPECT_TRUE(campaign().game_over);
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_TRUE(window().victory_summary_list.empty());
}

TEST_F(TurnTest, PhasesRunInOrderThenTheComputerTakesOver) {
    HeadlessStart how;
    how.settings.research = true;
    how.settings.diplomacy = true;
    start(how);
    ui().clear();
    window().handle_end_turn();  // the player's Axis turn ends; the computer plays the Allies
    // Calls before set_timer_4 belong to the side that ends its turn, those after it to the start
    // of the next one. Liberation runs twice, before the surrenders and again after the surrender
    // scripts. The script routines get 0 here, where a rerun after a decision passes that
    // decision's number.
    const std::vector<std::string> expected = {
        "handle_country_liberation(0)", "handle_country_surrender(0)", "handle_end_of_turn_decision_scripts(0)",
        "handle_surrender_2_scripts(0)", "handle_surrender_1_scripts(0)", "handle_country_liberation(0)",
        "handle_mobilization_scripts(0)", "handle_war_entry_scripts(0)", "handle_belligerence_scripts(0)",
        "handle_annexation_scripts(0)", "handle_territory_scripts(0)", "handle_resource_scripts(0)",
        "handle_unit_scripts(0)", "handle_partisan_scripts(0)", "handle_loop_scripts(0)",
        "handle_fortification_completions(0)", "handle_supply_scripts(0)", "handle_strength_scripts(0)",
        "handle_national_morale_scripts(0)", "handle_diplomacy(0)", "handle_active_convoy_event_list(1)",
        "handle_inactive_convoy_event_list(1)", "handle_convoy_scripts(0)", "handle_naval_damages_at_sea(0)",
        "handle_end_of_turn_popup_scripts(0)", "handle_research_development_levels(0)", "handle_weather(0)",
        "handle_mpp_collection(0)", "handle_victory_scripts(0)", "set_timer_4", "handle_loop_increments(0)",
        "handle_loop_arrivals(0)", "handle_unit_intelligence_reports(0)",
        "handle_beginning_of_turn_popup_scripts(0)", "handle_beginning_of_turn_decision_scripts(0)"};
    EXPECT_EQ(calls_of(ui().trace, {"handle_", "set_timer_4"}), expected);
    EXPECT_EQ(ui().count("kill_timer_4"), 1);
    EXPECT_FALSE(campaign().axis_turn);
    EXPECT_TRUE(window().ai_turn);
    EXPECT_TRUE(window().playing_replay);
    EXPECT_TRUE(window().run_end_turn) << "the computer passed and asked for its end of turn";
    EXPECT_EQ(ui().supply_notices, std::vector<std::string>{"calculating_supply"});
    EXPECT_EQ(ui().working_texts.front(), "processing_events.");

    // The computer's end of turn collects nothing into the player's view, then the player moves.
    ui().clear();
    // tick acts on the pending run_end_turn and plays out the computer's end of turn. The flag
    // must be down afterwards, because the player now has the move and has not asked to end it.
    ASSERT_TRUE(headless.tick());
    EXPECT_EQ(ui().count("handle_dynamic_convoy_adjustment(0)"), 1) << "after a computer-played turn";
    EXPECT_TRUE(campaign().axis_turn);
    EXPECT_FALSE(window().ai_turn);
    EXPECT_FALSE(window().run_end_turn);
    EXPECT_EQ(ui().count("on_menu_command_18"), 1);
    EXPECT_EQ(ui().count("message_beep"), 0);
}

TEST_F(TurnTest, WeatherSoundFollowsAChangeOfTheVisibleWeather) {
    struct Case {
        bool weather_option, sound_effects, turns_to_snow;
        int32_t winter_sounds;
        std::vector<std::string> waits;
    };
    // The 500 wait comes in every case. The 1000 is added when the visible weather changes, and
    // the 250 only when the winter sound plays as well, so switching the sound effects off removes
    // the 250 alone.
    const Case cases[] = {
        {true, true, true, 1, {"wait 250", "wait 500", "wait 1000"}},
        {true, false, true, 0, {"wait 500", "wait 1000"}},
        {true, true, false, 0, {"wait 500"}},   // clear stays clear
        {false, true, true, 0, {"wait 500"}},   // the option off: the query gives 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.weather_option << k.sound_effects << k.turns_to_snow);
        HeadlessStart how;
        how.settings.weather = k.weather_option;
        start(how);
        window().sound_effects = k.sound_effects;
        // Frozen ground and nothing but snow over it, or clear weather for certain.
        Weather& zone = *campaign().weather_zone_list->i_th(1);
        zone.secondary = 0;
        // All eight rows are filled alike, so it does not matter which of them the date selects. A
        // single 100 with zeros beside it leaves just one possible outcome.
        for (int32_t row = 1; row <= 8; ++row) {
            const std::array<int32_t, 3> ground = k.turns_to_snow ? std::array{0, 0, 100} : std::array{100, 0, 0};
            const std::array<int32_t, 4> weather =
                k.turns_to_snow ? std::array{0, 0, 100, 0} : std::array{100, 0, 0, 0};
            for (int32_t i = 0; i < 3; ++i) zone.primary_seasonal_array->item(row)->item(i) = ground[size_t(i)];
            for (int32_t i = 0; i < 4; ++i) zone.secondary_seasonal_array->item(row)->item(i) = weather[size_t(i)];
        }
        ui().clear();
        window().handle_end_turn();
        EXPECT_EQ(ui().count("play_winter"), k.winter_sounds);
        std::vector<std::string> waits;
        // Only waits between the weather phase and the collection count. The flag skips those of
        // earlier phases, and the break leaves out those of later ones.
        bool after = false;
        for (const std::string& t : ui().trace) {
            if (t == "handle_weather(0)") after = true;
            if (t == "handle_mpp_collection(0)") break;
            if (after && t.rfind("wait ", 0) == 0) waits.push_back(t);
        }
        EXPECT_EQ(waits, k.waits);
    }
}

TEST_F(TurnTest, AHiddenPlayerTurnStartWaitsForThePaintOfTheShownWindow) {
    HeadlessStart how;
    // With the computer on the Axis side, start leaves the game in the computer's turn, and the
    // next tick brings the player's.
    how.axis_ai = true;  // the player takes the Allies
    start(how);
    ASSERT_TRUE(window().ai_turn);
    ui().visible = false;
    ui().focused = false;
    ui().clear();
    ASSERT_TRUE(headless.tick());
    EXPECT_FALSE(window().ai_turn);
    EXPECT_EQ(ui().count("message_beep"), 1);
    // This flag remembers that the start of the turn is still owed. The reports, popups, questions
    // and menu command stay back until handle_deferred_turn_start finds the window visible.
    EXPECT_TRUE(window().new_units_dialog_skipped);
    for (const char* call : {"handle_unit_intelligence_reports(0)", "handle_beginning_of_turn_popup_scripts(0)",
                             "handle_beginning_of_turn_decision_scripts(0)", "on_menu_command_18"})
        EXPECT_EQ(ui().count(call), 0) << call;

    window().handle_deferred_turn_start();  // still hidden: nothing
    EXPECT_EQ(ui().count("on_menu_command_18"), 0);
    ui().visible = true;  // shown again, behind another program's window
    window().handle_deferred_turn_start();
    // The first call has paid the debt and lowered the flag, so this one must do nothing;
    // otherwise the counts below would be 2.
    window().handle_deferred_turn_start();
    EXPECT_FALSE(window().new_units_dialog_skipped);
    for (const char* call : {"handle_unit_intelligence_reports(0)", "handle_beginning_of_turn_popup_scripts(0)",
                             "handle_beginning_of_turn_decision_scripts(0)", "on_menu_command_18"})
        EXPECT_EQ(ui().count(call), 1) << call;
}

TEST_F(TurnTest, AFailingPhaseStopsTheEndOfTurnAndLeavesOneLinePerRoutine) {
    start();
    scripted->on_handler = [&](std::string_view routine) {
        if (routine == "handle_unit_scripts") throw RuntimeFailure("broken script");
    };
    EXPECT_THROW(window().handle_end_turn(), RuntimeFailure);
    EXPECT_EQ(ui().count("handle_partisan_scripts(0)"), 0);
    // The failing routine logs the error and lets it travel on, then handle_end_turn logs it again
    // before it reaches the test. The inner routine therefore comes first, and no phase after it
    // runs.
    const std::vector<std::string> lines = headless.error_log_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("FAILED(handle_unit_scripts):  broken script"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("FAILED(handle_end_turn):  broken script"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace qz7::testing
