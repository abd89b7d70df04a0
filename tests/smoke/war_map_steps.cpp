/*
 * Walks through two nested dialogs one step per tick: the overview is opened by key, the war map
 * from it, a flag is clicked, the screen is checked, and the dialogs are closed in reverse order.
 * Each step first waits for the window that the previous step's click or key should have brought,
 * then acts and clears the tick count for the next wait. The country chosen in one step is
 * remembered so that the next can check that this very one was selected.
 */
#include "tests/smoke/war_map_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/map_overview/map_dialog.h"
#include "dialogs/war_map/war_map_dialog.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7::smoke {

namespace {

using plat::gfx::Rect;

plat::gfx::Point centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

int WarMapSteps::step(qz7::MainWindow& w, int current, const DriverHooks& hooks) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    // With no modal window both casts give null, so a dialog not yet open and one already closed
    // are handled by the same waiting.
    auto* overview = dynamic_cast<qz7::MapDialog*>(modal);
    auto* war_map = dynamic_cast<qz7::WarMapDialog*>(modal);
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    // Answers false for the first 100 waiting ticks and true on the next, after printing the
    // reason. It shares ticks_ with the steps, which is why they reset it before moving on.
    auto give_up = [&](const char* what) {
        if (++ticks_ <= 100) return false;
        std::fprintf(stderr, "war map: %s\n", what);
        return true;
    };
    switch (current) {
        case kFirstStep:
            started = true;
            ticks_ = 0;
            hooks.ctrl_key(SDLK_m, SDL_SCANCODE_M);
            return kFirstStep + 1;
        case kFirstStep + 1: {
            if (!overview || !overview->painted || overview->client_width() <= 1)
                return give_up("Ctrl+M opened no overview") ? kDone : current;
            const plat::gfx::Point p = centre(overview->war_map_button_rect());
            hooks.click(p.x, p.y);
            ticks_ = 0;
            return kFirstStep + 2;
        }
        case kFirstStep + 2: {
            // The dialog becomes modal before it need be ready, so its drawing context, size and
            // tip are awaited before the flag places are read.
            if (!war_map || !war_map->client_dc || war_map->client_width() <= 1 || !war_map->country_tip)
                return give_up("the overview's button opened no war map") ? kDone : current;
            // A country the moving side is not allied with, whose flag shows.
            const int32_t side = w.game->campaign->axis_turn ? 1 : 2;
            // The search stops at the first match. An empty rectangle means there is no flag to
            // click, and alignment 0 is skipped as well as the moving side: on the axis turn, side
            // is 1 and a country of alignment 2 is taken.
            for (int32_t id = 1; id <= 65 && selected_ == -1; ++id)
                if (war_map->flag_rect_array[static_cast<size_t>(id)].width() > 0 &&
                    w.game->country(id)->alignment != side && w.game->country(id)->alignment != 0)
                    selected_ = id;
            if (selected_ == -1) {
                std::fprintf(stderr, "war map: no flag of the other side\n");
                return kDone;
            }
            const plat::gfx::Point p = centre(war_map->flag_rect_array[static_cast<size_t>(selected_)]);
            hooks.click(p.x, p.y);
            ticks_ = 0;
            return kFirstStep + 3;
        }
        case kFirstStep + 3: {
            if (!war_map) return give_up("the war map closed") ? kDone : current;
            // The click gets a few ticks to be handled and drawn before the picture is taken.
            if (++ticks_ < 5) return current;
            const plat::gfx::Bitmap shot = hooks.screenshot();
            const plat::gfx::Bitmap skin = plat::gfx::load_image_file(w.side_interface_file("war_map_dialog.bmp"));
            // One pixel near the corner stands for the whole skin: (4, 4) of the file must have
            // the colour found at the same offset from the dialog's origin.
            const bool skin_shown = same_colour(shot.pixel(war_map->x0() + 4, war_map->y0() + 4), skin.pixel(4, 4));
            const bool selected = war_map->last_flag_highlighted == selected_;
            // The selection frame stands on the screen around the flag.
            const Rect f = war_map->flag_rect_array[static_cast<size_t>(selected_)];
            // The same point, five pixels up and left of the flag's corner, is read from the
            // screen and from the dialog's buffer. Only a difference passes, so the check relies
            // on the frame being drawn on the screen and not into the buffer.
            const bool framed = !same_colour(shot.pixel(f.left - 5, f.top - 5),
                                             war_map->client_buffer_dc->get_pixel(f.left - 5, f.top - 5));
            if (!skin_shown) std::fprintf(stderr, "war map: the skin is not on the screen\n");
            if (!selected) std::fprintf(stderr, "war map: the click did not select country %d\n", selected_);
            if (!framed) std::fprintf(stderr, "war map: the selected flag has no frame\n");
            ok = skin_shown && selected && framed;
            hooks.save_png(screenshot_path, shot);
            // The dialog is closed even after a failed check, so the remaining steps still lead
            // back to the player's screen.
            const plat::gfx::Point p = centre(war_map->close_button_rect());
            hooks.click(p.x, p.y);
            ticks_ = 0;
            return kFirstStep + 4;
        }
        case kFirstStep + 4: {
            if (!overview || overview->client_width() <= 1)
                return give_up("closing the war map left no overview") ? kDone : current;
            const plat::gfx::Point p = centre(overview->close_button_rect());
            hooks.click(p.x, p.y);
            ticks_ = 0;
            return kFirstStep + 5;
        }
        case kFirstStep + 5:
            // Part of this condition is that no modal window is left, which is how the closing is
            // noticed.
            if (!players_screen) return give_up("the overview did not close") ? kDone : current;
            return kDone;
        default:
            return kDone;
    }
}

}  // namespace qz7::smoke
