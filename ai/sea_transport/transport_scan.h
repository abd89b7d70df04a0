#pragma once
// What the phases that sail the computer's loaded transports share: the walk over the map, column by
// column, and the transports it takes up.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;
class PlanEvent;
class Transport;

// "#THINKING= (#SCRIPT_TRANSPORT= " the key's text ")".
std::string transport_stage_text(MainWindow& w, const char* key);

// Every tile, x outer and y inner, whose unit is a transport of the side of the given type with
// action points that has not moved yet this turn, serving a plan of one of the two kinds. A transport
// that sails on down its column is met spent and not taken again.
void for_each_unmoved_transport(
    MainWindow& w, int32_t unit_type, const std::array<int32_t, 2>& plan_ids,
    const std::function<void(const MapPosition&, const Ref<Transport>&, const Ref<PlanEvent>&)>& serve);

}  // namespace qz7
