// Frame grids of the sprite sheets: the painters of the game cut frames by fixed sizes and row widths
// and read the colour key from pixel (0,0), so these properties are what the game depends on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/assetgen/interface_art.h"
#include "tools/assetgen/map_sheets.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/palette.h"

namespace qz7::assetgen {
namespace {

constexpr int default_rows = 4;

const std::map<std::string, Bitmap>& sheets() {
    static const std::map<std::string, Bitmap> s = build_map_sheets(default_rows);
    return s;
}

struct Grid {
    const char* name;
    int frame_width, frame_height;
    int min_frames;
    int fixed_columns;  // 0: free
};

// The frames the map, HUD and dialogs ask for: climate and zone offsets included.
const Grid grids[] = {
    {"tile_sprites.bmp", 128, 64, 400, 0},
    {"light_tile_sprites_zoom.bmp", 96, 48, 400, 0},
    {"national_tile_sprites.bmp", 128, 64, 72 * default_rows, 0},
    {"national_tile_sprites_zoom.bmp", 96, 48, 72 * default_rows, 0},
    {"river_sprites.bmp", 128, 64, 168, 0},
    {"terrain_sprites.bmp", 128, 64, 416, 0},
    {"road_sprites.bmp", 128, 64, 256, 0},
    {"rail_sprites.bmp", 128, 64, 256, 0},
    {"resource_sprites.bmp", 128, 77, 300, 0},
    {"weather_sprites_zoom.bmp", 96, 48, 3, 0},
    {"storm_sprites.bmp", 128, 64, 8, 0},
    {"border_sprites.bmp", 128, 64, 40, 0},
    {"weather_border_sprites.bmp", 128, 64, 96, 0},
    {"tile_outline_zoom.bmp", 96, 48, 1, 1},
    {"unit_sprites_3d.bmp", 77, 71, 53 * 30, 53},
    {"unit_sprites_3d_zoom.bmp", 58, 53, 53 * 30, 53},
    {"unit_sprites_military.bmp", 77, 71, 53 * 17, 53},
    {"unit_sprites_military_zoom.bmp", 58, 53, 53 * 17, 53},
    {"flag_sprites.bmp", 37, 36, 65, 5},
    {"flag_sprites_zoom.bmp", 28, 27, 65, 5},
    {"military_flag_sprites_zoom.bmp", 26, 17, 65, 0},
    {"counter_sprites_zoom.bmp", 96, 48, 18, 0},
    {"selection_sprites_zoom.bmp", 96, 48, 8, 0},
    {"strength_values_sprites.bmp", 18, 17, 55, 0},
    {"unit_level_sprites.bmp", 10, 9, 150, 10},
    {"carrier_mode_sprites.bmp", 10, 9, 3, 3},
    {"activation_sprites.bmp", 18, 21, 130, 0},
    {"national_morale_sprites.bmp", 1, 18, 40, 0},
    {"morale_flag_sprites.bmp", 18, 10, 8, 0},
    {"mini_tile_sprites.bmp", 4, 2, 66, 0},
};

TEST(MapSheets, FrameGridsHoldEveryFrameTheGameAsksFor) {
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.name);
        const Bitmap& b = sheets().at(g.name);
        ASSERT_EQ(b.width() % g.frame_width, 0);
        ASSERT_EQ(b.height() % g.frame_height, 0);
        const int columns = b.width() / g.frame_width;
        EXPECT_GE(columns * (b.height() / g.frame_height), g.min_frames);
        if (g.fixed_columns) { EXPECT_EQ(columns, g.fixed_columns); }
    }
}

TEST(MapSheets, EveryListedSheetIsBuiltAndKeyedSheetsHoldTheKeyAtTheOrigin) {
    for (const SheetSpec& shape : map_sheets(default_rows)) {
        SCOPED_TRACE(shape.name);
        const Bitmap& b = sheets().at(shape.name);
        EXPECT_EQ(b.width(), shape.frame_width * shape.columns);
        EXPECT_EQ(b.height(), shape.frame_height * shape.rows());
        if (shape.keyed) { EXPECT_EQ(b.pixel(0, 0), key_color); }
        // The morale flags are drawn without a key: no pixel may be the key colour there.
        if (!shape.keyed) {
            for (uint32_t p : b.pixels()) ASSERT_NE(p, key_color);
        }
    }
}

TEST(MapSheets, TwinsHaveTheirTwinsLayoutAndMirrorsAreWholeSheetFlips) {
    const std::pair<const char*, const char*> mirrors[] = {
        {"unit_sprites_3d.bmp", "unit_sprites_3d_mirrored.bmp"},
        {"unit_sprites_3d_zoom.bmp", "unit_sprites_3d_mirrored_zoom.bmp"},
        {"flag_sprites.bmp", "flag_sprites_mirrored.bmp"},
        {"flag_sprites_zoom.bmp", "flag_sprites_mirrored_zoom.bmp"},
    };
    for (const auto& [plain, flipped] : mirrors) {
        SCOPED_TRACE(flipped);
        const Bitmap& a = sheets().at(plain);
        const Bitmap& m = sheets().at(flipped);
        ASSERT_EQ(a.width(), m.width());
        ASSERT_EQ(a.height(), m.height());
        for (int y = 0; y < a.height(); y += 7)
            for (int x = 0; x < a.width(); ++x) { ASSERT_EQ(a.pixel(x, y), m.pixel(a.width() - 1 - x, y)); }
    }
    const std::pair<const char*, const char*> lights[] = {
        {"resource_sprites.bmp", "light_resource_sprites.bmp"},
        {"resource_sprites.bmp", "resource_silhouettes_sprites.bmp"},
        {"river_sprites.bmp", "light_river_sprites.bmp"},
        {"terrain_sprites.bmp", "light_terrain_sprites.bmp"},
        {"tile_sprites.bmp", "light_tile_sprites.bmp"},
        {"weather_border_sprites.bmp", "light_weather_border_sprites.bmp"},
    };
    for (const auto& [plain, light] : lights) {
        SCOPED_TRACE(light);
        EXPECT_EQ(sheets().at(plain).width(), sheets().at(light).width());
        EXPECT_EQ(sheets().at(plain).height(), sheets().at(light).height());
    }
}

TEST(MapSheets, UnusedUnitSlotsAreEmptyAndUsedOnesAreDrawn) {
    const Bitmap& b = sheets().at("unit_sprites_3d.bmp");
    auto drawn = [&](int frame) {
        const int x0 = (frame - 1) % 53 * 77, y0 = (frame - 1) / 53 * 71;
        for (int y = y0; y < y0 + 71; ++y)
            for (int x = x0; x < x0 + 77; ++x)
                if (b.pixel(x, y) != key_color) return true;
        return false;
    };
    EXPECT_TRUE(drawn(1));
    EXPECT_TRUE(drawn(50 + 530 + 1060));
    EXPECT_FALSE(drawn(51));
    EXPECT_FALSE(drawn(53 * 30));
}

// The map puts a unit's frame at a fixed offset from its tile's corner and a click takes the tile under
// the pointer: every pixel a unit's picture draws must lie on that tile (the game's tile mask), or a
// click on the picture reaches a neighbour. The offsets are the game's for zoom 0 and zoom 2; the
// mirrored sheets are placed two pixels further right.
TEST(MapSheets, EveryUnitPictureStandsOnItsOwnTile) {
    struct Placement {
        const char* sheet;
        int frame_width, frame_height, x_offset, y_offset, tile_width, tile_height;
    };
    const Placement placements[] = {
        {"unit_sprites_3d.bmp", 77, 71, 24, -17, 128, 64},
        {"unit_sprites_3d_mirrored.bmp", 77, 71, 26, -17, 128, 64},
        {"unit_sprites_3d_zoom.bmp", 58, 53, 17, -13, 96, 48},
        {"unit_sprites_3d_mirrored_zoom.bmp", 58, 53, 20, -13, 96, 48},
        {"unit_sprites_military.bmp", 77, 71, 25, -16, 128, 64},
        {"unit_sprites_military_zoom.bmp", 58, 53, 18, -12, 96, 48},
    };
    const Bitmap& mask = sheets().at("filled_tile.bmp");
    const auto on_tile = [&](int x, int y, int tile_width, int tile_height) {
        const int mx = (x * 128 + tile_width / 2) / tile_width, my = (y * 64 + tile_height / 2) / tile_height;
        return mx >= 0 && my >= 0 && mx < 128 && my < 64 && mask.pixel(mx, my) != key_color;
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.sheet);
        const Bitmap& b = sheets().at(p.sheet);
        // Every kind of unit has its slot in the first row; the rows below repeat it in other colours.
        for (int frame = 0; frame < 53; ++frame) {
            int outside = 0, first_x = 0, first_y = 0;
            for (int y = 0; y < p.frame_height; ++y)
                for (int x = 0; x < p.frame_width; ++x) {
                    if (b.pixel(frame * p.frame_width + x, y) == key_color ||
                        on_tile(p.x_offset + x, p.y_offset + y, p.tile_width, p.tile_height))
                        continue;
                    if (outside++ == 0) first_x = x, first_y = y;
                }
            EXPECT_EQ(outside, 0) << "frame " << frame + 1 << ", first at (" << first_x << ", " << first_y << ")";
        }
    }
}

// The weather and the storms are drawn over the ground of a tile (the weather over its units too): a
// frame must keep to its own tile's diamond, not spill onto the neighbours drawn before it, and leave
// most of the tile to show through.
TEST(MapSheets, WeatherAndStormFramesKeepToTheirTileAndLetItShowThrough) {
    struct Overlay {
        const char* sheet;
        int frame_width, frame_height, frames;
    };
    const Overlay overlays[] = {
        {"weather_sprites.bmp", 128, 64, 3},
        {"weather_sprites_zoom.bmp", 96, 48, 3},
        {"storm_sprites.bmp", 128, 64, 8},
    };
    for (const Overlay& o : overlays) {
        const Bitmap& b = sheets().at(o.sheet);
        const int columns = b.width() / o.frame_width;
        for (int frame = 0; frame < o.frames; ++frame) {
            SCOPED_TRACE(std::string(o.sheet) + " frame " + std::to_string(frame + 1));
            const int x0 = frame % columns * o.frame_width, y0 = frame / columns * o.frame_height;
            int drawn = 0, outside = 0, diamond = 0;
            for (int y = 0; y < o.frame_height; ++y)
                for (int x = 0; x < o.frame_width; ++x) {
                    const bool inside = in_diamond(x, y, o.frame_width, o.frame_height);
                    diamond += inside;
                    if (b.pixel(x0 + x, y0 + y) == key_color) continue;
                    ++drawn;
                    outside += !inside;
                }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(drawn * 100, diamond) << "hardly a mark";
            EXPECT_LT(drawn * 100, diamond * 45) << "the tile is hidden";
        }
    }
}

// Dialogs copy flags without the key, so a key-coloured column between two bands shows as a stripe.
TEST(MapSheets, FlagClothHasNoKeyColouredGapsAtAnySize) {
    for (const char* name : {"flag_sprites.bmp", "flag_sprites_zoom.bmp"}) {
        SCOPED_TRACE(name);
        const Bitmap& b = sheets().at(name);
        const Grid* g = nullptr;
        for (const Grid& candidate : grids)
            if (std::string_view(candidate.name) == name) g = &candidate;
        ASSERT_NE(g, nullptr);
        const int columns = b.width() / g->frame_width;
        for (int frame = 0; frame < g->min_frames; ++frame) {
            const int x0 = frame % columns * g->frame_width, y0 = frame / columns * g->frame_height;
            // The cloth lies inside a one-pixel margin at the sides, centred in height.
            const int y = y0 + g->frame_height / 2;
            for (int x = x0 + 1; x < x0 + g->frame_width - 1; ++x) {
                ASSERT_NE(b.pixel(x, y), key_color) << "frame " << frame + 1 << " column " << x - x0;
            }
        }
    }
}

// The morale bar is built from one-pixel pieces of which only the end caps (frame 1) are drawn around
// the key: a key pixel in any other piece would show on the game screen.
TEST(MapSheets, MoraleBarPiecesDrawnOpaqueHoldNoKey) {
    const Bitmap& b = sheets().at("national_morale_sprites.bmp");
    for (int frame = 2; frame <= 40; ++frame)
        for (int y = 0; y < 18; ++y) { ASSERT_NE(b.pixel((frame - 1) % b.width(), y), key_color) << "frame " << frame; }
}

// Pictures that the game only ever copies opaque (the HUD's and the dialogs' flags, the resource
// icons of the reports and the war map, the game menu's buttons) hold no key pixel at all.
TEST(InterfacePictures, PicturesCopiedOpaqueHoldNoKey) {
    for (const char* name : {"flag_sprites.bmp", "resource_sprites.bmp", "game_menu_buttons.bmp"})
        for (SkinSet set : {SkinSet::plain, SkinSet::allied, SkinSet::axis}) {
            SCOPED_TRACE(name);
            const auto bytes = interface_file(name, set);
            ASSERT_TRUE(bytes);
            const Bitmap b = plat::gfx::decode_image(*bytes);
            for (uint32_t p : b.pixels()) ASSERT_NE(p & 0xFFFFFFu, key_color);
        }
}

TEST(InterfacePictures, ButtonSheetsAndHudBoxesHaveTheirFixedSizes) {
    struct Size {
        const char* name;
        int width, height;
    };
    const Size sizes[] = {
        {"game_menu_buttons.bmp", 196, 672}, {"menu_buttons.bmp", 219 * 4, 40},
        {"small_menu_buttons.bmp", 400, 36}, {"small_menu_buttons_3.bmp", 400, 36},
        {"main_screen_buttons.bmp", 876, 280}, {"main_screen.bmp", 1024, 768},
        {"info_bar_1024x768.bmp", 1010, 19},  {"flag_mpp_box_1600x1200.bmp", 55, 769},
        {"flag_sprites.bmp", 35 * 5, 22 * 13}, {"demo_splash.bmp", 760, 420},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.name);
        const auto bytes = interface_file(s.name, SkinSet::allied);
        ASSERT_TRUE(bytes);
        const Bitmap b = plat::gfx::decode_image(*bytes);
        EXPECT_EQ(b.width(), s.width);
        EXPECT_EQ(b.height(), s.height);
    }
    EXPECT_FALSE(interface_file("no_such_picture.bmp", SkinSet::plain));
}

TEST(InterfacePictures, SkinButtonsLieInsideTheirSkinsAndMessageSkinsAreTallEnough) {
    for (const SkinSpec& s : dialog_skins()) {
        SCOPED_TRACE(s.name);
        for (const SkinButton& b : s.buttons) {
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.w, s.width);
            EXPECT_LE(b.y + b.h, s.height);
        }
        if (s.name.find("message_dialog_") != std::string::npos) { EXPECT_GE(s.height, 159); }
        const Bitmap b = paint_skin(s, SkinSet::axis);
        EXPECT_EQ(b.width(), s.width);
        EXPECT_EQ(b.height(), s.height);
    }
}

}  // namespace
}  // namespace qz7::assetgen
