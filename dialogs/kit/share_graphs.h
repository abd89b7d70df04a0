#pragma once
// The graphs that compare the listed majors side by side: a pie of their shares, a legend of their
// colours and names, a fixed scale and groups of touching bars. The fill colours are exact, so that
// the pointer can find a bar or a slice by the colour under it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/dc.h"

namespace qz7 {
class MainWindow;
}

namespace qz7::share_graphs {

// The counter sheet of the Bitmaps list, one 128-pixel column per country id: the pixel at
// (128 id - 64, 32) carries the country's colour.
void load_counter_sheet(const MainWindow& main, const std::string& execution_path, const plat::gfx::Dc& screen,
                        plat::gfx::DcRef& dc, plat::gfx::BitmapRef& bitmap);
plat::gfx::ColorRef counter_color(const plat::gfx::DcRef& dc, int32_t id);

// The slices counter-clockwise from three o'clock in list order, each t(i) / S of 2 x 3.14 radians;
// a major without a share gets none, and the last slice drawn ends where the first began so that
// the circle closes. Without any share at all: nothing, or the outline of the empty circle.
void draw_pie(plat::gfx::Dc& dc, const plat::gfx::Rect& pie, const std::vector<int32_t>& totals,
              const std::vector<plat::gfx::ColorRef>& colours, bool outline_when_empty);
// A filled colour box per major with its name beside it.
void draw_legend(plat::gfx::Dc& dc, const std::vector<plat::gfx::Rect>& boxes, const std::vector<std::string>& names,
                 const std::vector<plat::gfx::ColorRef>& colours);

// A grid of `steps` lines `step` units apart at `pixels` pixels a unit, `width` long, each labelled
// with a number left of the axis over its shadow.
struct Scale {
    int32_t step, steps, pixels, width, label_dx;
    plat::gfx::ColorRef text, shadow;
};
void draw_scale(plat::gfx::Dc& dc, int32_t ox, int32_t oy, int32_t height, const Scale& s);

// One group of 18-pixel bars from x, on the axis at oy, 3 pixels a unit: a value at or above `top`
// units fills the height and wears a "+". The label is centred over the group in `label_box`.
void draw_bar_group(plat::gfx::Dc& dc, const std::string& label, const plat::gfx::Rect& label_box, int32_t x,
                    int32_t oy, const std::vector<int32_t>& values, const std::vector<plat::gfx::ColorRef>& colours,
                    int32_t top);

// A line with the target's pen, its end point left out.
void line(plat::gfx::Dc& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A plain label with its top-left corner at (x, y).
void label(plat::gfx::Dc& dc, const std::string& text, int32_t x, int32_t y, plat::gfx::ColorRef colour);
// A filled shape with a brush of its own; the outline is the target's pen.
void filled_rectangle(plat::gfx::Dc& dc, const plat::gfx::Rect& r, plat::gfx::ColorRef colour);
// The first position (from 1) whose colour is `colour`, 0 for none: two majors of one colour read as
// the earlier one.
int32_t position_of_colour(const std::vector<plat::gfx::ColorRef>& colours, plat::gfx::ColorRef colour);

}  // namespace qz7::share_graphs
