#pragma once
// The on/off switches and the list boxes of the option pages: the three switch pictures (on and
// disabled keyed on the on picture's corner pixel, off copied opaque), the yellow outline of a
// selected row and a picture copied at its own size.
#include <cstdint>
#include <string>

#include "dialogs/kit/skins.h"
#include "platform/gfx/dc.h"

namespace qz7 {

enum class SwitchLook { off, on, disabled };

struct SwitchPictures {
    plat::gfx::DcRef switch_on_dc;
    plat::gfx::DcRef switch_disabled_dc;
    plat::gfx::BitmapRef switch_on_bitmap;
    plat::gfx::BitmapRef switch_off_bitmap;
    plat::gfx::BitmapRef switch_disabled_bitmap;

    // Always from the plain interface list, whatever the dialog's skin.
    static SwitchPictures load(const MainWindow& window, const std::string& execution_path,
                               const plat::gfx::Dc& compatible_with);
    void release();
    // The size of every switch: that of the on picture.
    int32_t width() const { return switch_on_bitmap ? switch_on_bitmap->width() : 0; }
    int32_t height() const { return switch_on_bitmap ? switch_on_bitmap->height() : 0; }
    void draw(plat::gfx::Dc& target, plat::gfx::Point at, SwitchLook look) const;
};

// The picture copied opaque with its top-left corner at `at`, at its own size; nothing for none.
void draw_bitmap_at(plat::gfx::Dc& target, plat::gfx::Point at, const plat::gfx::BitmapRef& bitmap);

plat::gfx::Rect moved_down(plat::gfx::Rect r, int32_t dy);
inline plat::gfx::Point corner(const plat::gfx::Rect& r) {
    return {r.left, r.top};
}

// The one-pixel yellow outline of a list row: top and bottom lines from left to right - 1, the side
// lines at left and right - 1 from top to bottom - 1.
void draw_highlight_outline(plat::gfx::Dc& target, const plat::gfx::Rect& r);

}  // namespace qz7
