#include "tests/smoke/reinforce_steps.h"

#include <SDL.h>

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "engine/game.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_system.h"
#include "tests/smoke/reports_steps.h"
#include "tests/smoke/text_fit.h"
#include "window/graphics_services.h"
#include "window/units/command_ids.h"

namespace qz7::smoke {

void push_right_click(SDL_Window* window, int x, int y) {
    push_button(window, x, y, SDL_BUTTON_RIGHT);
}

MenuClick click_menu_item(plat::ui::PopupMenuWindow& menu, int32_t id, const std::function<void(int, int)>& click) {
    const plat::ui::Menu& m = menu.menu();
    for (int i = 0; i < m.item_count(); ++i) {
        const plat::ui::Menu::Item& item = m.items()[static_cast<size_t>(i)];
        if (item.id != id) continue;
        if (item.flags & plat::ui::MF_GRAYED) return MenuClick::grayed;
        const plat::gfx::Rect r = menu.item_rect(i);
        const plat::gfx::Point c = menu.client_to_screen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        click(c.x, c.y);
        return MenuClick::clicked;
    }
    return MenuClick::missing;
}

namespace {

// A land unit of the player on the view that is short of strength; the first one is made so when none
// is, as a battle would leave it.
std::optional<qz7::MapPosition> unit_to_reinforce(qz7::MainWindow& w) {
    qz7::Game& g = *w.game;
    std::optional<qz7::MapPosition> any;
    for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
        for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
            const qz7::MapPosition p{x, y};
            if (x >= w.map_width || y >= w.map_height || !tile_on_inner_view(w, p)) continue;
            const qz7::Ref<qz7::Unit> u = g.unit_at(p);
            if (!u || !g.friendly_unit(u) || u->type_id != qz7::Game::land_type_id || u->id == qz7::Game::hq_id ||
                u->supply < 5)
                continue;
            if (g.calculate_max_reinforcement_points(p) > 0) return p;
            if (!any && u->strength > 4) any = p;
        }
    if (any) g.unit_at(*any)->set_strength(g.unit_at(*any)->strength - 3);
    return any;
}

}  // namespace

int ReinforceSteps::step(qz7::MainWindow& w, int current, const Hooks& hooks) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    if (current == kFirstStep) {
        started = true;
        if (!players_screen) return current;
        const std::optional<qz7::MapPosition> p = unit_to_reinforce(w);
        if (!p) {
            std::fprintf(stderr, "reinforce: no unit of the player on the view to reinforce\n");
            return kDone;
        }
        unit_ = *p;
        const plat::gfx::Point c = *w.mouse_map_position(unit_);
        push_right_click(hooks.window(), c.x, c.y);
        ticks_ = 0;
        return kFirstStep + 1;
    }
    if (current == kFirstStep + 1) {
        auto* menu = dynamic_cast<plat::ui::PopupMenuWindow*>(modal);
        if (!menu || !menu->is_visible()) {
            if (++ticks_ > 100) {
                std::fprintf(stderr, "reinforce: the right click opened no menu\n");
                return kDone;
            }
            return current;
        }
        if (++ticks_ < 5) return current;
        if (click_menu_item(*menu, qz7::command::reinforce, hooks.click) == MenuClick::clicked) {
            ticks_ = 0;
            return kFirstStep + 2;
        }
        std::fprintf(stderr, "reinforce: the menu of (%d, %d) offers no Reinforce to click\n", unit_.x, unit_.y);
        return kDone;
    }
    if (current == kFirstStep + 2) {
        auto* d = dynamic_cast<qz7::ReinforceUnitDialog*>(modal);
        if (!d || !d->client_dc || d->client_width() <= 1) {
            if (++ticks_ > 100) {
                std::fprintf(stderr, "reinforce: the Reinforce item opened no dialog\n");
                return kDone;
            }
            return current;
        }
        if (++ticks_ < 5) return current;
        // The points line, right of the max button, ends inside the panel's frame.
        const plat::gfx::Rect r = d->max_points_rect();
        const int end = r.left + text_width(qz7::Fonts::arial_14_semibold_font(), d->max_points_text());
        const int frame = d->x0() + d->skin_width() - kPanelInset;
        ok = end <= frame && r.left > d->x0();
        if (!ok)
            std::fprintf(stderr, "reinforce: \"%s\" runs from %d to %d, the frame ends at %d\n",
                         d->max_points_text().c_str(), r.left, end, frame);
        hooks.save_png(screenshot_path, hooks.screenshot());
        const plat::gfx::Rect cancel = d->cancel_button_rect();
        hooks.click((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
        ticks_ = 0;
        return kFirstStep + 3;
    }
    if (current == kFirstStep + 3) {
        if (players_screen) return kDone;
        if (++ticks_ > 100) {
            std::fprintf(stderr, "reinforce: Cancel left the dialog open\n");
            ok = false;
            return kDone;
        }
        return current;
    }
    return kDone;
}

}  // namespace qz7::smoke
