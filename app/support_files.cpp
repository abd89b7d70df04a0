/*
 * Checks that a folder holds each entry of the list a subclass supplies, stopping at the first one
 * missing and keeping a message about it that the subclass may word itself.
 */
#include "app/support_files.h"

#include "app/platform_bridge.h"

namespace qz7 {

bool SupportFileInfo::verify_support_files(const std::string& folder) {
    const Array<std::string>& list = support_file_list();
    for (int32_t i = list.lower(); i <= list.upper(); ++i) {
        if (!platform().exists(folder + list[i])) {
            // Written on failure only: a later successful check leaves the old text here, so go by
            // the return value.
            last_support_file_error_string = missing_file_message(folder, list[i]);
            return false;
        }
    }
    return true;
}

std::string SupportFileInfo::missing_file_message(const std::string&, const std::string& entry) const {
    return "Could not find " + entry;
}

const Array<std::string>& CampaignSupportFileInfo::support_file_list() const {
    static const Array<std::string> list = [] {
        Array<std::string> array(1, 1);
        array.put("campaign.ini", 1);
        return array;
    }();
    return list;
}

std::string CampaignSupportFileInfo::missing_file_message(const std::string& folder,
                                                          const std::string& entry) const {
    // The folder's last component keeps its trailing "\": "Europe\campaign.ini".
    const std::string inner = folder.empty() ? folder : folder.substr(0, folder.size() - 1);
    // With the final "\" cut off, the search finds the one before the last component:
    // "C:\Games\Europe\" gives "Europe\". Searching folder itself would find its end and give
    // nothing.
    const size_t slash = inner.rfind('\\');
    const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
    return "Could not find " + last + entry;
}

}  // namespace qz7
