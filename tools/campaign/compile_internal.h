#pragma once
// Steps of the compiler shared between its files.
#include "engine/records/campaign.h"
#include "tools/campaign/source_model.h"

namespace qz7::campaign::detail {

void compile_countries(const CampaignSource& source, Campaign& campaign);
void compile_map(const CampaignSource& source, Campaign& campaign);
void compile_units(const CampaignSource& source, Campaign& campaign);

}  // namespace qz7::campaign::detail
