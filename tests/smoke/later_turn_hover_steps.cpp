/*
 * Ends the player's turn and checks in the next one that hovering an enemy from a selected unit
 * brings the target cursor and the losses title. start notes the campaign date and clicks the menu
 * button; drive then takes one phase at a time: reach the new turn and select a unit, hover its
 * enemy, compare pictures, let go. Clicks and moves go through pointer_, which start creates, so
 * drive needs a start that returned true. Failures jump to kLastStep, which clears the selection
 * before handing the screen back.
 */
#include "tests/smoke/later_turn_hover_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/game.h"

namespace qz7::smoke {

namespace gfx = plat::gfx;

namespace {

// The centre of a tile of the view in client pixels at full size, where a player points at it.
gfx::Point tile_centre(qz7::MainWindow& w, const qz7::MapPosition& p) {
    // Columns and rows are 64 pixels apart, and odd columns sit 32 lower. With the view's offset
    // at (10, 5), tile (13, 7) gives 192 right of the map's left edge and 128 + 32 = 160 below its
    // top.
    const int32_t dx = p.x - w.map_offset_x, dy = p.y - w.map_offset_y;
    const gfx::Point c{w.map_rect.left + 64 * dx, w.map_rect.top + 64 * dy + (p.x % 2 != 0 ? 32 : 0)};
    // The computed point is taken only at zoom 0 and when the window maps it back to the same
    // tile. Otherwise the window's own point is used, which must exist, so p has to be on the
    // view.
    if (w.zoom == 0 && w.map_mouse_position(c.x, c.y) == p) return c;
    return *w.mouse_map_position(p);
}

// Both pictures must cover the rectangle; as above, the top byte is ignored.
int changed_in(const gfx::Bitmap& a, const gfx::Bitmap& b, const gfx::Rect& r) {
    int changed = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++changed;
    return changed;
}

// Accepts null, so the result of a dynamic_cast can be passed straight in.
bool shown(const qz7::GameDialog* d) { return d && d->is_visible() && d->client_dc && d->client_width() > 1; }

}  // namespace

// started_ is set before the pointer is tried, so a pointer that is not ready is not tried again
// on a later tick; step is then left untouched.
bool LaterTurnHoverSteps::start(int& step, qz7::MainWindow& w, SDL_Window* window) {
    if (!wanted() || started_) return false;
    started_ = true;
    pointer_ = std::make_unique<XPointer>(window);
    if (!pointer_->ready()) return false;
    // Must be read before the click that ends the turn, because drive knows the new turn only by a
    // date that differs from this one.
    first_date_ = w.game->campaign->date;
    click_centre(w.game_menu_button_rect(1));
    step = kFirstStep;
    return true;
}

void LaterTurnHoverSteps::click_centre(const gfx::Rect& r) {
    pointer_->click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A land unit of the player that can strike a seen enemy beside it, both on the view.
bool LaterTurnHoverSteps::find(qz7::MainWindow& w) {
    qz7::Game& g = *w.game;
    const qz7::IntLayer& fog = *g.campaign->fog_of_war_map;
    // Searches the whole map and not just the view, since the view can be moved to a pair found
    // elsewhere.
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
                // Fog hides an enemy from this search only when the game is played with that
                // option.
                if (!e || g.friendly_unit(e) || !g.combatable_units(p, q) ||
                    (g.options->fog_of_war && fog.item(q) == qz7::Game::hidden_fog))
                    continue;
                // Centring on the unit may still leave one of the two tiles outside the inner
                // view, for instance near the map's border, so both are tested again and such a
                // pair is passed over.
                if (!tile_on_inner_view(w, p) || !tile_on_inner_view(w, q)) w.center_map_on_map_position(p, true);
                if (!tile_on_inner_view(w, p) || !tile_on_inner_view(w, q)) continue;
                unit_ = p;
                enemy_ = q;
                return true;
            }
        }
    return false;
}

void LaterTurnHoverSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    const bool players_screen =
        w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
    const int phase = step - kFirstStep;
    if (phase == 0) {
        // The turn's summaries clicked away, End turn answered "yes", until the next turn is the player's.
        if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal); splash && splash->is_visible() && splash->client_dc)
            return click_centre(splash->window_rect());
        if (auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal); shown(box))
            return click_centre(box->yes_button_rect());
        // The old date means the turn has not passed yet, and a new one counts only once the
        // player's screen is free of dialogs.
        if (!players_screen || w.game->campaign->date == first_date_) return;
        if (!find(w)) {
            std::fprintf(stderr, "later turn hover: no unit of the player beside a seen enemy\n");
            step = kLastStep;
            return;
        }
        // Worked out after find, which may have moved the view.
        const gfx::Point c = tile_centre(w, unit_);
        pointer_->move(c.x, c.y, 4);
        pointer_->click();
        ticks_ = 0;
        ++step;
    } else if (phase == 1) {
        if (!(w.unit_position_selected && w.last_unit_position_selected == unit_) && ++ticks_ < 20) return;
        if (!w.unit_position_selected || w.last_unit_position_selected != unit_) {
            std::fprintf(stderr, "later turn hover: the click did not select the unit at (%d, %d)\n", unit_.x,
                         unit_.y);
            step = kLastStep;
            return;
        }
        // Taken with the unit already selected, so the differences counted in the next phase come
        // after the selection and not from it.
        before_ = hands.screenshot();
        const gfx::Point t = tile_centre(w, enemy_);
        pointer_->move(t.x, t.y, 6);
        ticks_ = 0;
        ++step;
    } else if (phase == 2) {
        if (!w.target_cursor_set && ++ticks_ < 20) return;
        const gfx::Bitmap shot = hands.screenshot();
        const gfx::Point t = tile_centre(w, enemy_);
        // A box of 60 by 40 pixels round the target: 40 of its 2400 pixels must differ.
        const int cursor = changed_in(before_, shot, {t.x - 30, t.y - 20, t.x + 30, t.y + 20});
        const int box = changed_in(before_, shot, w.combat_box_title_rect());
        ok_ = w.target_cursor_set && cursor >= 40 && box >= 20;
        std::fprintf(stderr,
                     "later turn hover (%d, %d) -> (%d, %d): target cursor %d, %d pixels at the target, %d in the "
                     "losses title\n",
                     unit_.x, unit_.y, enemy_.x, enemy_.y, w.target_cursor_set, cursor, box);
        hands.save_png(screenshot_path, shot);
        step = kLastStep;
    } else if (step == kLastStep) {
        // The selection let go with a click on an empty tile out of reach: the game menu is whole again.
        if (modal) return;
        if (w.unit_position_selected) {
            // Clicks on one tick in ten, leaving the game time to answer. The count carries on
            // from the phase before: entering with 3, it passes seven ticks and clicks on the
            // eighth.
            if (ticks_++ % 10 != 0) return;
            qz7::Game& g = *w.game;
            for (int32_t x = w.map_offset_x + 1; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1; ++x)
                for (int32_t y = w.map_offset_y + 1; y < w.map_offset_y + w.max_visible_vertical_tiles() - 1; ++y) {
                    const qz7::MapPosition p{x, y};
                    // Tiles in the unit's movement or strike range are left out along with
                    // occupied ones, as the click is meant to deselect and not to give an order.
                    if (x >= w.map_width || y >= w.map_height || g.has_unit(p) || g.has_resource(p) ||
                        g.edge_list_has_map_position(w.unit_movement_list, p) || w.unit_strike_range_list->has(p) ||
                        !tile_on_inner_view(w, p))
                        continue;
                    const gfx::Point c = tile_centre(w, p);
                    pointer_->move(c.x, c.y, 3);
                    pointer_->click();
                    return;
                }
            return;
        }
        step = kPlayersScreenStep;
    }
}

}  // namespace qz7::smoke
