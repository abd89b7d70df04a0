/*
 * Loads the localized texts and finds them by key. localized_text_list runs parallel to
 * localization_keys: the text at position k belongs to key k, and a key may occupy more than one
 * position. load_localization has to come first, because the methods that replace texts only touch
 * positions the list already has.
 */
#include "app/localization_text.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/core/failure.h"

namespace qz7 {
namespace {

// The first line that holds each key.
std::vector<std::optional<std::string>> texts_of_keys(const std::vector<std::string>& lines) {
    const auto& keys = LocalizationText::localization_keys();
    const KeyLineIndex index(lines);
    // A key the file lacks stays nullopt, while a key with only white space after it becomes an
    // empty string. apply_campaign_localization relies on that difference.
    std::vector<std::optional<std::string>> texts(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        std::optional<std::string> value = index.value(keys[k]);
        if (value) texts[k] = trim_white_space(*value);
    }
    return texts;
}

// The texts that make up file paths and the program's web address: a campaign's file never changes them.
constexpr const char* kProgramOwnKeys[] = {"#SAVE=", "#AUTOSAVE=", "#MULTIPLAYER=", "#CAMPAIGNS=",
                                           "#SAVED_GAME_TEXT_2=", "#SAVED_GAME_TEXT_3=", "#SAVED_GAME_TEXT_4=",
                                           "#WEBSITE="};

bool program_own_key(std::string_view key) {
    return std::find(std::begin(kProgramOwnKeys), std::end(kProgramOwnKeys), key) != std::end(kProgramOwnKeys);
}

}  // namespace

// Stops at the first missing key and leaves the loaded texts alone. The error string is not
// cleared on success, so read it only after false.
bool LocalizationText::verify_localization_file(const std::string& path) {
    const std::vector<std::string> lines = read_text_file_lines(path);
    const KeyLineIndex index(lines);
    for (const std::string& key : localization_keys()) {
        if (!index.value(key)) {
            last_localization_text_error_string = last_path_component(path) + ":  Could not find " + key;
            return false;
        }
    }
    return true;
}

void LocalizationText::load_localization(const std::string& path) {
    const auto texts = texts_of_keys(read_text_file_lines(path));
    // Filled aside and moved in at the end, so a missing key throws with the old texts still in
    // place.
    std::vector<std::string> list;
    list.reserve(texts.size());
    for (size_t k = 0; k < texts.size(); ++k) {
        if (!texts[k])
            throw RuntimeFailure(last_path_component(path) + ":  Could not find " + localization_keys()[k]);
        list.push_back(*texts[k]);
    }
    localized_text_list = std::move(list);
}

// The result refers into localized_text_list; a later load invalidates it.
const std::string& LocalizationText::localized_text(std::string_view key) const {
    // Built once and shared by all objects, as it depends only on the keys.
    static const auto positions = [] {
        std::unordered_map<std::string_view, size_t> map;
        const auto& keys = localization_keys();
        for (size_t k = 0; k < keys.size(); ++k) map.emplace(keys[k], k);  // the first position wins
        return map;
    }();
    const auto at = positions.find(key);
    if (at == positions.end()) throw RuntimeFailure("Unknown text key " + std::string(key));
    // Reached when a valid key is asked for before any load.
    if (at->second >= localized_text_list.size()) throw RuntimeFailure("Localized texts not loaded");
    return localized_text_list[at->second];
}

// Does not stop at the first match, because a key can be repeated. An unknown key changes nothing.
void LocalizationText::set_localized_text(std::string_view key, const std::string& text) {
    const auto& keys = localization_keys();
    for (size_t k = 0; k < keys.size() && k < localized_text_list.size(); ++k)
        if (keys[k] == key) localized_text_list[k] = text;
}

// Unlike the campaign version, this also takes over empty texts and the path keys.
void LocalizationText::override_localization(const std::string& path) {
    const auto texts = texts_of_keys(read_text_file_lines(path));
    for (size_t k = 0; k < texts.size() && k < localized_text_list.size(); ++k)
        if (texts[k]) localized_text_list[k] = *texts[k];
}

// The folder must end in a separator, since the file name is appended directly.
std::vector<std::string> LocalizationText::apply_campaign_localization(const std::string& campaign_folder) {
    const auto texts = texts_of_keys(read_text_file_lines(campaign_folder + "localization.txt"));
    const auto& keys = localization_keys();
    std::vector<std::string> left_empty;
    for (size_t k = 0; k < texts.size() && k < localized_text_list.size(); ++k) {
        // Comes before the test for empty, so a blank path key is not reported either.
        if (!texts[k] || program_own_key(keys[k])) continue;
        if (!texts[k]->empty()) {
            localized_text_list[k] = *texts[k];
        } else if (std::find(left_empty.begin(), left_empty.end(), keys[k]) == left_empty.end()) {
            left_empty.push_back(keys[k]);
        }
    }
    return left_empty;
}

}  // namespace qz7
