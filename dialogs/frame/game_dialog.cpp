/*
 * Runs the common life of the modal dialogs that are drawn as one picture over a cover window.
 * setup_frame makes the screen context, the back buffer and the button sheet, and must come before
 * any drawing; compose_and_show then builds the picture in the buffer and copies it to the screen.
 * The mouse handlers share last_button_highlighted and last_button_down, where -1 means none, and
 * turn a press and release on one button into on_menu_command. close_dialog stops the timers,
 * releases the drawing resources and ends the dialog. The rest pages lists by wheel and recovers
 * lost surfaces.
 */
#include "dialogs/frame/game_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "platform/gfx/ddraw.h"
#include "platform/gfx/window_dc.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace qz7 {

using plat::gfx::Rect;

int GameDialog::run() {
    return run_modal(parent_, kTemplate);
}

// Zero without a skin, which lets callers treat a dialog without a picture as covering nothing.
int32_t GameDialog::skin_width() const {
    return dialog_bitmap ? dialog_bitmap->width() : 0;
}

int32_t GameDialog::skin_height() const {
    return dialog_bitmap ? dialog_bitmap->height() : 0;
}

int32_t GameDialog::return_button_menu_constant(int32_t button) try {
    const int32_t count = static_cast<int32_t>(button_rect_array().size());
    // Button n maps to the nth command after the first; an index outside the current buttons gives
    // 0.
    return button >= 0 && button < count ? kFirstButtonCommand + button : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void GameDialog::draw_button(plat::gfx::Dc& target, int32_t button, int32_t frame) {
    if (!buttons_sprite_dc || !buttons_sprite_array) return;
    const std::vector<Rect> rects = button_rect_array();
    if (button < 0 || button >= static_cast<int32_t>(rects.size())) return;
    const Rect& r = rects[static_cast<size_t>(button)];
    // The frames used by the handlers here are 1 at rest, 2 under the mouse and 3 pressed; 4 is
    // the disabled face.
    draw_sheet_frame(target, r.left, r.top, *buttons_sprite_dc, *buttons_sprite_array, frame, false);
    const char* key = button_caption_key(button);
    // A button without a key is drawn as a bare face.
    if (!key) return;
    // The caption sinks with the pressed face and greys on the disabled one.
    const int32_t sink = frame == 3 ? 1 : 0;
    DrawingRoutines::draw_outlined_text(
        target, nullptr, guard_window().localized_text(key), r.offset(sink, sink), TEXT_CENTRED_ONE_LINE,
        Fonts::arial_14_semibold_font(), frame == 4 ? medium_grey_font_color : gold_font_color, black, true,
        false, false);
}

void GameDialog::draw_button_to_screen(int32_t button, int32_t frame) {
    // Does nothing before setup_frame or after on_destroy, when there is no context.
    if (client_dc) draw_button(*client_dc, button, frame);
}

void GameDialog::draw_button_to_buffer(int32_t button, int32_t frame) {
    if (client_buffer_dc) draw_button(*client_buffer_dc, button, frame);
}

void GameDialog::show_mpp_table_behind() {
    MainWindow& w = guard_window();
    if (!w.show_game || !w.mpp_table_showing() || !w.client_buffer_dc || !w.resource_box_bitmap || !client_buffer_dc ||
        !client_dc)
        return;
    // The table is brought up to date in the main window's buffer first, because that buffer is
    // the source of the copies below.
    w.draw_resource_box_to_buffer_dc();
    w.draw_mpp_text_to_buffer_dc();
    // The box as the main window now holds it, copied where the dialog's skin leaves the picture free.
    const Rect box{w.resource_box_left(), w.box_row_top(), w.resource_box_left() + w.resource_box_bitmap->width(),
                   w.box_row_top() + w.resource_box_bitmap->height()};
    const Rect skin{x0(), y0(), x0() + skin_width(), y0() + skin_height()};
    // The strips above, below, left and right of the skin; the side strips are cut to the skin's
    // height so that none overlap. For a box from (0, 500) to (200, 600) and a skin from (100,
    // 100) to (700, 550), the strip below is 200 x 50, the left one is 100 x 50, and the other two
    // come out negative.
    const Rect parts[] = {{box.left, box.top, box.right, std::min(box.bottom, skin.top)},
                          {box.left, std::max(box.top, skin.bottom), box.right, box.bottom},
                          {box.left, std::max(box.top, skin.top), std::min(box.right, skin.left),
                           std::min(box.bottom, skin.bottom)},
                          {std::max(box.left, skin.right), std::max(box.top, skin.top), box.right,
                           std::min(box.bottom, skin.bottom)}};
    for (const Rect& r : parts) {
        // A strip on a side where the box does not reach past the skin has no positive size and is
        // skipped.
        if (r.width() <= 0 || r.height() <= 0) continue;
        // Buffer and screen get the same pixels, so a later copy from the buffer does not bring
        // back the old table.
        for (plat::gfx::Dc* target : {client_buffer_dc.get(), client_dc.get()})
            plat::gfx::bit_blt(*target, r.left, r.top, r.width(), r.height(), w.client_buffer_dc.get(), r.left, r.top,
                               plat::gfx::SRCCOPY);
    }
}

void GameDialog::place_over_cover(plat::gfx::Size size) {
    plat::ui::Window& cover = cover_window();
    // Converts the cover's client corner to screen coordinates, and leaves the stacking order and
    // the painting alone.
    set_pos(cover.client_to_screen({0, 0}), size, plat::ui::SWP_NOZORDER | plat::ui::SWP_NOREDRAW);
}

void GameDialog::setup_frame(const Setup& setup) {
    MainWindow& main = guard_window();
    // Draws the map afresh and takes it into the main window's buffer, which a dialog over the
    // game can then use as its background.
    if (setup.over_game) {
        main.draw_map_to_screen();
        main.draw_client_to_buffer_dc();
    }
    if (setup.sets_popped_up) main.dialog_popped_up = true;
    // The window stays a single pixel until compose_and_show enlarges it, so no unfinished dialog
    // is seen.
    place_over_cover({1, 1});
    client_dc = plat::gfx::get_dc(*this);
    client_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    // Measured on the cover, because the dialog itself is 1 x 1 at this point and would give a
    // useless buffer.
    const Rect cover = cover_window().client_rect();
    client_buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, cover.width(), cover.height());
    // A new memory context holds only a 1 x 1 bitmap, so nothing could be drawn into it without
    // this.
    client_buffer_dc->select(client_buffer_bitmap);
    if (!setup.skin.empty()) dialog_bitmap = load_skin(main, execution_path, *client_dc, setup.skin, setup.list);
    SkinSheet sheet = load_sheet(main, execution_path, *client_dc, setup.button_sheet, setup.cell_width,
                                 setup.cell_height, setup.list);
    buttons_sprite_dc = sheet.dc;
    buttons_sprite_bitmap = sheet.bitmap;
    buttons_sprite_array = sheet.sprites;
    last_button_down = -1;
    last_button_highlighted = -1;
}

void GameDialog::compose_and_show(plat::gfx::Dc& background) {
    const Rect cover = cover_window().client_rect();
    // Must come before client_width() and client_height() are read below, as on the first call the
    // window is still one pixel large.
    place_over_cover({cover.width(), cover.height()});
    // Still set on return; the caller switches back to the default cursor when its own drawing is
    // done.
    change_cursor_to_wait();
    const int32_t w = client_width(), h = client_height();
    // The layers go from back to front: background, skin, buttons at rest, then the dialog's own
    // contents.
    plat::gfx::bit_blt(*client_buffer_dc, 0, 0, w, h, &background, 0, 0, plat::gfx::SRCCOPY);
    if (dialog_bitmap) {
        const plat::gfx::DcRef skin = plat::gfx::create_compatible_dc(client_dc.get());
        skin->select(dialog_bitmap);
        plat::gfx::bit_blt(*client_buffer_dc, x0(), y0(), skin_width(), skin_height(), skin.get(), 0, 0,
                           plat::gfx::SRCCOPY);
    }
    const int32_t buttons = static_cast<int32_t>(button_rect_array().size());
    for (int32_t n = 0; n < buttons; ++n) draw_button_to_buffer(n, 1);
    // Comes after the skin and the buttons, so an override can both draw over them and copy
    // finished background out of the buffer.
    draw_buffered_contents();
    // The only copy to the screen, so the layers are not seen building up.
    plat::gfx::bit_blt(*client_dc, 0, 0, w, h, client_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

void GameDialog::close_dialog(int result) {
    // Timers stop first, so that no tick finds the resources already released.
    kill_timer(1);
    kill_timer(2);
    place_over_cover({1, 1});
    // Releases the contexts before the dialog ends. Code that runs after a command must therefore
    // check client_dc before it draws.
    on_destroy();
    end_dialog(result);
}

void GameDialog::on_mouse_move(int, int x, int y) try {
    const std::vector<Rect> rects = button_rect_array();
    const int32_t count = static_cast<int32_t>(rects.size());
    // Looks for a button only while none is highlighted. Moving straight from one button to
    // another clears the first here and lights the second on the next move.
    for (int32_t n = 0; n < count && last_button_highlighted == -1; ++n) {
        if (mouse_on_rect(rects[static_cast<size_t>(n)], x, y)) {
            if (!button_disabled(n)) draw_button_to_screen(n, 2);
            // A disabled button is remembered too, though its face does not change; this keeps the
            // leaving step below the same for both.
            last_button_highlighted = n;
        }
    }
    // The upper bound matters because the list of buttons is asked for anew on each move and may
    // have become shorter.
    if (last_button_highlighted >= 0 && last_button_highlighted < count &&
        !mouse_on_rect(rects[static_cast<size_t>(last_button_highlighted)], x, y)) {
        if (!button_disabled(last_button_highlighted)) draw_button_to_screen(last_button_highlighted, 1);
        // Leaving the button also drops the press, so coming back and releasing there does
        // nothing.
        last_button_down = -1;
        last_button_highlighted = -1;
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void GameDialog::on_left_button_down(int, int x, int y) try {
    const std::vector<Rect> rects = button_rect_array();
    for (int32_t n = 0; n < static_cast<int32_t>(rects.size()); ++n) {
        // A disabled button is passed over, so it never becomes last_button_down and cannot send a
        // command.
        if (!mouse_on_rect(rects[static_cast<size_t>(n)], x, y) || button_disabled(n)) continue;
        draw_button_to_screen(n, 3);
        last_button_down = n;
        MainWindow& main = guard_window();
        if (main.sound_effects && main.sound) main.sound->play_button_click();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void GameDialog::on_left_button_double_click(int keys, int x, int y) try {
    // A double click is a second press.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void GameDialog::on_left_button_up(int, int x, int y) try {
    if (last_button_down != -1) {
        const int32_t pressed = last_button_down;
        // The face is raised before the command runs, since the command may close the dialog and
        // release the context.
        draw_button_to_screen(pressed, 1);
        const std::vector<Rect> rects = button_rect_array();
        // The command is sent only when the release is still over the pressed button.
        if (pressed < static_cast<int32_t>(rects.size()) && mouse_on_rect(rects[static_cast<size_t>(pressed)], x, y))
            on_menu_command(return_button_menu_constant(pressed));
        last_button_down = -1;
        // With the highlight cleared, the next mouse move over the button lights it again.
        last_button_highlighted = -1;
    }
}
QZ7_DIALOG_GUARD("on_left_button_up")

void GameDialog::on_key_down(int vk, int) try {
    // With no control focused the keys reach the dialog itself; only the dialogs that answer Enter
    // (and Esc) take them, as the commands a dialog manager would send.
    const KeyCommands keys = key_commands();
    if (vk == plat::ui::VK_RETURN && keys != KeyCommands::none)
        plat::ui::windows().send(*this, plat::ui::WM_COMMAND, plat::ui::IDOK, 0);
    else if (vk == plat::ui::VK_ESCAPE && keys == KeyCommands::enter_and_escape)
        plat::ui::windows().send(*this, plat::ui::WM_COMMAND, plat::ui::IDCANCEL, 0);
}
QZ7_DIALOG_GUARD("on_key_down")

void GameDialog::on_mouse_wheel(int delta, int, int x, int y) try {
    // Rolled away from the player the wheel goes back a page a notch, towards the player on.
    wheel_rest_ += delta;
    // Fine wheels send parts of a notch, which add up here. With a notch of 120, three steps of 50
    // make 150: one notch, and 30 is kept. Division and remainder both round towards zero, so
    // rolling the other way works alike.
    const int notches = wheel_rest_ / plat::ui::WHEEL_DELTA;
    wheel_rest_ %= plat::ui::WHEEL_DELTA;
    if (notches == 0 || !has_skin_resources()) return;
    // The wheel's point is on the screen.
    const plat::gfx::Point at = screen_to_client({x, y});
    // A list whose area is under the mouse wins, the last one if several overlap. Failing that,
    // the first list with an empty area takes the wheel wherever the mouse is.
    std::vector<WheelList> lists = wheel_lists();
    WheelList* chosen = nullptr;
    for (WheelList& l : lists)
        if (!l.area.empty() && mouse_on_rect(l.area, at.x, at.y)) chosen = &l;
    for (WheelList& l : lists)
        if (!chosen && l.area.empty()) chosen = &l;
    if (!chosen) return;
    // Works on a copy; the new offset reaches the dialog only through show_page, and only when
    // turn_pages reports success. The sign is turned because a positive notch means going back.
    PagedList paging = chosen->paging;
    if (paging.turn_pages(-notches)) chosen->show_page(paging.offset);
}
QZ7_DIALOG_GUARD("on_mouse_wheel")

void GameDialog::restore_lost_surfaces_if_needed() {
    MainWindow& main = guard_window();
    // Surfaces cannot be restored until DirectDraw reports DD_OK, for instance while another
    // program holds the screen, so the attempt is left to a later tick or focus change.
    if (!main.dd || main.dd->test_cooperative_level() != plat::ddraw::DD_OK || !main.lost_surfaces()) return;
    change_cursor_to_wait();
    // DirectDraw restores a surface's memory but not its picture, so the resets have to follow the
    // restore, and the dialog is then repainted.
    main.restore_lost_surfaces();
    main.reset_war_map_surface();
    main.reset_map_surface();
    change_cursor_to_default();
    invalidate(true);
}

void GameDialog::on_set_focus() try {
    if (!watches_lost_surfaces() || guard_window().die_error_raised) return;
    // Stopped during the check so that it does not run twice at once, then started again with a
    // full period.
    kill_timer(kLostSurfaceTimer);
    restore_lost_surfaces_if_needed();
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("on_set_focus")

void GameDialog::on_timer(int id) try {
    if (id != kLostSurfaceTimer || !watches_lost_surfaces()) return;
    if (is_visible() && !guard_window().die_error_raised) restore_lost_surfaces_if_needed();
}
QZ7_DIALOG_GUARD("on_timer")

ScreenInBuffer::ScreenInBuffer(GameDialog& dialog) : dialog_(dialog) {
    // Without both contexts nothing is saved, rest_dc_ stays empty and the destructor does
    // nothing.
    if (!dialog.client_buffer_dc || !dialog.client_dc) return;
    const int32_t w = dialog.client_width(), h = dialog.client_height();
    rest_dc_ = plat::gfx::create_compatible_dc(dialog.client_buffer_dc.get());
    rest_ = plat::gfx::create_compatible_bitmap(*dialog.client_buffer_dc, w, h);
    rest_dc_->select(rest_);
    // The buffer is saved before the screen overwrites it. While this object lives, the buffer
    // holds what the player sees, so a box opened over the dialog can use it as background.
    plat::gfx::bit_blt(*rest_dc_, 0, 0, w, h, dialog.client_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*dialog.client_buffer_dc, 0, 0, w, h, dialog.client_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
}

ScreenInBuffer::~ScreenInBuffer() {
    // The box may have closed the dialog, which released its buffer.
    if (!rest_dc_ || !dialog_.client_buffer_dc) return;
    // Uses the saved bitmap's own size, so exactly what was saved is put back even if the window
    // has changed size since.
    plat::gfx::bit_blt(*dialog_.client_buffer_dc, 0, 0, rest_->width(), rest_->height(), rest_dc_.get(), 0, 0,
                       plat::gfx::SRCCOPY);
}

void GameDialog::on_destroy() {
    // Contexts are released before the bitmaps selected into them. Resetting an empty reference
    // does nothing, so a second call after close_dialog is harmless.
    client_dc.reset();
    client_buffer_dc.reset();
    buttons_sprite_dc.reset();
    client_buffer_bitmap.reset();
    dialog_bitmap.reset();
    buttons_sprite_bitmap.reset();
}

plat::ui::Edit& GameDialog::add_hidden_name_editor() {
    // A real edit control takes the typing, but it is one pixel high and hidden at once;
    // draw_edited_name shows the text in the dialog's own style.
    auto* edit = add_control<plat::ui::Edit>("edit", -1, "",
                                             plat::ui::WS_CHILD | plat::ui::WS_VISIBLE | plat::ui::WS_BORDER |
                                                 plat::ui::WS_GROUP | plat::ui::WS_TABSTOP | plat::ui::ES_AUTOHSCROLL,
                                             {0, 0, 100, 1});
    if (!edit) throw RuntimeFailure("The name editor could not be made");
    edit->show(plat::ui::SW_HIDE);
    return *edit;
}

void GameDialog::draw_edited_name(const std::string& name, const plat::gfx::Rect& where) {
    if (!client_dc) return;
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), " " + name, where, TEXT_LEFT,
                                        Fonts::arial_14_semibold_font(), white, black, true, true, false);
}

}  // namespace qz7
