#pragma once
// "localization.txt", "qz7.ini", "campaign.ini" and the short text files of "Inf\" and "Templates\".
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qz7::assetgen {

// Texts by key, read from a source file of "#KEY= text" lines.
using TextTable = std::map<std::string, std::string, std::less<>>;
TextTable read_text_source(const std::string& path);

// Every problem of a text table against the program's key list, empty when it is sound: a key missing
// or unknown, a text holding another key (the first line containing a key wins), blanks at either end,
// bytes outside printable ASCII, or a path text that is not a plain folder or file name.
std::vector<std::string> text_table_problems(const TextTable& texts);

// The file, one line per distinct key in the program's order.
std::string localization_file(const TextTable& texts);

struct SettingsProfile {
    int screen_width = 1024;
    int screen_height = 768;
    int bit_depth = 32;
    // Quiet and quick, for tests and smoke runs.
    bool test_profile = false;
};
// Every key of the program's list in the canonical form "#KEY= value".
std::string settings_file(const SettingsProfile& profile);
// A campaign folder's switches, all off unless on is set.
std::string campaign_settings_file(bool on);

// A short description of what an "Inf\" or "Templates\" file is for.
std::string info_file(std::string_view entry);

}  // namespace qz7::assetgen
