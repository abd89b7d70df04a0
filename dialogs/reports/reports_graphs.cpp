// The reports dialog's graphs, drawn into its back buffer: the resources of the selected major as four
// bars on a scale of 50, and the units of every listed major as a pie, a legend and three groups of
// bars on a scale of 100. The fill colours are exact: the pointer finds a bar or a slice by them.
#include <cmath>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/share_graphs.h"
#include "dialogs/reports/reports_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

using share_graphs::draw_scale;
using share_graphs::label;

namespace {

// Composes the graphs in client_buffer_dc and then copies the finished areas to the screen. The
// resource graph starts from the background kept in resource_buffer_dc and is drawn again as a
// whole for last_major_selected. The strength graphs cover the majors in major_country_list; their
// bars and pie are then kept in two further buffers, from which restore_strength_graphs_to_buffer
// brings them back without drawing. The to_screen methods only copy, so client_buffer_dc must be
// up to date before they run.
template <class Draw>
void with_brush(plat::gfx::Dc& target, plat::gfx::ColorRef colour, Draw draw) {
    const plat::gfx::BrushRef old = target.select(plat::gfx::create_solid_brush(colour));
    draw();
    // Selecting the old brush back keeps later shapes on this target from being filled with the
    // colour used here.
    target.select(old);
}

}  // namespace

void ReportsDialog::draw_resource_graphs_to_buffer() try {
    const Rect graph = resource_graph_rect();
    plat::gfx::Dc& b = *client_buffer_dc;
    // The stored background replaces the whole graph area first, so a tall bar of the major shown
    // before cannot stick out above a shorter new one.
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
    // Capitals count as cities here. Entry n - 1 of counts, fills and icons belongs to bar n, so
    // the three arrays must keep the same order.
    const int32_t counts[4] = {r.num_city + r.num_capital, r.num_port, r.num_oil, r.num_mine};
    static constexpr plat::gfx::ColorRef fills[4] = {dark_grey, dark_blue, dark_grey_font_color, dark_red};
    for (int32_t n = 1; n <= 4; ++n) {
        const int32_t count = counts[n - 1];
        const int left = resource_bar_rect(n).left;
        // 250 pixels cover 50 units, so one unit is 5 pixels: a count of 12 gives a bar 60 pixels
        // high, while a count of 60 is cut to 50, stands 250 pixels high and gets the "+".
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
    for (int32_t id : major_country_list) {
        const MilitaryStrengthStruct& s = strength_of(id);
        // totals, colours, listed_names and values follow the order of major_country_list, so
        // entry i is the same major in each; changing the order of one would give a major another
        // one's colour or name.
        totals.push_back(s.num_land + s.num_air + s.num_naval);
        colours.push_back(country_color(id));
    }

    const Rect p = strength_pie_rect();
    share_graphs::draw_pie(b, p, totals, colours, false);
    DrawingRoutines::draw_outlined_text(b, nullptr, main.localized_text("#REPORTS_TEXT_1="),
                                        {p.left - 110, p.top - 15, p.left + 20, p.top}, TEXT_RIGHT,
                                        Fonts::arial_14_semibold_font(), white, black, true, false, false);

    const Array<std::string> names = country_names();
    std::vector<std::string> listed_names;
    // Names are looked up by country id, not by the position in the list.
    for (int32_t id : major_country_list) listed_names.push_back(names.item(id));
    std::vector<Rect> legend = strength_legend_rects();
    share_graphs::draw_legend(b, legend, listed_names, colours);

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
    // The headings stand 24 to 39 pixels below the flags, just above the bars area, which begins
    // at 40.
    const int heading_top = flag_rect(1).bottom + 24;
    for (const Group& g : groups) {
        std::vector<int32_t> values;
        for (int32_t id : major_country_list) values.push_back(strength_of(id).*g.count);
        share_graphs::draw_bar_group(b, main.localized_text(g.key), {g.x, heading_top, g.x + 108, heading_top + 15},
                                     g.x, sy, values, colours, kStrengthScale);
    }

    // The copies are taken last, when bars and pie are complete. The legend and the headings lie
    // outside both areas, so a restore does not touch them.
    const Rect bars = strength_bars_rect(), pie = strength_pie_area_rect();
    plat::gfx::bit_blt(*strength_buffer_dc, 0, 0, bars.width(), bars.height(), &b, bars.left, bars.top,
                       plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*strength_pie_buffer_dc, 0, 0, pie.width(), pie.height(), &b, pie.left, pie.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_strength_graphs_to_buffer")

void ReportsDialog::restore_strength_graphs_to_buffer() try {
    // Each copy goes back to the rectangle it was taken from and so wipes out whatever was drawn
    // over the bars or the pie since.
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
