#pragma once
// The strip of major flags in the unit dialogs: the flags go into the back buffer, the highlight of
// the selected one only onto the screen, over a 47 x 34 save of what it covers.
#include <cstdint>
#include <vector>

#include "dialogs/kit/skins.h"

namespace qz7 {

class FlagStrip {
  public:
    static constexpr int32_t kHighlightWidth = 47;
    static constexpr int32_t kHighlightHeight = 34;
    static constexpr int32_t kMargin = 6;

    // The save area, compatible with the dialog's screen.
    void make_save_area(const plat::gfx::Dc& screen);
    void release();

    // Flag c of the flag sheet for every major of the list, into its cell (position i of the list in
    // cells[i - 1]). Majors past the last cell are not drawn.
    static void draw_flags(plat::gfx::Dc& buffer, const std::vector<plat::gfx::Rect>& cells,
                           const std::vector<int32_t>& majors, const plat::gfx::Dc& flag_sheet,
                           const SpriteArray& flags);
    // Saves the screen under the highlight of cell `position` (from 1), then draws frame
    // `highlight_frame` of the highlight sheet there, leaving out its key colour. Position 0 or one
    // past the cells draws and saves nothing.
    void draw_highlight(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int32_t position,
                        const SkinSheet& highlights, int32_t highlight_frame);
    // Puts the saved pixels back at the highlight of cell `position`.
    void draw_unhighlight(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int32_t position);

    plat::gfx::DcRef highlight_buffer_dc;
    plat::gfx::BitmapRef highlight_buffer_bitmap;
};

}  // namespace qz7
