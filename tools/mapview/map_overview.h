#pragma once
// A campaign map as a small picture: each cell a diamond in the colour of its terrain, tinted by its
// owner, with national borders, coasts, rivers, rails, resources and units drawn over it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/campaign.h"

namespace qz7::mapview {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // row by row, three bytes a pixel

    uint32_t pixel(int x, int y) const;  // 0xRRGGBB
};

struct OverviewOptions {
    int cell = 12;        // pixels between columns and between rows; a diamond is twice as wide
    bool units = true;
};

// The picture of the campaign's map. Cell (x, y) has its centre at (cell * (x + 1),
// cell * (y + 1) + (x odd ? cell / 2 : 0)), as on the game's own map.
Image render_overview(const Campaign& campaign, const OverviewOptions& options = {});

// The part of an overview from cell (x0, y0) to cell (x1, y1), clipped to the picture.
Image crop_cells(const Image& image, const OverviewOptions& options, int x0, int y0, int x1, int y1);

// The PNG file of an image; throws std::runtime_error when it cannot be written.
void write_png(const Image& image, const std::string& path);

}  // namespace qz7::mapview
