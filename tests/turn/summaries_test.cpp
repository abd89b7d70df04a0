// The turn summaries, the turns remaining and the debug logs.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/error_log.h"
#include "tests/turn/turn_test_support.h"
#include "turn/summary_text.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// A summary entry can travel as one string with the country number at its end. Reading strips the
// digits; a text without digits, or with a trailing 0, yields country 9.
TEST(SummaryText, TrailingDigitsNameTheCountry) {
    struct Case {
        const char* text;
        const char* rest;
        int32_t country;
    };
    for (const Case& k : {Case{"Lost at sea12", "Lost at sea", 12}, Case{"x7", "x", 7}, Case{"x0", "x", 9},
                          Case{"abc", "abc", 9}}) {
        const SummaryEntry e = summary_entry_from_text(k.text);
        EXPECT_EQ(e.text, k.rest) << k.text;
        EXPECT_EQ(e.country_id, k.country) << k.text;
    }
    EXPECT_EQ(summary_text({"Treaty signed", 43}), "Treaty signed43");
}

// Turning the display off must suppress only the dialog: the entries still go to the log and to
// the old list, and the current list is still emptied.
TEST_F(TurnTest, SummariesAreLoggedCopiedAndEmptiedEvenWhenNotShown) {
    start();
    window().debug_logs = true;
    window().last_turn_summary = false;
    window().activity_summary_list = {{"Belgium invaded in 1914", 3}, {"Truce", 0}};
    ui().clear();
    window().handle_splash_summaries();
    EXPECT_EQ(ui().count("dialog summary"), 0);
    EXPECT_TRUE(window().activity_summary_list.empty());
    ASSERT_EQ(window().old_activity_summary_list.size(), 2u);
    const std::string log = read_program_file("DEBUGLOGS\\summaries.log");
    // Each log line is the country's name, a colon and the text, under a heading with the date as
    // month/day/year. Id 3 prints as italy and id 0 as neutral.
    EXPECT_NE(log.find("\n08/01/1914 (ACTIVITY)\nitaly: Belgium invaded in 1914\nneutral: Truce\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\n08/01/1914 (LOSSES)\n\n"), std::string::npos) << "an empty list logs its date line";

    window().handle_last_turn_splash_summaries();  // key L
    // This display reads the old list, since the current one is already empty. Only activities
    // were recorded, so the empty losses list adds no second dialog.
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].summary_kind, 2);
    EXPECT_EQ(ui().dialogs[0].delay, 15000);
    EXPECT_EQ(ui().dialogs[0].summary.size(), 2u);
}

TEST_F(TurnTest, TheTownsThatChangedHandsInTheComputersTurnAreListedBySideAndTaker) {
    start();
    // The computer plays the Axis: its turn begins with the holders kept.
    campaign().set_axis_turn(true);
    // This keeps who holds each town now; list_towns_changed_hands later compares against it, so
    // it must run before any tile changes hands.
    window().keep_town_holders();
    game().set_new_tile_control({6, 3}, kGermany);  // Reims
    game().set_new_tile_control({8, 2}, kGermany);  // Brest
    game().set_new_tile_control({2, 2}, kFrance);   // Berlin, taken back by the player's side
    // Paris handed to a country out of the war, as a surrender hands back towns: no side took it.
    ASSERT_EQ(country(kItaly).alignment, Game::neutral_alignment);
    game().set_new_tile_control({7, 2}, kItaly);
    campaign().set_axis_turn(false);
    // An entry already in the list shows that the town lines are added after it and do not replace
    // it.
    window().activity_summary_list = {{"Truce", 0}};
    window().list_towns_changed_hands();
    // One line for each taker, with the towns in map order, row by row: Brest in row 2 comes
    // before Reims in row 3 although Reims was taken first.
    const SummaryList expected{{"Truce", 0}, {"germany took Brest, Reims", kGermany}, {"france took Berlin", kFrance}};
    EXPECT_EQ(window().activity_summary_list, expected);
    // Told once: the next turn start lists nothing until the computer's next turn keeps them again.
    window().list_towns_changed_hands();
    EXPECT_EQ(window().activity_summary_list, expected);
}

// Every kind of named place on the French side falls to the computer's Germany at once: the towns of
// every kind are named in map order, the mines, oil fields and field fortifications are not.
TEST_F(TurnTest, EveryKindOfTownTheComputerTookIsNamed) {
    struct Place {
        const char* kind;
        const char* name;
        MapPosition at;
        bool named;
    };
    const Place places[] = {
        {"fortress", "Verdun", {6, 1}, true},        {"village", "Epernay", {5, 1}, true},
        {"capital", "Paris", {7, 2}, true},          {"port", "Brest", {8, 2}, true},
        {"city", "Reims", {6, 3}, true},             {"mine", "Briey", {5, 4}, false},
        {"oil", "Pechelbronn", {6, 4}, false},       {"fortification", "Souville", {7, 4}, false},
        {"fortress", "Belfort", {8, 4}, true},
    };
    std::string toml = kTurnCampaign;
    // Paris, Brest and Reims already stand in kTurnCampaign, so only the other six places are
    // appended.
    for (const Place& p : places)
        if (p.at != MapPosition{7, 2} && p.at != MapPosition{8, 2} && p.at != MapPosition{6, 3})
            toml += std::string("\n[[map.resource]]\nkind = \"") + p.kind + "\"\nat = [" + std::to_string(p.at.x) +
                    ", " + std::to_string(p.at.y) + "]\nname = \"" + p.name + "\"\n";
    headless.start(campaign_from_toml(toml));
    campaign().set_axis_turn(true);
    window().keep_town_holders();
    for (const Place& p : places) game().set_new_tile_control(p.at, kGermany);
    campaign().set_axis_turn(false);
    window().activity_summary_list.clear();
    window().list_towns_changed_hands();
    // Row 1 gives Epernay (x 5) then Verdun (x 6), row 2 Paris and Brest, row 3 Reims, and row 4
    // only Belfort, as its mine, oil field and fortification are passed over.
    const SummaryList expected{{"germany took Epernay, Verdun, Paris, Brest, Reims, Belfort", kGermany}};
    EXPECT_EQ(window().activity_summary_list, expected);
    // The places left out do carry names, so their absence from the line comes from their kind and
    // not from a missing name.
    for (const Place& p : places) EXPECT_EQ(game().resource_at(p.at)->name, p.name) << p.kind;
}

// A minor's army takes its towns for the major commanding it: the line names the army's country and
// the holder, apart from the towns its commander's own army took.
TEST_F(TurnTest, TheTownsAMinorsArmyTookAreNamedForItsCommander) {
    constexpr int32_t minor = 20;
    start();
    country(minor).alignment = Game::axis_alignment;
    country(minor).parent_id = kGermany;
    campaign().set_axis_turn(true);
    window().keep_town_holders();
    // Germany holds both tiles; only the auxiliary controller differs, the minor at Brest (x 8)
    // and Germany at Reims. That is what splits them into two lines.
    for (const MapPosition p : {MapPosition{6, 3}, MapPosition{8, 2}}) {  // Reims, Brest
        game().set_new_tile_control(p, kGermany);
        game().set_auxilary_control_id(p, p.x == 8 ? minor : kGermany);
    }
    campaign().set_axis_turn(false);
    window().activity_summary_list.clear();
    window().list_towns_changed_hands();
    const std::string name = window().country_names().item(minor);
    const std::string for_holder = " " + window().localized_text("#TOOK_FOR=") + " germany";
    // The minor's line carries the minor's own id, though the tile's holder is Germany.
    const SummaryList expected{{name + " took Brest" + for_holder, minor}, {"germany took Reims", kGermany}};
    EXPECT_EQ(window().activity_summary_list, expected);
}

TEST_F(TurnTest, ALongSummaryIsShownOnPanelsOfFourteenAtTurnStartAndOnL) {
    start();
    // Twenty entries fill one panel of 14 and leave 6 for a second.
    for (int32_t i = 1; i <= 20; ++i) window().losses_summary_list.push_back({"Corps " + std::to_string(i), kFrance});
    window().last_turn_summary = true;
    window().ai_turn = false;
    ui().clear();
    window().handle_splash_summaries();
    // The first call showed the list and moved it to the old one; this call shows that copy, which
    // makes two panels from each call and four in all.
    window().handle_last_turn_splash_summaries();
    ASSERT_EQ(ui().dialogs.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(ui().dialogs[k].summary.size(), k % 2 == 0 ? 14u : 6u) << k;
        // Even indexes are first panels. The second panel starts at Corps 15 because 14 entries
        // fit on the first.
        EXPECT_EQ(ui().dialogs[k].summary.front().text, k % 2 == 0 ? "Corps 1" : "Corps 15") << k;
    }
}

TEST_F(TurnTest, AVictoryMessageWaitsForTheNextHumanTurnStart) {
    start();
    window().victory_summary_list = {"Paris falls"};
    window().ai_turn = true;
    // On the computer's turn the message must stay queued: dropping it here would mean the player
    // never sees it.
    window().handle_splash_summaries();
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_EQ(window().victory_summary_list.size(), 1u);
    window().ai_turn = false;
    window().handle_splash_summaries();
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].kind, "victory");
    EXPECT_EQ(ui().dialogs[0].delay, 5000);
    EXPECT_TRUE(window().victory_summary_list.empty());
}

TEST_F(TurnTest, TurnsRemainingShowsFromTheCountdownOn) {
    start_with([](Campaign& c) { c.show_countdown = true; });
    const int32_t remaining = game().turns_remaining();
    // The notice appears once the turns remaining are no more than countdown_start. Equal values
    // show it; a start one lower hides it.
    for (const auto& [countdown, shown] : {std::pair{remaining, 1}, {remaining - 1, 0}}) {
        campaign().countdown_start = countdown;
        ui().clear();
        window().handle_turns_remaining();
        ASSERT_EQ(static_cast<int32_t>(ui().dialogs.size()), shown) << countdown;
    }
    // The loop ended on the hidden case with the dialogs cleared, so the notice is raised again to
    // read its text.
    campaign().countdown_start = remaining;
    window().handle_turns_remaining();
    EXPECT_EQ(ui().dialogs[0].texts, (std::vector<std::string>{"saved_game_text_7",
                                                               std::to_string(remaining) + " advanced_text_10"}));
}

TEST_F(TurnTest, DebugLogsOnlyWithTheSwitchInAGameAgainstTheComputer) {
    start();
    // A folder left from before would make the checks for its absence fail.
    std::filesystem::remove_all(host_path(headless_program_folder() + "DEBUGLOGS"));
    window().activity_summary_list = {{"x", 2}};
    window().handle_splash_summaries();
    EXPECT_FALSE(program_file_exists("DEBUGLOGS"));

    window().debug_logs = true;
    game().options->ai = false;
    // The previous call emptied the list, so it is filled again; otherwise this case would differ
    // from the first in more than the switches.
    window().activity_summary_list = {{"x", 2}};
    window().handle_splash_summaries();
    EXPECT_FALSE(program_file_exists("DEBUGLOGS"));

    // The summary log makes its folder when it is the first log of the run.
    game().options->ai = true;
    // The list is empty by now, yet the file appears, because empty lists still log their date
    // lines.
    window().handle_splash_summaries();
    EXPECT_TRUE(program_file_exists("DEBUGLOGS\\summaries.log"));
}

TEST_F(TurnTest, AHeaderIsWrittenOnceAndADeletedLogGetsOnlyItsOwnBack) {
    start();
    window().set_weather_log_header();
    window().set_decision_log_header();
    window().set_weather_log_header();
    EXPECT_EQ(read_program_file("DEBUGLOGS\\weather.log"), "WEATHER ZONES\n=============\n1 = Plain\n\n");
    std::filesystem::remove(host_path(headless_program_folder() + "DEBUGLOGS\\weather.log"));
    // Only the weather log was deleted. The decision log still has its header, so this line
    // follows it and the next header call must add nothing.
    window().append_debug_log("decision.log", "a line\n");
    window().set_weather_log_header();
    window().set_decision_log_header();
    EXPECT_EQ(read_program_file("DEBUGLOGS\\weather.log"), "WEATHER ZONES\n=============\n1 = Plain\n\n");
    EXPECT_EQ(read_program_file("DEBUGLOGS\\decision.log"), "DECISIONS \n=========\na line\n");
    window().set_planning_log_header();
    const std::string planning = read_program_file("DEBUGLOGS\\planning.log");
    // The expected value is read from the campaign, so the check does not depend on what variable
    // 10 starts as.
    EXPECT_NE(planning.find("GV|10| = " + std::to_string(campaign().global_variables_array->item(10)) + "\n\n\n"
                            "REMOVED PLANS \n=============\n"),
              std::string::npos);
}

// The debug logs are a developer's aid: a folder that refuses them costs one error-log line per log and
// the game goes on, with the logs it can write.
class UnwritableDebugLogs : public TurnTest {
  protected:
    // Three ends of turn with the logs on; the logs named in the error log, each line checked.
    std::vector<std::string> logs_reported_over_three_turns(
        const std::function<void(const fs::path&)>& refuse) {
        start();
        window().debug_logs = true;
        game().options->ai = true;
        const fs::path logs = host_path(headless_program_folder() + "DEBUGLOGS");
        fs::remove_all(logs);
        // Old error lines are removed so that the ones read below come from these three turns.
        fs::remove(host_path(headless_program_folder() + "ERROR\\errorlog.txt"));
        // The obstacle goes in after the folder is wiped and before the first end of turn, so it
        // meets the first attempt to write.
        refuse(logs);
        for (int turn = 0; turn < 3; ++turn) EXPECT_NO_THROW(window().handle_end_turn());
        EXPECT_TRUE(Date::make(1914, 8, 1) < campaign().date);
        std::vector<std::string> reported;
        for (const std::string& line : headless.error_log_lines()) {
            const std::string head =
                "FAILED(append_debug_log):  Cannot write the debug log " + logs.string() + "/";
            const size_t at = line.find(head);
            EXPECT_NE(at, std::string::npos) << line;
            // The log's name runs from the end of the fixed head to the next colon.
            if (at != std::string::npos)
                reported.push_back(
                    line.substr(at + head.size(), line.find(':', at + head.size()) - at - head.size()));
        }
        // Sorting makes the result independent of the order of writing. Duplicates are kept, so a
        // log reported on two turns would fail the comparison.
        std::sort(reported.begin(), reported.end());
        return reported;
    }
};

TEST_F(UnwritableDebugLogs, AFolderThatCannotBeMadeSkipsEveryLogOnce) {
    // A plain file at the folder's path keeps the directory from being created.
    const auto reported =
        logs_reported_over_three_turns([](const fs::path& logs) { std::ofstream(logs) << "in the way"; });
    EXPECT_EQ(reported, (std::vector<std::string>{"decision.log", "summaries.log", "weather.log"}));
}

TEST_F(UnwritableDebugLogs, ALogOnAFullDiskIsSkippedAndTheOthersAreWritten) {
    const auto reported = logs_reported_over_three_turns([](const fs::path& logs) {
        fs::create_directories(logs);
        // On Linux /dev/full can be opened, but writes to it fail as on a full disk, so the
        // failure comes at the write and not at the open.
        fs::create_symlink("/dev/full", logs / "weather.log");
    });
    EXPECT_EQ(reported, (std::vector<std::string>{"weather.log"}));
    EXPECT_NE(read_program_file("DEBUGLOGS\\summaries.log"), "");
}

TEST_F(TurnTest, ALogPastItsCapKeepsItsNewerHalf) {
    start();
    // 1023 characters and the newline make 1 KiB a line.
    const std::string line(1023, 'a');
    std::string old;
    for (int i = 0; i < 8 * 1024; ++i) old += line + "\n";  // 8 MiB exactly
    window().append_debug_log("research.log", old);
    window().append_debug_log("research.log", "newest\n");
    const std::string log = read_program_file("DEBUGLOGS\\research.log");
    // The second append finds the log at its cap, so the newer 4 MiB stay and the 7 bytes of the
    // new line follow.
    EXPECT_EQ(log.size(), old.size() / 2 + 7);
    EXPECT_EQ(log.substr(log.size() - 7), "newest\n");
}

}  // namespace
}  // namespace qz7::testing
