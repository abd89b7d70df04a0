/*
 * Sets campaign state by hand and checks the figures the game derives from it: diplomatic
 * activity, turns left, prevailing weather, countries in play, and units due or able to act. The
 * fixture builds a new 10 by 8 campaign before each test. Within a test, changes carry over from
 * one expectation to the next, so their order matters.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class Tallies : public ::testing::Test {
protected:
    void SetUp() override {
        game = make_game(CampaignBuilder(10, 8).build());
        country_of(*game, 3).alignment = 1;  // Axis: 1, 3; Allied: 2; 4 .. 8 on neither side
    }
    // Influence belongs to the major, not to the target, so a later call also reweighs chits
    // placed before. put takes the value first, then the index.
    void chits(int32_t major, int32_t target, int32_t count, int32_t influence) {
        country_of(*game, major).diplomacy->chit_array->put(count, target);
        country_of(*game, major).diplomacy->influence = influence;
    }
    Ref<Game> game;
};

TEST_F(Tallies, DiplomaticActivity) {
    game->campaign->axis_turn = true;
    chits(1, 20, 3, 2);
    chits(3, 20, 2, 3);
    chits(2, 20, 5, 1);
    chits(4, 20, 9, 9);  // alignment 0 counts nowhere
    // Friendly majors add chits times influence: 3 x 2 from country 1 plus 2 x 3 from country 3.
    // Their equal 6 makes the tie below.
    EXPECT_EQ(game->calculate_friendly_diplomatic_activity()->item(20), 12);
    EXPECT_EQ(game->calculate_enemy_diplomatic_activity()->item(20), 5);
    auto highest = game->calculate_highest_friendly_diplomatic_activity();
    EXPECT_EQ(highest->lower(), 1);
    EXPECT_EQ(highest->upper(), 65);
    EXPECT_EQ(highest->item(20), 1);  // a tie keeps the smaller id
    EXPECT_EQ(highest->item(21), 0);
    chits(3, 20, 7, 3);
    EXPECT_EQ(game->calculate_highest_friendly_diplomatic_activity()->item(20), 3);
}

TEST_F(Tallies, TurnsRemaining) {
    struct Case {
        Date date, end;
        int32_t length;
        bool alternate, seasonal;
        int32_t turns;
    };
    const Date first = Date::make(1915, 1, 1);
    // Fourteen days make two turns of 7, or one when alternate is set. The seasonal case picks the
    // length anew as the date moves: 30 days from 1 March reach 31 March, then three turns of 10
    // reach 30 April, so 4.
    for (const Case& c :
         {Case{first, first, 7, false, false, 0}, Case{first, Date::make(1915, 1, 15), 7, false, false, 2},
          Case{first, Date::make(1915, 1, 15), 7, true, false, 1},
          Case{first, Date::make(1914, 12, 1), 7, false, false, 0},
          // seasonal: winter turns of 30 days, spring of 10
          Case{Date::make(1915, 3, 1), Date::make(1915, 4, 30), 0, false, true, 4}}) {
        game->campaign->date = c.date;
        game->campaign->end_date = c.end;
        Economy& e = *game->campaign->economy;
        e.turn_length = c.length;
        e.alternate = c.alternate;
        e.seasonal = c.seasonal;
        e.winter_length = 30;
        e.spring_length = 10;
        EXPECT_EQ(game->turns_remaining(), c.turns);
        EXPECT_EQ(game->campaign->date, c.date);
    }
}

// A length of 0 days must not keep the count from ending; the two days to the end date give 2.
TEST_F(Tallies, TurnsRemainingEndsWithTurnsOfNoDays) {
    game->campaign->economy->turn_length = 0;
    game->campaign->date = Date::make(1915, 1, 1);
    game->campaign->end_date = Date::make(1915, 1, 3);
    EXPECT_EQ(game->turns_remaining(), 2);
}

TEST_F(Tallies, PrevailingWeather) {
    game->options->weather = true;
    auto& zones = *game->campaign->weather_zone_list;
    // Extends the list so that i_th(3) exists. Zone 1 plays clear, 2 snow and 3 rain, and
    // secondary is the value the query answers with.
    zones.extend(make_ref<Weather>());
    zones.extend(make_ref<Weather>());
    zones.i_th(1)->secondary = 0;
    zones.i_th(2)->secondary = 2;
    zones.i_th(3)->secondary = 1;
    auto& weather = *game->campaign->weather_map;
    // The area (2, 1) .. (5, 5): on its last row only the even columns count.
    auto paint = [&](int32_t clear, int32_t snow, int32_t rain) {
        weather.fill(0);
        int32_t n = 0;
        for (int32_t r = 1; r <= 5; ++r) {
            for (int32_t c = 2; c <= 5; ++c) {
                // Skipped tiles do not advance n, so the amounts asked for land on tiles that
                // count: 4 rows of 4 plus columns 2 and 4 on row 5, 18 in all.
                if (!(c % 2 == 0 || r != 5)) continue;
                const int32_t zone = n < clear ? 1 : n < clear + snow ? 2 : n < clear + snow + rain ? 3 : 0;
                weather.put(zone, c, r);
                ++n;
            }
        }
    };
    struct Case {
        int32_t clear, snow, rain, result;
    };
    // Six snow tiles win against 10 clear ones but not against 12, so clear needs more than a
    // plain majority. Snow and rain level at 4 give 0.
    for (const Case& c :
         {Case{10, 6, 0, 2}, Case{12, 6, 0, 0}, Case{0, 4, 4, 0}, Case{2, 0, 5, 1}, Case{0, 0, 0, 0}}) {
        paint(c.clear, c.snow, c.rain);
        EXPECT_EQ(game->prevailing_weather_in_area(2, 1, 4, 5), c.result)
            << c.clear << " " << c.snow << " " << c.rain;
    }
    paint(0, 18, 0);
    EXPECT_EQ(game->prevailing_weather_in_area(2, 1, 0, 5), 0);
    EXPECT_EQ(game->prevailing_weather_in_area(2, 1, 40, 40), 2);  // cut at the map's edge
    for (int32_t r = 1; r <= 5; ++r)
        for (int32_t c = 2; c <= 5; ++c) game->campaign->tile_map->item(c, r)->type_id = 2;
    EXPECT_EQ(game->prevailing_weather_in_area(2, 1, 4, 5), 0);  // water counts for nothing
    game->options->weather = false;
    EXPECT_EQ(game->prevailing_weather_in_area(2, 1, 4, 5), 0);
}

TEST_F(Tallies, MajorCountAndActiveMinors) {
    EXPECT_EQ(game->major_country_list_count(), 3);
    country_of(*game, 3).surrendered = true;
    // Surrender lowers the count only while objectives is set: still 3 here, 2 below.
    EXPECT_EQ(game->major_country_list_count(), 3);
    game->campaign->objectives = true;
    EXPECT_EQ(game->major_country_list_count(), 2);

    Country& minor = country_of(*game, 20);
    minor.alignment = 1;
    minor.mobilization = 100;
    minor.parent_id = 3;
    EXPECT_TRUE(game->has_active_minor(3));
    EXPECT_FALSE(game->has_active_minor(1));
    minor.annexed = true;
    EXPECT_FALSE(game->has_active_minor(3));
}

TEST_F(Tallies, NewUnitsOfTheSideToMove) {
    game->campaign->axis_turn = true;
    game->campaign->date = Date::make(1915, 6, 1);
    auto queue = [&](int32_t country, Date d) {
        country_of(*game, country)
            .production_list->extend(
                ProductionStruct::make(make_unit<Unit>(2, country), d, false, std::nullopt));
    };
    queue(2, Date::make(1915, 1, 1));  // the other side
    Country& minor = country_of(*game, 20);
    minor.alignment = 1;
    // One short of full mobilization keeps the minor's overdue unit out.
    minor.mobilization = 99;
    queue(20, Date::make(1915, 1, 1));
    queue(1, Date::make(1915, 6, 2));
    EXPECT_FALSE(game->new_units_available());
    minor.mobilization = 100;
    EXPECT_TRUE(game->new_units_available());
    // With the minor's list emptied, the answer has to come from country 1, whose second entry is
    // due on the campaign date itself.
    minor.production_list->wipe_out();
    queue(1, Date::make(1915, 6, 1));
    EXPECT_TRUE(game->new_units_available());
}

TEST_F(Tallies, ActiveUnitsOfTheSideToMove) {
    game->campaign->axis_turn = true;
    auto enemy = make_unit<Unit>(2, 2);
    enemy->action_points = 3;
    game->campaign->unit_map->put(enemy, 6, 3);
    auto own = make_unit<Unit>(2, 1);
    game->campaign->unit_map->put(own, 2, 3);
    EXPECT_FALSE(game->active_units());
    // The enemy's action points did not count while the Axis moves; a single strike on an own unit
    // is enough.
    own->strikes = 1;
    EXPECT_TRUE(game->active_units());
}

}  // namespace
}  // namespace qz7::testing
