// The order of the computer's turn: its stages, their assessment and plan passes, the groups and
// rechecks of the offensive, and the messages the window gets to answer in between.
#include "tests/ai/computer_turn_fixture.h"

namespace qz7::testing {
namespace {

struct Sequence {
    bool quick;
    std::vector<std::string> keys;  // the key of each assessment pass, in order
    int32_t plan_passes;
    int32_t declarations;  // plan passes with their fourth step
    int32_t air_groups;
    int32_t land_combats;
    int32_t paratroop_passes;
    int32_t naval_rechecks;
    int32_t transport_snapshots;
};

class DriverOrderTest : public ComputerTurnTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(DriverOrderTest, StagesRunTheirPassesAndGroups) {
    const Sequence& s = GetParam();
    start();
    play_computer_turn(s.quick);
    // The key of each pass is the text shown just before its first step.
    std::vector<std::string> keys;
    const std::vector<std::string>& trace = ui().trace;
    size_t texts_seen = 0;
    for (const std::string& t : trace) {
        if (t == "draw_working_text_to_screen") ++texts_seen;
        if (t == "step calculate_offensive_power_map") keys.push_back(ui().working_texts.at(texts_seen - 1));
    }
    std::vector<std::string> expected;
    for (const std::string& k : s.keys) expected.push_back(text(k.c_str(), 1));
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(count_of("handle_plan_removals"), s.plan_passes);
    EXPECT_EQ(count_of("handle_plan_primary_assignment"), s.plan_passes);
    EXPECT_EQ(count_of("handle_plan_secondary_assignment"), s.plan_passes);
    EXPECT_EQ(count_of("handle_plan_declarations_of_war"), s.declarations);
    EXPECT_EQ(count_of("animate_bomber_unit_combat"), s.air_groups);
    EXPECT_EQ(count_of("animate_artillery_unit_combat"), s.air_groups);
    EXPECT_EQ(count_of("animate_land_unit_combat"), s.land_combats);
    EXPECT_EQ(count_of("animate_paratroop_unit_combat"), s.paratroop_passes);
    EXPECT_EQ(count_of("calculate_naval_map_snapshot_new"), s.naval_rechecks);
    EXPECT_EQ(count_of("calculate_transport_map_snapshot_old"), s.transport_snapshots);
    EXPECT_EQ(count_of("animate_opportunity_movement"), 2);
    // Nothing moved at sea: no recheck reruns the naval group.
    EXPECT_EQ(count_of("animate_destroyer_unit_combat"), 1);
    // Every later pass rebuilds the fleet list; the first keeps the last turn's.
    EXPECT_EQ(count_of("calculate_sorted_naval_fleet_list"), int32_t(s.keys.size()) - 1);
    const std::vector<std::string> all = steps();
    const auto first_pass_end = std::find(all.begin(), all.end(), "calculate_tactical_land_maps");
    EXPECT_EQ(std::count(all.begin(), first_pass_end, "calculate_sorted_naval_fleet_list"), 0);
    EXPECT_EQ(std::count(all.begin(), first_pass_end, "calculate_sorted_amphibious_transport_list"), 1);

    ASSERT_FALSE(ui().working_texts.empty());
    EXPECT_EQ(ui().working_texts.front(), text("#THINKING=", 1));
    EXPECT_EQ(ui().working_texts.back(), "");
    const bool purchasing_shown =
        std::count(ui().working_texts.begin(), ui().working_texts.end(), text("#PURCHASING=", 1)) > 0;
    EXPECT_EQ(purchasing_shown, !s.quick);
    EXPECT_TRUE(window().run_end_turn);
    EXPECT_EQ(ui().count("change_cursot_to_wait"), 1);
    EXPECT_EQ(ui().count("change_cursor_to_default"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DriverOrderTest,
    ::testing::Values(Sequence{false,
                               {"#DEFENSIVE_ASSESSMENT=", "#DEFENSIVE_ASSESSMENT=", "#DEFENSIVE_ASSESSMENT=",
                                "#DEFENSIVE_ASSESSMENT=", "#OFFENSIVE_PLANNING=", "#DEFENSIVE_ASSESSMENT=",
                                "#REORGANIZATION=", "#REORGANIZATION=", "#PURCHASING="},
                               5,
                               4,
                               3,
                               2,
                               2,
                               4,
                               2},
                      Sequence{true,
                               {"#DEFENSIVE_ASSESSMENT=", "#OFFENSIVE_PLANNING=", "#REORGANIZATION="},
                               3,
                               3,
                               1,
                               1,
                               1,
                               1,
                               0}),
    [](const auto& info) { return info.param.quick ? "Quick" : "Full"; });

// The window answers one message after every text and every step from the first stage on, but not
// during the start, after a snapshot or its comparison, or between stage 4's last text and its date
// test.
TEST_P(DriverOrderTest, PendingMessagesAreHandledBetweenSteps) {
    start();
    play_computer_turn(GetParam().quick);
    const std::vector<std::string>& trace = ui().trace;
    const std::set<std::string> unpumped = {
        "step calculate_naval_map_snapshot_old", "step calculate_naval_map_snapshot_new",
        "step calculate_transport_map_snapshot_old", "step calculate_transport_map_snapshot_new"};
    size_t first_stage = 0;
    while (first_stage < trace.size() && trace[first_stage] != "step reset_combat_map") ++first_stage;
    ASSERT_LT(first_stage, trace.size());
    for (size_t i = 0; i < first_stage; ++i) EXPECT_NE(trace[i], "process_pending_message") << i;
    const auto next_step = [&](size_t i) {
        while (++i < trace.size())
            if (trace[i].rfind("step ", 0) == 0) return trace[i];
        return std::string();
    };
    for (size_t i = first_stage + 1; i < trace.size(); ++i) {
        const std::string& t = trace[i];
        // The stand-ins of phases still to come note their calls in between.
        size_t next = i + 1;
        while (next < trace.size() && trace[next].back() == ')') ++next;
        const bool followed = next < trace.size() && trace[next] == "process_pending_message";
        if (t == "draw_working_text_to_screen") {
            // Stage 4's last text: its date test and phases follow at once.
            const std::string after = next_step(i);
            const bool date_test_next =
                !GetParam().quick && (after == "step animate_protection_of_weak_fronts" ||
                                      after == "step animate_upgrades_of_naval_units_special");
            EXPECT_EQ(followed, !date_test_next) << i << " before " << after;
        } else if (unpumped.contains(t)) {
            EXPECT_FALSE(followed) << i << " " << t;
        } else if (t.rfind("step ", 0) == 0) {
            // What a phase that is built draws and answers itself lies between its step and the
            // driver's message.
            size_t end = i + 1;
            while (end < trace.size() && trace[end] != "process_pending_message" && trace[end].rfind("step ", 0) != 0)
                ++end;
            EXPECT_TRUE(end < trace.size() && trace[end] == "process_pending_message") << i << " " << t;
            i = end - 1;
        }
    }
    EXPECT_EQ(trace.back(), "process_pending_message");
}

}  // namespace
}  // namespace qz7::testing
