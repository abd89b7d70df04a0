#pragma once
// Authoring checks of the computer opponent's scripts: values the rules accept but that make a
// script do nothing, or something other than what its author meant (a plan that could never
// activate, a purchase whose destination is dropped). The campaign validator runs them with its
// authoring checks, once the structure is sound.
#include <string>
#include <vector>

#include "engine/records/campaign.h"

namespace qz7 {

// Each problem as a sentence led by the script's list and its number in it ("master_plan_event_list
// 2 \"Hold Berlin\" ..."), with the reason the value cannot work.
std::vector<std::string> computer_script_issues(const Campaign& campaign);

}  // namespace qz7
