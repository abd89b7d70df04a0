#pragma once
// The opportunity pass on a small headless game: Germany (Axis, the computer, moving) west of France
// (Allied, the player), at war, on open land. The pass is called as the computer's turn calls it,
// with the side's land units listed by the test in the order the pass walks them back to front; the
// playback waits on the fake clock. Units come from their country's tables, at full strength and
// supplied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/fixtures/turn/units_from_tables.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

inline constexpr int32_t kOpportunityGermany = 6;
inline constexpr int32_t kOpportunityFrance = 2;

inline const std::string kOpportunityCampaign = campaign_table("Opportunity Test", {7, 4}) + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + major_country("germany", "axis", 200, {2, 4}, R"(at_war = ["france"])") +
    major_country("france", "allied", 200, {15, 4}) + R"(
[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~~~~~~~~~~~~~
~................~
~................~
~................~
~................~
~................~
~................~
~................~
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
~GGGGGGGGFFFFFFFF~
~GGGGGGGGFFFFFFFF~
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
~................~
~................~
~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 4]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [15, 4]
name = "Paris"
)";

class OpportunityTest : public ::testing::Test {
  public:
    void SetUp() override {
        HeadlessStart how;
        how.axis_ai = true;
        how.fake_clock = true;
        how.trace_draws = true;
        headless.start(campaign_from_toml(campaign_source()), how);
        MainWindow& w = window();
        w.ai_turn = true;
        w.playing_replay = true;
        w.messages_ai_turn = true;
        game().sorted_offensive_land_unit_list = make_ref<PositionList>();
        replays.attach(w);
        ui().clear();
        headless.draws.clear();
    }
    void TearDown() override { ReplayLog::detach(window()); }
    // The map the test plays on.
    virtual const char* campaign_source() const { return kOpportunityCampaign.c_str(); }

    Game& game() { return headless.game(); }
    Campaign& campaign() { return headless.campaign(); }
    MainWindow& window() { return headless.window; }
    RecordingTurnUi& ui() { return *headless.ui; }
    Country& country(int32_t id) { return *game().country(id); }

    // A unit of the kind from its country's tables on the tile; a German one joins the end of the
    // pass's list (the pass takes it first).
    template <class T = Unit>
    Ref<T> put(int32_t country_id, int32_t kind, MapPosition at, const std::string& name = "") {
        Ref<Unit> u = unit_from_tables(game(), country_id, kind);
        u->name = name;
        game().add_unit(u, at);
        if (country_id == kOpportunityGermany) game().sorted_offensive_land_unit_list->extend(at);
        return u.as<T>();
    }
    Ref<Resource> place(int32_t kind, MapPosition at, const std::string& name = "") {
        auto r = kind >= Game::fortification_id ? Ref<Resource>(make_ref<Fortification>()) : make_ref<Resource>();
        r->id = kind;
        r->type_id = 1;
        r->name = name;
        r->strength = 5;
        game().campaign->resource_map->put(r, at);
        game().movement_state_changed_at(at);
        return r;
    }
    // The tile goes to France (its owner and holder).
    void french(MapPosition at) {
        game().tile_at(at)->country_id = kOpportunityFrance;
        game().tile_at(at)->control_id = kOpportunityFrance;
        game().movement_state_changed_at(at);
    }
    Ref<PlanEvent> plan_at(int32_t kind, MapPosition at) {
        auto p = make_ref<PlanEvent>();
        p->id = kind;
        p->country_id = kOpportunityGermany;
        p->goal_position_list = make_ref<List<MapPosition>>();
        p->goal_position_list->extend({15, 4});
        p->size = 1;
        campaign().plan_event_list->extend(p);
        campaign().plan_map->put(p, at);
        return p;
    }
    void pass(std::optional<MapPosition> stop = std::nullopt) { window().animate_opportunity_movement(stop); }

    // "b50 i2,3" in draw order.
    std::string drawn() const {
        std::string s;
        for (const RandomDraw& d : headless.draws) {
            if (!s.empty()) s += ' ';
            s += d.kind == 'i' ? "i" + std::to_string(d.a) + "," + std::to_string(d.b) : "b" + std::to_string(d.a);
        }
        return s;
    }
    // The records played, as "type:x,y>x,y v1/v2".
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const ReplayEntry& e : replays.entries) {
            std::string s = std::to_string(e.type) + ":";
            if (e.start_position) s += std::to_string(e.start_position->x) + "," + std::to_string(e.start_position->y);
            s += ">";
            if (e.end_position) s += std::to_string(e.end_position->x) + "," + std::to_string(e.end_position->y);
            if (e.type != 4) s += " " + std::to_string(e.value_1) + "/" + std::to_string(e.value_2);
            out.push_back(s);
        }
        return out;
    }

    HeadlessGame headless;
    ReplayLog replays;
};

}  // namespace qz7::testing
