#pragma once
// Settings files: one line per key ("#GRID= 1"), every key required, every value a number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_file_support.h"

namespace qz7 {

class SettingsText : public TextDirectoryFileSupport {
  public:
    virtual ~SettingsText() = default;

    // The fixed key list of the file kind, built once and shared.
    virtual const std::vector<std::string>& settings_keys() const = 0;

    bool verify_settings_file(const std::string& path);
    // Replaces settings_list by the values of the file; a key without a number line is a failure.
    void load_settings(const std::string& path);
    // The loaded value of one of settings_keys.
    float real_setting_value(std::string_view key) const;

    // Writers replace the whole canonical line that holds the value they believe is in the file, then
    // reload; an old line that is not in the file changes nothing.
    void write_switch_setting(std::string_view key, bool old_value, bool new_value, const std::string& path);
    void write_integer_setting(std::string_view key, float old_value, int32_t new_value,
                               const std::string& path);
    void write_text_setting(std::string_view key, std::string_view old_value, std::string_view new_value,
                            const std::string& path);

    std::vector<float> settings_list;
    std::optional<std::string> last_settings_text_error_string;

  private:
    void replace_setting_line(std::string_view key, std::string_view old_value, std::string_view new_value,
                              const std::string& path);
};

// "qz7.ini": the program's 48 keys.
class ApplicationSettingsText : public SettingsText {
  public:
    const std::vector<std::string>& settings_keys() const override;
};

// "campaign.ini": the four customisation switches of a campaign folder.
class CampaignSettingsText : public SettingsText {
  public:
    const std::vector<std::string>& settings_keys() const override;
};

// A switch is on when its value, truncated toward zero, equals 1.
bool setting_switch_on(float value);

}  // namespace qz7
