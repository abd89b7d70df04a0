/*
 * Plays one embark-and-land sequence as a state machine called once per tick: it gets the current
 * step and returns the next, or the same one while it waits for the window to catch up. The steps
 * run in number order, though case 4 stands beside case 1 because both hand over to the same menu
 * helper. The port, the coast tile and the picture taken before the landing are kept in members,
 * since each is set in one step and read in a later one. A failure is printed and ends the run
 * through kDone without setting ok.
 */
#include "tests/smoke/unload_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"
#include "tests/smoke/reports_steps.h"
#include "window/units/command_ids.h"
#include "window/units/unit_command_rules.h"

namespace qz7::smoke {

namespace {

// A land unit of the player that can go aboard at a port beside it, the port tile itself its berth:
// one on the view if there is one, else the first of the map, brought into view; the port is returned
// in `port`.
std::optional<qz7::MapPosition> unit_beside_port(qz7::MainWindow& w, qz7::MapPosition& port) {
    qz7::Game& g = *w.game;
    // The map is searched twice: the first pass takes only a unit and berth already on the view,
    // so the map is scrolled only when no such pair exists.
    for (const bool on_view : {true, false})
        for (int32_t x = 0; x < w.map_width; ++x)
            for (int32_t y = 0; y < w.map_height; ++y) {
                const qz7::MapPosition p{x, y};
                const qz7::Ref<qz7::Unit> u = g.unit_at(p);
                if (!u || !g.friendly_unit(u) || u->type_id != qz7::Game::land_type_id ||
                    u->action_points == 0 || u->id < qz7::Game::corps_id || u->id > qz7::Game::cavalry_id)
                    continue;
                // The berth has to be the port tile itself, because later steps look for the
                // transport on that tile and right-click it there.
                const std::optional<qz7::MapPosition> berth =
                    qz7::embarkation_position(g, p, *u, false, true);
                const qz7::Ref<qz7::Resource> r = berth ? g.resource_at(*berth) : qz7::Ref<qz7::Resource>();
                if (!r || r->id != qz7::Game::port_id || !g.adjacent_empty_tile(*berth, 2, 1, false))
                    continue;
                const bool in_view = tile_on_inner_view(w, p) && tile_on_inner_view(w, *berth);
                if (on_view && !in_view) continue;
                if (!in_view) w.center_map_on_map_position(p, true);
                // Centring on the unit need not bring both tiles onto the inner view, so they are
                // tested again; a pair that still fails is passed over and the search goes on from
                // the scrolled map.
                if (!tile_on_inner_view(w, p) || !tile_on_inner_view(w, *berth)) continue;
                port = *berth;
                return p;
            }
    return std::nullopt;
}

}  // namespace

int UnloadSteps::step(qz7::MainWindow& w, int current, const Hooks& hooks) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    // The player can act on the map only with the game shown, no modal window open and no AI turn
    // running; the steps that click on the map wait for this.
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    qz7::Game& g = *w.game;
    const auto failed = [&](const char* why) {
        std::fprintf(stderr, "unload: %s\n", why);
        return kDone;
    };
    switch (current - kFirstStep) {
        case 0: {
            started = true;
            // This wait has no tick limit, unlike those in cases 2, 3, 5 and 6.
            if (!players_screen) return current;
            const std::optional<qz7::MapPosition> p = unit_beside_port(w, port_);
            if (!p) return failed("no land unit of the player can go aboard in a port");
            menu_.right_click(w, *p, hooks.window());
            return current + 1;
        }
        case 1:
            // Cleared on each tick spent in the menu, so the step after it starts its own count
            // from zero.
            ticks_ = 0;
            return menu_.click_item_step(current, kDone, qz7::command::transport, "unload", "Transport",
                                         hooks.click);
        case 4:
            ticks_ = 0;
            return menu_.click_item_step(current, kDone, qz7::command::unload, "unload", "Unload",
                                         hooks.click);
        case 2: {
            // The price of the passage, answered "yes".
            auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal);
            // The box can exist before it is laid out, so its button is not asked for until it is
            // visible and has a real width. A hundred ticks are waited; the next one fails.
            if (!box || !box->is_visible() || !box->client_dc || box->client_width() <= 1) {
                if (++ticks_ <= 100) return current;
                return failed("Transport asked no price");
            }
            // The count runs on from the wait above: a box ready on the first tick is clicked on
            // the fifth, one that took ten ticks is clicked as soon as it is ready.
            if (++ticks_ < 5) return current;
            const plat::gfx::Rect yes = box->yes_button_rect();
            hooks.click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
            ticks_ = 0;
            return current + 1;
        }
        case 3: {
            const qz7::Ref<qz7::Unit> t = g.unit_at(port_);
            if (!players_screen || !t || t->id != qz7::Game::transport_id) {
                if (++ticks_ <= 100) return current;
                return failed("no transport came into the port");
            }
            // The counter can stay as it is here, since case 4 clears it.
            menu_.right_click(w, port_, hooks.window());
            return current + 1;
        }
        case 5: {
            // The coast lit and both boxes bare while the player picks a tile.
            if (!players_screen || !w.unloading_unit) {
                if (++ticks_ <= 100) return current;
                return failed("Unload lit no tiles");
            }
            if (++ticks_ < 5) return current;
            std::optional<qz7::MapPosition> coast;
            // The first listed tile on the view is kept; the test of coast stops later ones from
            // replacing it.
            for (const qz7::MapPosition& q : *w.unit_unload_list)
                if (!coast && tile_on_inner_view(w, q)) coast = q;
            if (!coast) return failed("no lit tile on the view");
            coast_ = *coast;
            // Taken before the click, while the boxes are still bare: case 6 counts its changed
            // pixels against this picture.
            bare_ = hooks.screenshot();
            const plat::gfx::Point c = *w.mouse_map_position(coast_);
            hooks.click(c.x, c.y);
            ticks_ = 0;
            return current + 1;
        }
        case 6: {
            const qz7::Ref<qz7::Unit> landed = g.unit_at(coast_);
            const bool ashore = landed && landed->type_id == qz7::Game::land_type_id && !w.unloading_unit;
            if (!players_screen || !ashore) {
                if (++ticks_ <= 100) return current;
                return failed("the click on the lit tile landed no unit");
            }
            // The landing's own drawing over, the boxes as the player sees them next.
            if (++ticks_ < 10) return current;
            const plat::gfx::Bitmap shot = hooks.screenshot();
            const int top = w.box_row_top();
            // The unit box ends where the date box begins: with the date box at 600 and a bitmap
            // 150 wide, it spans 450 to 600.
            const int unit_left = w.date_box_left() - w.unit_box_bitmap->width();
            const plat::gfx::Rect unit_box{unit_left, top, unit_left + w.unit_box_bitmap->width(),
                                           top + w.unit_box_bitmap->height()};
            const plat::gfx::Rect mpp_box{w.resource_box_left(), top,
                                          w.resource_box_left() + w.resource_box_bitmap->width(),
                                          top + w.resource_box_bitmap->height()};
            const int unit_drawn = changed_pixels(bare_, shot, unit_box);
            const int mpp_drawn = changed_pixels(bare_, shot, mpp_box);
            // Each box needs at least 500 changed pixels by itself, and a unit left selected fails
            // the run even if both boxes were drawn.
            ok = !w.unit_position_selected && unit_drawn >= 500 && mpp_drawn >= 500;
            if (!ok)
                std::fprintf(
                    stderr,
                    "unload: after the landing at (%d, %d) the unit box has %d pixels drawn, the MPP box "
                    "%d, selected %d\n",
                    coast_.x, coast_.y, unit_drawn, mpp_drawn, w.unit_position_selected);
            // The picture is saved whether the check passed or not.
            hooks.save_png(screenshot_path, shot);
            return kDone;
        }
        default:
            return kDone;
    }
}

}  // namespace qz7::smoke
