/*
 * Shares two dialog fonts, measures and draws text with them, and draws one-pixel frames.
 */
#include "platform/ui/look.h"

namespace plat::ui::look {

// Both fonts are made on the first call, whichever face is asked for, and then reused.
gfx::FontRef dialog_font(bool bold) {
    static const gfx::FontRef regular =
        gfx::create_font({13, 0, gfx::FW_NORMAL, false, false, 1, 0, "MS Shell Dlg"});
    static const gfx::FontRef heavy =
        gfx::create_font({13, 0, gfx::FW_BOLD, false, false, 1, 0, "MS Shell Dlg"});
    return bold ? heavy : regular;
}

int text_width(std::string_view text, bool bold, uint32_t format) {
    gfx::DcRef dc = gfx::create_compatible_dc(nullptr);
    dc->select(dialog_font(bold));
    // With DT_CALCRECT the call shrinks this oversized rectangle to the text instead of drawing.
    gfx::Rect r{0, 0, 32767, 32767};
    gfx::draw_text(*dc, text, r, format | gfx::DT_CALCRECT);
    return r.width();
}

void draw_text(gfx::Dc& dc, gfx::Rect r, std::string_view text, gfx::ColorRef ink, bool bold,
               uint32_t format) {
    // The old font, mode and colour are put back below, so the caller's context keeps its
    // settings.
    const gfx::FontRef previous = dc.select(dialog_font(bold));
    int mode = dc.set_bk_mode(gfx::TRANSPARENT);
    gfx::ColorRef color = dc.set_text_color(ink);
    gfx::draw_text(dc, text, r, format);
    dc.set_text_color(color);
    dc.set_bk_mode(mode);
    dc.select(previous);
}

void frame(gfx::Bitmap& b, const gfx::Rect& r, gfx::ColorRef c) {
    b.fill({r.left, r.top, r.right, r.top + 1}, c);
    // Right and bottom are exclusive, so the last row is bottom - 1.
    b.fill({r.left, r.bottom - 1, r.right, r.bottom}, c);
    b.fill({r.left, r.top, r.left + 1, r.bottom}, c);
    b.fill({r.right - 1, r.top, r.right, r.bottom}, c);
}

}  // namespace plat::ui::look
