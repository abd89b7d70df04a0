#include "tests/smoke/zoom_steps.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "engine/game.h"

namespace smoke {

namespace {
using plat::gfx::Bitmap;
using plat::gfx::Rect;

// Pixels of the map view that differ between two pictures of the screen.
long changed_in(const Bitmap& a, const Bitmap& b, const Rect& r) {
    long n = 0;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

// Distinct colours in the map view, up to a few: a picture of one colour is no map.
int colours_in(const Bitmap& a, const Rect& r) {
    std::vector<uint32_t> seen;
    for (int y = r.top; y < r.bottom && seen.size() < 8; y += 3)
        for (int x = r.left; x < r.right && seen.size() < 8; x += 3) {
            const uint32_t c = a.pixel(x, y) & 0xFFFFFF;
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    return static_cast<int>(seen.size());
}

// Whether the name of every country's capital a tile or more inside the view is among the texts
// written, and at least one is; the names missing are listed. The units on and around a capital do
// not take its name away.
bool capitals_named(qz7::MainWindow& w, const std::set<std::string>& written) {
    const qz7::Campaign& c = *w.game->campaign;
    const int32_t x0 = w.map_offset_x + 1, x1 = w.map_offset_x + w.max_visible_horizontal_tiles() - 2;
    const int32_t y0 = w.map_offset_y + 1, y1 = w.map_offset_y + w.max_visible_vertical_tiles() - 2;
    int named = 0, missing = 0;
    for (int32_t id = 1; id <= 65; ++id) {
        const auto& capitals = *c.country_array->item(id)->capitals_list;
        if (capitals.count() == 0) continue;
        const qz7::MapPosition p = capitals.i_th(1);
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1 || !c.text_map->item(p.x, p.y)) continue;
        const std::string& name = c.text_map->item(p.x, p.y)->text;
        if (written.count(name)) {
            ++named;
        } else {
            ++missing;
            std::fprintf(stderr, "zoom run: the capital's name %s is not written at zoom 2\n", name.c_str());
        }
    }
    return named > 0 && missing == 0;
}

// The game menu's column and the box of flags and MPP as the full-size screen has them.
std::vector<std::pair<const char*, Rect>> frame_places(qz7::MainWindow& w) {
    const Rect first = w.game_menu_button_rect(1), last = w.game_menu_button_rect(14);
    const int32_t box_w = w.resource_box_bitmap ? w.resource_box_bitmap->width() : 0;
    const int32_t box_h = w.resource_box_bitmap ? w.resource_box_bitmap->height() : 0;
    return {{"the game menu", {first.left, first.top, last.right, last.bottom}},
            {"the MPP box", {w.resource_box_left(), w.box_row_top(), w.resource_box_left() + box_w, w.box_row_top() + box_h}}};
}
}  // namespace

bool ZoomSteps::names_shown(qz7::MainWindow& w, const Bitmap& shot, const ZoomHooks& hooks) {
    const auto hidden = hooks.hidden_names(shot);
    for (const auto& [name, share] : hidden)
        std::fprintf(stderr, "zoom run: the name %s shows %d %% of its letters at zoom %d\n", name.c_str(), share,
                     w.zoom);
    return hidden.empty();
}

// The game menu and the MPP box stand where they stood at full size, drawn alike, whatever the zoom:
// their places are asked of the window and their pixels compared with the full-size picture.
bool ZoomSteps::frame_kept(qz7::MainWindow& w, const Bitmap& shot) {
    bool kept = true;
    const auto now = frame_places(w);
    for (size_t i = 0; i < places_.size(); ++i) {
        const Rect& r = places_[i].second;
        if (!(now[i].second == r)) {
            std::fprintf(stderr, "zoom run: %s moved from (%d, %d) to (%d, %d) at zoom %d\n", places_[i].first, r.left,
                         r.top, now[i].second.left, now[i].second.top, w.zoom);
            kept = false;
        }
        long differ = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                differ += (full_size_.pixel(x, y) & 0xFFFFFF) != (shot.pixel(x, y) & 0xFFFFFF);
        if (differ > 0) {
            std::fprintf(stderr, "zoom run: %ld pixels of %s differ from full size at zoom %d\n", differ,
                         places_[i].first, w.zoom);
            kept = false;
        }
    }
    return kept;
}

int ZoomSteps::step(qz7::MainWindow& w, int step, bool players_screen, const ZoomHooks& hooks) {
    if (!players_screen) return step;
    const Rect view = w.game_rect;
    const long area = static_cast<long>(view.width() / 2) * (view.height() / 2);
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "zoom run: %s (zoom %d)\n", what, w.zoom);
        done = true;
        return qz7::smoke::kPlayersScreenStep;
    };
    // Give a changed view a tick to reach the screen.
    if (++ticks_ < 2) return step;
    ticks_ = 0;
    switch (step) {
        case 80:
            if (w.zoom != 0) return fail("the game did not start at full size");
            full_size_ = hooks.screenshot();
            places_ = frame_places(w);
            hooks.written_zoomed();
            hooks.forget_names();
            hooks.wheel(-1);
            return 81;
        case 81: {
            if (w.zoom != 2) return fail("the wheel did not zoom out to 2");
            zoomed_ = hooks.screenshot();
            hooks.save_png(zoom2_path, zoomed_);
            if (!frame_kept(w, zoomed_)) return fail("the frame is not as at full size");
            if (w.map_offset_x % 2 != 0) return fail("the view's column is odd");
            if (changed_in(full_size_, zoomed_, view) < area / 4)
                return fail("the map at zoom 2 looks as before");
            if (colours_in(zoomed_, view) < 4) return fail("the map at zoom 2 is blank");
            // The capitals' names stay written when zoomed out: each capital well inside the view.
            if (!capitals_named(w, hooks.written_zoomed())) return fail("a capital's name is missing");
            // Nothing drawn over a name written at this size: the picture, then again after the blink.
            if (!names_shown(w, zoomed_, hooks)) return fail("a name is not shown whole");
            return 86;
        }
        case 86: {
            if (++blink_ticks_ < 4) return step;
            blink_ticks_ = 0;
            if (!names_shown(w, hooks.screenshot(), hooks)) return fail("a name is not shown whole after the blink");
            hooks.wheel(-1);
            return 82;
        }
        case 82: {
            if (w.zoom != 4) return fail("the wheel did not go on to the whole map");
            const Bitmap war_map = hooks.screenshot();
            hooks.save_png(war_map_path, war_map);
            if (!frame_kept(w, war_map)) return fail("the frame is not as at full size");
            if (changed_in(zoomed_, war_map, view) < area / 4) return fail("the whole map looks like zoom 2");
            if (colours_in(war_map, view) < 4) return fail("the whole map is blank");
            hooks.wheel(1);
            return 83;
        }
        case 83:
            if (w.zoom != 2) return fail("the wheel did not come back to 2");
            hooks.wheel(1);
            return 84;
        case 84: {
            if (w.zoom != 0) return fail("the wheel did not come back to full size");
            const Bitmap back = hooks.screenshot();
            if (changed_in(back, zoomed_, view) < area / 4) return fail("full size looks like zoom 2");
            if (!frame_kept(w, back)) return fail("the frame is not as at full size");
            ok = true;
            done = true;
            return qz7::smoke::kPlayersScreenStep;
        }
        default:
            return fail("unknown step");
    }
}

}  // namespace smoke
