#pragma once
// The checks a campaign must pass before a game may start from it. Two levels:
// - structure: what the rules would trip over (a void record, a layer of the wrong size, an array
//   without its documented bounds, an id or position out of range). A campaign file that fails
//   one is treated as unreadable.
// - authoring: what a freshly authored campaign must also satisfy to play without stalling (it
//   starts on its first date, the computer side is not frozen, land stays inside the map frame,
//   every capital has its capital resource, scripts can fire). Saved states may differ, so only
//   the campaign compiler applies these.
#include <string>
#include <vector>

#include "engine/records/campaign.h"

namespace qz7 {

enum class CampaignCheckLevel { Structure, Authoring };

// Each problem once, as a sentence naming the record, cell or list concerned. Empty when valid.
std::vector<std::string> validate_campaign(Campaign& campaign,
                                           CampaignCheckLevel level = CampaignCheckLevel::Authoring);

}  // namespace qz7
