/*
 * Builds a 26 by 6 map campaign as one string and starts a game from it before each test. The
 * string joins helper output for the campaign table, the weather zone and the two majors with
 * literal blocks for the neutrals, grids, resources, units and one event. Positions tie the blocks
 * together, so a change to a country's land or capital has to be carried through the blocks that
 * name the same cells. Tests built on the fixture then read the running game through its small
 * helpers.
 */
#pragma once
// A campaign for joins, diplomacy and scripted units: Germany (Axis) and France (Allied, reaching far
// east) at war, neutral Italy to the south and neutral Belgium between them with two starting units listed on
// its capital and a city held back by a resource event.
#include "engine/core/class_registry.h"
#include "engine/records/unit_kinds.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/turn/event_scripts_test.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

// The text below gives neither of these two countries land, a capital or a unit. Id 7 lies within
// the 1 to 8 that the history tests walk as majors, id 10 outside it.
inline constexpr int32_t kAustria = 7;
inline constexpr int32_t kAlbania = 10;

// Positions are x, y counted from 0, sea border included: Belgium owns x 4 to 6 on rows 1 and 2.
// Each capital stands twice, in its country's data and as a map resource, and the held event names
// Antwerp's cell 4, 2 again; move them together. The three grids share one size.
inline const std::string kJoinCampaign = campaign_table("Join Test", {5, 2}, "diplomacy = true\n") + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + major_country("germany", "axis", 200, {2, 2}, R"(
at_war = ["france"]
build.corps = { cost = 100, limit = 3, names = ["A Corps", "B Corps", "Guard*"] }
build.hq = { cost = 200 }
hq = [{ name = "Kluck", rating = 0 }]
)") + major_country("france", "allied", 200, {9, 2}) + R"(
[country.italy]
alignment = "neutral"
mobilization = 20
capitals = [[5, 4]]

[country.belgium]
alignment = "neutral"
mobilization = 0
axis_parent_id = "germany"
allied_parent_id = "france"
capitals = [[5, 1]]

[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~~~
~........................~
~........................~
~........................~
~........................~
~~~~~~~~~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france", "B" = "belgium", "I" = "italy" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~~~
~GGGBBBFFFFFFFFFFFFFFFFFF~
~GGGBBBFFFFFFFFFFFFFFFFFF~
~GGGIIIFFFFFFFFFFFFFFFFFF~
~GGGIIIFFFFFFFFFFFFFFFFFF~
~~~~~~~~~~~~~~~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~~~
~........................~
~........................~
~........................~
~........................~
~~~~~~~~~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 2]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [9, 2]
name = "Paris"

[[map.resource]]
kind = "capital"
at = [5, 4]
name = "Rome"

[[map.resource]]
kind = "capital"
at = [5, 1]
name = "Brussels"

[[map.resource]]
kind = "city"
at = [4, 2]
name = "Antwerp"

[[map.resource]]
kind = "village"
at = [6, 2]
name = "Namur"

[[unit]]
country = "germany"
type = "corps"
at = [3, 2]

[[unit]]
country = "france"
type = "corps"
at = [7, 2]

[[unit]]
country = "belgium"
type = "corps"
at = [5, 1]
initial = true

[[unit]]
country = "belgium"
type = "corps"
at = [5, 1]
initial = true

[[event.resource]]
name = "Antwerp held"
country_id = "belgium"
date = 1916-01-01
list = [[4, 2]]
)";

class JoinTest : public TurnTest {
  protected:
    void SetUp() override { start_traced(kJoinCampaign); }
    size_t draws() const { return headless.draws.size(); }
    // The cells of a country, in map order.
    std::vector<MapPosition> tiles_of(int32_t id) {
        std::vector<MapPosition> cells;
        // Columns are the outer loop, so by the owner grid Belgium gives (4,1), (4,2), (5,1),
        // (5,2), (6,1), (6,2). Tests that compare whole lists depend on this order.
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y)
                if (game().tile_at({x, y})->country_id == id) cells.push_back({x, y});
        return cells;
    }
};

}  // namespace qz7::testing
