#pragma once
// The computer's own plans on a small headless game: Germany (Axis, the computer, moving) at war with
// Belgium (an Allied minor), France and Britain (Allied majors), on one strip of open land from west to
// east. Towns, units, plans and the tactical values are set by each test; the connection maps are those
// of the start until a test asks for them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/game.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

inline constexpr int32_t kPlansBritain = 1;
inline constexpr int32_t kPlansFrance = 2;
inline constexpr int32_t kPlansGermany = 6;
inline constexpr int32_t kPlansBelgium = 15;

inline const std::string kOwnPlansCampaign = campaign_table("Own Plans Test", {11, 3}) + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") +
    major_country("germany", "axis", 200, {2, 3}, R"(at_war = ["france", "uk", "belgium"])") +
    major_country("france", "allied", 200, {15, 3}) + major_country("uk", "allied", 200, {21, 3}) + R"(
[country.belgium]
alignment = "allied"
mobilization = 100
parent_id = "france"
axis_parent_id = "germany"
allied_parent_id = "france"
capitals = [[9, 3]]

[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~
~......................~
~......................~
~......................~
~......................~
~......................~
~......................~
~~~~~~~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france", "B" = "belgium", "U" = "uk" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~
~GGGGGGGBBBFFFFFFFUUUUU~
~GGGGGGGBBBFFFFFFFUUUUU~
~GGGGGGGBBBFFFFFFFUUUUU~
~GGGGGGGBBBFFFFFFFUUUUU~
~GGGGGGGBBBFFFFFFFUUUUU~
~GGGGGGGBBBFFFFFFFUUUUU~
~~~~~~~~~~~~~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~
~......................~
~......................~
~......................~
~......................~
~......................~
~......................~
~~~~~~~~~~~~~~~~~~~~~~~~
'''
)";

class OwnPlansTest : public ::testing::Test {
  public:
    void SetUp() override {
        HeadlessStart how;
        how.axis_ai = true;
        how.fake_clock = true;
        how.trace_draws = true;
        headless.start(campaign_from_toml(kOwnPlansCampaign), how);
        campaign().axis_turn = true;
        window().ai_turn = true;
        // Only what a test puts down: no towns, no plans.
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y)
                campaign().resource_map->put(Ref<Resource>(), x, y);
        game().movement_state_changed();
        ui().clear();
        headless.draws.clear();
    }

    Game& game() { return headless.game(); }
    Campaign& campaign() { return headless.campaign(); }
    MainWindow& window() { return headless.window; }
    RecordingTurnUi& ui() { return *headless.ui; }
    Country& country(int32_t id) { return *game().country(id); }

    // A unit of the kind, owned and commanded by the country.
    Ref<Unit> put(int32_t country_id, int32_t kind, MapPosition at) {
        Ref<Unit> u = campaign::make_unit(kind);
        u->country_id = country_id;
        u->control_id = country_id;
        u->strength = 10;
        game().add_unit(u, at);
        return u;
    }
    Ref<Resource> town(int32_t kind, MapPosition at) {
        auto r = make_ref<Resource>();
        r->id = kind;
        r->type_id = 1;
        r->strength = 5;
        campaign().resource_map->put(r, at);
        game().movement_state_changed_at(at);
        return r;
    }
    void hold(MapPosition at, int32_t owner, int32_t holder) {
        game().tile_at(at)->country_id = owner;
        game().tile_at(at)->control_id = holder;
        game().movement_state_changed_at(at);
    }
    // The four values the tile's unit is weighed by.
    void weigh(MapPosition at, float land_threat, float air_threat, float land_defence, float air_defence) {
        game().tactical_land_threat_map->put(land_threat, at);
        game().tactical_air_threat_map->put(air_threat, at);
        game().tactical_land_defence_map->put(land_defence, at);
        game().tactical_air_defence_map->put(air_defence, at);
    }
    // The land connection maps again, after a test changed the ground.
    void connections() {
        Game& g = game();
        g.calculate_land_connection_map_without_neutral_tiles();
        g.calculate_land_connection_map_with_neutral_tiles();
        g.calculate_land_connection_map_with_full_mobilization();
        g.calculate_land_connection_map_without_enemy_tiles();
        g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
    }

    // A plan in force as a script would have it: every list present and empty, a start ratio set.
    Ref<PlanEvent> plan(int32_t kind, MapPosition goal, int32_t country_id = kPlansGermany) {
        auto p = make_ref<PlanEvent>();
        p->id = kind;
        p->country_id = country_id;
        p->list =
            Ref<Object>(ClassRegistry::instance().make(event_list_class(PlanEvent::static_class_name())));
        p->goal_position_list = make_ref<List<MapPosition>>();
        p->goal_position_list->extend(goal);
        p->friendly_position_list = make_ref<List<MapPosition>>();
        p->tactical_condition_list = make_ref<TacticalConditionList>();
        p->activate_list = make_ref<Mobilization2ConditionList>();
        p->cancel_list = make_ref<Mobilization2ConditionList>();
        p->global_variable = make_ref<GlobalVariableStruct>();
        p->link = make_ref<LinkStruct>();
        p->start_ratio = 1.0f;
        p->length = 5;
        p->build_length = 5;
        campaign().plan_event_list->extend(p);
        return p;
    }
    // A unit of the kind on the tile, in the plan.
    Ref<Unit> member(const Ref<PlanEvent>& p, int32_t kind, MapPosition at) {
        Ref<Unit> u = put(p->country_id, kind, at);
        game().add_entry_to_plan(at, p);
        return u;
    }
    // The plans of the country in list order, as "kind@x,y:size".
    std::vector<std::string> plans_of(int32_t country_id) {
        std::vector<std::string> out;
        for (const Ref<PlanEvent>& p : *campaign().plan_event_list)
            if (p->country_id == country_id)
                out.push_back(std::to_string(p->id) + "@" + std::to_string(p->goal().x) + "," +
                              std::to_string(p->goal().y) + ":" + std::to_string(p->size));
        return out;
    }
    // The plan marked on the tile, as "kind@x,y", or "free".
    std::string mark(MapPosition at) {
        const Ref<PlanEvent> p = campaign().plan_map->item(at);
        if (!p) return "free";
        return std::to_string(p->id) + "@" + std::to_string(p->goal().x) + "," + std::to_string(p->goal().y);
    }
    void assign() { window().handle_plan_secondary_assignment(); }
    void remove() { window().handle_plan_removals(); }

    HeadlessGame headless;
};

}  // namespace qz7::testing
