#pragma once
// The file steps of the network autosave: the saved game goes to
// execution_path + <multiplayer> + "\" + <network> + "\" + <autosave> + ".sav", where the three names are
// the localized texts of "#MULTIPLAYER=", "#SAVED_GAME_TEXT_4=" and "#AUTOSAVE=".
#include <string>

#include "engine/core/object.h"
#include "engine/records/saved_game.h"
#include "engine/store/stored_files.h"

namespace qz7 {

struct AutosaveNames {
    std::string multiplayer;  // text of "#MULTIPLAYER="
    std::string network;      // text of "#SAVED_GAME_TEXT_4="
    std::string autosave;     // text of "#AUTOSAVE="
};

// The program path of the network autosave. The names come from text files that a campaign may
// replace, so each must be one plain folder or file name: a name with a separator, "." or ".." (or an
// empty one) is a failure rather than a path outside the program folder.
std::string network_autosave_path(const std::string& execution_path, const AutosaveNames& names);

// Makes the two folders when missing, then stores the saved game there with compressed_store.
// Failures are thrown (a refused name, a folder that cannot be made, a failed write).
void store_network_autosave(Object& saved_game, const std::string& execution_path, const AutosaveNames& names,
                            FailureLog& log);

// The program's version text, as a saved game records it: "v<major>.<minor>". A save of a later
// version than this is refused, so it is raised with every change of what a save holds that an
// earlier program cannot read (kKeptStateLayout among them). v1.00 wrote the kept state by position,
// v1.01 by name.
inline constexpr const char* kProgramVersion = "v1.01";

// What the main window holds for a saved game of the running network game. The replay list is the
// window's own attribute, which the autosave replaces.
struct NetworkAutosaveSources {
    Ref<Campaign> campaign;
    Ref<Options> options;
    Ref<Verification> verification;  // identity of the campaign file the game was started from
    Ref<SavedGame::SummaryList> losses_summary_list;
    Ref<SavedGame::SummaryList> activity_summary_list;
    Ref<SavedGame::SummaryList> research_summary_list;
    Ref<SavedGame::SummaryList> victory_summary_list;
    std::string victory_event_image;
    std::string victory_event_sound;
    Time master_play_time;
    Time play_time;  // the turn time that remains (network_time_remaining)
    bool reset_reloads_count = false;
    int32_t reloads_count = 0;
    Ref<SavedGame::ReplayList>* replay_list = nullptr;
};

// The saved game of the network autosave: deep copies of everything it holds, no last campaign, the
// window's replay list as it stands, today's date and the program's version.
Ref<SavedGame> make_network_autosave(const NetworkAutosaveSources& window, const Date& today);

// The steps of the network autosave that follow handing the replay list to the other player: the
// window's replay list becomes a new, empty one, the folders are made, and the saved game (so with an
// empty replay list) is stored at the network autosave path. Failures are thrown for the window's
// network failure handling.
void autosave_after_replay_hand_over(NetworkAutosaveSources& window, const Date& today,
                                     const std::string& execution_path, const AutosaveNames& names, FailureLog& log);

}  // namespace qz7
