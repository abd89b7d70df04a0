// The mouse over the HUD of a game: a game-menu button lights up and names itself in the info bar
// (a disabled one in grey, without the light), and resting on a flag strip pauses the flashing of the
// active units while the flag tips show. Leaving either lets the flashing start again.
#include "app/main_window.h"
#include "engine/game.h"
#include "sound/sound.h"

namespace qz7 {
namespace {

using plat::gfx::Rect;

// The picture a game-menu id lights up with; 0 for an id whose button stays blank in its set.
int32_t hover_picture(int32_t id) {
    if (id >= 1 && id <= 14) return id;
    switch (id) {
        case 15:
            return 15;
        case 24:
        case 38:
            return 10;
        case 51:
            return 9;
        case 67:
            return 11;
        case 70:
        case 84:
            return 14;
        default:
            return 0;
    }
}

// The help text key of a game-menu id; none for a blank button.
const char* hover_text_key(int32_t id) {
    static const char* const first_set[14] = {
        "#GAME_MENU_TEXT_1=",  "#GAME_MENU_TEXT_2=",  "#GAME_MENU_TEXT_3=",  "#GAME_MENU_TEXT_4=",
        "#GAME_MENU_TEXT_5=",  "#GAME_MENU_TEXT_6=",  "#GAME_MENU_TEXT_7=",  "#GAME_MENU_TEXT_8=",
        "#GAME_MENU_TEXT_9=",  "#GAME_MENU_TEXT_10=", "#GAME_MENU_TEXT_11=", "#GAME_MENU_TEXT_12=",
        "#GAME_MENU_TEXT_13=", "#GAME_MENU_TEXT_14="};
    if (id >= 1 && id <= 14) return first_set[id - 1];
    if (id == 15) return "#GAME_MENU_TEXT_1a=";
    const int32_t picture = hover_picture(id);
    return picture == 0 ? nullptr : first_set[picture - 1];
}

}  // namespace

std::optional<Rect> MainWindow::morale_flag_strip_rect() {
    const int32_t n = game ? game->major_country_list_count() : 0;
    if (n < 1 || n > 8) return std::nullopt;
    const RectArray flags = morale_flag_rect_array();
    return Rect{flags[1].left, flags[1].top, flags[n].right, flags[n].bottom};
}

bool MainWindow::flashing_may_resume() const {
    return !(unit_position_selected && (selected_unit_is_moveable || unit_moved)) && !placing_new_unit &&
           !operating_unit && !unloading_unit && !temporarily_hiding_units && !playing_replay;
}

void MainWindow::hover_game_menu(int x, int y) {
    const Options& o = *game->options;
    const RectArray places = game_menu_button_rectangles();
    const int32_t first_id = 14 * game_menu_buttons_offset;
    const bool enabled =
        !unit_permanently_moved &&
        ((unit_moved && o.undo_moves) ||
         (!placing_new_unit && !operating_unit && !unloading_unit && (!playing_replay || o.network)));
    if (enabled) {
        for (int32_t i = 1; i <= 14 && last_button_highlighted <= 0; ++i) {
            const int32_t id = i + first_id;
            if (!mouse_on_rect(places[i], x, y) || last_button_highlighted == id) continue;
            last_button_highlighted = id;
            const bool disabled = game_menu_button_states.item(id) == 4;
            if (!disabled) {
                stop_active_units_flashing(true);
                if (const int32_t picture = hover_picture(id)) draw_game_menu_button_to_screen(picture, 2);
                if (Sound* s = sound_effects ? dynamic_cast<Sound*>(sound.get()) : nullptr)
                    s->play_hover_click();
            }
            const char* key = hover_text_key(id);
            const std::string text = key ? localized_text(key) : std::string();
            if (disabled)
                draw_disabled_message_text_to_screen(text);
            else
                draw_message_text_to_screen(text);
        }
    }
    if (last_button_highlighted <= 0) return;
    // A highlight of another set (the set changed under the mouse) is left as surely as a rectangle.
    const int32_t place = last_button_highlighted - first_id;
    if (place >= 1 && place <= 14 && mouse_on_rect(places[place], x, y)) return;
    if (game_menu_button_states.item(last_button_highlighted) != 4)
        if (const int32_t picture = hover_picture(last_button_highlighted))
            draw_game_menu_button_to_screen(picture, 1);
    last_button_down = -1;
    last_button_highlighted = -1;
    if (!mouse_on_rect(game_menu_area_rect(), x, y)) {
        draw_message_text_to_screen("");
        if (flashing_may_resume()) start_delay_timer();
    }
}

void MainWindow::hover_flag_strips(int x, int y) {
    const auto on = [&](const std::optional<Rect>& strip) { return strip && mouse_on_rect(*strip, x, y); };
    const bool over = on(flag_strip_rect()) || on(morale_flag_strip_rect());
    if (!tip_shown && over) {
        stop_active_units_flashing(false);
        tip_shown = true;
    } else if (tip_shown && !over) {
        tip_shown = false;
        if (flashing_may_resume()) start_delay_timer();
    }
}

}  // namespace qz7
