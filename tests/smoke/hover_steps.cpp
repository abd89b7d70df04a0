/*
 * Checks that the target cursor shows over an enemy within a selected unit's reach, once on the
 * fresh screen and again after each of four dialogs has been opened and closed. Each call of drive
 * does one tick of a phase, the step less kFirstStep: select the unit, point at the enemy, check
 * and let go, open a dialog, close it, then back to phase 0 with dialog_ one higher. find chooses
 * the three tiles once for all rounds. finish records the verdict and goes to kLastStep, which
 * clears the selection before handing the step on.
 */
#include "tests/smoke/hover_steps.h"

#include <cstdio>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7::smoke {

// True only when one pass has a unit able to strike, an enemy it can fight and a tile to click
// away on. If no such tile exists for a pair, the search goes on with the next enemy.
bool HoverSteps::find(qz7::MainWindow& w) {
    qz7::Game& g = *w.game;
    const qz7::IntLayer& fog = *g.campaign->fog_of_war_map;
    for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
        for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
            const qz7::MapPosition p{x, y};
            const qz7::Ref<qz7::Unit> u = g.unit_at(p);
            if (!tile_on_inner_view(w, p) || !u || !g.friendly_unit(u) ||
                u->type_id != qz7::Game::land_type_id || u->strikes <= 0 || u->action_points <= 0 ||
                u->id == qz7::Game::hq_id)
                continue;
            const qz7::Ref<qz7::List<qz7::MapPosition>> reach = g.calculate_unit_strike_range_list(p);
            for (const qz7::MapPosition& q : *reach) {
                const qz7::Ref<qz7::Unit> e = g.unit_at(q);
                // Hidden tiles are left out only when the fog of war option is on; without it the
                // fog layer is not consulted.
                if (!e || g.friendly_unit(e) || !g.combatable_units(p, q) || !tile_on_inner_view(w, q) ||
                    (g.options->fog_of_war && fog.item(q) == qz7::Game::hidden_fog))
                    continue;
                unit_ = p;
                enemy_ = q;
                // Somewhere on the view to let go of the selection: a tile of the sea or an empty one far
                // off.
                for (int32_t ax = w.map_offset_x + 1;
                     ax < w.map_offset_x + w.max_visible_horizontal_tiles() - 1; ++ax)
                    for (int32_t ay = w.map_offset_y + 1;
                         ay < w.map_offset_y + w.max_visible_vertical_tiles() - 1; ++ay) {
                        const qz7::MapPosition a{ax, ay};
                        // The distance is the sum of both axes: from a unit at (10, 10), the tile
                        // (14, 14) is 8 away and refused, (15, 14) is 9 away and taken.
                        if (!g.has_unit(a) && !g.has_resource(a) && tile_on_inner_view(w, a) &&
                            std::abs(ax - x) + std::abs(ay - y) > 8) {
                            away_ = a;
                            return true;
                        }
                    }
            }
        }
    return false;
}

void HoverSteps::finish(qz7::MainWindow& w, int& step, const DriverHands& hands, bool passed,
                        const char* why) {
    (void)w, (void)hands;
    ok = passed;
    if (!passed) std::fprintf(stderr, "hover: %s\n", why);
    step = kLastStep;
}

void HoverSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    // Works out the screen point anew at each use. The dereference relies on the tiles still being
    // on the view, where find saw them.
    const auto at = [&](const qz7::MapPosition& p) { return *w.mouse_map_position(p); };
    // The dialogs of the game menu by their accelerators, and the button that closes each.
    struct Dialog {
        SDL_Keycode key;
        SDL_Scancode scancode;
        // An index into the dialog's button_rect_array.
        int32_t close;
        const char* name;
    };
    static const Dialog dialogs[] = {{SDLK_p, SDL_SCANCODE_P, 2, "purchase"},
                                     {SDLK_r, SDL_SCANCODE_R, 0, "research"},
                                     {SDLK_d, SDL_SCANCODE_D, 0, "diplomacy"},
                                     {SDLK_i, SDL_SCANCODE_I, 0, "reports"}};
    constexpr int kDialogs = 4;
    if (step == kLastStep) {
        // The selection let go, so that End turn is on the game menu again.
        if (modal) return;
        if (w.unit_position_selected) {
            // Clicks on every tenth tick only, giving each click time to act before it is
            // repeated.
            if (ticks_++ % 10 == 0) hands.click(at(away_).x, at(away_).y);
            return;
        }
        step = kPlayersScreenStep;
        return;
    }
    const int phase = step - kFirstStep;
    if (phase == 0) {
        if (!players_screen) return;
        // The search runs in the first round only; later rounds select the same unit again, so the
        // checks before and after a dialog compare like with like.
        if (!started_ && !find(w)) {
            started_ = true;
            return finish(w, step, hands, false, "no unit of the player beside a seen enemy");
        }
        started_ = true;
        hands.click(at(unit_).x, at(unit_).y);
        ticks_ = 0;
        ++step;
    } else if (phase == 1) {
        if (!w.unit_position_selected && ++ticks_ < 20) return;
        if (!w.unit_position_selected) return finish(w, step, hands, false, "the unit was not selected");
        hands.move(at(enemy_).x, at(enemy_).y);
        ticks_ = 0;
        ++step;
    } else if (phase == 2) {
        if (!w.target_cursor_set && ++ticks_ < 20) return;
        // dialog_ counts the dialogs already closed, so the last one is at dialog_ - 1: with 2
        // closed the message names research.
        const char* after = dialog_ == 0 ? "before the dialogs" : dialogs[dialog_ - 1].name;
        std::fprintf(stderr, "hover: %s%s, the target cursor %s\n", dialog_ == 0 ? "" : "after the ", after,
                     w.target_cursor_set ? "shows" : "does not show");
        if (!w.target_cursor_set) return finish(w, step, hands, false, "no estimate over the enemy");
        // After the fourth dialog this ends the run, and it keeps phase 3 from reading past the
        // end of the table.
        if (dialog_ == kDialogs) return finish(w, step, hands, true, "");
        hands.click(at(away_).x, at(away_).y);
        ticks_ = 0;
        ++step;
    } else if (phase == 3) {
        if (w.unit_position_selected && ++ticks_ < 20) return;
        if (w.unit_position_selected) return finish(w, step, hands, false, "the selection was not let go");
        hands.ctrl_key(dialogs[dialog_].key, dialogs[dialog_].scancode);
        ticks_ = 0;
        ++step;
    } else if (phase == 4) {
        auto* d = dynamic_cast<qz7::GameDialog*>(modal);
        // No modal window for three ticks ends the round. The wait leaves room for the new units
        // dialog that can follow the purchase.
        if (!modal) {
            if (++ticks_ < 3) return;
            ++dialog_;
            step = kFirstStep;
            return;
        }
        if (!d || !d->client_dc || d->client_width() <= 1) return;
        // The dialog of the menu, or the new units that follow the purchase: its closing button.
        const bool follow_up = dynamic_cast<qz7::NewUnitsDialog*>(modal) != nullptr;
        const std::vector<plat::gfx::Rect> buttons = d->button_rect_array();
        const size_t close = follow_up ? 1 : static_cast<size_t>(dialogs[dialog_].close);
        // A button that is not there yet is waited for, and the dialog gets three ticks before the
        // click.
        if (close >= buttons.size() || ++ticks_ < 3) return;
        const plat::gfx::Rect r = buttons[close];
        hands.move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // Starting the count again spaces out a repeated click if the dialog is still up, and
        // times the wait for no modal window.
        ticks_ = 0;
    }
}

}  // namespace qz7::smoke
