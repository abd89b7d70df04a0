#pragma once
// The one list of checks a campaign must pass, in two levels:
// - structure: what the rules would trip over (a void record, a layer of the wrong size, an array
//   without its documented bounds, an id or position out of range, a script naming a variable that
//   does not exist). The stored-file reader runs these after every campaign read and refuses a
//   campaign that fails one, so rule code may rely on them.
// - authoring: what a freshly authored campaign must also satisfy to play without stalling (it
//   starts on its first date, the computer side is not frozen, land stays inside the map frame,
//   every capital has its capital resource, scripts can fire). Saved states may differ, so only
//   the campaign compiler applies these.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/campaign.h"

namespace qz7 {

enum class CampaignCheckLevel { Structure, Authoring };

// One entry of the list, for tools that report what was checked.
struct CampaignCheckInfo {
    std::string_view name;
    CampaignCheckLevel level;
};

// Every check in the order it runs: the structure checks first (a few of them stop the run when they
// fail, because the later ones rely on what they establish), then, when the structure is sound, the
// authoring checks.
std::span<const CampaignCheckInfo> campaign_check_list();

// Each problem once, as a sentence naming the record, cell or list concerned. Empty when valid.
// Authoring runs every check; Structure only the structure checks.
std::vector<std::string> validate_campaign(Campaign& campaign,
                                           CampaignCheckLevel level = CampaignCheckLevel::Authoring);

}  // namespace qz7
