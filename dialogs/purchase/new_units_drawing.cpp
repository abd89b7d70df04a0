// The new units dialog's layout and painting: four rows of units with their counters, pictures,
// markers and names, the frame of the selected row, the flags and the page arrows.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/paged_list.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

// Composes the list box in memory and copies it to the screen when finished. on_paint prepares the
// main window's back buffer, has the dialog composed and shown, then adds the selected flag, the
// unit rows and the arrows on top. draw_buffered_contents keeps a clean copy of the list box, and
// draw_unit_to_screen starts from that copy, so it must exist before the rows are drawn. Rows and
// list positions count from 1; list_offset is the number of units before the page shown.
Rect NewUnitsDialog::unit_box_rect() const {
    // The box is 306 pixels high, two more than four rows of 76, which leaves room for the bottom
    // line of the frame round the fourth row.
    return {x0() + 25, y0() + 113, x0() + 373, y0() + 419};
}
Rect NewUnitsDialog::unit_box_header_rect() const {
    const Rect r = unit_box_rect();
    return {r.left, r.top, r.right, r.top + kRowHeight};
}
Rect NewUnitsDialog::up_arrow_rect() const {
    return {x0() + 375, y0() + 110, x0() + 406, y0() + 130};
}
Rect NewUnitsDialog::down_arrow_rect() const {
    return {x0() + 375, y0() + 401, x0() + 406, y0() + 421};
}
Rect NewUnitsDialog::small_arrows_rect() const {
    return arrows.pair_rect({x0() + 375, y0() + 19});
}
Rect NewUnitsDialog::small_up_arrow_rect() const {
    return arrows.up_rect({x0() + 375, y0() + 19});
}
Rect NewUnitsDialog::small_down_arrow_rect() const {
    return arrows.down_rect({x0() + 375, y0() + 19});
}
Rect NewUnitsDialog::flag_rect(int32_t k) const {
    // Cells are 35 by 22 pixels and 54 apart, with k from 1: k = 1 spans 26 to 61 across, k = 7
    // spans 350 to 385.
    return {x0() + 26 + 54 * (k - 1), y0() + 69, x0() + 61 + 54 * (k - 1), y0() + 91};
}
std::vector<Rect> NewUnitsDialog::flag_rect_array() const {
    std::vector<Rect> cells;
    for (int32_t k = 1; k <= 7; ++k) cells.push_back(flag_rect(k));
    return cells;
}
Rect NewUnitsDialog::place_button_rect() const {
    const int32_t w = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {w - 110, b - 58, w - 10, b - 22};
}
Rect NewUnitsDialog::close_button_rect() const {
    const int32_t w = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {w + 10, b - 58, w + 110, b - 22};
}

void NewUnitsDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = main.client_rect();
    place_over_cover({cover.width(), cover.height()});
    // With the message box on view the paint ends here, before the back buffer is touched.
    if (information_message_dialog_ && information_message_dialog_->exists() &&
        information_message_dialog_->is_visible())
        return;
    main.draw_reset_buffer_dc();
    main.draw_logo_to_buffer_dc();
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    compose_and_show(*main.client_buffer_dc);
    // The highlight goes straight to the client area, so it has to follow compose_and_show, which
    // would otherwise paint over it.
    draw_highlight_flag(major_country_list.index_of(last_major_selected));
    // The rows are built from the main window's sprite surfaces, so they are left out while those
    // are lost.
    if (is_visible() && !main.die_error_raised && !main.lost_surfaces()) draw_unit_to_screen();
    draw_arrows_to_screen();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void NewUnitsDialog::draw_buffered_contents() {
    const Rect box = unit_box_rect();
    // Saved before any unit is drawn. Taken later, the copy would hold old rows, which would show
    // through under each new page.
    plat::gfx::bit_blt(*unit_box_buffer_dc, 0, 0, box.width(), box.height(), client_buffer_dc.get(), box.left, box.top,
                       plat::gfx::SRCCOPY);
    draw_flags_to_buffer();
}

void NewUnitsDialog::draw_unit_to_screen() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect box = unit_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), unit_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    // The page may be short: with 6 units and list_offset 4, r = 1 and 2 show units 5 and 6, and r
    // = 3 asks for a seventh and ends the loop.
    for (int32_t r = 1; r <= kRows && list_offset + r <= production_list.count(); ++r) {
        Unit& u = *production_list.i_th(list_offset + r);
        const int32_t l = box.left, t = box.top + kRowHeight * (r - 1);
        // The unit's picture follows its levels; the index is stored on the queued unit itself.
        u.set_index(unit_sprite_index(game, u));
        // Order matters from here on: the counter lies beneath the picture, and the markers come
        // after it so that the picture does not cover them.
        draw_unit_counter_to_buffer(u, l - 10, t + 16);
        // A unit with id 0 of a minor country also gets a flag: with three_d_units it is drawn
        // before the picture and so lies behind it, otherwise after the picture and so on top.
        const bool minor_hq = u.id == 0 && Game::is_minor_country_id(u.country_id);
        if (main.three_d_units && minor_hq && main.three_d_flag_zoomless_surface &&
            main.three_d_flag_zoomless_sprite_array)
            copy_sheet_frame(main, *main.three_d_flag_zoomless_surface, *main.three_d_flag_zoomless_sprite_array,
                             u.country_id, 37, 36, *client_buffer_dc, l + 20, t - 1);
        // The shift is made on a local copy, so the unit's own index stays as set above. For a
        // minor with mobilization 100 and parent_id 3, alignment 2 adds 53 * 3 = 159 and alignment
        // 1 adds 53 * 2 = 106; other minors keep the plain index.
        int32_t p = u.index;
        if (!main.three_d_units && Game::is_minor_country_id(u.country_id)) {
            const Country& minor = *game.country(u.country_id);
            if (minor.mobilization == 100 && minor.alignment == 2) p += 53 * minor.parent_id;
            if (minor.mobilization == 100 && minor.alignment == 1) p += 53 * (minor.parent_id - 1);
        }
        if (main.unit_zoomless_surface && main.unit_zoomless_sprite_array)
            copy_sheet_frame(main, *main.unit_zoomless_surface, *main.unit_zoomless_sprite_array, p, 77, 71,
                             *client_buffer_dc, l + 14, t);
        if (!main.three_d_units && minor_hq && main.military_flag_zoomless_surface &&
            main.military_flag_zoomless_sprite_array)
            copy_sheet_frame_opaque(main, *main.military_flag_zoomless_surface, *main.military_flag_zoomless_sprite_array,
                                    u.country_id, 34, 22, *client_buffer_dc, l + 37, t + 14);
        draw_unit_level_to_buffer(u, l + 34, t + 56);
        draw_unit_secondary_level_to_buffer(u, l + 25, t + 53);
        draw_unit_tertiary_level_to_buffer(u, l + 19, t + 47);
        draw_unit_activation_to_buffer(u, l + 78, t + 41);
        draw_unit_text_to_screen(u, l + 96, t);
    }
    if (!production_list.is_empty()) draw_highlight_box_to_buffer(last_item_selected);
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_unit_to_screen")

void NewUnitsDialog::draw_unit_text_to_screen(const Unit& u, int32_t x, int32_t y) try {
    MainWindow& main = guard_window();
    const std::string type = main.unit_type_names().item(u.id);
    const std::string country = main.country_names().item(u.country_id);
    const std::string line = u.name.empty() ? type + " (" + country + ")" : u.name + " " + type + " (" + country + ")";
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), " " + line, {x, y, x + 340, y + 17},
                                        TEXT_LEFT, Fonts::arial_14_semibold_font(), gold_font_color, black, true, true,
                                        false);
}
QZ7_DIALOG_GUARD("draw_unit_text_to_screen")

void NewUnitsDialog::draw_highlight_box_to_buffer(int32_t s) try {
    Rect r = unit_box_header_rect();
    // s is a place in the whole list and has to lie on the page shown. With list_offset 4 and s =
    // 6 the shift is 76 * (6 - 4 - 1) = 76 pixels, the second row.
    r.top += kRowHeight * (s - list_offset - 1);
    r.bottom += kRowHeight * (s - list_offset - 1);
    plat::gfx::Dc& dc = *client_buffer_dc;
    const plat::gfx::PenRef old = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, yellow_font_color));
    dc.move_to(r.left, r.top), dc.line_to(r.right, r.top);
    dc.move_to(r.left, r.bottom), dc.line_to(r.right, r.bottom);
    dc.move_to(r.left, r.top), dc.line_to(r.left, r.bottom);
    // The right edge is drawn one pixel in, since r.right is the first column beyond the area
    // copied to the screen.
    dc.move_to(r.right - 1, r.top), dc.line_to(r.right - 1, r.bottom);
    dc.select(old);
}
QZ7_DIALOG_GUARD("draw_highlight_box_to_buffer")

void NewUnitsDialog::draw_arrows_to_screen() try {
    // The pages here are turned four units at a time, the first of several and the last of several
    // marked as in every paged list.
    const PagedList pages{production_list.count(), kRows, list_offset};
    // The look depends on the unit count and list_offset, so the arrows have to be drawn again
    // when either changes.
    const Rect r = small_arrows_rect();
    arrows.draw(*client_dc, {r.left, r.top}, pages.arrow_look());
}
QZ7_DIALOG_GUARD("draw_arrows_to_screen")

void NewUnitsDialog::draw_flags_to_buffer() try {
    MainWindow& main = guard_window();
    if (!main.flag_sprite_dc || !main.flag_sprite_array) return;
    FlagStrip::draw_flags(*client_buffer_dc, flag_rect_array(), major_country_list.items(), *main.flag_sprite_dc,
                          *main.flag_sprite_array);
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void NewUnitsDialog::draw_highlight_flag(int32_t i) try {
    // on_paint takes i from major_country_list, so the flag cells and that list have to stay in
    // the same order.
    flag_strip.draw_highlight(*client_dc, flag_rect_array(), i, flag_highlights, 7);
}
QZ7_DIALOG_GUARD("draw_highlight_flag")

void NewUnitsDialog::draw_unhighlight_flag(int32_t i) try {
    flag_strip.draw_unhighlight(*client_dc, flag_rect_array(), i);
}
QZ7_DIALOG_GUARD("draw_unhighlight_flag")

void NewUnitsDialog::draw_unit_counter_to_buffer(const Unit& u, int32_t x, int32_t y) try {
    draw_counter_plate(guard_window(), *client_buffer_dc, u, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_counter_to_buffer")

void NewUnitsDialog::draw_unit_level_to_buffer(const Unit& u, int32_t x, int32_t y) try {
    // The number before the coordinates picks the marker: 1 here, 2 and 3 in the two methods
    // below.
    draw_level_marker(guard_window(), *client_buffer_dc, u, 1, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_level_to_buffer")

void NewUnitsDialog::draw_unit_secondary_level_to_buffer(const Unit& u, int32_t x, int32_t y) try {
    draw_level_marker(guard_window(), *client_buffer_dc, u, 2, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_secondary_level_to_buffer")

void NewUnitsDialog::draw_unit_tertiary_level_to_buffer(const Unit& u, int32_t x, int32_t y) try {
    draw_level_marker(guard_window(), *client_buffer_dc, u, 3, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_tertiary_level_to_buffer")

void NewUnitsDialog::draw_unit_activation_to_buffer(const Unit& u, int32_t x, int32_t y) try {
    draw_activation_marker(guard_window(), *client_buffer_dc, u, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_activation_to_buffer")

}  // namespace qz7
