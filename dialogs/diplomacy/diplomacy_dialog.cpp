// The diplomacy dialog's frame: set-up, the complete paint, the two boxes redrawn after every action,
// the commands and the closing.
#include "dialogs/diplomacy/diplomacy_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

// Drawing goes into client_buffer_dc first, and finished areas are then copied to the window
// through client_dc. Each opening makes three box buffers and rebuilds both lists;
// draw_buffered_contents fills those buffers with clean background, which later redraws put back
// before drawing new text. It therefore has to run before a partial redraw. last_major_selected
// holds a country id, while last_country_selected is a position in country_list counted from 1;
// set-up gives either one 0 when its list is empty.
DiplomacyDialog::DiplomacyDialog(MainWindow& main) : MajorFlagsDialog(main) {}
DiplomacyDialog::~DiplomacyDialog() = default;

Array<std::string> DiplomacyDialog::country_names() {
    return guard_window().country_names();
}

Array<std::string> DiplomacyDialog::political_alignment_names() {
    return guard_window().political_alignment_names();
}

// Needs a non-empty major_country_list: without a major, set-up leaves the id at 0, and the
// country looked up here is dereferenced at once.
Country& DiplomacyDialog::investor() {
    return *guard_window().game->country(last_major_selected);
}

Diplomacy& DiplomacyDialog::investor_diplomacy() {
    return *investor().diplomacy;
}

namespace {

// A memory device context holding a new bitmap of the size of `area`, compatible with the screen.
void make_box_buffer(const plat::gfx::Dc& screen, const Rect& area, plat::gfx::DcRef& dc,
                     plat::gfx::BitmapRef& bitmap) {
    dc = plat::gfx::create_compatible_dc(&screen);
    // Made from the screen's context, not from dc: a fresh memory context holds a 1 x 1 monochrome
    // bitmap, and a bitmap compatible with that would be monochrome too.
    bitmap = plat::gfx::create_compatible_bitmap(screen, area.width(), area.height());
    dc->select(bitmap);
}

// `area` is in client coordinates, but the box buffer holds only this area, so its top-left corner
// lands at (0, 0); restore_area shifts it back.
void save_area(plat::gfx::Dc& into, plat::gfx::Dc& from, const Rect& area) {
    plat::gfx::bit_blt(into, 0, 0, area.width(), area.height(), &from, area.left, area.top, plat::gfx::SRCCOPY);
}

void restore_area(plat::gfx::Dc& into, plat::gfx::Dc& from, const Rect& area) {
    plat::gfx::bit_blt(into, area.left, area.top, area.width(), area.height(), &from, 0, 0, plat::gfx::SRCCOPY);
}

void copy_area(plat::gfx::Dc& into, plat::gfx::Dc& from, const Rect& area) {
    plat::gfx::bit_blt(into, area.left, area.top, area.width(), area.height(), &from, area.left, area.top,
                       plat::gfx::SRCCOPY);
}

}  // namespace

void DiplomacyDialog::setup_dialog() try {
    MainWindow& main = setup_flags_frame("diplomacy_dialog.bmp", "The diplomacy dialog");
    // Must come before the box buffers: diplomacy_box_rect takes its bottom from arrows_rect,
    // whose size comes from the arrow pictures.
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    // The boxes are measured with the window still 1 x 1: only their sizes are kept.
    make_box_buffer(*client_dc, country_list_box_rect(), country_list_box_buffer_dc, country_list_box_buffer_bitmap);
    make_box_buffer(*client_dc, diplomacy_box_rect(), diplomacy_box_buffer_dc, diplomacy_box_buffer_bitmap);
    make_box_buffer(*client_dc, available_box_rect(), available_box_buffer_dc, available_box_buffer_bitmap);
    initialize_major_country_list();
    last_major_selected = major_country_list.is_empty() ? 0 : major_country_list.first();
    initialize_country_list();
    last_country_selected = country_list.is_empty() ? 0 : 1;
    list_offset = 0;
    // A press whose release never came must not place or take back a chit at this opening.
    up_arrow_down = false;
    down_arrow_down = false;
    // Mouse moves are ignored and releases change no chits until on_paint sets this again.
    painted = false;
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void DiplomacyDialog::on_paint() try {
    cover_game_screen();
    // While one of the dialog's own boxes is up the paint stops here and leaves painted as it was;
    // invest clears it before asking, and on_left_button_up sets it again afterwards.
    if (boxes.shown()) return;
    compose_over_game_screen();
    // These go straight to client_dc, not into the buffer, so composing the buffer does not bring
    // them back.
    draw_page_arrows_to_screen();
    if (!major_country_list.is_empty()) draw_highlight_flag(major_country_list.index_of(last_major_selected));
    painted = true;
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void DiplomacyDialog::draw_buffered_contents() {
    // The clean backgrounds of the three boxes, before anything is drawn over them.
    save_area(*country_list_box_buffer_dc, *client_buffer_dc, country_list_box_rect());
    save_area(*diplomacy_box_buffer_dc, *client_buffer_dc, diplomacy_box_rect());
    save_area(*available_box_buffer_dc, *client_buffer_dc, available_box_rect());
    // With no investor the backgrounds are still saved, but the drawing below would look up a
    // country that is not there.
    if (major_country_list.is_empty()) return;
    draw_country_list_to_buffer();
    // After the list, because drawing the list first wipes its whole box with clean background.
    draw_country_highlight_box_to_buffer(last_country_selected);
    draw_flags_to_buffer();
    draw_available_mpp_text_to_buffer();
    draw_status_text_to_buffer();
    draw_chit_to_buffer();
    draw_arrows_to_buffer();
}

void DiplomacyDialog::draw_diplomacy_to_screen() try {
    // Without the clean background the new texts and chit would be drawn over the old ones.
    restore_area(*client_buffer_dc, *diplomacy_box_buffer_dc, diplomacy_box_rect());
    restore_area(*client_buffer_dc, *available_box_buffer_dc, available_box_rect());
    draw_available_mpp_text_to_buffer();
    draw_status_text_to_buffer();
    draw_chit_to_buffer();
    draw_arrows_to_buffer();
    copy_area(*client_dc, *client_buffer_dc, diplomacy_box_rect());
    copy_area(*client_dc, *client_buffer_dc, available_box_rect());
}
QZ7_DIALOG_GUARD("draw_diplomacy_to_screen")

void DiplomacyDialog::draw_country_list_to_screen() try {
    copy_area(*client_dc, *client_buffer_dc, country_list_box_rect());
}
QZ7_DIALOG_GUARD("draw_country_list_to_screen")

void DiplomacyDialog::on_mouse_move(int keys, int x, int y) try {
    if (painted) GameDialog::on_mouse_move(keys, x, y);
}
QZ7_DIALOG_GUARD("on_mouse_move")

void DiplomacyDialog::on_menu_command(int id) try {
    // Enter arrives as IDOK in a Windows dialog, so it closes this one just as the first button
    // does.
    if (id == plat::ui::IDOK) id = kFirstButtonCommand;
    if (id == kFirstButtonCommand)
        close_dialog(1);
    else if (id == kFirstButtonCommand + 1)
        close_dialog(2);
}
QZ7_DIALOG_GUARD("on_menu_command")

void DiplomacyDialog::release_resources() {
    release_flag_resources();
    // The contexts go before their bitmaps, since GDI does not delete a bitmap that is still
    // selected into a context.
    country_list_box_buffer_dc.reset();
    diplomacy_box_buffer_dc.reset();
    available_box_buffer_dc.reset();
    arrows.release();
    country_list_box_buffer_bitmap.reset();
    diplomacy_box_buffer_bitmap.reset();
    available_box_buffer_bitmap.reset();
}

void DiplomacyDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
