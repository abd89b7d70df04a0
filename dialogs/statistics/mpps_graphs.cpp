// The seven month-by-month graphs of the production statistics, drawn into the back buffer over the
// saved clean background: axes, a grid of ten value lines, at most three dated ticks, the legend
// with its totals and one to three lines of the selected major's history.
#include <string>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/share_graphs.h"
#include "dialogs/statistics/mpps_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;
using history_graph::LineRule;
using share_graphs::label;
using share_graphs::line;

namespace {

// Titles and values of the legend come through here, so they share one font and the grey second
// colour; what varies is the rectangle, the alignment and the main colour.
void shadowed(plat::gfx::Dc& dc, const std::string& text, const Rect& r, uint32_t format, plat::gfx::ColorRef colour) {
    DrawingRoutines::draw_outlined_text(dc, nullptr, text, r, format, Fonts::arial_14_semibold_font(), colour,
                                        grey_font_color, true, false, false);
}

}  // namespace

// Returns the country's own record by reference, so the graphs read the live lists. The chain
// through the game, the country and its losses is followed without a test: a game must be running
// and a major selected before a graph is drawn.
LossesStruct& MppsDialog::selected_losses() {
    return *guard_window().game->country(last_major_selected())->losses;
}

// The clean background lies in buffer_dc with the graph's top left corner at 0, 0, hence the zero
// source offset. It must run before the frame is drawn, or the former graph's lines and texts
// would stay beneath the new ones.
void MppsDialog::erase_graph() {
    const Rect graph = graph_rect();
    plat::gfx::bit_blt(*client_buffer_dc, graph.left, graph.top, graph.width(), graph.height(), buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
}

// n counts the entries on the time axis, m is the top of the value scale. Heights are subtracted
// from y0 because y grows downwards. convoy_dates changes two things: the axis is divided for n -
// 1 steps instead of n, and neighbouring entries are dated two apart instead of one.
void MppsDialog::draw_graph_frame(int32_t n, int32_t m, bool convoy_dates) {
    plat::gfx::Dc& dc = *client_buffer_dc;
    const int32_t x0 = graph_origin_x(), y0 = graph_origin_y();
    const int32_t width = convoy_dates ? history_graph::step_width(n - 1) : history_graph::step_width(n);
    line(dc, x0, y0, x0 + history_graph::kAxisWidth, y0);
    line(dc, x0, y0, x0, y0 - history_graph::kAxisHeight);
    for (int32_t k = 1; k <= 10; ++k) {
        // Value lines stand 40 pixels apart, so the tenth lies 400 above the origin. Each starts 4
        // pixels left of the axis, which gives the axis its tick.
        const int32_t y = y0 - 40 * k;
        line(dc, x0 - 4, y, x0 + history_graph::kAxisWidth, y);
        // The division is an integer one: m = 250 gives 25, 50 and so on up to 250, and m = 255
        // gives the same labels. They fit the scale exactly when m is a multiple of ten.
        const std::string value = integer_text(k * (m / 10));
        // The grey copy, one pixel to the right and below, is the shadow; the black one has to
        // come second to lie on top of it.
        label(dc, value, x0 - 34, y - 8, grey);
        label(dc, value, x0 - 35, y - 9, black);
    }
    const std::vector<int32_t> dated = history_graph::date_positions(n);
    // Without a dated position the month names are not fetched; twelve empty entries, numbered 1
    // to 12, take their place.
    const Array<std::string> months = dated.empty() ? Array<std::string>(1, 12) : short_month_names();
    for (int32_t i = 1; i <= n; ++i) {
        // Short ticks mark the start of step i, while a date further down marks its end at width *
        // i. With a single entry the only short tick would fall on the value axis, so it is left
        // out.
        if (n != 1) line(dc, x0 + width * (i - 1), y0, x0 + width * (i - 1), y0 + 4);
        if (std::find(dated.begin(), dated.end(), i) == dated.end()) continue;
        // Positions count from 1. Position 3 reads entry date 2 on an ordinary graph and entry
        // date 5 on the convoy graph, whose positions 1, 2, 3 stand for 1, 3, 5.
        const Date date = history_entry_date(convoy_dates ? 2 * i - 1 : i - 1);
        const int32_t x = x0 + width * i;
        DrawingRoutines::draw_outlined_text(dc, nullptr, history_graph::date_text(date, months),
                                            {x - 50, y0 + 8, x + 50, y0 + 25}, TEXT_CENTRED, Fonts::arial_12_font(),
                                            black, grey, false, false, false);
        line(dc, x, y0, x, y0 + 9);
    }
}

void MppsDialog::draw_legend_row(const Series& row, const std::string& value, bool first) {
    plat::gfx::Dc& dc = *client_buffer_dc;
    const Rect box = legend_rect(row.legend_row);
    // The former brush is kept and put back after the box is filled; otherwise later filled shapes
    // in this shared buffer would take on the row's colour.
    const plat::gfx::BrushRef old = dc.select(plat::gfx::create_solid_brush(row.colour));
    dc.rectangle(box.left, box.top, box.right, box.bottom);
    dc.select(old);
    MainWindow& main = guard_window();
    shadowed(dc, main.localized_text(row.title_key), {box.right + 8, box.top + 1, box.right + 300, box.bottom + 1},
             TEXT_LEFT, black);
    const int32_t x0 = graph_origin_x();
    // One rectangle, 150 pixels wide, serves two texts: the value at its right edge and, on the
    // first row, a caption at its left edge. A very long value would run into that caption.
    const Rect value_rect{x0 + 550, box.top + 1, x0 + 700, box.bottom + 1};
    shadowed(dc, value, value_rect, TEXT_RIGHT, row.colour);
    if (first) shadowed(dc, main.localized_text("#MPPS_TEXT_14="), value_rect, TEXT_LEFT, black);
}

// Lines are drawn in the order given, so where two cross, the later one covers the earlier.
// Callers therefore put last the line that is to stay on top. The width and m must be those used
// for the frame, or the lines would not match the ticks and labels.
void MppsDialog::draw_lines(const std::vector<Line>& lines, int32_t width, int32_t m) {
    plat::gfx::Dc& dc = *client_buffer_dc;
    for (const Line& l : lines) {
        const std::vector<plat::gfx::Point> points = history_graph::line_points(
            *l.list, l.steps, width, m, graph_origin_x(), graph_origin_y(), l.offset, l.rule);
        const plat::gfx::PenRef old = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 2, l.colour));
        // Starting at the second point joins each point to the one before; a list that yields no
        // point or one point draws nothing.
        for (size_t i = 1; i < points.size(); ++i) line(dc, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        dc.select(old);
    }
}

// The axis list alone decides n, and with it the step width, the dates and the number of entries
// asked for in every row's total, even where a row's own list has another length. The scale lists
// share one maximum, so their lines can be compared on the same value axis.
void MppsDialog::draw_money_graph(const List<int32_t>& axis, const std::vector<const List<int32_t>*>& scale,
                                  const std::vector<Series>& rows, const std::vector<Line>& lines) {
    // The order matters: the background wipes the old graph, the frame and legend follow, and the
    // history lines come last so that the grid does not cut through them.
    erase_graph();
    const int32_t n = axis.count();
    const int32_t m = history_graph::scale_maximum(scale);
    draw_graph_frame(n, m, false);
    const std::string unit = " " + guard_window().localized_text("#MPPS_TEXT_12=");
    for (size_t r = 0; r < rows.size(); ++r)
        draw_legend_row(rows[r], integer_text(history_graph::total(*rows[r].list, n)) + unit, r == 0);
    draw_lines(lines, history_graph::step_width(n), m);
}

// Graphs are numbered from 1; another selection leaves the buffer as it is, without erasing it.
void MppsDialog::draw_selected_graph_to_buffer() {
    switch (last_selection_item_selected) {
        case 1: return draw_convoy_graph_to_buffer();
        case 2: return draw_raider_graph_to_buffer();
        case 3: return draw_bomber_graph_to_buffer();
        case 4: return draw_research_diplomacy_graph_to_buffer();
        case 5: return draw_plunder_graph_to_buffer();
        case 6: return draw_mpp_graph_to_buffer();
        case 7: return draw_national_morale_graph_to_buffer();
        default: return;
    }
}

// This graph does not go through draw_money_graph because its axis has one step fewer than
// entries, its dates are two apart and its scale comes from one of its two lists.
void MppsDialog::draw_convoy_graph_to_buffer() try {
    const LossesStruct& l = selected_losses();
    const List<int32_t>& gains = *l.mpp_convoy_gains_list;
    const List<int32_t>& lost = *l.mpp_convoy_losses_list;
    erase_graph();
    const int32_t n = gains.count();
    // The gains alone set the scale; the losses are plotted against the same maximum.
    const int32_t m = history_graph::scale_maximum({&gains});
    draw_graph_frame(n, m, true);
    const std::string unit = " " + guard_window().localized_text("#MPPS_TEXT_12=");
    draw_legend_row({2, "#MPPS_TEXT_5=", &gains, blue}, integer_text(history_graph::total(gains, n)) + unit, true);
    draw_legend_row({3, "#MPPS_TEXT_6=", &lost, red}, integer_text(history_graph::total(lost, n)) + unit, false);
    // The gains line spans the axis in n - 1 steps, so its last entry adds no vertex; the losses line
    // takes as many steps, but one when it has a single entry.
    const int32_t lost_steps = lost.count() == 1 ? 1 : lost.count() - 1;
    // The width passed here repeats the n - 1 steps of the frame drawn with convoy_dates. The
    // losses go first, so the gains lie over them.
    draw_lines({{&lost, red, 2, lost_steps, LineRule::plain}, {&gains, blue, 0, n - 1, LineRule::plain}},
               history_graph::step_width(n - 1), m);
}
// The function body is itself a try block, so the macro has to follow it directly and supply the
// handler. Its text is the routine's name and should change along with it.
QZ7_DIALOG_GUARD("draw_convoy_graph_to_buffer")

void MppsDialog::draw_raider_graph_to_buffer() try {
    const LossesStruct& l = selected_losses();
    const List<int32_t>& naval = *l.mpp_naval_losses_list;
    const List<int32_t>& sub = *l.mpp_sub_losses_list;
    // The naval list sets the axis, yet each line takes its steps from its own list. The legend
    // and the lines run in opposite order: the blue row is named first and its line is drawn last,
    // on top.
    draw_money_graph(naval, {&naval, &sub},
                     {{2, "#MPPS_TEXT_8=", &sub, blue}, {3, "#MPPS_TEXT_7=", &naval, dark_grey}},
                     {{&naval, dark_grey, 2, naval.count(), LineRule::plain},
                      {&sub, blue, 0, sub.count(), LineRule::plain}});
}
QZ7_DIALOG_GUARD("draw_raider_graph_to_buffer")

void MppsDialog::draw_bomber_graph_to_buffer() try {
    const LossesStruct& l = selected_losses();
    const List<int32_t>& resource = *l.mpp_resource_losses_list;
    const List<int32_t>& bomber = *l.mpp_bomber_losses_list;
    // The resource list sets the axis and both lists set the scale. The red row uses the same
    // title text as the losses row of the convoy graph, so a change to that text shows in both.
    draw_money_graph(resource, {&resource, &bomber},
                     {{2, "#MPPS_TEXT_9=", &bomber, blue}, {3, "#MPPS_TEXT_6=", &resource, red}},
                     {{&resource, red, 2, resource.count(), LineRule::plain},
                      {&bomber, blue, 0, bomber.count(), LineRule::plain}});
}
QZ7_DIALOG_GUARD("draw_bomber_graph_to_buffer")

void MppsDialog::draw_research_diplomacy_graph_to_buffer() try {
    const LossesStruct& l = selected_losses();
    const List<int32_t>& research = *l.mpp_research_spent_list;
    const List<int32_t>& diplomacy = *l.mpp_diplomacy_spent_list;
    draw_money_graph(research, {&research, &diplomacy},
                     {{2, "#MPPS_TEXT_16=", &research, blue}, {3, "#MPPS_TEXT_17=", &diplomacy, gold_font_color}},
                     {{&diplomacy, gold_font_color, 2, diplomacy.count(), LineRule::plain},
                      {&research, blue, 0, research.count(), LineRule::plain}});
}
QZ7_DIALOG_GUARD("draw_research_diplomacy_graph_to_buffer")

void MppsDialog::draw_plunder_graph_to_buffer() try {
    const List<int32_t>& plunder = *selected_losses().mpp_plunder_list;
    // The one list serves as axis, scale, legend total and line, so these cannot differ in length.
    draw_money_graph(plunder, {&plunder}, {{2, "#MPPS_TEXT_18=", &plunder, dark_green}},
                     {{&plunder, dark_green, 0, plunder.count(), LineRule::plain}});
}
QZ7_DIALOG_GUARD("draw_plunder_graph_to_buffer")

void MppsDialog::draw_mpp_graph_to_buffer() try {
    const LossesStruct& l = selected_losses();
    // The collected list sets the axis for the three lines. This is the one graph that also uses
    // legend row 1; the others start at row 2.
    const List<int32_t>& collected = *l.mpp_collected_list;
    const List<int32_t>& spent = *l.mpp_units_spent_list;
    const List<int32_t>& lost = *l.mpp_units_lost_list;
    // A step without income or purchases keeps the line level rather than dropping it to the axis.
    draw_money_graph(collected, {&collected, &spent, &lost},
                     {{1, "#MPPS_TEXT_13=", &collected, dark_green},
                      {2, "#MPPS_TEXT_10=", &spent, blue},
                      {3, "#MPPS_TEXT_11=", &lost, red}},
                     {{&lost, red, 0, lost.count(), LineRule::plain},
                      {&collected, dark_green, 0, collected.count(), LineRule::hold_on_zero},
                      {&spent, blue, 0, spent.count(), LineRule::hold_on_zero}});
}
QZ7_DIALOG_GUARD("draw_mpp_graph_to_buffer")

void MppsDialog::draw_national_morale_graph_to_buffer() try {
    const Country& c = *guard_window().game->country(last_major_selected());
    const List<int32_t>& morale = *c.losses->national_morale_list;
    erase_graph();
    const int32_t n = morale.count();
    // Morale has its own scale rule and its own line rule, so both must be kept together; the
    // maximum of the money graphs would not fit lines placed by the morale rule.
    const int32_t m = history_graph::morale_scale_maximum(morale);
    draw_graph_frame(n, m, false);
    // A country without an initial morale reads 0 %, as one without morale does.
    const int32_t percentage = c.morale == 0 ? 0 : morale_percentage(c.morale, c.initial_morale);
    draw_legend_row({2, "#NATIONAL_MORALE=", &morale, blue}, integer_text(percentage) + " %", true);
    draw_lines({{&morale, blue, 0, n, LineRule::morale}}, history_graph::step_width(n), m);
}
QZ7_DIALOG_GUARD("draw_national_morale_graph_to_buffer")

}  // namespace qz7
