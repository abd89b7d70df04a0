#pragma once
// The campaigns folder of the program folder: every campaign source compiled into "<name>.cgn", each
// with its customisation folder "_<name>" holding "campaign.ini" and the campaign's own pictures,
// sounds and texts.
#include <filesystem>
#include <string>
#include <vector>

namespace qz7::assetgen {

struct WrittenCampaign {
    std::string file_name;  // "<name>.cgn", the name being the campaign's own
    std::filesystem::path source;
    std::string name;
    // Its victory conditions in words (victory_text.h), for the manual.
    std::vector<std::string> victory_lines;
};

// Compiles every "<dir>/main.toml" under sources (in name order; none when the folder is missing) with
// the campaign library, checks it as the compiler does and writes it into out/<folder>. A campaign
// folder's "campaign.ini" is copied when the source has one, else one with every switch off is
// written; the entries a customisation folder may hold ("Bitmaps", "Interface", "Sound", "Media",
// "localization.txt") are copied from beside the main file and from a source sub-folder whose name
// starts with "_". A campaign with victory events that brings no victory-conditions picture of its own
// gets one drawn from them ("Interface\victory_conditions.bmp"), naming countries by country_names (by
// id from 0). Throws std::runtime_error naming the source at the first fault.
std::vector<WrittenCampaign> write_campaigns(const std::filesystem::path& out, const std::string& folder,
                                             const std::filesystem::path& sources,
                                             const std::vector<std::string>& country_names = {});

}  // namespace qz7::assetgen
