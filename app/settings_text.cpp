/*
 * Checks, reads and edits settings files in which each key of a fixed list must have a numeric
 * value. The order of settings_keys ties everything together: load_settings stores the values in
 * that order, and real_setting_value finds a key's position there and reads the same position of
 * settings_list, so loading has to come first. verify_settings_file only reports the first problem
 * as text, while load_settings throws on it. The writers swap one line and then load the whole
 * file again, so settings_list follows the file and not the value that was asked for.
 */
#include "app/settings_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/failure.h"

namespace qz7 {

namespace {

// A number of the settings syntax that the window and the switches can take: a size beyond what a
// whole number holds is no more a number for them than "nan".
bool valid_setting(const std::string& text) {
    // strtod stops at the first character it cannot use and would take "12abc" as 12, so the
    // syntax is judged on the whole text first.
    if (!is_setting_number(text)) return false;
    const double v = std::strtod(text.c_str(), nullptr);
    return std::isfinite(v) && std::fabs(v) <= 2147483647.0;
}

}  // namespace

bool setting_switch_on(float value) {
    // Values from 1 to just under 2 count as on: 1.9 is on, while 0.9, 2 and -1 are off.
    return std::trunc(value) == 1.0f;
}

bool SettingsText::verify_settings_file(const std::string& path) {
    const std::string name = last_path_component(path);
    const std::vector<std::string> lines = read_text_file_lines(path);
    // Both passes below look into this one reading of the file.
    const KeyLineIndex index(lines);
    // Every key is looked for before any value is judged, so a missing key is reported first.
    for (const std::string& key : settings_keys()) {
        if (!index.value(key)) {
            last_settings_text_error_string = name + ":  Could not find " + key;
            return false;
        }
    }
    for (const std::string& key : settings_keys()) {
        // Dereferencing needs no test here, because the first loop has already returned for a
        // missing key.
        if (!valid_setting(*index.value(key))) {
            // Dropping the last character removes the "=", so "#GRID=" is reported as "#GRID is
            // not a valid number".
            last_settings_text_error_string =
                name + ":  " + key.substr(0, key.size() - 1) + " is not a valid number";
            return false;
        }
    }
    // Success does not clear an earlier error text, so the text has a meaning only after a false
    // result.
    return true;
}

void SettingsText::load_settings(const std::string& path) {
    const std::vector<std::string> lines = read_text_file_lines(path);
    const KeyLineIndex index(lines);
    std::vector<float> values;
    values.reserve(settings_keys().size());
    for (const std::string& key : settings_keys()) {
        const std::optional<std::string> text = index.value(key);
        if (!text) throw RuntimeFailure(last_path_component(path) + ":  Could not find " + key);
        if (!valid_setting(*text))
            throw RuntimeFailure(last_path_component(path) + ":  " + key.substr(0, key.size() - 1) +
                                 " is not a valid number");
        // A float holds whole numbers exactly only up to 16777216; 16777217 would be kept as
        // 16777216.
        values.push_back(static_cast<float>(std::strtod(text->c_str(), nullptr)));
    }
    // The list is replaced only after every key has passed, so a throw above leaves the earlier
    // values in place.
    settings_list = std::move(values);
}

float SettingsText::real_setting_value(std::string_view key) const {
    const auto& keys = settings_keys();
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) throw RuntimeFailure("Unknown setting " + std::string(key));
    // "#GRID=" is the ninth key, so its value is settings_list[8].
    const size_t index = static_cast<size_t>(at - keys.begin());
    if (index >= settings_list.size()) throw RuntimeFailure("Settings not loaded");
    return settings_list[index];
}

void SettingsText::replace_setting_line(std::string_view key, std::string_view old_value,
                                        std::string_view new_value, const std::string& path) {
    std::string old_line(key);
    old_line += ' ';
    old_line += old_value;
    std::string new_line(key);
    new_line += ' ';
    new_line += new_value;
    replace_line_in_text_file(old_line, new_line, path);
    // A new value that is not a number makes this throw after the file has been rewritten, so
    // callers must pass numeric text.
    load_settings(path);
}

void SettingsText::write_switch_setting(std::string_view key, bool old_value, bool new_value,
                                        const std::string& path) {
    replace_setting_line(key, old_value ? "1" : "0", new_value ? "1" : "0", path);
}

void SettingsText::write_integer_setting(std::string_view key, float old_value, int32_t new_value,
                                         const std::string& path) {
    char old_text[32];
    // %g writes 1024.0 as "1024", the way a whole number stands in the file. It keeps six
    // significant digits, so whole numbers up to 999999 come out in full.
    std::snprintf(old_text, sizeof old_text, "%g", static_cast<double>(old_value));
    replace_setting_line(key, old_text, std::to_string(new_value), path);
}

void SettingsText::write_text_setting(std::string_view key, std::string_view old_value,
                                      std::string_view new_value, const std::string& path) {
    replace_setting_line(key, old_value, new_value, path);
}

const std::vector<std::string>& ApplicationSettingsText::settings_keys() const {
    // Each entry must end in "=", which the error texts cut off. A key added here becomes required
    // in every file of this kind.
    static const std::vector<std::string> keys = {
        "#ORIGINAL_SCREEN_WIDTH=",
        "#ORIGINAL_SCREEN_HEIGHT=",
        "#WINDOW_WIDTH=",
        "#WINDOW_HEIGHT=",
        "#FULL_SCREEN=",
        "#BIT_DEPTH=",
        "#VIDEO_ACCELERATION=",
        "#3D_UNITS=",
        "#GRID=",
        "#NATIONAL_COLORS=",
        "#BORDERS=",
        "#UNIT_EXPERIENCE_MEDALS=",
        "#UNIT_STRENGTH_VALUES=",
        "#RESOURCE_STRENGTH_VALUES=",
        "#RESEARCH_VALUES=",
        "#HQ_ATTACHMENT_HIGHLIGHTS=",
        "#INTERCEPT_RANGE_HIGHLIGHTS=",
        "#ESCORT_RANGE_HIGHLIGHTS=",
        "#LAST_TURN_SUMMARY=",
        "#MESSAGES=",
        "#NATIONAL_MORALE_OBJECTIVES=",
        "#ALTERNATE_CAPITALS=",
        "#FOG_OF_WAR=",
        "#WEATHER=",
        "#UNDO_MOVES=",
        "#ALLOW_CHANGES=",
        "#RETREATS=",
        "#PRODUCTION_DELAY=",
        "#SOFT_BUILD_LIMITS=",
        "#RESEARCH=",
        "#DIPLOMACY=",
        "#SHOW_MOVES=",
        "#QUICK_ANIMATION=",
        "#QUICK_LOGIC=",
        "#MESSAGES_AI_TURN=",
        "#BORDER_STYLE=",
        "#LAND_COUNTER_STYLE=",
        "#NAVAL_COUNTER_STYLE=",
        "#TOOL_TIPS=",
        "#SOUND_EFFECTS=",
        "#MUSIC=",
        "#MULTIPLAYER_QUICK_ANIMATION=",
        "#IP_0=",
        "#IP_1=",
        "#IP_2=",
        "#IP_3=",
        "#TIMER=",
        "#INTERNATIONAL_DATE_FORMAT=",
    };
    return keys;
}

const std::vector<std::string>& CampaignSettingsText::settings_keys() const {
    static const std::vector<std::string> keys = {
        "#CUSTOM_BITMAPS=", "#CUSTOM_INTERFACE=", "#CUSTOM_SOUND=", "#CUSTOM_LOCALIZATION="};
    return keys;
}

}  // namespace qz7
