// Target rules of warships, submarines and amphibious transports.
#include "engine/targets/target_choice.h"

namespace qz7 {

// None of this group's rules is in play yet, so naval attackers choose no target.
void choose_target_by_naval_rules(TargetChoice&) {}

}  // namespace qz7
