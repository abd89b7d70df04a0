#pragma once
// Writes the complete program folder: every support file of the program's own list, the files start-up
// loads by fixed path, and the manual.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/assetgen/output.h"
#include "tools/assetgen/text_files.h"

namespace qz7::assetgen {

// Highest country id whose national tiles the sheet holds. The shipped campaigns let only the majors,
// the neutral id and the low minor ids own tiles; the map painter skips a frame beyond the sheet.
constexpr int default_national_tile_rows = 24;

struct GenerateOptions {
    std::filesystem::path out;
    std::filesystem::path data_dir;  // the project's data/ folder (text sources, sprite lists)
    // Campaign sources, one folder with a "main.toml" each; empty: data_dir / "campaigns".
    std::filesystem::path campaigns_dir;
    // The pictures of the real window the manual shows; empty: docs/screenshots beside data_dir.
    std::filesystem::path screenshots_dir;
    SettingsProfile settings;
    int national_tile_rows = default_national_tile_rows;
};

struct GenerateSummary {
    int files = 0;
    uint64_t bytes = 0;
    int campaigns = 0;
};

GenerateSummary generate_program_folder(const GenerateOptions& options);

// The stored sprite lists of "Snf\": road, rail, resource and unit templates compiled from the data
// folder's "sprite_lists/sprites.toml"; the lists only checked for presence hold numbered pieces.
Bytes stored_sprite_list_file(std::string_view entry, const std::filesystem::path& data_dir);

}  // namespace qz7::assetgen
