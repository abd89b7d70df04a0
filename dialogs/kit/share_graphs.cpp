/*
 * Draws the parts of share graphs: pies, legends, scales and groups of bars. load_counter_sheet
 * fills the context that counter_color samples, and such colours can then be handed to the drawing
 * functions. Totals, values and names are matched to their colours by index, so the lists must run
 * in the same order. Brushes, fonts and text settings selected here are put back after use.
 */
#include "dialogs/kit/share_graphs.h"

#include <cmath>

#include "app/main_window.h"
#include "dialogs/kit/number_texts.h"
#include "engine/core/failure.h"
#include "window/graphics_services.h"

namespace qz7::share_graphs {

using plat::gfx::Rect;

namespace {

void shadowed(plat::gfx::Dc& dc, const std::string& text, const Rect& r, uint32_t format) {
    DrawingRoutines::draw_outlined_text(dc, nullptr, text, r, format, Fonts::arial_14_semibold_font(), black,
                                        grey_font_color, true, false, false);
}

constexpr int32_t kBarWidth = 18;
// Bars agree with the lines of draw_scale only when the scale's `pixels` is 3 as well.
constexpr int32_t kPixelsPerUnit = 3;

}  // namespace

void load_counter_sheet(const MainWindow& main, const std::string& execution_path, const plat::gfx::Dc& screen,
                        plat::gfx::DcRef& dc, plat::gfx::BitmapRef& bitmap) {
    const std::optional<std::string> counters = main.bitmap_path("counter_sprites.bmp");
    // Thrown before dc and bitmap are assigned, so the caller's old ones survive the failure.
    if (!counters) throw RuntimeFailure("\"counter_sprites.bmp\" is not in the bitmap list");
    dc = plat::gfx::create_compatible_dc(&screen);
    bitmap = load_compatible_bitmap(screen, execution_path + *counters);
    dc->select(bitmap);
}

plat::gfx::ColorRef counter_color(const plat::gfx::DcRef& dc, int32_t id) {
    // The samples lie 128 pixels apart, starting at 64: id 1 reads x = 64 and id 3 reads x = 320,
    // both at y = 32.
    return dc ? dc->get_pixel(128 * id - 64, 32) : plat::gfx::CLR_INVALID;
}

// As in GDI, the end point itself is not drawn.
void line(plat::gfx::Dc& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

void label(plat::gfx::Dc& dc, const std::string& text, int32_t x, int32_t y, plat::gfx::ColorRef colour) {
    const int old_mode = dc.set_bk_mode(plat::gfx::TRANSPARENT);
    const plat::gfx::ColorRef old_colour = dc.set_text_color(colour);
    const plat::gfx::FontRef old_font = dc.select(Fonts::arial_14_semibold_font());
    // The rectangle only fixes where the text starts; DT_NOCLIP lets a longer text run past its
    // 100 pixels.
    Rect r{x, y, x + 100, y + 20};
    plat::gfx::draw_text(dc, text, r, plat::gfx::DT_LEFT | plat::gfx::DT_NOCLIP);
    dc.select(old_font);
    dc.set_text_color(old_colour);
    dc.set_bk_mode(old_mode);
}

void filled_rectangle(plat::gfx::Dc& dc, const Rect& r, plat::gfx::ColorRef colour) {
    const plat::gfx::BrushRef old = dc.select(plat::gfx::create_solid_brush(colour));
    // The outline comes from the pen currently selected. As in GDI, the right and bottom edges are
    // left out, so bars that share an edge do not overlap.
    dc.rectangle(r.left, r.top, r.right, r.bottom);
    dc.select(old);
}

// Positions count from 1, and 0 means not found. When a colour occurs twice, the first position is
// returned.
int32_t position_of_colour(const std::vector<plat::gfx::ColorRef>& colours, plat::gfx::ColorRef colour) {
    for (size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == colour) return static_cast<int32_t>(i + 1);
    return 0;
}

// Wedges run counter-clockwise from three o'clock, each starting where the last one ended. The
// totals should not be negative, `colours` needs an entry for each total that is not 0, and `p`
// should be square, since the radius comes from its width alone.
void draw_pie(plat::gfx::Dc& dc, const Rect& p, const std::vector<int32_t>& totals,
              const std::vector<plat::gfx::ColorRef>& colours, bool outline_when_empty) {
    const int r = p.width() / 2;
    const int cx = p.left + p.width() / 2 - 1, cy = p.top + p.height() / 2 - 1;
    const plat::gfx::Point first{p.right, cy};
    int64_t sum = 0;
    size_t last_drawn = totals.size();
    for (size_t i = 0; i < totals.size(); ++i) {
        // Summed in 64 bits, so large totals do not overflow.
        sum += totals[i];
        if (totals[i] != 0) last_drawn = i;
    }
    if (sum == 0) {
        if (!outline_when_empty) return;
        // One wedge from three o'clock round to itself: the outline of the whole circle.
        const plat::gfx::BrushRef old = dc.select(plat::gfx::null_brush());
        dc.pie(p.left, p.top, p.right, p.bottom, first.x, first.y, first.x, first.y);
        dc.select(old);
        return;
    }
    plat::gfx::Point start = first;
    float angle = 0.0f;
    for (size_t i = 0; i < totals.size(); ++i) {
        // A zero total would have equal start and end points, which draws the full circle instead
        // of nothing.
        if (totals[i] == 0) continue;
        // With totals 1, 1, 2 in a 100 x 100 box at (0, 0), the angle goes to 1.57 and then 3.14,
        // giving the end points (49, 0) and (-1, 49). The sine is subtracted because y grows
        // downwards.
        angle += static_cast<float>(static_cast<double>(totals[i]) / static_cast<double>(sum) * 2.0 * 3.14);
        plat::gfx::Point end{cx + static_cast<int>(std::floor(static_cast<float>(r * std::cos(angle)))),
                             cy - static_cast<int>(std::floor(static_cast<float>(r * std::sin(angle))))};
        // The last wedge is closed exactly at the start; 3.14 and the rounding would otherwise
        // leave a gap. A single non-zero total thus fills the whole circle.
        if (i == last_drawn) end = first;
        const plat::gfx::BrushRef old = dc.select(plat::gfx::create_solid_brush(colours[i]));
        dc.pie(p.left, p.top, p.right, p.bottom, start.x, start.y, end.x, end.y);
        dc.select(old);
        start = end;
    }
}

void draw_legend(plat::gfx::Dc& dc, const std::vector<Rect>& boxes, const std::vector<std::string>& names,
                 const std::vector<plat::gfx::ColorRef>& colours) {
    // The shortest of the three lists sets the number of rows.
    for (size_t i = 0; i < boxes.size() && i < names.size() && i < colours.size(); ++i) {
        const Rect& box = boxes[i];
        filled_rectangle(dc, box, colours[i]);
        shadowed(dc, names[i], {box.right + 8, box.top + 1, box.right + 200, box.bottom + 1}, TEXT_LEFT);
    }
}

void draw_scale(plat::gfx::Dc& dc, int32_t ox, int32_t oy, int32_t height, const Scale& s) {
    line(dc, ox, oy, ox + s.width, oy);
    line(dc, ox, oy, ox, oy - height);
    for (int32_t k = 1; k <= s.steps; ++k) {
        // With step 25, 3 pixels a unit and oy = 400, the lines lie at y = 325, 250, 175 and so
        // on. `height` sets only the length of the upright axis.
        const int32_t v = k * s.step, y = oy - s.pixels * v;
        line(dc, ox - 4, y, ox + s.width, y);
        // The shadow goes first, one pixel right and down, so that the text lies on top of it.
        label(dc, integer_text(v), ox + s.label_dx + 1, y - 8, s.shadow);
        label(dc, integer_text(v), ox + s.label_dx, y - 9, s.text);
    }
}

void draw_bar_group(plat::gfx::Dc& dc, const std::string& text, const Rect& label_box, int32_t x, int32_t oy,
                    const std::vector<int32_t>& values, const std::vector<plat::gfx::ColorRef>& colours,
                    int32_t top) {
    shadowed(dc, text, label_box, TEXT_CENTRED);
    const int32_t height = kPixelsPerUnit * top;
    for (size_t i = 0; i < values.size() && i < colours.size(); ++i) {
        const int32_t v = values[i];
        const int32_t left = x + kBarWidth * static_cast<int32_t>(i), right = left + kBarWidth;
        // With top 100 and oy 400, a value of 40 reaches up to y = 280, while 150 is cut off at y
        // = 100.
        filled_rectangle(dc, {left, v < top ? oy - kPixelsPerUnit * v : oy - height, right, oy}, colours[i]);
        // A value equal to `top` gets the plus sign too, although its bar is not cut.
        if (v >= top) label(dc, "+", right - 14, oy - height - 1, black);
    }
}

}  // namespace qz7::share_graphs
