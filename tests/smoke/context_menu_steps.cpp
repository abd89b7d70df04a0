/*
 * Plays the player's mouse and keyboard against the real game window and judges what a unit's
 * context menu, and a dialog opened from it, leave behind. The free functions queue SDL events or
 * pick one menu item. The step methods are state machines: they take the current step number and
 * return the next, so returning the same number means waiting, and the tick counters limit how
 * long a menu or dialog is awaited. UnitDialogSteps gives its command through a UnitMenuCommand
 * and leaves the choice of unit, the dialog's type and the look at it to its subclass.
 */
#include "tests/smoke/context_menu_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/frame/game_dialog.h"
#include "engine/game.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_system.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

// Takes logical coordinates but queues window ones, because SDL's renderer turns the mouse events
// of a window with a logical size back into logical coordinates. On a logical screen shown at
// double size without borders, (100, 50) is queued as (200, 100). Without a renderer the point
// goes out unchanged.
void push_button(SDL_Window* window, int x, int y, Uint8 button) {
    if (SDL_Renderer* r = SDL_GetRenderer(window)) {
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(r, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
        x = wx, y = wy;
    }
    // The motion goes first, so that code which follows the pointer has it at the target before
    // the button goes down.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(window);
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    // Press and release are queued together and handled in this order; nothing here waits for
    // their effect, so callers look for it on later ticks.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void push_right_click(SDL_Window* window, int x, int y) {
    push_button(window, x, y, SDL_BUTTON_RIGHT);
}

// The first item with the id decides, and click runs at most once. The item's rectangle is in the
// menu's client coordinates, so its centre is converted to the screen first: a rectangle from (10,
// 20) to (110, 40) is clicked at client point (60, 30).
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

void push_key(SDL_Window* window, SDL_Keycode code, SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
    }
}

}  // namespace

// Scans the view column by column and takes the first two matches, so first_ and second_ are
// always different tiles. When it fails, first_ may still hold a lone unit from some view, so both
// are meaningful only after true.
bool ContextMenuSteps::find_units(qz7::MainWindow& w) {
    qz7::Game& g = *w.game;
    const auto player_unit = [&](const qz7::MapPosition& p) {
        const qz7::Ref<qz7::Unit> u = g.unit_at(p);
        return u && g.friendly_unit(u) && u->type_id == qz7::Game::land_type_id;
    };
    // The flag is local, so every scan starts afresh and a unit seen in an earlier view is not
    // paired with one from the present view.
    const auto two_on_view = [&] {
        bool first = false;
        for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
            for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
                const qz7::MapPosition p{x, y};
                // The view can reach past the map's edge, so the bounds are tested before
                // player_unit asks for the tile: with an offset of 90, 20 tiles across and a map
                // 100 wide, x from 100 to 109 is skipped.
                if (x >= w.map_width || y >= w.map_height || !qz7::smoke::tile_on_inner_view(w, p) ||
                    !player_unit(p))
                    continue;
                if (!first) {
                    first_ = p;
                    first = true;
                } else {
                    second_ = p;
                    return true;
                }
            }
        return false;
    };
    if (two_on_view()) return true;
    // Bring the player's units into view as the mini map would, one after another, until two show.
    for (int32_t x = 0; x < w.map_width; ++x)
        for (int32_t y = 0; y < w.map_height; ++y) {
            if (!player_unit({x, y})) continue;
            // Centring moves the map offsets, which two_on_view reads again on its next call.
            w.center_map_on_map_position({x, y}, true);
            if (two_on_view()) return true;
        }
    return false;
}

int ContextMenuSteps::step(qz7::MainWindow& w, int current, const Hooks& hooks) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    auto* menu = dynamic_cast<plat::ui::PopupMenuWindow*>(modal);
    // An open menu is itself the modal window, so this is false while the menu is up; the later
    // steps use it as the sign that the menu has closed.
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    if (current == kFirstStep) {
        started = true;
        if (!players_screen) return current;
        if (!find_units(w)) {
            std::fprintf(stderr, "context menu: two units of the player are not on the view\n");
            return kDone;
        }
        // The unchecked dereference relies on find_units having just found first_ on the inner
        // view.
        const plat::gfx::Point c = *w.mouse_map_position(first_);
        push_button(hooks.window(), c.x, c.y, SDL_BUTTON_RIGHT);
        ticks_ = 0;
        return kFirstStep + 1;
    }
    if (current == kFirstStep + 1) {
        if (!menu || !menu->is_visible()) {
            if (++ticks_ > 100) {
                std::fprintf(stderr, "context menu: the right click opened no menu\n");
                return kDone;
            }
            return current;
        }
        // Let it paint before the picture.
        if (++ticks_ < 5) return current;
        const plat::ui::Menu& m = menu->menu();
        const std::string operate = w.localized_text("#CMD_OPERATE=");
        bool has_operate = false, has_choice = false;
        for (const plat::ui::Menu::Item& i : m.items()) {
            // Operate counts even when greyed, but must match by id and by localized text. A
            // choice is an item that is neither a separator nor greyed.
            has_operate = has_operate || (i.id == 38 && i.text == operate);
            has_choice = has_choice || (!(i.flags & plat::ui::MF_SEPARATOR) && !(i.flags & plat::ui::MF_GRAYED));
        }
        // Where the campaign allows operational movement on land the menu has to list Operate;
        // otherwise one item that can be chosen is enough. In both cases the right click must also
        // have selected the very unit it hit.
        const bool operate_offered = w.game->campaign->operational_movement_land;
        ok = w.track_menu_popped_up && w.unit_position_selected && w.last_unit_position_selected == first_ &&
             (operate_offered ? has_operate : has_choice);
        if (!ok)
            std::fprintf(stderr, "context menu at (%d, %d): %d items, operate %d, selected %d\n", first_.x, first_.y,
                         m.item_count(), has_operate, w.unit_position_selected);
        // The picture is taken before Esc is queued, while the menu is still up, and is kept even
        // when the check failed.
        hooks.save_png(screenshot_path, hooks.screenshot());
        push_key(hooks.window(), SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        ticks_ = 0;
        return kFirstStep + 2;
    }
    if (current == kFirstStep + 2) {
        if (!players_screen) {
            if (++ticks_ > 100) {
                std::fprintf(stderr, "context menu: Esc left the menu open\n");
                ok = false;
                return kDone;
            }
            return current;
        }
        // Closing must clear both the menu flag and the selection. A failure is remembered in ok,
        // and the run still goes on to the second unit.
        const bool closed = !w.track_menu_popped_up && !w.unit_position_selected;
        if (!closed) std::fprintf(stderr, "context menu: closing left the menu flag or the selection\n");
        ok = ok && closed;
        const plat::gfx::Point c = *w.mouse_map_position(second_);
        hooks.click(c.x, c.y);
        ticks_ = 0;
        return kFirstStep + 3;
    }
    if (current == kFirstStep + 3) {
        // Looks for the selection on each tick and gives up on the twentieth without it; success
        // goes on at once.
        const bool selected = w.unit_position_selected && w.last_unit_position_selected == second_;
        if (!selected && ++ticks_ < 20) return current;
        if (!selected)
            std::fprintf(stderr, "context menu: the click on (%d, %d) after the menu selected nothing\n", second_.x,
                         second_.y);
        ok = ok && selected;
        // Let go of the unit again before the turn ends.
        const plat::gfx::Point c = *w.mouse_map_position(second_);
        push_button(hooks.window(), c.x, c.y, SDL_BUTTON_RIGHT);
        return kFirstStep + 4;
    }
    // The run ends only when the selection is gone and no modal window is left, so that the driver
    // gets back a plain player's screen.
    if (current == kFirstStep + 4) {
        if (!players_screen || w.unit_position_selected) return current;
        return kDone;
    }
    return kDone;
}

// Must come before click_item: it restarts the tick count and keeps the tile for the messages.
void UnitMenuCommand::right_click(qz7::MainWindow& w, const qz7::MapPosition& p, SDL_Window* window) {
    unit_ = p;
    ticks_ = 0;
    const plat::gfx::Point c = *w.mouse_map_position(p);
    push_right_click(window, c.x, c.y);
}

// The menu is looked up again on every tick, so no pointer to a closed window is kept between
// calls. The 101st tick without a visible menu is a failure.
UnitMenuCommand::Progress UnitMenuCommand::click_item(int32_t command, const char* what, const char* item,
                                                      const std::function<void(int, int)>& click) {
    auto* menu = dynamic_cast<plat::ui::PopupMenuWindow*>(plat::ui::windows().modal());
    if (!menu || !menu->is_visible()) {
        if (++ticks_ <= 100) return Progress::waiting;
        std::fprintf(stderr, "%s: the right click on (%d, %d) opened no menu\n", what, unit_.x, unit_.y);
        return Progress::failed;
    }
    // Let it paint before the click.
    if (++ticks_ < 5) return Progress::waiting;
    const MenuClick clicked = click_menu_item(*menu, command, click);
    if (clicked == MenuClick::clicked) return Progress::clicked;
    std::fprintf(stderr, "%s: the menu of (%d, %d) offers %s %s\n", what, unit_.x, unit_.y,
                 clicked == MenuClick::grayed ? "only a greyed" : "no", item);
    return Progress::failed;
}

// Turns the progress into a step number: from step 281 a click leads to 282, waiting stays at 281,
// and a failure gives whatever step the caller passed as failed.
int UnitMenuCommand::click_item_step(int current, int failed, int32_t command, const char* what, const char* item,
                                     const std::function<void(int, int)>& click) {
    switch (click_item(command, what, item, click)) {
        case Progress::waiting:
            return current;
        case Progress::clicked:
            return current + 1;
        case Progress::failed:
            break;
    }
    return failed;
}

int UnitDialogSteps::step(qz7::MainWindow& w, int current, const Hooks& hooks) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    qz7::GameDialog* dialog = dialog_of(modal);
    // The dialog counts as up only when the modal window is of the expected type, has its drawing
    // context and is wider than one pixel.
    const bool dialog_up = dialog && dialog->client_dc && dialog->client_width() > 1;
    if (current == first_step_) {
        started = true;
        if (!players_screen) return current;
        const std::optional<qz7::MapPosition> p = find_unit(w);
        if (!p) {
            std::fprintf(stderr, "%s: no unit of the player on the view to give it\n", what_);
            return kDone;
        }
        menu_.right_click(w, *p, hooks.window());
        return first_step_ + 1;
    }
    if (current == first_step_ + 1) {
        // menu_ keeps its own count. This one is held at zero so that the wait for the dialog
        // starts from nothing in the next step.
        ticks_ = 0;
        return menu_.click_item_step(current, kDone, command_, what_, item_, hooks.click);
    }
    if (current == first_step_ + 2) {
        if (!dialog_up) {
            if (++ticks_ <= 100) return current;
            std::fprintf(stderr, "%s: the %s item opened no dialog\n", what_, item_);
            return kDone;
        }
        // Let it paint before looking.
        if (++ticks_ < 5) return current;
        return first_step_ + 3;
    }
    if (current == first_step_ + 3) {
        // dialog is null here if the window has gone, so this test must come before the
        // dereferences below.
        if (!dialog_up) {
            std::fprintf(stderr, "%s: the dialog closed while it was looked at\n", what_);
            ok = false;
            return kDone;
        }
        // The look is repeated tick by tick until it returns true; only then is Cancel clicked.
        if (!look(*dialog, hooks)) return current;
        const plat::gfx::Rect cancel = cancel_rect(*dialog);
        hooks.click((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
        ticks_ = 0;
        return first_step_ + 4;
    }
    if (current == first_step_ + 4) {
        // With the dialog still modal this cannot be true, so it shows that Cancel closed it.
        if (players_screen) return kDone;
        if (++ticks_ <= 100) return current;
        std::fprintf(stderr, "%s: Cancel left the dialog open\n", what_);
        ok = false;
        return kDone;
    }
    return kDone;
}

}  // namespace qz7::smoke
