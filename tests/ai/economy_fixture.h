#pragma once
// The computer's economy passes on a small headless game: Germany (Axis, the computer, moving) west of
// France (Allied, the player), at war, on open land above a coast of ports; Austria on the Axis side
// below full mobilization, Italy neutral, Belgium a minor. The passes are called as the tail of the
// computer's turn calls them; the playback waits on the fake clock. Units come from their country's
// tables at full strength and supply; the lists the passes walk are the test's own unless it asks the
// assessment for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/fixtures/turn/units_from_tables.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

inline constexpr int32_t kEconomyFrance = 2;
inline constexpr int32_t kEconomyItaly = 3;
inline constexpr int32_t kEconomyGermany = 6;
inline constexpr int32_t kEconomyAustria = 7;
inline constexpr int32_t kEconomyBelgium = 15;
inline constexpr MapPosition kEconomyBerlin{2, 2};
inline constexpr MapPosition kEconomyParis{15, 2};
inline constexpr MapPosition kEconomyKiel{3, 5};

inline const std::string kEconomyCampaign =
    campaign_table("Economy Test", {8, 3}, "research = true\ndiplomacy = true\n") + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") +
    major_country("germany", "axis", 5000, {2, 2}, R"(at_war = ["france"])") + R"(
[country.austria_hungary]
alignment = "axis"
mobilization = 50
mpp = 100
)" + major_country("france", "allied", 5000, {15, 2}) + R"(
[country.italy]
alignment = "neutral"
mobilization = 20

[country.belgium]
alignment = "neutral"
axis_parent_id = "germany"
allied_parent_id = "france"

[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~~~~~~~
~................~
~................~
~................~
~................~
~::::::::::::::::~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~~~~~~~~~
~GGGGGGGGFFFFFFFF~
~GGGGGGGGFFFFFFFF~
~GGGGGGGGFFFFFFFF~
~GGGGGGGGFFFFFFFF~
~GGGGGGGGFFFFFFFF~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~~~~~~~
~................~
~................~
~................~
~................~
~................~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 2]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [15, 2]
name = "Paris"

[[map.resource]]
kind = "port"
at = [3, 5]
name = "Kiel"

[[map.resource]]
kind = "port"
at = [14, 5]
name = "Brest"
)";

class EconomyTest : public ::testing::Test {
  public:
    void SetUp() override {
        HeadlessStart how;
        how.axis_ai = true;
        how.fake_clock = true;
        how.trace_draws = true;
        headless.start(campaign_from_toml(kEconomyCampaign), how);
        MainWindow& w = window();
        w.ai_turn = true;
        w.playing_replay = true;
        w.quick_animation = false;
        Campaign& c = campaign();
        c.reinforcement = true;
        c.elite_reinforcement = true;
        c.upgrades = true;
        Game& g = game();
        g.sorted_defensive_land_unit_list = make_ref<PositionList>();
        for (Ref<PositionList>* list :
             {&g.sorted_threatened_city_by_land_list, &g.sorted_threatened_city_by_air_list,
              &g.sorted_threatened_city_by_naval_list})
            *list = make_ref<PositionList>();
        replays.entries.clear();
        replays.attach(w);
        ui().clear();
        headless.draws.clear();
    }
    void TearDown() override { ReplayLog::detach(window()); }

    Game& game() { return headless.game(); }
    Campaign& campaign() { return headless.campaign(); }
    MainWindow& window() { return headless.window; }
    RecordingTurnUi& ui() { return *headless.ui; }
    Country& country(int32_t id) { return *game().country(id); }

    // A unit of the kind from its country's tables on the tile, ready to act.
    template <class T = Unit>
    Ref<T> put(int32_t country_id, int32_t kind, MapPosition at, int32_t strength = 10,
               const std::string& name = "") {
        Ref<Unit> u = unit_from_tables(game(), country_id, kind);
        u->control_id = country(country_id).parent_id;
        u->cost = country(country_id).unit_build_info->cost_array->item(kind);
        u->strength = strength;
        u->name = name;
        game().add_unit(u, at);
        return u.as<T>();
    }
    Ref<Resource> place(int32_t kind, MapPosition at, const std::string& name = "") {
        Ref<Resource> r = campaign::make_resource(kind, kind == Game::village_id ? 5 : 10);
        r->name = name;
        campaign().resource_map->put(r, at);
        game().movement_state_changed_at(at);
        return r;
    }
    // The tile goes to the country (its owner and holder).
    void owned_by(int32_t country_id, MapPosition at) {
        game().tile_at(at)->country_id = country_id;
        game().tile_at(at)->control_id = country_id;
        game().movement_state_changed_at(at);
    }
    void listed(std::initializer_list<MapPosition> positions) {
        for (const MapPosition& p : positions) game().sorted_defensive_land_unit_list->extend(p);
    }
    // Fog of war on, and what the player sees of the tile.
    void fogged(MapPosition at, int32_t seen) {
        game().options->fog_of_war = true;
        campaign().ai_fog_of_war_map->put(seen, at);
    }
    // From here on the generator gives these results, first first: the game's generator restarts
    // at the first seed that does. Each wanted draw is {'b', percent, 0, 0 or 1} or {'i', low, high, n}.
    void next_draws(const std::vector<RandomDraw>& wanted) {
        for (int32_t seed = 1; seed < 1000000; ++seed) {
            RandomGenerator probe(seed);
            bool all = true;
            for (const RandomDraw& d : wanted) {
                const int32_t got =
                    d.kind == 'b' ? int32_t(probe.random_boolean(d.a)) : probe.random_integer(d.a, d.b);
                if (got != d.result) {
                    all = false;
                    break;
                }
            }
            if (!all) continue;
            game().rnd = RandomGenerator(seed);
            game().rnd.set_trace(&headless.draws);
            headless.draws.clear();
            return;
        }
        FAIL() << "no seed gives the wanted draws";
    }
    // "b50 i2,3" in draw order.
    std::string drawn() const {
        std::string s;
        for (const RandomDraw& d : headless.draws) {
            if (!s.empty()) s += ' ';
            s += d.kind == 'i' ? "i" + std::to_string(d.a) + "," + std::to_string(d.b)
                               : "b" + std::to_string(d.a);
        }
        return s;
    }
    // The records played, as "type:x,y value_1" and "+air" for a carrier's aircraft.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const ReplayEntry& e : replays.entries) {
            std::string s = std::to_string(e.type) + ":";
            if (e.start_position)
                s += std::to_string(e.start_position->x) + "," + std::to_string(e.start_position->y);
            s += " " + std::to_string(e.value_1);
            if (e.defender_suppression) s += "+air";
            out.push_back(s);
        }
        return out;
    }
    // The working texts after the pass's first, which is its "#THINKING=..." line.
    std::vector<std::string> lines() const {
        const std::vector<std::string>& all = headless.ui->working_texts;
        return all.empty() ? all : std::vector<std::string>(all.begin() + 1, all.end());
    }
    std::string text(const char* key) { return window().localized_text(key); }
    int32_t spent_on_units(int32_t id) { return country(id).losses->mpp_units_spent_list->last(); }

    HeadlessGame headless;
    ReplayLog replays;
};

}  // namespace qz7::testing
