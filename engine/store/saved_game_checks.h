#pragma once
// What a saved game must be for the game to take it up: the checks of its own record (the options, the
// clocks, the summaries, the kept state's plain values, the campaign's dates and cells as a game in play
// leaves them) beside the campaign's, and the verdict a load and a save give on a whole graph. A save is
// held to the same before it is written, so that the game never writes a file it would refuse.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/saved_game.h"
#include "engine/store/saved_games.h"

namespace qz7 {

// The problems of the saved record outside its campaign's own structure, each as a sentence: a date
// the campaign never comes to, cells sharing one tile, and every number of the record's own part held
// to the range table (the kept lists' elements are left to their own checks). Empty when it may be used. The campaign must have passed its structure checks. Every read of
// a saved game runs these (the network autosave's and the error copy's too).
std::vector<std::string> saved_game_problems(SavedGame& saved);

// Cells of the campaign's tile map that hold a tile another cell holds too (a tile is one cell's own:
// its owner and controller change with that cell alone).
std::vector<std::string> shared_tile_problems(Campaign& campaign);

// "v<major>.<minor>", both in digits, as one number major * 10000 + minor; nothing for another text.
std::optional<int64_t> saved_game_version(const std::string& text);

// The verdict of a load from the save folder on a whole stored graph read without the graph checks:
// a saved game, of a version this one reads, passing the graph checks, with the record of the campaign
// file it was started from, and of a game against the computer (neither a network nor an e-mail game). The kind of refusal and its reason, or none. The campaign
// file the game was started from is the caller's to look up.
struct SavedGameVerdict {
    SaveRefusal refusal = SaveRefusal::none;
    std::string detail;
    explicit operator bool() const { return refusal == SaveRefusal::none; }
};
SavedGameVerdict check_saved_game_graph(Object& root);

}  // namespace qz7
