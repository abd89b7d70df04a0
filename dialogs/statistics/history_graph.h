#pragma once
// The arithmetic of the month-by-month graphs of the production statistics: the horizontal step, the
// scale maximum, which positions carry a date and the vertices of a line. 400 pixels stand for the
// scale maximum and the time axis is 700 pixels long.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/values.h"
#include "platform/gfx/dc.h"

namespace qz7::history_graph {

constexpr int32_t kAxisWidth = 700;
constexpr int32_t kAxisHeight = 400;

// 700 div n from two entries on, 700 for fewer.
int32_t step_width(int32_t n);
// The scale of the money graphs: the next hundred above the largest entry (0 .. 99 gives 100, 100
// gives 200); 0 when every list is empty.
int32_t scale_maximum(const std::vector<const List<int32_t>*>& lists);
// The scale of the morale graph: 100 up to 100 per cent, else the hundred at or above the entry.
int32_t morale_scale_maximum(const List<int32_t>& list);
// The positions (1 .. n) that carry a date label, at most three and never n itself.
std::vector<int32_t> date_positions(int32_t n);
// "28 Jul '14": the day, the short month name and the year's last two digits.
std::string date_text(const Date& date, const Array<std::string>& short_month_names);

enum class LineRule {
    plain,         // each step rises by the change of the entry
    hold_on_zero,  // a step whose entry is 0 keeps the height; the next non-zero entry is re-anchored
    morale,        // starts at the height of 100 per cent with a level first step
};
// The vertices of a line of `steps` steps over the first entries of `list`, from (x0, y0 + offset),
// each step `width` pixels to the right. Integer division truncates once a step, so the errors
// add up along the line as the pixels do. No vertex at all when the scale is 0 or the list empty.
std::vector<plat::gfx::Point> line_points(const List<int32_t>& list, int32_t steps, int32_t width, int32_t maximum,
                                          int32_t x0, int32_t y0, int32_t offset, LineRule rule);
// The sum of the first n entries (fewer when the list is shorter).
int32_t total(const List<int32_t>& list, int32_t n);

}  // namespace qz7::history_graph
