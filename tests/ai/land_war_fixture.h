#pragma once
// The land war on a small headless game: Germany (Axis, the computer, moving) west of France (Allied,
// the player), at war, on open land above a coast and a strait whose eastern half freezes in winter.
// The computer's lists are the test's: each German unit put on the map joins the end of
// sorted_offensive_land_unit_list. The playback waits on the fake clock; draws are traced.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/query_counters.h"
#include "tests/ai/opportunity_fixture.h"
#include "tests/fixtures/campaign_text.h"

namespace qz7::testing {

inline const std::string kLandWarCampaign = campaign_table("Land War Test", {9, 4}) + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + fair_weather_zone("Gulf", "frozen") +
    major_country("germany", "axis", 200, {2, 4}, R"(at_war = ["france"])") +
    major_country("france", "allied", 200, {17, 4}) + R"(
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
legend = { "~" = 0, "." = 1, "*" = 2 }
grid = '''
~~~~~~~~~~~~~~~~~~~~
~..................~
~..................~
~..................~
~..................~
~..................~
~..................~
~..................~
~.........*********~
~.........*********~
~.........*********~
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
)";

class LandWarTest : public OpportunityTest {
  public:
    const char* campaign_source() const override { return kLandWarCampaign.c_str(); }
    void SetUp() override {
        OpportunityTest::SetUp();
        replays.entries.clear();
        // Every tile fully supplied, so that nothing but the test's own changes limits a unit.
        game().supply_map->fill(10);
        reset_query_counts();
    }

    using Edges = List<Ref<MapEdge>>;

    // An offensive plan of Germany's marking the tile, with its goal and two units.
    Ref<PlanEvent> offensive(MapPosition at, MapPosition goal) {
        const Ref<PlanEvent> p = plan_at(Game::offensive_plan_id, at);
        p->goal_position_list->put_i_th(goal, 1);
        p->size = 2;
        return p;
    }
    // The movement range of the unit on the tile, as the window keeps it.
    Ref<Edges> range_of(MapPosition at) {
        window().unit_movement_list =
            game().calculate_unit_movement_range_list(game().unit_at(at), at, make_ref<PositionList>());
        return window().unit_movement_list;
    }
    // A tile of the other side's country and hold.
    void held_by(int32_t country_id, MapPosition at) {
        game().tile_at(at)->country_id = country_id;
        game().tile_at(at)->control_id = country_id;
        game().movement_state_changed();
    }
    // Ground of a surrendered ally of Germany's that Germany holds for an occupier short of war
    // footing: closed to German troops, though a way may be laid across it.
    void closed_to_germans(MapPosition at) {
        country(kSurrenderedCountry).alignment = Game::axis_alignment;
        country(kSurrenderedCountry).set_mobilization(100);
        country(kSurrenderedCountry).set_surrendered(true);
        country(kSurrenderedCountry).set_occupier_id(kIdleOccupier);
        country(kIdleOccupier).set_mobilization(90);
        game().tile_at(at)->country_id = kSurrenderedCountry;
        game().tile_at(at)->control_id = kOpportunityGermany;
        game().movement_state_changed();
    }
    static constexpr int32_t kSurrenderedCountry = 11;
    static constexpr int32_t kIdleOccupier = 3;
    // A French unit of the kind, or an air fleet, that the side to move may face.
    Ref<Unit> enemy(int32_t kind, MapPosition at, int32_t strength = 10) {
        french(at);
        const Ref<Unit> u = put(kOpportunityFrance, kind, at);
        u->strength = strength;
        return u;
    }
    // The records played, combats only, as "type:x,y>x,y".
    std::vector<std::string> fights() const {
        std::vector<std::string> out;
        for (const std::string& s : played())
            if (s.rfind("4:", 0) != 0) out.push_back(s.substr(0, s.find(' ')));
        return out;
    }
    std::vector<std::string> moves() const {
        std::vector<std::string> out;
        for (const std::string& s : played())
            if (s.rfind("4:", 0) == 0) out.push_back(s);
        return out;
    }
    // Rail moves allowed everywhere, at a price the test reads from the unit, for a tenth of its morale.
    void rail_moves_allowed() {
        campaign().operational_movement_land = true;
        campaign().rail_operational_movement = false;
        campaign().railheads = false;
        campaign().min_land_operational_supply = 5;
        campaign().morale->operational_min_loss = 10;
        campaign().morale->operational_max_loss = 10;
    }
    // The scene that `run` sets up and plays, played again with works that give way (a trench, or the
    // tile's fortification) where its unit ended the first time: where it ends then, none when it did
    // not move from `from` the first time. `run` answers where its unit ended.
    std::optional<MapPosition> end_among_works(const std::function<MapPosition(bool)>& run, MapPosition from,
                                               bool trench) {
        const MapPosition end = run(false);
        if (end == from) return std::nullopt;
        works_end_ = end;
        works_trench_ = trench;
        const MapPosition again = run(true);
        return again == end ? std::optional<MapPosition>(end) : std::nullopt;
    }
    // In a run of end_among_works: the works on the tile.
    void place_works() { works_that_give_way(works_end_, works_trench_); }
    // Works that give way to what overruns them on the tile: a trench, or the tile's fortification.
    void works_that_give_way(MapPosition at, bool trench) {
        auto works = make_ref<Fortification>();
        works->id = Game::fortification_id;
        works->destroy_on_overrun = true;
        if (trench)
            campaign().trench_map->put(works, at);
        else
            campaign().resource_map->put(works, at);
        game().movement_state_changed_at(at);
    }
    bool works_stand(MapPosition at, bool trench) {
        return static_cast<bool>(trench ? campaign().trench_map->item(at) : campaign().resource_map->item(at));
    }
    // Where the unit stands now.
    MapPosition where(const Ref<Unit>& u) {
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (game().unit_at({x, y}) == u) return {x, y};
        ADD_FAILURE() << "the unit is not on the map";
        return {};
    }
    // Each of the failures (a query and which of its calls fails) makes `search` throw, and leaves the
    // unit map and the whole game as they were.
    void expect_failures_leave_the_game(std::initializer_list<std::pair<const char*, int64_t>> failures,
                                        const std::function<void()>& search) {
        for (const auto& [query, nth] : failures) {
            SCOPED_TRACE(std::string(query) + " " + std::to_string(nth));
            const uint64_t before = headless.digest();
            const std::string map_before = unit_map_text();
            QueryFailureInjection failure(query, nth);
            EXPECT_ANY_THROW(search());
            EXPECT_TRUE(failure.fired());
            EXPECT_EQ(unit_map_text(), map_before);
            EXPECT_EQ(headless.digest(), before);
        }
    }
    std::string unit_map_text() {
        std::string s;
        for (int32_t y = 0; y < game().map_height; ++y) {
            for (int32_t x = 0; x < game().map_width; ++x) {
                const Ref<Unit> u = game().unit_at({x, y});
                s += u ? char('A' + u->id) : '.';
            }
            s += '\n';
        }
        return s;
    }

  private:
    MapPosition works_end_{};
    bool works_trench_ = false;
};

}  // namespace qz7::testing
