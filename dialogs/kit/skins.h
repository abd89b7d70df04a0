#pragma once
// Skins and sprite sheets of the dialogs: a bare file name looked up in the main window's interface
// lists, opened from the program folder and made a bitmap compatible with the dialog's screen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/dc.h"
#include "window/graphics_services.h"

namespace qz7 {

class MainWindow;

// by_side: the B list while the Axis side moves, the A list otherwise, the plain list with no game.
// base: always the plain list.
enum class SkinList { by_side, base };

// The relative path of the file in the chosen list; a failure when the list does not hold it.
std::string skin_path(const MainWindow& window, std::string_view name, SkinList list = SkinList::by_side);
plat::gfx::BitmapRef load_skin(const MainWindow& window, const std::string& execution_path,
                               const plat::gfx::Dc& compatible_with, std::string_view name,
                               SkinList list = SkinList::by_side);

// A sheet selected into a memory device context of its own, cut into equal frames.
struct SkinSheet {
    plat::gfx::DcRef dc;
    plat::gfx::BitmapRef bitmap;
    std::optional<SpriteArray> sprites;

    int32_t frame_count() const { return sprites ? sprites->count() : 0; }
    bool has_frame(int32_t frame) const { return dc && frame >= 1 && frame <= frame_count(); }
    void release() { dc.reset(), bitmap.reset(), sprites.reset(); }
};
SkinSheet load_sheet(const MainWindow& window, const std::string& execution_path,
                     const plat::gfx::Dc& compatible_with, std::string_view name, int32_t cell_width,
                     int32_t cell_height, SkinList list = SkinList::by_side);

// Copies frame `frame` of the sheet to (x, y) of the target, opaque or leaving out the colour of the
// sheet's pixel (0, 0). Nothing for a frame the sheet does not have.
void draw_sheet_frame(plat::gfx::Dc& target, int32_t x, int32_t y, const plat::gfx::Dc& sheet,
                      const SpriteArray& sprites, int32_t frame, bool transparent);
void draw_sheet_frame(plat::gfx::Dc& target, int32_t x, int32_t y, const SkinSheet& sheet, int32_t frame,
                      bool transparent);

}  // namespace qz7
