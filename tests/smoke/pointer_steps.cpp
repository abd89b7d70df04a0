/*
 * Plays two checks on the game map with real pointer clicks, each as a small state machine that
 * the driver's timer advances. A run's start takes the pointer through begin and sets the shared
 * step number; drive then looks at the window once per tick and returns early until the game has
 * caught up. Clicks are answered on later ticks, so each phase acts and the next one looks at the
 * result. Failures go to the last step with ok_ still false, where the selection is let go and the
 * step returns to kPlayersScreenStep.
 */
#include "tests/smoke/pointer_steps.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/game.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

namespace gfx = plat::gfx;

namespace {

// The centre of a tile of the view in client pixels at full size, where a player points at it.
gfx::Point tile_centre(qz7::MainWindow& w, const qz7::MapPosition& p) {
    // Odd map columns stand half a tile lower, and the view's corner is the centre of its first
    // tile. With offset (10, 5), tile (13, 7) gives dx 3 and dy 2, so 192 right of the corner and
    // 128 + 32 = 160 below it.
    const int32_t dx = p.x - w.map_offset_x, dy = p.y - w.map_offset_y;
    const gfx::Point c{w.map_rect.left + 64 * dx, w.map_rect.top + 64 * dy + (p.x % 2 != 0 ? 32 : 0)};
    // The computed point counts only if the window maps it back to the same tile; otherwise the
    // window's own answer is used, which must exist because it is dereferenced unchecked.
    if (w.zoom == 0 && w.map_mouse_position(c.x, c.y) == p) return c;
    return *w.mouse_map_position(p);
}

// Null gives false, so the result of a failed dynamic_cast can be passed straight in.
bool dialog_shown(const qz7::GameDialog* d) { return d && d->is_visible() && d->client_dc && d->client_width() > 1; }

bool players_screen(const qz7::MainWindow& w, const plat::ui::Window* modal) {
    return w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
}

// True once nothing is selected; until then a click on an empty tile out of the selection's reach
// every tenth tick, so that the game menu is whole again.
bool let_go_of_selection(qz7::MainWindow& w, XPointer& pointer, int& ticks) {
    if (!w.unit_position_selected) return true;
    // The count starts the clicks: from 0 the first call clicks at once, while a leftover 3 waits
    // until it reaches 10. The ticks between give the game time to answer before another click.
    if (ticks++ % 10 != 0) return false;
    qz7::Game& g = *w.game;
    for (int32_t x = w.map_offset_x + 1; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1; ++x)
        for (int32_t y = w.map_offset_y + 1; y < w.map_offset_y + w.max_visible_vertical_tiles() - 1; ++y) {
            const qz7::MapPosition p{x, y};
            // A click inside the movement or strike range could give the unit an order instead of
            // dropping the selection.
            if (x >= w.map_width || y >= w.map_height || g.has_unit(p) || g.has_resource(p) ||
                g.edge_list_has_map_position(w.unit_movement_list, p) || w.unit_strike_range_list->has(p) ||
                !tile_on_inner_view(w, p))
                continue;
            const gfx::Point c = tile_centre(w, p);
            pointer.move(c.x, c.y, 3);
            pointer.click();
            // Success is reported only by a later call that finds the selection gone.
            return false;
        }
    return false;
}

}  // namespace

bool PointerRun::begin(int& step, int first, qz7::MainWindow& w, SDL_Window* window) {
    if (!wanted() || started_) return false;
    // Set before the pointer is tried, so a run gets one attempt: the driver calls start whenever
    // it is back on the player's screen, and a second call must let it pass on.
    started_ = true;
    pointer_ = std::make_unique<XPointer>(window);
    if (!pointer_->ready()) return false;
    first_date_ = w.game->campaign->date;
    step = first;
    return true;
}

void PointerRun::click_centre(const gfx::Rect& r) {
    pointer_->move((r.left + r.right) / 2, (r.top + r.bottom) / 2, 3);
    pointer_->click();
}

bool LaterTurnHoverSteps::start(int& step, qz7::MainWindow& w, SDL_Window* window) {
    if (!begin(step, kFirstStep, w, window)) return false;
    click_centre(w.game_menu_button_rect(1));
    return true;
}

bool LaterTurnHoverSteps::find(qz7::MainWindow& w) {
    const std::optional<UnitAndTarget> found = unit_beside_seen_enemy(w);
    if (!found) return false;
    unit_ = found->unit;
    enemy_ = found->target;
    return true;
}

void LaterTurnHoverSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    const int phase = step - kFirstStep;
    if (phase == 0) {
        // The turn's summaries clicked away, End turn answered "yes", until the next turn is the player's.
        if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal); splash && splash->is_visible() && splash->client_dc)
            return click_centre(splash->window_rect());
        if (auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal); dialog_shown(box))
            return click_centre(box->yes_button_rect());
        // Just after the click on End turn the player's screen may still be up; the changed date
        // tells the next turn from the one just ended.
        if (!players_screen(w, modal) || w.game->campaign->date == first_date_) return;
        if (!find(w)) {
            std::fprintf(stderr, "later turn hover: no unit of the player beside a seen enemy\n");
            step = kLastStep;
            return;
        }
        const gfx::Point c = tile_centre(w, unit_);
        pointer_->move(c.x, c.y, 4);
        pointer_->click();
        ticks_ = 0;
        ++step;
    } else if (phase == 1) {
        // Waits for the selection, but the twentieth tick without it falls through to the failure
        // below.
        if (!(w.unit_position_selected && w.last_unit_position_selected == unit_) && ++ticks_ < 20) return;
        if (!w.unit_position_selected || w.last_unit_position_selected != unit_) {
            std::fprintf(stderr, "later turn hover: the click did not select the unit at (%d, %d)\n", unit_.x,
                         unit_.y);
            step = kLastStep;
            return;
        }
        // Taken after the selection and before the pointer moves, so that the highlight of the
        // selection is not counted as a change made by the hover.
        before_ = hands.screenshot();
        const gfx::Point t = tile_centre(w, enemy_);
        pointer_->move(t.x, t.y, 6);
        ticks_ = 0;
        ++step;
    } else if (phase == 2) {
        // After twenty ticks the measurement goes ahead anyway, so a failed hover leaves its
        // picture and figures too.
        if (!w.target_cursor_set && ++ticks_ < 20) return;
        const gfx::Bitmap shot = hands.screenshot();
        const gfx::Point t = tile_centre(w, enemy_);
        const int cursor = changed_pixels(before_, shot, {t.x - 30, t.y - 20, t.x + 30, t.y + 20});
        const int box = changed_pixels(before_, shot, w.combat_box_title_rect());
        // The window's flag alone is not enough: the cursor must have changed 40 of the 60 by 40
        // pixels around the target, and the losses title 20.
        ok_ = w.target_cursor_set && cursor >= 40 && box >= 20;
        std::fprintf(stderr,
                     "later turn hover (%d, %d) -> (%d, %d): target cursor %d, %d pixels at the target, %d in the "
                     "losses title\n",
                     unit_.x, unit_.y, enemy_.x, enemy_.y, w.target_cursor_set, cursor, box);
        hands.save_png(screenshot_path, shot);
        step = kLastStep;
    } else if (step == kLastStep) {
        if (!modal && let_go_of_selection(w, *pointer_, ticks_)) step = kPlayersScreenStep;
    }
}

bool FigureClickSteps::start(int& step, qz7::MainWindow& w, SDL_Window* window, const DriverHands& hands) {
    if (!begin(step, kFirstStep, w, window)) return false;
    // A land unit of the player near the middle of the view.
    qz7::Game& g = *w.game;
    const int32_t mx = w.map_offset_x + w.max_visible_horizontal_tiles() / 2;
    const int32_t my = w.map_offset_y + w.max_visible_vertical_tiles() / 2;
    int32_t best = -1;
    for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
        for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
            const qz7::MapPosition p{x, y};
            const qz7::Ref<qz7::Unit> u = g.unit_at(p);
            // Nothing on the tile above, whose lower half the frame of the unit's picture reaches.
            if (!u || !g.friendly_unit(u) || u->type_id != qz7::Game::land_type_id || !tile_on_inner_view(w, p) ||
                !tile_on_inner_view(w, {x, y - 1}) || g.has_unit({x, y - 1}))
                continue;
            const int32_t d = std::abs(x - mx) + std::abs(y - my);
            // The nearest by columns plus rows wins: with the middle at (20, 12), a unit at (18,
            // 13) is 3 away. On a tie the first one found stays.
            if (best < 0 || d < best) best = d, unit_ = p;
        }
    if (best < 0) {
        std::fprintf(stderr, "figure click: no unit of the player on the view\n");
        // Undoes the step set by begin, so the driver goes on to its next check in the same tick;
        // ok_ stays false.
        step = kPlayersScreenStep;
        return false;
    }
    // Must come before the click on button 9, while the units are still drawn.
    shown_ = hands.screenshot();
    click_centre(w.game_menu_button_rect(9));
    return true;
}

void FigureClickSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    if (!players_screen(w, modal)) return;
    const int phase = step - kFirstStep;
    if (phase == 0) {
        // The units hidden: what differs from the picture before is what the units drew.
        if (!w.temporarily_hiding_units) return;
        const gfx::Bitmap hidden = hands.screenshot();
        click_centre(w.game_menu_button_rect(9));
        // The top of the figure: the highest pixel the unit drew in a narrow column over its tile's
        // middle, from the top of its picture's frame (17 rows above the tile) down to the tile's centre.
        const gfx::Point c = tile_centre(w, unit_);
        // Rows are scanned downwards, so the first difference is the top. With the centre at row
        // 300, rows 251 to 299 are searched, five pixels wide.
        std::optional<int> top;
        for (int y = c.y - 32 - 17; y < c.y && !top; ++y)
            for (int x = c.x - 2; x <= c.x + 2 && !top; ++x)
                if ((shown_.pixel(x, y) & 0xFFFFFF) != (hidden.pixel(x, y) & 0xFFFFFF)) top = y;
        if (!top) {
            std::fprintf(stderr, "figure click: the unit at (%d, %d) draws nothing over its tile\n", unit_.x, unit_.y);
            hands.save_png(screenshot_path + ".shown.png", shown_);
            hands.save_png(screenshot_path + ".hidden.png", hidden);
            step = kLastStep;
            return;
        }
        // Here ticks_ carries the row of the figure's top to the next phase, not a count of ticks.
        ticks_ = *top;
        ++step;
    } else if (phase == 1) {
        if (w.temporarily_hiding_units) return;
        const gfx::Point c = tile_centre(w, unit_);
        // Two rows below the top, to land on the figure itself: top 262 and centre 300 give a
        // click at row 264, 36 above the centre.
        pointer_->move(c.x, ticks_ + 2, 4);
        pointer_->click();
        std::fprintf(stderr, "figure click: the figure of the unit at (%d, %d) clicked at (%d, %d), %d above its tile's centre\n",
                     unit_.x, unit_.y, c.x, ticks_ + 2, c.y - ticks_ - 2);
        // Back to a tick counter before the next phase counts with it.
        ticks_ = 0;
        ++step;
    } else if (phase == 2) {
        // Another unit being selected counts as a miss, since the click may have gone to a
        // neighbouring tile.
        const bool selected = w.unit_position_selected && w.last_unit_position_selected == unit_;
        if (!selected && ++ticks_ < 20) return;
        ok_ = selected;
        if (!ok_)
            std::fprintf(stderr, "figure click: the click selected (%d, %d), not the unit at (%d, %d)\n",
                         w.unit_position_selected ? w.last_unit_position_selected.x : -1,
                         w.unit_position_selected ? w.last_unit_position_selected.y : -1, unit_.x, unit_.y);
        hands.save_png(screenshot_path, hands.screenshot());
        ticks_ = 0;
        step = kLastStep;
    } else if (step == kLastStep) {
        if (let_go_of_selection(w, *pointer_, ticks_)) step = kPlayersScreenStep;
    }
}

}  // namespace qz7::smoke
