#include "tests/smoke/towns_taken_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/splash/splash_summaries.h"
#include "engine/game.h"

namespace qz7::smoke {

namespace {

bool summary_painted(const SplashSummaryDialog& d) {
    return d.is_visible() && d.client_dc && d.dialog_bitmap && d.client_width() > 1;
}

}  // namespace

bool TownsTakenSteps::towns_held(qz7::MainWindow& w, const std::string& line, int32_t country_id) const {
    const std::string head = w.country_names().item(country_id) + " " + w.localized_text("#TOOK=") + " ";
    if (line.rfind(head, 0) != 0) return false;
    qz7::Game& g = *w.game;
    const qz7::Campaign& c = *g.campaign;
    const int32_t side = g.country(country_id)->alignment;
    std::string rest = line.substr(head.size());
    // A minor's conquests end with the major holding them: "... for Russia".
    if (const size_t held_for = rest.find(" " + w.localized_text("#TOOK_FOR=") + " ");
        held_for != std::string::npos)
        rest = rest.substr(0, held_for);
    int named = 0;
    while (!rest.empty()) {
        const size_t comma = rest.find(", ");
        const std::string town = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 2);
        bool held = false;
        for (int32_t y = 0; y < c.resource_map->height() && !held; ++y)
            for (int32_t x = 0; x < c.resource_map->width() && !held; ++x) {
                const Ref<qz7::Resource> r = c.resource_map->item(x, y);
                held = r && r->name == town && g.country(g.tile_at({x, y})->control_id)->alignment == side;
            }
        if (!held) {
            std::fprintf(stderr, "towns taken: \"%s\" is not held by the side of the country that took it\n",
                         town.c_str());
            return false;
        }
        ++named;
    }
    return named > 0;
}

bool TownsTakenSteps::watch(qz7::MainWindow& w, plat::ui::Window* modal, const DriverHands& hands) {
    if (!wanted() || saved_ || !w.game) return false;
    auto* summary = dynamic_cast<SplashSummaryDialog*>(modal);
    if (!summary || !summary_painted(*summary)) {
        ticks_ = 0;
        return false;
    }
    const std::string took = " " + w.localized_text("#TOOK=") + " ";
    const SummaryEntry* line = nullptr;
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
    saved_ = true;
    return false;
}

bool TownsTakenSteps::ok() const {
    if (!wanted()) return true;
    if (!saved_) std::fprintf(stderr, "towns taken: no summary of the run named a town the computer took\n");
    return saved_ && line_ok_;
}

}  // namespace qz7::smoke
