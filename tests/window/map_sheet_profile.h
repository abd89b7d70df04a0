#pragma once
// The test profile of the map sheets ("Bitmaps\"): every sheet file keeps its size and its frame
// grid, and frame k of sheet s is one flat colour sheet_code(s, k) inside a one-pixel border of the
// key colour, so pixel (0, 0) is the key. The morale flags are drawn without a key and have no
// border. One pixel of the screen or of a surface then tells which frame of which sheet was drawn
// there: "frame 12 of the unit sheet is at the centre of tile (5, 3)".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/color.h"

namespace qz7::test {

// The key colour of every keyed sheet of the profile.
plat::gfx::ColorRef sheet_key();
// The colour of frame `frame` (from 1, along the rows as the loaders count) of the sheet file
// `file` (its name in "Bitmaps\", such as "unit_sprites_3d_zoom.bmp").
plat::gfx::ColorRef sheet_code(std::string_view file, int32_t frame);

struct SheetFrame {
    std::string file;
    int32_t frame = 0;
    friend bool operator==(const SheetFrame&, const SheetFrame&) = default;
};
// The sheet and frame a pixel shows; none for the key, black or any other colour.
std::optional<SheetFrame> sheet_frame_of(plat::gfx::ColorRef pixel);

// Replaces every sheet of "<program folder>/Bitmaps" by its profile picture.
void apply_map_sheet_profile(const std::filesystem::path& program_folder);
// Makes the profile pictures of the program folder's sheets that are not yet in the folder `cache`.
void make_map_sheet_profile(const std::filesystem::path& program_folder, const std::filesystem::path& cache);

}  // namespace qz7::test
