#include "engine/store/saved_game_head.h"

#include <sys/stat.h>

#include "engine/core/file_names.h"
#include "engine/records/kept_slots.h"
#include "engine/store/network_autosave.h"

namespace qz7 {

SavedGameVerdict saved_version_verdict(const std::string& version, int32_t kept_layout) {
    const auto theirs = saved_game_version(version);
    if (!theirs) return {SaveRefusal::damaged, "its version \"" + version + "\" is not one a program writes"};
    if (*theirs > *saved_game_version(kProgramVersion)) return {SaveRefusal::newer_version, version};
    if (kept_layout > kKeptStateLayout)
        return {SaveRefusal::newer_version, "its kept state is of layout " + std::to_string(kept_layout) +
                                                ", newer than this program's " +
                                                std::to_string(kKeptStateLayout)};
    if (kept_layout < 0)
        return {SaveRefusal::damaged,
                "its kept state is of layout " + std::to_string(kept_layout) + ", which no version writes"};
    return {};
}

SavedGameVerdict saved_game_kind_verdict(bool has_verification, bool network, bool email) {
    // Every game is started from a campaign file, and the load holds the save to that file.
    if (!has_verification)
        return {SaveRefusal::damaged, "it holds no record of the campaign file the game was started from"};
    // The save folder's games are against the computer: the rules of a game between two people at two
    // machines (units handed over, passwords) would find no other player here. The network autosave
    // holds such a game, and reads as any saved game does; it is only not taken up from the folder.
    if (network || email)
        return {SaveRefusal::not_against_computer,
                "its options make it a network or e-mail game, not one against the computer"};
    return {};
}

std::string started_campaign_file(const std::string& start_campaign_file,
                                  const std::string& verification_name) {
    return start_campaign_file.empty() ? verification_name : start_campaign_file;
}

SavedGameVerdict campaign_file_verdict(const std::string& campaign_file, int32_t size, int32_t date_stamp,
                                       const SaveCheckPlace& place) {
    // Only one plain file name is looked up: a name from the file never reaches another folder.
    if (!is_plain_file_name(campaign_file)) return {SaveRefusal::campaign_missing, campaign_file};
    struct stat cst {};
    const std::string campaign_path = host_path(place.campaigns_folder + campaign_file + ".cgn");
    if (::stat(campaign_path.c_str(), &cst) != 0 || !S_ISREG(cst.st_mode))
        return {SaveRefusal::campaign_missing, campaign_file};
    if (static_cast<int32_t>(cst.st_size) != size || static_cast<int32_t>(cst.st_mtime) != date_stamp)
        return {SaveRefusal::campaign_changed, campaign_file};
    return {};
}

}  // namespace qz7
