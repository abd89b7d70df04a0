// The MPP price of the moves a side buys for a unit: operational moves by rail and transport by sea.
#include <cmath>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

// The percentage and the cost multiply as integers; the research discount is worked in double.
int32_t Game::move_price(const Unit& a_unit, int32_t entry) try {
    const int32_t pc = campaign->movement_cost_list->i_th(entry) * a_unit.cost;
    const Research& r = *country(a_unit.country_id)->research;
    const double base = pc / 100.0;
    const double increment = r.increment_array->item(infrastructure);
    const double level = r.level_array->item(infrastructure);
    return checked_to_int(std::floor(base - base * increment / 100.0 * level));
} QZ7_ENGINE_GUARD("move_price")

}  // namespace qz7
