#pragma once
// The war at sea on the land war's map: Germany (Axis, the computer, moving) and France (Allied), at
// war, each with a port on the coast above the strait. The computer's naval list is the test's:
// each German ship put to sea joins the end of sorted_offensive_naval_unit_list. Fog of war is off
// unless a test turns it on.
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {

// The land war's map with a port on each side's coast.
inline const std::string& naval_war_campaign() {
    static const std::string source = std::string(kLandWarCampaign) + R"(
[[map.resource]]
kind = "port"
at = [3, 7]
name = "Kiel"

[[map.resource]]
kind = "port"
at = [15, 7]
name = "Brest"
)";
    return source;
}

class NavalCombatTest : public LandWarTest {
  public:
    static constexpr MapPosition kKiel{3, 7};

    const char* campaign_source() const override { return naval_war_campaign().c_str(); }
    void SetUp() override {
        LandWarTest::SetUp();
        game().options->fog_of_war = false;
        game().sorted_offensive_naval_unit_list = make_ref<PositionList>();
        game().calculate_naval_connection_map_with_blocking_tiles_and_ports();
        game().set_naval_connection_map(game().naval_connection_map_with_blocking_tiles_and_ports);
    }
    // A German ship of the kind, at full strength, taken up by the pass after those put before it.
    template <class T = Unit>
    Ref<T> german_ship(int32_t kind, MapPosition at, int32_t strikes = 1) {
        const Ref<T> u = put<T>(kOpportunityGermany, kind, at);
        u->strength = 10;
        u->strikes = strikes;
        game().sorted_offensive_naval_unit_list->extend(at);
        return u;
    }
    Ref<Unit> french_ship(int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<Unit> u = put(kOpportunityFrance, kind, at);
        u->strength = strength;
        return u;
    }
    std::string base(const char* letter) {
        MainWindow& w = window();
        return w.localized_text("#THINKING=") + " (" + w.localized_text("#COMBAT=") + letter;
    }
    // A convoy of the sender to the receiver along the route, at full value in every season.
    void convoy(int32_t sender, int32_t receiver, MapPosition from, MapPosition to,
                std::initializer_list<MapPosition> route) {
        auto c = make_ref<ConvoyEvent>();
        c->country_id = sender;
        c->transfer_id = receiver;
        c->percentage = 100;
        c->source_position = from;
        c->destination_position = to;
        c->season_decrease_array = Array<int32_t>::make(1, 4);
        c->season_decrease_array->fill(100);
        game().active_convoy_event_list->extend(c);
        auto path = make_ref<PositionList>();
        for (const MapPosition& q : route) path->extend(q);
        game().active_convoy_event_path_list->extend(path);
    }
    // A weak French cruiser out raiding.
    Ref<Unit> french_raider(MapPosition at) {
        const Ref<Unit> u = french_ship(Game::cruiser_id, at, 4);
        u->raider = true;
        u->combat_target_info->rm = 1;
        return u;
    }
    // Fog of war over a sea the computer sees whole but for a French submarine of full strength.
    Ref<Sub> hidden_french_sub(MapPosition at, int32_t mode) {
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        const Ref<Sub> sub = put<Sub>(kOpportunityFrance, Game::sub_id, at);
        sub->mode = mode;
        sub->strength = 10;
        campaign().fog_of_war_map->put(1, at);
        game().movement_state_changed();
        return sub;
    }
    // The waypoint list on the tile, as "x,y x,y", or "none".
    std::string waypoints_at(MapPosition at) {
        const Ref<PositionList> list = campaign().waypoint_map->item(at);
        if (!list) return "none";
        std::string s;
        for (const MapPosition& p : *list)
            s += (s.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
        return s;
    }
    // The scene set up afresh under fog of war over a sea the computer sees whole, with the draws of
    // the k-th seed traced.
    void fogged_scene_of_seed(int32_t k) {
        TearDown();
        SetUp();
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        game().rnd = RandomGenerator(k * 134217689);
        headless.draws.clear();
        game().rnd.set_trace(&headless.draws);
    }
    // The movement-range codes of the moves played, in order.
    std::vector<int32_t> move_codes() const {
        std::vector<int32_t> out;
        for (const ReplayEntry& e : replays.entries)
            if (e.type == 4) out.push_back(e.value_1);
        return out;
    }
};

}  // namespace qz7::testing
