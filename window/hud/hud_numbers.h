#pragma once
// Numbers as the HUD writes them: reals as "%g" prints them, integers with "," between groups of three
// digits, and a major's industrial rating.
#include <cstdint>
#include <string>

namespace qz7 {

class Country;

std::string general_number_text(double value);
// 12500 as "12,500"; a minus sign only for negative values.
std::string grouped_number_text(int32_t value);
// The industrial modifier raised by the industrial technology reached, in single precision.
float industrial_rating(const Country& country);
// "morale (100%)" at the initial morale, else "morale/initial (p%)" with the percentage floored; the
// national morale line of the flag and morale tips.
std::string morale_share_text(int32_t morale, int32_t initial_morale);

class MainWindow;
// The lines of a major's flag tip on whom it is at war with, from the blank line on; nothing before
// the major is fully mobilized.
std::string belligerence_tip_lines(MainWindow& window, int32_t id);

}  // namespace qz7
