#pragma once
// The sprite sheets of "Bitmaps\": their fixed frame grids and the painters of their frames.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

enum class Derivation { painted, light, mirrored, silhouette };

struct SheetSpec {
    std::string name;  // file name in "Bitmaps\"
    int frame_width = 0;
    int frame_height = 0;
    int columns = 0;  // frames per row
    int frames = 0;   // frames the painters may ask for; the last row may be partly empty
    bool keyed = true;
    // Paints frame n (from 1) into a cell of the frame size that starts filled with the key colour.
    std::function<void(Bitmap& cell, int frame)> paint;
    Derivation derivation = Derivation::painted;
    std::string twin;  // the sheet a derived sheet is made from

    int rows() const { return (frames + columns - 1) / columns; }
};

// Unit frames: rows of this many frames, one row per sprite country block.
constexpr int unit_row_frames = 53;
constexpr int flag_row_frames = 5;
constexpr int national_tile_frames_per_country = 72;

// national_rows bounds the national tile sheet to the countries a shipped campaign lets own tiles.
std::vector<SheetSpec> map_sheets(int national_rows);

// Builds every sheet, derived twins from their twins, keyed by file name.
std::map<std::string, Bitmap> build_map_sheets(int national_rows);
Bitmap build_sheet(const SheetSpec& shape);

}  // namespace qz7::assetgen
