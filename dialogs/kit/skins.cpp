/*
 * Turns a bare skin name into a path, the path into a bitmap matching a given device context, and
 * a sheet into frames that can be copied one at a time. The loaders build on one another:
 * load_sheet calls load_skin, which calls skin_path, so a name that is not in the chosen list ends
 * all three with the same RuntimeFailure. The drawing functions throw nothing for a bad frame
 * number and simply draw nothing.
 */
#include "dialogs/kit/skins.h"

#include "app/main_window.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

std::string skin_path(const MainWindow& window, std::string_view name, SkinList list) {
    std::optional<std::string> path;
    // The missing game is tested first because the next branch reads the campaign through it.
    if (list == SkinList::base || !window.game)
        path = window.interface_path(name);
    else if (window.game->campaign->axis_turn)
        path = window.interface_b_path(name);
    else
        path = window.interface_a_path(name);
    if (!path) throw RuntimeFailure("\"" + std::string(name) + "\" is not in the interface list");
    return *path;
}

plat::gfx::BitmapRef load_skin(const MainWindow& window, const std::string& execution_path,
                               const plat::gfx::Dc& compatible_with, std::string_view name, SkinList list) {
    return load_compatible_bitmap(compatible_with, execution_path + skin_path(window, name, list));
}

SkinSheet load_sheet(const MainWindow& window, const std::string& execution_path,
                     const plat::gfx::Dc& compatible_with, std::string_view name, int32_t cell_width,
                     int32_t cell_height, SkinList list) {
    SkinSheet sheet;
    sheet.bitmap = load_skin(window, execution_path, compatible_with, name, list);
    sheet.dc = plat::gfx::create_compatible_dc(&compatible_with);
    // The sheet keeps the bitmap next to the context it is selected into, so both live equally
    // long.
    sheet.dc->select(sheet.bitmap);
    sheet.sprites = SpriteArray::make(sheet.bitmap->width(), sheet.bitmap->height(), cell_width, cell_height);
    return sheet;
}

void draw_sheet_frame(plat::gfx::Dc& target, int32_t x, int32_t y, const plat::gfx::Dc& sheet,
                      const SpriteArray& sprites, int32_t frame, bool transparent) {
    // Frames count from 1: with 12 frames, 0 and 13 are dropped here before item() is asked for
    // them.
    if (frame < 1 || frame > sprites.count()) return;
    const SpriteFrame& f = sprites.item(frame);
    if (transparent)
        plat::gfx::transparent_blt(target, x, y, f.width, f.height, sheet, f.source_x, f.source_y,
                                   sheet.get_pixel(0, 0));
    else
        plat::gfx::bit_blt(target, x, y, f.width, f.height, &sheet, f.source_x, f.source_y, plat::gfx::SRCCOPY);
}

void draw_sheet_frame(plat::gfx::Dc& target, int32_t x, int32_t y, const SkinSheet& sheet, int32_t frame,
                      bool transparent) {
    // A sheet that was released or never loaded has no context and counts 0 frames, so this test
    // also covers the two dereferences below.
    if (!sheet.has_frame(frame)) return;
    draw_sheet_frame(target, x, y, *sheet.dc, *sheet.sprites, frame, transparent);
}

}  // namespace qz7
