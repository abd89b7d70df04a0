// The settings dialog: set-up, layout, painting, the close button and the four switches.
#include "dialogs/front_end/settings_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

struct SwitchRow {
    const char* label;
    const char* key;
};
// The row number is the switch number everywhere: enabled, checked, the rectangles and
// write_switch all use it as index. A changed order must be matched by the sound_effects, music
// and tool_tips constants.
constexpr SwitchRow kSwitches[4] = {
    {"#SETTINGS_MENU_TEXT_2=", "#SOUND_EFFECTS="},
    {"#SETTINGS_MENU_TEXT_3=", "#MUSIC="},
    {"#SETTINGS_MENU_TEXT_4=", "#TOOL_TIPS="},
    {"#SETTINGS_MENU_TEXT_5=", "#MULTIPLAYER_QUICK_ANIMATION="},
};

}  // namespace

void SettingsDialog::activate_dialog(plat::ui::Window& window) try {
    keep_opener(window);
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

// ---- Layout ----

Rect SettingsDialog::close_button_rect() const {
    // Centred across the window and measured up from the skin's bottom edge. A 1024 by 768 client
    // area with a skin 600 high gives cx = 512 and yb = 684, so the button spans 403 to 621 and
    // 597 to 637.
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx - 109, yb - 87, cx + 109, yb - 47};
}
Rect SettingsDialog::switch_rect(int32_t n) const {
    // Rows are 41 pixels apart: switch 0 starts at y0() + 265 and switch 3 at y0() + 388. The size
    // comes from the loaded pictures, so setup_dialog must have loaded them.
    const int32_t left = x0() + 148, top = y0() + 265 + 41 * n;
    return {left, top, left + switches.width(), top + switches.height()};
}
Rect SettingsDialog::text_rect(int32_t n) const {
    const Rect s = switch_rect(n);
    // The label starts 13 pixels right of its switch and is 187 wide, with the height of the
    // switch picture.
    return {s.right + 13, s.top, s.right + 200, s.bottom};
}
// ---- Set-up and painting ----

void SettingsDialog::setup_dialog() try {
    // Null when the opener is not a GameDialog; on_paint then captures the main window's picture
    // instead.
    parent_window = dynamic_cast<GameDialog*>(&make_parent());
    Setup frame;
    frame.skin = "settings_dialog.bmp";
    frame.button_sheet = "menu_buttons.bmp";
    frame.cell_width = 219;
    frame.cell_height = 40;
    frame.list = main_.show_main_screen ? SkinList::base : SkinList::by_side;
    setup_frame(frame);
    down_arrowa_bitmap = load_skin(main_, execution_path, *client_dc, "down_arrowa.bmp", SkinList::base);
    down_arrowb_bitmap = load_skin(main_, execution_path, *client_dc, "down_arrowb.bmp", SkinList::base);
    switches = SwitchPictures::load(main_, execution_path, *client_dc);
    const Rect box = video_mode_box_rect();
    video_mode_box_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    video_mode_box_buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, box.width(), box.height());
    video_mode_box_buffer_dc->select(video_mode_box_buffer_bitmap);
    build_video_mode_list();
    // A missing sound object and a disabled one count the same: the sound and music switches are
    // then locked, while the later ones stay usable.
    const bool device = main_.sound && main_.sound->enabled();
    for (int32_t n = 0; n < 4; ++n) {
        enabled[n] = n >= tool_tips || device;
        // Read whether or not the switch is enabled, so a locked switch can still be checked and
        // gets the disabled look.
        checked[n] = setting_switch_on(main_.real_setting_value(kSwitches[n].key));
    }
    // Lets the first paint capture the opener's picture, which happens only when the main screen
    // is not shown.
    run_once = true;
}
QZ7_DIALOG_GUARD("setup_dialog")

void SettingsDialog::on_paint() try {
    if (!has_skin_resources()) return;
    const Rect cover = cover_window().client_rect();
    place_over_cover({cover.width(), cover.height()});
    change_cursor_to_wait();
    // Over the main screen the background comes from that window's buffer on each paint. Elsewhere
    // it is taken from the screen.
    if (main_.show_main_screen) {
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, cover.width(), cover.height(), main_.client_buffer_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
    } else if (run_once) {
        // The opener's picture as it stands on the screen, captured once.
        const plat::gfx::DcRef& shown = parent_window ? parent_window->client_dc : main_.client_dc;
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, cover.width(), cover.height(), shown.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        // Later paints draw over the first capture. Another one could pick up this dialog's own
        // picture from the screen.
        run_once = false;
    }
    draw_bitmap_at(*client_buffer_dc, {x0(), y0()}, dialog_bitmap);
    const Rect box = video_mode_box_rect();
    // Saved after the skin is drawn and before the video mode text and highlight, so the copy
    // holds the bare box.
    plat::gfx::bit_blt(*video_mode_box_buffer_dc, 0, 0, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
    draw_button_to_buffer(0, 1);
    draw_switches_to_buffer();
    draw_video_mode_text_to_buffer();
    draw_highlight_box_to_buffer(last_item_selected);
    plat::gfx::bit_blt(*client_dc, 0, 0, client_width(), client_height(), client_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    // Labels are drawn on the screen only, so they must follow the full copy above, which would
    // cover them.
    draw_text_to_screen();
    if (main_.show_main_screen) draw_help_text("#SETTINGS_MENU=");
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void SettingsDialog::draw_switches_to_buffer() try {
    for (int32_t n = 0; n < 4; ++n) switches.draw(*client_buffer_dc, corner(switch_rect(n)), SwitchLook::off);
    // A locked switch that is not checked keeps the plain off picture; only its grey label shows
    // that it cannot be used.
    for (int32_t n = 0; n < 4; ++n)
        if (checked[n])
            switches.draw(*client_buffer_dc, corner(switch_rect(n)), enabled[n] ? SwitchLook::on : SwitchLook::disabled);
}
QZ7_DIALOG_GUARD("draw_switches_to_buffer")

void SettingsDialog::draw_switches_to_screen() try {
    // Drawing the off picture first clears the mark of a switch that has just been turned off.
    for (int32_t n = 0; n < 4; ++n) switches.draw(*client_dc, corner(switch_rect(n)), SwitchLook::off);
    for (int32_t n = 0; n < 4; ++n)
        if (checked[n])
            switches.draw(*client_dc, corner(switch_rect(n)), enabled[n] ? SwitchLook::on : SwitchLook::disabled);
}
QZ7_DIALOG_GUARD("draw_switches_to_screen")

void SettingsDialog::draw_label(int32_t n) {
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), " " + main_.localized_text(kSwitches[n].label),
                                        text_rect(n), TEXT_LEFT, Fonts::arial_14_semibold_font(),
                                        enabled[n] ? gold_font_color : medium_grey_font_color, black, true, true, false);
}

void SettingsDialog::draw_text_to_screen() try {
    for (int32_t n = 0; n < 4; ++n) draw_label(n);
}
QZ7_DIALOG_GUARD("draw_text_to_screen")

// ---- Mouse and commands ----

void SettingsDialog::on_mouse_move(int, int x, int y) try {
    if (!has_skin_resources()) return;
    hover_close_button(x, y, "#SETTINGS_MENU_TEXT_1=", "#SETTINGS_MENU=");
}
QZ7_DIALOG_GUARD("on_mouse_move")

void SettingsDialog::on_left_button_down(int, int x, int y) try {
    if (!has_skin_resources()) return;
    if (mouse_on_rect(close_button_rect(), x, y)) {
        draw_button_to_screen(0, 3);
        last_button_down = 0;
        // The click follows the state shown in the dialog, so a change made a moment ago already
        // counts.
        if (checked[sound_effects] && main_.sound) main_.sound->play_button_click();
    }
    press_list(x, y);
    press_switch(x, y);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void SettingsDialog::press_switch(int x, int y) {
    for (int32_t n = 0; n < 4; ++n) {
        if (!mouse_on_rect(switch_rect(n), x, y)) continue;
        // A press on a locked switch ends here, with no change, redraw or sound.
        if (!enabled[n]) return;
        // Flipped before the setters run, because write_switch takes the new state from
        // checked[n].
        checked[n] = !checked[n];
        switch (n) {
            case sound_effects:
                set_sound_mode();
                break;
            case music:
                set_music_mode();
                break;
            case tool_tips:
                set_tool_tips_mode();
                break;
            default:
                set_quick_animation();
                break;
        }
        // The music timer picks the music up again, or finds it stopped.
        if (n == music && enabled[music]) main_.start_music_timer();
        draw_switches_to_screen();
        draw_label(n);
        // The sound effects switch asks for its sound in both directions; the others do so only
        // while effects are checked.
        if ((n == sound_effects || checked[sound_effects]) && main_.sound) main_.sound->play_menu_selection();
        return;
    }
}

void SettingsDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    if (!has_skin_resources()) return;  // the button closed the dialog
    release_arrows(x, y);
}
QZ7_DIALOG_GUARD("on_left_button_up")

void SettingsDialog::on_menu_command(int id) try {
    // Each switch is written and applied when it is pressed, so closing has no switch changes left
    // to save.
    if (id == plat::ui::IDOK || id == kFirstButtonCommand) close_dialog(1);
}
QZ7_DIALOG_GUARD("on_menu_command")

void SettingsDialog::on_destroy() {
    switches.release();
    // Let go before its bitmap below, which is still selected into it.
    video_mode_box_buffer_dc.reset();
    down_arrowa_bitmap.reset();
    down_arrowb_bitmap.reset();
    video_mode_box_buffer_bitmap.reset();
    GameDialog::on_destroy();
}

// ---- Writing the switches ----

void SettingsDialog::write_switch(int32_t n) {
    const std::string path = settings_path();
    const std::string key = kSwitches[n].key;
    // Only a line in the plain form is rewritten; one the player edited by hand stays as it is.
    const bool on = checked[n];
    // The line is looked up with the old value. After music is turned on, "#MUSIC= 0" must be
    // present and is changed from off to on. If it is absent nothing is written, yet the calling
    // setter still goes on to change the mode.
    if (main_.text_file_has_line(key + (on ? " 0" : " 1"), path)) main_.write_switch_setting(key, !on, on, path);
}

// The main window's call takes no argument, so the new state is written to the settings before it.
// The other three setters keep the same order.
void SettingsDialog::set_sound_mode() try {
    write_switch(sound_effects);
    main_.change_sound_mode();
}
QZ7_DIALOG_GUARD("set_sound_mode")

void SettingsDialog::set_music_mode() try {
    write_switch(music);
    main_.change_music_mode();
}
QZ7_DIALOG_GUARD("set_music_mode")

void SettingsDialog::set_tool_tips_mode() try {
    write_switch(tool_tips);
    main_.set_game_menu_tool_tips();
}
QZ7_DIALOG_GUARD("set_tool_tips_mode")

void SettingsDialog::set_quick_animation() try {
    write_switch(quick_animation);
    main_.change_quick_animation();
}
QZ7_DIALOG_GUARD("set_quick_animation")

}  // namespace qz7
