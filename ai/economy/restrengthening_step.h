#pragma once
// One reinforcement of the computer, shared by the passes over land units and over ports: its line,
// the record played at once (the strength rises only through the playback), the lost experience of a
// normal reinforcement, the charge to the controlling country and its booking.
#include <string_view>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;
class Unit;

struct Reinforcement {
    std::string_view label;     // "(3): ", "(3E): " ...
    bool elite = false;         // one point past the normal maximum, paid at the elite rate
    bool air_component = false; // a carrier's aircraft, by the carrier's own points and record flag
    float factor = 1.0f;        // a carrier's own hull is repaired at half price
    bool booked = true;         // the cost goes into the country's units spending
};

void reinforce_unit(MainWindow& w, const MapPosition& p, const Ref<Unit>& u, const Reinforcement& how);

// The port passes' capital test: the controlling country has a capital, and its main one is threatened
// neither by land nor from the air.
bool restrengthening_capital_safe(MainWindow& w, const Unit& u);

}  // namespace qz7
