#pragma once
// The computer's defensive moves on a wide land war map: Germany (the computer, moving) holds the
// land west of France, far enough for its capital to lie more than a march away from its border.
// An assessment pass fills the power maps, the tactical maps and the sorted lists from the units on
// the map; a test then names the threatened cities and the defending units it means and sets the
// threat and defence it wants on the tiles it looks at.
#include <string>
#include <vector>

#include "tests/ai/land_war_fixture.h"
#include "tests/fixtures/campaign_text.h"

namespace qz7::testing {

inline const std::string kDefenceCampaign = campaign_table("Defence Test", {13, 4}) + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + major_country("germany", "axis", 200, {2, 4}, R"(at_war = ["france"])") +
    major_country("france", "allied", 200, {25, 4}) + R"(
[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~..........................~
~..........................~
~..........................~
~..........................~
~..........................~
~..........................~
~::::::::::::::::::::::::::~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~GGGGGGGGGGGGGGGGGGGFFFFFFF~
~GGGGGGGGGGGGGGGGGGGFFFFFFF~
~GGGGGGGGGGGGGGGGGGGFFFFFFF~
~GGGGGGGGGGGGGGGGGGGFFFFFFF~
~GGGGGGGGGGGGGGGGGGGFFFFFFF~
~GGGGGGGGGGGGGGGGGGGFFFFFFF~
~GGGGGGGGGGGGGGGGGGGFFFFFFF~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~..........................~
~..........................~
~..........................~
~..........................~
~..........................~
~..........................~
~..........................~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 4]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [25, 4]
name = "Paris"
)";

class DefenceTest : public LandWarTest {
  public:
    const char* campaign_source() const override { return kDefenceCampaign.c_str(); }
    static constexpr MapPosition kBerlin{2, 4};

    void SetUp() override {
        LandWarTest::SetUp();
        campaign().operational_movement_land = false;
        game().sorted_defensive_land_unit_list = make_ref<PositionList>();
        assess();
    }

    // The threat assessment as the computer's turn runs it before its defensive moves.
    void assess() {
        Game& g = game();
        g.calculate_land_connection_map_without_neutral_tiles();
        g.calculate_land_connection_map_with_neutral_tiles();
        g.calculate_land_connection_map_with_full_mobilization();
        g.calculate_land_connection_map_without_enemy_tiles();
        g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
        g.calculate_offensive_power_map();
        g.calculate_defensive_power_map();
        g.calculate_tactical_land_maps(false);
        g.calculate_tactical_air_maps();
        g.calculate_sorted_threatened_city_by_land_list(false);
        g.calculate_sorted_threatened_city_by_air_list(false);
    }
    Ref<LandUnit> german(int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, kind, at);
        u->strength = strength;
        return u;
    }
    // The unit joins the end of the list the defensive moves walk.
    Ref<LandUnit> defender(int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<LandUnit> u = german(kind, at, strength);
        game().sorted_defensive_land_unit_list->extend(at);
        return u;
    }
    void weigh(MapPosition at, float land_threat, float land_defence, float air_threat = 0.0f,
               float air_defence = 0.0f) {
        game().tactical_land_threat_map->put(land_threat, at);
        game().tactical_land_defence_map->put(land_defence, at);
        game().tactical_air_threat_map->put(air_threat, at);
        game().tactical_air_defence_map->put(air_defence, at);
    }
    void threatened_by_land(std::initializer_list<MapPosition> cities) {
        game().sorted_threatened_city_by_land_list = make_ref<PositionList>();
        for (const MapPosition& c : cities) game().sorted_threatened_city_by_land_list->extend(c);
    }
    void threatened_by_air(std::initializer_list<MapPosition> cities) {
        game().sorted_threatened_city_by_air_list = make_ref<PositionList>();
        for (const MapPosition& c : cities) game().sorted_threatened_city_by_air_list->extend(c);
    }
    std::vector<std::string> texts_from(const std::string& start) {
        std::vector<std::string> out;
        for (const std::string& t : ui().working_texts)
            if (t.rfind(start, 0) == 0) out.push_back(t);
        return out;
    }
    std::string text(const std::string& key) { return window().localized_text(key); }
    float land_distance(MapPosition a, MapPosition b) {
        return game().calculate_distance_between_land_positions(a, b, true, false);
    }
};

}  // namespace qz7::testing
