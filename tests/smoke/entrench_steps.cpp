/*
 * Fills in the entrench run for UnitDialogSteps, which drives the ticks, gives the command and
 * presses Cancel. The verdict comes from comparing two screenshots, before and after the front is
 * turned, inside the preview's rectangle only.
 */
#include "tests/smoke/entrench_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/fortify/fortify_dialog.h"
#include "engine/game.h"
#include "tests/smoke/reports_steps.h"
#include "window/units/command_ids.h"

namespace qz7::smoke {

EntrenchSteps::EntrenchSteps() : UnitDialogSteps(kFirstStep, "entrench", qz7::command::entrench, "Entrench") {}

// A foot or mounted unit of the player on the view, with all its action points, off a fortress.
std::optional<qz7::MapPosition> EntrenchSteps::find_unit(qz7::MainWindow& w) {
    qz7::Game& g = *w.game;
    for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
        for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
            const qz7::MapPosition p{x, y};
            if (x >= w.map_width || y >= w.map_height || !tile_on_inner_view(w, p)) continue;
            const qz7::Ref<qz7::Unit> u = g.unit_at(p);
            const qz7::Ref<qz7::Resource> r = g.resource_at(p);
            // Ids from corps_id to cavalry_id are accepted, both ends included. Zero action points
            // are refused separately, since a unit with 0 of 0 would pass the test for a full
            // count.
            if (!u || !g.friendly_unit(u) || u->id < qz7::Game::corps_id || u->id > qz7::Game::cavalry_id ||
                u->action_points != u->combat_target_info->ap || u->action_points == 0 ||
                (r && r->id == qz7::Game::fortress_id))
                continue;
            return p;
        }
    return std::nullopt;
}

// The cast gives null for no modal window or another kind, which the base class reads as not yet
// open.
qz7::GameDialog* EntrenchSteps::dialog_of(plat::ui::Window* modal) const {
    return dynamic_cast<qz7::FortifyDialog*>(modal);
}

bool EntrenchSteps::look(qz7::GameDialog& dialog, const Hooks& hooks) {
    auto& d = static_cast<qz7::FortifyDialog&>(dialog);
    // The first call takes the reference picture before it clicks the arrow; the count then starts
    // at 0 and the fifth call after that compares.
    if (turned_ticks_ < 0) {
        before_ = hooks.screenshot();
        const plat::gfx::Rect turn = d.up_arrow_2_rect();
        hooks.click((turn.left + turn.right) / 2, (turn.top + turn.bottom) / 2);
        turned_ticks_ = 0;
        return false;
    }
    if (++turned_ticks_ < 5) return false;
    const plat::gfx::Bitmap after = hooks.screenshot();
    const int changed = changed_pixels(before_, after, d.fortification_rect());
    // A few stray pixels do not count as a turned front: 29 changed pixels fail, 30 pass.
    ok = changed >= 30;
    if (!ok) std::fprintf(stderr, "entrench: turning the front changed %d pixels of the preview\n", changed);
    hooks.save_png(screenshot_path, after);
    return true;
}

plat::gfx::Rect EntrenchSteps::cancel_rect(qz7::GameDialog& dialog) const {
    return static_cast<qz7::FortifyDialog&>(dialog).cancel_button_rect();
}

}  // namespace qz7::smoke
