#include "engine/store/saved_game_checks.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/records/field_ranges.h"
#include "engine/records/kept_slots.h"
#include "engine/store/graph_checks.h"
#include "engine/store/network_autosave.h"
#include "engine/store/saved_game_head.h"

namespace qz7 {
namespace {

std::string date_text(const Date& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return text;
}

std::string cell_text(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool all_digits(const char* first, const char* last) {
    if (first == last) return false;
    for (const char* p = first; p != last; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

}  // namespace

std::vector<std::string> shared_tile_problems(Campaign& campaign) {
    std::vector<std::string> out;
    if (!campaign.tile_map) return out;
    const Map<Ref<Tile>>& tiles = *campaign.tile_map;
    std::unordered_map<const Tile*, MapPosition> first_cell;
    first_cell.reserve(static_cast<size_t>(tiles.width()) * static_cast<size_t>(tiles.height()));
    int32_t more = 0;
    for (int32_t y = 0; y < tiles.height(); ++y)
        for (int32_t x = 0; x < tiles.width(); ++x) {
            const Tile* t = tiles.item(x, y).get();
            if (!t) continue;
            const auto [it, fresh] = first_cell.emplace(t, MapPosition{x, y});
            if (fresh) continue;
            // One sentence names the fault; a map of one tile would otherwise give one per cell.
            if (out.empty())
                out.push_back("cell " + cell_text(x, y) + " holds the tile of cell " +
                              cell_text(it->second.x, it->second.y));
            else
                ++more;
        }
    if (more > 0) out.push_back("and " + std::to_string(more) + " more cells hold the tile of another");
    return out;
}

std::vector<std::string> saved_game_problems(SavedGame& saved) {
    std::vector<std::string> out;
    // Turns move the date on from the start; the end of turn that passes the end date ends the game, so
    // a game still in play stands at the end date at the latest, a finished one at most one turn past it.
    const Campaign& c = *saved.campaign;
    if (!(c.start_date < c.end_date)) {
        out.push_back("the campaign's end_date " + date_text(c.end_date) +
                      " does not come after its start_date " + date_text(c.start_date));
    } else if (const Date last = c.game_over ? c.end_date.plus_days(limits::kLongestTurn) : c.end_date;
               c.date < c.start_date || c.date > last) {
        out.push_back("the campaign's date " + date_text(c.date) + " is outside its start and end (" +
                      date_text(c.start_date) + " to " + date_text(c.end_date) + ")" +
                      (c.game_over ? "" : " of a game in play"));
    }
    // The computer's steps are played and cleared within its own half, and the player's are recorded
    // only for an opponent at another machine: any other game keeps none to be played again.
    if (saved.replay_list && !saved.replay_list->is_empty() && !keeps_replay_steps(*saved.options))
        out.push_back(replay_steps_kept_sentence("the saved game's replay_list", saved.replay_list->count()));
    for (std::string& p : shared_tile_problems(*saved.campaign)) out.push_back(std::move(p));
    if (!out.empty()) return out;

    // The record's own numbers. The campaign has its own checks, and what the kept lists hold is checked
    // slot by slot.
    RangeWalkBounds bounds;
    bounds.objects = {saved.campaign.get(), saved.last_campaign.get()};
    if (saved.campaign->tile_map) {
        bounds.map_width = saved.campaign->tile_map->width();
        bounds.map_height = saved.campaign->tile_map->height();
    }
    if (saved.kept_state) {
        bounds.element_holders = {saved.kept_state->game_references.get(),
                                  saved.kept_state->window_references.get()};
    }
    for (OutOfRange& o : out_of_range_values(saved, bounds)) out.push_back(std::move(o.message));
    return out;
}

std::optional<int64_t> saved_game_version(const std::string& text) {
    if (text.size() < 4 || text[0] != 'v') return std::nullopt;
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const char* b = text.data();
    const char* end = b + text.size();
    // Digits alone: a sign or a blank is no part of a version.
    if (!all_digits(b + 1, b + dot) || !all_digits(b + dot + 1, end)) return std::nullopt;
    int64_t major = 0, minor = 0;
    const auto [p1, e1] = std::from_chars(b + 1, b + dot, major);
    const auto [p2, e2] = std::from_chars(b + dot + 1, end, minor);
    if (e1 != std::errc() || p1 != b + dot || e2 != std::errc() || p2 != end || major > 99999 ||
        minor >= 10000)
        return std::nullopt;
    return major * 10000 + minor;
}

SavedGameVerdict check_saved_game_graph(Object& root) {
    if (std::strcmp(root.class_name(), SavedGame::static_class_name()) != 0)
        return {SaveRefusal::foreign, ""};
    auto& saved = static_cast<SavedGame&>(root);
    // A newer version's record may hold what this one's checks do not know: that is said first.
    if (SavedGameVerdict v =
            saved_version_verdict(saved.version, saved.kept_state ? saved.kept_state->kept_layout : 0);
        !v)
        return v;
    if (const auto problems = GraphChecks::instance().problems(root); !problems.empty()) {
        const std::string& first = problems.front();
        return {is_out_of_range_sentence(first) ? SaveRefusal::out_of_range : SaveRefusal::damaged, first};
    }
    return saved_game_kind_verdict(static_cast<bool>(saved.verification), saved.options->network,
                                   saved.options->email);
}

}  // namespace qz7
