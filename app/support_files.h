#pragma once
// The files a folder must hold: the program folder's support files and a campaign's "campaign.ini".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"

namespace qz7 {

class SupportFileInfo {
  public:
    virtual ~SupportFileInfo() = default;

    // Entries relative to a folder, counted from 1; built once and shared.
    virtual const Array<std::string>& support_file_list() const = 0;
    // folder ends in "\"; stops at the first entry the file system has no status for.
    bool verify_support_files(const std::string& folder);

    std::optional<std::string> last_support_file_error_string;

  protected:
    virtual std::string missing_file_message(const std::string& folder, const std::string& entry) const;
};

class ApplicationSupportFileInfo : public SupportFileInfo {
  public:
    const Array<std::string>& support_file_list() const override;
    // Files start-up loads by a fixed path although the list does not name them; the program folder
    // must hold them too.
    static const std::vector<std::string>& fixed_path_files();
};

class CampaignSupportFileInfo : public SupportFileInfo {
  public:
    const Array<std::string>& support_file_list() const override;

  protected:
    std::string missing_file_message(const std::string& folder, const std::string& entry) const override;
};

}  // namespace qz7
