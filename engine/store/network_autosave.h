#pragma once
// The file steps of the network autosave: the saved game goes to
// execution_path + <multiplayer> + "\" + <network> + "\" + <autosave> + ".sav", where the three names are
// the localized texts of "#MULTIPLAYER=", "#SAVED_GAME_TEXT_4=" and "#AUTOSAVE=".
#include <string>

#include "engine/core/object.h"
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

}  // namespace qz7
