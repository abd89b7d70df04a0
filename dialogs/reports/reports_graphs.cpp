// The reports dialog's graphs, drawn into its back buffer: the resources of the selected major as four
// bars on a scale of 50, and the units of every listed major as a pie, a legend and three groups of
// bars on a scale of 100. The fill colours are exact: the pointer finds a bar or a slice by them.
#include <cmath>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/reports/reports_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// A filled shape with a brush of its own; the outline is the buffer's pen.
template <class Draw>
void with_brush(plat::gfx::Dc& target, plat::gfx::ColorRef colour, Draw draw) {
    const plat::gfx::BrushRef old = target.select(plat::gfx::create_solid_brush(colour));
    draw();
    target.select(old);
}

void line(plat::gfx::Dc& target, int x1, int y1, int x2, int y2) {
    target.move_to(x1, y1);
    target.line_to(x2, y2);
}

// A plain label with its top-left corner at (x, y).
void label(plat::gfx::Dc& target, const std::string& text, int x, int y, plat::gfx::ColorRef colour) {
    const int old_mode = target.set_bk_mode(plat::gfx::TRANSPARENT);
    const plat::gfx::ColorRef old_colour = target.set_text_color(colour);
    const plat::gfx::FontRef old_font = target.select(Fonts::arial_14_semibold_font());
    Rect r{x, y, x + 100, y + 20};
    plat::gfx::draw_text(target, text, r, plat::gfx::DT_LEFT | plat::gfx::DT_NOCLIP);
    target.select(old_font);
    target.set_text_color(old_colour);
    target.set_bk_mode(old_mode);
}

void shadowed(plat::gfx::Dc& target, const std::string& text, const Rect& r, uint32_t format,
              plat::gfx::ColorRef colour, plat::gfx::ColorRef shadow) {
    DrawingRoutines::draw_outlined_text(target, nullptr, text, r, format, Fonts::arial_14_semibold_font(), colour, shadow,
                                        true, false, false);
}

// A scaled grid of `steps` lines `step` units apart, `pixels` pixels a unit, `width` long, labelled
// with a shadowed number left of the axis.
struct Scale {
    int step, steps, pixels, width, label_dx;
    plat::gfx::ColorRef text, shadow;
};

void draw_scale(plat::gfx::Dc& target, int ox, int oy, int height, const Scale& s) {
    line(target, ox, oy, ox + s.width, oy);
    line(target, ox, oy, ox, oy - height);
    for (int k = 1; k <= s.steps; ++k) {
        const int v = k * s.step, y = oy - s.pixels * v;
        line(target, ox - 4, y, ox + s.width, y);
        label(target, integer_text(v), ox + s.label_dx + 1, y - 8, s.shadow);
        label(target, integer_text(v), ox + s.label_dx, y - 9, s.text);
    }
}

}  // namespace

void ReportsDialog::draw_resource_graphs_to_buffer() try {
    const Rect graph = resource_graph_rect();
    plat::gfx::Dc& b = *client_buffer_dc;
    plat::gfx::bit_blt(b, graph.left, graph.top, graph.width(), graph.height(), resource_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    // No major selected: the graph stays empty.
    if (last_major_selected == -1) return;
    const int ox = resource_graph_origin_x(), oy = resource_graph_origin_y();
    static constexpr int32_t icons[4] = {5, 1, 2, 3};
    for (int32_t n = 1; n <= 4; ++n) {
        const Rect column = resource_bar_rect(n);
        draw_sheet_frame(b, column.left, column.top, resource_sprites, icons[n - 1], false);
    }
    draw_scale(b, ox, oy, resource_graph_height, {5, 10, 5, 215, -20, white, black});
    const ResourceData& r = resources_of(last_major_selected);
    const int32_t counts[4] = {r.num_city + r.num_capital, r.num_port, r.num_oil, r.num_mine};
    static constexpr plat::gfx::ColorRef fills[4] = {dark_grey, dark_blue, dark_grey_font_color, dark_red};
    for (int32_t n = 1; n <= 4; ++n) {
        const int32_t count = counts[n - 1];
        const int left = resource_bar_rect(n).left;
        const int shown = std::min(count, kResourceScale);
        with_brush(b, fills[n - 1], [&] { b.rectangle(left, oy - 5 * shown, left + 31, oy); });
        if (count > kResourceScale) label(b, "+", left + 4, oy - resource_graph_height - 1, black);
    }
}
QZ7_DIALOG_GUARD("draw_resource_graphs_to_buffer")

void ReportsDialog::draw_resource_graphs_to_screen() try {
    const Rect graph = resource_graph_rect();
    plat::gfx::bit_blt(*client_dc, graph.left, graph.top, graph.width(), graph.height(), client_buffer_dc.get(),
                       graph.left, graph.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_resource_graphs_to_screen")

void ReportsDialog::draw_strength_graphs_to_buffer() try {
    MainWindow& main = guard_window();
    plat::gfx::Dc& b = *client_buffer_dc;
    std::vector<int32_t> totals;
    std::vector<plat::gfx::ColorRef> colours;
    int32_t sum = 0;
    for (int32_t id : major_country_list) {
        const MilitaryStrengthStruct& s = strength_of(id);
        totals.push_back(s.num_land + s.num_air + s.num_naval);
        sum += totals.back();
        colours.push_back(country_color(id));
    }

    // The pie, counter-clockwise from three o'clock in list order. The slices sweep 2 x 3.14 radians
    // in all; the last one drawn ends on the first one's start so that the circle closes.
    const Rect p = strength_pie_rect();
    const int r = p.width() / 2;
    const int cx = p.left + p.width() / 2 - 1, cy = p.top + p.height() / 2 - 1;
    const plat::gfx::Point first{p.right, cy};
    plat::gfx::Point start = first;
    float angle = 0.0f;
    size_t last_drawn = totals.size();
    for (size_t i = 0; i < totals.size(); ++i)
        if (totals[i] != 0) last_drawn = i;
    for (size_t i = 0; i < totals.size(); ++i) {
        if (totals[i] == 0) continue;
        angle += static_cast<float>(static_cast<double>(totals[i]) / sum * 2.0 * 3.14);
        plat::gfx::Point end{cx + static_cast<int>(std::floor(static_cast<float>(r * std::cos(angle)))),
                             cy - static_cast<int>(std::floor(static_cast<float>(r * std::sin(angle))))};
        if (i == last_drawn) end = first;
        with_brush(b, colours[i], [&] { b.pie(p.left, p.top, p.right, p.bottom, start.x, start.y, end.x, end.y); });
        start = end;
    }
    shadowed(b, main.localized_text("#REPORTS_TEXT_1="), {p.left - 110, p.top - 15, p.left + 20, p.top}, TEXT_RIGHT,
             white, black);

    const Array<std::string> names = country_names();
    const std::vector<Rect> legend = strength_legend_rects();
    for (int32_t i = 1; i <= major_country_list.count() && i <= kFlagPositions; ++i) {
        const Rect& box = legend[static_cast<size_t>(i - 1)];
        with_brush(b, colours[static_cast<size_t>(i - 1)], [&] { b.rectangle(box.left, box.top, box.right, box.bottom); });
        shadowed(b, names.item(major_country_list.i_th(i)), {box.right + 8, box.top + 1, box.right + 200, box.bottom + 1},
                 TEXT_LEFT, black, grey_font_color);
    }

    const int sx = strength_graph_origin_x(), sy = strength_graph_origin_y();
    draw_scale(b, sx, sy, strength_graph_height, {10, 10, 3, 466, -27, black, grey});
    struct Group {
        const char* key;
        int x;
        int32_t MilitaryStrengthStruct::*count;
    };
    const Group groups[3] = {{"#LAND=", land_bars_x(), &MilitaryStrengthStruct::num_land},
                             {"#AIR=", air_bars_x(), &MilitaryStrengthStruct::num_air},
                             {"#NAVAL=", naval_bars_x(), &MilitaryStrengthStruct::num_naval}};
    const int heading_top = flag_rect(1).bottom + 24;
    for (const Group& g : groups) {
        shadowed(b, main.localized_text(g.key), {g.x, heading_top, g.x + 108, heading_top + 15}, TEXT_CENTRED, black,
                 grey_font_color);
        for (int32_t i = 1; i <= major_country_list.count(); ++i) {
            const int32_t n = strength_of(major_country_list.i_th(i)).*g.count;
            const int left = g.x + 18 * (i - 1), right = g.x + 18 * i;
            const int top = n < kStrengthScale ? sy - 3 * n : sy - strength_graph_height;
            with_brush(b, colours[static_cast<size_t>(i - 1)], [&] { b.rectangle(left, top, right, sy); });
            if (n >= kStrengthScale) label(b, "+", right - 14, sy - strength_graph_height - 1, black);
        }
    }

    const Rect bars = strength_bars_rect(), pie = strength_pie_area_rect();
    plat::gfx::bit_blt(*strength_buffer_dc, 0, 0, bars.width(), bars.height(), &b, bars.left, bars.top,
                       plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*strength_pie_buffer_dc, 0, 0, pie.width(), pie.height(), &b, pie.left, pie.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_strength_graphs_to_buffer")

void ReportsDialog::restore_strength_graphs_to_buffer() try {
    const Rect bars = strength_bars_rect(), pie = strength_pie_area_rect();
    plat::gfx::bit_blt(*client_buffer_dc, bars.left, bars.top, bars.width(), bars.height(), strength_buffer_dc.get(),
                       0, 0, plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*client_buffer_dc, pie.left, pie.top, pie.width(), pie.height(), strength_pie_buffer_dc.get(),
                       0, 0, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("restore_strength_graphs_to_buffer")

void ReportsDialog::draw_strength_graphs_to_screen() try {
    for (const Rect& r : {strength_bars_rect(), strength_pie_area_rect()})
        plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                           plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_strength_graphs_to_screen")

}  // namespace qz7
