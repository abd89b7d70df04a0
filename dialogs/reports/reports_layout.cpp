// The reports dialog's rectangles, from the skin's top-left corner (x0, y0), its bottom edge y1 and
// the client area's centre.
#include "dialogs/reports/reports_dialog.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Places the flags, graphs, legend and buttons, with item numbers starting at 1; the pie margin
// widens the pie area and also ends the bars area, so the two copied areas meet without
// overlapping.
constexpr int32_t kPieMargin = 20;

}  // namespace

Rect ReportsDialog::flag_rect(int32_t n) const {
    return {x0() + 22 + 54 * (n - 1), y0() + 83, x0() + 57 + 54 * (n - 1), y0() + 105};
}

Rect ReportsDialog::resource_bar_rect(int32_t n) const {
    // The four columns stand 52, 53 and 51 pixels apart.
    static constexpr int32_t lefts[4] = {78, 130, 183, 234};
    const int32_t left = x0() + lefts[n - 1];
    // The cell lies under the bar: it starts 5 pixels below the baseline at y0 + 399, and the bar
    // takes its left edge and width of 31 from it.
    return {left, y0() + 404, left + 31, y0() + 445};
}

Rect ReportsDialog::resource_graph_rect() const {
    return {x0() + 16, y0() + 125, x0() + 280, y0() + 448};
}

Rect ReportsDialog::strength_pie_rect() const {
    return {x0() + 831, y0() + 86, x0() + 975, y0() + 230};
}

Rect ReportsDialog::strength_pie_area_rect() const {
    const Rect p = strength_pie_rect();
    return {p.left - kPieMargin, p.top - kPieMargin, p.right + kPieMargin, p.bottom + kPieMargin};
}

Rect ReportsDialog::strength_legend_rect(int32_t n) const {
    return {x0() + 831, y0() + 303 + 25 * (n - 1), x0() + 851, y0() + 318 + 25 * (n - 1)};
}

std::vector<Rect> ReportsDialog::strength_legend_rects() const {
    std::vector<Rect> boxes;
    for (int32_t n = 1; n <= kFlagPositions; ++n) boxes.push_back(strength_legend_rect(n));
    return boxes;
}

Rect ReportsDialog::strength_bars_rect() const {
    // The area runs from y0 + 145 to y0 + 466, so a full bar of 300 pixels, from y0 + 456 up to y0
    // + 156, fits inside.
    return {strength_graph_origin_x() - 50, flag_rect(1).bottom + 40, strength_pie_rect().left - kPieMargin,
            strength_graph_origin_y() + 10};
}

Rect ReportsDialog::close_button_rect() const {
    const int32_t cx = client_width() / 2;
    // With cx at 512 the two buttons span 278 to 497 and 527 to 746.
    return {cx - 234, y1() - 88, cx - 15, y1() - 48};
}

Rect ReportsDialog::losses_button_rect() const {
    const int32_t cx = client_width() / 2;
    return {cx + 15, y1() - 88, cx + 234, y1() - 48};
}

}  // namespace qz7
