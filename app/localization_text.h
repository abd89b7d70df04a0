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
    // Replaces localized_text_list by the texts of the file; a key without a line is a failure.
    void load_localization(const std::string& path);
    // The text of one of localization_keys.
    const std::string& localized_text(std::string_view key) const;
    // Stores text at every position of key (both positions of a repeated key).
    void set_localized_text(std::string_view key, const std::string& text);
    // Texts of the keys the file holds replace the current ones; the others stay.
    void override_localization(const std::string& path);
    // A campaign's own texts over the program's, except the texts that make up file paths and the
    // program's web address. A key the campaign's file leaves out, or holds with nothing after it, keeps
    // the text it had, so no caption goes blank; the result names the keys left empty, each once, in
    // the order of localization_keys.
    std::vector<std::string> apply_campaign_localization(const std::string& campaign_folder);

    std::vector<std::string> localized_text_list;
    std::optional<std::string> last_localization_text_error_string;
};

class ApplicationText : public LocalizationText {};

}  // namespace qz7
