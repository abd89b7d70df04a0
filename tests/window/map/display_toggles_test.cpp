/*
 * Switches the display modes of the main window on and off and checks what each does to the units,
 * the menu set and the partisan markers. A mode is entered by one toggle, which hides the units
 * and moves the menu to set 3, and left by a second one, which brings back the units and the
 * earlier set. The fixture starts a Europe game with the unit flashing turned on, because entering
 * a mode has to stop it. What is drawn is read from recorded blits and texts, the rest from the
 * window's own flags and lists.
 */
#include <gtest/gtest.h>

#include "engine/game.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

class DisplayTogglesTest : public GameScreenTest {
  protected:
    // The flashing is turned on by hand, so that a toggle which leaves the timer or the flag alone
    // shows up as a failure.
    void start_toggles() {
        start_europe();
        MainWindow& w = main();
        w.unit_flash_timer.start();
        w.active_units_flashing = true;
    }
    // The unit sprites a composition of the map puts onto the map surface.
    int unit_blits() {
        MainWindow& w = main();
        BlitRecorder recorder;
        w.draw_map_layers_on_background();
        int n = 0;
        // A blit counts when it goes into the map surface and comes from the unit surface; each
        // true comparison adds 1.
        for (const auto& b : recorder.into(w.map_surface)) n += b.source == w.unit_surface.get();
        return n;
    }
    Ref<PartisanEvent> add_partisans(int32_t country, int32_t ai, bool add_unit, MapPosition at) {
        const Ref<PartisanEvent> e = make_ref<PartisanEvent>();
        const Ref<List<MapPosition>> positions = make_ref<List<MapPosition>>();
        positions->extend(at);
        e->list = positions;
        e->global_variable = make_ref<GlobalVariableStruct>();
        // The variable holds whatever value the campaign gave it.
        e->global_variable->v = 1;
        // Both bounds are read from item 1, the same number as v, so the range holds one value,
        // the current one, and the event's condition is met.
        e->global_variable->min = e->global_variable->max = main().game->campaign->global_variables_array->item(1);
        e->link = make_ref<LinkStruct>();
        e->flag = true;
        e->ai = ai;
        e->country_id = country;
        e->add_unit = add_unit;
        main().game->campaign->partisan_event_list->extend(e);
        return e;
    }
};

TEST_F(DisplayTogglesTest, EachModeHidesTheUnitsBehindMenuSetThreeAndBringsThemBack) {
    struct Mode {
        const char* name;
        void (MainWindow::*toggle)();
        bool MainWindow::*own_flag;
    };
    start_toggles();
    MainWindow& w = main();
    const int shown = unit_blits();
    ASSERT_GT(shown, 0);
    const int32_t normal_set = w.game_menu_buttons_offset;
    // The units mode has no flag of its own here, so its entry holds nullptr and the checks of the
    // flag are skipped for it.
    for (const Mode& m : {Mode{"units", &MainWindow::hide_show_units, nullptr},
                          Mode{"supply", &MainWindow::hide_show_supply, &MainWindow::showing_supply},
                          Mode{"partisans", &MainWindow::hide_show_partisans, &MainWindow::showing_partisans}}) {
        SCOPED_TRACE(m.name);
        // The previous mode stopped the flashing and showing the units again is not expected to
        // restart it, so each round sets it up afresh.
        w.unit_flash_timer.start();
        w.active_units_flashing = true;
        (w.*m.toggle)();
        EXPECT_TRUE(w.temporarily_hiding_units);
        if (m.own_flag) {
            EXPECT_TRUE(w.*m.own_flag);
        }
        EXPECT_EQ(w.game_menu_buttons_offset, 3);
        EXPECT_TRUE(w.unit_flash_timer.stopped());
        EXPECT_FALSE(w.active_units_flashing);
        // Zero unit blits are asked for in the units mode alone; the other two are checked through
        // their flags and the shared hiding flag.
        if (!m.own_flag) {
            EXPECT_EQ(unit_blits(), 0) << "no unit on the map while they are hidden";
        }
        (w.*m.toggle)();
        EXPECT_FALSE(w.temporarily_hiding_units);
        if (m.own_flag) {
            EXPECT_FALSE(w.*m.own_flag);
        }
        EXPECT_EQ(w.game_menu_buttons_offset, normal_set);
        EXPECT_EQ(unit_blits(), shown);
    }
    EXPECT_TRUE(error_log().empty());
    expect_script_done();
}

TEST_F(DisplayTogglesTest, ShowingTheUnitsEndsTheModeThatHidThem) {
    start_toggles();
    MainWindow& w = main();
    // -1 marks a tile as not computed, so a single tile with another value proves that the toggle
    // filled the map.
    w.game->supply_map->fill(-1);
    w.hide_show_supply();
    bool computed = false;
    for (int32_t x = 0; x < w.map_width && !computed; ++x)
        for (int32_t y = 0; y < w.map_height && !computed; ++y) computed = w.game->supply_map->item(x, y) != -1;
    EXPECT_TRUE(computed) << "the supply of the side to move is computed";
    nb->texts.clear();
    w.draw_map_layers_on_background();
    EXPECT_FALSE(nb->texts.empty()) << "the values are written";
    // The supply mode is left here through the units toggle, which must clear both flags and put
    // back the remembered menu set.
    w.hide_show_units();
    EXPECT_FALSE(w.temporarily_hiding_units);
    EXPECT_FALSE(w.showing_supply);
    EXPECT_EQ(w.game_menu_buttons_offset, w.last_game_menu_buttons_offset);
    expect_script_done();
}

TEST_F(DisplayTogglesTest, PartisanPositionsOfActiveEventsOfCountriesAtWar) {
    start_toggles();
    MainWindow& w = main();
    Campaign& c = *w.game->campaign;
    c.partisan_event_list->wipe_out();
    // With this option off, the side to move decides which ai values pass; the three cases below
    // depend on it.
    w.game->options->ai = false;
    Country& minor = *w.game->country(60);
    minor.annexed = false;
    minor.capitals_list->wipe_out();
    minor.capitals_list->extend({5, 5});
    Country& major = *w.game->country(1);
    major.mobilization = 100;
    major.annexed = false;
    // The expected positions follow the order of this list. The first event alone has add_unit
    // set, and its position is the one expected with symbol 1.
    add_partisans(60, 0, true, {5, 5});
    add_partisans(60, 4, false, {6, 5});
    add_partisans(60, 3, false, {7, 5});
    add_partisans(1, 0, false, {3, 3});
    struct Case {
        const char* name;
        int32_t mobilization;
        bool axis_turn;
        std::vector<MapPosition> positions;
        std::vector<int32_t> symbols;
    };
    // At 99 the three events of country 60 drop out and (3, 3) of country 1 is left. At 100 they
    // count, and the turn chooses between ai 4 at (6, 5) and ai 3 at (7, 5).
    const Case cases[] = {
        {"a minor at 99", 99, true, {{3, 3}}, {0}},
        {"the Axis turn: ai 0 and 4", 100, true, {{5, 5}, {6, 5}, {3, 3}}, {1, 0, 0}},
        {"the Allied turn: ai 0 and 3", 100, false, {{5, 5}, {7, 5}, {3, 3}}, {1, 0, 0}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        minor.mobilization = t.mobilization;
        c.axis_turn = t.axis_turn;
        w.hide_show_partisans();
        ASSERT_TRUE(w.showing_partisans);
        const std::vector<MapPosition> positions(w.partisan_position_list->begin(), w.partisan_position_list->end());
        const std::vector<int32_t> symbols(w.partisan_symbol_list->begin(), w.partisan_symbol_list->end());
        EXPECT_EQ(positions, t.positions);
        EXPECT_EQ(symbols, t.symbols);
        // Leaving the mode empties the list, so the next case starts without old positions.
        w.hide_show_partisans();
        EXPECT_TRUE(w.partisan_position_list->is_empty());
    }
    // Against the computer every side passes and the level decides.
    w.game->options->ai = true;
    w.game->options->difficulty = 0;
    // The list counts from 1, so this is the ai 4 event. Level 3 keeps it out at difficulty 0,
    // which leaves three of the four events.
    c.partisan_event_list->i_th(2)->level = 3;
    w.hide_show_partisans();
    EXPECT_EQ(w.partisan_position_list->count(), 3);
}

TEST_F(DisplayTogglesTest, ButtonNineHidesTheUnitsAndSaysSoOnTheMessageLine) {
    start_toggles();
    MainWindow& w = main();
    // Texts written while the game started are dropped, so a match below comes from the click.
    nb->texts.clear();
    click_at(centre_of(w.game_menu_button_rect(9)));
    pump();
    EXPECT_TRUE(w.temporarily_hiding_units);
    EXPECT_EQ(w.game_menu_buttons_offset, 3);
    bool said = false;
    for (const auto& t : nb->texts) said = said || t.text == w.localized_text("#GAME_MENU_TEXT_9=");
    EXPECT_TRUE(said);
    // In set 3 the same place is the only button that works, and it shows the units again.
    click_at(centre_of(w.game_menu_button_rect(9)));
    pump();
    EXPECT_FALSE(w.temporarily_hiding_units);
    expect_script_done();
}

}  // namespace
}  // namespace qz7::test
