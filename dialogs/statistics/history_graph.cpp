/*
 * Turns lists of monthly figures into the scale, step, label positions and vertices of a line
 * graph, holding no state of its own. A caller finds a maximum and a step width first and passes
 * both to line_points. Screen y grows downwards, so a rise is subtracted. Intermediate values are
 * kept in 64 bits and clamped where they could leave 32 bits.
 */
#include "dialogs/statistics/history_graph.h"

#include <algorithm>
#include <cmath>

namespace qz7::history_graph {

namespace {

// The rise of a change of `change` units on a scale of `maximum` units to 400 pixels, truncated.
int32_t rise(int64_t change, int32_t maximum) {
    // The 64-bit product cannot overflow for 32-bit changes. `maximum` must not be 0, which
    // line_points rules out. A change of 7 on a scale of 300 gives 2800 / 300 = 9 pixels.
    return static_cast<int32_t>(change * kAxisHeight / maximum);
}

}  // namespace

int32_t step_width(int32_t n) {
    // The division drops the remainder: 12 entries give steps of 58, which end at 696 of the 700
    // pixels.
    return n >= 2 ? kAxisWidth / n : kAxisWidth;
}

int32_t scale_maximum(const std::vector<const List<int32_t>*>& lists) {
    int32_t m = 0;
    for (const List<int32_t>* list : lists)
        for (int32_t v : *list) {
            const int64_t hundreds = static_cast<int64_t>(std::floor(static_cast<double>(v) / 100.0));
            // 250 gives 300 and 200 also gives 300. A negative entry yields 0 or less and so never
            // raises the scale.
            const int64_t candidate = hundreds == 0 ? 100 : (hundreds + 1) * 100;
            // An entry near INT32_MAX would round up past the type's range, so the result is
            // clamped.
            m = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(m, candidate), 0, INT32_MAX));
        }
    return m;
}

int32_t morale_scale_maximum(const List<int32_t>& list) {
    int32_t m = 0;
    for (int32_t v : list) {
        const int64_t candidate =
            v <= 100 ? 100 : static_cast<int64_t>(std::ceil(static_cast<double>(v) / 100.0)) * 100;
        m = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(m, candidate), INT32_MAX));
    }
    return m;
}

std::vector<int32_t> date_positions(int32_t n) {
    if (n <= 1) return {};
    if (n % 2 == 0) {
        // Twelve entries give 3, 6 and 9; two entries give just position 1.
        if (n > 3) return {n / 4, n / 2, n - n / 4};
        return {n / 2};
    }
    // Three and five are set apart because the general rule would put the last label on n itself:
    // for 5, h is 3 and 3 + 2 = 5.
    if (n == 3) return {1, 2};
    if (n == 5) return {2, 4};
    const int32_t h = (n + 1) / 2;
    // Seven entries give h = 4 and the positions 2, 4 and 6.
    return {h / 2, h, h + (h + 1) / 2};
}

std::string date_text(const Date& date, const Array<std::string>& short_month_names) {
    std::string year = std::to_string(date.year());
    if (year.size() > 2) year = year.substr(year.size() - 2);
    return std::to_string(date.day()) + " " + short_month_names.item(date.month()) + " '" + year;
}

std::vector<plat::gfx::Point> line_points(const List<int32_t>& list, int32_t steps, int32_t width, int32_t maximum,
                                          int32_t x0, int32_t y0, int32_t offset, LineRule rule) {
    std::vector<plat::gfx::Point> points;
    steps = std::min(steps, list.count());
    if (maximum <= 0 || steps < 1) return points;
    int32_t x = x0;
    int32_t y = y0 + offset;
    if (rule == LineRule::morale) {
        // The height of 100 per cent; below a scale of 100 (never made by the morale scale) the top.
        const int32_t hundreds = maximum / 100;
        // A scale of 200 puts 100 per cent 200 pixels above y0, a scale of 300 puts it at 133.
        y = y0 - (hundreds > 0 ? kAxisHeight / hundreds : kAxisHeight);
    }
    points.push_back({x, y});
    for (int32_t j = 1; j <= steps; ++j) {
        const int64_t c = list.i_th(j);
        int32_t d = 0;
        if (j == 1) {
            d = rule == LineRule::morale ? 0 : rise(c, maximum);
        } else {
            const int64_t p = list.i_th(j - 1);
            // After a held zero, the change is measured from the height the line still has, turned
            // back into units. With a scale of 400, the entries 200, 0, 300 stand at 200, 200 and
            // 300 pixels; a plain change from 0 would have added 300 to the held 200.
            if (rule != LineRule::hold_on_zero)
                d = rise(c - p, maximum);
            else if (p == 0 && c != 0)
                d = rise(c - static_cast<int64_t>(maximum) * (y0 - y) / kAxisHeight, maximum);
            else if (c == 0)
                d = 0;
            else
                d = rise(c - p, maximum);
        }
        x += width;
        y -= d;
        points.push_back({x, y});
    }
    return points;
}

int32_t total(const List<int32_t>& list, int32_t n) {
    int64_t sum = 0;
    // Summed in 64 bits and clamped at the end, so a large total stops at the limit and does not
    // wrap round.
    for (int32_t i = 1; i <= std::min(n, list.count()); ++i) sum += list.i_th(i);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace qz7::history_graph
