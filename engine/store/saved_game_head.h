#pragma once
// The parts of the load's verdict that the first objects of a save already decide: its version and its
// kept state's layout, its record of the campaign file, whether it is a game against the computer, and
// whether that campaign file is still the one the game was started from. The load list reads these
// from the head of the file, the load from the whole record; both give the same verdict through these.
#include <cstdint>
#include <string>

#include "engine/store/saved_game_checks.h"
#include "engine/store/saved_games.h"

namespace qz7 {

// A version this program reads: "v<major>.<minor>" no later than kProgramVersion, with a kept state of
// a layout no later than kKeptStateLayout. A later one is newer_version; a version text that no
// program writes, or a layout below 0, is damaged.
SavedGameVerdict saved_version_verdict(const std::string& version, int32_t kept_layout);

// A save the folder's load takes up holds the record of its campaign file and is a game against the
// computer (neither a network nor an e-mail game).
SavedGameVerdict saved_game_kind_verdict(bool has_verification, bool network, bool email);

// The campaign file a save was started from: its kept state's name, or for a save without one the
// verification's.
std::string started_campaign_file(const std::string& start_campaign_file,
                                  const std::string& verification_name);

// Whether that campaign file is still in the campaigns folder with the size and time the verification
// recorded.
SavedGameVerdict campaign_file_verdict(const std::string& campaign_file, int32_t size, int32_t date_stamp,
                                       const SaveCheckPlace& place);

}  // namespace qz7
