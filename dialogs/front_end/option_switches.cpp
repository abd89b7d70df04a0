// The switches and style pickers of the options dialog: what they show, the presses that flip them
// and the previews of the border and counter styles.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/options_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Indexed by picker: 0 borders, 1 land counters, 2 naval counters. kStyleTop holds the highest
// value of the same picker, so borders run from 0 to 3 and both counter styles from 0 to 2; keep
// the two arrays in step.
constexpr const char* kStyleKeys[3] = {"#BORDER_STYLE=", "#LAND_COUNTER_STYLE=", "#NAVAL_COUNTER_STYLE="};
constexpr int32_t kStyleTop[3] = {3, 2, 2};

}  // namespace

// `n` counts from 1 and must not exceed kSwitches. The order has to match kSwitchOffsets and the
// numbered "#OPTIONS_TEXT_" labels, which use the same `n`.
const char* OptionsDialog::switch_key(int32_t n) {
    static constexpr const char* keys[kSwitches] = {
        "#3D_UNITS=",    "#NATIONAL_COLORS=", "#LAST_TURN_SUMMARY=", "#MESSAGES=",
        "#FOG_OF_WAR=",  "#WEATHER=",         "#UNDO_MOVES=",        "#RETREATS=",
        "#SHOW_MOVES=",  "#QUICK_ANIMATION=", "#QUICK_LOGIC=",       "#MESSAGES_AI_TURN="};
    return keys[n - 1];
}

bool OptionsDialog::switch_on(int32_t n) const {
    return setting(switch_key(n)) == 1;
}

// Switches 1 to 4 can be pressed at any time, 5 to 8 during set-up or when the game allows
// changes, and 9 to 12 only with options().ai set. Switch 10 also hangs on switch 9: with ai set
// and "#SHOW_MOVES=" at 0, 10 is refused while 11 still works.
bool OptionsDialog::switch_clickable(int32_t n) const {
    if (n <= 4) return true;
    if (n <= 8) return setup_variant() || options().allow_changes;
    if (n == 10) return options().ai && setting("#SHOW_MOVES=") == 1;
    return options().ai;
}

// Just the left and top of `at` count; the size is the bitmap's own, so a caller may leave right
// and bottom at 0. An absent bitmap draws nothing.
void OptionsDialog::draw_bitmap(plat::gfx::Dc& target, const plat::gfx::BitmapRef& bitmap, const Rect& at) const {
    if (!bitmap) return;
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(client_dc.get());
    dc->select(bitmap);
    plat::gfx::bit_blt(target, at.left, at.top, bitmap->width(), bitmap->height(), dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

void OptionsDialog::draw_switch(plat::gfx::Dc& target, int32_t n, SwitchImage image) const {
    const Rect r = switch_rect(n);
    if (image == SwitchImage::off) return draw_bitmap(target, switch_off_bitmap, r);
    const plat::gfx::DcRef& source = image == SwitchImage::on ? switch_on_dc : switch_disabled_dc;
    // The see-through colour is the top left pixel of the "on" picture for the disabled picture
    // too, so switch_on_dc is needed in both cases.
    if (!source || !switch_on_dc) return;
    plat::gfx::transparent_blt(target, r.left, r.top, r.width(), r.height(), *source, 0, 0,
                               switch_on_dc->get_pixel(0, 0));
}

// At either end of the range a picture of its own replaces the plain arrow pair: a border style of
// 0 takes small_arrowsa, 3 takes small_arrowsb, and 1 or 2 the plain pair. `only_ends` skips the
// plain pair where the caller has already drawn it.
void OptionsDialog::draw_rest_arrows(plat::gfx::Dc& target, int32_t picker, bool only_ends) {
    const int32_t v = setting(kStyleKeys[picker]);
    const Rect r = style_arrows_rect(picker);
    if (v == 0)
        draw_bitmap(target, small_arrowsa_bitmap, r);
    else if (v == kStyleTop[picker])
        draw_bitmap(target, small_arrowsb_bitmap, r);
    else if (!only_ends)
        draw_bitmap(target, small_arrows_bitmap, r);
}

void OptionsDialog::draw_switches_to_buffer() try {
    plat::gfx::Dc& buffer = *client_buffer_dc;
    // Everything is first laid down in its off or plain state, and the stored settings are then
    // drawn over it.
    for (int32_t n = 1; n <= 14; ++n) draw_switch(buffer, n, SwitchImage::off);
    for (int32_t picker = 0; picker < 3; ++picker) draw_bitmap(buffer, small_arrows_bitmap, style_arrows_rect(picker));
    main_.load_settings(settings_path());
    for (int32_t n = 1; n <= 8; ++n)
        if (switch_on(n)) draw_switch(buffer, n, switch_clickable(n) ? SwitchImage::on : SwitchImage::disabled);
    // Without ai, switches 9 to 12 keep the off picture whatever the settings hold.
    if (options().ai)
        for (int32_t n = 9; n <= 12; ++n)
            if (switch_on(n)) draw_switch(buffer, n, switch_clickable(n) ? SwitchImage::on : SwitchImage::disabled);
    if (borders()) {
        // 13 and 14 are one choice between two halves of the border style: 0 and 1 light 13, 2 and
        // 3 light 14.
        draw_switch(buffer, setting("#BORDER_STYLE=") <= 1 ? 13 : 14, SwitchImage::on);
        draw_rest_arrows(buffer, 0, true);
    }
    draw_rest_arrows(buffer, 1, true);
    draw_rest_arrows(buffer, 2, true);
}
QZ7_DIALOG_GUARD("draw_switches_to_buffer")

void OptionsDialog::flip_switch(int32_t n) {
    const std::string key = switch_key(n);
    const bool was_on = switch_on(n);
    main_.write_switch_setting(key, was_on, !was_on, settings_path());
    draw_switch(*client_dc, n, was_on ? SwitchImage::off : SwitchImage::on);
    // The 3D setting picks the unit figure in both counter previews, so they are redrawn after the
    // new value is written.
    if (n == 1) {
        draw_land_counter_sprites_to_screen();
        draw_naval_counter_sprites_to_screen();
    } else if (n == 9) {
        // Switch 10 can't be pressed while 9 is off. Turning 9 off therefore stores quick
        // animation as on if it was 0, and shows 10 disabled with a grey label; turning 9 on again
        // brings back its gold label and, with the setting at 1, its lit picture.
        if (was_on) {
            if (setting("#QUICK_ANIMATION=") == 0)
                main_.write_switch_setting("#QUICK_ANIMATION=", false, true, settings_path());
            draw_switch(*client_dc, 10, SwitchImage::disabled);
            draw_label_to_screen(10, false);
        } else {
            if (setting("#QUICK_ANIMATION=") == 1) draw_switch(*client_dc, 10, SwitchImage::on);
            draw_label_to_screen(10, true);
        }
    }
    if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
}

// Returns true only if a control changed a style. A hit on a control that can't act ends the
// search with false.
bool OptionsDialog::press_style_control(int x, int y) {
    const bool has_borders = borders();
    struct Control {
        Rect rect;
        int32_t picker;
        int32_t step;  // the new value is v + step
        bool acts;
    };
    const int32_t b = setting("#BORDER_STYLE="), l = setting("#LAND_COUNTER_STYLE="),
                  n = setting("#NAVAL_COUNTER_STYLE=");
    // `acts` keeps the stored value in range. Switches 13 and 14 move the border style by 2, which
    // changes the half and keeps the place within it: from 3, switch 13 gives 1; from 0, switch 14
    // gives 2. The two switches must stay the first entries, since the code below tells them from
    // arrows by index.
    const Control controls[] = {
        {switch_rect(13), 0, -2, has_borders && b >= 2},
        {switch_rect(14), 0, 2, has_borders && b <= 1},
        {style_upper_arrow_rect(0), 0, -1, has_borders && b > 0},
        {style_lower_arrow_rect(0), 0, 1, has_borders && b < 3},
        {style_upper_arrow_rect(1), 1, -1, l > 0},
        {style_lower_arrow_rect(1), 1, 1, l < 2},
        {style_upper_arrow_rect(2), 2, -1, n > 0},
        {style_lower_arrow_rect(2), 2, 1, n < 2},
    };
    for (size_t i = 0; i < std::size(controls); ++i) {
        const Control& c = controls[i];
        if (!mouse_on_rect(c.rect, x, y)) continue;
        if (!c.acts) return false;
        if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
        const int32_t v = setting(kStyleKeys[c.picker]);
        const std::string key = kStyleKeys[c.picker];
        main_.write_integer_setting(key, static_cast<float>(v), v + c.step, settings_path());
        const bool arrow = i >= 2;
        if (!arrow) {
            draw_switch(*client_dc, i == 0 ? 13 : 14, SwitchImage::on);
            draw_switch(*client_dc, i == 0 ? 14 : 13, SwitchImage::off);
        } else {
            // The pressed arrow picture stays until on_left_button_up draws the arrows at rest.
            draw_bitmap(*client_dc, c.step < 0 ? small_down_arrowa_bitmap : small_down_arrowb_bitmap, c.rect);
        }
        if (c.picker == 0)
            draw_border_sprite_to_screen();
        else
            draw_counter_preview(c.picker);
        if (c.picker == 0 && arrow) {
            // An arrow can carry the style across the middle, so the switches must follow: from 2
            // the upper arrow gives 1 and lights 13. The border preview has just reloaded the
            // settings, so the new value is read here.
            const int32_t now = setting("#BORDER_STYLE=");
            if (c.step < 0 && now <= 1) {
                draw_switch(*client_dc, 13, SwitchImage::on);
                draw_switch(*client_dc, 14, SwitchImage::off);
            } else if (c.step > 0 && now >= 2) {
                draw_switch(*client_dc, 14, SwitchImage::on);
                draw_switch(*client_dc, 13, SwitchImage::off);
            }
        }
        return true;
    }
    return false;
}

void OptionsDialog::on_left_button_down(int, int x, int y) try {
    const std::vector<Rect> rects = button_rect_array();
    for (int32_t i = 0; i <= last_button(); ++i) {
        // State 4 marks a disabled button, which takes no press.
        if (!mouse_on_rect(rects[static_cast<size_t>(i)], x, y) || button_states[static_cast<size_t>(i)] == 4) continue;
        draw_button_to_screen(i, 3);
        last_button_down = i;
        if (main_.sound_effects && main_.sound) main_.sound->play_button_click();
    }
    main_.load_settings(settings_path());
    for (int32_t n = 1; n <= kSwitches; ++n) {
        if (!mouse_on_rect(switch_rect(n), x, y)) continue;
        if (switch_clickable(n)) flip_switch(n);
        // A press on a switch ends here even when the switch is not clickable.
        return;
    }
    press_style_control(x, y);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void OptionsDialog::on_left_button_up(int, int x, int y) try {
    if (last_button_down != -1) {
        // The press is cleared before the command runs, because the command may open another
        // dialog or close this one.
        const int32_t pressed = last_button_down;
        draw_button_to_screen(pressed, 1);
        last_button_down = -1;
        last_button_highlighted = -1;
        if (mouse_on_rect(button_rect_array()[static_cast<size_t>(pressed)], x, y))
            on_menu_command(return_button_menu_constant(pressed));
    }
    // The command above may have cleared `painted` or closed the dialog; the arrows are then left
    // alone.
    if (!has_skin_resources() || !painted) return;
    // The plain pair has to be drawn as well here, to cover a pressed arrow left on the screen.
    if (borders()) draw_rest_arrows(*client_dc, 0, false);
    draw_rest_arrows(*client_dc, 1, false);
    draw_rest_arrows(*client_dc, 2, false);
}
QZ7_DIALOG_GUARD("on_left_button_up")

// ---- Previews ----

void OptionsDialog::draw_border_sprite_to_screen() try {
    main_.load_settings(settings_path());
    const Rect a = style_arrows_rect(0);
    // The back buffer holds no preview, so copying from it wipes the old one before the new one is
    // drawn.
    plat::gfx::bit_blt(*client_dc, a.left + 64, a.top, 64, 64, client_buffer_dc.get(), a.left + 64, a.top,
                       plat::gfx::SRCCOPY);
    const int32_t s = setting("#BORDER_STYLE=");
    // A hand-edited style outside its range shows no preview.
    if (s < 0 || s > 3) return;
    // Styles 0 to 3 use frames 1, 11, 21 and 31.
    draw_sheet_frame(*client_dc, a.left, a.top, border_sprites, 10 * s + 1, true);
}
QZ7_DIALOG_GUARD("draw_border_sprite_to_screen")

void OptionsDialog::draw_counter_preview(int32_t picker) {
    main_.load_settings(settings_path());
    const Rect a = style_arrows_rect(picker);
    plat::gfx::bit_blt(*client_dc, a.right, a.top - 16, 128, 80, client_buffer_dc.get(), a.right, a.top - 16,
                       plat::gfx::SRCCOPY);
    const int32_t s = setting(kStyleKeys[picker]);
    if (s < 0 || s > 2) return;
    // Style 0 shows frame 6 and style 1 frame 15; style 2 has no counter, just the unit figure.
    if (s < 2) draw_sheet_frame(*client_dc, a.right, a.top + 5, counter_sprites, 9 * s + 6, true);
    const bool three_d = setting("#3D_UNITS=") == 1;
    // With 3D units the land figure is 1 and the naval one 2; without, they are 3 and 4. The
    // figure is drawn last so that it lies over the counter.
    const int32_t figure = picker == 1 ? (three_d ? 1 : 3) : (three_d ? 2 : 4);
    draw_sheet_frame(*client_dc, a.right + 24, a.top - 5, unit_sprites, figure, true);
}

void OptionsDialog::draw_land_counter_sprites_to_screen() try {
    draw_counter_preview(1);
}
QZ7_DIALOG_GUARD("draw_land_counter_sprites_to_screen")

void OptionsDialog::draw_naval_counter_sprites_to_screen() try {
    draw_counter_preview(2);
}
QZ7_DIALOG_GUARD("draw_naval_counter_sprites_to_screen")

}  // namespace qz7
