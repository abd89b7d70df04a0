// Numbers as the HUD writes them: reals as "%g" prints them, integers grouped by threes, the industrial
// rating of a country and its morale as a share of where it began.
#include "window/hud/hud_numbers.h"

#include <cstdio>

#include "engine/records/country.h"

namespace qz7 {

std::string general_number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string grouped_number_text(int32_t value) {
    const int64_t wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    for (int64_t at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

float industrial_rating(const Country& country) {
    const Research& r = *country.research;
    return static_cast<float>(country.industrial_modifier) +
           static_cast<float>(r.level_array->item(19)) * r.increment_array->item(19);
}

std::string morale_share_text(int32_t morale, int32_t initial_morale) {
    if (morale == initial_morale) return grouped_number_text(morale) + " (100%)";
    return grouped_number_text(morale) + "/" + grouped_number_text(initial_morale) + " (" +
           std::to_string(morale_percentage(morale, initial_morale)) + "%)";
}

}  // namespace qz7
