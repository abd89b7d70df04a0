#pragma once
// The texts of the developer's views of the computer's plans, one line per entry of the AI information
// box. Building them reads the plans and the last analysis and changes nothing.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/values.h"

namespace qz7 {

class MainWindow;
class PlanEvent;

// The plan's units that are not of the special types (headquarters, anti-air, guns, airships, aircraft,
// and in a campaign with the `tuvo` flag cavalry); units carried by transports count as transports.
int32_t plan_size_without_special_units(MainWindow& window, const Ref<PlanEvent>& plan);
// The legend, every plan in force by country and kind, and the six threatened lists by country.
std::string unit_plan_info_text(MainWindow& window);
// The plan of the unit at the position (or "[NONE]"), the analysis values of its tile and, with a plan,
// every unit of the map in it, column by column.
std::string position_plan_info_text(MainWindow& window, const MapPosition& selected);

}  // namespace qz7
