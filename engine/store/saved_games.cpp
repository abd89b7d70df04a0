#include "engine/store/saved_games.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/store/format.h"
#include "engine/store/network_autosave.h"
#include "engine/store/reader.h"
#include "engine/store/stored_files.h"
#include "engine/store/writer.h"

namespace qz7 {
namespace {

constexpr size_t kMaxSaveNameBytes = 120;

// The file name of a program path or host path: what follows its last separator.
std::string file_name_of(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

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
    }
    return "";
}

SavedGameRead refused(const std::string& path, SaveRefusal r, const std::string& detail = "") {
    SavedGameRead read;
    read.refusal = r;
    read.message = "\"" + file_name_of(path) + "\": " + refusal_text(r) + (detail.empty() ? "" : " (" + detail + ")");
    return read;
}

// "v<major>.<minor>" as one number major * 10000 + minor; nothing for another text.
std::optional<int64_t> version_number(const std::string& text) {
    if (text.size() < 4 || text[0] != 'v') return std::nullopt;
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return std::nullopt;
    int64_t major = 0, minor = 0;
    const char* b = text.data();
    auto [p1, e1] = std::from_chars(b + 1, b + dot, major);
    auto [p2, e2] = std::from_chars(b + dot + 1, b + text.size(), minor);
    if (e1 != std::errc() || p1 != b + dot || e2 != std::errc() || p2 != b + text.size() || dot == 1 ||
        dot + 1 == text.size() || minor >= 10000)
        return std::nullopt;
    return major * 10000 + minor;
}

}  // namespace

bool is_plain_save_name(const std::string& name) {
    if (name.empty() || name.size() > kMaxSaveNameBytes || name == "." || name == "..") return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
    }
    const char first = name.front(), last = name.back();
    return first != ' ' && last != ' ' && first != '.' && last != '.';
}

std::string default_save_name(const std::string& campaign_name, const Date& game_date, const std::string& month_name,
                              const std::string& side_name) {
    std::string name = campaign_name + " - " + std::to_string(game_date.day()) + " " + month_name + " " +
                       std::to_string(game_date.year()) + " - " + side_name;
    for (char& ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') ch = ' ';
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    while (!name.empty() && (name.front() == ' ' || name.front() == '.')) name.erase(name.begin());
    if (name.size() > kMaxSaveNameBytes) {
        name.resize(kMaxSaveNameBytes);
        // Never cut a character of several bytes in two.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
        if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80) != 0) name.pop_back();
        while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    }
    return name.empty() ? std::string("Saved game") : name;
}

void write_saved_game(SavedGame& saved, const std::string& path) {
    const std::string target = host_path(path);
    const std::string shown = "\"" + file_name_of(path) + "\"";
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw RuntimeFailure("Cannot save " + shown + ": not a plain file");
        if (::access(target.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw RuntimeFailure("Cannot save " + shown + ": the file is read-only");
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = write_stored_graph(saved);
        replace_file(target, bytes);
    } catch (const std::exception& e) {
        throw RuntimeFailure("Cannot save " + shown + ": " + e.what());
    }
}

SavedGameRead read_saved_game(const std::string& path, const SaveCheckPlace& place) {
    const std::string file = host_path(path);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return refused(path, SaveRefusal::missing);
    if (st.st_size == 0) return refused(path, SaveRefusal::empty);
    const ReadOptions options;
    if (static_cast<uint64_t>(st.st_size) > options.limits.max_file_bytes)
        return refused(path, SaveRefusal::damaged, "larger than a saved game may be");
    Ref<Object> root;
    std::string why;
    try {
        const auto bytes = read_whole_file(file, options.limits.max_file_bytes);
        root = Ref<Object>(read_stored_graph(bytes, options));
    } catch (const std::exception& e) {
        why = e.what();
    }
    // A compressed copy (the error copy of another program's making, say) reads through its inflation.
    if (!root) root = retrieve_possibly_compressed_object(path, options);
    if (!root) {
        // A whole graph that only the checks refuse holds values the game does not allow.
        try {
            const GraphChecks none;
            ReadOptions unchecked = options;
            unchecked.checks = &none;
            const auto bytes = read_whole_file(file, options.limits.max_file_bytes);
            const Ref<Object> whole(read_stored_graph(bytes, unchecked));
            if (const auto problems = GraphChecks::instance().problems(*whole); !problems.empty())
                return refused(path, SaveRefusal::out_of_range, problems.front());
        } catch (const std::exception&) {
        }
        return refused(path, SaveRefusal::damaged);
    }
    if (std::strcmp(root->class_name(), SavedGame::static_class_name()) != 0) return refused(path, SaveRefusal::foreign);
    const Ref<SavedGame> saved = root.as<SavedGame>();
    if (!saved->campaign || !saved->options) return refused(path, SaveRefusal::damaged, "no campaign in it");
    const auto version = version_number(saved->version);
    const auto ours = version_number(kProgramVersion);
    if (!version || *version > *ours) return refused(path, SaveRefusal::newer_version, saved->version);

    // The campaign file it was started from must be the one it was, as the verification recorded it.
    if (saved->verification) {
        std::string campaign_file = saved->kept_state ? saved->kept_state->start_campaign_file : std::string();
        if (campaign_file.empty()) campaign_file = saved->verification->name;
        const bool plain = is_plain_save_name(campaign_file);
        struct stat cst {};
        const std::string campaign_path = host_path(place.campaigns_folder + campaign_file + ".cgn");
        if (!plain || ::stat(campaign_path.c_str(), &cst) != 0 || !S_ISREG(cst.st_mode))
            return refused(path, SaveRefusal::campaign_missing, campaign_file);
        if (static_cast<int32_t>(cst.st_size) != saved->verification->size ||
            static_cast<int32_t>(cst.st_mtime) != saved->verification->date_stamp)
            return refused(path, SaveRefusal::campaign_changed, campaign_file);
    }
    SavedGameRead read;
    read.saved = saved;
    return read;
}

std::vector<SavedGameListing> list_saved_games(const std::string& folder, const std::string& autosave_name,
                                               const SaveCheckPlace& place) {
    return list_saved_games(folder, autosave_name, [&](const std::string& path) { return read_saved_game(path, place); });
}

std::vector<SavedGameListing> list_saved_games(const std::string& folder, const std::string& autosave_name,
                                               const std::function<SavedGameRead(const std::string& path)>& read_one) {
    namespace fs = std::filesystem;
    std::vector<SavedGameListing> listings;
    std::error_code ec;
    const fs::path host = host_path(folder);
    if (!fs::is_directory(host, ec)) return listings;
    for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        const std::string ext = kSavedGameExtension;
        if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        SavedGameListing l;
        l.name = file.substr(0, file.size() - ext.size());
        l.path = folder + file;
        l.autosave = l.name == autosave_name;
        struct stat st {};
        if (::stat(it->path().c_str(), &st) == 0) l.modified = static_cast<int64_t>(st.st_mtime);
        const SavedGameRead read = read_one(l.path);
        l.refusal = read.refusal;
        l.message = read.message;
        if (read.saved) {
            const SavedGame& s = *read.saved;
            l.campaign_name = s.campaign->name;
            l.game_date = s.campaign->date;
            l.player_axis = !s.options->axis_ai;
            l.saved_on = s.date_stamp;
        }
        listings.push_back(std::move(l));
    }
    std::stable_sort(listings.begin(), listings.end(), [](const SavedGameListing& a, const SavedGameListing& b) {
        if (a.autosave != b.autosave) return a.autosave;
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.name < b.name;
    });
    return listings;
}

}  // namespace qz7
