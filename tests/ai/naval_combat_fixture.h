#pragma once
// The war at sea on the land war's map: Germany (Axis, the computer, moving) and France (Allied), at
// war, each with a port on the coast above the strait. The computer's naval list is the test's:
// each German ship put to sea joins the end of sorted_offensive_naval_unit_list. Fog of war is off
// unless a test turns it on.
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
    // The movement-range codes of the moves played, in order.
    std::vector<int32_t> move_codes() const {
        std::vector<int32_t> out;
        for (const ReplayEntry& e : replays.entries)
            if (e.type == 4) out.push_back(e.value_1);
        return out;
    }
};

}  // namespace qz7::testing
