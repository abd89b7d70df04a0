// The running game's campaign media folder, which the splash messages, the victory splash and the
// decision box read their pictures and sounds from.
#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "engine/core/file_names.h"
#include "engine/game.h"
#include "platform/fs.h"

namespace qz7 {

std::optional<std::string> MainWindow::campaign_media_folder() {
    std::string customisation;
    if (!last_path.empty()) {
        // The selection dialog keeps the customisation folder of the chosen campaign, with its final
        // backslash.
        customisation = last_path;
        if (customisation.back() == '\\') customisation.pop_back();
    } else {
        if (!game || !game->campaign) return std::nullopt;
        const std::string& name = game->campaign->name;
        // A stored campaign name names a folder only when it is one plain file name.
        if (!is_plain_file_name(name)) return std::nullopt;
        const std::string campaigns = execution_path() + localized_text("#CAMPAIGNS=");
        const std::vector<std::string> entries = platform().list_folder(campaigns);
        if (std::find(entries.begin(), entries.end(), "_" + name) == entries.end()) return std::nullopt;
        customisation = campaigns + "\\_" + name;
    }
    const std::string media = customisation + "\\Media";
    if (!plat::fs::is_folder(media)) return std::nullopt;
    return media;
}

}  // namespace qz7
