#pragma once
// The victory-conditions picture of a campaign: its map as the war starts, with the places each side
// must hold marked on it, and every victory event's conditions written beside it.
#include <string>
#include <vector>

#include "engine/records/campaign.h"
#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

// The picture's size: it opens centred over the campaign selection and the options dialog, and its
// lowest band stays free for the dialog's close button. It grows taller, up to the largest height that
// a window of 1024 x 768 shows whole, until every condition of the campaign is written out.
constexpr int victory_picture_width = 640;
constexpr int victory_picture_height = 440;
constexpr int victory_picture_max_height = 700;
constexpr int victory_picture_button_band = 76;

// The colour of a side's places on the picture (alignment 1 Axis, 2 Allied).
ColorRef victory_marker_color(int32_t alignment);

struct VictoryMapGeometry {
    int left = 0;
    int top = 0;
    int cell = 1;  // pixels a column and a row; odd columns lie half a row lower
};
VictoryMapGeometry victory_map_geometry(const Campaign& campaign);

// Where everything written on the picture goes: each line of text and each place's name on the map,
// with the box it covers.
struct VictoryPictureText {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    ColorRef color = 0;
    bool opens_block = false;  // the first line of a victory's name, after its side's square
};
struct VictoryPictureLayout {
    int height = victory_picture_height;
    std::vector<VictoryPictureText> lines;   // the conditions and the end of the war
    std::vector<VictoryPictureText> labels;  // the names of the places on the map
    struct Marker {
        MapPosition at;  // pixel centre on the picture
        MapPosition label_anchor;  // where a label set away from its marker draws its leader line to
        int32_t alignment = 0;
        bool leader = false;
    };
    std::vector<Marker> markers;  // one a place, in the order of the labels
};
// Fails when the conditions do not fit the tallest picture.
VictoryPictureLayout victory_picture_layout(const Campaign& campaign, const std::vector<std::string>& country_names);

// country_names holds the names by country id from 0 (empty: "country <id>").
Bitmap victory_conditions_picture(const Campaign& campaign, const std::vector<std::string>& country_names);

}  // namespace qz7::assetgen
