/*
 * Turns a saved game into the bytes of a stored file, reads such a file back, and lists the saves
 * of a folder. Writing goes through saved_game_pieces, which looks at the target and the record
 * before it walks the graph; its failures are thrown as RuntimeFailure. Reading decodes the whole
 * file, puts the graph to check_saved_game_graph and then looks up the campaign file; a refusal
 * comes back as a value with a message. Listing decides from the head of each file through the
 * same verdict functions, and falls back on the whole reading where the head does not give enough.
 */
#include "engine/store/saved_games.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/records/field_ranges.h"
#include "engine/store/format.h"
#include "engine/store/network_autosave.h"
#include "engine/store/reader.h"
#include "engine/store/saved_game_checks.h"
#include "engine/store/saved_game_head.h"
#include "engine/store/stored_files.h"
#include "engine/store/stored_head.h"
#include "engine/store/writer.h"

namespace qz7 {
namespace {

// The file name of a program path or host path: what follows its last separator.
std::string file_name_of(const std::string& path) {
    // Either separator counts, since program paths and host paths both come here: "saves\a" and
    // "saves/a" both give "a". A path without one is returned whole, and one that ends in a
    // separator gives an empty name.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The switch has no default, so a compiler that warns of unhandled enumerators can point at a
// refusal added without a text. The return after it serves only a value outside the enumeration.
std::string refusal_text(SaveRefusal r) {
    switch (r) {
        case SaveRefusal::none:
            return "";
        case SaveRefusal::missing:
            return "the file cannot be found or opened";
        case SaveRefusal::empty:
            return "the file is empty";
        case SaveRefusal::damaged:
            return "the file is damaged or incomplete";
        case SaveRefusal::foreign:
            return "the file is not a saved game";
        case SaveRefusal::newer_version:
            return "the game was saved by a newer version of the program";
        case SaveRefusal::out_of_range:
            return "the file holds values the game does not allow";
        case SaveRefusal::campaign_missing:
            return "the campaign the game was started from is no longer in the campaigns folder";
        case SaveRefusal::campaign_changed:
            return "the campaign the game was started from has changed since";
        case SaveRefusal::not_against_computer:
            return "the game is not one against the computer";
    }
    return "";
}

std::string save_refusal_line(const std::string& path, SaveRefusal r, const std::string& detail) {
    return "Cannot save \"" + file_name_of(path) + "\": " + refusal_text(r) + (detail.empty() ? "" : " (" + detail + ")");
}

// Leaves read.saved unset, which is how callers tell a refused reading. The detail goes in
// brackets only when there is one: an empty file "a" gives "a" in quotes, then ": the file is
// empty".
SavedGameRead refused(const std::string& path, SaveRefusal r, const std::string& detail = "") {
    SavedGameRead read;
    read.refusal = r;
    read.message = "\"" + file_name_of(path) + "\": " + refusal_text(r) + (detail.empty() ? "" : " (" + detail + ")");
    return read;
}

}  // namespace

// For campaign "North", 5 May 1940 and side "Axis" the text handed to plain_file_name_of is "North
// - 5 May 1940 - Axis". The month's name is the caller's; the month within game_date is not looked
// at.
std::string default_save_name(const std::string& campaign_name, const Date& game_date, const std::string& month_name,
                              const std::string& side_name) {
    // Made a plain name by the one rule every save's name meets.
    const std::string name = plain_file_name_of(campaign_name + " - " + std::to_string(game_date.day()) + " " +
                                                month_name + " " + std::to_string(game_date.year()) + " - " +
                                                side_name);
    // Nothing may be left once the text is made a plain name, and a save needs some name.
    return name.empty() ? std::string("Saved game") : name;
}

std::vector<uint8_t> saved_game_bytes(SavedGame& saved, const std::string& path, bool check_record) {
    return join_stored_graph(saved_game_pieces(saved, path, check_record));
}

// With check_record false the record is walked without the verdict, so the caller must have had it
// judged already. The two looks at the target are made either way. The buffer in room is given up
// to the walk.
StoredGraphPieces saved_game_pieces(SavedGame& saved, const std::string& path, bool check_record,
                                    std::vector<uint8_t> room) {
    const std::string target = host_path(path);
    const std::string shown = "\"" + file_name_of(path) + "\"";
    struct stat st {};
    // A failing stat is no refusal: as a rule it means a new file, and other trouble with the path
    // is left for the write to meet.
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw RuntimeFailure("Cannot save " + shown + ": not a plain file");
        // The permission bits are looked at besides access, because access grants a privileged
        // user writing even to a file marked read-only. A file with no write bit at all is refused
        // for everyone.
        if (::access(target.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw RuntimeFailure("Cannot save " + shown + ": the file is read-only");
    }
    // What the load would refuse is never written: the older file of that name stays.
    if (const SavedGameVerdict verdict = check_record ? check_saved_game_graph(saved) : SavedGameVerdict{}; !verdict)
        throw RuntimeFailure(save_refusal_line(path, verdict.refusal, verdict.detail));
    // Only the walk stands inside the try. The refusals above already begin with "Cannot save" and
    // would get that beginning twice if they were caught here.
    try {
        // A save holds a few objects for each cell of its map.
        return walk_stored_graph(saved, saved.campaign ? expected_objects(*saved.campaign) : 0,
                                 StoreWalk::fixed_fields_read_in_place, std::move(room));
    } catch (const std::exception& e) {
        throw RuntimeFailure("Cannot save " + shown + ": " + e.what());
    }
}

// Gives nothing when the bytes read back as a save that passes the verdict. The campaign file is
// not looked up here, so a load can still refuse the save over that.
std::optional<std::string> written_save_refusal(std::span<const uint8_t> bytes, const std::string& path) {
    // Read as the load reads a file, without the graph checks, which the verdict runs.
    const GraphChecks none;
    // A null checks pointer would select the engine's checks, so the empty set is passed by its
    // address. It must outlive the read.
    ReadOptions options;
    options.checks = &none;
    Ref<Object> root;
    try {
        root = Ref<Object>(read_stored_graph(bytes, options));
    } catch (const std::exception& e) {
        return save_refusal_line(path, SaveRefusal::damaged, e.what());
    }
    if (const SavedGameVerdict verdict = check_saved_game_graph(*root); !verdict)
        return save_refusal_line(path, verdict.refusal, verdict.detail);
    return std::nullopt;
}

// The bytes are complete before replace_file is called, so a refused record or a failed walk
// throws with the older file untouched.
void write_saved_game(SavedGame& saved, const std::string& path) {
    const std::vector<uint8_t> bytes = saved_game_bytes(saved, path);
    try {
        replace_file(host_path(path), bytes);
    } catch (const std::exception& e) {
        throw RuntimeFailure("Cannot save \"" + file_name_of(path) + "\": " + e.what());
    }
}

SavedGameRead read_saved_game(const std::string& path, const SaveCheckPlace& place) {
    const std::string file = host_path(path);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return refused(path, SaveRefusal::missing);
    if (st.st_size == 0) return refused(path, SaveRefusal::empty);
    // Read whole without the graph checks, which the verdict runs, so that a refusal names its reason.
    const GraphChecks none;
    ReadOptions options;
    options.checks = &none;
    // Judged from the size alone, before anything is read into memory.
    if (static_cast<uint64_t>(st.st_size) > options.limits.max_file_bytes)
        return refused(path, SaveRefusal::damaged, "larger than a saved game may be");
    Ref<Object> root;
    // Keeps the reason of the direct reading. If the compressed reading finds nothing either, this
    // first reason is the one shown.
    std::string why;
    try {
        const auto bytes = read_whole_file(file, options.limits.max_file_bytes);
        root = Ref<Object>(read_stored_graph(bytes, options));
    } catch (const std::exception& e) {
        why = e.what();
    }
    // A compressed copy (the error copy of another program's making, say) reads through its inflation.
    if (!root) root = retrieve_possibly_compressed_object(path, options);
    if (!root) return refused(path, SaveRefusal::damaged, why);
    if (const SavedGameVerdict verdict = check_saved_game_graph(*root); !verdict)
        return refused(path, verdict.refusal, verdict.detail);
    // The verdict has matched the root's class name, so the cast holds. The kept state may still
    // be null and is tested before use.
    const Ref<SavedGame> saved = root.as<SavedGame>();

    // The campaign file it was started from must be the one it was, as the verification (which the
    // checks require) recorded it.
    const std::string campaign_file =
        started_campaign_file(saved->kept_state ? saved->kept_state->start_campaign_file : std::string(),
                              saved->verification->name);
    // The modification time counts as well as the size: a campaign file put back with the same
    // content but another time is refused as campaign_changed.
    if (const SavedGameVerdict v = campaign_file_verdict(campaign_file, saved->verification->size,
                                                         saved->verification->date_stamp, place);
        !v)
        return refused(path, v.refusal, v.detail);
    SavedGameRead read;
    read.saved = saved;
    return read;
}

namespace {

// The objects of a save's head that its summary reads: the record, then what it refers to directly
// (its campaign, its options, its verification, its lists and clocks, its kept state), which the
// writer numbers next.
constexpr uint32_t kSummaryObjects = 64;

// The summary of a save whose head cannot give it: the whole reading's. Only a file the program
// did not write so (a compressed copy, say) comes here.
void summarize_by_reading(SavedGameListing& l, const SaveCheckPlace& place) {
    const SavedGameRead read = read_saved_game(l.path, place);
    l.refusal = read.refusal;
    l.message = read.message;
    // A refused reading has no record to take values from; the refusal and message set above are
    // then all the listing gains.
    if (!read.saved) return;
    const SavedGame& s = *read.saved;
    l.campaign_name = s.campaign->name;
    l.game_date = s.campaign->date;
    l.player_axis = !s.options->axis_ai;
    l.saved_on = s.date_stamp;
}

// Goes through refused so that a listing and a load word the same refusal alike. The path in l
// must already be set.
void refuse_listing(SavedGameListing& l, SaveRefusal r, const std::string& detail = "") {
    const SavedGameRead read = refused(l.path, r, detail);
    l.refusal = read.refusal;
    l.message = read.message;
}

}  // namespace

// Follows the load's order of refusals but runs no graph checks on this path, so a save listed
// without a refusal may still be refused when it is loaded. Every way out returns the listing,
// refused or not.
SavedGameListing saved_game_summary(const std::string& path, const SaveCheckPlace& place) {
    SavedGameListing l;
    l.path = path;
    const std::string file = host_path(path);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        refuse_listing(l, SaveRefusal::missing);
        return l;
    }
    // Set before the refusals below, so that empty and damaged files also sort by their time.
    l.modified = static_cast<int64_t>(st.st_mtime);
    if (st.st_size == 0) {
        refuse_listing(l, SaveRefusal::empty);
        return l;
    }
    const StoreLimits limits;
    if (static_cast<uint64_t>(st.st_size) > limits.max_file_bytes) {
        refuse_listing(l, SaveRefusal::damaged, "larger than a saved game may be");
        return l;
    }
    const StoredHeadRead read = read_stored_head(file, static_cast<uint64_t>(st.st_size), kSummaryObjects, limits);
    switch (read.fault) {
        case HeadFault::none:
            break;
        // Such a file may be a compressed copy, which only the whole reading can inflate. The two
        // faults below are refused at once, without a second attempt.
        case HeadFault::not_stored:
            summarize_by_reading(l, place);
            return l;
        case HeadFault::incomplete:
        case HeadFault::malformed:
            refuse_listing(l, SaveRefusal::damaged);
            return l;
    }
    const StoredHead& head = *read.head;
    const HeadObject* root = head.object(head.root);
    // The comma runs the whole reading first and then returns the listing it filled.
    if (!root) return summarize_by_reading(l, place), l;
    if (root->class_name != SavedGame::static_class_name()) {
        refuse_listing(l, SaveRefusal::foreign);
        return l;
    }
    // A reference the head does not give reads as 0, the same as a reference to nothing.
    const auto number = [&](const HeadObject& o, std::string_view field) {
        return o.get<StoredObjectNumber>(field).value_or(StoredObjectNumber{}).number;
    };
    const uint32_t campaign_number = number(*root, "campaign"), options_number = number(*root, "options");
    if (campaign_number == 0 || options_number == 0) {
        refuse_listing(l, SaveRefusal::damaged, "no campaign in it");
        return l;
    }
    const HeadObject* campaign = head.object(campaign_number);
    const HeadObject* options = head.object(options_number);
    const auto version = root->get<std::string>("version");
    const auto saved_on = root->get<Date>("date_stamp");
    if (!campaign || !options || !version || !saved_on) return summarize_by_reading(l, place), l;
    const auto name = campaign->get<std::string>("name");
    const auto date = campaign->get<Date>("date");
    const auto axis_ai = options->get<bool>("axis_ai");
    if (!name || !date || !axis_ai) return summarize_by_reading(l, place), l;
    // What the head shows of the load's verdict, through the load's own checks.
    const uint32_t k = number(*root, "kept_state");
    const HeadObject* kept = k != 0 ? head.object(k) : nullptr;
    // A number of 0 is a save without a kept state, which is allowed. A number whose object the
    // head does not hold is a different case, and only the whole reading can settle it.
    if (k != 0 && !kept) return summarize_by_reading(l, place), l;
    const auto refuse_by = [&](const SavedGameVerdict& v) {
        refuse_listing(l, v.refusal, v.detail);
        return l;
    };
    if (const SavedGameVerdict v =
            saved_version_verdict(*version, kept ? kept->get<int32_t>("kept_layout").value_or(0) : 0);
        !v)
        return refuse_by(v);
    // A number of 0 means no verification and is refused by the kind verdict, so the lookup below
    // is made only with a real number.
    const uint32_t verification_number = number(*root, "verification");
    if (const SavedGameVerdict v =
            saved_game_kind_verdict(verification_number != 0, options->get<bool>("network").value_or(false),
                                    options->get<bool>("email").value_or(false));
        !v)
        return refuse_by(v);
    const HeadObject* verification = head.object(verification_number);
    if (!verification) return summarize_by_reading(l, place), l;
    const std::string campaign_file =
        started_campaign_file(kept ? kept->get<std::string>("start_campaign_file").value_or("") : "",
                              verification->get<std::string>("name").value_or(""));
    if (const SavedGameVerdict v =
            campaign_file_verdict(campaign_file, verification->get<int32_t>("size").value_or(0),
                                  verification->get<int32_t>("date_stamp").value_or(0), place);
        !v)
        return refuse_by(v);
    // Filled in only after the last verdict, so a listing refused from the head carries no
    // campaign name or dates.
    l.campaign_name = *name;
    l.game_date = *date;
    l.player_axis = !*axis_ai;
    l.saved_on = *saved_on;
    return l;
}

// The folder must end in its separator, as file names are appended to it directly. A folder that
// does not exist gives an empty list. Refused saves stay in the list with their message.
std::vector<SavedGameListing> list_saved_games(const std::string& folder, const std::string& autosave_name,
                                               const SaveCheckPlace& place) {
    namespace fs = std::filesystem;
    std::vector<SavedGameListing> listings;
    std::error_code ec;
    const fs::path host = host_path(folder);
    if (!fs::is_directory(host, ec)) return listings;
    // The error code form does not throw on a directory error: the loop ends and the saves found
    // so far are kept.
    for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        const std::string ext = kSavedGameExtension;
        // A name that is nothing but the extension is skipped, as it would leave an empty save
        // name. The comparison is exact, so an extension in other letter case does not match.
        if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        SavedGameListing l = saved_game_summary(folder + file, place);
        l.name = file.substr(0, file.size() - ext.size());
        l.autosave = l.name == autosave_name;
        listings.push_back(std::move(l));
    }
    // The autosave comes first whatever its time, then the newest, then by name. With the autosave
    // at time 100 and others at 200 and 300, the order is 100, 300, 200. Times are whole seconds,
    // so ties do occur and the name settles them.
    std::stable_sort(listings.begin(), listings.end(), [](const SavedGameListing& a, const SavedGameListing& b) {
        if (a.autosave != b.autosave) return a.autosave;
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.name < b.name;
    });
    return listings;
}

}  // namespace qz7
