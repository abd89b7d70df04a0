/*
 * Two watchers follow the activity summary tick by tick and judge the towns it names after the
 * localized verb "took". The first keeps one summary line and checks every town in it against the
 * map. The second hooks the computer's turn, gives towns of the other side to one of its great
 * powers, then looks for their names in the next summary. Each counts ticks while the dialog is
 * painted, saves one picture, and latches its result in saved_, after which watch does nothing.
 * The verdict is read through ok once the run is over.
 */
#include "tests/smoke/towns_taken_steps.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "app/main_window.h"
#include "dialogs/splash/splash_summaries.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7::smoke {

namespace {

// Being visible is not enough: the device context, the bitmap and a client width above 1 must also
// be there before the entries are read or a picture is taken.
bool summary_painted(const SplashSummaryDialog& d) {
    return d.is_visible() && d.client_dc && d.dialog_bitmap && d.client_width() > 1;
}

// The towns a line names after its verb ("Lyck, Lötzen"), up to a minor's " for Russia": its
// conquests are held for that major.
std::vector<std::string> towns_named(qz7::MainWindow& w, std::string rest) {
    // The cut comes before the split, or the last town would carry the major's name: "Lyck, Lötzen
    // for Russia" becomes "Lyck, Lötzen", which gives two towns.
    if (const size_t held_for = rest.find(" " + w.localized_text("#TOOK_FOR=") + " "); held_for != std::string::npos)
        rest = rest.substr(0, held_for);
    std::vector<std::string> towns;
    // An empty rest gives an empty list, which towns_held counts as a failure. Without a further
    // comma the whole remainder is the last town and the loop ends.
    while (!rest.empty()) {
        const size_t comma = rest.find(", ");
        towns.push_back(rest.substr(0, comma));
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 2);
    }
    return towns;
}

}  // namespace

bool TownsTakenSteps::towns_held(qz7::MainWindow& w, const std::string& line, int32_t country_id) const {
    const std::string head = w.country_names().item(country_id) + " " + w.localized_text("#TOOK=") + " ";
    // rfind with position 0 matches only at the very start, so the line must open with this
    // country's own name and the verb.
    if (line.rfind(head, 0) != 0) return false;
    qz7::Game& g = *w.game;
    const qz7::Campaign& c = *g.campaign;
    // Sides are compared rather than countries, so a town that has passed to an ally of the taker
    // still counts as held.
    const int32_t side = g.country(country_id)->alignment;
    const std::vector<std::string> towns = towns_named(w, line.substr(head.size()));
    for (const std::string& town : towns) {
        bool held = false;
        for (int32_t y = 0; y < c.resource_map->height() && !held; ++y)
            for (int32_t x = 0; x < c.resource_map->width() && !held; ++x) {
                const Ref<qz7::Resource> r = c.resource_map->item(x, y);
                // The scan goes on past a tile that has the name but the wrong side, so of two
                // towns with one name it is enough that either is held.
                held = r && r->name == town && g.country(g.tile_at({x, y})->control_id)->alignment == side;
            }
        if (!held) {
            std::fprintf(stderr, "towns taken: \"%s\" is not held by the side of the country that took it\n",
                         town.c_str());
            return false;
        }
    }
    return !towns.empty();
}

bool TownsTakenSteps::watch(qz7::MainWindow& w, plat::ui::Window* modal, const DriverHands& hands) {
    if (!wanted() || saved_ || !w.game) return false;
    auto* summary = dynamic_cast<SplashSummaryDialog*>(modal);
    // Any tick without a painted summary starts the count again, so ticks from an earlier panel
    // are not carried over.
    if (!summary || !summary_painted(*summary)) {
        ticks_ = 0;
        return false;
    }
    const std::string took = " " + w.localized_text("#TOOK=") + " ";
    const SummaryEntry* line = nullptr;
    // Only entries below shown_entries are searched; a line that is in the list but not yet shown
    // is not found until the panel reaches it.
    for (size_t k = 0; k < summary->string_list.size() && k < summary->shown_entries && !line; ++k)
        if (summary->string_list[k].text.find(took) != std::string::npos) line = &summary->string_list[k];
    if (!line) return false;
    // The panel settles before it is kept.
    if (++ticks_ < 3) return true;
    const qz7::Date& d = w.game->campaign->date;
    std::fprintf(stderr, "towns taken: \"%s\" in the summary of %d-%02d-%02d\n", line->text.c_str(), d.year(),
                 d.month(), d.day());
    line_ok_ = towns_held(w, line->text, line->country_id);
    hands.save_png(screenshot_path, hands.screenshot());
    // Ends the watch, so line_ok_ keeps the verdict on this first line. This tick returns false,
    // which leaves it to the run's own steps.
    saved_ = true;
    return false;
}

void TownsLostSteps::hand_over(qz7::MainWindow& w) {
    // Set before anything can fail, so the hand-over is tried once even when no great power is
    // found; handed_ then stays empty and ok fails.
    handed_over_ = true;
    qz7::Game& g = *w.game;
    const qz7::Campaign& c = *g.campaign;
    // The side moving now is the computer's.
    const int32_t computer = c.axis_turn ? qz7::Game::axis_alignment : qz7::Game::allied_alignment;
    for (int32_t m = qz7::Game::first_major_country_id; m <= qz7::Game::last_major_country_id && !taker_; ++m)
        if (g.country(m)->alignment == computer) taker_ = m;
    if (!taker_) {
        std::fprintf(stderr, "towns lost: no great power on the computer's side\n");
        return;
    }
    struct Kind {
        int32_t id;
        const char* name;
    };
    for (const Kind k : {Kind{qz7::Game::port_id, "port"}, Kind{qz7::Game::village_id, "village"},
                         Kind{qz7::Game::city_id, "city"}, Kind{qz7::Game::capital_id, "capital"},
                         Kind{qz7::Game::fortress_id, "fortress"}}) {
        // The first town of the kind in map order with no unit on it or beside it (which would take it
        // back), else one with none on it, else one whose garrison is taken off: a minor country's
        // before a great power's, whose capital lost would break it.
        std::optional<qz7::MapPosition> best;
        // One worse than the worst rank, so the first candidate is accepted whatever its rank.
        // Rank 0 cannot be bettered and ends both loops.
        int best_rank = 4;
        for (int32_t y = 0; y < c.resource_map->height() && best_rank > 0; ++y)
            for (int32_t x = 0; x < c.resource_map->width() && best_rank > 0; ++x) {
                const Ref<qz7::Resource> r = c.resource_map->item(x, y);
                // A town without a name could not be found again in the summary's text.
                if (!r || r->id != k.id || r->name.empty()) continue;
                const int32_t holder = g.tile_at({x, y})->control_id;
                // The test for a holder below 1 comes first, so such an id is never looked up as a
                // country. What remains is held by the side opposing the computer.
                if (holder < 1 || g.country(holder)->alignment == computer ||
                    g.country(holder)->alignment == qz7::Game::neutral_alignment)
                    continue;
                // The owner is the tile's country, which can differ from the holder in control of
                // it; minor or major is decided by the owner.
                const int32_t owner = g.tile_at({x, y})->country_id;
                const bool major = owner >= qz7::Game::first_major_country_id && owner <= qz7::Game::last_major_country_id;
                bool alone = true;
                for (const qz7::Direction d : qz7::walk_order) {
                    const qz7::MapPosition n = qz7::neighbour({x, y}, d);
                    if (n.x >= 0 && n.y >= 0 && n.x < c.resource_map->width() && n.y < c.resource_map->height())
                        alone = alone && !g.unit_at(n);
                }
                // Lower is better: 0 empty with empty neighbours, 1 empty with a unit beside it, 2
                // garrisoned in a minor country, 3 garrisoned in a major. Only a strictly lower
                // rank replaces the best, so a 2 found first yields to a later 1, but not to
                // another 2.
                const int rank = g.unit_at({x, y}) ? (major ? 3 : 2) : alone ? 0 : 1;
                if (rank < best_rank) best = qz7::MapPosition{x, y}, best_rank = rank;
            }
        const std::optional<qz7::MapPosition> at = best;
        if (!at) {
            std::fprintf(stderr, "towns lost: the player's side holds no %s\n", k.name);
            continue;
        }
        // Read before the unit is removed, since the report below still needs to know.
        const bool garrisoned = static_cast<bool>(g.unit_at(*at));
        if (garrisoned) g.remove_unit(*at);
        g.set_new_tile_control(*at, taker_);
        g.set_auxilary_control_id(*at, taker_);  // its army, as the one that marched in
        handed_.push_back({c.resource_map->item(at->x, at->y)->name, k.name, *at});
        std::fprintf(stderr, "towns lost: the %s %s at (%d, %d) given to %s%s\n", k.name, handed_.back().name.c_str(),
                     at->x, at->y, w.country_names().item(taker_).c_str(), garrisoned ? ", its garrison taken off" : "");
    }
}

bool TownsLostSteps::watch(qz7::MainWindow& w, plat::ui::Window* modal, const DriverHands& hands) {
    if (!wanted() || saved_ || !w.game) return false;
    if (!armed_) {
        // The hook is set once and holds this object and the window by reference, so both must
        // stay in place for as long as it can be called.
        armed_ = true;
        // The computer's first step: its turn has begun and the holders of the towns are kept.
        w.ai_step_override = [this, &w](std::string_view) {
            if (w.ai_turn && !handed_over_) hand_over(w);
            return false;
        };
    }
    auto* summary = dynamic_cast<SplashSummaryDialog*>(modal);
    // A summary counts only after the hand-over and once the computer's turn has ended.
    if (!handed_over_ || w.ai_turn || !summary || !summary_painted(*summary)) {
        ticks_ = 0;
        return false;
    }
    const std::string took = " " + w.localized_text("#TOOK=") + " ";
    bool line = false;
    for (size_t k = 0; k < summary->string_list.size() && k < summary->shown_entries; ++k) {
        const std::string& text = summary->string_list[k].text;
        // In "France took Memel, Strassburg" the match is at 6 and " took " is 6 long, so the
        // names are read from 12.
        const size_t at = text.find(took);
        if (at == std::string::npos) continue;
        line = true;
        // "France took Memel, Strassburg".
        for (const std::string& town : towns_named(w, text.substr(at + took.size())))
            for (Handed& h : handed_)
                if (h.name == town) h.named = true;
    }
    if (!line) return false;
    if (++ticks_ < 3) return true;
    const int32_t taker_side = w.game->country(taker_)->alignment;
    for (Handed& h : handed_) {
        const int32_t holder = w.game->tile_at(h.at)->control_id;
        // Taken when the summary is kept, so ok can tell a town already won back from one still
        // lost.
        h.held = w.game->country(holder)->alignment == taker_side;
        std::fprintf(stderr, "towns lost: the %s %s, held by %s, is %s\n", h.kind, h.name.c_str(),
                     w.country_names().item(holder).c_str(),
                     h.named ? "named in the summary" : "NOT named in the summary");
    }
    hands.save_png(screenshot_path, hands.screenshot());
    saved_ = true;
    return false;
}

bool TownsLostSteps::ok() const {
    if (!wanted()) return true;
    if (!saved_) std::fprintf(stderr, "towns lost: no summary named the towns the computer was given\n");
    // A town the player's side had back before its turn began was not lost; the others must all be
    // named, and they must be enough to show every kind but one.
    bool named = saved_ && handed_.size() == 5;
    // With five towns handed over, one won back and unnamed leaves held at 4 and passes; two won
    // back leave 3 and fail, even if all five were named.
    int held = 0;
    for (const Handed& h : handed_) {
        named = named && (h.named || !h.held);
        held += h.held;
    }
    return named && held >= 4;
}

bool TownsTakenSteps::ok() const {
    if (!wanted()) return true;
    if (!saved_) std::fprintf(stderr, "towns taken: no summary of the run named a town the computer took\n");
    return saved_ && line_ok_;
}

}  // namespace qz7::smoke
