/*
 * Takes the AI summary box from its opening to the return of the player's screen, with the
 * caller's step number as the state. start() sends the keys once; drive() then runs each tick and
 * changes nothing until what it waits for is on screen. Step 170 checks the box and clicks a town,
 * 171 checks the map against the position kept in picked_, and 172 only waits after a failed
 * check. ok is set in 171 alone, so a run that ends elsewhere counts as failed.
 */
#include "tests/smoke/ai_view_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/ai/ai_dialog.h"
#include "engine/game.h"
#include "platform/ui/controls.h"
#include "platform/ui/look.h"
#include "platform/ui/window_system.h"

namespace qz7::smoke {

namespace {

namespace gfx = plat::gfx;

// The first line of the threatened towns: after the resource heading, a line ending in "(x,y)".
int first_town_line(plat::ui::ListBox& list, qz7::MapPosition& at) {
    // Bracketed lines above the heading are passed over. The last " (" is the one read, so "[A]
    // Town (old) (12,7)" gives 12 and 7. Without a match the result is -1 and the position stays
    // as it was.
    bool resources = false;
    for (int i = 0; i < list.get_count(); ++i) {
        const std::string line = list.get_text(i);
        resources = resources || line == "RESOURCE INFORMATION";
        int x = 0, y = 0;
        const size_t open = line.rfind(" (");
        if (resources && line[0] == '[' && open != std::string::npos &&
            std::sscanf(line.c_str() + open, " (%d,%d)", &x, &y) == 2) {
            at = {x, y};
            return i;
        }
    }
    return -1;
}

}  // namespace

bool AiViewSteps::start(int& step, const Keys& keys) {
    if (!wanted() || started_) return false;
    started_ = true;
    keys.key(SDLK_F9, SDL_SCANCODE_F9);
    keys.text("`");
    step = kFirstStep;
    return true;
}

void AiViewSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    auto* d = dynamic_cast<qz7::AiDialog*>(modal);
    plat::ui::ListBox* list = d ? d->list_box(qz7::AiDialog::kList) : nullptr;
    // The list must be filled and the box have no repaint pending, or the pixels checked below
    // would be too early.
    const bool box_up = d && d->is_visible() && list && list->get_count() > 0 && !d->is_invalid();
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn &&
                                !w.run_end_turn;
    if (step == kFirstStep && box_up) {
        // The first two ready ticks are let go; the third takes the picture.
        if (++ticks_ < 3) return;
        const gfx::Bitmap shot = hands.screenshot();
        hands.save_png(screenshot_path, shot);
        const int line = first_town_line(*list, picked_);
        const bool legend = list->get_text(0) == "AI DEFINITIONS";
        if (!legend) std::fprintf(stderr, "ai view: the summary does not start with its legend\n");
        if (line < 0) std::fprintf(stderr, "ai view: no threatened town is listed\n");
        // The box as the system draws it: its caption, and the list's first line lit by nothing.
        const gfx::Rect origin = w.window_rect();
        // Window rectangles are in screen coordinates, the picture starts at the main window's
        // corner.
        const gfx::Rect box = d->window_rect().offset(-origin.left, -origin.top);
        const gfx::Rect rows = list->window_rect().offset(-origin.left, -origin.top);
        const bool caption = (shot.pixel(box.left + 4, box.top + 4) & 0xFFFFFF) == plat::ui::look::kCaption;
        const bool list_face = (shot.pixel(rows.right - 24, rows.bottom - 4) & 0xFFFFFF) == plat::ui::look::kWindow;
        if (!caption || !list_face) std::fprintf(stderr, "ai view: caption %d, list %d\n", caption, list_face);
        if (!legend || line < 0 || !caption || !list_face || line - list->top_index() >= list->visible_rows()) {
            d->end_dialog(2);
            step = kFirstStep + 2;
            return;
        }
        const int row = line - list->top_index();
        // Aims at the middle of the row, so row 3 lies three and a half row heights down the list.
        hands.click(rows.left + 20, rows.top + 1 + row * plat::ui::ListBox::kRowHeight +
                                        plat::ui::ListBox::kRowHeight / 2);
        step = kFirstStep + 1;
    } else if (step == kFirstStep + 1 && players_screen) {
        // Centred on the town, which the click selected.
        const qz7::MapPosition offsets = w.scaled_map_offsets(picked_);
        const bool centred = w.map_offset_x == offsets.x && w.map_offset_y == offsets.y;
        // The town's tile may be selected as a unit's or as a resource's position; either will do.
        const bool selected = (w.unit_position_selected && w.last_unit_position_selected == picked_) ||
                              (w.resource_position_selected && w.last_resource_position_selected == picked_);
        ok = centred && selected && !w.dialog_popped_up;
        if (!ok)
            std::fprintf(stderr, "ai view: picked (%d,%d), centred %d, selected %d\n", picked_.x, picked_.y, centred,
                         selected);
        step = kPlayersScreenStep;
    } else if (step == kFirstStep + 2 && players_screen) {
        step = kPlayersScreenStep;
    }
}

}  // namespace qz7::smoke
