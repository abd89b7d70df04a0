// The device contexts and pictures the interface of a game draws from: the small sheets of the HUD,
// the boxes and background of the side to move, the campaign's own map picture, the logo and the
// filled-tile mask the mouse test reads.
#include "app/execution_path.h"
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/fs.h"
#include "platform/gfx/bitmap.h"

#include <algorithm>

namespace qz7 {

using namespace plat::gfx;

namespace {

// Turns a missing list entry into an exception that names the picture, so that no load is tried
// with an empty path.
std::string required(const std::optional<std::string>& entry, std::string_view name) {
    if (!entry) throw RuntimeFailure(std::string(name) + " is not in the picture path lists");
    return *entry;
}

// A memory context and the bitmap selected into it. Callers store both, the context for drawing
// and the bitmap for its size.
struct Loaded {
    DcRef dc;
    BitmapRef bitmap;
};

// The bitmap is loaded before the context is made, so a failed load throws before a caller has
// stored anything.
Loaded load_into_dc(const Dc& client, const std::string& path) {
    Loaded l;
    l.bitmap = load_compatible_bitmap(client, path);
    l.dc = create_compatible_dc(&client);
    l.dc->select(l.bitmap);
    return l;
}

// The tile mask: a black diamond on white whose corners touch the middles of the four sides.
Bitmap filled_tile_picture() {
    Bitmap mask(128, 64, rgb(255, 255, 255));
    for (int y = 0; y < 64; ++y) {
        // Counts rows from the nearer of the top and bottom edges, which mirrors the diamond. Row
        // 0 gives d = 0 and blackens columns 63 to 64; rows 31 and 32 give d = 31 and columns 1 to
        // 126; row 63 is back at 63 to 64.
        const int d = std::min(y, 63 - y);
        for (int x = 63 - 2 * d; x <= 64 + 2 * d; ++x) mask.set_pixel(x, y, rgb(0, 0, 0));
    }
    return mask;
}

}  // namespace

// False also while no game or campaign is loaded, so the pictures then come from the
// interface_a_path list.
bool MainWindow::axis_to_move() const {
    return game && game->campaign && game->campaign->axis_turn;
}

// The side is read at the moment of the call. A picture already loaded keeps the look of the
// earlier side until its initialize method runs again.
std::string MainWindow::side_interface_file(std::string_view name) const {
    return program_execution_path() + required(axis_to_move() ? interface_b_path(name) : interface_a_path(name), name);
}

// Both limits are exclusive: with 1280 and 1600, a width of 1279 gives _1024x768, 1280 gives
// _1280x1024 and 1600 gives _1600x1200. The extent may be a height as well, as for the
// flag_mpp_box picture, whose limits are 1024 and 1200.
std::string MainWindow::size_variant(std::string_view stem, int32_t extent, int32_t middle, int32_t large) {
    const char* size = extent < middle ? "_1024x768" : extent < large ? "_1280x1024" : "_1600x1200";
    return std::string(stem) + size + ".bmp";
}

void MainWindow::initialize_map_dc(const std::optional<std::string>& folder) try {
    // Emptied before the checks, so a campaign without a folder or without its own map.bmp leaves
    // both null and does not keep the picture of the campaign before.
    map_dc.reset();
    map_bitmap.reset();
    if (!folder) return;
    const std::string path = *folder + "Interface\\map.bmp";
    if (!plat::fs::exists(path)) return;
    // The fields are set only after the whole load has succeeded. If it throws, they stay null
    // from the reset above.
    load_campaign_picture(*this, "initialize_map_dc", [&] {
        Loaded l = load_into_dc(*client_dc, path);
        map_bitmap = l.bitmap;
        map_dc = l.dc;
    });
}
QZ7_WINDOW_GUARD("initialize_map_dc")

void MainWindow::initialize_filled_tile_dc() try {
    // The context is released before the bitmap, here and in the methods below, because GDI does
    // not delete a bitmap that is still selected into a context.
    filled_tile_dc.reset();
    filled_tile_bitmap.reset();
    // The mask is drawn in memory, so this step needs no picture file.
    filled_tile_bitmap = create_di_bitmap(*client_dc, filled_tile_picture());
    filled_tile_dc = create_compatible_dc(client_dc.get());
    filled_tile_dc->select(filled_tile_bitmap);
}
QZ7_WINDOW_GUARD("initialize_filled_tile_dc")

void MainWindow::initialize_mini_map_dc() try {
    mini_map_dc.reset();
    mini_map_bitmap.reset();
    // Made from the client context and not from the new memory context: a fresh memory context
    // holds a one-pixel monochrome bitmap, and a bitmap compatible with it would be monochrome
    // too. Nothing is drawn here; the bitmap only gets the mini map's size.
    mini_map_bitmap = create_compatible_bitmap(*client_dc, mini_map_pixel_width(), mini_map_pixel_height());
    mini_map_dc = create_compatible_dc(client_dc.get());
    mini_map_dc->select(mini_map_bitmap);
}
QZ7_WINDOW_GUARD("initialize_mini_map_dc")

void MainWindow::initialize_mini_tile_dc() try {
    mini_tile_dc.reset();
    mini_tile_bitmap.reset();
    Loaded l = load_into_dc(*client_dc, program_execution_path() + required(bitmap_path("mini_tile_sprites.bmp"),
                                                                         "mini_tile_sprites.bmp"));
    mini_tile_bitmap = l.bitmap;
    mini_tile_dc = l.dc;
    // Built from the size of the sheet just loaded, so it has to be made again with every load. It
    // is not reset above: after a failed load only the empty context and bitmap show that the
    // sheet is absent.
    mini_tile_sprite_array = SpriteArray::make(l.bitmap->width(), l.bitmap->height(), 4, 2);
}
QZ7_WINDOW_GUARD("initialize_mini_tile_dc")

void MainWindow::initialize_game_menu_buttons_dc() try {
    game_menu_buttons_dc.reset();
    game_menu_buttons_bitmap.reset();
    // This sheet depends on the side to move, unlike the medal, flag, escort and industry
    // pictures, which come from the shared interface list.
    Loaded l = load_into_dc(*client_dc, side_interface_file("game_menu_buttons.bmp"));
    game_menu_buttons_bitmap = l.bitmap;
    game_menu_buttons_dc = l.dc;
    game_menu_buttons_sprite_array = SpriteArray::make(l.bitmap->width(), l.bitmap->height(), 49, 42);
}
QZ7_WINDOW_GUARD("initialize_game_menu_buttons_dc")

void MainWindow::initialize_medal_sprite_dc() try {
    medal_sprite_dc.reset();
    medal_sprite_bitmap.reset();
    Loaded l = load_into_dc(*client_dc,
                            program_execution_path() + required(interface_path("medal_sprites.bmp"), "medal_sprites.bmp"));
    medal_sprite_bitmap = l.bitmap;
    medal_sprite_dc = l.dc;
    medal_sprite_array = SpriteArray::make(l.bitmap->width(), l.bitmap->height(), 18, 17);
}
QZ7_WINDOW_GUARD("initialize_medal_sprite_dc")

void MainWindow::initialize_flag_sprite_dc() try {
    flag_sprite_dc.reset();
    flag_sprite_bitmap.reset();
    Loaded l = load_into_dc(*client_dc,
                            program_execution_path() + required(interface_path("flag_sprites.bmp"), "flag_sprites.bmp"));
    flag_sprite_bitmap = l.bitmap;
    flag_sprite_dc = l.dc;
    flag_sprite_array = SpriteArray::make(l.bitmap->width(), l.bitmap->height(), 35, 22);
}
QZ7_WINDOW_GUARD("initialize_flag_sprite_dc")

void MainWindow::initialize_interceptor_escort_dc() try {
    interceptor_escort_dc.reset();
    interceptor_escort_bitmap.reset();
    Loaded l = load_into_dc(*client_dc, program_execution_path() + required(interface_path("interceptor_escort.bmp"),
                                                                         "interceptor_escort.bmp"));
    interceptor_escort_bitmap = l.bitmap;
    interceptor_escort_dc = l.dc;
    interceptor_escort_sprite_array = SpriteArray::make(l.bitmap->width(), l.bitmap->height(), 19, 13);
}
QZ7_WINDOW_GUARD("initialize_interceptor_escort_dc")

void MainWindow::initialize_industry_dc() try {
    industry_dc.reset();
    industry_bitmap.reset();
    Loaded l =
        load_into_dc(*client_dc, program_execution_path() + required(interface_path("industry.bmp"), "industry.bmp"));
    industry_bitmap = l.bitmap;
    industry_dc = l.dc;
    // The picture is not cut into a sheet: one frame at 0, 0 covers it all.
    industry_sprite = SpriteFrame{l.bitmap->width(), l.bitmap->height(), 0, 0};
}
QZ7_WINDOW_GUARD("initialize_industry_dc")

// A box or background of the side to move, as a bitmap.
#define QZ7_SIDE_BITMAP(routine, attribute, file)                              \
    void MainWindow::routine() try {                                           \
        attribute.reset();                                                     \
        attribute = load_compatible_bitmap(*client_dc, side_interface_file(file)); \
    }                                                                          \
    QZ7_WINDOW_GUARD(#routine)

QZ7_SIDE_BITMAP(initialize_background_bitmap, background_bitmap, "background.bmp")
QZ7_SIDE_BITMAP(initialize_info_bar_dc, info_bar_bitmap, size_variant("info_bar", main_window_width, 1280, 1600))
QZ7_SIDE_BITMAP(initialize_unit_box_bitmap, unit_box_bitmap, size_variant("unit_box", main_window_width, 1280, 1600))
QZ7_SIDE_BITMAP(initialize_resource_box_bitmap, resource_box_bitmap,
                size_variant("resource_box", main_window_width, 1280, 1600))
QZ7_SIDE_BITMAP(initialize_date_mini_map_box_bitmap, date_mini_map_box_bitmap, "date_mini_map_box.bmp")
QZ7_SIDE_BITMAP(initialize_combat_box_bitmap, combat_box_bitmap, "combat_box.bmp")
QZ7_SIDE_BITMAP(initialize_flag_mpp_box_bitmap, flag_mpp_box_bitmap,
                size_variant("flag_mpp_box", main_window_height, 1024, 1200))

#undef QZ7_SIDE_BITMAP

void MainWindow::initialize_logo_image() try {
    // Held as a GDI+ image and not as a bitmap in a context, since it is a PNG. The old image is
    // let go first, so a failed load leaves none.
    logo_image.reset();
    logo_image = plat::gdip::Image::from_file(program_execution_path() + required(interface_path("logo.png"), "logo.png"));
}
QZ7_WINDOW_GUARD("initialize_logo_image")

}  // namespace qz7
