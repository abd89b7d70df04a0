#pragma once
// Saved games of a game against the computer: the files of the save folder beside the program, each a
// stored SavedGame. A save is written whole or not at all (a temporary file in the same folder, flushed,
// then renamed over the old one); reading one for loading either gives the whole record or a reason
// that names the file, and never changes or removes the file.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/file_names.h"
#include "engine/core/values.h"
#include "engine/records/saved_game.h"
#include "engine/store/writer.h"

namespace qz7 {

// The extension of a saved game file.
inline constexpr const char* kSavedGameExtension = ".sav";

// Why a file of the save folder cannot be loaded.
enum class SaveRefusal {
    none,
    missing,               // no such file, or not a regular file
    empty,                 // a file of no bytes
    damaged,               // truncated or damaged: no whole stored graph, compressed or plain
    foreign,               // a whole graph of another root class (a campaign file renamed .sav, say)
    newer_version,         // written by a newer version of the program
    out_of_range,          // a value outside what the game allows
    campaign_missing,      // the campaign file the game was started from is gone
    campaign_changed,      // that file is no longer the one the game was started from
    not_against_computer,  // a network or e-mail game, which the save folder does not take up
};

struct SavedGameRead {
    Ref<SavedGame> saved;  // void when refused
    SaveRefusal refusal = SaveRefusal::none;
    // For a refusal: the file's name and the reason, in one line for the player. Empty when read.
    std::string message;
    explicit operator bool() const { return refusal == SaveRefusal::none && !saved.is_void(); }
};

// One file of the save folder, as the load dialog lists it.
struct SavedGameListing {
    std::string path;  // program path of the file
    std::string name;  // the file's name without ".sav"
    bool autosave = false;
    // Filled when the file reads; otherwise refusal and message say why not.
    SaveRefusal refusal = SaveRefusal::none;
    std::string message;
    std::string campaign_name;
    Date game_date;
    bool player_axis = false;  // the side the player leads
    Date saved_on;             // the record's day of saving
    int64_t modified = 0;      // the file's modification time, seconds since 1970
};

// Where the campaign a saved game was started from is looked up: the campaigns folder (ends in "\").
struct SaveCheckPlace {
    std::string campaigns_folder;
};

// The name a save gets unless the player changes it: "<campaign> - <day> <month> <year> - <side>",
// made a plain save name (separators and control characters become blanks).
std::string default_save_name(const std::string& campaign_name, const Date& game_date, const std::string& month_name,
                              const std::string& side_name);

// The bytes write_saved_game writes for the record, after its checks: the file at path, when there is
// one, a plain file that may be written, and the record one the load takes. Throws as it does. With
// `check_record` false the record's own checks are left to written_save_refusal, over the bytes.
std::vector<uint8_t> saved_game_bytes(SavedGame& saved, const std::string& path, bool check_record = true);
// The same bytes as the pieces the walk over the record makes, for join_stored_graph to join; the values
// are written into room (see walk_stored_graph).
StoredGraphPieces saved_game_pieces(SavedGame& saved, const std::string& path, bool check_record = true,
                                    std::vector<uint8_t> room = {});

// The load's verdict on the bytes of a save for path, as saved_game_bytes words a refusal ("Cannot save
// ..."), or nothing when the load would take them. It reads only the bytes and the tables of the
// program that never change after its start, so that it may run on a thread of its own while the game
// goes on.
std::optional<std::string> written_save_refusal(std::span<const uint8_t> bytes, const std::string& path);

// Writes the record to path (a program path or a host path) atomically: the older file there stays
// whole until the new one is complete and flushed. Throws a RuntimeFailure naming the file and the
// reason (a missing or read-only folder, a full disk).
void write_saved_game(SavedGame& saved, const std::string& path);

// Reads a save for loading, checked like a campaign file (the store's limits, the classes, the range
// table) and then for its version and for the campaign file it was started from. Never throws for a
// bad file; never changes the file.
SavedGameRead read_saved_game(const std::string& path, const SaveCheckPlace& place);

// What the load list shows of one save, read from the head of the file alone (its record, campaign,
// options, verification and kept state's first values): campaign, date, side, day saved and the file's
// time; or the refusal the head already shows (missing, empty, cut short, damaged in its head, of
// another kind, newer, its campaign gone or changed). A file that the head shows loadable may still
// be refused by read_saved_game, which takes it whole. Never changes the file. name and autosave are
// the caller's to fill.
SavedGameListing saved_game_summary(const std::string& path, const SaveCheckPlace& place);

// Every ".sav" file of the folder (a program path ending in "\"), each by its summary, the autosave
// (autosave_name + ".sav") first, then the others newest first. A missing folder lists nothing.
std::vector<SavedGameListing> list_saved_games(const std::string& folder, const std::string& autosave_name,
                                               const SaveCheckPlace& place);

}  // namespace qz7
