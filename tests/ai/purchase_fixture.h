/*
 * Builds a small campaign from text, starts it without a display and brings it to the point where
 * the computer's purchase routines can be called directly. SetUp loads the campaign, sets the
 * window's turn flags, prepares the connection maps and Germany's money, and clears the recorders
 * last, so that a test sees just what its own calls cause. Tests then add units, towns and
 * scripted events through the helpers, and read the results from the production queues, the replay
 * log and the recorded random draws.
 */
#pragma once
// The computer's buying on a small headless game: Germany (Axis, the computer, moving) west of France
// (Allied, the player), at war, a coast along the north and the south. Germany has a capital, an
// industrial city and a port, build lists with destroyed ("*") names and rated headquarters, and
// Bulgaria as a minor it pays for; France a capital and a port. The routines are called as the
// computer's turn calls them; the playback waits on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/deep.h"
#include "engine/game.h"
#include "engine/records/events.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/fixtures/turn/scripted_events.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

// These ids must agree with the ones the loader gives to the names germany, france and bulgaria in
// the campaign text.
inline constexpr int32_t kBuyerGermany = 6;
inline constexpr int32_t kBuyerFrance = 2;
inline constexpr int32_t kBuyerBulgaria = 17;
// Positions are column and row counted from 0 and must match the towns in the campaign text. Sofia
// at {8, 6} is the ninth character of the seventh row of the owner grid, a B.
inline constexpr MapPosition kBerlin{3, 4};
inline constexpr MapPosition kEssen{6, 5};
inline constexpr MapPosition kKiel{3, 1};
inline constexpr MapPosition kSofia{8, 6};
inline constexpr MapPosition kParis{15, 4};
inline constexpr MapPosition kBrest{15, 7};

// The surface, owner and weather grids cover the same 20 columns by 9 rows, so a change of size
// has to be made in all three. Germany's mpp of 600 is not what a test starts with, because SetUp
// replaces it.
inline const std::string kPurchaseCampaign =
    campaign_table("Purchase Test", {9, 4}, "purchases = true\n") + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + R"(
[country.germany]
alignment = "axis"
mobilization = 100
mpp = 600
capitals = [[3, 4]]
industrial_centers = [[3, 4], [6, 5]]
supply_centers = [[3, 4]]
at_war = ["france"]
build.corps = { cost = 100, limit = 20, delay = 2, names = ["I", "II", "III*"] }
build.artillery = { cost = 140, limit = 20, delay = 1, names = ["Krupp*"] }
build.battleship = { cost = 400, limit = 5, delay = 3, names = ["Posen"] }
build.hq = { cost = 200, limit = 5, delay = 1 }
hq = [{ name = "Moltke", rating = 6 }, { name = "Kluck*", rating = 4 }]

[country.bulgaria]
alignment = "axis"
mobilization = 100
mpp = 0
capitals = [[8, 6]]
industrial_centers = [[8, 6]]
)" + major_country("france", "allied", 300, {15, 4}, R"(
build.corps = { cost = 100, limit = 20, delay = 1, names = ["1er", "2e", "3e"] }
)") + R"(
[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~~~~~~~~~
~::::::::::::::::::~
~..................~
~..................~
~..................~
~..................~
~..................~
~::::::::::::::::::~
~~~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france", "B" = "bulgaria" }
grid = '''
~~~~~~~~~~~~~~~~~~~~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGBBFFFFFFFFF~
~GGGGGGGBBFFFFFFFFF~
~GGGGGGGBBFFFFFFFFF~
~~~~~~~~~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~~~~~~~~~
~..................~
~..................~
~..................~
~..................~
~..................~
~..................~
~..................~
~~~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [3, 4]
name = "Berlin"

[[map.resource]]
kind = "city"
at = [6, 5]
name = "Essen"

[[map.resource]]
kind = "port"
at = [3, 1]
name = "Kiel"

[[map.resource]]
kind = "capital"
at = [8, 6]
name = "Sofia"

[[map.resource]]
kind = "capital"
at = [15, 4]
name = "Paris"

[[map.resource]]
kind = "port"
at = [15, 7]
name = "Brest"

[[ai.purchase]]
name = "German corps"
country_id = "germany"
type = 2
map_position = "Berlin"
unit_array = { corps = [100, 1] }

[[ai.purchase]]
name = "French corps"
country_id = "france"
type = 2
map_position = "Paris"
unit_array = { corps = [100, 1] }
)";

class PurchaseTest : public ::testing::Test {
  public:
    // A derived fixture that overrides this must call it before using the helpers, since the game
    // they work on is started here.
    void SetUp() override {
        HeadlessStart how;
        how.axis_ai = true;
        how.fake_clock = true;
        how.trace_draws = true;
        how.settings.production_delay = false;
        headless.start(campaign_from_toml(kPurchaseCampaign), how);
        MainWindow& w = window();
        w.ai_turn = true;
        w.playing_replay = true;
        w.messages_ai_turn = true;
        Country& bulgaria = country(kBuyerBulgaria);
        // The campaign text gives Bulgaria no parent, so the tie to Germany is made here, before
        // the maps and the income are calculated.
        bulgaria.parent_id = kBuyerGermany;
        Game& g = game();
        // Each list is replaced by a new empty one, so a test starts with no threatened town and
        // adds its own.
        for (Ref<PositionList>* list :
             {&g.sorted_threatened_city_by_land_list, &g.sorted_threatened_city_by_air_list,
              &g.sorted_threatened_city_by_naval_list, &g.sorted_threatened_port_by_land_list,
              &g.sorted_threatened_port_by_air_list, &g.sorted_threatened_port_by_naval_list})
            *list = make_ref<PositionList>();
        // The maps are calculated before two of them are made the current ones below; setting them
        // first would hand over maps not yet calculated for this board.
        g.calculate_land_connection_map_without_neutral_tiles();
        g.calculate_naval_connection_map_with_blocking_tiles();
        g.calculate_naval_connection_map_without_blocking_tiles_and_ports();
        g.calculate_naval_connection_map_with_blocking_tiles_and_ports();
        g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
        g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
        // Events a test finds in this list later are not left over from the campaign's loading.
        campaign().master_purchase_event_list->wipe_out();
        // Germany holds four turns of its income: one pass over each event, and no level drawn down.
        for (const Ref<ResourceStruct>& r : *campaign().resource_list) r->value *= 10;
        // The income is taken after the values were raised, and the product is cut to a whole
        // number after multiplying: an income of 10.3 would give 41, not 40.
        funds = static_cast<int32_t>(
            4 * g.calculate_military_production_points_from_country(kBuyerGermany, kBuyerGermany));
        country(kBuyerGermany).mpp = funds;
        // Attaching and clearing come last, so that texts and draws from the preparation are not
        // counted in a test.
        replays.attach(w);
        ui().clear();
        headless.draws.clear();
    }
    // The log is a member of the fixture and is destroyed before the window, so it is detached
    // while both still exist. An overriding TearDown has to call this one.
    void TearDown() override { ReplayLog::detach(window()); }

    Game& game() { return headless.game(); }
    Campaign& campaign() { return headless.campaign(); }
    MainWindow& window() { return headless.window; }
    RecordingTurnUi& ui() { return *headless.ui; }
    Country& country(int32_t id) { return *game().country(id); }

    // A unit of the kind from its country's tables on the tile.
    Ref<Unit> put(int32_t country_id, int32_t kind, MapPosition at, const std::string& name = "") {
        Ref<Unit> u = campaign::make_unit(kind);
        u->country_id = country_id;
        u->control_id = country_id;
        // The copy is deep, so a test can change this unit's values without changing its country's
        // table for later units of the kind.
        u->combat_target_info = deep_copy(country(country_id).combat_target_info->item(kind));
        u->action_points = u->combat_target_info->ap;
        u->name = name;
        game().add_unit(u, at);
        return u;
    }
    Ref<Resource> place(int32_t kind, MapPosition at, int32_t strength = 10, const std::string& name = "") {
        auto r = make_ref<Resource>();
        r->id = kind;
        r->type_id = 1;
        r->name = name;
        r->strength = strength;
        campaign().resource_map->put(r, at);
        // The game is told after the resource is on the map, so that it works from the new state
        // of the tile.
        game().movement_state_changed_at(at);
        return r;
    }

    // A scripted event that holds today for the country (purchases at its capital).
    template <class E = PurchaseEvent>
    Ref<E> event(int32_t country_id, const std::vector<PurchaseRow>& units = {}) {
        // The event type defaults to PurchaseEvent; a test names another one in angle brackets.
        return due_scripted_event<E>(campaign(), country_id, units);
    }
    // The event as handle_ai_purchases leaves a fired one: in the turn's working list.
    Ref<PurchaseEvent> pending(int32_t country_id, const std::vector<PurchaseRow>& units) {
        // The returned event is the same object that is put in the list, so a test can watch what
        // a routine does to it.
        Ref<PurchaseEvent> e = event(country_id, units);
        campaign().purchase_event_list->extend(e);
        return e;
    }
    // Names come in queue order, with repeats kept, so order and number of purchases can be
    // checked together.
    std::vector<std::string> queued_names(int32_t country_id) {
        std::vector<std::string> names;
        for (const Ref<ProductionStruct>& p : *country(country_id).production_list)
            names.push_back(p->unit->name);
        return names;
    }
    // Counts from the end of SetUp, where the draws were cleared, unless a test clears them again.
    int32_t draws_of(char kind) const {
        int32_t n = 0;
        for (const RandomDraw& d : headless.draws) n += d.kind == kind ? 1 : 0;
        return n;
    }

    HeadlessGame headless;
    ReplayLog replays;
    // Germany's money at the start, kept so that a test can work out what was spent.
    int32_t funds = 0;
};

}  // namespace qz7::testing
