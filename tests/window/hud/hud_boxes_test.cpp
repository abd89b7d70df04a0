// What the HUD's boxes say: the info bar's description of a tile, the unit box, the resource box and
// the flag and MPP box, read back as the faces of the lines they wrote.
#include <gtest/gtest.h>

#include "tests/window/hud_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// The colour expected for a movement cost in the info bar; the line for a tile the selected unit
// has no route to is white instead.
constexpr plat::gfx::ColorRef highlight = plat::gfx::rgb(235, 195, 0);

// Draws the info bar's description of one tile and reads it back by rectangle. The expected
// strings are built from the window's own localized texts and name tables, so the tests hold
// whatever wording those carry.
class InfoBarTextTest : public HudTest {
  protected:
    // The bar's four texts, with the colour of the type line alone. describe() fills it by
    // position, so the order of the fields must match the order of its return list.
    struct Bar {
        std::string type, place, status, industry;
        plat::gfx::ColorRef type_colour = 0;
    };
    Bar describe(int32_t x, int32_t y) {
        MainWindow& w = main();
        // The record of written texts is emptied first, so a line left over from an earlier tile
        // cannot be read as this one's.
        nb->texts.clear();
        w.draw_info_bar_text_to_screen(x, y);
        // Taken as a whole line because both its text and its colour are returned; the other
        // rectangles give up their text alone.
        const HudLine type = face_in(w.info_bar_left_text_rect());
        return {type.text, text_in(w.info_bar_middle_text_rect()), text_in(w.info_bar_right_text_rect()),
                text_in(w.info_bar_industry_rect()), type.colour};
    }
    std::string t(const char* key) { return main().localized_text(key); }
    std::string name(int32_t id) { return main().country_names()[id]; }
};

// The cases run in order on one campaign and each builds on the state the ones before it left: fog
// goes off in the third and stays off, the surrender of the fourth lasts until the seventh clears
// it, and objectives stay on from the sixth. Moving or dropping a case changes what the later ones
// see.
TEST_F(InfoBarTextTest, TheOwnerReadsLiberatedSurrenderedOccupiedNeutralOrMobilizedWithItsOwnIndustry) {
    start_hud();
    Game& g = game();
    Campaign& c = *g.campaign;
    // Alignment 2 is the Allied side, 1 the Axis and 0 neutral, so country 3 shares a side with
    // country 2 and country 20 belongs to neither.
    c.country_array->item(3)->alignment = 2;
    c.country_array->item(20)->alignment = 0;
    Country& axis = country(1);
    // Industry is the modifier plus level times increment for research 19: 100 + 2 * 5.5 = 111,
    // the "111%" expected wherever country 1 owns the tile.
    axis.industrial_modifier = 100;
    axis.research->level_array->put(2, 19);
    axis.research->increment_array->put(5.5f, 19);
    g.options->set_fog_of_war(true);
    // Sets owner and controller of the one tile the loop describes. The two differ where a case is
    // about occupation.
    const auto tile = [&](int32_t owner, int32_t controller) {
        Tile& t = *c.tile_map->item(5, 5);
        t.country_id = owner;
        t.control_id = controller;
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string status, industry;
    };
    // The expected texts are put together here, before any case has run, while the lambdas work by
    // reference on the live campaign when the loop calls them.
    const Case cases[] = {
        {"the side to move sees its own industry", [&] { tile(1, 1); },
         name(1) + " (" + t("#PA_AXIS=") + ":100%)", "111%"},
        {"under fog the other side's stays hidden", [&] { tile(2, 2); },
         name(2) + " (" + t("#PA_ALLIED=") + ":100%)", ""},
        {"fog off shows it",
         [&] {
             // Country 2 has its own figures, 120 + 1 * 5.0 = 125, so the text cannot be mistaken
             // for the 111% of country 1.
             tile(2, 2);
             g.options->set_fog_of_war(false);
             country(2).industrial_modifier = 120;
             country(2).research->level_array->put(1, 19);
             country(2).research->increment_array->put(5.0f, 19);
         },
         name(2) + " (" + t("#PA_ALLIED=") + ":100%)", "125%"},
        {"a surrendered owner held by its own side is liberated",
         [&] {
             // Country 3 has surrendered but country 2 of its own side holds the tile, so the
             // status names the holder as liberator, and no industry is shown.
             tile(3, 2);
             country(3).surrendered = true;
         },
         name(3) + " (" + t("#LIBERATED=") + " -> " + name(2) + ")", ""},
        {"held by the other side it surrendered to its occupier",
         [&] {
             // Now the other side holds the tile and is also the recorded occupier, which turns
             // the same surrendered country from liberated to surrendered.
             tile(3, 1);
             country(3).occupier_id = 1;
         },
         name(3) + " (" + t("#SURRENDERED=") + " -> " + name(1) + ")", ""},
        {"with objectives it reads occupied",
         [&] {
             // The owner, the controller and the surrender are as in the case before; the
             // campaign's objectives alone change the word to occupied.
             tile(3, 1);
             c.objectives = true;
         },
         name(3) + " (" + t("#OCCUPIED=") + " -> " + name(1) + ")", ""},
        {"the neutral country never occupies",
         [&] {
             // The controller differs from the owner here too, yet the status reads as if country
             // 1 held its own tile, and its industry is back. The surrender of country 3 is lifted
             // in the same step.
             tile(1, 9);
             country(3).surrendered = false;
         },
         name(1) + " (" + t("#PA_AXIS=") + ":100%)", "111%"},
        {"a neutral owner shows only its alignment", [&] { tile(20, 20); },
         name(20) + " (" + t("#PA_NEUTRAL=") + ")", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The change must come before describe(), which draws from the campaign as it stands at
        // that moment.
        k.set();
        const Bar bar = describe(5, 5);
        EXPECT_EQ(bar.status, k.status);
        EXPECT_EQ(bar.industry, k.industry);
        EXPECT_EQ(bar.place, "(5, 5)");
        EXPECT_EQ(bar.type, t("#LAND="));
    }
}

// Three fog values at the same two units: at 1 the bar describes the bare tile, at 2 it gives the
// kind of unit without its name, at 3 it adds the name. For a loaded transport, 2 tells the ship's
// kind and 3 the kind of the unit it carries.
TEST_F(InfoBarTextTest, UnitsShowTheirNamesAndCargoOnlyWhereSeenInFull) {
    start_hud([](Campaign& c) {
        const Ref<Unit> corps = make_unit<LandUnit>(Game::corps_id, 2);
        corps->name = "Guards";
        c.unit_map->put(corps, {12, 5});
        const Ref<Transport> ship = make_unit<Transport>(22, 2);
        ship->name = "Olympic";
        // Cargo of a different kind from the ship, so the type line shows which of the two was
        // described: kind 22 for the ship, kind 3 for the cargo.
        ship->unit = make_unit<LandUnit>(3, 2);
        c.unit_map->put(ship, {12, 0});
    });
    Game& g = game();
    g.options->set_fog_of_war(true);
    IntLayer& fog = *g.campaign->fog_of_war_map;
    const auto kind = [&](int32_t id) { return main().unit_type_names()[id]; };
    struct Case {
        int32_t fog, x, y;
        std::string type, place, status;
    };
    const Case cases[] = {
        {2, 12, 5, kind(2), "(12, 5)", t("#ALLIED_UNIT=")},
        {3, 12, 5, kind(2), "Guards (12, 5)", t("#ALLIED_UNIT=")},
        {1, 12, 5, t("#LAND="), "(12, 5)", name(2) + " (" + t("#PA_ALLIED=") + ":100%)"},
        {2, 12, 0, kind(22), "(12, 0)", t("#ALLIED_UNIT=")},
        {3, 12, 0, kind(3), "Olympic (12, 0)", t("#ALLIED_UNIT=")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.fog) + " at " + std::to_string(k.x) + ", " + std::to_string(k.y));
        // Every case writes the fog of its own tile before drawing, so unlike the ownership cases
        // these do not depend on their order.
        fog.item(k.x, k.y) = k.fog;
        const Bar bar = describe(k.x, k.y);
        EXPECT_EQ(bar.type, k.type);
        EXPECT_EQ(bar.place, k.place);
        EXPECT_EQ(bar.status, k.status);
        EXPECT_EQ(bar.industry, "");
    }
    // While the units are hidden the seen tile tells nothing of what stands on it.
    main().temporarily_hiding_units = true;
    // Full sight, so that the empty type line comes from the hiding and not from the fog. The
    // unit's name is missing from the place as well.
    fog.item(12, 5) = 3;
    const Bar hidden = describe(12, 5);
    EXPECT_EQ(hidden.type, "");
    EXPECT_EQ(hidden.place, "(12, 5)");
}

// The place line has one of two forms: a named resource gives its name and coordinates, other
// tiles put a climate, sea or ground word and the sky before the coordinates.
TEST_F(InfoBarTextTest, NamedPlacesGoWithoutWeatherAndOpenGroundAndSeaWithIt) {
    start_hud(CampaignBuilder(20, 14).resource(4, {5, 5}).resource(4, {6, 6}));
    Game& g = game();
    Campaign& c = *g.campaign;
    g.options->set_weather(true);
    c.resource_map->item(5, 5)->name = "Metz";
    // An emptied name makes this resource fall back to the weather form, although it is the same
    // kind of place as its named neighbour.
    c.resource_map->item(6, 6)->name = "";
    // With every tile in zone 1, a change to that zone shows at whichever tile is described next,
    // and one zone serves the whole test.
    c.weather_map->fill(1);
    Weather& zone = *c.weather_zone_list->i_th(1);
    zone.secondary = 2;
    const Array<std::string> climates = main().climate_names();
    const Array<std::string> skies = main().weather_names();
    // The sky comes from the zone's secondary value, 2 here. The closing blank belongs to the
    // text, since the coordinates follow directly.
    const std::string snow = "(" + skies[2] + ") ";
    const auto city = main().resource_type_names()[4];
    EXPECT_EQ(describe(5, 5).place, "Metz (5, 5)");
    EXPECT_EQ(describe(5, 5).type, city);
    EXPECT_EQ(describe(6, 6).place, climates[1] + " " + snow + "(6, 6)");
    // A sea tile of the cold zone names its climate only in winter; else its sea.
    zone.sea = 1;
    // Same tile and zone in two seasons: in season 2 the word comes from zone.sea, in season 4,
    // the winter, from the climate table. The status line names the zone, as a sea tile has no
    // owner to tell of.
    c.season = 2;
    EXPECT_EQ(describe(0, 5).place, main().sea_condition_names()[1] + " " + snow + "(0, 5)");
    EXPECT_EQ(describe(0, 5).status, zone.name);
    EXPECT_EQ(describe(0, 5).type, t("#WATER="));
    c.season = 4;
    EXPECT_EQ(describe(0, 5).place, climates[1] + " " + snow + "(0, 5)");
    // Land of a temperate zone shows its ground.
    zone.zone = 0;
    // The ground word is looked up by zone.primary. Tile (7, 7) has no resource, so no place name
    // can take the weather's room.
    zone.primary = 1;
    EXPECT_EQ(describe(7, 7).place, main().ground_condition_names()[1] + " " + snow + "(7, 7)");
}

// Both tiles belong to country 1 and hold the same kind of resource. What differs is whose
// capitals list names the position: the owner's own seat reads plainly, another country's adds
// that country's name in brackets.
TEST_F(InfoBarTextTest, AGovernmentSeatedOnAnotherCountrysSoilSaysWhoseCapitalItIs) {
    start_hud(CampaignBuilder(20, 14).resource(5, {5, 5}).resource(5, {6, 6}));
    Campaign& c = *game().campaign;
    const auto capital = main().resource_type_names()[5];
    c.tile_map->item(5, 5)->country_id = 1;
    c.tile_map->item(6, 6)->country_id = 1;
    // Both lists are emptied first, so the capitals the campaign was built with cannot claim
    // either tile.
    country(1).capitals_list->wipe_out();
    country(1).capitals_list->extend(MapPosition{5, 5});
    // A minor's seat of government to come, after its own capital, on the major's land.
    country(12).capitals_list->wipe_out();
    country(12).capitals_list->extend(MapPosition{15, 5});
    // The second entry of the list, so the seat has to be found beyond a country's first capital.
    country(12).capitals_list->extend(MapPosition{6, 6});
    EXPECT_EQ(describe(5, 5).type, capital);
    EXPECT_EQ(describe(6, 6).type, capital + " (" + name(12) + ")");
}

// A cost of 2.5 shows as "2.5" for a plain move. With a controlled move of weight 4 the bar reads
// 7, not 6.5.
TEST_F(InfoBarTextTest, TheMovementCostKeepsItsFractionUntilAControlledMoveAddsItsWholeNumber) {
    start_hud();
    MainWindow& w = main();
    // The cost takes the place of the tile's type while a moveable unit is selected; both flags
    // are set before the first description.
    w.unit_position_selected = true;
    w.selected_unit_is_moveable = true;
    // One step from (5, 5) to (6, 5). The cost shows at its far end, and (7, 5) serves as the tile
    // no step leads to.
    w.unit_movement_list->extend(MapEdge::make({5, 5}, {6, 5}, 2.5f));
    const Bar cost = describe(6, 5);
    EXPECT_EQ(cost.type, t("#MOVEMENT_COST=") + " = 2.5");
    EXPECT_EQ(cost.type_colour, highlight);
    EXPECT_EQ(describe(7, 5).type_colour, white);
    // The controlled move starts where the step to (6, 5) starts, and its weight joins the cost of
    // that step.
    w.unit_controlled_movement_list->extend(MapPosition{5, 5});
    w.unit_controlled_movement_weight = 4;
    EXPECT_EQ(describe(6, 5).type, t("#MOVEMENT_COST=") + " = 7");
    // A tile off the range has no cost to show.
    EXPECT_EQ(describe(7, 5).type, t("#LAND="));
}

// Puts units on the map in a known state and reads the unit box back line by line. put() gives
// values that meet their full figure, so a test changes just the one it is about.
class UnitBoxTest : public HudTest {
  protected:
    // The unit box for the unit at (x, y): the face written into each of its nine lines.
    std::vector<HudLine> box(int32_t x, int32_t y) {
        MainWindow& w = main();
        nb->texts.clear();
        w.draw_unit_text_to_buffer_dc(x, y);
        std::vector<HudLine> lines;
        // The rectangles count from 1 and the returned vector from 0, so box()[3] is the fourth
        // line, action points. In order the usual lines are title, strength, supply, action
        // points, readiness, morale, ground cover, experience and strikes. A line the box leaves
        // out comes back with empty text.
        for (int32_t k = 1; k <= 9; ++k) lines.push_back(face_in(w.unit_text_rect(k)));
        return lines;
    }
    // Lines of the unit box begin with a blank, so it is added here once. The helpers of the same
    // name in the other fixtures return the bare text.
    std::string t(const char* key) { return " " + main().localized_text(key); }
    // Makes a unit with 3 of 3 action points, 1 of 1 strikes, supply 10 and morale 8.0, which the
    // box shows as 80%. It takes the place of whatever stood at the position. The returned
    // reference is to the unit on the map, so changes made through it show in the next box().
    template <class T = LandUnit>
    T& put(int32_t id, int32_t country_id, MapPosition at) {
        const Ref<T> u = make_unit<T>(id, country_id);
        u->action_points = 3;
        u->combat_target_info->ap = 3;
        u->combat_target_info->srk = 1;
        u->strikes = 1;
        u->supply = 10;
        u->morale = 8.0f;
        campaign().unit_map->put(u, at);
        // Comes after the unit is on the map, as the game is told nothing but the position.
        game().movement_state_changed_at(at);
        return *u;
    }
    // The strength above which the box adds the full value: ordinary reinforcement plus elite
    // points, as the game works them out. The unit must already stand at the position, and no
    // figure has to be written into the test.
    int32_t full_strength(MapPosition at) {
        const Ref<Unit> u = game().unit_at(at);
        return game().calculate_max_reinforcement_value(u) +
               game().calculate_max_elite_reinforcement_points(at);
    }
};

// A land unit's title is name, kind and country; a named transport's leaves the kind out. Under
// fog an enemy's title loses the name until the tile is seen in full.
TEST_F(UnitBoxTest, TitlesNameTheUnitItsKindAndCountryAndWhatTheFogLetsThrough) {
    start_hud();
    Game& g = game();
    const std::string axis = " (" + main().country_names()[1] + ")",
                      allied = " (" + main().country_names()[2] + ")";
    const Array<std::string> kinds = main().unit_type_names();
    put(Game::corps_id, 1, {4, 4}).name = "Guards";
    put<Transport>(22, 1, {4, 0}).name = "Olympic";
    // Without a name the title closes up to one leading blank, with no gap where the name would
    // stand.
    put(Game::corps_id, 1, {4, 6}).name = "";
    EXPECT_EQ(box(4, 4)[0].text, " Guards " + kinds[2] + axis);
    EXPECT_EQ(box(4, 4)[0].colour, white);
    EXPECT_EQ(box(4, 0)[0].text, " Olympic" + axis);
    EXPECT_EQ(box(4, 6)[0].text, " " + kinds[2] + axis);

    Unit& enemy = put(Game::corps_id, 2, {14, 4});
    enemy.name = "Rifles";
    g.options->set_fog_of_war(true);
    IntLayer& fog = *g.campaign->fog_of_war_map;
    // At 2 the enemy's kind and country are told, but the name is withheld and the eight lines
    // below the title become dashes. The gold title marks the other side.
    fog.item(14, 4) = 2;
    const std::vector<HudLine> far = box(14, 4);
    EXPECT_EQ(far[0].text, " " + kinds[2] + allied);
    EXPECT_EQ(far[0].colour, gold_font_color);
    EXPECT_EQ(far[1].text, t("#STRENGTH=") + " -");
    EXPECT_EQ(far[2].text, t("#SUPPLY=") + " -");
    EXPECT_EQ(far[3].text, t("#ACTION_POINTS=") + " -");
    EXPECT_EQ(far[4].text, t("#READINESS=") + " -");
    EXPECT_EQ(far[5].text, t("#MORALE=") + " -");
    EXPECT_EQ(far[6].text, t("#GROUND_COVER=") + " -");
    EXPECT_EQ(far[7].text, t("#EXPERIENCE=") + " -");
    EXPECT_EQ(far[8].text, t("#STRIKES=") + " -");
    // The dashes belong to value 2: at 1 the supply is a number again, while the title still keeps
    // the name back.
    fog.item(14, 4) = 1;
    EXPECT_EQ(box(14, 4)[0].text, " " + kinds[2] + allied);
    EXPECT_EQ(box(14, 4)[2].text, t("#SUPPLY=") + " 10");
    fog.item(14, 4) = 3;
    EXPECT_EQ(box(14, 4)[0].text, " Rifles " + kinds[2] + allied);
    // Fog of war off hides nothing, whatever the fog layer holds.
    g.options->set_fog_of_war(false);
    fog.item(14, 4) = 2;
    EXPECT_EQ(box(14, 4)[0].text, " Rifles " + kinds[2] + allied);
}

// A value that differs from its full figure is followed by that figure in brackets, and a low
// value turns its line grey. The two marks are independent: 2 of 3 action points stays white.
TEST_F(UnitBoxTest, ValuesShortOfTheirFullValueCarryItAndLowOnesTurnGrey) {
    start_hud();
    const std::string ap = t("#ACTION_POINTS=");
    struct Case {
        const char* what;
        std::function<void(Unit&)> set;
        // Index into the vector box() returns, so one less than the number of the line's
        // rectangle.
        size_t line;
        std::string text;
        plat::gfx::ColorRef colour;
    };
    const plat::gfx::ColorRef grey = medium_grey_font_color;
    // The pairs stand on either side of a limit: supply 5 is grey and 6 white, morale 50% is grey
    // and 51% white. The limit itself counts as low.
    const Case cases[] = {
        {"2 of 3 action points", [](Unit& u) { u.action_points = 2; }, 3, ap + " 2 (3)", white},
        {"3 of 3", [](Unit&) {}, 3, ap + " 3", white},
        {"1 of 1 short of supply",
         [](Unit& u) {
             // The unit has 1 of 1 action points, yet at supply 4 the bracket appears, so equal
             // numbers alone do not keep it away.
             u.action_points = 1;
             u.combat_target_info->ap = 1;
             u.supply = 4;
         },
         3, ap + " 1 (1)", white},
        {"supply 5 is low", [](Unit& u) { u.supply = 5; }, 2, t("#SUPPLY=") + " 5", grey},
        {"supply 6 is not", [](Unit& u) { u.supply = 6; }, 2, t("#SUPPLY=") + " 6", white},
        {"morale 50% is low", [](Unit& u) { u.morale = 5.0f; }, 5, t("#MORALE=") + " 50%", grey},
        {"morale 51% is not", [](Unit& u) { u.morale = 5.1f; }, 5, t("#MORALE=") + " 51%", white},
        {"readiness 50% is low",
         [](Unit& u) {
             // By the formula given in the loop below, strength 0 and morale 10 make ((0 + 0) / 2
             // + 10) / 2 = 5 of ten, which is 50% and just low enough for grey.
             u.strength = 0;
             u.morale = 10.0f;
         },
         4, t("#READINESS=") + " 50%", grey},
        {"strikes short of their full number", [](Unit& u) { u.strikes = 0; }, 8, t("#STRIKES=") + " 0 (1)",
         white},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh unit for every case, so no case inherits what an earlier one changed.
        Unit& u = put(Game::corps_id, 1, {4, 4});
        // A corps without an HQ: readiness ((strength + 0) / 2 + morale) / 2 on the scale of ten.
        k.set(u);
        const HudLine line = box(4, 4)[k.line];
        EXPECT_EQ(line.text, k.text);
        EXPECT_EQ(line.colour, k.colour);
    }
    Unit& strong = put(Game::corps_id, 1, {4, 4});
    const int32_t full = full_strength({4, 4});
    strong.strength = full;
    EXPECT_EQ(box(4, 4)[1].text, t("#STRENGTH=") + " " + std::to_string(full));
    // Strength above the full value carries the bracket too, so the bracket marks a difference and
    // not just a shortage.
    strong.strength = full + 2;
    EXPECT_EQ(box(4, 4)[1].text,
              t("#STRENGTH=") + " " + std::to_string(full + 2) + " (" + std::to_string(full) + ")");
}

// While a move is open the box must not show the points still held in the unit's record: the moved
// unit reads 0 of 3, although action_points stays 3 throughout the test.
TEST_F(UnitBoxTest, TheUnitOfAnOpenMoveIsDescribedAsTheMoveLeavesIt) {
    start_hud();
    MainWindow& w = main();
    const std::string ap = t("#ACTION_POINTS="), strikes = t("#STRIKES=");
    put(Game::corps_id, 1, {4, 4});
    // A second unit of the same kind and points, to show that the zero goes by position and not by
    // side or kind.
    put(Game::corps_id, 1, {6, 4});
    // The corps has walked to (4, 4) and may still strike from there or be taken back.
    w.unit_moved = true;
    // The flag and the position work together: the box treats just the unit standing here as
    // moved. Its strike is left alone, so the last line still reads 1.
    w.unit_moved_to_position = {4, 4};
    EXPECT_EQ(box(4, 4)[3].text, ap + " 0 (3)");
    EXPECT_EQ(box(4, 4)[8].text, strikes + " 1");
    // Another unit keeps its own points.
    EXPECT_EQ(box(6, 4)[3].text, ap + " 3");
    // Once the move is closed the record itself holds them.
    w.unit_moved = false;
    EXPECT_EQ(box(4, 4)[3].text, ap + " 3");
}

// Some kinds take a figure from another field, some leave a line out, and a headquarters moves its
// lines up. The indexes below therefore do not always mean the same line as for a corps.
TEST_F(UnitBoxTest, KindsOfTheirOwnDropOrChangeLines) {
    start_hud();
    const std::string ap = t("#ACTION_POINTS=");
    Transport& ship = put<Transport>(23, 1, {4, 0});
    // 4 against the 3 in combat_target_info: a transport shows its points without a bracket, and
    // it has no readiness line.
    ship.action_points = 4;
    EXPECT_EQ(box(4, 0)[3].text, ap + " 4");
    EXPECT_EQ(box(4, 0)[4].text, "");

    Engineers& engineers = put<Engineers>(5, 1, {4, 4});
    // With a fortification begun the box reads 0 action points, though put() gave the unit 3, and
    // the strikes line goes.
    engineers.fortification_start_date = Date::make(1914, 8, 1);
    std::vector<HudLine> lines = box(4, 4);
    EXPECT_EQ(lines[3].text, ap + " 0");
    EXPECT_EQ(lines[8].text, "");

    Paratroops& paratroops = put<Paratroops>(6, 1, {4, 5});
    paratroops.prepared = true;
    paratroops.action_points = 2;
    // Once prepared, the paratroops' full value is opr and not ap: 2 points read "2 (4)", where ap
    // would have made it "2 (3)".
    paratroops.combat_target_info->opr = 4;
    lines = box(4, 5);
    EXPECT_EQ(lines[3].text, ap + " 2 (4)");
    EXPECT_EQ(lines[8].text, "");

    Unit& gun = put<Artillery>(9, 1, {4, 6});
    // Artillery has shells in place of strikes, and with 2 intercepts the line reads "1 (2)".
    gun.intercepts = 2;
    EXPECT_EQ(box(4, 6)[8].text, t("#SHELLS=") + " 1 (2)");

    Hq& hq = put<Hq>(0, 1, {4, 7});
    // The rating takes the readiness line and ground cover moves up into the morale line, which
    // leaves the seventh line empty.
    hq.hq_rating = 7;
    lines = box(4, 7);
    EXPECT_EQ(lines[4].text, t("#RATING=") + " 7");
    // rfind from position 0 giving 0 means the line starts with this label. The rest of the line
    // is left unchecked.
    EXPECT_EQ(lines[5].text.rfind(t("#GROUND_COVER="), 0), 0u);
    EXPECT_EQ(lines[6].text, "");
    EXPECT_EQ(lines[8].text, "");
    // Hidden, it has dashes for readiness, morale and entrenchment, one line each.
    hq.country_id = hq.control_id = 2;
    game().options->set_fog_of_war(true);
    campaign().fog_of_war_map->item(4, 7) = 2;
    lines = box(4, 7);
    EXPECT_EQ(lines[4].text, t("#READINESS=") + " -");
    EXPECT_EQ(lines[5].text, t("#MORALE=") + " -");
    EXPECT_EQ(lines[6].text, t("#GROUND_COVER=") + " -");
}

// The switch is campaign().tuvo. The same trench, carrier and mode are drawn with it on and off,
// so the change of label comes from it alone.
TEST_F(UnitBoxTest, TheLaterEraEntrenchesFullyAndLetsCarriersEscort) {
    start_hud();
    Game& g = game();
    put(Game::corps_id, 1, {4, 4});
    const Ref<Fortification> trench = make_ref<Fortification>();
    trench->id = 6;
    campaign().trench_map->put(trench, 4, 4);
    // Open country without a resource covers the ground, trench or not.
    EXPECT_EQ(box(4, 4)[6].text.rfind(t("#GROUND_COVER="), 0), 0u);
    campaign().tuvo = true;
    EXPECT_EQ(box(4, 4)[6].text.rfind(t("#FULL_ENTRENCHMENT="), 0), 0u);

    Carrier& carrier = put<Carrier>(19, 1, {4, 0});
    // In this mode and era the last line counts intercepts under the escorts label, 3 here, and
    // supply stands in the fifth line. Back in mode 1 the last line is strikes again.
    carrier.mode = 2;
    carrier.action_points = 0;
    carrier.intercepts = 3;
    std::vector<HudLine> lines = box(4, 0);
    EXPECT_EQ(lines[8].text, t("#ESCORTS=") + " 3");
    EXPECT_EQ(lines[4].text.rfind(t("#SUPPLY="), 0), 0u);
    carrier.mode = 1;
    EXPECT_EQ(box(4, 0)[8].text, t("#STRIKES=") + " 1");
    // An enemy carrier of the later era tells its intercepts.
    Carrier& enemy = put<Carrier>(19, 2, {14, 0});
    enemy.intercepts = 1;
    // For the enemy carrier the full figure comes from opr: 1 intercept of 2 reads "1 (2)".
    enemy.combat_target_info->opr = 2;
    EXPECT_EQ(box(14, 0)[8].text, t("#INTERCEPTS=") + " 1 (2)");
    // Outside it an escorting carrier still strikes.
    g.campaign->tuvo = false;
    carrier.mode = 2;
    EXPECT_EQ(box(4, 0)[8].text, t("#STRIKES=") + " 1");
}

// The unit belongs to the Allies because they are the side given to the computer below, and the
// bonus is shown for the computer's units.
TEST_F(UnitBoxTest, ExperienceShowsAsTextOrAsMedalsWithTheComputersTwoMore) {
    start_hud();
    MainWindow& w = main();
    Game& g = game();
    Unit& u = put(Game::corps_id, 2, {14, 4});
    const std::string experience = t("#EXPERIENCE=");
    // Zero is written without decimals, 1 as "1.0" and 0.333 as "0.33", so the number of decimals
    // follows the value, with two at most here.
    u.experience = 0.0f;
    EXPECT_EQ(box(14, 4)[7].text, experience + "=0");
    u.experience = 1.0f;
    EXPECT_EQ(box(14, 4)[7].text, experience + "=1.0");
    u.experience = 0.333f;
    EXPECT_EQ(box(14, 4)[7].text, experience + "=0.33");
    g.options->set_ai(true);
    // With the computer on but not playing the Axis, country 2 is its side, and the bonus of 1.5
    // follows in brackets without being added in.
    g.options->set_axis_ai(false);
    g.options->computer_experience_bonus = 1.5f;
    EXPECT_EQ(box(14, 4)[7].text, experience + "=0.33 (1.5)");

    // Medals of the Allied row: frames 5 to 8, left to right 17 pixels apart.
    w.unit_experience_medals = true;
    // Draws the box and reads the state of each medal from one pixel inside it, so it looks at the
    // buffer and not at the recorded texts. States run from 1, empty, to 4, full.
    const auto medals = [&](int32_t count) {
        w.draw_unit_text_to_buffer_dc(14, 4);
        const Rect r = w.unit_text_rect(8);
        std::vector<int32_t> states;
        for (int32_t k = 0; k < count; ++k) {
            // Five medals start at 3, 20, 37, 54 and 71. The bonus pair stands apart at 102 and
            // 119, where the even spacing would have put the sixth at 88.
            const int32_t dx = k < 5 ? 3 + 17 * k : (k == 5 ? 102 : 119);
            const int32_t frame = profile_frame(buffer_pixel(r.left + dx + 9, r.top + 8),
                                                InterfaceFolder::plain, "medal_sprites.bmp", 12);
            states.push_back(frame - 4);
        }
        return states;
    };
    g.options->set_ai(false);
    // One medal holds one point: 0.33 brings the first to state 2 and leaves four empty, and 5.0
    // fills all five.
    u.experience = 0.33f;
    EXPECT_EQ(medals(5), (std::vector<int32_t>{2, 1, 1, 1, 1}));
    u.experience = 5.0f;
    EXPECT_EQ(medals(5), (std::vector<int32_t>{4, 4, 4, 4, 4}));
    g.options->set_ai(true);
    // No experience of its own, so the five stay empty and the bonus of 1.5 shows by itself: one
    // full medal, then state 2 for the remaining half.
    u.experience = 0.0f;
    EXPECT_EQ(medals(7), (std::vector<int32_t>{1, 1, 1, 1, 1, 4, 2}));
}

// Asking for the box of an empty tile must neither write a line nor log an error.
TEST_F(UnitBoxTest, APositionWithoutAUnitKeepsTheBareBox) {
    start_hud();
    nb->texts.clear();
    main().draw_unit_text_to_buffer_dc(6, 6);
    EXPECT_TRUE(faces().empty());
    EXPECT_TRUE(error_log().empty());
}

// Reads the five lines of the resource box: name and kind, status, national morale value, value in
// MPP and supply.
class ResourceBoxTest : public HudTest {
  protected:
    std::vector<HudLine> box(int32_t x, int32_t y) {
        MainWindow& w = main();
        nb->texts.clear();
        w.draw_resource_text_to_buffer_dc(x, y);
        std::vector<HudLine> lines;
        for (int32_t k = 1; k <= 5; ++k) lines.push_back(face_in(w.resource_text_rect(k)));
        return lines;
    }
    // The bare text; the blank that begins every line of this box is added in the expected
    // strings.
    std::string t(const char* key) { return main().localized_text(key); }
};

// One campaign is changed step by step, and fog stays on from the middle of the test, so the later
// checks rest on the earlier changes.
TEST_F(ResourceBoxTest, TheBoxTellsStatusMoraleValueAndSupplyAsTheSideAndTheFogAllow) {
    start_hud(CampaignBuilder(20, 14)
                  .resource(4, {5, 5})
                  .resource(6, {6, 6})
                  .resource(7, {7, 7})
                  .resource(4, {14, 5})
                  .resource(4, {16, 6}));
    Game& g = game();
    Campaign& c = *g.campaign;
    // This is the record of the kind, not a placed resource: i_th(5) answers for kind 4. The value
    // is multiplied by the city's strength, 2 * 8 = 16 MPP, and the 30 is shown as it is.
    c.resource_list->i_th(5)->value = 2;
    c.resource_list->i_th(5)->national_morale_value = 30;
    Resource& city = *c.resource_map->item(5, 5);
    city.strength = 8;
    city.name = "Metz";
    const std::string kind = main().resource_type_names()[4];
    const std::string status = " " + t("#STATUS=") + " ";

    std::vector<HudLine> lines = box(5, 5);
    EXPECT_EQ(lines[0].text, " Metz (" + kind + ")");
    EXPECT_EQ(lines[0].colour, white);
    EXPECT_EQ(lines[1].text, status + t("#PA_AXIS="));
    EXPECT_EQ(lines[2].text, " " + t("#NATIONAL_MORALE_VALUE=") + " 30");
    EXPECT_EQ(lines[3].text, " " + t("#VALUE=") + " 16 " + t("#MPP="));
    EXPECT_EQ(lines[4].text, " " + t("#SUPPLY=") + " 8");
    // A fortification yields nothing; a fortress shows "0".
    EXPECT_EQ(box(6, 6)[3].text, "");
    EXPECT_EQ(box(7, 7)[3].text, " " + t("#VALUE=") + " 0 " + t("#MPP="));

    // The enemy's city under fog: yellow, its figures hidden until it was seen in full.
    g.options->set_fog_of_war(true);
    lines = box(14, 5);
    EXPECT_EQ(lines[0].colour, gold_font_color);
    EXPECT_EQ(lines[3].text, " " + t("#VALUE=") + " -");
    EXPECT_EQ(lines[4].text, " " + t("#SUPPLY=") + " -");
    // Resources have a fog layer of their own, and 3 in it opens the figures. This city was not
    // given a strength, and its supply reads 10.
    c.resource_fog_of_war_map->item(14, 5) = 3;
    EXPECT_EQ(box(14, 5)[4].text, " " + t("#SUPPLY=") + " 10");
    // An Axis city the Allies hold reads Allied and occupied.
    c.tile_map->item(5, 5)->control_id = 2;
    EXPECT_EQ(box(5, 5)[1].text, status + t("#PA_ALLIED=") + " (" + t("#OCCUPIED=") + ")");

    // A minor still mobilizing is open to all; a neutral one's enemy view is its name and status.
    Country& minor = *c.country_array->item(20);
    minor.alignment = 2;
    // A share below 100 is added to the side in brackets. The national morale value reads 0 here,
    // though the kind's record says 30.
    minor.mobilization = 40;
    c.tile_map->item(16, 6)->country_id = c.tile_map->item(16, 6)->control_id = 20;
    lines = box(16, 6);
    EXPECT_EQ(lines[0].colour, white);
    EXPECT_EQ(lines[1].text, status + t("#PA_ALLIED=") + " (40%)");
    EXPECT_EQ(lines[2].text, " " + t("#NATIONAL_MORALE_VALUE=") + " 0");
    EXPECT_EQ(lines[4].text, " " + t("#SUPPLY=") + " 10");
    // A minor overrun before it mobilized reads by the side that holds it, like any fallen country.
    minor.surrendered = true;
    minor.mobilization = 0;
    const int32_t axis_major = c.tile_map->item(5, 5)->country_id;
    // Occupier and controller are both the Axis major that owns the city at (5, 5). The bracket
    // now tells of occupation and no longer of mobilization.
    minor.occupier_id = axis_major;
    c.tile_map->item(16, 6)->control_id = axis_major;
    lines = box(16, 6);
    EXPECT_EQ(lines[1].text, status + t("#PA_AXIS=") + " (" + t("#OCCUPIED=") + ")");
    // The surrender and the occupation are undone first, since otherwise the status would go by
    // the holder and not by the alignment set next.
    minor.surrendered = false;
    c.tile_map->item(16, 6)->control_id = 20;
    // Neutral although fully mobilized: the title turns gold, and the morale value and the MPP
    // line are empty, not dashed.
    minor.alignment = 0;
    minor.mobilization = 100;
    lines = box(16, 6);
    EXPECT_EQ(lines[0].colour, gold_font_color);
    EXPECT_EQ(lines[1].text, status + t("#NEUTRAL="));
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "");
}

// Reads the flag and MPP box by row and column. draw() has to run before the readers, which look
// at the last recorded texts and the last painted buffer.
class MppBoxTest : public HudTest {
  protected:
    // The row of values (1 MPP, 2 mobilization, 3 morale, 4 industry) as written, with their colours.
    std::vector<HudLine> row(int32_t r) {
        std::vector<HudLine> out;
        // Rows are 16 pixels apart and begin 8 below the top of the flags, so the MPP row stands
        // at top + 24. Column 0 holds the labels; a text starting 8 pixels into it is skipped, so
        // index 0 of the result is the first country.
        const int32_t top = main().flag_rect_array()[0].top + 8 + 16 * r;
        for (const HudLine& l : faces())
            if (l.rect.top == top && l.rect.left != main().flag_rect_array()[0].left + 8) out.push_back(l);
        return out;
    }
    std::vector<std::string> texts(int32_t r) {
        std::vector<std::string> out;
        for (const HudLine& l : row(r)) out.push_back(l.text);
        return out;
    }
    void draw() {
        nb->texts.clear();
        main().draw_mpp_text_to_buffer_dc();
    }
    // Which flag frame stands at the top-left corner of column k.
    int32_t flag_at(int32_t k) {
        const Rect r = main().flag_rect_array()[static_cast<size_t>(k)];
        // One pixel inside the flag is matched against the nine frames of the sheet. Frame numbers
        // agree with country ids: the column of country 2 gives 2.
        return profile_frame(buffer_pixel(r.left + 17, r.top + 11), InterfaceFolder::plain,
                             "flag_sprites.bmp", 9);
    }
};

TEST_F(MppBoxTest, ColumnsGoAlliesThenAxisByIdAndTheOtherSideKeepsItsSecretsUnderFog) {
    start_hud([](Campaign& c) {
        // All eight are made neutral first, so the box has exactly the five columns aligned below:
        // 2, 3 and 5, then 1 and 4.
        for (int32_t id = 1; id <= 8; ++id) c.country_array->item(id)->alignment = 0;
        for (const int32_t id : {2, 3, 5}) c.country_array->item(id)->alignment = 2;
        for (const int32_t id : {1, 4}) c.country_array->item(id)->alignment = 1;
    });
    Game& g = game();
    // Amounts of 100 times the id let the MPP row itself show the order of the columns.
    for (int32_t id = 1; id <= 5; ++id) country(id).mpp = 100 * id;
    // 57 of 80 is 71.25 percent, written as 71 in the last column.
    country(4).morale = 57;
    country(4).initial_morale = 80;
    country(1).industrial_modifier = 100;
    country(1).research->level_array->put(2, 19);
    country(1).research->increment_array->put(5.5f, 19);
    draw();
    EXPECT_EQ(texts(1), (std::vector<std::string>{"200", "300", "500", "100", "400"}));
    EXPECT_EQ(texts(3), (std::vector<std::string>{"100", "100", "100", "100", "71"}));
    // Index 3 is country 1: 100 + 2 * 5.5 = 111.
    EXPECT_EQ(texts(4)[3], "111");
    EXPECT_EQ(row(1)[0].colour, gold_font_color);
    EXPECT_EQ(row(1)[3].colour, white);
    EXPECT_EQ(flag_at(1), 2);
    EXPECT_EQ(flag_at(4), 1);

    // Five columns: the gap is rounded 137 / 6 = 23, and the separators stand half of it past a column.
    const std::vector<Rect> columns = main().flag_rect_array();
    const plat::gfx::ColorRef pen = plat::gfx::rgb(94, 78, 51);
    EXPECT_EQ(buffer_pixel(columns[1].right + 11, columns[0].bottom + 30), pen);
    EXPECT_EQ(buffer_pixel(columns[2].left + 5, columns[0].bottom + 17), pen);

    // Under fog the Allies' MPP and industry become dashes, while mobilization stays open to both
    // sides.
    g.options->set_fog_of_war(true);
    g.options->set_ai(true);
    draw();
    EXPECT_EQ(texts(1), (std::vector<std::string>{"-", "-", "-", "100", "400"}));
    EXPECT_EQ(texts(4)[0], "-");
    EXPECT_EQ(row(1)[0].colour, gold_font_color);
    EXPECT_EQ(texts(2), (std::vector<std::string>{"100", "100", "100", "100", "100"}));
    main().debug_ai = true;
    draw();
    EXPECT_EQ(texts(1)[0], "200");
    // The Allies watching the Axis turn played back see their own.
    main().debug_ai = false;
    main().playing_replay = true;
    draw();
    EXPECT_EQ(texts(1), (std::vector<std::string>{"200", "300", "500", "-", "-"}));
    EXPECT_EQ(row(1)[0].colour, white);
}

TEST_F(MppBoxTest, SurrenderedMajorsHideTheirFiguresOrLeaveWithObjectives) {
    start_hud([](Campaign& c) {
        // With countries 1 and 2 as they are, odd ids go to the Axis and even ones to the Allies,
        // which fills all eight columns.
        for (int32_t id = 3; id <= 8; ++id) c.country_array->item(id)->alignment = id % 2 ? 1 : 2;
    });
    Game& g = game();
    country(3).surrendered = true;
    draw();
    ASSERT_EQ(texts(1).size(), 8u);
    // Allies 2, 4, 6, 8, then Axis 1, 3, 5, 7: the surrendered Axis major is sixth.
    EXPECT_EQ(texts(1)[5], "-");
    EXPECT_EQ(texts(4)[5], "-");
    EXPECT_EQ(texts(2)[5], "100");
    // Eight columns: the lines start 9 pixels into the label column and end at column 8.
    const std::vector<Rect> columns = main().flag_rect_array();
    const int32_t line_y = columns[0].bottom + 17;
    const plat::gfx::ColorRef pen = plat::gfx::rgb(94, 78, 51);
    EXPECT_EQ(buffer_pixel(columns[0].left + 9, line_y), pen);
    EXPECT_NE(buffer_pixel(columns[0].left + 8, line_y), pen);
    // The right edge of a rectangle lies outside it, so the last painted pixel is right - 1 and
    // the next one must be bare.
    EXPECT_EQ(buffer_pixel(columns[8].right - 1, line_y), pen);
    EXPECT_NE(buffer_pixel(columns[8].right, line_y), pen);
    // With objectives the surrendered major loses its column and the rest move up: 2, 4, 6, 8, 1,
    // 5, 7, so the sixth flag is now country 5.
    g.campaign->objectives = true;
    draw();
    EXPECT_EQ(texts(1).size(), 7u);
    EXPECT_EQ(flag_at(6), 5);
}

// A campaign's customisation may bring a flag sheet of fewer flags than the game lists: the box is
// written whole and the flags the sheet lacks are left out, not the game ended at its first paint.
TEST_F(MppBoxTest, AFlagTheSheetLacksIsLeftOutAndTheFiguresStay) {
    start_hud([](Campaign& c) {
        // Countries 1 and 2 are the Allies here, so they take the first two columns, one on each
        // side of the sheet's end.
        for (int32_t id = 1; id <= 5; ++id) c.country_array->item(id)->alignment = id <= 2 ? 2 : 1;
    });
    const SpriteFrame first = main().flag_sprite_array->item(1);
    // A sheet the size of a single frame has room for flag 1 and none for the others. The size is
    // read from the old sheet before it is replaced.
    main().flag_sprite_array = SpriteArray::make(first.width, first.height, first.width, first.height);
    draw();
    EXPECT_EQ(texts(1).size(), 5u);
    EXPECT_EQ(flag_at(1), 1);
    EXPECT_NE(flag_at(2), 2);
}

}  // namespace
}  // namespace qz7::test
