/*
 * Supplies a small map written out as text and a fixture that starts a game on it, changes it and
 * reads back what happened. SetUp leaves a new game with popups on and an empty record of decision
 * events, so a test can call it again between cases. Tests then place units and change holders,
 * run a handler of the window, and check belligerence, summary lines or the recorded handler
 * calls. The named cells repeat positions from the campaign text, so moving a town there means
 * changing its constant too.
 */
#pragma once
// A campaign for surrenders, armistices and decisions in 1917: Germany (Axis) at war with France and
// Britain (Allied). France has Paris and two alternate capitals, Lyon and Bordeaux; Belgium is an Allied
// minor under France; Britain holds a strip south of Belgium. Every test starts on the Axis turn.
#include "engine/records/unit_kinds.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/turn/event_scripts_test.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

inline constexpr int32_t kBritain = 1;

// The three grids must agree in size, 12 columns by 6 rows, and a position is [column, row]
// counted from 0. The order of France's capitals matters: the government moves to the first
// alternate its side still holds, Lyon before Bordeaux.
inline const std::string kSurrenderCampaign = std::string(R"(
[campaign]
name = "Surrender Test"
start_date = 1917-03-01
end_date = 1918-03-01
center_position = [6, 2]
first_side = "axis"

[economy]
turn_length = 7
)") + fair_weather_zone("Plain") + major_country("germany", "axis", 200, {2, 2}, R"(
at_war = ["france", "uk", "belgium"]
build.corps = { cost = 100, limit = 3, names = ["A Corps", "B Corps"] }
)") + R"(
[country.france]
alignment = "allied"
mobilization = 100
mpp = 300
capitals = [[8, 2], [7, 4], [9, 4]]
industrial_centers = [[8, 2]]
supply_centers = [[8, 2]]
build.corps = { cost = 100, limit = 3, names = ["1er Corps", "2e Corps"] }
)" + major_country("uk", "allied", 300, {4, 4}) + R"(
[country.belgium]
alignment = "allied"
mobilization = 100
parent_id = "france"
axis_parent_id = "germany"
allied_parent_id = "france"
capitals = [[5, 1]]

[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~~~~~~~
~..........~
~..........~
~..........~
~..........~
~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france", "B" = "belgium", "U" = "uk" }
grid = '''
~~~~~~~~~~~~
~GGGBBFFFFF~
~GGGBBFFFFF~
~GGGUUFFFFF~
~GGGUUFFFFF~
~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~
~..........~
~..........~
~..........~
~..........~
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
kind = "city"
at = [7, 4]
name = "Lyon"

[[map.resource]]
kind = "city"
at = [9, 4]
name = "Bordeaux"

[[map.resource]]
kind = "city"
at = [7, 1]
name = "Reims"

[[map.resource]]
kind = "village"
at = [6, 3]
name = "Sedan"

[[map.resource]]
kind = "capital"
at = [5, 1]
name = "Brussels"

[[map.resource]]
kind = "capital"
at = [4, 4]
name = "London"

[[unit]]
country = "germany"
type = "corps"
at = [3, 2]

[[unit]]
country = "france"
type = "corps"
at = [9, 3]
)";

inline const MapPosition kParis{8, 2};
inline const MapPosition kLyon{7, 4};
inline const MapPosition kBordeaux{9, 4};
inline const MapPosition kReims{7, 1};
inline const MapPosition kSedan{6, 3};
inline const MapPosition kBrussels{5, 1};

class SurrenderTest : public TurnTest {
  protected:
    void SetUp() override {
        start_traced(kSurrenderCampaign);
        window().messages_popups = true;
        window().messages_ai_turn = true;
        // The window outlives a game: what one end of turn keeps starts empty, as at the next.
        window().end_of_turn_decision_events_run->wipe_out();
        // Scripted surrenders depend on whose turn it is, so a start on the other side would
        // mislead the tests.
        ASSERT_TRUE(campaign().axis_turn);
    }
    // Named by its cell.
    Ref<Unit> stand(int32_t country_id, int32_t type, MapPosition at) {
        // The unit at {7, 3} becomes "Unit 73". Rows have one digit, so no two cells share a name.
        return TurnTest::stand(country_id, type, at, "Unit " + std::to_string(at.x) + std::to_string(at.y));
    }
    void hold(MapPosition at, int32_t holder) { game().set_new_tile_control(at, holder); }
    std::string text(const char* key) { return window().localized_text(key); }
    std::string name(int32_t id) { return window().country_names().item(id); }
    std::vector<std::string> summary_texts() {
        std::vector<std::string> out;
        for (const SummaryEntry& s : window().activity_summary_list) out.push_back(s.text);
        return out;
    }
    // Reads one direction only, so a war between two countries takes two calls. An armistice
    // leaves 0 in the entry, while -1 means the list has no entry for the other country.
    int32_t entry(int32_t id, int32_t other) {
        for (const auto& b : *country(id).belligerence_list)
            if (b->id == other) return b->belligerence;
        return -1;
    }
    std::vector<std::string> handlers() {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; other trace entries are skipped.
        for (const std::string& t : ui().trace)
            if (t.rfind("handle_", 0) == 0) out.push_back(t);
        return out;
    }
};

}  // namespace qz7::testing
