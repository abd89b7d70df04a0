/*
 * Picks a unit on the visible map that can take reinforcement points, recognises the reinforce
 * dialog among modal windows, and measures whether its points line stays within the frame. The
 * overrides plug into UnitDialogSteps, which gets the first step number, the command and the
 * item's label from the constructor. The verdict goes into ok, and the picture is saved whichever
 * way it turns out.
 */
#include "tests/smoke/reinforce_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "engine/game.h"
#include "tests/smoke/reports_steps.h"
#include "tests/smoke/text_fit.h"
#include "window/graphics_services.h"
#include "window/units/command_ids.h"

namespace qz7::smoke {

ReinforceSteps::ReinforceSteps() : UnitDialogSteps(kFirstStep, "reinforce", qz7::command::reinforce, "Reinforce") {}

// A land unit of the player on the view that is short of strength; the first one is made so when none
// is, as a battle would leave it.
std::optional<qz7::MapPosition> ReinforceSteps::find_unit(qz7::MainWindow& w) {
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
            // Remembered only as a fallback: the scan goes on, since a later unit that can already
            // take points is preferred and needs no change to the game.
            if (!any && u->strength > 4) any = p;
        }
    // Reached only when no unit in view could take points. The test for more than 4 above keeps
    // the result at 2 or higher: 5 becomes 2.
    if (any) g.unit_at(*any)->set_strength(g.unit_at(*any)->strength - 3);
    return any;
}

qz7::GameDialog* ReinforceSteps::dialog_of(plat::ui::Window* modal) const {
    return dynamic_cast<qz7::ReinforceUnitDialog*>(modal);
}

bool ReinforceSteps::look(qz7::GameDialog& dialog, const Hooks& hooks) {
    auto& d = static_cast<qz7::ReinforceUnitDialog&>(dialog);
    // The points line, right of the max button, ends inside the panel's frame.
    const plat::gfx::Rect r = d.max_points_rect();
    // A text starting at 300 and 120 wide ends at 420, which passes while the frame ends at 420 or
    // later.
    const int end = r.left + text_width(qz7::Fonts::arial_14_semibold_font(), d.max_points_text());
    const int frame = d.x0() + d.skin_width() - kPanelInset;
    ok = end <= frame && r.left > d.x0();
    if (!ok)
        std::fprintf(stderr, "reinforce: \"%s\" runs from %d to %d, the frame ends at %d\n",
                     d.max_points_text().c_str(), r.left, end, frame);
    hooks.save_png(screenshot_path, hooks.screenshot());
    return true;
}

plat::gfx::Rect ReinforceSteps::cancel_rect(qz7::GameDialog& dialog) const {
    return static_cast<qz7::ReinforceUnitDialog&>(dialog).cancel_button_rect();
}

}  // namespace qz7::smoke
