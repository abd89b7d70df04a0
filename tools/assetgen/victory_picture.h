#pragma once
// The victory-conditions picture of a campaign: its map as the war starts, with the places each side
// must hold marked on it, and every victory event's conditions written beside it.
#include <string>
#include <vector>

#include "engine/records/campaign.h"
#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

// The picture's size: it opens centred over the campaign selection and the options dialog, and its
// lowest band stays free for the dialog's close button.
constexpr int victory_picture_width = 640;
constexpr int victory_picture_height = 440;

// The colour of a side's places on the picture (alignment 1 Axis, 2 Allied).
ColorRef victory_marker_color(int32_t alignment);

struct VictoryMapGeometry {
    int left = 0;
    int top = 0;
    int cell = 1;  // pixels a column and a row; odd columns lie half a row lower
};
VictoryMapGeometry victory_map_geometry(const Campaign& campaign);

// country_names holds the names by country id from 0 (empty: "country <id>").
Bitmap victory_conditions_picture(const Campaign& campaign, const std::vector<std::string>& country_names);

}  // namespace qz7::assetgen
