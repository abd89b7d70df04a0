#pragma once
// The campaign's scripted plans on a small headless game: Germany (Axis, moving) west of France
// (Allied), at war, with neutral Holland at peace between their northern halves; a coast along the
// south with Germany's ports Kiel (strong) and Hamburg (weak) and France's Brest; an inland lake in
// Germany that a German sea loop reaches from the southern sea. The map has no units: a test puts
// those it needs. The templates of every kind are taken off the template list at the start and a
// test puts back those it wants, by name.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/deep.h"
#include "engine/game.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

inline constexpr int32_t kPlanGermany = 6;
inline constexpr int32_t kPlanFrance = 2;
inline constexpr int32_t kPlanHolland = 29;

// Places of the map.
inline constexpr MapPosition kPlanBerlin{2, 4};
inline constexpr MapPosition kPlanKiel{3, 6};
inline constexpr MapPosition kPlanHamburg{6, 6};
inline constexpr MapPosition kPlanAmsterdam{7, 2};
inline constexpr MapPosition kPlanLiege{10, 4};
inline constexpr MapPosition kPlanAachen{6, 4};
inline constexpr MapPosition kPlanParis{14, 3};
inline constexpr MapPosition kPlanBrest{14, 6};
inline constexpr MapPosition kPlanLake{3, 2};
// Where the loop from the southern sea starts.
inline constexpr MapPosition kPlanLoopStart{10, 8};

inline const std::string kScriptedPlanMap = campaign_table("Scripted Plans Test", {8, 5}) + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + major_country("germany", "axis", 200, {2, 4}, R"(at_war = ["france"])") +
    major_country("france", "allied", 200, {14, 3}) + R"(
[country.holland]
axis_parent_id = "germany"
allied_parent_id = "france"
capitals = [[7, 2]]

[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~~~~~~~
~................~
~..~~............~
~................~
~................~
~................~
~::::::::::::::::~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france", "H" = "holland" }
grid = '''
~~~~~~~~~~~~~~~~~~
~GGGGGHHHFFFFFFFF~
~GG~~GHHHFFFFFFFF~
~GGGGGHHHFFFFFFFF~
~GGGGGGGGFFFFFFFF~
~GGGGGGGGFFFFFFFF~
~GGGGGGGGFFFFFFFF~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~~~~~~~
~................~
~..~~............~
~................~
~................~
~................~
~................~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 4]
name = "Berlin"

[[map.resource]]
kind = "port"
at = [3, 6]
name = "Kiel"

[[map.resource]]
kind = "port"
at = [6, 6]
name = "Hamburg"

[[map.resource]]
kind = "capital"
at = [7, 2]
name = "Amsterdam"

[[map.resource]]
kind = "village"
at = [10, 4]
name = "Liege"

[[map.resource]]
kind = "village"
at = [6, 4]
name = "Aachen"

[[map.resource]]
kind = "capital"
at = [14, 3]
name = "Paris"

[[map.resource]]
kind = "port"
at = [14, 6]
name = "Brest"

[[event.loop]]
name = "Through the canal"
country_id = "germany"
list = [[10, 8]]
finish_list = [[3, 2]]
delay = 1
)";

// One template of every kind for each major, named by its kind. The transports sail from Kiel to
// Hamburg, the landings go in by Brest (the landing position at sea before it, a waypoint at the
// loop's start), the fleets gather at Kiel.
inline constexpr const char* kScriptedPlanTemplates = R"(
[[ai.garrison]]
name = "Garrison"
country_id = "germany"
goal_position_list = [[2, 4]]
min_size = 1
max_size = 1

[[ai.plan]]
name = "Fortify"
country_id = "germany"
id = 1
goal_position_list = [[7, 4]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Build Up Offensive"
country_id = "germany"
id = 2
goal_position_list = [[10, 4]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 3
build_length = 2

[[ai.plan]]
name = "Build Up Amphibious"
country_id = "germany"
id = 3
goal_position_list = [[14, 6], [10, 8], [14, 7]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 3
build_length = 2

[[ai.plan]]
name = "Build Up Transport"
country_id = "germany"
id = 4
goal_position_list = [[6, 6]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 2
build_length = 1

[[ai.plan]]
name = "Build Up Amphibious Minor"
country_id = "germany"
id = 5
goal_position_list = [[12, 6], [12, 8]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 2
build_length = 3

[[ai.plan]]
name = "Build Up Transport Minor"
country_id = "germany"
id = 6
goal_position_list = [[3, 6]]
friendly_position_list = [[5, 5]]
min_size = 1
max_size = 2
build_length = 3

[[ai.plan]]
name = "Build Up Fleet"
country_id = "germany"
id = 7
goal_position_list = [[10, 9]]
friendly_position_list = [[3, 6]]
min_size = 1
max_size = 2
build_length = 1

[[ai.plan]]
name = "Offensive"
country_id = "germany"
id = 8
goal_position_list = [[11, 3]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Defensive"
country_id = "germany"
id = 9
goal_position_list = [[2, 4]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Amphibious"
country_id = "germany"
id = 10
goal_position_list = [[16, 5], [16, 7]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Transport"
country_id = "germany"
id = 11
goal_position_list = [[6, 6], [4, 6]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Amphibious Minor"
country_id = "germany"
id = 12
goal_position_list = [[15, 6], [15, 7]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Transport Minor"
country_id = "germany"
id = 13
goal_position_list = [[5, 6], [3, 6]]
friendly_position_list = [[2, 4]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Fleet"
country_id = "germany"
id = 14
goal_position_list = [[9, 9]]
friendly_position_list = [[3, 6]]
min_size = 1
max_size = 2

[[ai.garrison]]
name = "French Garrison"
country_id = "france"
goal_position_list = [[14, 3]]
min_size = 1
max_size = 1

[[ai.plan]]
name = "French Fortify"
country_id = "france"
id = 1
goal_position_list = [[11, 4]]
friendly_position_list = [[14, 3]]
min_size = 1
max_size = 2

[[ai.plan]]
name = "French Build Up Offensive"
country_id = "france"
id = 2
goal_position_list = [[6, 4]]
friendly_position_list = [[14, 3]]
min_size = 1
max_size = 3
build_length = 1

[[ai.plan]]
name = "French Build Up Fleet"
country_id = "france"
id = 7
goal_position_list = [[8, 9]]
friendly_position_list = [[14, 6]]
min_size = 1
max_size = 2
build_length = 1

[[ai.plan]]
name = "French Defensive"
country_id = "france"
id = 9
goal_position_list = [[14, 3]]
min_size = 1
max_size = 2
)";

class ScriptedPlanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        start([](Campaign&) {});
    }

    template <class Edit>
    void start(Edit edit, HeadlessStart how = {}, const std::string& map = kScriptedPlanMap) {
        Ref<Campaign> c = campaign_from_toml(map + kScriptedPlanTemplates);
        edit(*c);
        how.fake_clock = true;
        headless = std::make_unique<HeadlessGame>();
        headless->start(c, how);
        // Too weak a port to board at.
        game().resource_at(kPlanHamburg)->strength = 4;
        List<Ref<PlanEvent>>& list = *campaign().master_plan_event_list;
        templates.clear();
        for (const Ref<PlanEvent>& t : list) templates[t->name] = t;
        list.wipe_out();
        assess();
    }

    // The template of that name, back in the template list.
    Ref<PlanEvent> use(const std::string& name) {
        const auto found = templates.find(name);
        if (found == templates.end()) throw std::runtime_error("no template " + name);
        campaign().master_plan_event_list->extend(found->second);
        return found->second;
    }
    // The template back in the list, able to activate: looked at, always triggered, of type 1 and with
    // a position condition that always holds.
    Ref<PlanEvent> ready(const std::string& name) {
        Ref<PlanEvent> t = use(name);
        t->flag = true;
        t->trigger = 100;
        t->type = 1;
        t->activate_list->wipe_out();
        auto always = make_ref<Mobilization2ConditionEventStruct>();
        always->map_position = kPlanBerlin;
        always->alignment = Game::neutral_alignment;
        t->activate_list->extend(always);
        return t;
    }
    // The plan in force of that name; void when there is none.
    Ref<PlanEvent> plan(const std::string& name) {
        for (const Ref<PlanEvent>& p : *campaign().plan_event_list)
            if (p->name == name) return p;
        return {};
    }
    // The template made a plan in force at once, with no units, as the activation makes it.
    Ref<PlanEvent> in_force(const std::string& name) {
        const Ref<PlanEvent> p = deep_copy(templates.at(name));
        p->activate_list->wipe_out();
        p->size = 0;
        campaign().plan_event_list->extend(p);
        return p;
    }

    // A unit of the country on the tile, at full strength and with its action points.
    Ref<Unit> put(int32_t country_id, int32_t type, MapPosition at, int32_t strength = 10) {
        Ref<Unit> u = campaign::make_unit(type);
        u->country_id = country_id;
        u->control_id = game().country(country_id)->parent_id;
        u->strength = strength;
        game().add_unit(u, at);
        return u;
    }
    // A transport of the kind carrying a corps of its country.
    Ref<Unit> ship(int32_t country_id, int32_t type, MapPosition at, int32_t strength = 10) {
        Ref<Unit> t = put(country_id, type, at, strength);
        Ref<Unit> cargo = campaign::make_unit(Game::corps_id);
        cargo->country_id = country_id;
        cargo->control_id = t->control_id;
        t.cast<Transport>()->unit = cargo;
        return t;
    }
    // The tile joins the plan as a fill would take it.
    void mark(const MapPosition& at, const Ref<PlanEvent>& p) { game().add_entry_to_plan(at, p); }
    // A German transport of the type, loaded with the cargo, serving the plan, with the first
    // `waypoints` positions of the plan's goal list still queued as its own list.
    Ref<Unit> loaded_for(const Ref<PlanEvent>& p, int32_t type, MapPosition at, int32_t waypoints,
                         int32_t cargo) {
        const Ref<Unit> t = ship(kPlanGermany, type, at);
        Ref<Unit> u = campaign::make_unit(cargo);
        u->country_id = kPlanGermany;
        u->control_id = t->control_id;
        t.cast<Transport>()->unit = u;
        mark(at, p);
        auto list = make_ref<PositionList>();
        for (int32_t i = 0; i < waypoints; ++i) list->extend(p->goal_position_list->i_th(i + 1));
        campaign().waypoint_map->put(list, at);
        return t;
    }

    // The analysis the plan pass reads, as a stage of the computer's turn builds it.
    void assess() {
        Game& g = game();
        g.calculate_offensive_power_map();
        g.calculate_defensive_power_map();
        g.calculate_tactical_land_maps(false);
        g.calculate_tactical_air_maps();
        g.calculate_tactical_naval_maps(false);
        g.calculate_sorted_threatened_city_by_land_list(false);
        g.calculate_sorted_threatened_city_by_air_list(false);
        g.calculate_sorted_threatened_city_by_naval_list();
        g.calculate_sorted_threatened_port_by_land_list();
        g.calculate_sorted_threatened_port_by_air_list(false);
        g.calculate_sorted_threatened_port_by_naval_list(false);
    }
    void primary_assignment() { window().handle_plan_primary_assignment(); }

    Game& game() { return headless->game(); }
    Campaign& campaign() { return headless->campaign(); }
    MainWindow& window() { return headless->window; }
    RecordingTurnUi& ui() { return *headless->ui; }

    std::unique_ptr<HeadlessGame> headless;
    std::map<std::string, Ref<PlanEvent>> templates;
};

}  // namespace qz7::testing
