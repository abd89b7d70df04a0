/*
 * Composes the whole map view and checks its bounds, the switches that choose its layers, the
 * national colours, the map texts, the chat and the behaviour without surfaces or sprites. A dense
 * campaign puts many kinds of object on the map to exercise the layers together, while the
 * narrower tests start from the plain builder map and change one thing. Drawing goes into the map
 * surface and is judged from recorded blits and texts. The window must have been started for
 * painting before a composition has anything to draw on.
 */
#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::test {
namespace {

using plat::ddraw::BlitRecord;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

class MapCompositionTest : public MapPaintingTest {
  protected:
    // Something of every kind on the map: units of several kinds with their modes, resources, rivers,
    // roads, a map text and weather, with every switch of the decorations on.
    void start_dense(int32_t width, int32_t height) {
        start_painting(CampaignBuilder(width, height), [](Campaign& c) {
            c.weather_map->fill(1);
            c.weather_zone_list->i_th(1)->secondary = 2;
            const int32_t w = c.tile_map->width(), h = c.tile_map->height();
            // The outermost ring of tiles is left without objects; the loops run from 1 to the
            // size less 2.
            for (int32_t x = 1; x < w - 1; ++x)
                for (int32_t y = 1; y < h - 1; ++y) {
                    const Ref<Terrain> river = make_ref<Terrain>();
                    // The river index cycles through 1 to 5 along the diagonals.
                    river->index = 1 + (x + y) % 5;
                    c.river_map->put(river, x, y);
                    if ((x + y) % 3 == 0) {
                        const Ref<Resource> r = qz7::campaign::make_resource((x * y) % 8, 1 + x % 10);
                        r->index = 1 + x % 4;
                        r->level = x % 3;
                        c.resource_map->put(r, x, y);
                    }
                    Ref<Unit> u;
                    // Remainders 0 to 3 each place one kind of unit. For 4 and 5 the continue goes
                    // on to the next tile, which leaves it without a unit: (3, 1) gives 24 % 6 = 0
                    // and an Hq, (1, 1) gives 10 % 6 = 4 and nothing.
                    switch ((x * 7 + y * 3) % 6) {
                        case 0: u = make_unit<Hq>(0, 1); break;
                        case 1: u = make_unit<Carrier>(19, 2); break;
                        case 2: u = make_unit<Sub>(20, 1); break;
                        case 3: u = make_unit<Artillery>(9, 2); break;
                        default: continue;
                    }
                    // The index stays within 1 to 50, and the level and edge below vary with the
                    // column so that neighbouring units differ.
                    u->index = 1 + (x + 2 * y) % 50;
                    u->level_1 = x % 3;
                    u->edge_id = (x % 2) ? 32 : 8;
                    c.unit_map->put(u, x, y);
                }
            const Ref<MapText> text = make_ref<MapText>();
            text->text = "Vistula";
            text->font = make_ref<Font>();
            text->font->face_name = "Arial";
            text->font->size = -14;
            text->horizontal = 128;
            text->vertical = 64;
            c.text_map->put(text, 3, 3);
        });
        MainWindow& w = main();
        w.game->options->weather = true;
        // The switches are members of the window, so they are set after the start, on the window
        // that will draw.
        w.grid = w.national_colors = w.unit_strength_values = w.resource_strength_values = w.research_values = true;
    }
};

TEST_F(MapCompositionTest, EveryViewOfTheMapComposesInsideTheSurface) {
    // 23 columns: the last even offset shows one column past the map.
    for (const auto& [width, height] : {std::pair{23, 16}, {10, 6}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        start_dense(width, height);
        // The window is fetched again for each size because the map has just been started anew.
        MainWindow& w = main();
        const int32_t cols = w.max_visible_horizontal_tiles(), rows = w.max_visible_vertical_tiles();
        // The step of 2 keeps the offset even, and the + 1 in the bound lets the view reach one
        // column further than an exact fit.
        for (int32_t x = 0; x <= width - cols + 1; x += 2)
            for (int32_t y = 0; y <= height - rows; ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                w.map_offset_x = x;
                w.map_offset_y = y;
                BlitRecorder recorder;
                w.draw_map_layers_on_background();
                const std::vector<BlitRecord> drawn = recorder.into(w.map_surface);
                // This guards the loop below, which would pass on an empty list without testing
                // anything.
                EXPECT_GT(drawn.size(), 100u);
                for (const BlitRecord& b : drawn) {
                    // A blit can fail by its result or by a rectangle that leaves the surface, so
                    // both are checked; the traces name the map size and the offset at fault.
                    ASSERT_EQ(b.result, plat::ddraw::DD_OK);
                    ASSERT_TRUE(b.dest.left >= 0 && b.dest.top >= 0 && b.dest.right <= w.map_surface->width() &&
                                b.dest.bottom <= w.map_surface->height());
                }
            }
        EXPECT_TRUE(error_log().empty());
    }
}

TEST_F(MapCompositionTest, SwitchesDecideWhichLayersArePainted) {
    start_dense(23, 16);
    MainWindow& w = main();
    // The first three switches are inputs; the two after them and the number of passes are what
    // the composition must show.
    struct Case {
        const char* name;
        bool national_colors, grid, hiding;
        bool national, outlines;
        int text_passes;
    };
    const Case cases[] = {
        // The texts are written once, over the units, whether or not they are hidden.
        {"all on", true, true, false, true, true, 1},
        {"national colours and grid off", false, false, false, false, false, 1},
        {"units hidden", false, false, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.national_colors = c.national_colors;
        w.grid = c.grid;
        w.temporarily_hiding_units = c.hiding;
        nb->texts.clear();
        BlitRecorder recorder;
        w.draw_map_layers_on_background();
        EXPECT_EQ(!blits_of(recorder, "national_tile_sprites.bmp").empty(), c.national);
        EXPECT_EQ(!blits_of(recorder, "tile_outline.bmp").empty(), c.outlines);
        int passes = 0;
        for (const auto& t : nb->texts) passes += t.text == "Vistula";
        EXPECT_EQ(passes, c.text_passes);
    }
    // The war map is drawn elsewhere.
    w.zoom = 4;
    BlitRecorder recorder;
    // At zoom 4 the call must return without a single blit into any surface, so the recorder is
    // not narrowed to the map surface.
    w.draw_map_layers_on_background();
    EXPECT_TRUE(recorder.blits().empty());
}

TEST_F(MapCompositionTest, NationalTilesTakeTheRunOfTheirController) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // Only the controller changes, not the country, so a colour taken from the owner would fail
    // the second check below.
    campaign().tile_map->item(6, 4)->control_id = 2;
    w.national_colors = true;
    BlitRecorder recorder;
    w.draw_map_layers_on_background();
    // Tiles are found by the top left corner of the blit, 64 pixels apart, with odd columns 32
    // pixels lower.
    auto national_frames_at = [&](int32_t left, int32_t top) {
        std::vector<int32_t> frames;
        for (const MapBlit& b : blits_of(recorder, "national_tile_sprites.bmp"))
            if (b.dest.left == left && b.dest.top == top) frames.push_back(b.frame);
        return frames;
    };
    EXPECT_EQ(national_frames_at(64 * 5, 64 * 4 + 32), std::vector<int32_t>{1}) << "Axis land held by the Axis";
    // The run of controller 2 starts 72 frames after that of controller 1, so the same tile goes
    // from frame 1 to frame 73.
    EXPECT_EQ(national_frames_at(64 * 6, 64 * 4), std::vector<int32_t>{1 + 72}) << "held by the Allies";
    EXPECT_TRUE(national_frames_at(0, 64 * 4).empty()) << "the sea";
}

TEST_F(MapCompositionTest, AMapTextIsWrittenOnlyWhenTheViewShowsAllOfIt) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    // The cases are worked out for a view of 17 by 11 tiles of 64 pixels, so any other size stops
    // the test here.
    ASSERT_EQ(w.visible_map_pixel_width(), 1088);
    ASSERT_EQ(w.visible_map_pixel_height(), 704);
    struct Case {
        const char* name;
        MapPosition at;
        int32_t horizontal, vertical;
        bool written;
    };
    // The offsets in a text add to the position of its tile, so one pixel less than 128 and 64 at
    // (1, 0) already cuts the text. The last two cases share their offsets and row: column 5 is
    // odd and lies 32 pixels lower than column 4, which is enough to push the text past the
    // bottom.
    const Case cases[] = {
        // The view shows the map surface from half a tile in: the first column and row are half hidden.
        {"at the corner of the shown map", {1, 0}, 128, 64, true},
        {"one pixel left of it", {1, 0}, 127, 64, false},
        {"one pixel above it", {1, 0}, 128, 63, false},
        {"on the half hidden first tile", {0, 0}, 128, 64, false},
        {"past the right edge", {16, 2}, 128 + 60, 64, false},
        {"past the bottom edge", {4, 10}, 128, 64 + 60, false},
        {"an odd column of the last row", {5, 10}, 128, 0, false},
        {"an even column of the last row", {4, 10}, 128, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text of the previous case lies on another tile and would be written too if it
        // stayed.
        campaign().text_map->fill(nullptr);
        const Ref<MapText> text = make_ref<MapText>();
        text->text = "Marne";
        text->font = make_ref<Font>();
        text->font->face_name = "Arial";
        text->font->size = -14;
        text->horizontal = c.horizontal;
        text->vertical = c.vertical;
        text->color = 0x0000FF;
        campaign().text_map->put(text, c.at);
        nb->texts.clear();
        w.draw_text_layer_on_map_surface();
        ASSERT_EQ(nb->texts.size(), c.written ? 1u : 0u);
        if (c.written) {
            // The colour is stored with red in the lowest byte, so 0x0000FF comes out as full red.
            EXPECT_EQ(nb->texts[0].color, plat::gfx::rgb(255, 0, 0));
        }
    }
}

TEST_F(MapCompositionTest, ChatKeepsTheLastSixLinesAndShowsThemOnlyUnderTheChatRule) {
    start_painting(CampaignBuilder(20, 14));
    MainWindow& w = main();
    for (const auto& [before, after] : {std::pair{6u, 6u}, {3u, 4u}}) {
        // This starts an empty list, so lines from the round before do not count toward the limit.
        w.chat_list.emplace();
        for (size_t i = 0; i < before; ++i) w.chat_list->push_back({"line " + std::to_string(i), white});
        w.draw_chat_text_to_screen("new", silver_font_color);
        ASSERT_EQ(w.chat_list->size(), after);
        EXPECT_EQ(w.chat_list->back().string, "new");
        EXPECT_EQ(w.chat_list->back().color, silver_font_color);
        EXPECT_EQ(w.chat_list->front().string, before == 6 ? "line 1" : "line 0");
    }
    struct Case {
        bool network, ai, debug_save, debug_logs, debug_ai, shown;
    };
    // A network game shows the chat. A game against the computer shows it only with at least one
    // debug switch on, and with neither option set the switches have no effect.
    for (const Case c : {Case{true, false, false, false, false, true}, Case{false, true, false, false, false, false},
                         Case{false, true, true, false, false, true}, Case{false, true, false, true, false, true},
                         Case{false, true, false, false, true, true}, Case{false, false, true, true, true, false}}) {
        w.game->options->network = c.network;
        w.game->options->ai = c.ai;
        w.debug_save = c.debug_save, w.debug_logs = c.debug_logs, w.debug_ai = c.debug_ai;
        EXPECT_EQ(w.chat_lines_shown(), c.shown);
    }
}

TEST_F(MapCompositionTest, BeforeItsSurfacesAreMadeAGameHasNoMapToCompose) {
    // This start leaves out the painting setup, so the reset must come back without drawing and
    // without an entry in the error log.
    start_map(20, 14);
    BlitRecorder recorder;
    main().reset_map_surface();
    EXPECT_TRUE(recorder.blits().empty());
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapCompositionTest, AFailureOfTheCompositionIsReportedUnderItsName) {
    start_painting(CampaignBuilder(20, 14));
    // Taking away the tile sprites makes the composition fail inside, after the surfaces have been
    // set up.
    main().tile_sprite_array.reset();
    // The answer to the message box is scripted before the exit check, because the failing call
    // runs in a child process that has to find it there.
    nb->script.expect_message_box("FAILED(draw_map_layers_on_background)").press_ok();
    // The last argument is a regular expression matched against the error output, hence the
    // escaped brackets.
    EXPECT_EXIT(main().draw_map_layers_on_background(), ::testing::ExitedWithCode(1),
                "FAILED\\(draw_map_layers_on_background\\)");
}

}  // namespace
}  // namespace qz7::test
