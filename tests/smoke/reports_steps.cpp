/*
 * Drives the reports dialog as a small state machine: start() claims the run once, then drive()
 * acts on the current step and does nothing until the window that step needs is up. The pointer
 * position chosen in the first step is kept in members because the next one samples the picture
 * near it. The free functions ahead of the class are helpers for finding tiles and units that a
 * click can reach, comparing pictures and clicking.
 */
#include "tests/smoke/reports_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/reports/reports_dialog.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7::smoke {

namespace gfx = plat::gfx;

bool tile_on_inner_view(qz7::MainWindow& w, const qz7::MapPosition& p) {
    // The comparisons are strict at both ends, so with an offset of 10 and 20 visible columns x
    // may run from 11 to 28.
    return p.x > w.map_offset_x && p.x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1 &&
           p.y > w.map_offset_y && p.y < w.map_offset_y + w.max_visible_vertical_tiles() - 1 &&
           w.mouse_map_position(p).has_value();
}

int changed_pixels(const plat::gfx::Bitmap& a, const plat::gfx::Bitmap& b, const plat::gfx::Rect& r) {
    int changed = 0;
    // Right and bottom are exclusive, and the mask drops the top byte so that only the three
    // colour bytes count.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++changed;
    return changed;
}

bool dialog_up(const qz7::GameDialog* d) { return d && d->is_visible() && d->client_dc && d->client_width() > 1; }

void click_centre(const DriverHands& hands, const gfx::Rect& r) {
    hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::optional<UnitAndTarget> unit_beside_seen_enemy(qz7::MainWindow& w) {
    qz7::Game& g = *w.game;
    const qz7::IntLayer& fog = *g.campaign->fog_of_war_map;
    for (int32_t x = 0; x < w.map_width; ++x)
        for (int32_t y = 0; y < w.map_height; ++y) {
            const qz7::MapPosition p{x, y};
            const qz7::Ref<qz7::Unit> u = g.unit_at(p);
            if (!u || !g.friendly_unit(u) || u->type_id != qz7::Game::land_type_id || u->strikes <= 0 ||
                u->action_points <= 0 || u->id == qz7::Game::hq_id || u->id == qz7::Game::anti_air_id)
                continue;
            const qz7::Ref<qz7::List<qz7::MapPosition>> reach = g.calculate_unit_strike_range_list(p);
            for (const qz7::MapPosition& q : *reach) {
                const qz7::Ref<qz7::Unit> e = g.unit_at(q);
                if (!e || g.friendly_unit(e) || !g.combatable_units(p, q)) continue;
                if (g.options->fog_of_war && fog.item(q) == qz7::Game::hidden_fog) continue;
                // The view moves only when one of the two tiles is outside its inner part.
                // Centring on the unit may still not bring both inside, hence the second test,
                // which goes on to the next target; the view is not moved back.
                if (!tile_on_inner_view(w, p) || !tile_on_inner_view(w, q)) w.center_map_on_map_position(p, true);
                if (!tile_on_inner_view(w, p) || !tile_on_inner_view(w, q)) continue;
                return UnitAndTarget{p, q};
            }
        }
    return std::nullopt;
}

bool ReportsSteps::start(int& step, const DriverHands& hands) {
    if (screenshot_path.empty() || started_) return false;
    started_ = true;
    hands.ctrl_key(SDLK_i, SDL_SCANCODE_I);
    step = kFirstStep;
    return true;
}

void ReportsSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    auto* d = dynamic_cast<qz7::ReportsDialog*>(modal);
    const bool dialog_up = d && d->painted && d->client_dc && d->client_width() > 1;
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn &&
                                !w.run_end_turn;
    if (step == kFirstStep && dialog_up) {
        // The pointer on the lower half of the pie: its figure shows beside it.
        const gfx::Rect pie = d->strength_pie_rect();
        pie_x_ = (pie.left + pie.right) / 2;
        pie_y_ = pie.bottom - 30;
        hands.move(pie_x_, pie_y_);
        step = kFirstStep + 1;
    } else if (step == kFirstStep + 1 && dialog_up) {
        // The first two ticks here only wait; the third takes the picture, which gives the figure
        // beside the pointer time to appear.
        if (++ticks_ < 3) return;
        const gfx::Bitmap shot = hands.screenshot();
        const gfx::Bitmap skin = gfx::load_image_file(w.side_interface_file("reports_dialog.bmp"));
        const bool skin_shown = (shot.pixel(d->x0() + 4, d->y0() + 4) & 0xFFFFFF) == (skin.pixel(4, 4) & 0xFFFFFF);
        if (!skin_shown) std::fprintf(stderr, "reports: the dialog's skin is not on the screen\n");
        // The pie is painted in the colours of the listed majors.
        bool pie_painted = false;
        // Sampled 6 pixels below the pointer: with the pie's bottom at 200 the pointer rests at
        // 170 and the sample is taken at 176.
        const gfx::ColorRef under = shot.pixel(pie_x_, pie_y_ + 6) & 0xFFFFFF;
        for (int32_t id : d->major_country_list) pie_painted = pie_painted || d->country_color(id) == under;
        if (!pie_painted) std::fprintf(stderr, "reports: no major's colour in the pie (0x%06x)\n", under);
        ok = skin_shown && pie_painted && !d->major_country_list.is_empty();
        hands.save_png(screenshot_path, shot);
        const gfx::Rect close = d->close_button_rect();
        hands.click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
        step = kFirstStep + 2;
    } else if (step == kFirstStep + 2 && players_screen) {
        // The player's screen requires that no modal window is left, so control goes back only
        // once the close click has taken effect.
        step = kPlayersScreenStep;
    }
}

}  // namespace qz7::smoke
