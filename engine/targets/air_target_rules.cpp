// Target rules of rail guns, airships, air fleets and bombers.
#include "engine/targets/target_choice.h"

namespace qz7 {

// None of this group's rules is in play yet, so these attackers choose no target.
void choose_target_by_air_and_ranged_rules(TargetChoice&) {}

}  // namespace qz7
