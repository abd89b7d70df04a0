/*
 * Checks the production income of a country, from the yield of one tile up to the credit a whole
 * side receives. The fixture sets rule values, modifiers and alignments; each test then places
 * resources, gives them an owner and a holder, and compares the calculated income with figures
 * worked out by hand. Convoy events lower that income, and side collection adds the result to mpp
 * and records it in the losses. Plunder is a separate, random amount, checked against a second
 * game that makes the same draw.
 */
#include "engine/core/numeric.h"
#include "tests/engine/control/control_fixture.h"

namespace qz7::testing {
namespace {

// One city of value 3 and strength 10 at (3, 4), inside major 1's half; majors' industry at 100 %.
class ProductionPoints : public ControlMap {
protected:
    void SetUp() override {
        ControlMap::SetUp();
        // These values feed the figures below: at strength 10 a kind 4 tile yields 3 * 10 = 30 and
        // a kind 7 tile 4 * 10 = 40.
        kind(4).value = 3;
        kind(7).value = 4;
        for (int32_t id = 1; id <= 8; ++id) country(id).industrial_modifier = 100;
        minor(20, 1, 1);
        country(3).alignment = 1;
    }
    // The event is not added to a list here; the caller decides which list gets it. With flag
    // false it must have no effect on the income.
    Ref<ConvoyEvent> convoy(int32_t carrier, int32_t receiver, bool flag = true) {
        auto e = make_ref<ConvoyEvent>();
        e->country_id = carrier;
        e->transfer_id = receiver;
        e->flag = flag;
        return e;
    }
};

TEST_F(ProductionPoints, ResourceYieldsByOwnerHolderAndMobilization) {
    struct Case {
        const char* what;
        int32_t kind, strength, owner, holder, mobilization, modifier, industry_level;
        float income;
    };
    // Income starts as value * strength, here 3 * 10 = 30. On the holder's own tile, industry
    // level 2 makes that 33 and a modifier of 120 makes it 36. A tile of the enemy or of a minor
    // gets neither, even with modifier 150 and level 3, but is still scaled by the holder's
    // mobilization: 30 * 80 % = 24. The neutral holder 9 gets 3 * 5 = 15 in spite of mobilization
    // 0.
    for (const Case& c : {
             Case{"home industry with research", 4, 10, 1, 1, 100, 100, 2, 33.0f},
             Case{"home industry, modifier", 4, 10, 1, 1, 100, 120, 0, 36.0f},
             Case{"held by an ally: the ally's mobilization", 4, 10, 1, 3, 80, 100, 0, 24.0f},
             Case{"held by the enemy: no modifier", 4, 10, 2, 1, 80, 150, 3, 24.0f},
             Case{"minor tile, full mobilization", 4, 10, 20, 1, 100, 150, 3, 30.0f},
             Case{"minor tile, half mobilized", 4, 10, 20, 1, 50, 100, 0, 15.0f},
             Case{"fortress, its own value", 7, 10, 20, 1, 100, 100, 0, 40.0f},
             Case{"fortification", 6, 10, 20, 1, 100, 100, 0, 0.0f},
             Case{"damaged to nothing", 4, 0, 1, 1, 100, 100, 0, 0.0f},
             Case{"neutral holder", 4, 5, 20, 9, 0, 100, 0, 15.0f},
         }) {
        place(c.kind, {3, 4}, c.strength);
        hold({3, 4}, c.owner, c.holder);
        Country& holder = country(c.holder);
        holder.mobilization = c.mobilization;
        holder.industrial_modifier = c.modifier;
        // The level is the first argument and the slot the second: slot 19 is the one that raises
        // industry income.
        holder.research->level_array->put(c.industry_level, 19);
        EXPECT_FLOAT_EQ(game->calculate_military_production_points(c.holder), c.income) << c.what;
        // Country records outlive the row, so mobilization is put back: 100 for the majors, 0 for
        // the neutral 9. Modifier and level need no reset, as each row sets them again for its own
        // holder.
        holder.mobilization = c.holder <= 8 ? 100 : c.holder == 20 ? 100 : 0;
    }
}

TEST_F(ProductionPoints, NormalizedEconomyScalesByTheTurnOrSeasonLength) {
    place(4, {3, 4});
    hold({3, 4}, 20, 1);
    struct Case {
        bool normalized, seasonal;
        int32_t month, day, period;
        float income;
    };
    Economy& e = *game->campaign->economy;
    e.turn_length = 14;
    e.winter_length = 21;
    e.spring_length = 7;
    // When normalized, the base income of 30 is multiplied by length / period: 30 * 14 / 7 = 60
    // with the plain turn length, 30 * 21 / 7 = 90 in winter and 30 * 7 / 7 = 30 in spring. March
    // 20 still counts as winter and March 21 as spring, while December 21 is winter already.
    // Period 0 leaves the income unscaled instead of dividing by zero, and seasonal has no effect
    // without normalized.
    for (const Case& c : {Case{false, false, 8, 1, 7, 30.0f}, Case{false, true, 8, 1, 7, 30.0f},
                          Case{true, false, 8, 1, 7, 60.0f}, Case{true, true, 3, 20, 7, 90.0f},
                          Case{true, true, 3, 21, 7, 30.0f}, Case{true, true, 12, 21, 7, 90.0f},
                          Case{true, false, 8, 1, 0, 30.0f}}) {
        e.normalized = c.normalized;
        e.seasonal = c.seasonal;
        e.normalization_period = c.period;
        game->campaign->date = Date::make(1915, c.month, c.day);
        EXPECT_FLOAT_EQ(game->calculate_military_production_points(1), c.income)
            << c.normalized << c.seasonal << " " << c.month << "/" << c.day << " " << c.period;
        // Minor 20's tile is the only resource placed, so its share must equal the total, scaling
        // included.
        EXPECT_FLOAT_EQ(game->calculate_military_production_points_from_country(20, 1), c.income);
    }
}

TEST_F(ProductionPoints, ConvoysTakeTheCarriersTilesOutOfTheIncome) {
    place(4, {2, 2});       // major 1's own: 30
    place(4, {3, 4});       // minor 20's, held by major 1: 30
    hold({3, 4}, 20, 1);
    EXPECT_FLOAT_EQ(game->calculate_military_production_points_from_country(20, 1), 30.0f);
    EXPECT_FLOAT_EQ(game->calculate_military_production_points_from_country(1, 1), 30.0f);

    struct Case {
        const char* what;
        std::vector<Ref<ConvoyEvent>> events;
        float income;
    };
    country(3).mobilization = 100;
    // Each counting event takes off the full yield of the carrier's tiles, so one gives 60 - 30 =
    // 30 and two give 0. The receiver may be the holder or an ally of the holder; an enemy
    // receiver changes nothing.
    for (const Case& c : {Case{"none", {}, 60.0f}, Case{"to the holder", {convoy(20, 1)}, 30.0f},
                          Case{"to an ally of the holder", {convoy(20, 3)}, 30.0f},
                          Case{"twice", {convoy(20, 1), convoy(20, 1)}, 0.0f},
                          Case{"inactive", {convoy(20, 1, false)}, 60.0f},
                          Case{"carried by a standing major", {convoy(3, 1)}, 60.0f},
                          Case{"to the enemy", {convoy(20, 2)}, 60.0f}}) {
        game->active_convoy_event_list->wipe_out();
        game->inactive_special_convoy_event_list->wipe_out();
        // The first event goes to the active list and a second one to the inactive special list,
        // so the "twice" row reaches 0 only if both lists are read.
        for (size_t i = 0; i < c.events.size(); ++i) {
            (i == 0 ? game->active_convoy_event_list : game->inactive_special_convoy_event_list)->extend(c.events[i]);
        }
        EXPECT_FLOAT_EQ(game->calculate_military_production_points(1), c.income) << c.what;
    }
    // The last row's event is still there: calculating income reads the list and does not use
    // events up.
    EXPECT_EQ(game->active_convoy_event_list->count(), 1);

    // A minor that is not fully mobilized carries nothing off.
    game->active_convoy_event_list->wipe_out();
    game->active_convoy_event_list->extend(convoy(20, 1));
    country(20).mobilization = 50;
    EXPECT_FLOAT_EQ(game->calculate_military_production_points(1), 60.0f);
}

TEST_F(ProductionPoints, SideCollectionCreditsAndRecordsTheIncome) {
    place(4, {3, 4});
    hold({3, 4}, 20, 1);
    struct Case {
        bool ai, axis_ai;
        int32_t difficulty, mpp_before, convoys, mpp_after, collected;
    };
    // Income is 30 without convoys. The computer's bonus makes it 36 when ai and axis_ai are both
    // set and difficulty is 2; at difficulty 0 it stays 30. The balance stops at 9999, yet the
    // full 30 is recorded. Two convoys give 30 - 60 = -30, which is recorded as such and may push
    // the balance below zero: 10 - 30 = -20.
    for (const Case& c : {Case{false, false, 2, 100, 0, 130, 30}, Case{true, true, 2, 100, 0, 136, 36},
                          Case{true, false, 2, 100, 0, 130, 30}, Case{true, true, 0, 100, 0, 130, 30},
                          Case{false, false, 0, 9990, 0, 9999, 30}, Case{false, false, 0, 10, 2, -20, -30}}) {
        game->options->ai = c.ai;
        game->options->axis_ai = c.axis_ai;
        game->options->difficulty = c.difficulty;
        country(1).mpp = c.mpp_before;
        country(2).mpp = 0;
        game->active_convoy_event_list->wipe_out();
        for (int32_t i = 0; i < c.convoys; ++i) game->active_convoy_event_list->extend(convoy(20, 1));
        game->calculate_axis_military_production_points();
        game->calculate_allied_military_production_points();
        EXPECT_EQ(country(1).mpp, c.mpp_after) << c.ai << c.axis_ai << " " << c.difficulty;
        EXPECT_EQ(country(1).losses->mpp_collected_list->last(), c.collected);
        // All rows collect in the same game without moving the date, and the list still holds one
        // entry, so a repeated collection replaces the figure instead of appending to it.
        EXPECT_EQ(country(1).losses->mpp_collected_list->count(), 1);
        EXPECT_EQ(country(2).mpp, 0);
    }
}

TEST_F(ProductionPoints, PlunderIsDrawnFromTheHighestSurrenderValue) {
    struct Case {
        bool ai, axis_ai, axis_turn;
        int32_t difficulty;
        int32_t (*adjust)(int32_t);
    };
    const auto same = [](int32_t a) { return a; };
    const auto plus_half = [](int32_t a) { return a + round_half_away(a * 0.5); };
    const auto minus_half = [](int32_t a) { return a - round_half_away(a * 0.5); };
    // The side to move gains half when the computer plays it and loses half when the computer
    // plays its opponent. A draw of 150 gives 150 * 120 / 100 = 180, which becomes 270 or 90.
    // Without ai, or at difficulty 0, the amount stays as drawn.
    for (const Case& c : {Case{false, true, true, 2, same}, Case{true, true, true, 2, plus_half},
                          Case{true, false, false, 2, plus_half}, Case{true, true, false, 2, minus_half},
                          Case{true, true, true, 0, same}}) {
        // Each row needs a fresh game, because the expected value relies on the twin and the game
        // both making their first draw. The twin must use the same bounds, 150 to 200, or the two
        // results would part.
        SetUp();
        Ref<Game> twin = make_game(game->campaign);
        const int32_t r = twin->random_integer(150, 200);
        country(40).max_surrender_mpp = 120;
        game->options->ai = c.ai;
        game->options->axis_ai = c.axis_ai;
        game->options->difficulty = c.difficulty;
        game->campaign->axis_turn = c.axis_turn;
        const int32_t a = game->calculate_random_plundering_amount(40);
        EXPECT_EQ(a, c.adjust(r * 120 / 100)) << c.ai << c.axis_ai << c.axis_turn << c.difficulty;
        EXPECT_GE(r * 120 / 100, 180);
        EXPECT_LE(r * 120 / 100, 240);
    }
    country(40).max_surrender_mpp = 0;
    EXPECT_EQ(game->calculate_random_plundering_amount(40), 0);
}

TEST_F(ProductionPoints, MissingRuleEntryFailsTheCollection) {
    place(7, {3, 4});
    // List entries count from 1 and kinds from 0, so entry 8 is the one a kind 7 tile needs for
    // its value. The error must pass through both routines, and the log names the inner one first.
    game->campaign->resource_list->remove_i_th(8);
    EXPECT_ANY_THROW(game->calculate_axis_military_production_points());
    EXPECT_EQ(error_log_routines(*game), (std::vector<std::string>{"calculate_military_production_points",
                                                                   "calculate_axis_military_production_points"}));
}

}  // namespace
}  // namespace qz7::testing
