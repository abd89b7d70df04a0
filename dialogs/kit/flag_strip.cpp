/*
 * Paints flags into a buffer and lays a highlight on the screen that can be lifted off again,
 * because the pixels beneath it are saved first. make_save_area has to run before a highlight is
 * drawn or removed; until then both calls do nothing. The save area holds the background of one
 * highlight, so the old highlight must come off, with the same cells and position, before the next
 * goes on.
 */
#include "dialogs/kit/flag_strip.h"

namespace qz7 {

namespace {

// Tested before position - 1 becomes an index; position 0 would otherwise wrap round to a huge
// size_t.
bool has_cell(const std::vector<plat::gfx::Rect>& cells, int32_t position) {
    return position >= 1 && position <= static_cast<int32_t>(cells.size());
}

}  // namespace

void FlagStrip::make_save_area(const plat::gfx::Dc& screen) {
    highlight_buffer_dc = plat::gfx::create_compatible_dc(&screen);
    highlight_buffer_bitmap = plat::gfx::create_compatible_bitmap(screen, kHighlightWidth, kHighlightHeight);
    highlight_buffer_dc->select(highlight_buffer_bitmap);
}

void FlagStrip::release() {
    highlight_buffer_dc.reset();
    highlight_buffer_bitmap.reset();
}

void FlagStrip::draw_flags(plat::gfx::Dc& buffer, const std::vector<plat::gfx::Rect>& cells,
                           const std::vector<int32_t>& majors, const plat::gfx::Dc& flag_sheet,
                           const SpriteArray& flags) {
    for (size_t i = 0; i < majors.size() && i < cells.size(); ++i)
        draw_sheet_frame(buffer, cells[i].left, cells[i].top, flag_sheet, flags, majors[i], false);
}

void FlagStrip::draw_highlight(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int32_t position,
                               const SkinSheet& highlights, int32_t highlight_frame) {
    if (!has_cell(cells, position) || !highlight_buffer_dc) return;
    const plat::gfx::Rect& r = cells[static_cast<size_t>(position - 1)];
    // A cell at (100, 50) gets its highlight at (94, 44), reaching to (141, 78).
    const int32_t x = r.left - kMargin, y = r.top - kMargin;
    // The save must come before the drawing, or the highlight itself would be saved.
    plat::gfx::bit_blt(*highlight_buffer_dc, 0, 0, kHighlightWidth, kHighlightHeight, &screen, x, y,
                       plat::gfx::SRCCOPY);
    draw_sheet_frame(screen, x, y, highlights, highlight_frame, true);
}

void FlagStrip::draw_unhighlight(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells,
                                 int32_t position) {
    if (!has_cell(cells, position) || !highlight_buffer_dc) return;
    const plat::gfx::Rect& r = cells[static_cast<size_t>(position - 1)];
    plat::gfx::bit_blt(screen, r.left - kMargin, r.top - kMargin, kHighlightWidth, kHighlightHeight,
                       highlight_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

}  // namespace qz7
