#pragma once
// Turns the merged source tree into a CampaignSource: checks every section's shape, resolves names
// to codes and decodes the map grids. Raises SourceError at the first fault.
#include "tools/campaign/source_model.h"

namespace qz7::campaign {

CampaignSource parse_campaign(const Node& root);

}  // namespace qz7::campaign
