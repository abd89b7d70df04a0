/*
 * Checks what is laid over the finished map: supply values, raider marks, mode letters, chat
 * lines, morale bars, spotted reports and the resource highlight. Texts are read from nb->texts
 * and sprites from a BlitRecorder, so a test clears the list or starts a new recorder before the
 * call it examines. Some of these drawings also change the campaign: they drop raider marks and
 * reports that are out of date and raise the fog values of spotted tiles. The tests therefore
 * check the grids after painting as well, and one of them paints twice to see that the second pass
 * changes nothing more.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/deep.h"
#include "tests/fixtures/shipped_fonts.h"
#include "tests/window/overlay_fixture.h"
#include "window/map_painting.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

class MapOverlaysTest : public OverlayTest {
  protected:
    // The texts written in a colour (the shadows and outlines are black), as (text, box).
    std::vector<std::pair<std::string, Rect>> written_in(plat::gfx::ColorRef colour) const {
        std::vector<std::pair<std::string, Rect>> out;
        // Matching by colour leaves one entry per visible text, because the black copies behind it
        // are skipped.
        for (const auto& t : nb->texts)
            if (t.color == colour) out.emplace_back(t.text, t.rect);
        return out;
    }
    // Puts the unit into the grid that the caller names, so one helper serves the unit grid and
    // the raider grid. Index 5 is the frame that later checks look for.
    template <class T = LandUnit>
    Ref<T> unit(int32_t id, int32_t country, MapPosition at, Map<Ref<Unit>>& grid) {
        const Ref<T> u = make_unit<T>(id, country);
        u->index = 5;
        grid.put(u, at);
        return u;
    }
};

TEST_F(MapOverlaysTest, SupplyValuesShowOnOpenSeaAndOnLandOfMobilizedCountries) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    Game& g = *w.game;
    // One value everywhere and a different one at (4, 4), so a text in that box shows that the
    // value of the right cell was read, sign included.
    g.supply_map->fill(7);
    g.supply_map->put(-3, 4, 4);
    g.country(0)->mobilization = 0;
    // Hands column 3 to country 10, whose mobilization the cases vary. The resource added at (6,
    // 0) turns a sea tile into one that follows the rule for land.
    for (int32_t y = 1; y < 13; ++y) campaign().tile_map->item(3, y)->country_id = 10;
    campaign().resource_map->put(qz7::campaign::make_resource(0, 5), 6, 0);
    const plat::gfx::ColorRef water = plat::gfx::rgb(119, 230, 255);
    struct Case {
        const char* name;
        MapPosition at;
        int32_t minor_mobilization;
        std::optional<plat::gfx::ColorRef> colour;
    };
    // Country 0 has a mobilization of 0, so the open sea shows its value without regard to
    // mobilization while the port does not. For the minor the limit lies exactly at 100: 99 shows
    // nothing.
    const Case cases[] = {
        {"open sea", {2, 0}, 0, water},
        {"a port at sea follows the land rule", {6, 0}, 0, std::nullopt},
        {"Axis land", {4, 4}, 0, green},
        {"a minor at 99", {3, 4}, 99, std::nullopt},
        {"a minor at 100", {3, 4}, 100, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.country(10)->mobilization = c.minor_mobilization;
        nb->texts.clear();
        w.draw_land_supply_values_on_map_surface();
        // Odd columns stand 32 pixels lower. For the tile (3, 4) that makes px = 192 + 52 = 244
        // and py = 256 + 32 + 20 = 308, and the text's box is {245, 310, 269, 332}.
        const int32_t px = 64 * c.at.x + 52, py = 64 * c.at.y + (c.at.x % 2 ? 32 : 0) + 20;
        const Rect box{px + 1, py + 2, px + 25, py + 24};
        bool found = false;
        for (const auto& t : nb->texts)
            if (t.rect == box && t.color != black) {
                found = true;
                // Stops the test when a value turns up where none is expected, before the missing
                // colour would be read.
                ASSERT_TRUE(c.colour.has_value());
                EXPECT_EQ(t.color, *c.colour);
                EXPECT_EQ(t.text, (c.at == MapPosition{4, 4} ? "-3" : "7"));
                EXPECT_EQ(t.font->log_font().height, 24);
            }
        EXPECT_EQ(found, c.colour.has_value());
    }

    // At zoom 2 the buffer boxes step by 48 with the same offsets, in an 18-pixel font.
    set_zoom(2);
    nb->texts.clear();
    w.draw_land_supply_values_to_buffer();
    const auto greens = written_in(green);
    const auto at_4_4 = std::find_if(greens.begin(), greens.end(), [](const auto& t) {
        return t.second == Rect{48 * 4 + 53, 48 * 4 + 22, 48 * 4 + 77, 48 * 4 + 44};
    });
    ASSERT_NE(at_4_4, greens.end());
    EXPECT_EQ(at_4_4->first, "-3");
    for (const auto& t : nb->texts) EXPECT_EQ(t.font->log_font().height, -18);
}

TEST_F(MapOverlaysTest, RaiderMarksShowOnlyWhatThePlayerCannotSeeAndNeverTheStrength) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    Campaign& c = campaign();
    w.game->options->fog_of_war = true;
    const MapPosition sea{12, 0};
    struct Case {
        const char* name;
        int32_t id;
        int32_t fog;
        bool friendly_ship_next, friendly_corps_next;
        bool kept;
    };
    // A mark goes away when the tile is in sight, here at fog values 2 and 3, or when a friendly
    // ship is next to it. A friendly corps next to it doesn't clear it. The last case separates
    // keeping from drawing: the corps in the raider grid stays there but is not painted.
    const Case cases[] = {
        {"a submarine unseen", 20, 0, false, false, true},
        {"the tile in sight (2)", 20, 2, false, false, false},
        {"the tile in sight (3)", 20, 3, false, false, false},
        {"a friendly ship next to it", 17, 0, true, false, false},
        {"only a friendly corps next to it", 17, 0, false, true, true},
        {"a corps is no raider", 2, 0, false, false, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Neighbours and sight from the previous case have to go, or they would clear the next
        // mark. The raider cell needs no reset, since the new unit overwrites it.
        c.unit_map->fill(nullptr);
        c.fog_of_war_map->fill(0);
        c.fog_of_war_map->put(t.fog, sea);
        const Ref<Unit> raider = unit<Unit>(t.id, 2, sea, *c.raider_map);
        if (t.friendly_ship_next) unit<Unit>(18, 1, {13, 0}, *c.unit_map);
        if (t.friendly_corps_next) unit<Unit>(2, 1, {12, 1}, *c.unit_map);
        nb->texts.clear();
        BlitRecorder recorder;
        w.draw_raiders_on_map_surface();
        const bool raider_kind = t.id != 2;
        EXPECT_EQ(c.raider_map->item(sea) == raider, t.kept);
        const bool drawn = t.kept && raider_kind;
        EXPECT_EQ(written_in(dark_grey_font_color).size(), drawn ? 1u : 0u);
        if (drawn) {
            // The strength is replaced by a question mark on background 2, so the player learns
            // that a raider is there but not how strong it is.
            EXPECT_EQ(written_in(dark_grey_font_color)[0].first, "?");
            EXPECT_EQ(frames_of(recorder, "unit_sprites_3d.bmp"), std::vector<int32_t>{5});
            EXPECT_EQ(frames_of(recorder, "strength_sprites.bmp"), std::vector<int32_t>{2});
        }
    }

    // Without fog of war nothing is drawn and the marks stay.
    w.game->options->fog_of_war = false;
    // The value 3 would clear a mark if fog of war were on, so the mark's survival shows that the
    // option is checked first.
    c.fog_of_war_map->put(3, sea);
    w.draw_raiders_on_map_surface();
    EXPECT_TRUE(c.raider_map->item(sea));
    EXPECT_TRUE(error_log().empty());
}

// A raider in the column that the view's edge cuts keeps its counter, but its "?" is left out: no text
// on the map is shown in part.
TEST_F(MapOverlaysTest, ARaidersMarkThatTheViewsEdgeWouldCutIsLeftOut) {
    start_painting(CampaignBuilder(40, 14));
    MainWindow& w = main();
    Campaign& c = campaign();
    w.game->options->fog_of_war = true;
    c.fog_of_war_map->fill(0);
    const VisibleTiles v = visible_tiles(w);
    ASSERT_LT(v.x1, 39) << "the view must end inside the map";
    // A raider in each visible column of one row, with both ends included, so the columns at the
    // edges of the view are certain to be tried.
    for (int32_t x = v.x0; x <= v.x1; ++x) unit<Unit>(20, 2, {x, 2}, *c.raider_map);
    nb->texts.clear();
    BlitRecorder recorder;
    w.draw_raiders_on_map_surface();
    const size_t columns = static_cast<size_t>(v.x1 - v.x0 + 1);
    EXPECT_EQ(frames_of(recorder, "unit_sprites_3d.bmp").size(), columns);
    // The part of the map surface that reaches the screen. Text boxes are in the same coordinates,
    // which allows the direct comparison below.
    const Rect shown = w.view_source_rect();
    const auto marks = written_in(dark_grey_font_color);
    for (const auto& [text, rect] : marks) {
        EXPECT_EQ(text, "?");
        EXPECT_TRUE(rect.left >= shown.left && rect.right <= shown.right && rect.top >= shown.top &&
                    rect.bottom <= shown.bottom)
            << "a mark at (" << rect.left << ", " << rect.top << ") stands beyond the view's edge at " << shown.right;
    }
    // The two bounds work together: at least one mark must be missing, and no more than two may
    // be, so leaving out too many marks fails as well.
    EXPECT_LT(marks.size(), columns) << "the mark of the column cut by the view's edge";
    EXPECT_GE(marks.size(), columns - 2) << "only the half-shown columns lose their marks";
    EXPECT_TRUE(error_log().empty());
}

// The mode letters of units stand whole in the view as the raiders' marks do: an HQ in the column the
// view's edge cuts keeps its marker but not its letter.
TEST_F(MapOverlaysTest, AModeLetterThatTheViewsEdgeWouldCutIsLeftOut) {
    start_painting(CampaignBuilder(40, 14));
    MainWindow& w = main();
    const VisibleTiles v = visible_tiles(w);
    ASSERT_LT(v.x1, 39) << "the view must end inside the map";
    // The mode is set on every HQ because the letter depends on it, and the draw call below
    // handles one tile at a time.
    for (int32_t x = v.x0; x <= v.x1; ++x) unit<Hq>(0, 1, {x, 2}, *campaign().unit_map)->mode = 1;
    nb->texts.clear();
    for (int32_t x = v.x0; x <= v.x1; ++x) w.draw_mode_value_on_map_surface(x, 2);
    const Rect shown = w.view_source_rect();
    const auto letters = written_in(white);
    for (const auto& [text, rect] : letters) {
        EXPECT_EQ(text, w.localized_text("#HQ_AUTO_ASSISTED_INDICATOR="));
        EXPECT_TRUE(rect.left >= shown.left && rect.right <= shown.right && rect.top >= shown.top &&
                    rect.bottom <= shown.bottom)
            << "a letter at (" << rect.left << ", " << rect.top << ") stands beyond the view's edge at " << shown.right;
    }
    const size_t columns = static_cast<size_t>(v.x1 - v.x0 + 1);
    EXPECT_LT(letters.size(), columns) << "the letter of the column cut by the view's edge";
    EXPECT_GE(letters.size(), columns - 2) << "only the half-shown columns lose their letters";
    EXPECT_TRUE(error_log().empty());
}

// In the player's fonts the "?" is wider than the "-" of the larger font: on the map and on the war
// map it stands whole in its box.
TEST_F(MapOverlaysTest, ARaidersQuestionMarkFitsItsBoxInThePlayersFonts) {
    const qz7::testing::ShippedFonts fonts;
    if (!fonts.available()) GTEST_SKIP() << "Liberation fonts are not installed";
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    w.game->options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    unit<Unit>(20, 2, {12, 0}, *campaign().raider_map);
    // Measures the width each question mark needs in its font against its box. It requires at
    // least one mark, so that an empty list can't pass, and clears the list so the next call sees
    // only its own texts.
    auto marks_fit = [&](const char* where) {
        SCOPED_TRACE(where);
        int marks = 0;
        for (const auto& t : nb->texts) {
            if (t.text != "?") continue;
            ++marks;
            EXPECT_LE(qz7::testing::needed_width(t), t.rect.width());
        }
        EXPECT_GT(marks, 0);
        nb->texts.clear();
    };
    nb->texts.clear();
    w.draw_raiders_on_map_surface();
    marks_fit("the map");
    // At zoom 4 the mark is drawn by a different method and into the buffer, so it is measured
    // separately.
    set_zoom(4);
    w.draw_activation_sprites_to_buffer(false);
    marks_fit("the war map");
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapOverlaysTest, AMobilizedMinorsRaiderShowsUnderItsParentsSymbolsWithout3DUnits) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    Campaign& c = campaign();
    w.game->options->fog_of_war = true;
    w.three_d_units = false;
    // The unit sheet depends on three_d_units, so the surface is set up again after the switch and
    // before any drawing.
    w.initialize_unit_surface();
    Country& minor = *w.game->country(10);
    minor.mobilization = 100;
    minor.parent_id = 3;
    struct Case {
        int32_t alignment;
        bool axis_turn;
        int32_t counter, background;
    };
    // The side to move is the opposite of the raider's in both cases, which makes it an enemy.
    // With index 5 and parent 3 the frames are the same 164 and 111 that the unit layer gives to a
    // mobilized minor.
    for (const Case& t : {Case{2, true, 164, 9}, Case{1, false, 111, 10}}) {
        SCOPED_TRACE(t.alignment);
        minor.alignment = t.alignment;
        c.axis_turn = t.axis_turn;
        unit<Unit>(20, 10, {12, 0}, *c.raider_map);
        BlitRecorder recorder;
        w.draw_raiders_on_map_surface();
        EXPECT_EQ(frames_of(recorder, "unit_sprites_military.bmp"), std::vector<int32_t>{t.counter});
        EXPECT_EQ(frames_of(recorder, "strength_sprites.bmp"), std::vector<int32_t>{t.background});
    }
}

TEST_F(MapOverlaysTest, ChatLinesStandOneUnderTheOtherAndRestartTheirTimer) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // The timer is stopped first, so that finding it later proves that the drawing started it.
    w.kill_timer(3);
    w.chat_list.reset();
    w.draw_chat_list_on_map_surface();
    EXPECT_FALSE(w.has_timer(3)) << "no list, no timer";
    w.chat_list.emplace();
    // The second line is empty on purpose: it still has to take up its row, and it is written as a
    // single blank.
    for (const char* line : {"one", "", "three", "four", "five", "six"}) w.chat_list->push_back({line, white});
    nb->texts.clear();
    w.draw_chat_list_on_map_surface();
    const auto lines = written_in(white);
    ASSERT_EQ(lines.size(), 6u);
    // The rows are 17 pixels apart while each box is 20 high, so neighbouring boxes overlap by 3
    // pixels: 37 to 57, then 54 to 74.
    const int32_t tops[] = {37, 54, 71, 88, 105, 122};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i].second.left, 67);
        EXPECT_EQ(lines[i].second.top, tops[i]);
        EXPECT_EQ(lines[i].second.bottom, tops[i] + 20);
    }
    EXPECT_EQ(lines[1].first, " ") << "an empty line is one blank";
    EXPECT_TRUE(w.has_timer(3));

    set_zoom(2);
    nb->texts.clear();
    w.draw_chat_list_to_buffer();
    ASSERT_FALSE(written_in(white).empty());
    // Both positions move with the tile step while the margin stays: 67 = 64 + 3 becomes 51 = 48 +
    // 3, and 37 = 32 + 5 becomes 29 = 24 + 5.
    EXPECT_EQ(written_in(white)[0].second.left, 51);
    EXPECT_EQ(written_in(white)[0].second.top, 29);
}

TEST_F(MapOverlaysTest, MoraleBarsFillOneColumnPerWholePercent) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    Game& g = *w.game;
    Country& axis = *g.country(1);
    struct Case {
        const char* name;
        int32_t morale, initial;
        int32_t filled;
        int32_t first_piece, last_piece;  // the country pieces around the bar: 9 plain, 17 dimmed
    };
    // Percentages are rounded down: 1 of 150 is 0.67 percent and fills nothing, yet the first
    // piece stays plain because some morale is left. 29 of 100 must give 29, though 0.29 * 100 in
    // floating point falls just short of it. Values above the start stop at 100, and an initial
    // morale of 0 gives an empty bar with plain ends instead of a division by zero.
    const Case cases[] = {
        {"99 of 100", 99, 100, 99, 9, 17},   {"1 of 150", 1, 150, 0, 9, 17},
        {"29 of 100", 29, 100, 29, 9, 17},   {"none left", 0, 100, 0, 17, 17},
        {"all of it", 100, 100, 100, 9, 9},  {"above the start", 150, 100, 100, 9, 9},
        {"no initial morale", 40, 0, 0, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        axis.morale = c.morale;
        axis.initial_morale = c.initial;
        BlitRecorder recorder;
        w.draw_national_morale_on_map_surface();
        // The Allies' bar comes first: 129 pieces each in the wide layout, the flag included.
        const std::vector<MapBlit> pieces = blits_of(recorder, "national_morale_sprites.bmp");
        // Two bars of 128 pieces from this sheet; the flag comes from another one. The pieces of
        // country 1 are the second half, from index 128 on.
        ASSERT_EQ(pieces.size(), 2u * 128);
        std::vector<int32_t> bar;
        for (size_t i = 128; i < pieces.size(); ++i) bar.push_back(pieces[i].frame);
        // Country 1 uses frame 1 + 24 for a filled column and 1 + 32 for an empty one. The two
        // counts have to add up to 100, whatever the morale.
        EXPECT_EQ(std::count(bar.begin(), bar.end(), 1 + 24), c.filled);
        EXPECT_EQ(std::count(bar.begin(), bar.end(), 1 + 32), 100 - c.filled);
        // Pieces 24 and 125 frame the hundred columns between them, 25 to 124.
        EXPECT_EQ(bar[24], c.first_piece);
        EXPECT_EQ(bar[125], c.last_piece);
        EXPECT_EQ(pieces[128].dest.top, 33);
        // The 128 pieces lie one pixel apart, so the last stands 127 pixels right of the first.
        EXPECT_EQ(pieces[128 + 127].dest.left - pieces[128].dest.left, 127);
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapOverlaysTest, EightCountriesAtWarTakeTheNarrowBarsAndTheAlliesComeFirst) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    Game& g = *w.game;
    // Even ids join side 2 and odd ids side 1, so grouping by side gives an order that plain
    // counting by id could not.
    for (int32_t id = 1; id <= 8; ++id) g.country(id)->alignment = id % 2 == 0 ? 2 : 1;
    BlitRecorder recorder;
    w.draw_national_morale_on_map_surface();
    EXPECT_TRUE(blits_of(recorder, "morale_flag_sprites.bmp").empty()) << "no flag field";
    std::vector<int32_t> order;
    // Filled columns use frames 25 to 32 and empty ones 33 to 40, and the remainder by 8 maps both
    // back to the country: 26 and 34 both give 2. A country is noted only when it differs from the
    // one before, which reduces a bar to a single entry.
    for (const MapBlit& b : blits_of(recorder, "national_morale_sprites.bmp"))
        if (b.frame > 24 && b.frame <= 40 && (order.empty() || order.back() != (b.frame - 25) % 8 + 1))
            order.push_back((b.frame - 25) % 8 + 1);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 6, 8, 1, 3, 5, 7}));

    // With objectives a surrendered country loses its bar; seven bars are wide again.
    campaign().objectives = true;
    g.country(4)->surrendered = true;
    BlitRecorder seven;
    w.draw_national_morale_on_map_surface();
    EXPECT_EQ(blits_of(seven, "morale_flag_sprites.bmp").size(), 7u);
}

TEST_F(MapOverlaysTest, SpottedReportsUncoverTheirTilesUntilThePlayerSeesForHimself) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    Campaign& c = campaign();
    w.game->options->fog_of_war = true;
    const MapPosition at{12, 5};
    struct Case {
        const char* name;
        bool enemy_report, friend_next_to, resource;
        bool kept;
        int32_t fog, resource_fog;
    };
    // An enemy unit's report raises the fog value of its tile to 2, and an enemy city raises its
    // own resource fog to 3. Any friendly corps next to the tile ends the report, unlike a
    // raider's mark, which takes a ship. A report of one's own unit is kept but uncovers nothing,
    // and one of a city under own control is dropped.
    const Case cases[] = {
        {"an enemy corps unseen", true, false, false, true, 2, 0},
        {"a friendly corps next to it", true, true, false, false, 0, 0},
        {"a report of our own unit", false, false, false, true, 0, 0},
        {"an enemy city", true, false, true, true, 0, 3},
        {"a city we hold", false, false, true, false, 0, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // The drawing writes into both fog grids, so they are cleared along with the units before
        // the next case reads them.
        c.unit_map->fill(nullptr);
        c.fog_of_war_map->fill(0);
        c.resource_fog_of_war_map->fill(0);
        c.tile_map->item(at)->control_id = t.enemy_report ? 2 : 1;
        Ref<GameObject> report;
        if (t.resource) {
            report = qz7::campaign::make_resource(4, 5);
        } else {
            report = make_unit<LandUnit>(2, t.enemy_report ? 2 : 1);
        }
        c.intelligence_map->put(report, at);
        if (t.friend_next_to) unit(2, 1, {11, 5}, *c.unit_map);
        w.draw_intelligence_spotted_units_on_map_surface();
        EXPECT_EQ(c.intelligence_map->item(at) == report, t.kept);
        EXPECT_EQ(c.fog_of_war_map->item(at), t.fog);
        EXPECT_EQ(c.resource_fog_of_war_map->item(at), t.resource_fog);
    }
    // The tile is set to full sight and given an enemy report, which with fog on could change.
    // Without fog the method must return before touching grids or surfaces.
    w.game->options->fog_of_war = false;
    c.fog_of_war_map->fill(3);
    c.intelligence_map->put(make_unit<LandUnit>(2, 2), at);
    BlitRecorder off;
    w.draw_intelligence_spotted_units_on_map_surface();
    EXPECT_TRUE(c.intelligence_map->item(at)) << "untouched without fog";
    EXPECT_TRUE(off.blits().empty()) << "and the units are not painted again";
}

TEST_F(MapOverlaysTest, ASecondCompositionChangesNoGridTheFirstLeft) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    Campaign& c = campaign();
    w.game->options->fog_of_war = true;
    w.borders = w.grid = true;
    // One report is set to survive and one to be dropped, because the unit at (13, 7) is next to
    // (14, 7). The raiders are paired the same way: the tile (14, 0) is in sight and (12, 0) is
    // not.
    c.intelligence_map->put(make_unit<LandUnit>(2, 2), 12, 5);
    c.intelligence_map->put(make_unit<LandUnit>(2, 2), 14, 7);
    unit(2, 1, {13, 7}, *c.unit_map);
    unit<Unit>(20, 2, {12, 0}, *c.raider_map);
    unit<Unit>(20, 2, {14, 0}, *c.raider_map);
    c.fog_of_war_map->put(3, 14, 0);
    w.draw_map_layers_on_background();
    // The copy is taken after the first pass, since that pass is expected to change the grids.
    // From then on a repaint may change nothing, as the state of the game must not depend on how
    // often the map is drawn.
    const Ref<Campaign> after_first = deep_copy(w.game->campaign);
    w.draw_map_layers_on_background();
    EXPECT_TRUE(deep_equal(*after_first, *w.game->campaign));
    EXPECT_FALSE(c.raider_map->item(14, 0)) << "the first composition forgot the mark in sight";
    EXPECT_TRUE(c.raider_map->item(12, 0));
    EXPECT_EQ(c.fog_of_war_map->item(12, 5), 2);
    EXPECT_FALSE(c.intelligence_map->item(14, 7));
}

TEST_F(MapOverlaysTest, TheResourceHighlightLeavesOutTheCutOffTiles) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // The last row shown is 10. There the odd column 5 is cut and the even column 4 is not; (4,
    // 11) lies below the view, and (7, 3) shows that odd columns higher up are drawn.
    for (const auto& [at, drawn] : {std::pair{MapPosition{5, 10}, false}, {MapPosition{4, 10}, true},
                                    {MapPosition{4, 11}, false}, {MapPosition{7, 3}, true}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        BlitRecorder recorder;
        w.draw_resource_selection_highlight_on_map_surface(at);
        EXPECT_EQ(frames_on_tile(recorder, "selection_sprites.bmp", at.x, at.y),
                  drawn ? std::vector<int32_t>{3} : std::vector<int32_t>{});
    }
}

}  // namespace
}  // namespace qz7::test
