/*
 * Opens the properties sheet on pieces of a small map and checks skin, buttons, panel texts,
 * picture frames and a unit's statistics. start() builds the game, place_unit() sets a unit down
 * and selects its position, and open() stores the steps that activate_dialog() then runs. Painted
 * text is looked up by its exact rectangle in nb->texts, which keeps earlier paints, so tests that
 * read a later sheet clear it first. Several tests of one rule open nothing and set the dialog's
 * tile or unit directly. The statistics tests compare a type's standard value with the unit's own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/properties/properties_dialog.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

using SheetStep = std::function<void(DialogDriver&)>;

// start() gives this country alignment 1 and major 1 as its parent.
constexpr int32_t kAxisMinor = 12;

// The Axis side moves on the builder's map: major 1 holds the west half, major 2 the east. The piece
// shown stands at (2, 2) in the west, or at (7, 2) in the east.
class PropertiesSheet : public DialogTest {
  protected:
    // The builder outlives build() because the map's size is read from it afterwards. `prepare`
    // comes last, so a case can override anything set here, and an empty function is skipped.
    void start(const std::function<void(Game&)>& prepare = {}) {
        CampaignBuilder b;
        b.resource(4, {2, 3});
        start_game(b.build(), true);
        // The game and the main window each hold a map size of their own, and both have to match
        // the builder's map.
        game().map_width = b.width();
        game().map_height = b.height();
        main().map_width = b.width();
        main().map_height = b.height();
        game().country(kAxisMinor)->alignment = 1;
        game().country(kAxisMinor)->parent_id = 1;
        if (prepare) prepare(game());
    }
    Game& game() { return *main().game; }
    Campaign& campaign() { return *game().campaign; }
    PropertiesDialog& dialog() { return main().properties_dialog(); }

    Ref<Unit> place_unit(const Ref<Unit>& u, MapPosition at) {
        game().add_unit(u, at);
        // The main window remembers one selected unit position, so after several placings it is
        // that of the last unit. Place the unit to be shown last, or right before its sheet is
        // opened.
        main().last_unit_position_selected = at;
        return u;
    }
    // Opens the sheet on `object`, runs the steps and closes it with its close button.
    void open(const Ref<Object>& object, const std::vector<SheetStep>& steps) {
        auto& e = nb->script.expect_modal("properties_dialog");
        for (const SheetStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        // Added after the steps, so the sheet is still open while they run. Without it the modal
        // call would have no scripted end.
        e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        dialog().activate_dialog(object);
        // Fails when the sheet did not open, or when a step, or a modal that a step announced, was
        // left over; unmet() says which.
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    // The last text drawn in `r` in a colour other than the shadow's.
    const plat::gfx::TextDrawn* text_in(const Rect& r) const {
        // Goes through all recorded texts and keeps the last match, so a repaint wins over an
        // older one. The rectangle has to be equal, not just overlap. The pointer leads into
        // nb->texts and must not be used once that has been cleared or has grown.
        const plat::gfx::TextDrawn* found = nullptr;
        for (const auto& t : nb->texts)
            if (t.rect == r && t.color != black) found = &t;
        return found;
    }
    std::string text_at(const Rect& r) const {
        const plat::gfx::TextDrawn* t = text_in(r);
        // The marker keeps "nothing was drawn here" apart from an empty text that was drawn.
        return t ? t->text : "<none>";
    }
    // The picture the sheet shows at its top-left corner.
    bool shows_skin(DialogDriver& d, const std::string& name) {
        // One pixel near the corner is enough, as the skins are told apart by their profile
        // colour.
        return d.pixel(dialog().x0() + 3, dialog().y0() + 30) == profile_color(skin_folder(), name);
    }
};

// ---- Opening

struct OpeningCase {
    const char* what;
    // Also the index into the array of objects built in the test, so the two orders must agree.
    int kind;  // 0 river, 1 terrain, 2 resource, 3 unit, 4 a tile (no kind), 5 nothing
    const char* skin;
    size_t buttons;
    const char* panel;  // the first text of the panel, "<none>" for none
};

// A unit gets the first skin and two buttons; the other kinds get the second skin and one. A tile
// or a null reference still opens the sheet, but with an empty panel.
TEST_F(PropertiesSheet, OpeningPicksSkinButtonsAndPanel) {
    const OpeningCase cases[] = {
        {"a river", 0, "properties_dialog_2.bmp", 1, " RIVER"},
        {"a terrain piece", 1, "properties_dialog_2.bmp", 1, " Black Forest (FOREST)"},
        {"a resource", 2, "properties_dialog_2.bmp", 1, " city (CITY)"},
        {"a unit", 3, "properties_dialog_1.bmp", 2, " Unit 2 CORPS (UK)"},
        {"an object of no kind", 4, "properties_dialog_2.bmp", 1, "<none>"},
        {"nothing", 5, "properties_dialog_2.bmp", 1, "<none>"},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        // Terrain, resources and units have separate selected positions in the main window. The
        // resource's one differs from the terrain's so that the check of the tile below can tell
        // which was used.
        main().last_terrain_position_selected = {2, 2};
        main().last_resource_position_selected = {2, 3};
        // The river is left without a name and shows its kind alone, " RIVER"; the named forest
        // shows its name with the kind in brackets. Both lie on the same tile but in different
        // maps.
        auto river = make_ref<Terrain>();
        river->id = 0;
        auto forest = make_ref<Terrain>();
        forest->id = 1;
        forest->name = "Black Forest";
        campaign().river_map->put(river, 2, 2);
        campaign().terrain_map->put(forest, 2, 2);
        const Ref<Unit> corps = place_unit(make_unit<LandUnit>(2, 1), {2, 4});
        const Ref<Object> objects[6] = {river, forest, game().resource_at({2, 3}), corps, game().tile_at({2, 2}),
                                        Ref<Object>()};
        nb->texts.clear();
        open(objects[c.kind], {[&](DialogDriver& d) {
                 EXPECT_TRUE(shows_skin(d, c.skin));
                 EXPECT_EQ(dialog().button_rect_array().size(), c.buttons);
                 EXPECT_EQ(button_frame_at(d, 0), 1);
                 if (c.buttons == 2) {
                     EXPECT_EQ(button_frame_at(d, 1), 1);
                 }
                 // The single close button sits in the middle.
                 const Rect close = dialog().close_button_rect();
                 // Left plus right equals the client width when the button is centred. Comparing
                 // this with the button count also checks that it is off centre when there are
                 // two.
                 EXPECT_EQ(close.left + close.right == dialog().client_width(), c.buttons == 1);
                 const Rect first = c.kind == 3 ? dialog().unit_text_rect() : dialog().terrain_text_rect(1);
                 EXPECT_EQ(text_at(first), c.panel);
                 // Opening a resource has to drop any terrain piece and take the tile at the
                 // selected resource position, (2, 3), not (2, 2).
                 if (c.kind == 2) {
                     EXPECT_FALSE(dialog().terrain);
                     EXPECT_EQ(dialog().tile.get(), game().tile_at({2, 3}).get());
                 }
             }});
    }
}

// Frame 4 is the disabled button, which keeps its picture under the pointer and when pressed; an
// enabled one goes from 1 to 2 to 3. An enemy unit at fog value 2 disables it, value 3 does not,
// and with fog off the value does not matter.
TEST_F(PropertiesSheet, HonoursButtonUnderFogIsInert) {
    struct Case {
        bool fog;
        int32_t fog_value;
        int32_t frame;
    } cases[] = {{true, 2, 4}, {true, 3, 1}, {false, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fog << " " << c.fog_value);
        start();
        game().options->set_fog_of_war(c.fog);
        const Ref<Unit> u = place_unit(make_unit<LandUnit>(2, 2), {7, 2});
        campaign().fog_of_war_map->put(c.fog_value, 7, 2);
        // Each case counts its own clicks: one for an enabled button, none for a disabled one.
        sound->clicks.clear();
        open(u, {[&](DialogDriver& d) {
                     EXPECT_EQ(button_frame_at(d, 1), c.frame);
                     d.hover_button(1);
                 },
                 [&](DialogDriver& d) {
                     EXPECT_EQ(button_frame_at(d, 1), c.frame == 4 ? 4 : 2);
                     d.press_button(1);
                 },
                 [&](DialogDriver& d) {
                     EXPECT_EQ(button_frame_at(d, 1), c.frame == 4 ? 4 : 3);
                     EXPECT_EQ(sound->clicks.size(), c.frame == 4 ? 0u : 1u);
                     // A press on the disabled button must not be remembered, or the release could
                     // act on it.
                     EXPECT_EQ(dialog().last_button_down, c.frame == 4 ? -1 : 1);
                     // An enabled button opens the honours over the sheet.
                     if (c.frame != 4) {
                         // The modal is announced before the release that opens it. With the
                         // disabled button nothing is announced, so no honours dialog is expected
                         // there.
                         nb->script.expect_modal("honours_dialog").inspect([this](Window& w) {
                             DialogDriver(*nb, w).click_button(0);
                         });
                     }
                     d.release_button(1);
                 },
                 [&](DialogDriver&) { EXPECT_TRUE(dialog().exists()); }});
    }
}

TEST_F(PropertiesSheet, EnterClosesLikeTheCloseButton) {
    start();
    const Ref<Unit> u = place_unit(make_unit<LandUnit>(2, 1), {2, 2});
    // The script is written out here because open() would add a click on the close button, and
    // Enter has already closed the sheet by then.
    auto& e = nb->script.expect_modal("properties_dialog");
    e.inspect([this](Window& w) { DialogDriver(*nb, w).key(plat::ui::VK_RETURN); });
    dialog().activate_dialog(u);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_EQ(dialog().result_id(), 1);
    // The drawing context held while the sheet is open has to be gone once it is closed.
    EXPECT_FALSE(dialog().client_dc);
}

// ---- Terrain and resource panels

TEST_F(PropertiesSheet, StatusLineOfTheTile) {
    // Country 1 owns the tile in most cases. A surrendered owner gives LIBERATED when a country of
    // its own side holds the tile, here 3, and SURRENDERED when its occupier does, here 2. Without
    // a surrender another holder means OCCUPIED, except country 9, which reads like the owner's
    // own control. A neutral owner has no percentage.
    struct Case {
        const char* what;
        int32_t owner, controller;
        std::function<void(Game&)> prepare;
        std::string status;
    } cases[] = {
        {"own tile of a major", 1, 1, {}, "PA_AXIS:100%"},
        {"liberated", 1, 3, [](Game& g) { g.country(1)->surrendered = true, g.country(3)->alignment = 1; },
         "LIBERATED -> " + std::string("ITALY")},
        {"surrendered to its occupier", 1, 2,
         [](Game& g) { g.country(1)->surrendered = true, g.country(1)->occupier_id = 2; }, "SURRENDERED -> FRANCE"},
        {"occupied", 1, 2, {}, "OCCUPIED -> FRANCE"},
        {"held by country 9 is not occupied", 1, 9, {}, "PA_AXIS:100%"},
        {"a neutral owner", 20, 20, {}, "PA_NEUTRAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare);
        Tile& t = *game().tile_at({2, 2});
        t.country_id = c.owner;
        t.control_id = c.controller;
        // The status depends on the tile and the game alone, so the tile is set by hand and no
        // sheet is opened.
        dialog().tile = game().tile_at({2, 2});
        EXPECT_EQ(dialog().status_text(), c.status);
    }
}

TEST_F(PropertiesSheet, TerrainLinesShowMovementAndRiverSides) {
    start();
    main().last_terrain_position_selected = {2, 2};
    auto river = make_ref<Terrain>();
    river->id = 0;
    // A stored cost of 0 is shown as 1, so the line is not simply the field.
    river->movement_cost = 0;
    // The sides are bits of one number: 1 and 8 together make 9 and are printed as two names
    // joined by a plus sign.
    river->edge_id = 1 | 8;  // north and south-east
    campaign().river_map->put(river, 2, 2);
    open(river, {[&](DialogDriver&) {
             EXPECT_EQ(text_at(dialog().level_text_rect(1)), "MOVEMENT_COST = 1");
             EXPECT_EQ(text_at(dialog().bottom_text_rect()), "GAME_PROPERTIES_TEXT_2 NORTH + SOUTH EAST");
             EXPECT_EQ(text_in(dialog().terrain_text_rect(1))->color, white);
             EXPECT_EQ(text_at(dialog().terrain_properties_lower_label_rect()), "TERRAIN_TEXT_13");
         }});
    // The other side's tile is gold; a terrain piece never names river sides.
    auto hills = make_ref<Terrain>();
    hills->id = 2;
    // The same bit would name the north side for a river, which makes the empty bottom line below
    // a real check.
    hills->edge_id = 1;
    campaign().terrain_map->put(hills, 7, 2);
    main().last_terrain_position_selected = {7, 2};
    // The river's bottom line was drawn in the same rectangle and would be found again if it were
    // kept.
    nb->texts.clear();
    open(hills, {[&](DialogDriver&) {
             EXPECT_EQ(text_in(dialog().terrain_text_rect(1))->color, gold_font_color);
             EXPECT_EQ(text_at(dialog().bottom_text_rect()), "<none>");
         }});
}

TEST_F(PropertiesSheet, ResourceBadgeFrameByOwner) {
    // A major in control gives its own id as the frame, whoever owns the tile: 3 holding 1's tile
    // gives 3. A minor in control gives 10 when it is on the Axis side and 9 when it is Allied or
    // neutral.
    struct Case {
        const char* what;
        int32_t owner, controller, minor_alignment;
        int32_t frame;
    } cases[] = {
        {"a major's own tile", 1, 1, 0, 1},         {"a major's tile held by another major", 1, 3, 0, 3},
        {"an occupied minor's tile", 13, 2, 1, 2}, {"an Allied minor", 13, 13, 2, 9},
        {"a neutral minor", 13, 13, 0, 9},          {"an Axis minor", 13, 13, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start([&](Game& g) { g.country(13)->alignment = c.minor_alignment; });
        Tile& t = *game().tile_at({2, 3});
        t.country_id = c.owner;
        t.control_id = c.controller;
        dialog().tile = game().tile_at({2, 3});
        EXPECT_EQ(dialog().resource_level_badge_frame(), c.frame);
    }
}

TEST_F(PropertiesSheet, ResourceBadgeUnderFogNeedsAnAdjacentUnitOfTheSideToMove) {
    // Fog hides the level unless a unit of the side to move stands on a neighbouring tile; an
    // enemy unit there does not help. Without fog no unit is needed.
    struct Case {
        const char* what;
        bool fog;
        int adjacent;  // 0 none, 1 a unit of the side to move, 2 an enemy unit
        bool visible;
    } cases[] = {
        {"no fog", false, 0, true},
        {"fog and nobody near", true, 0, false},
        {"fog and a friendly unit next to it", true, 1, true},
        {"fog and only an enemy next to it", true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        game().options->set_fog_of_war(c.fog);
        // An Allied city in the east, seen from the Axis side.
        campaign().resource_map->put(campaign().resource_map->item(2, 3), 7, 3);
        // The builder's city has just been put at (7, 3) and is now taken off its old tile, so one
        // city is left. The order matters, as it was read from this tile; the selected position
        // has to follow it.
        campaign().resource_map->put(Ref<Resource>(), 2, 3);
        main().last_resource_position_selected = {7, 3};
        const Ref<Resource> city = game().resource_at({7, 3});
        city->set_level(2);
        // Country 1 is on the side to move and country 2 is the enemy. (7, 2) borders the city at
        // (7, 3).
        if (c.adjacent) game().add_unit(make_unit<LandUnit>(2, c.adjacent == 1 ? 1 : 2), {7, 2});
        nb->texts.clear();
        open(city, {[&](DialogDriver&) {
                 EXPECT_EQ(dialog().resource_level_visible(), c.visible);
                 const Rect counter = dialog().counter_rect();
                 // The level's rectangle, 14 wide and 12 high, is worked out from the counter's
                 // corner. It has to be exact because text_in() compares whole rectangles.
                 const Rect number{counter.left + 71, counter.top - 63, counter.left + 85, counter.top - 51};
                 EXPECT_EQ(text_at(number), c.visible ? "2" : "<none>");
             }});
    }
}

// ---- Unit panel

TEST_F(PropertiesSheet, UnitPictureFrames) {
    // In 3D a zone of kind 2 adds 1060, with the weather option off as well. Frost in a zone of
    // kind 0 adds 530, but only with the option on. With symbols the weather has no part: a
    // mobilized Allied minor of major 2 adds 106, and one point less of mobilization adds nothing.
    struct Case {
        const char* what;
        bool three_d, weather_option;
        int32_t weather_zone_number, zone, primary;  // zone number 0: no zone at the unit
        int32_t country, mobilization;
        int32_t frame;  // offset from the unit's index
    } cases[] = {
        {"3D outside every zone", true, true, 0, 0, 0, 1, 100, 0},
        {"3D in a zone of kind 2", true, false, 1, 2, 0, 1, 100, 1060},
        {"3D in a temperate zone in frost", true, true, 1, 0, 2, 1, 100, 530},
        {"3D frost without the weather option", true, false, 1, 0, 2, 1, 100, 0},
        {"symbols of a mobilized Allied minor of major 2", false, true, 1, 0, 0, 13, 100, 106},
        {"symbols of a minor at 99", false, true, 1, 0, 0, 13, 99, 0},
        {"symbols of a mobilized Axis minor of major 1", false, true, 1, 0, 0, kAxisMinor, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start([&](Game& g) {
            g.country(13)->alignment = 2;
            g.country(13)->parent_id = 2;
            for (int32_t id : {13, kAxisMinor}) g.country(id)->mobilization = c.mobilization;
            g.options->set_weather(c.weather_option);
            // Zone 1 gets the case's values, and the whole weather map is then filled with one
            // zone number. Number 0 leaves the unit outside every zone, whatever zone 1 says.
            Weather& w = *g.campaign->weather_zone_list->i_th(1);
            w.zone = c.zone;
            w.primary = c.primary;
            g.campaign->weather_map->fill(c.weather_zone_number);
        });
        main().three_d_units = c.three_d;
        const Ref<Unit> u = place_unit(make_unit<LandUnit>(2, c.country), {2, 2});
        // A known base makes the offset readable: in frost the expected frame is 40 + 530 = 570.
        u->set_index(40);
        dialog().unit = u;
        EXPECT_EQ(dialog().unit_picture_frame(), 40 + c.frame);
    }
}

TEST_F(PropertiesSheet, TitleAndExperienceFollowTheFog) {
    // Fog value 2 on an enemy takes away the unit's name and its experience, and leaves the type
    // and country. Value 3 shows both. Experience prints with at least one decimal, so 1 reads
    // 1.0, but zero is a bare 0. The medals option is on in the hidden case, where the dash has to
    // be written all the same.
    struct Case {
        const char* what;
        int32_t type, country, fog_value;
        bool medals;
        float experience;
        std::string title, experience_text;
        plat::gfx::ColorRef experience_color;
    } cases[] = {
        {"own named corps", 2, 1, 3, false, 1.5f, " Unit 2 CORPS (UK)", " EXPERIENCE=1.5", white},
        {"two decimals", 2, 1, 3, false, 1.25f, " Unit 2 CORPS (UK)", " EXPERIENCE=1.25", white},
        {"a whole number keeps one decimal", 2, 1, 3, false, 1.0f, " Unit 2 CORPS (UK)", " EXPERIENCE=1.0",
         white},
        {"none at all", 2, 1, 3, false, 0.0f, " Unit 2 CORPS (UK)", " EXPERIENCE=0", white},
        {"a named transport", 22, 1, 3, false, 0.0f, " Unit 22 (UK)", " EXPERIENCE=0", white},
        {"an enemy in fog", 2, 2, 2, true, 2.0f, " CORPS (FRANCE)", " EXPERIENCE: -", gold_font_color},
        {"an enemy in view", 2, 2, 3, false, 2.0f, " Unit 2 CORPS (FRANCE)", " EXPERIENCE=2.0", gold_font_color},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        game().options->set_fog_of_war(true);
        main().unit_experience_medals = c.medals;
        // The unit stands on its own country's half of the map, and the fog value is put on that
        // same tile.
        const MapPosition at = c.country == 1 ? MapPosition{2, 2} : MapPosition{7, 2};
        const Ref<Unit> u = place_unit(make_unit<LandUnit>(c.type, c.country), at);
        u->set_experience(c.experience);
        campaign().fog_of_war_map->put(c.fog_value, at.x, at.y);
        nb->texts.clear();
        open(u, {[&](DialogDriver&) {
                 EXPECT_EQ(text_at(dialog().unit_text_rect()), c.title);
                 const plat::gfx::TextDrawn* e = text_in(dialog().unit_experience_medals_rect());
                 // Leaves this step alone when nothing was drawn, before the pointer is used; the
                 // sheet is still closed by the step after it.
                 ASSERT_TRUE(e);
                 EXPECT_EQ(e->text, c.experience_text);
                 EXPECT_EQ(e->color, c.experience_color);
             }});
    }
}

TEST_F(PropertiesSheet, LevelLinesAndPips) {
    start([](Game& g) {
        // The arguments are the level and then the research field. Fields 1, 12 and 10 feed the
        // tank group's three lines in that order, and field 13 feeds the amphibious transport.
        Research& r = *g.country(1)->research;
        r.level_array->put(3, 1);
        r.level_array->put(1, 12);
        r.level_array->put(2, 10);
        r.level_array->put(2, 13);
    });
    game().options->set_fog_of_war(true);
    // A friendly tank group shows its levels and its country's research.
    const Ref<Unit> tanks = place_unit(make_unit<LandUnit>(12, 1), {2, 2});
    // The first number on a line is the unit's level, the one in brackets its country's research.
    // Level 2 is not set, so the second line starts with 0.
    tanks->set_level_1(2);
    tanks->set_level_3(1);
    open(tanks, {[&](DialogDriver&) {
             EXPECT_EQ(text_at(dialog().level_text_rect(1)), "ARMORED_WARFARE 2 (3)");
             EXPECT_EQ(text_at(dialog().level_text_rect(2)), "ANTI_AIRCRAFT_RADAR 0 (1)");
             EXPECT_EQ(text_at(dialog().level_text_rect(3)), "MOTORIZATION 1 (2)");
         }});
    // An amphibious transport without a level shows its country's amphibious research, also as its pip.
    const Ref<Unit> amphibious = place_unit(make_unit<Unit>(23, 1), {2, 4});
    nb->texts.clear();
    // The transport's own level is unset, yet 2 stands in front of the brackets: for this type
    // both numbers and the pip come from research field 13.
    open(amphibious, {[&](DialogDriver&) {
             EXPECT_EQ(text_at(dialog().level_text_rect(1)), "AMPHIBIOUS_WARFARE 2 (2)");
             EXPECT_EQ(dialog().first_pip_level(), 2);
         }});
    // A transport shows no pip.
    const Ref<Unit> transport = place_unit(make_unit<Unit>(22, 1), {2, 5});
    dialog().unit = transport;
    // An empty result means that no marker is drawn, which differs from a marker for level 0.
    EXPECT_EQ(level_marker_frame(game(), *transport, 1, dialog().first_pip_level()), std::nullopt);
}

// ---- Statistics sheet

class StatisticsSheet : public PropertiesSheet {
  protected:
    // Opens the sheet of `u` and hands the texts of its first paint to `check`.
    void sheet(const Ref<Unit>& u, const std::function<void()>& check) {
        // Leaves the texts of this sheet's first paint as the only ones `check` can find.
        nb->texts.clear();
        open(u, {[check](DialogDriver&) { check(); }});
    }
    // Gives the country's standard entry by reference, so a test can change it before the sheet
    // opens. The unit has values of its own in its combat_target_info, and the sheet sets the two
    // against each other.
    CombatTargetStruct& type_entry(int32_t country, int32_t type) {
        return *game().country(country)->combat_target_info->item(type);
    }
};

TEST_F(StatisticsSheet, RealsPrintShortAndTheUnitsOwnValueOnlyInView) {
    for (int32_t fog_value : {3, 2}) {
        SCOPED_TRACE(fog_value);
        start([](Game& g) { g.country(2)->research->level_array->fill(2); });
        game().options->set_fog_of_war(true);
        CombatTargetStruct& e = type_entry(2, 2);
        // The three values cover a short fraction, a whole number and one too long for six digits,
        // which prints as 1.23457e+06. The checks cut the text to the standard part because a
        // bracket may follow it.
        e.sd = 1.5f, e.td = 2.0f, e.ad = 1234567.0f;
        const Ref<Unit> u = place_unit(make_unit<LandUnit>(2, 2), {7, 2});
        // The unit's levels match the research filled in above, so its own values move away from
        // the standard ones and brackets can be expected.
        u->set_level_1(2);
        u->set_level_2(2);
        u->set_level_3(2);
        campaign().fog_of_war_map->put(fog_value, 7, 2);
        // The unit's own values at its levels, as the sheet's refresh gives them.
        const Ref<Unit> own = deep_copy(u);
        // Works on a copy so that the real unit stays as it was, and the sheet has to do the
        // refresh itself to show the same values.
        game().set_updated_unit_research_values(own, true, true, 100);
        sheet(u, [&] {
            EXPECT_EQ(text_at(dialog().unit_properties_value_rect(2, 1)).substr(0, 3), "1.5");
            EXPECT_EQ(text_at(dialog().unit_properties_value_rect(2, 3)).substr(0, 11), "1.23457e+06");
            int brackets = 0;
            // Field i belongs to cell i, so both arrays must keep the same order: row 1 shows sa
            // and ta, row 2 sd and td.
            const float CombatTargetStruct::*fields[4] = {&CombatTargetStruct::sa, &CombatTargetStruct::ta,
                                                          &CombatTargetStruct::sd, &CombatTargetStruct::td};
            const Rect cells[4] = {dialog().unit_properties_value_rect(1, 1), dialog().unit_properties_value_rect(1, 2),
                                   dialog().unit_properties_value_rect(2, 1), dialog().unit_properties_value_rect(2, 2)};
            for (int i = 0; i < 4; ++i) {
                const float standard = e.*fields[i], value = own->combat_target_info.get()->*fields[i];
                const std::string text = text_at(cells[i]);
                // The bracket needs both a unit in view and a value that differs. In fog the
                // standard value stands alone, so the unit's levels cannot be read from it.
                if (fog_value == 3 && standard != value) {
                    EXPECT_EQ(text, real_text(standard) + "[" + real_text(value) + "]");
                    ++brackets;
                } else {
                    EXPECT_EQ(text, real_text(standard));
                }
            }
            // If the levels changed nothing, the loop would pass without having seen a bracket, so
            // at least one is demanded.
            if (fog_value == 3) {
                EXPECT_GT(brackets, 0) << "the levels change none of the values looked at";
            }
            EXPECT_EQ(text_at(dialog().unit_properties_label_rect(1, 1)), "PROPERTIES_TEXT_12");
        });
    }
}

TEST_F(StatisticsSheet, HeadquartersCostFromItsRating) {
    struct Case {
        // The cost grows by a twentieth of the base for each point of rating, rounded to the
        // nearest whole: 250 at rating 1 is 262.5 and shows as 263, 100 at rating 5 is 125.
        int32_t base, rating, cost;
    } cases[] = {{250, 1, 263}, {100, 5, 125}};
    for (const auto& c : cases) {
        // Headquarters are type 0, so their base cost goes into the first place of the array.
        start([&](Game& g) { g.country(1)->unit_build_info->cost_array->put(c.base, 0); });
        const Ref<Hq> hq = make_unit<Hq>(0, 1);
        hq->set_hq_rating(c.rating);
        place_unit(hq, {2, 2});
        sheet(hq, [&] {
            EXPECT_EQ(text_at(dialog().unit_properties_lower_value_rect(2, 6)), std::to_string(c.cost));
        });
    }
}

TEST_F(StatisticsSheet, AmphibiousActionPointsAddTheirResearch) {
    struct Case {
        // The bracket holds the standard points plus level times increment: 5 + 2 x 1 = 7. At
        // level 0 the sum is 5 again and no bracket appears. Fog value 2 hides it even though the
        // unit is the moving side's own.
        int32_t fog_value, level;
        std::string text;
    } cases[] = {{3, 2, "5[7]"}, {2, 2, "5"}, {3, 0, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fog_value << " " << c.level);
        start([&](Game& g) {
            Research& r = *g.country(1)->research;
            r.level_array->put(c.level, 13);
            r.increment_array->put(1.0f, 13);
            g.country(1)->combat_target_info->item(23)->ap = 5;
        });
        game().options->set_fog_of_war(true);
        const Ref<Unit> u = place_unit(make_unit<Unit>(23, 1), {2, 2});
        campaign().fog_of_war_map->put(c.fog_value, 2, 2);
        // The unit's own value is made equal to the type's, so research is all that can cause a
        // bracket.
        u->combat_target_info->ap = 5;
        sheet(u, [&] {
            EXPECT_EQ(text_at(dialog().unit_properties_lower_value_rect(1, 3)), c.text);
            // Transports have no cost line.
            EXPECT_EQ(text_at(dialog().unit_properties_lower_label_rect(2, 6)), "<none>");
        });
    }
}

TEST_F(StatisticsSheet, DifficultyBonusOnlyOnTheComputersUnits) {
    // The bonus is written after the value with a plus sign and is 1 at difficulty 1. It needs a
    // computer player, a difficulty above 0 and a unit of the computer's side; each of the other
    // cases takes away one of these.
    struct Case {
        const char* what;
        bool ai;
        int32_t difficulty, country;
        std::string spotting;
    } cases[] = {
        {"the computer's unit", true, 1, 2, "2[+1]"},
        {"the player's own unit", true, 1, 1, "2"},
        {"difficulty 0", true, 0, 2, "2"},
        {"two players", false, 1, 2, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Options& o = *game().options;
        o.ai = c.ai;
        // The computer plays, but not the Axis, so the Allied country 2 is its side and country 1
        // the player's.
        o.set_axis_ai(false);
        o.set_difficulty(c.difficulty);
        // The type's value and the unit's own are both set to 2. A difference would print a
        // bracket of its own and hide what the difficulty adds.
        type_entry(c.country, 2).sl = 2;
        const Ref<Unit> u = place_unit(make_unit<LandUnit>(2, c.country), {c.country == 1 ? 2 : 7, 2});
        u->combat_target_info->sl = 2;
        sheet(u, [&] { EXPECT_EQ(text_at(dialog().unit_properties_lower_value_rect(1, 1)), c.spotting); });
    }
}

TEST_F(StatisticsSheet, PaintingRefreshesTheUnitOnceAndLeavesItStable) {
    // A build penalty on the country and an exceeded build on the unit give the cost switches
    // something to act on.
    start([](Game& g) {
        g.country(1)->build_penalty = 50;
        g.country(1)->research->level_array->put(1, 0);
    });
    const Ref<Unit> u = place_unit(make_unit<LandUnit>(2, 1), {2, 2});
    u->set_exceeded_builds(1);
    u->set_level_1(1);
    // What the refresh with both cost switches gives, worked on a copy.
    const Ref<Unit> expected = deep_copy(u);
    game().set_updated_unit_research_values(expected, true, true, 100);
    const Ref<Unit> standard = deep_copy(u);
    // With both switches off the refresh leaves out the extra costs, which gives the figure in
    // front of the bracket.
    game().set_updated_unit_research_values(standard, false, false, 100);
    // With equal costs the sheet would print one number and the text check below would prove
    // nothing.
    ASSERT_NE(expected->cost, standard->cost);
    Ref<Unit> after_first;
    sheet(u, [&] {
        // Painting writes the refreshed values into the unit itself, not into a copy, so by now
        // the real unit has to equal the copy refreshed by hand.
        EXPECT_TRUE(deep_equal(*u, *expected));
        EXPECT_EQ(text_at(dialog().unit_properties_lower_value_rect(2, 6)),
                  std::to_string(standard->cost) + "[" + std::to_string(expected->cost) + "]");
        after_first = deep_copy(u);
        // A second paint starts from values already refreshed. They have to be worked out again
        // from their base; if they were added to, the unit would change each time its window was
        // redrawn.
        dialog().on_paint();
        EXPECT_TRUE(deep_equal(*u, *after_first));
    });
}

}  // namespace
}  // namespace qz7::test
