#pragma once
// The computer's turn on a small headless game: Germany (the player, Axis, moving first) west of
// France (the computer, Allied), at war, with ships of both at sea. Each step of the turn is logged
// into the recorder's trace as "step NAME", in order with the texts and the pending messages; the
// map assessment is stood in for (it has tests of its own), and a test may stand in for any other step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

inline constexpr int32_t kComputerGermany = 6;
inline constexpr int32_t kComputerFrance = 2;

inline const std::string kComputerTurnCampaign = campaign_table("Computer Turn Test", {5, 3}, R"(
research = true
diplomacy = true
purchases = true
)") + R"(
[economy]
turn_length = 7
collect = true
)" + fair_weather_zone("Plain") + major_country("germany", "axis", 200, {2, 2}, R"(at_war = ["france"])") +
    major_country("france", "allied", 200, {8, 2}) + R"(
[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~
~..........~
~..........~
~::::::::::~
~~~~~~~~~~~~
~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~~~
~GGGGGFFFFF~
~GGGGGFFFFF~
~GGGGGFFFFF~
~~~~~~~~~~~~
~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~
~..........~
~..........~
~..........~
~~~~~~~~~~~~
~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 2]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [8, 2]
name = "Paris"

[[map.resource]]
kind = "port"
at = [9, 3]
name = "Brest"

[[map.resource]]
kind = "port"
at = [2, 3]
name = "Kiel"

[[unit]]
country = "germany"
type = "corps"
at = [5, 2]

[[unit]]
country = "germany"
type = "corps"
at = [4, 1]

[[unit]]
country = "france"
type = "corps"
at = [6, 2]

[[unit]]
country = "france"
type = "corps"
at = [7, 1]

[[unit]]
country = "france"
type = "destroyer"
at = [8, 4]

[[unit]]
country = "germany"
type = "cruiser"
at = [3, 4]
)";

// The steps of the map assessment, which the driver's tests stand in for.
inline const std::set<std::string, std::less<>>& assessment_steps() {
    static const std::set<std::string, std::less<>> steps = {
        "calculate_offensive_power_map",
        "calculate_defensive_power_map",
        "calculate_sorted_offensive_land_unit_list",
        "calculate_sorted_defensive_land_unit_list",
        "calculate_sorted_offensive_naval_unit_list",
        "calculate_sorted_defensive_naval_unit_list",
        "calculate_sorted_amphibious_transport_list",
        "calculate_sorted_naval_fleet_list",
        "calculate_tactical_land_maps",
        "calculate_tactical_air_maps",
        "calculate_tactical_naval_maps",
        "calculate_sorted_threatened_city_by_land_list",
        "calculate_sorted_threatened_city_by_air_list",
        "calculate_sorted_threatened_city_by_naval_list",
        "calculate_sorted_threatened_port_by_land_list",
        "calculate_sorted_threatened_port_by_air_list",
        "calculate_sorted_threatened_port_by_naval_list",
        "increment_plans",
    };
    return steps;
}

// What the computer's turns left: the actions handed to the playback, the state and the draws.
struct TurnOutcome {
    std::vector<ReplayEntry> log;
    uint64_t digest = 0;
    int64_t draws = 0;
};

inline void expect_same(const TurnOutcome& a, const TurnOutcome& b) {
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.draws, b.draws);
}

// Everything the player sees of the computer's turn changed, none of what it decides: the speed and
// showing of its moves, its messages and the view.
inline void change_what_the_player_sees(HeadlessGame& headless) {
    MainWindow& w = headless.window;
    w.quick_animation = !w.quick_animation;
    w.show_moves = !w.show_moves;
    w.messages_ai_turn = !w.messages_ai_turn;
    w.messages_popups = !w.messages_popups;
    w.map_offset_x += 2;
    w.map_offset_y += 1;
    headless.ui->visible_columns = 7;
    headless.ui->visible_rows = 5;
}

class ComputerTurnTest : public ::testing::Test {
  protected:
    // A stand-in for a step: called with how many times the step came before (0 the first time).
    using StandIn = std::function<void(int32_t earlier_calls)>;

    template <class Edit>
    void start_with(Edit edit, HeadlessStart how = {}) {
        Ref<Campaign> c = campaign_from_toml(kComputerTurnCampaign);
        edit(*c);
        how.computer_plays = true;
        how.fake_clock = true;
        headless.start(c, how);
        log_steps();
    }
    void start(HeadlessStart how = {}) {
        start_with([](Campaign&) {}, how);
    }
    // Every step logged into the trace; the assessment and the given steps stood in for.
    void log_steps() {
        window().ai_step_override = [this](std::string_view routine) {
            if (routine == "animate_artificial_intelligence") return false;
            const std::string name(routine);
            ui().trace.push_back("step " + name);
            const int32_t earlier = step_calls[name]++;
            if (const auto at = stand_ins.find(name); at != stand_ins.end()) {
                at->second(earlier);
                return true;
            }
            return assessment_steps().contains(routine);
        };
    }
    // The computer's turn as the end of the player's turn runs it, without the rest of that end.
    void play_computer_turn(bool quick_logic) {
        campaign().axis_turn = game().options->axis_ai;
        game().movement_state_changed();
        window().quick_logic = quick_logic;
        window().ai_turn = true;
        window().playing_replay = true;
        window().run_end_turn = false;
        ui().clear();
        step_calls.clear();
        window().animate_artificial_intelligence();
    }
    // The steps of the trace in order, without the "step " prefix.
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        for (const std::string& t : headless.ui->trace)
            if (t.rfind("step ", 0) == 0) out.push_back(t.substr(5));
        return out;
    }
    // The naval group's rerun follows the recheck that saw a ship moved: the recheck's step `after`, the
    // new snapshot, a fresh old one, then the group.
    void expect_naval_rerun_after(const std::string& after) const {
        const std::vector<std::string> all = steps();
        const auto first_group = std::find(all.begin(), all.end(), "animate_destroyer_unit_combat");
        ASSERT_NE(first_group, all.end());
        const auto rerun = std::find(first_group + 1, all.end(), "animate_destroyer_unit_combat");
        ASSERT_NE(rerun, all.end());
        ASSERT_GE(rerun - all.begin(), 3);
        EXPECT_EQ(*(rerun - 1), "calculate_naval_map_snapshot_old");
        EXPECT_EQ(*(rerun - 3), after);
    }
    int32_t count_of(const std::string& step) const {
        int32_t n = 0;
        for (const std::string& s : steps()) n += s == step;
        return n;
    }
    std::string text(const char* key, int dots) {
        return window().localized_text(key) + std::string(size_t(dots), '.');
    }

    // A unit of the country, commanded by its parent, on the tile.
    Ref<Unit> stand(int32_t country_id, int32_t type, MapPosition at) {
        Ref<Unit> u = campaign::make_unit(type);
        u->country_id = country_id;
        u->control_id = game().country(country_id)->parent_id;
        u->strength = 10;
        u->action_points = 10;
        u->strikes = 1;
        game().add_unit(u, at);
        return u;
    }
    // Moves the unit on `from` to `to` as a phase would, through the unit map's own routines.
    void shift(const MapPosition& from, const MapPosition& to) {
        const Ref<Unit> u = game().unit_at(from);
        ASSERT_TRUE(u);
        game().remove_unit(from);
        game().add_unit(u, to);
    }

    Game& game() { return headless.game(); }
    Campaign& campaign() { return headless.campaign(); }
    MainWindow& window() { return headless.window; }
    RecordingTurnUi& ui() { return *headless.ui; }

    HeadlessGame headless;
    std::map<std::string, StandIn, std::less<>> stand_ins;
    std::map<std::string, int32_t, std::less<>> step_calls;
};

}  // namespace qz7::testing
