/*
 * Builds the saved game of a running network game from deep copies of what the window holds, and
 * stores it compressed under a path made of three checked names. The path is worked out before any
 * folder is made, so a refused name leaves the disk untouched. After a hand-over the replay list
 * is emptied first, then the saved game is built from the window, then it is written.
 */
#include "engine/store/network_autosave.h"

#include <cerrno>
#include <filesystem>

#include "engine/core/deep.h"
#include "engine/core/error_log.h"
#include "engine/core/file_names.h"
#include "engine/core/failure.h"

namespace qz7 {
namespace {

const std::string& plain_name(const std::string& name) {
    if (!is_plain_file_name(name)) {
        throw RuntimeFailure("Not a plain file name: \"" + name + "\"");
    }
    return name;
}

}  // namespace

std::string network_autosave_path(const std::string& execution_path, const AutosaveNames& names) {
    // The execution path is joined as it stands, so it must already end with a separator.
    return execution_path + plain_name(names.multiplayer) + "\\" + plain_name(names.network) + "\\" +
           plain_name(names.autosave) + ".sav";
}

void store_network_autosave(Object& saved_game, const std::string& execution_path, const AutosaveNames& names,
                            FailureLog& log) {
    const std::string path = network_autosave_path(execution_path, names);
    // The outer folder comes first because the inner one is made inside it.
    make_folder(execution_path + names.multiplayer);
    make_folder(execution_path + names.multiplayer + "\\" + names.network);
    compressed_store(saved_game, path, log);
}

Ref<SavedGame> make_network_autosave(const NetworkAutosaveSources& window, const Date& today) {
    // Here a null pointer simply means a void replay list; autosave_after_replay_hand_over is
    // stricter and throws.
    const Ref<SavedGame::ReplayList> replays = window.replay_list ? *window.replay_list : Ref<SavedGame::ReplayList>();
    return SavedGame::make(deep_copy(window.campaign), Ref<Campaign>(), deep_copy(window.options), today,
                           kProgramVersion, deep_copy(window.verification), deep_copy(window.losses_summary_list),
                           deep_copy(window.activity_summary_list), deep_copy(window.research_summary_list),
                           deep_copy(window.victory_summary_list), window.victory_event_image,
                           window.victory_event_sound, window.reloads_count, window.reset_reloads_count,
                           deep_copy(replays), StoredTime::make(window.master_play_time),
                           StoredTime::make(window.play_time));
}

void autosave_after_replay_hand_over(NetworkAutosaveSources& window, const Date& today,
                                     const std::string& execution_path, const AutosaveNames& names, FailureLog& log) {
    // Tested before the window is changed. The new list is put in place before the saved game is
    // built, so the file holds the empty list, and it stays in the window if a later step throws.
    if (!window.replay_list) throw RuntimeFailure("The network autosave has no replay list to replace");
    *window.replay_list = make_ref<SavedGame::ReplayList>();
    auto saved = make_network_autosave(window, today);
    store_network_autosave(*saved, execution_path, names, log);
}

}  // namespace qz7
