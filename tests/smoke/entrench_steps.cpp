#include "tests/smoke/entrench_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/fortify/fortify_dialog.h"
#include "engine/game.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_system.h"
#include "tests/smoke/reports_steps.h"
#include "window/units/command_ids.h"

namespace qz7::smoke {

namespace {

// A foot or mounted unit of the player on the view, with all its action points, off a fortress.
std::optional<qz7::MapPosition> unit_to_entrench(qz7::MainWindow& w) {
    qz7::Game& g = *w.game;
    for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
        for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
            const qz7::MapPosition p{x, y};
            if (x >= w.map_width || y >= w.map_height || !tile_on_inner_view(w, p)) continue;
            const qz7::Ref<qz7::Unit> u = g.unit_at(p);
            const qz7::Ref<qz7::Resource> r = g.resource_at(p);
            if (!u || !g.friendly_unit(u) || u->id < qz7::Game::corps_id || u->id > qz7::Game::cavalry_id ||
                u->action_points != u->combat_target_info->ap || u->action_points == 0 ||
                (r && r->id == qz7::Game::fortress_id))
                continue;
            return p;
        }
    return std::nullopt;
}

int preview_pixels_changed(const plat::gfx::Bitmap& a, const plat::gfx::Bitmap& b, const plat::gfx::Rect& r) {
    int changed = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++changed;
    return changed;
}

}  // namespace

int EntrenchSteps::step(qz7::MainWindow& w, int current, const Hooks& hooks) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    auto* dialog = dynamic_cast<qz7::FortifyDialog*>(modal);
    const bool dialog_up = dialog && dialog->client_dc && dialog->client_width() > 1;
    if (current == kFirstStep) {
        started = true;
        if (!players_screen) return current;
        const std::optional<qz7::MapPosition> p = unit_to_entrench(w);
        if (!p) {
            std::fprintf(stderr, "entrench: no unit of the player on the view that has not moved\n");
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
                std::fprintf(stderr, "entrench: the right click opened no menu\n");
                return kDone;
            }
            return current;
        }
        if (++ticks_ < 5) return current;
        if (click_menu_item(*menu, qz7::command::entrench, hooks.click) == MenuClick::clicked) {
            ticks_ = 0;
            return kFirstStep + 2;
        }
        std::fprintf(stderr, "entrench: the menu of (%d, %d) offers no Entrench to click\n", unit_.x, unit_.y);
        return kDone;
    }
    if (current == kFirstStep + 2) {
        if (!dialog_up) {
            if (++ticks_ > 100) {
                std::fprintf(stderr, "entrench: the Entrench item opened no dialog\n");
                return kDone;
            }
            return current;
        }
        if (++ticks_ < 5) return current;
        before_ = hooks.screenshot();
        const plat::gfx::Rect turn = dialog->up_arrow_2_rect();
        hooks.click((turn.left + turn.right) / 2, (turn.top + turn.bottom) / 2);
        ticks_ = 0;
        return kFirstStep + 3;
    }
    if (current == kFirstStep + 3) {
        if (!dialog_up) return kDone;
        if (++ticks_ < 5) return current;
        const plat::gfx::Bitmap after = hooks.screenshot();
        const int changed = preview_pixels_changed(before_, after, dialog->fortification_rect());
        ok = changed >= 30;
        if (!ok) std::fprintf(stderr, "entrench: turning the front changed %d pixels of the preview\n", changed);
        hooks.save_png(screenshot_path, after);
        const plat::gfx::Rect cancel = dialog->cancel_button_rect();
        hooks.click((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
        ticks_ = 0;
        return kFirstStep + 4;
    }
    if (current == kFirstStep + 4) {
        if (players_screen) return kDone;
        if (++ticks_ > 100) {
            std::fprintf(stderr, "entrench: Cancel left the dialog open\n");
            ok = false;
            return kDone;
        }
        return current;
    }
    return kDone;
}

}  // namespace qz7::smoke
