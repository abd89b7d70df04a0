#pragma once
// The war at sea on a small headless game: Germany (Axis, the computer, moving) and France (Allied),
// at war, each with a port on the coast above an open sea. The computer's naval list is the test's:
// each German ship put to sea joins the end of sorted_offensive_naval_unit_list. Fog of war is off
// unless a test turns it on.
#include <string>
#include <vector>

#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {

inline constexpr const char* kNavalWarCampaign = R"(
[campaign]
name = "Naval War Test"
start_date = 1914-08-01
end_date = 1915-08-01
center_position = [9, 8]
first_side = "axis"

[economy]
turn_length = 7

[[weather_zone]]
name = "Plain"
climate = "temperate"
ground = { spring = [100, 0, 0], summer = [100, 0, 0], fall = [100, 0, 0], winter = [100, 0, 0] }
weather = { spring = [100, 0, 0, 0], summer = [100, 0, 0, 0], fall = [100, 0, 0, 0], winter = [100, 0, 0, 0] }
sea = { spring = [100, 0, 0], summer = [100, 0, 0], fall = [100, 0, 0], winter = [100, 0, 0] }

[country.germany]
alignment = "axis"
mobilization = 100
mpp = 200
capitals = [[2, 4]]
industrial_centers = [[2, 4]]
supply_centers = [[2, 4]]
at_war = ["france"]

[country.france]
alignment = "allied"
mobilization = 100
mpp = 200
capitals = [[17, 4]]
industrial_centers = [[17, 4]]
supply_centers = [[17, 4]]

[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~~~~~~~~~
~..................~
~..................~
~..................~
~..................~
~..................~
~..................~
~::::::::::::::::::~
~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~~~~~~~~~~~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~GGGGGGGGGFFFFFFFFF~
~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~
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
~..................~
~..................~
~..................~
~~~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 4]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [17, 4]
name = "Paris"

[[map.resource]]
kind = "port"
at = [3, 7]
name = "Kiel"

[[map.resource]]
kind = "port"
at = [15, 7]
name = "Brest"
)";

class NavalCombatTest : public LandWarTest {
  public:
    static constexpr MapPosition kKiel{3, 7};

    const char* campaign_source() const override { return kNavalWarCampaign; }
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
    // The movement-range codes of the moves played, in order.
    std::vector<int32_t> move_codes() const {
        std::vector<int32_t> out;
        for (const ReplayEntry& e : replays.entries)
            if (e.type == 4) out.push_back(e.value_1);
        return out;
    }
};

}  // namespace qz7::testing
