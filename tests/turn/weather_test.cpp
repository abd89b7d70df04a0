// The weather of a new turn: ground, weather over land and sea per zone, the calendar periods, the first
// turn, and the ground of neighbouring zones.
#include <sstream>

#include "tests/turn/draw_seeds.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

using Row = std::vector<int32_t>;

// Rows 0 .. 8 of a chance array: every season row the same, the period rows given (empty: all zero).
Ref<Array<Ref<Array<int32_t>>>> rows(const Row& season, const Row& period = {}) {
    auto a = Array<Ref<Array<int32_t>>>::make(0, 8);
    for (int32_t r = 0; r <= 8; ++r) {
        const Row& src = r >= 5 ? period : season;
        auto row = Array<int32_t>::make(0, static_cast<int32_t>(season.size()) - 1);
        for (size_t k = 0; k < src.size(); ++k) row->put(src[k], static_cast<int32_t>(k));
        a->put(row, r);
    }
    return a;
}

struct ZoneSpec {
    Row ground = {100, 0, 0};
    Row weather = {100, 0, 0, 0};
    Row sea = {100, 0, 0};
    int32_t climate = 0;
    std::vector<int32_t> neighbours = {};
    int32_t primary = 0;
    Row ground_period = {};
    Row sea_period = {};
};

Ref<Weather> make_zone(const ZoneSpec& s) {
    auto z = make_ref<Weather>();
    z->name = "Zone";
    z->primary_seasonal_array = rows(s.ground, s.ground_period);
    z->secondary_seasonal_array = rows(s.weather);
    z->sea_seasonal_array = rows(s.sea, s.sea_period);
    z->adjacent_zone_list = make_ref<List<int32_t>>();
    for (int32_t n : s.neighbours) z->adjacent_zone_list->extend(n);
    z->zone = s.climate;
    z->primary = s.primary;
    return z;
}

class WeatherTest : public TurnTest {
  protected:
    void SetUp() override { start(HeadlessStart{.trace_draws = true}); }

    // The zones of the campaign, on a date that is not the first turn unless given.
    void zones(const std::vector<ZoneSpec>& specs, Date date = Date::make(1914, 8, 8)) {
        campaign().weather_zone_list->wipe_out();
        for (const ZoneSpec& s : specs) campaign().weather_zone_list->extend(make_zone(s));
        campaign().set_date(date);
        campaign().update_season();
    }
    // Runs the phase with the stream steered to the draws.
    void roll(const std::vector<WantedDraw>& wanted) {
        steer(game().rnd, wanted, &headless.draws);
        headless.draws.clear();
        window().handle_weather();
    }
    // One zone, the draw of one section (0 ground, 1 land weather, 2 sea) given.
    void roll_one(int32_t section, int32_t r) {
        std::vector<WantedDraw> wanted(3, draw_any(1, 100));
        wanted[static_cast<size_t>(section)] = draw_equal(1, 100, r);
        roll(wanted);
    }
    Weather& zone(int32_t i) { return *campaign().weather_zone_list->i_th(i); }
};

TEST_F(WeatherTest, GroundFollowsTheRollAndFrozenGroundThawsToMud) {
    struct Case {
        int32_t r;
        int32_t mud;
        int32_t before;
        int32_t expected;
    };
    const Case cases[] = {
        {20, 20, 0, 1}, {21, 20, 0, 2}, {30, 20, 0, 2}, {31, 20, 0, 0}, {31, 20, 2, 1}, {31, 0, 2, 0}, {1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        zones({{.ground = {100 - c.mud - 10, c.mud, 10}, .primary = c.before}});
        roll_one(0, c.r);
        EXPECT_EQ(zone(1).primary, c.expected) << "r " << c.r << " mud " << c.mud << " before " << c.before;
    }
}

TEST_F(WeatherTest, TheFirstTurnClearsOnlyWhereClearIsTheLikeliest) {
    const Date start = campaign().start_date;
    // Ground Clear 50 / Mud 50: cleared, so a low roll gives Clear.
    zones({{.ground = {50, 50, 0}}}, start);
    roll_one(0, 10);
    EXPECT_EQ(zone(1).primary, 0);
    // Land weather Clear 40 / Sandstorms 40 keeps its chances (the test is strict) ...
    zones({{.weather = {40, 20, 0, 40}, .climate = 2}}, start);
    roll_one(1, 30);
    EXPECT_EQ(zone(1).secondary, 3);
    // ... Clear 41 / Sandstorms 39 is cleared.
    zones({{.weather = {41, 20, 0, 39}, .climate = 2}}, start);
    roll_one(1, 30);
    EXPECT_EQ(zone(1).secondary, 0);
    // The same zone a turn later.
    zones({{.ground = {50, 50, 0}}}, start.plus_days(7));
    roll_one(0, 10);
    EXPECT_EQ(zone(1).primary, 1);
}

TEST_F(WeatherTest, PeriodRowsApplyOnTheirDaysWhenNotAllZero) {
    struct Case {
        Date date;
        Row period;
        bool applies;
    };
    const Row mud = {0, 100, 0};
    const Case cases[] = {
        {Date::make(1915, 5, 15), mud, true},       {Date::make(1915, 6, 15), mud, true},
        {Date::make(1915, 5, 15), {0, 0, 0}, false}, {Date::make(1915, 9, 25), mud, true},
        {Date::make(1915, 12, 20), mud, true},      {Date::make(1915, 3, 20), mud, true},
        {Date::make(1915, 10, 21), mud, false},     {Date::make(1915, 12, 21), mud, false},
        {Date::make(1915, 3, 21), mud, false},      {Date::make(1915, 7, 1), mud, false},
    };
    for (const Case& c : cases) {
        zones({{.ground = {100, 0, 0}, .ground_period = c.period}}, c.date);
        roll_one(0, 50);
        EXPECT_EQ(zone(1).primary, c.applies ? 1 : 0) << c.date.month() << "/" << c.date.day();
    }
}

TEST_F(WeatherTest, SeaStormsAndIceNeedTheSeasonsOwnChance) {
    // A period row with storms over a calm season row stays calm.
    zones({{.sea = {100, 0, 0}, .sea_period = {70, 30, 0}}}, Date::make(1915, 5, 15));
    roll_one(2, 10);
    EXPECT_EQ(zone(1).sea, 0);
    zones({{.sea = {60, 10, 30}, .sea_period = {70, 30, 0}}}, Date::make(1915, 5, 15));
    roll_one(2, 25);
    EXPECT_EQ(zone(1).sea, 1) << "the period's storm chance, the season allows storms";
    zones({{.sea = {60, 10, 30}}});
    roll_one(2, 25);
    EXPECT_EQ(zone(1).sea, 2);
}

TEST_F(WeatherTest, LandWeatherDependsOnTheGroundAndTheClimate) {
    struct Case {
        const char* name;
        Row ground;
        Row weather;
        int32_t climate;
        int32_t r;
        int32_t expected;
    };
    const Case cases[] = {
        {"rain on clear ground", {100, 0, 0}, {0, 100, 0, 0}, 0, 50, 1},
        {"no rain on frozen ground", {0, 0, 100}, {0, 100, 0, 0}, 0, 50, 0},
        {"snow on frozen ground", {0, 0, 100}, {0, 0, 100, 0}, 0, 50, 2},
        {"no snow on clear ground", {100, 0, 0}, {0, 0, 100, 0}, 0, 50, 0},
        {"sandstorms in the desert", {100, 0, 0}, {0, 0, 0, 100}, 2, 50, 3},
        {"no sandstorms elsewhere", {100, 0, 0}, {0, 0, 0, 100}, 1, 50, 0},
        // Snow 30 and sandstorms 30 share the range after rain 20: 45 is in both, snow needs mud or frost.
        {"snow range on clear desert ground", {100, 0, 0}, {20, 20, 30, 30}, 2, 45, 3},
    };
    for (const Case& c : cases) {
        zones({{.ground = c.ground, .weather = c.weather, .climate = c.climate}});
        roll_one(1, c.r);
        EXPECT_EQ(zone(1).secondary, c.expected) << c.name;
    }
}

TEST_F(WeatherTest, FrozenGroundSpreadsOnlyToNeighboursMoreLikelyToFreeze) {
    for (const int32_t neighbour_frozen : {20, 10}) {
        // Zone 1 freezes (Frozen 10), zone 2 gets mud.
        zones({{.ground = {90, 0, 10}, .neighbours = {2}},
               {.ground = {100 - 70 - neighbour_frozen, 70, neighbour_frozen}, .neighbours = {1}}});
        roll({draw_at_most(1, 100, 10), draw_at_most(1, 100, 70), draw_any(1, 100), draw_any(1, 100),
              draw_any(1, 100), draw_any(1, 100)});
        EXPECT_EQ(zone(1).primary, 2);
        EXPECT_EQ(zone(2).primary, neighbour_frozen > 10 ? 2 : 1) << "neighbour frozen " << neighbour_frozen;
    }
    // Clear beside frozen turns to mud where mud can happen.
    zones({{.ground = {90, 0, 10}, .neighbours = {2}}, {.ground = {95, 5, 0}, .neighbours = {1}}});
    roll({draw_at_most(1, 100, 10), {1, 100, [](int32_t r) { return r > 5; }}, draw_any(1, 100), draw_any(1, 100),
          draw_any(1, 100), draw_any(1, 100)});
    EXPECT_EQ(zone(2).primary, 1);
}

TEST_F(WeatherTest, DrawsGoGroundThenLandThenSeaInZoneOrderAndAreLogged) {
    window().debug_logs = true;
    zones({{.neighbours = {2}}, {.neighbours = {1, 3}}, {.neighbours = {2}}});
    roll({});
    ASSERT_EQ(headless.draws.size(), 9u);
    for (const RandomDraw& d : headless.draws) EXPECT_EQ(std::pair(d.a, d.b), std::pair(1, 100));
    std::istringstream log(read_program_file("DEBUGLOGS\\weather.log"));
    std::vector<int32_t> logged;
    std::vector<std::string> headings;
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("Zone= ", 0) == 0) {
            const size_t at = line.find("Random(%):  ");
            logged.push_back(std::stoi(line.substr(at + 12)));
        } else if (line == "LAND (PRIMARY)" || line == "LAND (SEONDARY)" || line == "SEA") {
            headings.push_back(line);
        }
    }
    std::vector<int32_t> drawn;
    for (const RandomDraw& d : headless.draws) drawn.push_back(d.result);
    EXPECT_EQ(logged, drawn);
    EXPECT_EQ(headings, (std::vector<std::string>{"LAND (PRIMARY)", "LAND (SEONDARY)", "SEA"}));
}

}  // namespace
}  // namespace qz7::testing
