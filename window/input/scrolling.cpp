// One step of the view's scrolling and of the active units' blinking per tick of timer 1, and the
// timeout of the chat lines on timer 3. Each step returns at once: nothing here waits.
#include <algorithm>

#include "app/failure_handling.h"
#include "platform/screen.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

bool key_held(int vk) { return plat::ui::key_state(vk) < 0; }

enum class Direction { none, left, right, up, down };

}  // namespace

void MainWindow::animate_scroll(bool arrow_keys_enabled) try {
    if (track_menu_popped_up) return;
    const int32_t old_x = map_offset_x, old_y = map_offset_y;
    // The edges are the screen's, not the window's: in a window the cursor must leave it to scroll.
    const plat::gfx::Point cursor = plat::ui::cursor_pos();
    const int32_t screen_width = plat::system_metrics(plat::SM_CXSCREEN);
    const int32_t screen_height = plat::system_metrics(plat::SM_CYSCREEN);
    const int32_t tapped = arrow_key_pressed;
    arrow_key_pressed = 0;
    auto pressed = [&](int vk) { return arrow_keys_enabled && (key_held(vk) || tapped == vk); };
    Direction d = Direction::none;
    if (cursor.x == 0 || pressed(plat::ui::VK_LEFT))
        d = Direction::left;
    else if (cursor.x == screen_width - 1 || pressed(plat::ui::VK_RIGHT))
        d = Direction::right;
    else if (cursor.y == 0 || pressed(plat::ui::VK_UP))
        d = Direction::up;
    else if (cursor.y == screen_height - 1 || pressed(plat::ui::VK_DOWN))
        d = Direction::down;

    switch (d) {
        case Direction::left:
            if (map_offset_x > 0) {
                map_offset_x = clamp_view_offsets(map_offset_x - 2, map_offset_y).x;
                draw_map_layers_on_background();
                draw_map_position_text_to_screen(map_offset_x, last_map_position.y);
                draw_map_to_screen();
            }
            break;
        case Direction::right:
            // The last step may leave the view one column past the map's last column.
            if (max_visible_horizontal_tiles() < map_width - map_offset_x) {
                map_offset_x = clamp_view_offsets(map_offset_x + 2, map_offset_y).x;
                draw_map_layers_on_background();
                if (map_offset_x + last_map_x_before_scroll < map_width)
                    draw_map_position_text_to_screen(map_offset_x + last_map_x_before_scroll, last_map_position.y);
                draw_map_to_screen();
            }
            break;
        case Direction::up:
            if (map_offset_y > 0) {
                map_offset_y -= 1;
                draw_map_layers_on_background();
                draw_map_position_text_to_screen(last_map_position.x, map_offset_y);
                draw_map_to_screen();
            }
            break;
        case Direction::down:
            if (max_visible_vertical_tiles() < map_height - map_offset_y) {
                map_offset_y += 1;
                draw_map_layers_on_background();
                if (map_offset_y + last_map_y_before_scroll < map_height)
                    draw_map_position_text_to_screen(last_map_position.x, map_offset_y + last_map_y_before_scroll);
                draw_map_to_screen();
            }
            break;
        case Direction::none:
            break;
    }
    if (map_offset_x == old_x && map_offset_y == old_y) return;
    // A route being laid out stays on the map as it moves.
    if (!unit_controlled_movement_list->is_empty() && !unit_moved) {
        draw_map_surface_to_buffer();
        draw_unit_controlled_movement_path_to_buffer();
        draw_map_to_screen_from_buffer();
    }
    draw_mini_map_to_screen();
    draw_scroll_box_to_screen(map_offset_x, map_offset_y);
}
QZ7_WINDOW_GUARD("animate_scroll")

void MainWindow::animate_unit_flashing() try {
    if (!unit_flash_timer.started || !unit_flash_timer.has_expired()) return;
    if (zoom == 4) {
        draw_activation_sprites_to_buffer(active_units_flashing);
        draw_map_to_buffer_dc();
        draw_client_buffer_game_rect_to_screen();
    } else {
        const VisibleTiles v = visible_tiles(*this);
        draw_map_surface_to_buffer();
        Campaign& c = campaign_of(*this);
        for (int32_t x = v.x0; x <= v.x1; ++x)
            for (int32_t y = v.y0; y <= v.y1; ++y) {
                if (!v.painted(x, y)) continue;
                if (!unit_can_still_act(c.unit_map->item(x, y))) continue;
                if (active_units_flashing)
                    draw_unit_activation_second_sprite_to_buffer(x, y);
                else if (zoom != 0)
                    // At full size the composed map already wears the first set.
                    draw_unit_activation_first_sprite_to_buffer(x, y);
            }
        // The names stay over the marks, as they stand over the first set in the composed map.
        if (buffer_surface() && base_surface()) restore_map_texts(*base_surface(), *buffer_surface());
        draw_national_morale_to_buffer();
        draw_map_to_screen_from_buffer();
    }
    active_units_flashing = !active_units_flashing;
}
QZ7_WINDOW_GUARD("animate_unit_flashing")

void MainWindow::expire_chat_lines() try {
    kill_timer(3);
    if (!chat_list || !initialized || !game) return;
    static const char* const switch_labels[] = {"F1 - DEBUGSAVE", "F2 - DEBUGLOGS", "F3 - DEBUGAI"};
    const bool switches[] = {debug_save, debug_logs, debug_ai};
    const size_t before = chat_list->size();
    std::erase_if(*chat_list, [&](const ChatStruct& line) {
        for (size_t i = 0; i < 3; ++i)
            if (switches[i] && line.string == switch_labels[i]) return false;
        return true;
    });
    if (chat_list->size() == before || lost_surfaces()) return;
    draw_map_layers_on_background();
    draw_map_to_screen();
}
QZ7_WINDOW_GUARD("expire_chat_lines")

}  // namespace qz7
