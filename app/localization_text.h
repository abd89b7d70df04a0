#pragma once
// The localized texts of "localization.txt": every text the player sees, looked up by its key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_file_support.h"

namespace qz7 {

class LocalizationText : public TextDirectoryFileSupport {
  public:
    static const std::vector<std::string>& localization_keys();

    bool verify_localization_file(const std::string& path);
    // A campaign's own file may leave keys out (they keep the program's texts), but a key it holds must
    // carry a text. On false, last_localization_text_error_string names the file and the first key
    // without one.
    bool verify_campaign_localization_file(const std::string& path);
    // Replaces localized_text_list by the texts of the file; a key without a line is a failure.
    void load_localization(const std::string& path);
    // The text of one of localization_keys.
    const std::string& localized_text(std::string_view key) const;
    // Stores text at every position of key (both positions of a repeated key).
    void set_localized_text(std::string_view key, const std::string& text);
    // Texts of the keys the file holds replace the current ones; the others stay.
    void override_localization(const std::string& path);
    // A campaign's own texts over the program's, except the texts that make up file paths and the
    // program's web address.
    void apply_campaign_localization(const std::string& campaign_folder);

    std::vector<std::string> localized_text_list;
    std::optional<std::string> last_localization_text_error_string;
};

class ApplicationText : public LocalizationText {};

}  // namespace qz7
