#include "tests/smoke/town_names_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7::smoke {

namespace {

// The first turn's fronts: the West between Brussels, Paris and Metz; the East from Berlin and Vienna
// to the Polish border; Serbia, Bulgaria and Romania.
constexpr qz7::MapPosition kViews[] = {{33, 30}, {52, 30}, {63, 40}};
constexpr const char* kViewNames[] = {"the West", "the East", "the Balkans"};

// Half a second and more: the units that can still act have blinked.
constexpr int kBlinkTicks = 8;

}  // namespace

std::vector<qz7::MapPosition> towns_to_name(const qz7::MainWindow& w) {
    const qz7::Campaign& c = *w.game->campaign;
    std::vector<qz7::MapPosition> towns;
    // A capital without a label may be one the map leaves unnamed; a town a victory asks for is one the
    // player must find, so it is looked for whether it has a label or not.
    const auto add = [&](const qz7::MapPosition& p, bool needs_name = false) {
        if (p.x < 0 || p.y < 0 || p.x >= c.text_map->width() || p.y >= c.text_map->height()) return;
        if (!needs_name && !c.text_map->item(p.x, p.y)) return;
        if (std::find(towns.begin(), towns.end(), p) == towns.end()) towns.push_back(p);
    };
    for (int32_t id = 1; id <= 65; ++id) {
        const qz7::Ref<qz7::Country>& country = c.country_array->item(id);
        if (country && country->capitals_list->count() > 0) add(country->capitals_list->i_th(1));
    }
    // The capitals the map shows, a country's seat or not (Luxembourg's, occupied from the first day).
    for (int32_t y = 0; y < c.resource_map->height(); ++y)
        for (int32_t x = 0; x < c.resource_map->width(); ++x)
            if (const qz7::Ref<qz7::Resource>& r = c.resource_map->item(x, y); r && r->id == qz7::Game::capital_id)
                add({x, y});
    for (const qz7::Ref<qz7::VictoryEvent>& e : *c.victory_event_list)
        if (const auto cells = e->list.cast<qz7::List<qz7::MapPosition>>())
            for (const qz7::MapPosition& p : *cells) add(p, true);
    return towns;
}

bool town_names_shown(const qz7::MainWindow& w, const TextFit& texts, const plat::gfx::Bitmap& shot,
                      const char* who, const char* when, int* looked_at) {
    const qz7::Campaign& c = *w.game->campaign;
    const int32_t x0 = w.map_offset_x + 2, x1 = w.map_offset_x + w.max_visible_horizontal_tiles() - 3;
    const int32_t y0 = w.map_offset_y + 1, y1 = w.map_offset_y + w.max_visible_vertical_tiles() - 2;
    const std::set<std::string> written = texts.map_names_at(w.zoom);
    const auto hidden = texts.hidden_on_screen(w, shot);
    bool shown = true;
    int looked = 0;
    for (const qz7::MapPosition& p : towns_to_name(w)) {
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
        if (!c.text_map->item(p.x, p.y)) {
            const qz7::Ref<qz7::Resource>& town = c.resource_map->item(p.x, p.y);
            std::fprintf(stderr, "%s: the town %s at (%d, %d) has no name on the map\n", who,
                         town ? town->name.c_str() : "?", p.x, p.y);
            shown = false;
            ++looked;
            continue;
        }
        const qz7::MapText& t = *c.text_map->item(p.x, p.y);
        // Zoom 2 writes only the names large enough to stay legible 6 pixels smaller.
        if (w.zoom == 2 && std::abs(t.font->size) - 6 <= 10) continue;
        ++looked;
        if (!written.count(t.text)) {
            std::fprintf(stderr, "%s: the name %s at (%d, %d) is not written at zoom %d %s\n", who, t.text.c_str(), p.x,
                         p.y, w.zoom, when);
            shown = false;
            continue;
        }
        for (const auto& [name, share] : hidden)
            if (name == t.text) {
                std::fprintf(stderr, "%s: the name %s at (%d, %d) shows %d %% of its letters at zoom %d %s\n", who,
                             name.c_str(), p.x, p.y, share, w.zoom, when);
                shown = false;
            }
    }
    if (looked_at) *looked_at = looked;
    return shown;
}

bool TownNamesSteps::start(int& step, qz7::MainWindow& w) {
    if (!wanted() || !texts || !wheel) return false;
    offset_x_ = w.map_offset_x;
    offset_y_ = w.map_offset_y;
    step = kFirstStep;
    return true;
}

std::string TownNamesSteps::picture_path(bool zoomed) const {
    std::string path = picture_paths[view_];
    if (zoomed) path.insert(path.size() - 4, "_zoom2");
    return path;
}

bool TownNamesSteps::check(qz7::MainWindow& w, const plat::gfx::Bitmap& shot, const char* when) {
    const std::string who = std::string("town names in ") + kViewNames[view_];
    int looked_at = 0;
    const bool shown = town_names_shown(w, *texts, shot, who.c_str(), when, &looked_at);
    if (looked_at == 0)
        std::fprintf(stderr, "%s: no capital's or victory condition's town in the view at zoom %d\n", who.c_str(),
                     w.zoom);
    return shown && looked_at > 0;
}

void TownNamesSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    const bool players_screen =
        w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
    if (!players_screen) return;
    switch (step) {
        case kFirstStep:
            // The view moved as the map overview's click moves it; the names of that composition are
            // the ones looked at.
            texts->forget_map_names();
            w.center_map_on_map_position(kViews[view_], true);
            ticks_ = 0;
            step = kFirstStep + 1;
            return;
        case kFirstStep + 1:
        case kFirstStep + 3: {
            const bool zoomed = step == kFirstStep + 3;
            if (w.zoom != (zoomed ? 2 : 0)) {
                std::fprintf(stderr, "town names: the view is at zoom %d\n", w.zoom);
                ok_ = false;
                done_ = true;
                step = kPlayersScreenStep;
                return;
            }
            if (ticks_ == 0) {
                const plat::gfx::Bitmap shot = hands.screenshot();
                hands.save_png(picture_path(zoomed), shot);
                ok_ = check(w, shot, "in the picture") && ok_;
            }
            if (++ticks_ < kBlinkTicks) return;
            ok_ = check(w, hands.screenshot(), "after the blink") && ok_;
            ticks_ = 0;
            texts->forget_map_names();
            wheel(zoomed ? 1 : -1);
            step = zoomed ? kFirstStep + 4 : kFirstStep + 2;
            return;
        }
        case kFirstStep + 2:
            // The wheel's notch taken and the zoomed view on the screen.
            if (w.zoom != 2 && ++ticks_ < 20) return;
            ticks_ = 0;
            step = kFirstStep + 3;
            return;
        case kFirstStep + 4:
            if (w.zoom != 0) return;
            if (++view_ < std::size(kViews) && view_ < picture_paths.size()) {
                step = kFirstStep;
                return;
            }
            w.map_offset_x = offset_x_;
            w.map_offset_y = offset_y_;
            w.draw_map_layers_on_background();
            w.draw_map_to_screen();
            done_ = true;
            step = kPlayersScreenStep;
            return;
        default:
            std::fprintf(stderr, "town names: unknown step %d\n", step);
            ok_ = false;
            done_ = true;
            step = kPlayersScreenStep;
    }
}

}  // namespace qz7::smoke
