/*
 * Reads, checks and writes the line-based "#KEY= value" files. Localization texts go from
 * read_text_source() through text_table_problems() to localization_file(), which expects a table
 * with no key missing. The settings writers take their key order from the program's own key lists
 * and choose the values here. Keys keep their leading "#" and trailing "=" throughout, so table
 * lookups and comparisons use that full spelling.
 */
#include "tools/assetgen/text_files.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "app/localization_text.h"
#include "app/settings_text.h"

namespace qz7::assetgen {

namespace {
// Texts used as folder or file names, which must therefore pass plain_name() as well as the
// general checks.
const std::vector<std::string>& path_keys() {
    static const std::vector<std::string> keys = {"#CAMPAIGNS=",         "#SAVE=",
                                                  "#MULTIPLAYER=",       "#SAVED_GAME_TEXT_2=",
                                                  "#SAVED_GAME_TEXT_3=", "#SAVED_GAME_TEXT_4=",
                                                  "#AUTOSAVE="};
    return keys;
}

// Refuses an empty name, the two relative directory names, and any name with a path separator,
// drive colon or other character Windows forbids.
bool plain_name(std::string_view s) {
    if (s.empty() || s == "." || s == "..") return false;
    return s.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}
}  // namespace

TextTable read_text_source(const std::string& path) {
    // Binary mode leaves line ends alone on every platform, so the '\r' removal below is what
    // accepts CRLF files.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    TextTable t;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (line[0] != '#' || eq == std::string::npos) throw std::runtime_error(path + ": not a text line: " + line);
        // The split is at the first '=', so a text may contain more of them. Just one space after
        // it is dropped: "#A=  x" gives the key "#A=" and the text " x", whose leading blank
        // text_table_problems() then reports.
        std::string text = line.substr(eq + 1);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        if (!t.emplace(line.substr(0, eq + 1), text).second)
            throw std::runtime_error(path + ": key given twice: " + line.substr(0, eq + 1));
    }
    return t;
}

std::vector<std::string> text_table_problems(const TextTable& texts) {
    std::vector<std::string> problems;
    const auto& keys = LocalizationText::localization_keys();
    // The set folds repeated keys together, so a missing one is reported once, and it lets the
    // checks run in sorted order.
    const std::set<std::string, std::less<>> known(keys.begin(), keys.end());
    for (const std::string& k : known)
        if (!texts.count(k)) problems.push_back("no text for " + k);
    for (const auto& [key, text] : texts) {
        if (!known.count(key)) problems.push_back("unknown key " + key);
        for (const std::string& k : known)
            if (text.find(k) != std::string::npos) problems.push_back(key + " holds the key " + k);
        // The casts are needed because isspace() is undefined for negative char values.
        if (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) ||
                              std::isspace(static_cast<unsigned char>(text.back()))))
            problems.push_back(key + " has blanks at an end");
        // Bytes above 127 are caught either way: as negative numbers where char is signed, as
        // values over 126 where it is not. Tabs count as outside too.
        if (std::any_of(text.begin(), text.end(), [](char c) { return c < 32 || c > 126; }))
            problems.push_back(key + " holds a byte outside printable ASCII");
    }
    for (const std::string& k : path_keys()) {
        const auto it = texts.find(k);
        // An absent key is passed over here, since absence is the first loop's concern.
        if (it != texts.end() && !plain_name(it->second)) problems.push_back(k + " is not a plain folder name");
    }
    return problems;
}

std::string localization_file(const TextTable& texts) {
    std::string out;
    std::set<std::string> written;
    for (const std::string& key : LocalizationText::localization_keys()) {
        // A repeated key needs one line: both positions read the first line that holds it.
        if (!written.insert(key).second) continue;
        // at() throws std::out_of_range for a key without a text. The space written here is the
        // one read_text_source() takes off again.
        out += key + " " + texts.at(key) + "\r\n";
    }
    return out;
}

std::string settings_file(const SettingsProfile& p) {
    ApplicationSettingsText settings;
    std::string out;
    for (const std::string& key : settings.settings_keys()) {
        // The value for any key not named below, so a key newly added to the program's list is
        // written as 1 unless it gets a branch.
        int value = 1;
        if (key == "#ORIGINAL_SCREEN_WIDTH=" || key == "#WINDOW_WIDTH=") value = p.screen_width;
        else if (key == "#ORIGINAL_SCREEN_HEIGHT=" || key == "#WINDOW_HEIGHT=") value = p.screen_height;
        else if (key == "#BIT_DEPTH=") value = p.bit_depth;
        else if (key == "#FULL_SCREEN=" || key == "#BORDER_STYLE=" || key == "#LAND_COUNTER_STYLE=" ||
                 key == "#NAVAL_COUNTER_STYLE=" || key == "#MULTIPLAYER_QUICK_ANIMATION=" || key == "#TIMER=" ||
                 key == "#INTERNATIONAL_DATE_FORMAT=" || key == "#IP_1=" || key == "#IP_2=")
            value = 0;
        else if (key == "#IP_0=") value = 127;
        else if (key == "#QUICK_ANIMATION=" || key == "#QUICK_LOGIC=") value = p.test_profile ? 1 : 0;
        else if (key == "#SOUND_EFFECTS=" || key == "#MUSIC=" || key == "#MESSAGES=") value = p.test_profile ? 0 : 1;
        out += key + " " + std::to_string(value) + "\r\n";
    }
    // The one value that is text, not a number, so it is written outside the loop.
    out += "#PROFILE_NAME= Player\r\n";
    return out;
}

std::string campaign_settings_file(bool on) {
    CampaignSettingsText settings;
    std::string out;
    for (const std::string& key : settings.settings_keys()) out += key + (on ? " 1\r\n" : " 0\r\n");
    return out;
}

std::string info_file(std::string_view entry) {
    std::string name(entry);
    std::replace(name.begin(), name.end(), '\\', '/');
    return "Iron Fronts 1914-1918: " + name +
           "\r\nReference notes for campaign authors. The game itself does not read this file.\r\n";
}

}  // namespace qz7::assetgen
